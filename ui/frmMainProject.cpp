// The main window's care for the current project: unsaved changes (the mark in the caption
// and the question before they are dropped) and sizes the strip cannot be drawn at.
#include <QCloseEvent>
#include <QComboBox>
#include <QWindow>
#include <filesystem>

#include "model/Feedback.h"
#include "model/Lettrix.h"
#include "model/ProjectRecord.h"
#include "model/ProjectSettingsFile.h"
#include "model/Version.h"
#include "output/ExportableSize.h"
#include "platform/Ansi.h"
#include "platform/PathText.h"
#include "ui/FontSizeText.h"
#include "ui/GlyphSession.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"

// --- Unsaved changes ----------------------------------------------------------------------------

std::string frmMain::ProjectState() const {
    // What Save would write: a change anywhere else is no change to the user's work.
    return ProjectRecord::Encode(*project_) +
           ProjectSettingsFile::Encode(*project_, project_->Filename());
}

bool frmMain::IsModified() const {
    return project_ && (ProjectState() != savedState_ || (glyphs_ && glyphs_->Modified()));
}

void frmMain::MarkSaved() {
    savedState_ = ProjectState();
    ShowModifiedMark();
}

void frmMain::ShowModifiedMark() {
    // The mark is shown by the window system only, so the caption the messages are titled
    // with, and its parts, stay as they are.
    if (QWindow* window = windowHandle()) {
        const QString caption = windowTitle();
        window->setTitle(IsModified() ? QStringLiteral("*") + caption : caption);
    }
}

bool frmMain::MayDiscard() {
    if (!IsModified()) {
        return true;
    }
    const std::string& file = project_->Filename();
    const std::string name =
        file.empty() ? project_->Name()
                     : PathText::ForMessage(std::filesystem::path(file).filename().string());
    switch (feedback_.AskSave(Caption(), "Save changes to " + name + "?")) {
        case Feedback::SaveAnswer::Save:
            Save();
            // A save that failed or whose chooser was cancelled keeps the project.
            return !IsModified();
        case Feedback::SaveAnswer::Discard:
            return true;
        case Feedback::SaveAnswer::Cancel:
        default:
            return false;
    }
}

std::string frmMain::Caption() const {
    bool ok = false;
    const std::string title = Ansi::ToAnsi(windowTitle(), &ok);
    return ok ? title : Version::Title();
}

// --- Sizes the strip can be drawn at ------------------------------------------------------------

// The sizes the strip is drawn at are the ones its export takes: one rule, measured.
bool frmMain::SizeFits(float size) const {
    return ExportableSize::Problem(*project_, size).empty();
}

float frmMain::LargestSize(float size) const {
    return ExportableSize::Largest(*project_, size);
}

void frmMain::RefuseSize(float size) {
    const std::string why = ExportableSize::Problem(*project_, size);
    const float largest = LargestSize(size);
    feedback_.Error(Caption(), "A font of size " + Ansi::ToAnsi(FontSizeText::Format(size)) +
                                   " cannot be drawn and exported (" + why +
                                   "). The largest size this typeface and character set can be "
                                   "drawn and exported at is " +
                                   Ansi::ToAnsi(FontSizeText::Format(largest)) + ".");
}

void frmMain::FitProjectSize(float asked) {
    const float size = project_->Size();
    if (SizeFits(size)) {
        if (!(asked > 0.0f)) {
            // A received size no font can have is drawn at the smallest; the user is told, as
            // the export would refuse the size itself.
            feedback_.Information(Caption(), "A font of size " +
                                                 Ansi::ToAnsi(FontSizeText::Format(asked)) +
                                                 " cannot be drawn and exported. It is shown at " +
                                                 Ansi::ToAnsi(FontSizeText::Format(size)) +
                                                 ", the smallest size that can be drawn.");
        }
        return;
    }
    const float largest = LargestSize(size);
    if (largest <= 0.0f) {
        return;  // Nothing smaller draws either; the drawing reports it.
    }
    project_->SetSize(largest);
    picFont_->Surface().SetFont(project_->RenderFont());
    project_->UpdateDerivedNames();
    feedback_.Information(Caption(), "A font of size " + Ansi::ToAnsi(FontSizeText::Format(asked)) +
                                         " cannot be drawn and exported. It is shown at " +
                                         Ansi::ToAnsi(FontSizeText::Format(largest)) +
                                         ", the largest size this typeface and character set "
                                         "can be drawn and exported at.");
}
