#pragma once

#include <cstdint>
#include <limits>

#include "model/AppError.h"

// Narrowing with the classic overflow error: values are computed wide and refused, never
// wrapped, when they do not fit the 16-bit or byte field they are stored in.
namespace Checked {

inline int16_t ToInt16(long long value, const char* source) {
    if (value < std::numeric_limits<int16_t>::min() ||
        value > std::numeric_limits<int16_t>::max()) {
        throw AppError::Overflow(source);
    }
    return static_cast<int16_t>(value);
}

inline uint8_t ToByte(long long value, const char* source) {
    if (value < 0 || value > 255) {
        throw AppError::Overflow(source);
    }
    return static_cast<uint8_t>(value);
}

}  // namespace Checked
