/*
 * Switches cells and PlainEffects together, so the noted effects keep matching the results.
 */
#include "model/EffectsRecompute.h"

#include "model/GlyphDocument.h"

void EffectsRecompute::Undo(GlyphDocument& document) {
    cells_.Undo(document);
    document.PlainEffects = before_;
}

void EffectsRecompute::Redo(GlyphDocument& document) {
    cells_.Redo(document);
    document.PlainEffects = after_;
}
