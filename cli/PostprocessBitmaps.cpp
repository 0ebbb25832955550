/*
 * Draws a font's strip on the caller's surface, either to look for smoothed pixels or to save the
 * strip and its mask as files. Both functions overwrite what picTemp held.
 */
#include "cli/PostprocessBitmaps.h"

#include <cstdint>
#include <vector>

#include "model/Lettrix.h"
#include "model/Surface.h"

bool DetectAntialiasing(Lettrix& font, Surface& picTemp) {
    font.QebGenerateBitmap(picTemp, 1, 1, false);
    std::vector<uint32_t> pixels;
    picTemp.ReadPixels(pixels);
    // The top byte is masked off here and in each pixel, so that it cannot make equal colours
    // differ.
    const auto back = static_cast<uint32_t>(font.TransColor) & 0xFFFFFFu;
    const auto fore = static_cast<uint32_t>(font.Color) & 0xFFFFFFu;
    for (const uint32_t pixel : pixels) {
        const uint32_t colour = pixel & 0xFFFFFFu;
        if (colour != back && colour != fore) {
            return true;
        }
    }
    return false;
}

void GeneratePostprocessBitmaps(Lettrix& font, Surface& picTemp, const ExportNames& names,
                                int count, bool antialiased) {
    const auto c = static_cast<int16_t>(count);
    const auto write = [&](const std::string& name, bool mask) {
        const auto draw = [&](int16_t parts, int16_t from) {
            if (mask) {
                font.QebGenerateMask(picTemp, parts, from, antialiased);
            } else {
                font.QebGenerateBitmap(picTemp, parts, from, antialiased);
            }
        };
        if (c > 1) {
            for (int16_t k = 1; k <= c; ++k) {
                draw(c, k);
                picTemp.SaveImage(PartBitmapName(name, k));
            }
        }
        // One part starting at 1 is the whole strip. Every draw reuses picTemp, so each picture
        // must be saved before the next is drawn.
        draw(1, 1);
        picTemp.SaveImage(name);
    };
    write(names.Bitmap, false);
    if (font.Masked) {
        write(names.Mask, true);
    }
}
