#pragma once

#include <utility>

#include "model/GlyphCells.h"
#include "model/ProjectSettings.h"

// What the glyph editor's history changes: the pixels of the cells, and the spacing the
// project's settings hold (not owned; null when there is no project to hold it).
class GlyphDocument {
  public:
    GlyphDocument(GlyphCells cells, ProjectSettings* settings)
        : Cells(std::move(cells)), Settings(settings) {}
    GlyphCells Cells;
    ProjectSettings* Settings;
};
