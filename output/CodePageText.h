#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/CodePage.h"

// Text on its way to a font: every character must have a byte in the code page.

// The first character of a text that has no byte in the page, and its place (line and column,
// counted from 1). Messages name it through CharNames, the one rule for naming a character.
struct CodePageMiss {
    char32_t Char = 0;
    uint64_t Line = 1;
    uint64_t Column = 1;
};

// The bytes of text in the page. When a character has none, returns false and says which in
// *miss; bytes is then incomplete.
bool TextToCodePage(const std::u32string& text, const CodePage& page, std::string& bytes,
                    CodePageMiss* miss);

// Text drawn as far as the page allows: every character has one byte, and one the page has no
// byte for becomes '?' with its index listed in Holes (ascending), so a drawing can leave its
// place empty and mark it. Miss names the first of them when there is any.
struct PagedText {
    std::string Bytes;
    std::vector<size_t> Holes;
    CodePageMiss Miss;
};
PagedText TextToCodePageWithHoles(const std::u32string& text, const CodePage& page);
