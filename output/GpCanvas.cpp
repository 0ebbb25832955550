/*
 * Converts 8-bit colours to GP32 colour words and fills canvases with them. The picture version
 * lays the background everywhere first, then replaces only the area the picture overlaps.
 */
#include "output/GpCanvas.h"

#include <algorithm>

// 0x00FF8040 has red 64, green 128 and blue 255, which become 8, 16 and 31 and give 0x443F.
uint16_t ColorToGpWord(uint32_t color) {
    const uint32_t r = (color & 0xFF) >> 3;
    const uint32_t g = ((color >> 8) & 0xFF) >> 3;
    const uint32_t b = ((color >> 16) & 0xFF) >> 3;
    return static_cast<uint16_t>(r << 11 | g << 6 | b << 1 | 1);
}

void FillCanvas(GpCanvas& canvas, uint32_t background) {
    std::fill(canvas.Words.begin(), canvas.Words.end(), ColorToGpWord(background));
}

void FillCanvas(GpCanvas& canvas, uint32_t background, const ArgbPicture& picture) {
    FillCanvas(canvas, background);
    const int width = std::min(canvas.Width, picture.Width);
    const int height = std::min(canvas.Height, picture.Height);
    // A picture with fewer pixels than its size claims is not drawn; the background remains.
    if (width <= 0 || height <= 0 ||
        picture.Pixels.size() < static_cast<size_t>(picture.Width) * picture.Height) {
        return;
    }
    const uint32_t bg[3] = {background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF};
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = picture.Pixels.data() + static_cast<size_t>(y) * picture.Width;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // 0xAARRGGBB: red, green and blue from the top down.
            const uint32_t src[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            uint32_t color = 0;
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to nearest: 200 over 100 at alpha 128 gives 38427 div 255 =
                // 150. Alpha 255 returns the picture's value exactly.
                const uint32_t mixed = (src[c] * a + bg[c] * (255 - a) + 127) / 255;
                color |= mixed << (8 * c);
            }
            canvas.At(x, y) = ColorToGpWord(color);
        }
    }
}
