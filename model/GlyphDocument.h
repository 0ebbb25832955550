#pragma once

#include <utility>

#include "model/GlyphCells.h"

// What the glyph editor's history changes: the pixels of the cells.
class GlyphDocument {
  public:
    explicit GlyphDocument(GlyphCells cells) : Cells(std::move(cells)) {}
    GlyphCells Cells;
};
