#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The common choosers as the windows use them: each keeps its settings between uses, as one
// chooser control of a window does, and reports a cancel as false. Paths are the system's own
// bytes, as the core opens them; face names are code-page text. Tests substitute fakes.

// File open and save chooser.
class FileChooser {
  public:
    // Option flags, combined with |.
    static constexpr int32_t OverwritePrompt = 2;
    static constexpr int32_t HideReadOnly = 4;
    static constexpr int32_t AllowMultiSelect = 512;  // open: FileNames holds every choice
    static constexpr int32_t PathMustExist = 2048;
    static constexpr int32_t FileMustExist = 4096;

    virtual ~FileChooser() = default;

    // Pairs of description and pattern separated by "|": "Text (*.txt)|*.txt|All (*.*)|*.*".
    std::string Filter;
    // Added to a typed name without extension, e.g. ".gwp".
    std::string DefaultExt;
    // Proposed on showing; the chosen path afterwards.
    std::string FileName;
    // With AllowMultiSelect, every file chosen (FileName is the first).
    std::vector<std::string> FileNames;
    int32_t Flags = 0;
    std::string DialogTitle;
    // Where the chooser opens when FileName names no folder: the folder of the last name a
    // command succeeded with (Succeeded), never one where a command failed. Empty: the
    // current folder.
    std::string InitDir;

    bool ShowOpen() { return Show(false); }
    bool ShowSave() { return Show(true); }

    // The command the chosen FileName served succeeded: the chooser opens in its folder from
    // now on.
    void Succeeded();
    // The command failed: FileName goes back to the last name that served, so a folder where
    // nothing could be done (a save into /proc) is not proposed again.
    void Failed();

  protected:
    virtual bool Show(bool save) = 0;

  private:
    std::string served_;
};

// A command that borrows a window's shared file chooser for another kind of file (a font for
// the viewer, the drawing code) gives back its filter, extension, flags and title when it
// ends, so the next project or picture command finds the chooser as the last one left it.
class BorrowedFileChooser {
  public:
    explicit BorrowedFileChooser(FileChooser& chooser)
        : chooser_(chooser),
          filter_(chooser.Filter),
          defaultExt_(chooser.DefaultExt),
          dialogTitle_(chooser.DialogTitle),
          flags_(chooser.Flags) {}
    ~BorrowedFileChooser() {
        chooser_.Filter = filter_;
        chooser_.DefaultExt = defaultExt_;
        chooser_.DialogTitle = dialogTitle_;
        chooser_.Flags = flags_;
    }
    BorrowedFileChooser(const BorrowedFileChooser&) = delete;
    BorrowedFileChooser& operator=(const BorrowedFileChooser&) = delete;

    FileChooser& operator*() const { return chooser_; }

  private:
    FileChooser& chooser_;
    std::string filter_;
    std::string defaultExt_;
    std::string dialogTitle_;
    int32_t flags_;
};

// Font chooser: face, size, styles and colour in, the user's choice out.
class FontChooserPort {
  public:
    static constexpr int32_t ScreenFonts = 1;
    static constexpr int32_t Effects = 256;  // strikethrough, underline and colour choices
    static constexpr int32_t ForceFontExist = 65536;

    virtual ~FontChooserPort() = default;

    std::string FontName;
    float FontSize = 0.0f;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    int32_t Color = 0;  // 0x00BBGGRR
    int32_t Flags = 0;

    virtual bool ShowFont() = 0;
};

// Colour chooser.
class ColorChooser {
  public:
    static constexpr int32_t RGBInit = 1;   // start from Color
    static constexpr int32_t FullOpen = 2;  // custom-colour part open

    virtual ~ColorChooser() = default;

    int32_t Color = 0;  // 0x00BBGGRR
    int32_t Flags = 0;

    virtual bool ShowColor() = 0;
};

// The choosers a window is given. The Qt ones open their dialogs over the active window.
struct Choosers {
    std::unique_ptr<FileChooser> File;
    std::unique_ptr<FontChooserPort> Font;
    std::unique_ptr<ColorChooser> Color;
    // The export dialog's own file chooser, apart from File, so its browse pictures leave the
    // main window's chooser as the last file command left it. Empty: each export dialog
    // has a fresh Qt one.
    std::unique_ptr<FileChooser> ExportFile;

    static Choosers Qt();
};

// Qt versions, for windows that build their own.
std::unique_ptr<FileChooser> NewQtFileChooser();
std::unique_ptr<FontChooserPort> NewQtFontChooser();
std::unique_ptr<ColorChooser> NewQtColorChooser();
