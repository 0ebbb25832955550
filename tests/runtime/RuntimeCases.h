#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/GpCanvas.h"
#include "output/QebRenderer.h"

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
    // Drawn with qeb_draw at most Length bytes in the style (none: NULL), measured with
    // qeb_text_width_n and qeb_text_bounds; a Length of -1 draws with qeb_draw_text.
    long Length = -1;
    bool Styled = false;
    QebStyle Style;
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
    // For qeb_draw cases: the pen x after the text, the width of its bytes drawn and the ink
    // rectangle (left, top, right, bottom) the core renderer's pixels give.
    long long Pen = 0;
    int WidthN = 0;
    int Ink[4] = {0, 0, 0, 0};
};

// The bytes of a case that are drawn: at most Length, up to a zero byte.
std::string DrawnText(const RuntimeCase& c);
RuntimeExpected Reference(const RuntimeCaseTable& table, const RuntimeCase& c);

// A readable label of a case, with its text escaped.
std::string Describe(const RuntimeCaseTable& table, const RuntimeCase& c);

// The table and the expected results for the C harness (compare_cases.c), little-endian:
// "QEBCASE2", font count, fonts (size, bytes), case count, cases (font, flags: 1 words,
// 2 column-major, 4 moved shadow, 8 qeb_draw, 16 a style; x, y, shadow x, shadow y, width,
// height, length, colour, shadow colour, opacity, text size, text, text width, text height,
// pen, width of the bytes drawn, ink left, top, right, bottom, then width x height expected
// words, row after row).
std::string CaseFile(const RuntimeCaseTable& table);
