#pragma once

#include <cstddef>
#include <cstdint>

// UTF-8 checking and decoding for the text-file reader, tuned for throughput: a shift-based
// state machine checks a byte with one table look-up and one shift, and decoding of bytes
// already checked runs without branches on the content.
namespace Utf8 {

// Checks a stream of bytes fed in pieces; a sequence may be split between pieces.
class Validator {
  public:
    // Feeds the next piece; false once the bytes so far cannot be the start of valid UTF-8.
    bool Feed(const unsigned char* data, size_t size);
    // True when everything fed so far is complete, valid UTF-8.
    bool Complete() const { return state_ == 0; }

  private:
    uint32_t state_ = 0;
};

// Length (1 to 4) of the valid sequence at p and its code point in c; 0 when the bytes there
// start none (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF), -1
// when the n bytes available are the valid start of a longer sequence. n must be at least 1.
int SequenceAt(const unsigned char* p, size_t n, char32_t& c);

// Decodes the checked bytes at p: the code point in c, the length as the result. Four bytes
// must be readable at p. Bytes that are not valid UTF-8 give some code point up to U+10FFFF or
// U+FFFD and a length of at least 1, never more: a file changed between check and read reads
// oddly but safely.
inline int DecodeChecked(const unsigned char* p, char32_t& c) {
    static constexpr unsigned char Lengths[32] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                  1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4, 1};
    static constexpr unsigned char Masks[5] = {0x00, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr unsigned char Shifts[5] = {0, 18, 12, 6, 0};
    const int length = Lengths[p[0] >> 3];
    char32_t v = static_cast<char32_t>(p[0] & Masks[length]) << 18;
    v |= static_cast<char32_t>(p[1] & 0x3F) << 12;
    v |= static_cast<char32_t>(p[2] & 0x3F) << 6;
    v |= static_cast<char32_t>(p[3] & 0x3F);
    v >>= Shifts[length];
    c = v > 0x10FFFF ? char32_t{0xFFFD} : v;
    return length;
}

}  // namespace Utf8
