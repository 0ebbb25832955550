#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/GpCanvas.h"

// The fonts and texts on which the drawing code for GP32 programs must draw exactly what the
// core renderer draws: hand-made fonts for every rule and edge, and fonts exported from
// projects. Shared by the host comparison test and the case file the C harness reads.
struct RuntimeFont {
    std::string Name;
    std::string Bytes;  // the whole QEB file
    int TargetWidth;
    int TargetHeight;
};

struct RuntimeCase {
    size_t Font;  // index into the fonts
    std::string Text;
    int X;
    int Y;
    bool ColumnMajor;  // the GP32 screen's layout: columns, bottom row first
    bool FromWords;    // opened from the C generator's array rather than the file's bytes
    bool MoveShadow;
    int ShadowX;
    int ShadowY;
};

struct RuntimeCaseTable {
    std::vector<RuntimeFont> Fonts;
    std::vector<RuntimeCase> Cases;
};

// Builds the table; exported fonts are written as files into folder and read back.
RuntimeCaseTable BuildRuntimeCases(const std::string& folder);

// The canvas before drawing: every pixel a different colour, so blends show.
uint16_t BackgroundWord(size_t index);
GpCanvas Background(int width, int height);

// What the core renderer gives for a case.
struct RuntimeExpected {
    GpCanvas Canvas;
    int TextWidth = 0;
    int TextHeight = 0;
};
RuntimeExpected Reference(const RuntimeCaseTable& table, const RuntimeCase& c);

// A readable label of a case, with its text escaped.
std::string Describe(const RuntimeCaseTable& table, const RuntimeCase& c);

// The table and the expected results for the C harness (compare_cases.c), little-endian:
// "QEBCASE1", font count, fonts (size, bytes), case count, cases (font, flags: 1 words,
// 2 column-major, 4 moved shadow; x, y, shadow x, shadow y, width, height, text size, text,
// text width, text height, then width x height expected words, row after row).
std::string CaseFile(const RuntimeCaseTable& table);
