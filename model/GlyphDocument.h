#pragma once

#include <optional>
#include <utility>

#include "model/Effects.h"
#include "model/GlyphCells.h"
#include "model/ProjectSettings.h"

// What the glyph editor's history changes: the pixels of the cells, the glyphs before their
// effects when the font is edited under them, and the spacing the project's settings hold
// (not owned; null when there is no project to hold it).
class GlyphDocument {
  public:
    GlyphDocument(GlyphCells cells, ProjectSettings* settings)
        : Cells(std::move(cells)), Settings(settings) {}
    // The result, effects included: what Export reads.
    GlyphCells Cells;
    // The same cells before outline, fill, shadow and glow; the effects of an edited cell are
    // worked out again from here.
    std::optional<GlyphCells> Plain;
    // The effects the result was worked out with from the plain glyphs, as far as known
    // (nothing: other ones than any the editor has seen).
    std::optional<EffectSettings> PlainEffects;
    ProjectSettings* Settings;
};
