// The main window's glyph editor: Font > "Edit glyphs...", the edits kept with the open project
// and written by its Save.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/GlyphClip.h"
#include "model/Lettrix.h"
#include "output/PostprocessBitmaps.h"
#include "platform/PathText.h"
#include "platform/PreviewSettings.h"
#include "platform/ProjectEncoding.h"
#include "ui/GlyphSession.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmGlyphEditor.h"
#include "ui/frmMain.h"

void frmMain::BuildGlyphCommands() {
    glyphClip_ = std::make_unique<GlyphClip>();
    auto* mnuFont = menuBar()->findChild<QMenu*>(QStringLiteral("mnuFont"));
    // Beside Export, which reads what the editor writes.
    auto* edit = new QAction(tr("Edit &glyphs..."), this);
    edit->setObjectName(QStringLiteral("mnuFontGlyphs"));
    edit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    mnuFont->insertAction(mnuFontItem_[FontItem::Export], edit);
    connect(edit, &QAction::triggered, this, [this] { ShowGlyphEditor(); });
}

frmGlyphEditor* frmMain::GlyphEditorWindow() const {
    return glyphEditor_;
}

void frmMain::DropGlyphs() {
    if (glyphEditor_ != nullptr) {
        // Gone at once, not later: it must never paint a session that no longer exists.
        glyphEditor_->setAttribute(Qt::WA_DeleteOnClose, false);
        glyphEditor_->close();
        const std::unique_ptr<frmGlyphEditor> window(glyphEditor_.data());
    }
    glyphs_.reset();
}

bool frmMain::RecordGlyphFiles() {
    // The project's settings, written first, name the glyphs before effects the bitmaps'
    // save then writes.
    if (!glyphs_) {
        return true;
    }
    if (glyphs_->Modified()) {
        glyphs_->FollowNames(*project_);  // renamed: the edits go where Export reads
        const std::vector<std::string> taken = glyphs_->PlainTargetsTaken(*project_);
        if (!taken.empty()) {
            std::string names;
            for (const std::string& path : taken) {
                names += (names.empty() ? "" : " and ") + PathText::ForMessage(path);
            }
            if (!feedback_.Question(Caption(),
                                    "The glyphs before effects are to be saved as " + names +
                                        ", but there already is such a file, which the editor "
                                        "did not write. Replace it? (No saves neither the "
                                        "bitmaps nor the glyphs before effects; the edits stay "
                                        "here.)")) {
                // The settings go on naming the pair that is on disk.
                return false;
            }
        }
    }
    glyphs_->RecordPlain(*project_);
    return true;
}

bool frmMain::SaveGlyphs() {
    if (!glyphs_ || !glyphs_->Modified()) {
        return true;
    }
    try {
        // Another program's work on the bitmaps is never written over unasked, even with the
        // editor's window closed.
        if (glyphs_->SettleOutsideChange(*project_, feedback_, Caption()) &&
            glyphEditor_ != nullptr) {
            glyphEditor_->RefreshAll();
        }
        if (!glyphs_->Modified()) {
            return true;  // reloaded: nothing of the editor's is left to write
        }
        WaitCursor wait(feedback_);
        glyphs_->Save(*project_);
    } catch (const AppError& error) {
        feedback_.Error(Caption(), "The edited bitmaps were not saved: " + error.Message());
        return false;
    }
    return true;
}

bool frmMain::GlyphsReadyForExport() {
    if (!glyphs_ || !glyphs_->Modified()) {
        return true;
    }
    if (!feedback_.Question(Caption(),
                            "The glyph edits are not saved yet, and Export reads the "
                            "bitmaps from disk. Save the project and the bitmaps "
                            "first? (No exports the bitmaps as they are on disk.)")) {
        return true;
    }
    Save();
    return !glyphs_ || !glyphs_->Modified();
}

bool frmMain::GlyphsCanBeEdited() {
    if (!project_->Postprocessed) {
        // Named from the menu itself, so the message keeps up with its caption.
        const QString item =
            mnuFontItem_[FontItem::Postprocessing]->text().remove(QLatin1Char('&'));
        feedback_.Information(Caption(),
                              "Edit glyphs works on the bitmaps of a postprocessed font. Turn "
                              "on postprocessing in Font > " +
                                  item.toStdString() + " (F5) first.");
        return false;
    }
    if (project_->FontChars().empty()) {
        feedback_.Information(Caption(), "The font has no characters to edit.");
        return false;
    }
    if (glyphs_ && !glyphs_->Fits(*project_)) {
        // The cells moved (another size, face or increment): the edits no longer fit them.
        if (glyphs_->Modified() &&
            !feedback_.Question(Caption(),
                                "The font's cells changed since the glyphs were "
                                "edited, so the unsaved edits no longer fit. Drop "
                                "them and edit the bitmaps as they are?")) {
            return false;
        }
        DropGlyphs();
    }
    return true;
}

bool frmMain::OpenGlyphSession() {
    if (glyphs_) {
        return true;
    }
    try {
        const ExportNames names = ProposedExportNames(*project_);
        std::error_code ec;
        if (!std::filesystem::exists(names.Bitmap, ec)) {
            if (!feedback_.Question(Caption(), "There are no bitmaps for postprocessing yet (" +
                                                   PathText::ForMessage(names.Bitmap) +
                                                   "). Generate them now?")) {
                return false;
            }
            WaitCursor wait(feedback_);
            // Smoothing lives in the mask of a masked font; the strip keeps flat colours.
            GeneratePostprocessBitmaps(*project_, picTemp_->Surface(), names, 1, project_->Masked);
        }
        WaitCursor wait(feedback_);
        glyphs_ = std::make_unique<GlyphSession>(*project_, PreviewSettings::StoredSmoothing());
    } catch (const AppError& error) {
        feedback_.Error(Caption(), error.Message());
        return false;
    }
    return true;
}

bool frmMain::ChooseGlyphFace(FontSpec& face) {
    FontChooserPort& dlgFont = *choosers_.Font;
    dlgFont.FontName = face.Name;
    dlgFont.FontSize = face.Size;
    dlgFont.FontBold = face.Bold;
    dlgFont.FontItalic = face.Italic;
    dlgFont.FontUnderline = face.Underline;
    dlgFont.FontStrikethru = face.Strikethrough;
    dlgFont.Flags = FontChooserPort::ScreenFonts | FontChooserPort::ForceFontExist;
    if (!dlgFont.ShowFont() || dlgFont.FontName.empty()) {
        return false;
    }
    face.Name = dlgFont.FontName;
    face.Size = dlgFont.FontSize;
    face.Bold = dlgFont.FontBold;
    face.Italic = dlgFont.FontItalic;
    face.Underline = dlgFont.FontUnderline;
    face.Strikethrough = dlgFont.FontStrikethru;
    return true;
}

void frmMain::MakeGlyphEditor() {
    frmGlyphEditor::Hooks hooks;
    hooks.Save = [this] { Save(); };
    // Spacing set in the editor moves the characters of the strip and the sample too; a
    // stroke alone leaves both as they are.
    hooks.Modified = [this, spacing = project_->Settings.Spacing,
                      fixed = project_->Settings.Fixed]() mutable {
        ShowModifiedMark();
        if (spacing != project_->Settings.Spacing || fixed != project_->Settings.Fixed) {
            spacing = project_->Settings.Spacing;
            fixed = project_->Settings.Fixed;
            Redraw();
        }
    };
    hooks.ChooseFace = [this](FontSpec& face) { return ChooseGlyphFace(face); };
    glyphEditor_ = new frmGlyphEditor(*project_, *glyphs_, feedback_, *choosers_.Color, *glyphClip_,
                                      std::move(hooks), this);
    glyphEditor_->setAttribute(Qt::WA_DeleteOnClose);
}

void frmMain::ShowGlyphEditor() {
    if (!GlyphsCanBeEdited() || !OpenGlyphSession()) {
        return;
    }
    if (glyphEditor_ == nullptr) {
        MakeGlyphEditor();
    }
    glyphEditor_->show();
    glyphEditor_->raise();
    glyphEditor_->activateWindow();
}
