#pragma once

#include <cstdint>
#include <string>

class Progress;
class SafeFile;
class Surface;

// The two ways the pixels of a strip or mask surface are stored in a QEB file, appended at the
// file's current position. Planes is 1 for a mask (5-bit levels of the red component, 31 - level
// with invertBitmap) and 3 for the character strip (GP32 colour words, or red, green and blue
// run codes per row). A surface without area writes nothing and leaves the progress bar alone;
// otherwise progress runs from 0 to one step per row (RAW) or per row and plane (RLE) and is
// hidden again on every way out. progress may be null.

// Every pixel: one byte per mask pixel, one little-endian word per strip pixel.
void RAWEncodeBitmap16(SafeFile& handle, const Surface& picTemp, int16_t planes, bool invertBitmap,
                       Progress* progress);
// Runs of equal 5-bit values within one row and plane: n x 32 + value for runs of 1..7, value
// then n for 8..255, longer runs in pieces of 255.
void RLEEncodeBitmap16(SafeFile& handle, const Surface& picTemp, int16_t planes, bool invertBitmap,
                       Progress* progress);

// The same bytes, appended to a buffer.
void RAWEncodeBitmap16(std::string& out, const Surface& picTemp, int16_t planes, bool invertBitmap,
                       Progress* progress);
void RLEEncodeBitmap16(std::string& out, const Surface& picTemp, int16_t planes, bool invertBitmap,
                       Progress* progress);
