#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/EditCommand.h"

class GlyphDocument;

// The editor's one history: every stroke and command in order, unlimited. Recording a step
// after undoing drops the steps that were undone. It also remembers which step the files on
// disk hold, so the editor knows whether there is anything to save.
class EditHistory {
  public:
    // Records a step that has already been done.
    void Record(std::unique_ptr<EditCommand> command);
    // Undo and redo give the character the step changed, nothing when there is no step.
    std::optional<size_t> Undo(GlyphDocument& document);
    std::optional<size_t> Redo(GlyphDocument& document);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    std::string UndoName() const { return CanUndo() ? steps_[done_ - 1]->Name() : ""; }
    std::string RedoName() const { return CanRedo() ? steps_[done_]->Name() : ""; }
    // The characters the step Undo or Redo would take back or do again (none: no step).
    std::vector<size_t> UndoCharacters() const {
        return CanUndo() ? steps_[done_ - 1]->Characters() : std::vector<size_t>{};
    }
    std::vector<size_t> RedoCharacters() const {
        return CanRedo() ? steps_[done_]->Characters() : std::vector<size_t>{};
    }

    // The files now hold the current state.
    void MarkSaved() { saved_ = done_; }
    bool Modified() const { return saved_ != done_; }
    // The saved state is gone (the files changed under the history): modified until saved.
    void ForgetSaved() { saved_.reset(); }

  private:
    std::vector<std::unique_ptr<EditCommand>> steps_;
    size_t done_ = 0;
    std::optional<size_t> saved_ = 0;
};
