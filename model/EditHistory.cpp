/*
 * Walks one list of steps with done_ as the boundary: entries below it can be undone, entries from
 * it upwards redone. Undo and Redo both move the boundary before they run the step.
 */
#include "model/EditHistory.h"

void EditHistory::Record(std::unique_ptr<EditCommand> command) {
    steps_.resize(done_);
    if (saved_ && *saved_ > done_) {
        saved_.reset();  // the saved state was among the steps just dropped
    }
    steps_.push_back(std::move(command));
    ++done_;
}

std::optional<size_t> EditHistory::Undo(GlyphDocument& document) {
    if (!CanUndo()) {
        return std::nullopt;
    }
    EditCommand& step = *steps_[--done_];
    step.Undo(document);
    return step.Character();
}

std::optional<size_t> EditHistory::Redo(GlyphDocument& document) {
    if (!CanRedo()) {
        return std::nullopt;
    }
    EditCommand& step = *steps_[done_++];
    step.Redo(document);
    return step.Character();
}
