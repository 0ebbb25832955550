#include "output/RetouchedPicture.h"

#include "model/AppError.h"
#include "model/Surface.h"

RetouchedPicture::RetouchedPicture(Surface& picTemp, const std::string& path, int16_t width,
                                   int16_t height, int32_t background, const std::string& source)
    : picTemp_(picTemp) {
    picTemp_.SetBackColor(background);
    picTemp_.SetSize(width, height);
    picTemp_.LoadPicture(path);
    if (picTemp_.PictureWidth() != width || picTemp_.PictureHeight() != height) {
        // A bitmap of another layout (an older cell size, a cropped picture) would put the
        // characters in the wrong places or lose some.
        const std::string found = std::to_string(picTemp_.PictureWidth()) + "x" +
                                  std::to_string(picTemp_.PictureHeight());
        const std::string wanted = std::to_string(width) + "x" + std::to_string(height);
        picTemp_.LoadPicture("");
        throw AppError(ErrorNumber::InvalidPicture, source,
                       "Invalid picture: " + path + " is " + found +
                           " pixels, but the font's layout needs " + wanted +
                           "; generate the bitmaps again and retouch those");
    }
}

RetouchedPicture::~RetouchedPicture() {
    try {
        picTemp_.LoadPicture("");
    } catch (...) {
        // Removing a picture does not read a file; nothing worth hiding the real outcome.
    }
}
