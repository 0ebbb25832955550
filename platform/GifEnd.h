#pragma once

#include <cstddef>

// Whether a GIF file holds its first picture whole. The decoder shows a GIF cut inside its
// picture data with the rest of the picture blank, without an error, so a cut picture would
// load. A file starting with "GIF87a" or "GIF89a" is whole when its blocks lead to the end of
// the first picture's data (its closing empty sub-block) within the bytes; only that picture is
// ever shown, so what follows it does not matter. Other files are no GIF and always count.
bool IsGif(const unsigned char* data, size_t size);
bool GifReachesItsFirstPicturesEnd(const unsigned char* data, size_t size);
