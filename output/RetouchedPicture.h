#pragma once

#include <cstdint>
#include <string>

class Surface;

// A retouched bitmap loaded on picTemp for as long as it is needed. It is shown over the
// background it was drawn on, so any part the picture does not cover stays transparent (strip)
// or uncovered (mask). The picture is removed again afterwards: the surface would otherwise show
// it under everything drawn on it later, the mask included. A bitmap of another size than the
// layout needs is refused (AppError InvalidPicture, raised in source's name).
class RetouchedPicture {
  public:
    RetouchedPicture(Surface& picTemp, const std::string& path, int16_t width, int16_t height,
                     int32_t background, const std::string& source);
    ~RetouchedPicture();
    RetouchedPicture(const RetouchedPicture&) = delete;
    RetouchedPicture& operator=(const RetouchedPicture&) = delete;

  private:
    Surface& picTemp_;
};
