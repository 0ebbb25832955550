#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Line breaks as everything that reads or draws text counts them: CR LF, a lone CR and a lone
// LF each end a line, and the LF of a CR LF only moves on. Lines count from 1 and columns from
// 1 in characters (or bytes, for text already in the code page), so that a message's
// FILE:LINE:COLUMN, the fit check and the renderer agree on where every line starts.

constexpr bool IsLineBreak(char32_t c) {
    return c == U'\r' || c == U'\n';
}

// The length of the line break at text[at] of a text held whole: 2 for CR LF, 1 for a lone CR
// or LF, 0 for no break.
inline size_t LineBreakSize(const std::string& text, size_t at) {
    if (at >= text.size() || !IsLineBreak(static_cast<unsigned char>(text[at]))) {
        return 0;
    }
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// Where a reader stands in a text it takes in order, one character at an index at a time,
// even across the blocks of a file.
struct LinePosition {
    static constexpr uint64_t kNoCr = UINT64_MAX;
    uint64_t Line = 1;
    uint64_t LineStart = 0;   // index of the line's first character
    uint64_t LastCr = kNoCr;  // index of the last CR, for the LF after it

    // The column of the character at index at, on the current line.
    uint64_t Column(uint64_t at) const { return at - LineStart + 1; }

    // Takes the line break c (IsLineBreak) at index at; true when it ended a line, false for
    // the LF of a CR LF.
    bool Break(char32_t c, uint64_t at) {
        // (Not LastCr + 1 == at alone: with no CR yet that is 0, the index of a first LF.)
        const bool ends = !(c == U'\n' && LastCr != kNoCr && LastCr + 1 == at);
        if (ends) {
            ++Line;
        }
        if (c == U'\r') {
            LastCr = at;
        }
        LineStart = at + 1;
        return ends;
    }
};
