#pragma once

#include <cmath>
#include <cstdint>

// Window and panel geometry is designed in twips; a screen pixel always counts as 15 of them,
// whatever the screen.
namespace Twips {

constexpr int32_t PerPixel = 15;

// A designed length in whole pixels, the remainder dropped, as the fixed layouts were drawn.
constexpr int ToPixels(int32_t twips) {
    return twips / PerPixel;
}

// A stored or computed length in the nearest whole pixels.
inline int RoundToPixels(int32_t twips) {
    return static_cast<int>(std::lround(twips / double(PerPixel)));
}

}  // namespace Twips
