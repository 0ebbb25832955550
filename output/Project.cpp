/*
 * Packs signed and unsigned numbers into fixed-width fields with range checks, and tests whether
 * bytes form a plausible QEB header.
 */
#include "output/Project.h"

#include "model/AppError.h"
#include "output/QebFormat.h"

namespace Project {

namespace {

const char* const kSource = "Project";

}  // namespace

uint8_t SignedToByte(int32_t value) {
    if (value < -256 || value > 255) {
        throw AppError::Overflow(kSource);
    }
    // -1 becomes 255, and -256 becomes 0.
    return static_cast<uint8_t>(value < 0 ? value + 256 : value);
}

int16_t WordToInteger(int32_t value) {
    if (value < -32768 || value > 65535) {
        throw AppError::Overflow(kSource);
    }
    // 65535 becomes -1, and 32768 becomes -32768.
    return static_cast<int16_t>(value < 32768 ? value : value - 65536);
}

bool IsValidQebHeader(const uint8_t* header, size_t size) {
    // Parse reads HeaderSize bytes without checking, so null and short input must stop here.
    if (header == nullptr || size < Qeb::HeaderSize) {
        return false;
    }
    const QebHeader h = QebHeader::Parse(header);
    return h.HasSignature && h.Version == Qeb::FormatVersion &&
           h.BitmapOffset == QebHeader::ExpectedBitmapOffset(h.Flags, h.CharCount);
}

bool IsValidQebHeader(const std::string& header) {
    return IsValidQebHeader(reinterpret_cast<const uint8_t*>(header.data()), header.size());
}

}  // namespace Project
