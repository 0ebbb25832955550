/*
 * Measures the strip's text on a scratch surface and holds its width and area against the surface
 * limits. Fits tests one size; Largest runs the same test in a binary search over whole pixel
 * sizes.
 */
#include "ui/DrawableSize.h"

#include <algorithm>
#include <cmath>

#include "platform/QtSurface.h"

namespace DrawableSize {

namespace {

// Pixels and points as on a 96-dpi screen, as the surface counts them.
float PixelsToPoints(int pixels) {
    return static_cast<float>(pixels) * 72.0f / 96.0f;
}
int PointsToPixels(float points) {
    // 12 points give 16 pixels; 10 points give 13.33, rounded to 13.
    return static_cast<int>(std::lround(static_cast<double>(points) * 96.0 / 72.0));
}

bool FitsAt(QtSurface& surface, FontSpec font, const std::string& chars, int stripHeight,
            int pixels) {
    font.Size = PixelsToPoints(pixels);
    surface.SetFont(font);
    const long long width = surface.TextWidth(chars);
    // A height of 0 or less counts as one row; long long keeps the product below from overflowing
    // int.
    const long long height = std::max(stripHeight, 1);
    return width <= QtSurface::kMaxSide && width * height <= QtSurface::kMaxPixels;
}

}  // namespace

bool Fits(const FontSpec& font, const std::string& chars, int stripHeight) {
    if (!std::isfinite(font.Size) || font.Size <= 0.0f) {
        return false;
    }
    QtSurface surface;
    const int pixels = std::clamp(PointsToPixels(font.Size), 1, QtSurface::kMaxSide);
    return FitsAt(surface, font, chars, stripHeight, pixels);
}

float Largest(const FontSpec& font, const std::string& chars, int stripHeight) {
    QtSurface surface;
    // A size that is not finite must not reach lround; it starts as 1 point, which is 1 pixel.
    int high = std::clamp(PointsToPixels(std::isfinite(font.Size) ? font.Size : 1.0f), 1,
                          QtSurface::kMaxSide);
    if (FitsAt(surface, font, chars, stripHeight, high)) {
        return PixelsToPoints(high);
    }
    if (!FitsAt(surface, font, chars, stripHeight, 1)) {
        return 0.0f;
    }
    // Widths grow with the size: the last size that fits lies between low and high.
    int low = 1;
    // low fits and high does not, throughout. From 1 and 16 with 11 the largest fit, the middles
    // 8, 12, 10 and 11 are tried, and 11 pixels return 8.25 points.
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (FitsAt(surface, font, chars, stripHeight, middle)) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return PixelsToPoints(low);
}

}  // namespace DrawableSize
