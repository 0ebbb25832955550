#pragma once

#include "model/GlyphCells.h"

class Lettrix;

// One character's cell with the font's effects (outline, fill, shadow, glow) applied to its
// glyph before them: exactly what applying them to the whole strip and mask gives that cell,
// since no cell's effects reach into another.
CellPixels WithEffects(const Lettrix& font, CellPixels plain);
