/*
 * Turns text into code page bytes in two ways: TextToCodePage gives up at the first character
 * without a byte, TextToCodePageWithHoles goes on and records each one. MissAt gives both the line
 * and column.
 */
#include "output/CodePageText.h"

#include <algorithm>

#include "output/LinePosition.h"

namespace {

// text[bad] and its place.
CodePageMiss MissAt(const std::u32string& text, size_t bad) {
    LinePosition position;
    // Replays only the breaks before bad, since later ones don't affect its place.
    for (size_t i = 0; i < bad && i < text.size(); ++i) {
        if (IsLineBreak(text[i])) {
            position.Break(text[i], i);
        }
    }
    CodePageMiss miss;
    miss.Char = bad < text.size() ? text[bad] : 0;
    miss.Line = position.Line;
    miss.Column = position.Column(std::min(bad, text.size()));
    return miss;
}

}  // namespace

bool TextToCodePage(const std::u32string& text, const CodePage& page, std::string& bytes,
                    CodePageMiss* miss) {
    size_t bad = 0;
    bytes.clear();
    if (page.Encode(text, bytes, &bad)) {
        return true;
    }
    *miss = MissAt(text, bad);
    return false;
}

PagedText TextToCodePageWithHoles(const std::u32string& text, const CodePage& page) {
    PagedText paged;
    paged.Bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const int b = page.ByteOf(text[i]);
        if (b == CodePage::NoByte) {
            if (paged.Holes.empty()) {
                // MissAt rescans from the start, so it runs for the first hole only.
                paged.Miss = MissAt(text, i);
            }
            paged.Holes.push_back(i);
            // The filler keeps Bytes and text index for index.
            paged.Bytes.push_back('?');
        } else {
            paged.Bytes.push_back(static_cast<char>(b));
        }
    }
    return paged;
}
