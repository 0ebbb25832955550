#include "platform/JpegEnd.h"

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;

// Markers that stand alone, without a length: TEM, and RST0..RST7 inside compressed data.
bool StandsAlone(unsigned char marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// From the first byte of a scan's compressed data to the marker that ends it: a stuffed FF 00
// and the restart markers belong to the data. Returns the index of that marker's FF, or size.
size_t SkipCompressedData(const unsigned char* data, size_t size, size_t at) {
    while (at < size) {
        if (data[at] != kMarker) {
            ++at;
        } else if (at + 1 < size && (data[at + 1] == 0x00 || StandsAlone(data[at + 1]))) {
            at += 2;
        } else {
            return at;
        }
    }
    return size;
}

}  // namespace

bool IsJpeg(const unsigned char* data, size_t size) {
    return size >= 2 && data[0] == kMarker && data[1] == kStartOfImage;
}

bool JpegReachesItsEnd(const unsigned char* data, size_t size) {
    if (!IsJpeg(data, size)) {
        return true;
    }
    size_t at = 2;
    while (at < size) {
        // Bytes between segments are passed over as the decoder does, up to the next marker;
        // a marker may be preceded by any number of FF fill bytes.
        while (at < size && data[at] != kMarker) {
            ++at;
        }
        while (at < size && data[at] == kMarker) {
            ++at;
        }
        if (at >= size) {
            return false;
        }
        const unsigned char marker = data[at++];
        if (marker == kEndOfImage) {
            return true;
        }
        // FF 00 outside compressed data is no marker but stray bytes, as the decoder takes it.
        if (StandsAlone(marker) || marker == kStartOfImage || marker == 0x00) {
            continue;
        }
        if (size - at < 2) {
            return false;
        }
        const size_t length = static_cast<size_t>(data[at]) << 8 | data[at + 1];
        if (length < 2 || size - at < length) {
            return false;
        }
        at += length;
        if (marker == kStartOfScan) {
            at = SkipCompressedData(data, size, at);
        }
    }
    return false;
}
