#include "output/Project.h"

#include "model/AppError.h"

namespace Project {

namespace {

const char* const kSource = "Project";

int32_t Read32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

uint8_t SignedToByte(int32_t value) {
    if (value < -256 || value > 255) {
        throw AppError::Overflow(kSource);
    }
    return static_cast<uint8_t>(value < 0 ? value + 256 : value);
}

int16_t WordToInteger(int32_t value) {
    if (value < -32768 || value > 65535) {
        throw AppError::Overflow(kSource);
    }
    return static_cast<int16_t>(value < 32768 ? value : value - 65536);
}

bool IsValidQebHeader(const uint8_t* header, size_t size) {
    if (header == nullptr || size < kQebHeaderSize) {
        return false;
    }
    if (header[0] != 'Q' || header[1] != 'E' || header[2] != 'B' || header[3] != 0 ||
        header[4] != 1) {
        return false;
    }
    const int32_t n = header[73];
    const uint32_t flags = static_cast<uint32_t>(header[5]) | static_cast<uint32_t>(header[6]) << 8;
    int32_t expected = 76 + 2 * n;
    if ((flags & 0x0001) == 0) {
        expected += 512;  // room for an 8-bit font's palette
    }
    if ((flags & 0x0020) != 0) {
        expected += 2 * n;  // left and right indent tables
    }
    return Read32(header + 44) == expected;
}

bool IsValidQebHeader(const std::string& header) {
    return IsValidQebHeader(reinterpret_cast<const uint8_t*>(header.data()), header.size());
}

}  // namespace Project
