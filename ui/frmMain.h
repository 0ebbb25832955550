#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/Surface.h"
#include "platform/RecentFiles.h"
#include "ui/Choosers.h"

class Feedback;
class GlyphSession;
class Lettrix;
class frmGlyphEditor;
struct GlyphClip;
class ModalMinimizeGuard;
class ProjectPreview;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QShowEvent;
class QToolBar;
class Resizer;
class SurfaceWidget;

// The application's main window: the current font project, the choice of typeface, size and
// style, the character strip and the sample text, and every command of the program. It owns
// the hidden surface picTemp that the font model measures on; the caller installs it as the
// measuring surface before the window is first activated.
class frmMain : public QMainWindow {
    Q_OBJECT
  public:
    // Messages go to feedback; files and fonts are chosen with the given choosers (fakes in
    // tests); a chooser left empty is the Qt one.
    frmMain(Feedback& feedback, Choosers choosers, QWidget* parent = nullptr);
    ~frmMain() override;

    // The current project. New replaces it, so do not keep the reference across commands.
    ::Lettrix& Lettrix() { return *project_; }
    SurfaceWidget* picTemp() const { return picTemp_; }

    // Draw the strip (and set up its scroll bar) and the sample; Redraw does both.
    void DrawFontPreview();
    void DrawSample();
    void Redraw();

    void FillFontList();
    void UpdateStyleMenu();
    // Writes the project's face and/or size into the toolbar boxes under the update guard,
    // then sets the Bold, Italic and Underline buttons from the project.
    void UpdateFontControls(bool writeTypeface, bool writeSize);

    // The project file commands, also reachable from the menus and the toolbar.
    void New();
    void Open();
    void Save();
    void SaveAs();
    // Opens the project at path as Open does once its chooser has answered; false when it
    // could not be loaded (the load has told the user why).
    bool OpenFile(const std::string& path);
    // The file named on the command line, opened once the window has drawn for the first
    // time: a project as Open would open it, a QEB font (by its signature or its .qeb name)
    // in a viewer of its own; a file that cannot be opened leaves the usual message and an
    // empty project.
    void OpenArgument(const std::string& path);

    // True when the project differs from what was last opened, saved or started afresh; the
    // caption then carries a mark, and New, Open and closing ask before dropping it.
    bool IsModified() const;

    // The console preview of the project (Font menu), the viewer of a QEB file (Tools menu,
    // File > "Open QEB font...") and Font > "Smoothing", stored and applied to every drawing.
    void ShowProjectPreview();
    void ShowViewer();
    void OpenQebFont();
    // Shows the QEB file at path in a viewer of its own, as "Open QEB font..." does once its
    // chooser has answered; false when the viewer refused it (it has said why).
    bool OpenQebFile(const std::string& path);
    void SetSmoothing(TextSmoothing mode);
    ProjectPreview& Preview() { return *preview_; }

    // Font > "Edit glyphs...": the pixel editor over the project's bitmaps for postprocessing.
    // Its edits and their history stay while the project is open; Save writes them too.
    void ShowGlyphEditor();
    GlyphSession* Glyphs() const { return glyphs_.get(); }
    frmGlyphEditor* GlyphEditorWindow() const;

  signals:
    // The first activation has filled the typeface list and drawn strip and sample.
    void FirstDrawn();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Construction, by concern.
    void BuildSurfaces();
    void BuildMenus();
    void BuildFileMenu(QMenuBar* bar);
    void BuildFontMenu(QMenuBar* bar);
    void BuildSampleMenu(QMenuBar* bar);
    void BuildToolsAndHelpMenus(QMenuBar* bar);
    void BuildToolbar();
    // Narrows the typeface list until the whole toolbar fits the given window width.
    void FitToolbar(int width);
    QAction* AddItem(QMenu* menu, const char* array, int index, const QString& caption);

    // Start-up, layout and shut-down.
    void FirstActivation();
    void LayoutControls();
    void OnResized(int32_t size);
    void OnScroll(int value);

    // Menu and toolbar handlers: one per menu array, switching on the index.
    void mnuFileItemClick(int index);
    void mnuFontItemClick(int index);
    void mnuFontCSItemClick(int index);
    void mnuSampleItemClick(int index);
    void mnuSampleBgItemClick(int index);
    void mnuToolsItemClick(int index);
    void mnuHelpItemClick(int index);
    void mnuFileRecentItemClick(int index);
    void barBarButtonClick(const QString& key);

    // Commands.
    void ChooseFont();
    // Font > Font file...: a TrueType or OpenType file instead of an installed family.
    void ChooseFontFile();
    void EditCharset();
    void ImportCharset();
    void ToggleStyle(int index);
    void EditSampleText();
    void SetBackground();
    void ClearBackground();
    // The dialogs: one hook each, so every dialog plugs in at one place.
    void ShowProperties();
    void ShowPostProperties();
    void ShowEffects();
    void ShowExport();
    void ShowExtractor();
    void ShowConverter();
    void ShowAbout();

    // Typeface and size boxes.
    void cbxFontsClick();
    // The project takes face, then the styles the font system drew it with; names follow.
    void TakeFace(const QString& face);
    // Selects in the list the face the project is drawn with, and the project takes it.
    void ShowProjectFace();
    // The typeface list's entry of the project's font file, chosen; none for an installed face.
    void ShowFileFace();
    // False, after a message naming it, when the project's font file cannot be drawn from.
    bool CheckFontFile();
    void cbxSizeClick(int index);
    void cbxSizeChange(const QString& text);
    void cbxSizeLostFocus();
    // Applies a size to picFont's font; the project takes what the surface then reports.
    bool ApplySize(double points);

    // Name refresh: step 1 (Name follows the face) only when all is true.
    // The second caption part: the project file's path, or nothing.
    void SetFileCaption(const std::string& path);
    QString SizeText() const;
    // Unsaved changes: the project as Save would write it, against the state last saved.
    std::string ProjectState() const;
    void MarkSaved();
    void ShowModifiedMark();
    // Asks "Save changes to NAME?" for a modified project; false unless it may be dropped.
    bool MayDiscard();
    // The caption as message text, for the boxes of this window's own commands.
    std::string Caption() const;

    // Sizes the strip surface cannot hold are refused with the largest one it can.
    bool SizeFits(float size) const;
    float LargestSize(float size) const;
    void RefuseSize(float size);
    // A project whose size cannot be drawn (from a file, the font chooser) takes the largest
    // size that can, and the user hears of it once; asked is the size as the user gave it.
    void FitProjectSize(float asked);

    // Draws under the wait cursor when the font must be measured; a failure is reported once
    // for the project as it stands.
    void Draw(bool strip, bool sample);
    void ShowError(const std::string& text);
    // Recent projects: the File menu's entries follow the stored list.
    void BuildRecentMenu(QMenu* mnuFile);
    // Tools > "Save GP32 Drawing Code...": qebfont.h and qebfont.c into a chosen folder.
    void BuildRuntimeCommand(QMenu* mnuTools);
    void SaveRuntimeFiles();
    void UpdateRecentMenu();
    void RememberRecent(const std::string& path);
    // The preview commands and the smoothing choice, added to the menus and the toolbar.
    void BuildPreviewCommands();
    void ApplySmoothing(TextSmoothing mode);
    // Code page: the Font menu's choice, the setting, and the page kept with each recent project.
    void BuildCodePageMenu(QMenu* mnuFont, QAction* before);
    void UpdateCodePageMenu();
    void UseCodePage(int number);
    void UseCodePageOfProject(const std::string& path);
    // The glyph editor: its command, the edits dropped with the project, and saving them.
    void BuildGlyphCommands();
    void DropGlyphs();
    // Before the project is written: its settings name the glyph files the save then writes.
    // False when the user declined writing over files already there: no glyph file is to be
    // written then.
    bool RecordGlyphFiles();
    bool SaveGlyphs();
    // Export reads the bitmaps from disk: glyph edits not saved yet are offered to be saved
    // first. False when that save failed.
    bool GlyphsReadyForExport();
    // The steps of Font > Edit glyphs...: whether this font can be edited, its bitmaps read
    // (generated first when asked), the editor made with its hooks into this window.
    bool GlyphsCanBeEdited();
    bool OpenGlyphSession();
    bool ChooseGlyphFace(FontSpec& face);
    void MakeGlyphEditor();

    Feedback& feedback_;
    Choosers choosers_;
    std::unique_ptr<::Lettrix> project_;
    std::unique_ptr<Resizer> moResizer_;
    std::unique_ptr<ModalMinimizeGuard> minimizeGuard_;
    std::string savedState_;
    std::string reportedFailure_;  // the project state and message of the last drawing failure
    bool updating_ = false;        // the update guard
    bool activated_ = false;

    QToolBar* barBar_ = nullptr;
    QComboBox* cbxFonts_ = nullptr;
    QComboBox* cbxSize_ = nullptr;
    QWidget* area_ = nullptr;  // the client area below the toolbar
    QFrame* picPanelFont_ = nullptr;
    QWidget* panelClient_ = nullptr;  // the inside of the panel's border
    SurfaceWidget* picFont_ = nullptr;
    QScrollBar* hsbFont_ = nullptr;
    QLabel* lblResizer_ = nullptr;
    SurfaceWidget* picSample_ = nullptr;
    SurfaceWidget* picTemp_ = nullptr;

    // Indices of the File and Font menu entries, as their object names carry them
    // (mnuFontItem(7) is "&Properties..."); the others are separators or submenus.
    struct FileItem {
        static constexpr int New = 0, Open = 1, Save = 2, SaveAs = 3, Exit = 5, Count = 6;
    };
    struct FontItem {
        static constexpr int Font = 0, Charset = 1, Bold = 3, Italic = 4, Underline = 5,
                             Properties = 7, Postprocessing = 8, Export = 10, Count = 11;
    };
    std::array<QAction*, FileItem::Count> mnuFileItem_{};
    std::array<QAction*, FontItem::Count> mnuFontItem_{};
    std::array<QAction*, 3> mnuFontCSItem_{};
    std::array<QAction*, 2> mnuSampleItem_{};
    std::array<QAction*, 2> mnuSampleBgItem_{};
    std::array<QAction*, 2> mnuToolsItem_{};
    std::array<QAction*, 1> mnuHelpItem_{};
    std::array<QAction*, RecentFiles::Capacity> mnuFileRecentItem_{};
    QAction* recentSeparator_ = nullptr;
    std::array<QAction*, 6> mnuFontCPItem_{};
    RecentFiles recent_;
    QAction* mnuFontEffects_ = nullptr;
    QAction* mnuFontFile_ = nullptr;
    QAction* barBold_ = nullptr;
    QAction* barItalic_ = nullptr;
    QAction* barUnderline_ = nullptr;
    std::unique_ptr<ProjectPreview> preview_;
    std::unique_ptr<GlyphSession> glyphs_;
    std::unique_ptr<GlyphClip> glyphClip_;  // outlives a project, to paste into the next
    // Cleared by Qt when the editor goes, also while this window is being destroyed (a
    // destroyed() handler would then reach a half-destroyed frmMain).
    QPointer<frmGlyphEditor> glyphEditor_;
    std::array<QAction*, 3> mnuFontSmoothItem_{};
};
