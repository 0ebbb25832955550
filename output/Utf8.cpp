#include "output/Utf8.h"

#include <array>
#include <cstring>

namespace {

// States of the checking machine, each the bit offset of its next state in a table row.
enum : uint32_t {
    Accept = 0,
    Error = 6,
    Tail1 = 12,  // one continuation byte to come
    Tail2 = 18,
    Tail3 = 24,
    AfterE0 = 30,  // A0-BF, then one more: no overlong three-byte forms
    AfterED = 36,  // 80-9F, then one more: no surrogates
    AfterF0 = 42,  // 90-BF, then two more: no overlong four-byte forms
    AfterF4 = 48,  // 80-8F, then two more: nothing past U+10FFFF
};

uint32_t Next(uint32_t state, unsigned b) {
    const bool cont = b >= 0x80 && b <= 0xBF;
    switch (state) {
        case Accept:
            if (b < 0x80)
                return Accept;
            if (b >= 0xC2 && b <= 0xDF)
                return Tail1;
            if (b == 0xE0)
                return AfterE0;
            if (b == 0xED)
                return AfterED;
            if (b >= 0xE1 && b <= 0xEF)
                return Tail2;
            if (b == 0xF0)
                return AfterF0;
            if (b >= 0xF1 && b <= 0xF3)
                return Tail3;
            if (b == 0xF4)
                return AfterF4;
            return Error;
        case Tail1:
            return cont ? Accept : Error;
        case Tail2:
            return cont ? Tail1 : Error;
        case Tail3:
            return cont ? Tail2 : Error;
        case AfterE0:
            return b >= 0xA0 && b <= 0xBF ? Tail1 : Error;
        case AfterED:
            return b >= 0x80 && b <= 0x9F ? Tail1 : Error;
        case AfterF0:
            return b >= 0x90 && b <= 0xBF ? Tail2 : Error;
        case AfterF4:
            return b >= 0x80 && b <= 0x8F ? Tail2 : Error;
        default:
            return Error;
    }
}

struct Rows {
    std::array<uint64_t, 256> row{};
    Rows() {
        for (unsigned b = 0; b < 256; ++b) {
            for (uint32_t s = Accept; s <= AfterF4; s += 6) {
                row[b] |= static_cast<uint64_t>(Next(s, b)) << s;
            }
        }
    }
};

const Rows& Table() {
    static const Rows rows;
    return rows;
}

}  // namespace

namespace Utf8 {

bool Validator::Feed(const unsigned char* data, size_t size) {
    const auto& row = Table().row;
    uint64_t state = state_;
    size_t i = 0;
    while (i < size) {
        if (state == Accept && i + 8 <= size) {
            uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const size_t stop = i + 8 < size ? i + 8 : size;
        for (; i < stop; ++i) {
            state = (row[data[i]] >> state) & 63;
        }
        if (state == Error) {
            break;
        }
    }
    state_ = static_cast<uint32_t>(state);
    return state_ != Error;
}

int SequenceAt(const unsigned char* p, size_t n, char32_t& c) {
    const auto& row = Table().row;
    uint64_t state = Accept;
    size_t i = 0;
    do {
        state = (row[p[i]] >> state) & 63;
        ++i;
    } while (state != Accept && state != Error && i < n && i < 4);
    if (state == Error) {
        return 0;
    }
    if (state != Accept) {
        return -1;
    }
    static constexpr unsigned char Masks[5] = {0x00, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t v = p[0] & Masks[i];
    for (size_t k = 1; k < i; ++k) {
        v = (v << 6) | (p[k] & 0x3F);
    }
    c = v;
    return static_cast<int>(i);
}

}  // namespace Utf8
