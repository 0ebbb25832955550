/*
 * Encodes a project in memory, using the surface picTemp_, and hands the resulting font to a
 * viewer window. Show creates the viewer when there is none and ends in Refresh, which encodes and
 * does nothing while the viewer is hidden. shown_ remembers whose font is on display and decides
 * how a failed encoding is reported.
 */
#include "ui/ProjectPreview.h"

#include "model/AppError.h"
#include "model/Lettrix.h"
#include "output/Project.h"
#include "platform/Ansi.h"
#include "platform/FontCoverage.h"
#include "platform/PreviewSettings.h"
#include "platform/ProjectEncoding.h"
#include "ui/frmViewer.h"

ProjectPreview::ProjectPreview(QWidget* owner) : owner_(owner) {
    picTemp_.SetTextSmoothing(PreviewSettings::StoredSmoothing());
}

ProjectPreview::~ProjectPreview() {
    // The viewer belongs to its owner window, which deletes it.
}

void ProjectPreview::Show(Lettrix& project, Feedback* feedback, FileChooser* files,
                          ColorChooser* colors) {
    // The QPointer turns null when the owner deletes the viewer, and a new one is then built.
    // Sample text and helpers are set only at that point.
    if (viewer_.isNull()) {
        viewer_ = new frmViewer(owner_);
        viewer_->setObjectName(QStringLiteral("frmProjectPreview"));
        viewer_->SetFeedback(feedback);
        viewer_->SetFileChooser(files);
        viewer_->SetColorChooser(colors);
        viewer_->SetSampleText(Ansi::FromAnsi(project.SampleText));
    }
    // Must come before Refresh, which returns at once for a viewer that is not visible.
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
    Refresh(project);
}

frmViewer* ProjectPreview::Viewer() const {
    return viewer_.data();
}

bool ProjectPreview::Open() const {
    return !viewer_.isNull() && viewer_->isVisible();
}

void ProjectPreview::Refresh(Lettrix& project) {
    if (!Open()) {
        return;
    }
    try {
        EncodedProject encoded =
            EncodeProjectAsExported(project, picTemp_, PreviewSettings::StoredExportRle());
        const auto color = static_cast<uint16_t>(Project::ColorToGP32(project.Color, 1));
        viewer_->SetFont(std::move(encoded.Font), encoded.Bytes.size(), "project " + project.Name(),
                         color);
        // Set only after SetFont has returned, so a failed encoding leaves the earlier name for
        // the comparison in the handler.
        shown_ = project.Filename();
        const std::string fallback = FontCoverage::FallbackNote(
            project.TTFName(), project.FontChars(), project.Settings.FontFile);
        if (!fallback.empty()) {
            viewer_->ShowProblem(fallback);
        }
    } catch (const AppError& error) {
        const std::string message = "The font cannot be encoded: " + error.Message();
        if (shown_ == project.Filename()) {
            // An edit of the project shown: its last font stays beside the reason.
            viewer_->ShowProblem(message);
        } else {
            // Another project: nothing of the one shown before may pass for its font.
            viewer_->ShowFailure("project " + project.Name(), message);
            // nullopt equals no file name, so a repeated failure takes this branch again.
            shown_.reset();
        }
    }
}

void ProjectPreview::SetSmoothing(TextSmoothing mode) {
    picTemp_.SetTextSmoothing(mode);
}
