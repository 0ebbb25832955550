#pragma once

#include <cstddef>

// Whether a JPEG file is whole. The decoder finishes a file cut inside its compressed data
// with grey, as if it ended there, and reports that only as a warning, so a cut picture would
// load. A file starting with the JPEG start marker (FF D8) is whole when its segments, and the
// compressed data after each start of scan, lead to the end marker (FF D9) within the bytes.
// What follows the end marker does not matter; other files are no JPEG and always count.
bool IsJpeg(const unsigned char* data, size_t size);
bool JpegReachesItsEnd(const unsigned char* data, size_t size);
