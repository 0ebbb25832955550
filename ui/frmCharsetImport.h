#pragma once

#include <array>
#include <string>

#include "ui/LettrixDialog.h"

class CodePage;
class FileChooser;
class QComboBox;
class QLineEdit;
class QListWidget;

// Font > Charset > "From text files...": the distinct characters of chosen text files, and of
// byte ranges, join the font's character set after it, in the order of their bytes in the code
// page, on new lines of at most 32. "Ok" adds them and reports what was added and which
// characters the code page cannot hold; an addition past 255 characters or 512 bytes is
// refused, saying how many fit, and the dialog stays open.
class frmCharsetImport : public LettrixDialog {
    Q_OBJECT
  public:
    explicit frmCharsetImport(QWidget* parent = nullptr);

    // Shows the dialog on font with its files chosen through chooser; true when it was
    // accepted (the set may then hold new characters).
    static bool Edit(QWidget* parent, ::Lettrix& font, FileChooser& chooser,
                     Feedback* feedback = nullptr);

    void SetFileChooser(FileChooser* chooser) { chooser_ = chooser; }

    QListWidget* lstFiles = nullptr;
    QLineEdit* txtRanges = nullptr;
    QComboBox* cbxEncoding = nullptr;

  protected:
    void FillControls() override {}

  private:
    // "Add...": text files chosen join the list.
    void AddFiles();
    // "Remove": the selected file leaves the list.
    void RemoveFile();
    // The byte ranges typed join bytes (any: whether there were some); false after saying
    // which one is wrong.
    bool ReadRanges(const CodePage& page, std::array<bool, 256>& bytes, bool& any);
    // Adds the characters and reports; false, with the reason shown, when nothing changed and
    // the dialog stays open.
    bool Import();

    FileChooser* chooser_ = nullptr;
};
