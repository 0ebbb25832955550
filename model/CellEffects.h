#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "model/GlyphCells.h"

class Lettrix;

// Character k and every character whose strip or mask cell shares columns with k's (a negative
// width increment lets a narrow cell pull the next one into its neighbour), k first, then in
// strip order. Without overlapping cells that is k alone.
std::vector<size_t> CellsSharingColumns(const CellLayout& layout, size_t k);

// The cells of character k and of the characters sharing columns with it (k first), with the
// font's effects (outline, fill, shadow, glow) worked out from the glyphs before them: exactly
// what applying them to the whole strip and mask gives those cells. A layer in which a
// neighbour shares nothing with k is left empty, so putting it back changes nothing there.
std::vector<std::pair<size_t, CellPixels>> WithEffects(const Lettrix& font, const GlyphCells& plain,
                                                       size_t k);
