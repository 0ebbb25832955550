#include "output/CodePageText.h"

#include <algorithm>

#include "output/LinePosition.h"

bool TextToCodePage(const std::u32string& text, const CodePage& page, std::string& bytes,
                    CodePageMiss* miss) {
    size_t bad = 0;
    bytes.clear();
    if (page.Encode(text, bytes, &bad)) {
        return true;
    }
    LinePosition position;
    for (size_t i = 0; i < bad && i < text.size(); ++i) {
        if (IsLineBreak(text[i])) {
            position.Break(text[i], i);
        }
    }
    miss->Char = bad < text.size() ? text[bad] : 0;
    miss->Line = position.Line;
    miss->Column = position.Column(std::min(bad, text.size()));
    return false;
}
