#include "platform/GifEnd.h"

#include <cstring>

namespace {

constexpr size_t kHeader = 6;
constexpr size_t kScreenDescriptor = 7;
constexpr size_t kImageDescriptor = 9;
constexpr unsigned char kExtension = 0x21;
constexpr unsigned char kImage = 0x2C;
constexpr unsigned char kHasColorTable = 0x80;

// The bytes of the colour table a packed field announces.
size_t ColorTableSize(unsigned char packed) {
    return (packed & kHasColorTable) != 0 ? 3 * (size_t{2} << (packed & 7)) : 0;
}

// Passes the sub-blocks from at (each a length byte and that many bytes) up to and past the
// empty one that closes them; false when the data ends first.
bool SkipSubBlocks(const unsigned char* data, size_t size, size_t& at) {
    while (at < size) {
        const size_t length = data[at];
        ++at;
        if (length == 0) {
            return true;
        }
        if (size - at < length) {
            return false;
        }
        at += length;
    }
    return false;
}

}  // namespace

bool IsGif(const unsigned char* data, size_t size) {
    return size >= kHeader &&
           (std::memcmp(data, "GIF87a", kHeader) == 0 || std::memcmp(data, "GIF89a", kHeader) == 0);
}

bool GifReachesItsFirstPicturesEnd(const unsigned char* data, size_t size) {
    if (!IsGif(data, size)) {
        return true;
    }
    if (size - kHeader < kScreenDescriptor) {
        return false;
    }
    size_t at = kHeader + kScreenDescriptor;
    const size_t globalTable = ColorTableSize(data[kHeader + 4]);
    if (size - at < globalTable) {
        return false;
    }
    at += globalTable;
    while (at < size) {
        const unsigned char block = data[at++];
        if (block == kExtension) {
            ++at;  // the label
            if (!SkipSubBlocks(data, size, at)) {
                return false;
            }
        } else if (block == kImage) {
            if (size - at < kImageDescriptor) {
                return false;
            }
            const size_t localTable = ColorTableSize(data[at + kImageDescriptor - 1]);
            at += kImageDescriptor;
            if (size - at < localTable + 1) {  // the table and the code size byte
                return false;
            }
            at += localTable + 1;
            return SkipSubBlocks(data, size, at);
        } else {
            // The trailer, or bytes no GIF holds here: the decoder is left to judge the file.
            return true;
        }
    }
    return false;
}
