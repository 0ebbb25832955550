#pragma once

#include <string>

#include "output/CodePage.h"

// Text on its way to a font: every character must have a byte in the code page.

// The bytes of text in the page. When a character has none, returns false and sets error to a
// message naming it (code point, and the character itself when it is printable) and its place
// (line and column, counted from 1); bytes is then incomplete.
bool TextToCodePage(const std::u32string& text, const CodePage& page, std::string& bytes,
                    std::string& error);
