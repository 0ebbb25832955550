#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/GlyphEditor.h"
#include "output/GlyphFiles.h"
#include "platform/QtSurface.h"

class Feedback;
class Lettrix;

// The glyph edits of the open project: the bitmaps they come from and go to, and the editor
// model with its history. The main window keeps it for as long as the project is open, so
// closing the editor's window and opening it again keeps every step, and so does Save.
class GlyphSession {
  public:
    // Reads the bitmaps Export reads back (drawn afresh where there are none), and the glyphs
    // before their effects when the project records them: the editor then starts under the
    // effects. project must outlive the session. Throws AppError.
    GlyphSession(Lettrix& project, TextSmoothing smoothing);

    GlyphEditor& Editor() { return *editor_; }
    GlyphFiles& Files() { return files_; }
    Surface& picTemp() { return picTemp_; }

    // Edits that the bitmaps on disk do not hold yet.
    bool Modified() const { return editor_->History().Modified(); }
    // The project still lays its cells out as when the edits began.
    bool Fits(Lettrix& project);

    // The project has effects to edit under.
    static bool HasEffects(const Lettrix& project);
    // Edits under the effects (the glyphs before them read or drawn the first time) or on
    // the result. Throws AppError.
    void SetUnderEffects(Lettrix& project, bool under);

    // The names Export proposes changed since the bitmaps were read (the font was renamed):
    // the next Save writes every bitmap under the new names, where Export reads them back,
    // and leaves the old files as they were; files already there under the new names count as
    // changed by another program. Call it before RecordPlain.
    void FollowNames(const Lettrix& project);
    // Files that saving would replace with the glyphs before effects although this session
    // did not read or write them (see GlyphFiles::PlainTargetsTaken). Call it after FollowNames.
    std::vector<std::string> PlainTargetsTaken(const Lettrix& project) const;
    // Before the project is saved: its settings name the files that will hold the glyphs
    // before effects once the bitmaps are written (Save writes the project first).
    void RecordPlain(Lettrix& project) const;
    // Writes the edited bitmaps, and the glyphs before effects with them (throws AppError;
    // nothing is written then).
    void Save(const Lettrix& project);
    // Takes the bitmaps as they are on disk now; the history stays, to undo into.
    void Reload(Lettrix& project);
    // The bitmaps changed on disk since they were last read or written. Without edits held
    // the new ones are taken; with edits the user chooses between reloading them and keeping
    // the edits (the next save then writes over the other program's work). False when nothing
    // had changed. Throws AppError when the new bitmaps cannot be read.
    bool SettleOutsideChange(Lettrix& project, Feedback& feedback, const std::string& title);
    // The cells as the typeface draws them at this size: effects built in, or the glyphs
    // before them when editing under the effects.
    GlyphCells Drawn(Lettrix& project);

  private:
    QtSurface picTemp_;
    GlyphFiles files_;
    bool antialiased_ = false;
    std::unique_ptr<GlyphEditor> editor_;
};
