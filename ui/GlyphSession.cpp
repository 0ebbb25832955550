/*
 * Moves glyph cells between the bitmap files and the editor model: the constructor reads them
 * through files_ into editor_, Save writes the editor's result back, and Reload replaces the
 * editor's cells with what is on disk. Reading, writing and drawing share the one surface
 * picTemp_, and reading uses the antialiased_ choice made once at construction. The editor's
 * history tracks which step matches the disk, so Save, Reload and SettleOutsideChange update it
 * too.
 */
#include "ui/GlyphSession.h"

#include "model/Feedback.h"
#include "model/Lettrix.h"
#include "output/ExportEncoding.h"
#include "platform/ProjectEncoding.h"

GlyphSession::GlyphSession(Lettrix& project, TextSmoothing smoothing)
    : files_(ProposedExportNames(project)) {
    // The order matters: the surface gets its smoothing before ExportAntialiased is handed it, and
    // antialiased_ is set before the first Read uses it.
    picTemp_.SetTextSmoothing(smoothing);
    antialiased_ = ExportAntialiased(project, picTemp_);
    editor_ = std::make_unique<GlyphEditor>(files_.Read(project, picTemp_, antialiased_),
                                            &project.Settings);
    editor_->SetPrimary(static_cast<uint32_t>(project.Color));
    if (!files_.Exist()) {
        // Nothing on disk yet: the drawing becomes the bitmaps at the first save.
        editor_->History().ForgetSaved();
    }
    if (HasEffects(project) && !project.Settings.PlainGlyphs.Strip.empty()) {
        // Edited under the effects last time: go on that way.
        SetUnderEffects(project, true);
    }
}

bool GlyphSession::Fits(Lettrix& project) {
    return SameLayout(LayoutOf(project), editor_->Cells().Layout());
}

bool GlyphSession::HasEffects(const Lettrix& project) {
    return project.Effects.Any();
}

void GlyphSession::SetUnderEffects(Lettrix& project, bool under) {
    // The plain glyphs are read only while the editor has none, so switching the effects off and
    // on again does not replace edits made to them.
    if (under && editor_->Plain() == nullptr) {
        editor_->SetPlain(files_.ReadPlain(project, picTemp_, antialiased_), project);
    }
    editor_->SetUnderEffects(under);
}

void GlyphSession::FollowNames(const Lettrix& project) {
    const ExportNames names = ProposedExportNames(project);
    if (names.Bitmap != files_.Names().Bitmap || names.Mask != files_.Names().Mask) {
        GlyphFiles renamed(names);
        // This has to come before the move below, which replaces the object the plain glyphs are
        // taken from.
        renamed.TakePlainFrom(files_);  // the glyphs before effects are not read again
        files_ = std::move(renamed);
    }
}

std::vector<std::string> GlyphSession::PlainTargetsTaken(const Lettrix& project) const {
    return files_.PlainTargetsTaken(editor_->Plain(), project);
}

void GlyphSession::RecordPlain(Lettrix& project) const {
    if (editor_->Plain() != nullptr) {
        project.Settings.PlainGlyphs = files_.PlainRecord(editor_->Plain(), project);
    }
}

void GlyphSession::Save(const Lettrix& project) {
    // When Write throws, MarkSaved is not reached and the edits still count as unsaved.
    files_.Write(editor_->Result(), project, picTemp_, editor_->Plain());
    editor_->History().MarkSaved();
}

void GlyphSession::Reload(Lettrix& project) {
    // Stays empty when the editor holds no plain glyphs. Both reads finish before Replace is
    // entered, so a read that throws leaves the editor's cells as they were.
    std::optional<GlyphCells> plain;
    if (editor_->Plain() != nullptr) {
        plain = files_.ReadPlain(project, picTemp_, antialiased_);
    }
    editor_->Replace(files_.Read(project, picTemp_, antialiased_), std::move(plain));
    editor_->History().ForgetSaved();
    editor_->History().MarkSaved();
}

bool GlyphSession::SettleOutsideChange(Lettrix& project, Feedback& feedback,
                                       const std::string& title) {
    if (!files_.ChangedOnDisk()) {
        return false;
    }
    if (Modified() && !feedback.Question(title,
                                         "The bitmaps on disk are not the ones the editor "
                                         "read: another program changed them, or the font's "
                                         "new name finds others. Reload them? (No keeps the "
                                         "edits here; saving writes them over the files.)")) {
        // With no step counted as saved, undoing back to the cells last read still shows as
        // modified, since the disk now holds something else.
        files_.KeepOwn();
        editor_->History().ForgetSaved();
    } else {
        // Nothing of this window's would be lost, or the user chose the other program's work.
        Reload(project);
    }
    return true;
}

GlyphCells GlyphSession::Drawn(Lettrix& project) {
    return GlyphFiles::Draw(project, picTemp_, antialiased_, !editor_->UnderEffects());
}
