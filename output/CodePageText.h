#pragma once

#include <cstdint>
#include <string>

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
