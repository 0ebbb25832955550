#include "output/Utf8.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

size_t DecodeShortBlock(const unsigned char* p, char32_t* out, size_t* used) {
    *used = 0;
    uint32_t high = 0;  // bytes 0x80 and up
    uint32_t cont = 0;  // continuation bytes, 0x80-0xBF
    uint32_t bad = 0;   // bytes no such block holds: C0, C1 (overlong) and E0 up (longer)
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    high = static_cast<uint32_t>(_mm_movemask_epi8(v));
    if (high == 0) {
        // Sixteen ASCII bytes: widen them.
        const __m128i zero = _mm_setzero_si128();
        const __m128i lo = _mm_unpacklo_epi8(v, zero);
        const __m128i hi = _mm_unpackhi_epi8(v, zero);
        auto* o = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(o + 0, _mm_unpacklo_epi16(lo, zero));
        _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(lo, zero));
        _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(hi, zero));
        _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(hi, zero));
        *used = 16;
        return 16;
    }
    // As signed bytes: continuation bytes are -128..-65, C0 and C1 are -64 and -63, E0 and up
    // are -32..-1.
    cont = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(-64))));
    const uint32_t overlong = static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(
        _mm_cmpgt_epi8(v, _mm_set1_epi8(-65)), _mm_cmplt_epi8(v, _mm_set1_epi8(-62)))));
    const uint32_t longer =
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(v, _mm_set1_epi8(-33)))) & high;
    bad = overlong | longer;
#else
    for (int j = 0; j < 16; ++j) {
        const uint32_t bit = 1u << j;
        high |= p[j] >= 0x80 ? bit : 0;
        cont |= p[j] >= 0x80 && p[j] <= 0xBF ? bit : 0;
        bad |= p[j] == 0xC0 || p[j] == 0xC1 || p[j] >= 0xE0 ? bit : 0;
    }
#endif
    if (bad != 0) {
        return 0;
    }
    const uint32_t leads = high & ~cont;  // two-byte leads
    // A lead in the last place continues in the next block; the block then takes 15 bytes.
    const bool carry = (leads & 0x8000u) != 0;
    const uint32_t expected = (leads << 1) & 0xFFFFu;
    if (expected != cont) {
        return 0;  // a continuation without its lead, or a lead without its continuation
    }
    const size_t length = carry ? 15 : 16;
    const uint32_t starts = ~cont & ((1u << length) - 1);
    // Every place computes its character and the count moves on only at the starts: a fixed
    // amount of work per block, no branch on the letters.
    size_t k = 0;
    for (unsigned at = 0; at < 16; ++at) {
        const uint32_t c0 = p[at];
        const uint32_t c1 = p[at + 1];
        const uint32_t two = 0u - (c0 >> 7);  // all ones for a lead (or continuation) byte
        out[k] = (((c0 & 0x1F) << 6 | (c1 & 0x3F)) & two) | (c0 & ~two);
        k += (starts >> at) & 1u;
    }
    *used = length;
    return k;
}

}  // namespace Utf8
