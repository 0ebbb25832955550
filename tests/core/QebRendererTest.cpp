// The drawing rules on small fonts built byte by byte, each case drawn from a RAW and an RLE file.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "output/GpCanvas.h"
#include "output/QebFormat.h"
#include "output/QebReader.h"
#include "output/QebRenderer.h"

namespace {

// Letters for colour words, in strips and on canvases.
const std::map<char, uint16_t> kPalette = {
    {'.', 0xFFFF},  // the white background
    {'T', 0x07C1},  // the transparent colour of every font here
    {'t', 0x07C0},  // its components with intensity 0
    {'a', 0xF801}, {'r', 0xF800}, {'b', 0x003F},
    {'k', 0x0001}, {'m', 0x7BFF},  // blue at level 16 over white
    {'n', 0x7BDF},                 // black at level 16 over white
    {'o', 0x39CF},                 // black at level 16 twice over white
};

// Mask levels: '.' 0, '#' 31, 'h' 16.
uint8_t Level(char c) {
    return c == '#' ? 31 : c == 'h' ? 16 : 0;
}

struct TinyFont {
    uint16_t Flags = QebFlag::Color16 | QebFlag::Indents;
    std::string Chars;
    std::vector<uint8_t> Widths;
    std::vector<int8_t> Lefts;   // empty: all 0
    std::vector<int8_t> Rights;  // empty: all 0
    uint8_t DefaultWidth = 1;
    uint8_t DefaultHeight = 1;
    int8_t LineSep = 0;
    int8_t CharSep = 0;
    int8_t MaskWidthInc = 0;
    int8_t MaskHeightInc = 0;
    int8_t ShadowOX = 0;
    int8_t ShadowOY = 0;
    int8_t ShadowXPos = 0;
    int8_t ShadowYPos = 0;
    std::vector<std::string> Strip;  // rows of palette letters
    std::vector<std::string> Mask;   // rows of level letters, when the flags ask for a mask

    static void Put(std::string& b, size_t at, uint32_t v, int width) {
        for (int i = 0; i < width; ++i) {
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    }

    // Every pixel a run of its own: valid RLE, and simple to write.
    std::string Bytes(bool rle) const {
        const size_t n = Chars.size();
        const uint16_t flags = Flags | (rle ? QebFlag::BitmapRle : 0) |
                               (rle && (Flags & QebFlag::Mask) ? QebFlag::MaskRle : 0);
        std::string b(76, '\0');
        b.replace(0, 4, std::string("QEB\0", 4));
        b[4] = 1;
        Put(b, 5, flags, 2);
        Put(b, 52, kPalette.at('T'), 2);
        Put(b, 54, kPalette.at('k'), 2);
        const int width = Strip.empty() ? 0 : static_cast<int>(Strip[0].size());
        Put(b, 58, static_cast<uint32_t>(width), 2);
        b[60] = static_cast<char>(Strip.size());
        b[61] = static_cast<char>(DefaultWidth);
        b[62] = static_cast<char>(DefaultHeight);
        const int8_t fields[] = {MaskWidthInc, MaskHeightInc, ShadowOX, ShadowOY,
                                 ShadowXPos,   ShadowYPos,    LineSep,  CharSep};
        for (size_t i = 0; i < 8; ++i) {
            b[65 + i] = static_cast<char>(fields[i]);
        }
        b[73] = static_cast<char>(n);
        b += Chars;
        b.append(Widths.begin(), Widths.end());
        b += Lefts.empty() ? std::string(n, '\0') : std::string(Lefts.begin(), Lefts.end());
        b += Rights.empty() ? std::string(n, '\0') : std::string(Rights.begin(), Rights.end());
        const size_t bitmapOffset = b.size();
        for (const std::string& row : Strip) {
            if (rle) {
                for (const int shift : {11, 6, 1}) {
                    for (const char c : row) {
                        b += static_cast<char>(32 + ((kPalette.at(c) >> shift) & 31));
                    }
                }
            } else {
                for (const char c : row) {
                    const uint16_t word = kPalette.at(c);
                    b += static_cast<char>(word & 0xFF);
                    b += static_cast<char>(word >> 8);
                }
            }
        }
        size_t maskOffset = 0;
        if (Flags & QebFlag::Mask) {
            maskOffset = b.size();
            for (const std::string& row : Mask) {
                for (const char c : row) {
                    b += static_cast<char>((rle ? 32 : 0) + Level(c));
                }
            }
        }
        Put(b, 40, static_cast<uint32_t>(b.size()), 4);
        Put(b, 44, static_cast<uint32_t>(bitmapOffset), 4);
        Put(b, 48, static_cast<uint32_t>(maskOffset), 4);
        return b;
    }
};

// Plain: "AB", cells 2 and 3 wide, two rows.
TinyFont Plain() {
    TinyFont f;
    f.Chars = "AB";
    f.Widths = {2, 3};
    f.DefaultHeight = 2;
    f.CharSep = 1;
    f.LineSep = 1;
    f.Strip = {"aTbbT", "aaTbb"};
    return f;
}

// One row; a byte above 0x7F, and LF in the table.
TinyFont HighBytes() {
    TinyFont f;
    f.Chars = "A\xE9\n";
    f.Widths = {1, 2, 1};
    f.DefaultWidth = 2;
    f.CharSep = 1;
    f.LineSep = 1;
    f.Strip = {"abbb"};
    return f;
}

TinyFont Indented() {
    TinyFont f;
    f.Chars = "AB";
    f.Widths = {2, 2};
    f.Lefts = {0, -1};
    f.Rights = {0, -1};
    f.Strip = {"aabb"};
    return f;
}

// RAW keeps a word's intensity bit; RLE has none, so 't' is transparent there.
TinyFont Intensity() {
    TinyFont f;
    f.Chars = "A";
    f.Widths = {3};
    f.Strip = {"rtT"};
    return f;
}

// Generic mask, increments 2 and 2: the mask cell is centred one pixel left and up.
TinyFont EvenMask() {
    TinyFont f;
    f.Flags |= QebFlag::Mask;
    f.Chars = "AB";
    f.Widths = {1, 2};
    f.MaskWidthInc = 2;
    f.MaskHeightInc = 2;
    f.Strip = {"abb"};
    f.Mask = {"#######", "####h##", "#######"};
    return f;
}

// Generic mask, increments -1 and -1: floor(-1 / 2) = -1 moves it right and down.
TinyFont NegativeMask() {
    TinyFont f;
    f.Flags |= QebFlag::Mask;
    f.Chars = "AB";
    f.Widths = {2, 2};
    f.DefaultHeight = 2;
    f.MaskWidthInc = -1;
    f.MaskHeightInc = -1;
    f.Strip = {"bbaa", "babb"};
    f.Mask = {"##"};
    return f;
}

// A blank of width 0 after an inked character, increment -1: the mask is 3 - 2 = 1 column
// wide, so the inked cell's second mask column lies outside it (the next row's first level).
TinyFont BlankAfterInkNegativeMask() {
    TinyFont f;
    f.Flags |= QebFlag::Mask;
    f.Chars = "AB";
    f.Widths = {3, 0};
    f.MaskWidthInc = -1;
    f.MaskHeightInc = 1;
    f.Strip = {"abr"};
    f.Mask = {"#", "#"};
    return f;
}

TinyFont Shadowed() {
    TinyFont f;
    f.Flags |= QebFlag::Mask | QebFlag::ShadowMask;
    f.Chars = "AB";
    f.Widths = {1, 1};
    f.CharSep = 1;
    f.MaskWidthInc = 1;
    f.MaskHeightInc = 1;
    f.ShadowXPos = 1;
    f.ShadowYPos = 1;
    f.Strip = {"ab"};
    f.Mask = {"####", "####"};
    return f;
}

// Half-level shadows one pixel right of neutral, overlapping when the characters touch.
TinyFont SoftShadow() {
    TinyFont f = Shadowed();
    f.CharSep = 0;
    f.ShadowOX = 1;
    f.Mask = {"hhhh", "...."};
    return f;
}

struct Case {
    const char* Name;
    TinyFont (*Font)();
    std::string Text;
    int X;
    int Y;
    int Width;
    int Height;
    std::vector<std::string> Raw;
    std::vector<std::string> Rle = {};  // when it differs from Raw
    bool Shadow = false;                // draw with the shadow at (ShadowX, ShadowY)
    int ShadowX = 0;
    int ShadowY = 0;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

std::vector<std::string> Draw(const QebFont& font, const Case& c) {
    QebRenderer renderer(font);
    if (c.Shadow) {
        renderer.SetShadow(c.ShadowX, c.ShadowY);
    }
    GpCanvas canvas(c.Width, c.Height);
    FillCanvas(canvas, 0xFFFFFF);
    renderer.DrawText(canvas, c.X, c.Y, c.Text);
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.Height; ++y) {
        std::string row;
        for (int x = 0; x < canvas.Width; ++x) {
            char letter = '?';
            for (const auto& [c2, word] : kPalette) {
                if (word == canvas.At(x, y)) {
                    letter = c2;
                }
            }
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

const Case kCases[] = {
    {"plain", Plain, "AB", 0, 0, 8, 2, {"a..bb...", "aa..bb.."}},
    {"missing bytes advance by the default width, bytes above 0x7F are found",
     HighBytes,
     "\xE9Z\xFF"
     "A",
     0,
     0,
     10,
     1,
     {"bb.......a"}},
    {"CR LF, CR and LF each break, LF in the table too",
     HighBytes,
     "A\r\nA\rA\nA",
     1,
     0,
     3,
     7,
     {".a.", "...", ".a.", "...", ".a.", "...", ".a."}},
    {"LF then CR are two breaks", HighBytes, "A\n\rA", 0, 0, 1, 5, {"a", ".", ".", ".", "a"}},
    {"negative indents overlap, the later cell wins", Indented, "ABA", 0, 0, 4, 1, {"abaa"}},
    {"text starting left of the canvas", Indented, "AB", -1, 0, 4, 1, {"bb.."}},
    {"clipped left and top", Plain, "AB", -1, -1, 4, 3, {"a..b", "....", "...."}},
    {"clipped right and bottom", Plain, "AB", 2, 2, 4, 3, {"....", "....", "..a."}},
    {"far outside draws nothing", Plain, "ABAB", -100, 100, 2, 2, {"..", ".."}},
    {"transparency: the whole word in RAW, the components in RLE",
     Intensity,
     "A",
     0,
     0,
     4,
     1,
     {"rt.."},
     {"a..."}},
    {"generic mask centred by floor(increment / 2)",
     EvenMask,
     "AB",
     1,
     1,
     6,
     3,
     {"......", ".amb..", "......"}},
    {"generic mask with negative increments", NegativeMask, "AB", 0, 0, 4, 2, {"....", ".a.b"}},
    {"a mask cell past the mask's last column draws nothing there",
     BlankAfterInkNegativeMask,
     "ABA",
     0,
     0,
     7,
     1,
     {".b..b.."}},
    {"shadow mask at the default position, strips over it",
     Shadowed,
     "AB",
     0,
     0,
     5,
     3,
     {"a.b..", ".kkkk", ".kkkk"}},
    {"shadows compound where they overlap",
     SoftShadow,
     "AB",
     0,
     0,
     5,
     1,
     {"abon."},
     {},
     true,
     0,
     0},
    {"every shadow before any strip", SoftShadow, "AB", 0, 0, 5, 1, {"ab..."}, {}, true, -2, 0},
};

class RendererCase : public ::testing::TestWithParam<Case> {};

TEST_P(RendererCase, DrawsAsTheRulesSay) {
    const Case& c = GetParam();
    for (const bool rle : {false, true}) {
        SCOPED_TRACE(rle ? "RLE" : "RAW");
        const QebFont font = ReadQeb(c.Font().Bytes(rle));
        EXPECT_EQ(Draw(font, c), rle && !c.Rle.empty() ? c.Rle : c.Raw);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, RendererCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "case" + std::to_string(info.index);
                         });

// A hole (a place the caller has no byte for) draws as a byte outside the table does, in every
// kind of font, and its place is given back for marking.
TEST(QebRenderer, HolesDrawNothingAdvanceAsAMissingByteAndGiveTheirPlaces) {
    for (const auto& [name, make] : {std::pair{"plain", Plain}, std::pair{"generic mask", EvenMask},
                                     std::pair{"shadow mask", Shadowed}}) {
        SCOPED_TRACE(name);
        const QebFont font = ReadQeb(make().Bytes(false));
        const QebRenderer renderer(font);
        ASSERT_LT(renderer.IndexOf(0x01), 0);
        GpCanvas expected(12, 8);
        FillCanvas(expected, 0xFFFFFF);
        GpCanvas holed = expected;
        renderer.DrawText(expected, 1, 1,
                          "A\x01"
                          "B\nA\x01");
        const auto places = renderer.DrawText(holed, 1, 1, "A?B\nA?", {1, 5});
        EXPECT_EQ(holed.Words, expected.Words);
        const long long step = font.DefaultHeight + font.LineSeparation;
        ASSERT_EQ(places.size(), 2u);
        EXPECT_EQ(places[0].X, 1 + renderer.Advance('A'));
        EXPECT_EQ(places[0].Y, 1);
        EXPECT_EQ(places[1].X, 1 + renderer.Advance('A'));
        EXPECT_EQ(places[1].Y, 1 + step);
    }
}

TEST(QebRenderer, ShadowPositionDefaultsToTheFontsAndCanBeSet) {
    const QebFont font = ReadQeb(Shadowed().Bytes(false));
    QebRenderer renderer(font);
    EXPECT_EQ(renderer.ShadowX(), 1);
    EXPECT_EQ(renderer.ShadowY(), 1);
    renderer.SetShadow(-3, 4);
    EXPECT_EQ(renderer.ShadowX(), -3);
    EXPECT_EQ(renderer.ShadowY(), 4);
}

TEST(QebRenderer, FirstOccurrenceOfAByteWins) {
    TinyFont twice = Plain();
    twice.Chars = "AA";
    const QebFont font = ReadQeb(twice.Bytes(false));
    QebRenderer renderer(font);
    EXPECT_EQ(renderer.IndexOf('A'), 0);
    EXPECT_EQ(renderer.IndexOf('B'), -1);
    EXPECT_EQ(Draw(font, {"", nullptr, "A", 0, 0, 3, 2, {}}),
              (std::vector<std::string>{"a..", "aa."}));
}

struct Measure {
    TinyFont (*Font)();
    std::string Text;
    int Width;
    int Height;
};

TEST(QebRenderer, WidthAndHeightOfTexts) {
    // HighBytes: advances A 2, e-acute 3, any other 3; line step 2. Indented: A 2, B 0.
    const Measure cases[] = {
        {HighBytes, "", 0, 0},        {HighBytes, "A", 1, 1},          {HighBytes, "A\xE9", 4, 1},
        {HighBytes, "Z", 2, 1},       {HighBytes, "A\r\nA\xE9", 4, 3}, {HighBytes, "A\rZ\nZ", 2, 5},
        {HighBytes, "\n", 0, 3},      {HighBytes, "\r\n", 0, 3},       {HighBytes, "\n\r", 0, 5},
        {HighBytes, "AZZ\r\n", 7, 3}, {Indented, "AB", 2, 1},          {Indented, "BB", 0, 1},
    };
    for (const Measure& m : cases) {
        SCOPED_TRACE(m.Text);
        const QebFont font = ReadQeb(m.Font().Bytes(false));
        const QebRenderer renderer(font);
        EXPECT_EQ(renderer.TextWidth(m.Text), m.Width);
        EXPECT_EQ(renderer.TextHeight(m.Text), m.Height);
    }
    const QebFont font = ReadQeb(HighBytes().Bytes(false));
    const QebRenderer renderer(font);
    EXPECT_EQ(renderer.LineWidth("A\xE9\nZZZZ"), 4);
    EXPECT_EQ(renderer.Advance('A'), 2);
    EXPECT_EQ(renderer.Advance('Q'), 3);
}

TEST(GpCanvas, PictureIsCompositedOverTheBackgroundAndClipped) {
    ArgbPicture picture;
    picture.Width = 3;
    picture.Height = 1;
    // Opaque red, half-transparent black, fully transparent blue.
    picture.Pixels = {0xFFFF0000, 0x80000000, 0x000000FF};
    GpCanvas canvas(2, 2);
    FillCanvas(canvas, 0xFFFFFF, picture);
    EXPECT_EQ(canvas.At(0, 0), 0xF801);
    // 255 * 127 / 255 = 127 -> 15 in 5 bits.
    EXPECT_EQ(canvas.At(1, 0), ColorToGpWord(0x7F7F7F));
    EXPECT_EQ(canvas.At(0, 1), 0xFFFF);
    EXPECT_EQ(canvas.At(1, 1), 0xFFFF);
    EXPECT_EQ(ColorToGpWord(0x00FF00), 0x07C1);
    EXPECT_EQ(Gp32ToColor(0xFFFF), 0xFFFFFFu);
    EXPECT_EQ(Gp32ToColor(ColorToGpWord(0x102030)), 0x102131u);
}

}  // namespace
