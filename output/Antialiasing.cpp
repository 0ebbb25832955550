#include "output/Antialiasing.h"

#include <cstdint>
#include <vector>

#include "model/Lettrix.h"
#include "model/Surface.h"
#include "output/ExportableSize.h"

bool DetectAntialiasing(Lettrix& font, Surface& picTemp) {
    // Drawn before the export checks its fields, so a strip the export refuses is refused here
    // as the export would word it, not with the bare overflow of the drawing.
    ExportableSize::RefuseTooLarge(font);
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
