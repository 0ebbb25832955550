#include "output/Antialiasing.h"

#include <cstdint>
#include <vector>

#include "model/Lettrix.h"
#include "model/Surface.h"

bool DetectAntialiasing(Lettrix& font, Surface& picTemp) {
    font.QebGenerateBitmap(picTemp, 1, 1, false);
    std::vector<uint32_t> pixels;
    picTemp.ReadPixels(pixels);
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
