#pragma once

#include <string>

#include "model/Surface.h"

// Whether a font size can be drawn: the character strip of the main window is one surface as
// wide as all characters side by side, and a surface has a largest side and area. Works from
// the characters' advance widths, so no character has to be rendered to know.
namespace DrawableSize {

// True when the strip of chars in font (at its size) fits a surface stripHeight pixels high.
bool Fits(const FontSpec& font, const std::string& chars, int stripHeight);

// The largest size, in points of a whole number of screen pixels, at which the strip still
// fits; never more than font's own size. 0 when not even a one-pixel font fits.
float Largest(const FontSpec& font, const std::string& chars, int stripHeight);

}  // namespace DrawableSize
