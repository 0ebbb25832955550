#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "output/QebReader.h"

// What a decoded font costs in bytes, and how clean its strip is.

// Strip and mask as RAW and as RLE data (the RLE sizes as the encoder would write them; the
// mask sizes are 0 without a mask).
struct QebByteFigures {
    size_t StripRaw = 0;
    size_t StripRle = 0;
    size_t MaskRaw = 0;
    size_t MaskRle = 0;
};
QebByteFigures ByteFigures(const QebFont& font);

// The work memory the GP32 drawing code needs to open the font: its RLE strip decoded (2 bytes
// a pixel) and its RLE mask decoded (a byte a pixel); a RAW font needs none.
size_t WorkSize(const QebFont& font);

// One character's share: its cell of the strip and of the mask, RAW and RLE. RLE runs are cut
// at the cell's edges, so the RLE shares add up to a little more than the whole.
struct QebCharShare {
    int Index = 0;
    size_t Raw = 0;
    size_t Rle = 0;
};
std::vector<QebCharShare> CharShares(const QebFont& font);

// True when a strip pixel is transparent as a reader of the format sees it: the whole word for
// RAW data, the three components for RLE data.
bool IsTransparentPixel(const QebFont& font, uint16_t word);

// The most frequent colour (by components) among the strip's non-transparent pixels, ties to
// the lower word; nothing for a strip without one.
std::optional<uint16_t> MainStripColor(const QebFont& font);

// Fringe pixels: strip pixels neither transparent nor of the text colour (compared by
// components). The text colour defaults to MainStripColor.
size_t CountFringe(const QebFont& font, uint16_t textColor);
size_t CountFringe(const QebFont& font);
// Whether each strip pixel is a fringe pixel, row after row.
std::vector<bool> FringeMap(const QebFont& font, uint16_t textColor);
