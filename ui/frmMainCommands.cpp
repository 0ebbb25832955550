// The main window's commands: project files, font choice, character set, sample, dialogs,
// and the typeface and size boxes.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <filesystem>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/Lettrix.h"
#include "model/Version.h"
#include "platform/Ansi.h"
#include "platform/FontFamilies.h"
#include "platform/FontFiles.h"
#include "platform/PathText.h"
#include "ui/FontSizeText.h"
#include "ui/Global.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmAbout.h"
#include "ui/frmCharsetImport.h"
#include "ui/frmConverter.h"
#include "ui/frmEffects.h"
#include "ui/frmExport.h"
#include "ui/frmExtractor.h"
#include "ui/frmGetText.h"
#include "ui/frmGlyphEditor.h"
#include "ui/frmMain.h"
#include "ui/frmPostProperties.h"
#include "ui/frmProperties.h"

namespace {

// The typeface list's entry of a font file carries the family it names.
constexpr int kFileFaceRole = Qt::UserRole + 1;

std::string ProjectFilter() {
    return std::string(Version::ProductName) + " font (*.gwp)|*.gwp|All files (*.*)|*.*";
}
constexpr const char* kProjectExt = ".gwp";
// What the sample's background loader reads.
constexpr const char* kPictureFilter =
    "Pictures (*.bmp;*.png;*.jpg;*.jpeg;*.gif)|*.bmp;*.png;*.jpg;*.jpeg;*.gif|"
    "All files (*.*)|*.*";

}  // namespace

// --- Project files -----------------------------------------------------------------------------

void frmMain::New() {
    if (!MayDiscard()) {
        return;
    }
    DropGlyphs();
    project_ = std::make_unique<::Lettrix>();
    project_->Settings.CodePage = Ansi::PageNumber();
    try {
        picSample_->Surface().LoadPicture("");
    } catch (const AppError&) {
        // Removing a picture cannot fail in a way that matters here.
    }
    ShowProjectFace();
    Global::SetCaptionPart(this, "", 1);
    MarkSaved();
}

void frmMain::Open() {
    if (!MayDiscard()) {
        return;
    }
    FileChooser& dlgFile = *choosers_.File;
    dlgFile.Flags =
        FileChooser::FileMustExist | FileChooser::PathMustExist | FileChooser::HideReadOnly;
    dlgFile.DefaultExt = kProjectExt;
    dlgFile.Filter = ProjectFilter();
    if (!dlgFile.ShowOpen() || dlgFile.FileName.empty()) {
        return;
    }
    if (OpenFile(dlgFile.FileName)) {
        dlgFile.Succeeded();
    } else {
        dlgFile.Failed();
    }
}

bool frmMain::OpenFile(const std::string& path) {
    // The edits belong to the project they were made on; MayDiscard has asked about them.
    DropGlyphs();
    if (!project_->Load(path, feedback_)) {
        return false;
    }
    UseCodePageOfProject(path);
    CheckFontFile();
    try {
        picSample_->Surface().LoadPicture(project_->Background);
    } catch (const AppError&) {
        // The project names a picture that is gone: show none rather than the last project's.
        picSample_->Surface().LoadPicture("");
    }
    ShowProjectFace();
    SetFileCaption(path);
    // What the window took back from the font system is part of the project as opened.
    MarkSaved();
    RememberRecent(path);
    return true;
}

void frmMain::Save() {
    if (project_->Filename().empty()) {
        SaveAs();
        return;
    }
    const bool glyphs = RecordGlyphFiles();
    if (project_->Save(feedback_) && glyphs && SaveGlyphs()) {
        MarkSaved();
    }
}

void frmMain::SaveAs() {
    FileChooser& dlgFile = *choosers_.File;
    dlgFile.FileName = PathText::AnsiToSystem(project_->VariableName() + kProjectExt);
    dlgFile.Flags = FileChooser::PathMustExist | FileChooser::OverwritePrompt;
    dlgFile.DefaultExt = kProjectExt;
    dlgFile.Filter = ProjectFilter();
    if (!dlgFile.ShowSave() || dlgFile.FileName.empty()) {
        return;
    }
    const std::string previous = project_->Filename();
    project_->SetFilename(dlgFile.FileName);
    const bool glyphs = RecordGlyphFiles();
    if (project_->Save(feedback_)) {
        if (glyphs) {
            SaveGlyphs();
        }
        MarkSaved();
        dlgFile.Succeeded();
        SetFileCaption(dlgFile.FileName);
        RememberRecent(dlgFile.FileName);
    } else {
        // The caption still names the file the project came from; Save must write there too,
        // not to a file that was never written.
        project_->SetFilename(previous);
        dlgFile.Failed();
    }
}

void frmMain::SetFileCaption(const std::string& path) {
    const QString shown = PathText::FromSystem(path);
    bool ok = false;
    const std::string text = Ansi::ToAnsi(shown, &ok);
    if (ok) {
        Global::SetCaptionPart(this, text, 1);
        return;
    }
    // A path the code page cannot hold is shown whole, with the same replacements.
    QString changed = shown;
    changed.replace('-', ' ').replace('(', '[').replace(')', ']');
    setWindowTitle(QString::fromStdString(Version::Title()) + " - " + changed);
}

// --- Font ---------------------------------------------------------------------------------------

void frmMain::ChooseFont() {
    FontChooserPort& dlgFont = *choosers_.Font;
    ::Lettrix& project = *project_;
    dlgFont.FontBold = project.Bold();
    dlgFont.FontName = project.TTFName();
    dlgFont.FontItalic = project.Italic();
    dlgFont.FontSize = project.Size();
    dlgFont.FontStrikethru = project.Strikethrough();
    dlgFont.FontUnderline = project.Underline();
    dlgFont.Color = project.Color;
    dlgFont.Flags =
        FontChooserPort::ScreenFonts | FontChooserPort::Effects | FontChooserPort::ForceFontExist;
    if (dlgFont.ShowFont()) {
        // The chooser offers installed faces only.
        project.Settings.FontFile.clear();
        ShowFileFace();
        project.SetBold(dlgFont.FontBold);
        project.SetTTFName(dlgFont.FontName);
        project.SetItalic(dlgFont.FontItalic);
        project.SetSize(dlgFont.FontSize);
        project.SetStrikethrough(dlgFont.FontStrikethru);
        project.SetUnderline(dlgFont.FontUnderline);
        project.Color = dlgFont.Color;
        project.UpdateDerivedNames();
        FitProjectSize(project.Size());
        UpdateStyleMenu();
        UpdateFontControls(true, true);
    }
    Redraw();
}

void frmMain::ChooseFontFile() {
    FileChooser& dlgFile = *choosers_.File;
    dlgFile.Flags =
        FileChooser::FileMustExist | FileChooser::PathMustExist | FileChooser::HideReadOnly;
    dlgFile.DefaultExt = ".ttf";
    dlgFile.Filter =
        "TrueType and OpenType fonts (*.ttf;*.otf;*.ttc)|*.ttf;*.otf;*.ttc|All files (*.*)|*.*";
    if (!dlgFile.ShowOpen() || dlgFile.FileName.empty()) {
        return;
    }
    QString family;
    try {
        family = FontFiles::Family(dlgFile.FileName);
        FontFiles::DrawnFamily(dlgFile.FileName);
    } catch (const AppError& error) {
        feedback_.Error(Caption(), error.Message());
        dlgFile.Failed();
        return;
    }
    if (!Ansi::IsRepresentable(family)) {
        feedback_.Error(Caption(), "The font's family cannot be written in " +
                                       Ansi::ToAnsi(Ansi::PageName()) +
                                       ", so a project cannot carry its name.");
        dlgFile.Failed();
        return;
    }
    dlgFile.Succeeded();
    project_->Settings.FontFile = dlgFile.FileName;
    TakeFace(family);
    ShowFileFace();
}

bool frmMain::CheckFontFile() {
    if (project_->Settings.FontFile.empty()) {
        return true;
    }
    try {
        FontFiles::DrawnFamily(project_->Settings.FontFile);
        return true;
    } catch (const AppError& error) {
        // The project keeps naming the file, so a save loses nothing; until the file is back,
        // the family's stand-in draws.
        feedback_.Error(Caption(), "The project's font file cannot be used: " + error.Message());
        return false;
    }
}

void frmMain::EditCharset() {
    frmGetText dialog(this);
    dialog.Title = "Charset";
    dialog.Text = project_->Chars();
    dialog.exec();
    const bool changed = dialog.Text != project_->Chars();
    project_->SetChars(dialog.Text);
    Redraw();
    // The project record pads its texts with spaces and drops them on load: the set keeps
    // such a space only until the project is opened again.
    const std::string& set = dialog.Text;
    if (changed && !set.empty() && (set.front() == ' ' || set.back() == ' ')) {
        feedback_.Information(Caption(),
                              "The character set starts or ends with a space, which the project "
                              "file cannot keep: the space will be gone when the project is "
                              "opened again. Put it between two other characters to keep it.");
    }
}

void frmMain::ImportCharset() {
    if (frmCharsetImport::Edit(this, *project_, *choosers_.File, &feedback_)) {
        Redraw();
    }
}

void frmMain::ToggleStyle(int index) {
    ::Lettrix& project = *project_;
    if (index == FontItem::Bold) {
        project.SetBold(!project.Bold());
    } else if (index == FontItem::Italic) {
        project.SetItalic(!project.Italic());
    } else if (index == FontItem::Underline) {
        project.SetUnderline(!project.Underline());
    }
    project.UpdateDerivedNames();
    UpdateStyleMenu();
    UpdateFontControls(false, false);
    Redraw();
}

// --- Sample -------------------------------------------------------------------------------------

void frmMain::EditSampleText() {
    frmGetText dialog(this);
    dialog.Title = "Sample text";
    dialog.Text = project_->SampleText;
    dialog.exec();
    project_->SampleText = dialog.Text;
    Draw(false, true);
}

void frmMain::SetBackground() {
    // The chooser offers pictures, whatever file command came last; its folder is shared.
    FileChooser& dlgFile = *choosers_.File;
    dlgFile.Filter = kPictureFilter;
    dlgFile.DefaultExt.clear();
    dlgFile.Flags =
        FileChooser::FileMustExist | FileChooser::PathMustExist | FileChooser::HideReadOnly;
    dlgFile.FileName = project_->Background;
    if (dlgFile.ShowOpen() && !dlgFile.FileName.empty()) {
        try {
            picSample_->Surface().LoadPicture(dlgFile.FileName);
            project_->Background = dlgFile.FileName;
            dlgFile.Succeeded();
        } catch (const AppError&) {
            // Not a picture: the sample and the project keep the one they had.
            dlgFile.Failed();
        }
    }
    Draw(false, true);
}

void frmMain::ClearBackground() {
    try {
        picSample_->Surface().LoadPicture("");
    } catch (const AppError&) {
        // Removing a picture cannot fail in a way that matters here.
    }
    project_->Background.clear();
    Draw(false, true);
}

// --- Dialogs ------------------------------------------------------------------------------------

void frmMain::ShowProperties() {
    frmProperties::Edit(this, *project_, &feedback_, choosers_.Color.get());
    Redraw();
}

void frmMain::ShowPostProperties() {
    frmPostProperties::Edit(this, *project_, &feedback_, choosers_.Color.get());
    // The derived names depend on the postprocessing flags.
    project_->UpdateDerivedNames();
    Redraw();
}

void frmMain::ShowEffects() {
    if (!project_->Postprocessed) {
        return;
    }
    frmEffects::Edit(this, *project_, &feedback_, choosers_.Color.get());
    if (glyphEditor_ != nullptr) {
        // Its note says when the results no longer hold the font's effects.
        glyphEditor_->RefreshAll();
    }
    Redraw();
}

void frmMain::ShowExport() {
    if (!GlyphsReadyForExport()) {
        return;
    }
    frmExport::Run(this, *project_, &feedback_, choosers_.ExportFile.get());
    Redraw();
}

// The tools have choosers of their own, so the main window's chooser keeps what the last file
// command left in it.
void frmMain::ShowExtractor() {
    frmExtractor::Show(this, &feedback_);
}

void frmMain::ShowConverter() {
    frmConverter::Show(this, &feedback_);
}

void frmMain::ShowAbout() {
    frmAbout dialog(this);
    dialog.exec();
}

// --- Typeface and size --------------------------------------------------------------------------

void frmMain::FillFontList() {
    updating_ = true;
    cbxFonts_->clear();
    QStringList names;
    for (const QString& family : FontFamilies::Installed()) {
        // The project holds face names as code-page text; a face it cannot name is not offered.
        if (Ansi::IsRepresentable(family) && !family.isEmpty()) {
            names << family;
        }
    }
    names.sort(Qt::CaseInsensitive);
    cbxFonts_->addItems(names);
    // Like a list that was just filled, nothing is chosen until a face is written into it.
    cbxFonts_->setCurrentIndex(-1);
    updating_ = false;
}

void frmMain::UpdateStyleMenu() {
    mnuFontItem_[FontItem::Bold]->setChecked(project_->Bold());
    mnuFontItem_[FontItem::Italic]->setChecked(project_->Italic());
    mnuFontItem_[FontItem::Underline]->setChecked(project_->Underline());
}

void frmMain::UpdateFontControls(bool writeTypeface, bool writeSize) {
    updating_ = true;
    if (writeTypeface && !project_->Settings.FontFile.empty()) {
        ShowFileFace();
    } else if (writeTypeface) {
        // A face the list does not hold leaves the list as it was.
        const int index =
            cbxFonts_->findText(Ansi::FromAnsi(project_->TTFName()), Qt::MatchFixedString);
        if (index >= 0) {
            cbxFonts_->setCurrentIndex(index);
        }
    }
    if (writeSize) {
        cbxSize_->setEditText(SizeText());
    }
    updating_ = false;
    barBold_->setChecked(project_->Bold());
    barItalic_->setChecked(project_->Italic());
    barUnderline_->setChecked(project_->Underline());
}

QString frmMain::SizeText() const {
    return FontSizeText::Format(project_->Size());
}

void frmMain::cbxFontsClick() {
    if (updating_) {
        return;
    }
    const QVariant fileFace = cbxFonts_->currentData(kFileFaceRole);
    if (fileFace.isValid()) {
        TakeFace(fileFace.toString());
        return;
    }
    // An installed face: the font file is left.
    project_->Settings.FontFile.clear();
    ShowFileFace();
    TakeFace(cbxFonts_->currentText());
}

void frmMain::ShowFileFace() {
    const bool updating = updating_;
    updating_ = true;
    for (int i = cbxFonts_->count() - 1; i >= 0; --i) {
        if (cbxFonts_->itemData(i, kFileFaceRole).isValid()) {
            cbxFonts_->removeItem(i);
        }
    }
    const std::string& file = project_->Settings.FontFile;
    if (!file.empty()) {
        const QString family = Ansi::FromAnsi(project_->TTFName());
        cbxFonts_->insertItem(
            0, QStringLiteral("%1 (font file %2)")
                   .arg(family,
                        PathText::FromSystem(std::filesystem::path(file).filename().string())));
        cbxFonts_->setItemData(0, family, kFileFaceRole);
        cbxFonts_->setCurrentIndex(0);
    }
    updating_ = updating;
}

void frmMain::TakeFace(const QString& face) {
    bool ok = false;
    const std::string name = Ansi::ToAnsi(face, &ok);
    if (!ok || name.empty()) {
        return;
    }
    ::Lettrix& project = *project_;
    const float asked = project.Size();
    project.SetTTFName(name);
    project.UpdateDerivedNames();

    // The face is drawn with the styles the project has; where the font system has no face of
    // the family with those styles, the project takes the ones it drew instead.
    QtSurface& picFont = picFont_->Surface();
    picFont.SetFont(project.RenderFont());
    const FontSpec chosen = picFont.Font();
    project.SetBold(chosen.Bold);
    project.SetItalic(chosen.Italic);
    project.SetSize(chosen.Size);
    project.SetStrikethrough(chosen.Strikethrough);
    project.SetUnderline(chosen.Underline);
    FitProjectSize(asked);
    // The derived names carry the size and styles: they follow what was taken back.
    project.UpdateDerivedNames();

    UpdateStyleMenu();
    UpdateFontControls(false, true);
    Redraw();
}

void frmMain::ShowProjectFace() {
    ShowFileFace();
    if (!project_->Settings.FontFile.empty()) {
        // The file's face draws, under the family the project names.
        picFont_->Surface().SetFont(project_->RenderFont());
        UpdateFontControls(false, true);
        Redraw();
        return;
    }
    // A face that is not installed is drawn with the one the font system puts in its place:
    // the list shows that one, and the project takes it, so that the strip, the list and
    // what is saved and exported all name the face that draws.
    QtSurface& picFont = picFont_->Surface();
    picFont.SetFont(project_->RenderFont());
    const QString drawn = Ansi::FromAnsi(picFont.Font().Name);
    const int index = cbxFonts_->findText(drawn, Qt::MatchFixedString);
    if (index < 0) {
        // Not even the stand-in is listed (its name is not one the project can hold).
        UpdateFontControls(false, true);
        Redraw();
        return;
    }
    updating_ = true;
    cbxFonts_->setCurrentIndex(index);
    updating_ = false;
    TakeFace(cbxFonts_->itemText(index));
}

bool frmMain::ApplySize(double points) {
    QtSurface& picFont = picFont_->Surface();
    FontSpec font = picFont.Font();
    const auto size = static_cast<float>(points);
    if (!std::isfinite(size) || size <= 0.0f) {
        // Not a size a font can have: the surface keeps the project's.
        font.Size = project_->Size();
        picFont.SetFont(font);
        return false;
    }
    font.Size = size;
    picFont.SetFont(font);
    const float accepted = picFont.Font().Size;
    if (!SizeFits(accepted)) {
        // Refused like a size no font can have; the box shows the accepted size again.
        font.Size = project_->Size();
        picFont.SetFont(font);
        cbxSizeLostFocus();
        RefuseSize(accepted);
        return false;
    }
    project_->SetSize(accepted);
    return true;
}

void frmMain::cbxSizeClick(int index) {
    if (updating_ || index < 0) {
        return;
    }
    if (ApplySize(cbxSize_->itemText(index).toDouble())) {
        project_->UpdateDerivedNames();
        Redraw();
    }
}

void frmMain::cbxSizeChange(const QString& text) {
    if (updating_) {
        return;
    }
    bool ok = false;
    const double size = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) {
        return;
    }
    if (ApplySize(size)) {
        project_->UpdateDerivedNames();
        Redraw();
    }
}

void frmMain::cbxSizeLostFocus() {
    updating_ = true;
    cbxSize_->setEditText(SizeText());
    updating_ = false;
}
