#pragma once

#include <cstddef>

class GlyphCells;

// What one character costs in a run-length encoded font: its strip cell's rows in three colour
// planes and its mask cell's rows in one, each row of the cell coded by itself as the encoder
// codes a row (runs across a cell's border are counted as if the cell stood alone).
size_t CellRleBytes(const GlyphCells& cells, size_t k);
