/*
 * Counts the bytes one character takes when run-length encoded, without producing them:
 * CellRleBytes sums RowBytes over the cell's rows, and RowBytes prices each run through RunBytes.
 */
#include "output/CellCost.h"

#include <cstdint>

#include "model/GlyphCells.h"

namespace {

// Bytes of one run: pieces of 255 take two bytes, a rest of 8..255 two, of 1..7 one.
size_t RunBytes(int n) {
    size_t bytes = 0;
    while (n > 255) {
        bytes += 2;
        n -= 255;
    }
    // A run of 256 costs 2 + 1 = 3 bytes; 0, passed before a row's first run, costs none.
    return bytes + (n >= 8 ? 2 : n >= 1 ? 1 : 0);
}

size_t RowBytes(const PixelImage& image, int y, int shift) {
    size_t bytes = 0;
    int run = 0;
    uint32_t value = 0;
    for (int x = 0; x < image.Width; ++x) {
        // Only the top five bits count, so 0x40 and 0x47 continue one run.
        const uint32_t v = ((image.At(x, y) >> shift) & 0xFF) >> 3;
        if (run > 0 && v == value) {
            ++run;
            continue;
        }
        bytes += RunBytes(run);
        value = v;
        run = 1;
    }
    return bytes + RunBytes(run);
}

}  // namespace

size_t CellRleBytes(const GlyphCells& cells, size_t k) {
    const CellPixels pixels = cells.Take(k);
    size_t bytes = 0;
    for (int y = 0; y < pixels.Strip.Height; ++y) {
        for (int shift : {0, 8, 16}) {
            bytes += RowBytes(pixels.Strip, y, shift);
        }
    }
    for (int y = 0; y < pixels.Mask.Height; ++y) {
        bytes += RowBytes(pixels.Mask, y, 0);
    }
    return bytes;
}
