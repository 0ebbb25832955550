#pragma once

#include <cstddef>
#include <cstdint>

// UTF-8 sequences for the text-file reader: a shift-based state machine checks a byte with one
// table look-up and one shift, and blocks of one- and two-byte sequences are checked and
// decoded together.
namespace Utf8 {

// Length (1 to 4) of the valid sequence at p and its code point in c; 0 when the bytes there
// start none (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF), -1
// when the n bytes available are the valid start of a longer sequence. n must be at least 1.
int SequenceAt(const unsigned char* p, size_t n, char32_t& c);

// Decodes the 16 bytes at p (17 must be readable) when they hold only one- and two-byte
// sequences, valid, starting with a whole one: writes their characters to out (room for 16)
// and returns how many; *used becomes 16, or 15 when the last byte starts a sequence that
// continues after them. Returns 0 with *used 0 for any other bytes, which the caller decodes
// one by one. Most European, Cyrillic and Greek text goes this way, sixteen bytes at a time.
size_t DecodeShortBlock(const unsigned char* p, char32_t* out, size_t* used);

}  // namespace Utf8
