/*
 * Makes the fonts and cases on which the drawing code for GP32 programs is compared with the core
 * renderer, and works out the results to expect. BuildRuntimeCases lays fonts out by hand or
 * exports them from a project, then adds texts, positions and styles that refer to a font by its
 * index. Reference decodes the case's font afresh and draws it with the core renderer, so the
 * table itself holds no results. CaseFile puts fonts, cases and results into one string of bytes.
 * Colours, levels and backgrounds come from fixed formulas, so each run gets the same data.
 */
#include "RuntimeCases.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "HandFont.h"
#include "model/Lettrix.h"
#include "output/QebReader.h"
#include "output/QebRenderer.h"
#include "output/QebWriter.h"
#include "support/FakeSurface.h"
#include "support/FileBytes.h"
#include "support/MeasuringFake.h"

namespace {

// Nine cells: a duplicate (never drawn), CR and LF in the table (never drawn: they break
// lines), bytes above 0x7F, an empty cell, negative and positive indents.
HandFont Cells() {
    // Chars, Widths, Left and Right go in step, one entry to a cell. The widths add up to 24, so
    // the strip needs 24 x 5 words, which the caller has to fill in. The second 'A' has a left
    // indent of 5 against -2 for the first, so drawing the wrong one would show.
    HandFont f;
    f.Chars = std::string("Ab\xE9\x80\r\nA \xFF", 9);
    f.Widths = {3, 4, 2, 5, 2, 2, 3, 0, 3};
    f.Left = {-2, 0, 1, -1, 0, 0, 5, 0, -3};
    f.Right = {1, -1, 0, 2, 0, 0, 0, 1, 0};
    f.Height = 5;
    f.DefaultWidth = 4;
    f.DefaultHeight = 6;
    f.LineSep = -1;
    f.CharSep = 1;
    return f;
}

// Strip pixels of many colours, a third transparent, some the transparent colour's components
// with intensity 0 (a RAW font draws them, an RLE font cannot tell them from transparent).
void Paint(HandFont& f) {
    // The strip depends on Rle, Transparent and the size of the cells, so these must be final
    // before this runs. What the strip held before is dropped.
    const int w = f.Width();
    f.Strip.clear();
    for (int y = 0; y < f.Height; ++y) {
        for (int x = 0; x < w; ++x) {
            // At x 1, y 0 this gives Gp(7, 5, 13), the word 0x395B. No earlier branch takes that
            // pixel, so a RAW font clears its intensity bit and stores 0x395A, while an RLE font
            // keeps 0x395B.
            uint16_t word = Gp((x * 7 + y * 3) % 32, (x * 5 + y * 11) % 32, (x * 13 + y) % 32);
            if ((x + y) % 3 == 0) {
                word = f.Transparent;
            } else if ((x * y) % 7 == 3) {
                // The usual 0x07C1 becomes 0x07C0 here. In the font whose transparent colour
                // already has intensity 0 nothing changes, and these pixels are plainly
                // transparent.
                word = f.Transparent & 0xFFFE;
            } else if (!f.Rle && (x + 2 * y) % 5 == 1) {
                word &= 0xFFFE;
            }
            f.Strip.push_back(word);
        }
    }
}

// Levels 0 to 31, with runs of 0 and of 31.
void Mask(HandFont& f, int widthInc, int heightInc) {
    // The increments come first because MaskWidth and MaskHeight are worked out from them. With
    // +3/+1 the nine cells of Cells give 24 + 9 * 3 = 51 columns and 5 + 1 = 6 rows.
    f.MaskWidthInc = static_cast<int8_t>(widthInc);
    f.MaskHeightInc = static_cast<int8_t>(heightInc);
    f.Mask.clear();
    for (int y = 0; y < f.MaskHeight(); ++y) {
        for (int x = 0; x < f.MaskWidth(); ++x) {
            // The remainder runs from 0 to 43: values up to 31 stay as they are, 32 to 37 become
            // 31 and 38 to 43 become 0. In the first row x 11 gives 33, so level 31, and x 13
            // gives 39, so level 0.
            const int v = (x * 3 + y * 5) % 44;
            f.Mask.push_back(static_cast<uint8_t>(v > 37 ? 0 : v > 31 ? 31 : v));
        }
    }
}

// The order matters: Paint reads Rle and the transparent colour, so both must be set before it. A
// strip made by the setup would be painted over.
HandFont Hand(bool rle, const std::function<void(HandFont&)>& setup) {
    HandFont f = Cells();
    f.Rle = rle;
    setup(f);
    Paint(f);
    return f;
}

// A project's font as Export writes it, measured and drawn on the fake surface.
std::string Exported(const std::string& path, bool rle,
                     const std::function<void(Lettrix&)>& setup) {
    MeasuringFake measure;
    FakeSurface picTemp;
    Lettrix font;
    font.CharSepExtra = 1;
    font.LineSepExtra = 2;
    font.Color = 0x0040C0;
    // The setup comes after the defaults above, so it can replace any of them.
    setup(font);
    QebWriteOptions options;
    options.Path = path;
    options.RLE = rle;
    WriteQebFont(font, picTemp, options, nullptr);
    return ReadBytes(path);
}

// Adds 5 texts x 7 positions x 2 layouts, 70 cases. The font is passed as an index, since a
// reference into table.Fonts would dangle once a later font makes the vector grow.
void AddHandCases(RuntimeCaseTable& table, size_t font, bool shadow) {
    // The texts take in a character the font lacks (z), the line breaks CR LF, CR and LF mixed,
    // long runs of the same cells, nothing at all and a lone line break.
    const std::string texts[] = {
        std::string("Ab\xE9\x80zA b\xFF"),
        std::string("A\r\nb\rA\nb\xE9\r\n\r\n\x80"),
        std::string("AbAbAbAb\x80\x80\x80\xFF\xFF\xFF"),
        std::string(""),
        std::string("\n"),
    };
    const int w = table.Fonts[font].TargetWidth;
    const int h = table.Fonts[font].TargetHeight;
    // The text starts inside, across the top left corner, near the bottom right one, far to the
    // left and above the target. At INT_MAX and INT_MIN plain int sums of position and offset can
    // overflow.
    const int positions[][2] = {{2, 3},   {-3, -2},     {w - 6, h - 4}, {-400, 1},
                                {1, -20}, {INT_MAX, 2}, {3, INT_MIN}};
    int variant = 0;
    for (const std::string& text : texts) {
        for (const auto& at : positions) {
            for (const bool columns : {false, true}) {
                const bool words = (variant++ % 3) == 1;
                // The counter has already moved on when this line reads it. The second case has 1
                // on the line above and 2 here, so it is read from words and, in a shadow font,
                // has its shadow moved.
                const bool move = shadow && (variant % 2 == 0);
                // The values go by position: after the three flags come the shadow's new offset
                // (-3, 2), the length, where -1 means the whole text by qeb_draw_text, and no
                // style.
                table.Cases.push_back(
                    {font, text, at[0], at[1], columns, words, move, -3, 2, -1, false, {}});
            }
        }
    }
}

void AddExportedCases(RuntimeCaseTable& table, size_t font) {
    const std::string texts[] = {
        std::string("Glyphwright\r\n\xC0\xE9\xFC\x80 {123}\rtail\nWj|"),
        std::string("\x01\x7F\xA0\xFF missing and \xA4"),
    };
    const int w = table.Fonts[font].TargetWidth;
    const int h = table.Fonts[font].TargetHeight;
    const int positions[][2] = {{0, 0}, {-7, -5}, {w - 30, h - 12}};
    int variant = 0;
    for (const std::string& text : texts) {
        for (const auto& at : positions) {
            for (const bool columns : {false, true}) {
                // The counter runs in step with the layout, so in each pair the first case goes by
                // rows and from bytes, the second by columns, from words and with its shadow
                // moved.
                const bool words = (variant++ % 2) == 1;
                table.Cases.push_back(
                    {font, text, at[0], at[1], columns, words, words, 4, -3, -1, false, {}});
            }
        }
    }
}

// qeb_draw's length and style on every font: substrings that end anywhere, also inside CR LF
// and at a zero byte, recoloured strips and shadows, opacities inside and outside 0..31.
void AddStyleCases(RuntimeCaseTable& table, size_t font) {
    // The explicit length keeps the bytes after the zero byte at index 10; without it the string
    // would end there. The 14th byte is the literal's own terminator.
    const std::string text("Ab\r\n\xE9zA\rb\xFF\0Ab", 14);
    // Length 3 ends between CR and LF, 11 takes in the zero byte and 1000 goes past the end; the
    // last two both draw the 10 bytes before the zero.
    const long lengths[] = {0, 1, 3, 7, 11, 1000};
    // Colour, shadow colour, opacity. Among them are colours no word can hold (-2 and 0x10000) and
    // opacities on both sides of the range (-5 and 99).
    const QebStyle styles[] = {
        {-1, -1, 31},
        {Gp(31, 2, 0), -1, 31},
        {-1, Gp(0, 31, 3), 16},
        {0x1234, 0xF00E, 7},
        {-1, -1, 0},
        {-1, -1, -5},
        {0x10000, -1, 99},
        {-2, -1, 30},
        {Gp(3, 30, 3) | 1, 0x0F0F, 1},
    };
    const int w = table.Fonts[font].TargetWidth;
    const int positions[][2] = {{2, 3}, {w - 9, -2}};
    int variant = 0;
    for (const QebStyle& style : styles) {
        for (const long length : lengths) {
            for (const auto& at : positions) {
                // The flags follow remainders by 2, 3, 4 and 5, so their mix repeats just after 60
                // cases. Case 4, for one, is unstyled, goes by columns, is read from words and
                // keeps its shadow in place.
                const bool styled = variant % 5 != 4;
                table.Cases.push_back({font, text, at[0], at[1], variant % 2 == 0, variant % 3 == 1,
                                       variant % 4 == 3, -2, 1, length, styled,
                                       styled ? style : QebStyle{}});
                ++variant;
            }
        }
    }
}

// The rectangle of the pixels the core renderer changes for the case's text, drawn where
// nothing clips it on two backgrounds that differ in every bit but the intensity (a blend
// always sets it), so every pixel written shows on one of them.
void InkOf(const QebRenderer& renderer, const RuntimeCase& c, int out[4]) {
    const std::string text = DrawnText(c);
    // The margin leaves room for ink outside the measured box, from negative indents, wider masks
    // and shadows.
    const int margin = 64;
    const int width = renderer.TextWidth(text) + 2 * margin;
    const int height = renderer.TextHeight(text) + 2 * margin;
    // The rectangle starts inside out, so the first changed pixel sets all four edges, and left >=
    // right afterwards means that none changed.
    int left = width, top = height, right = 0, bottom = 0;
    GpCanvas a = Background(width, height);
    GpCanvas b = a;
    // The first word, 0x3039, becomes 0x3038 in one canvas and 0xCFC6 in the other. A word copied
    // from the strip can equal one of them but not both, and a blend, with its intensity bit set,
    // equals neither.
    for (size_t i = 0; i < a.Words.size(); ++i) {
        a.Words[i] = static_cast<uint16_t>(a.Words[i] & 0xFFFE);
        b.Words[i] = static_cast<uint16_t>(~a.Words[i] & 0xFFFE);
    }
    const GpCanvas a0 = a;
    const GpCanvas b0 = b;
    renderer.DrawText(a, margin, margin, text);
    renderer.DrawText(b, margin, margin, text);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (a.At(x, y) != a0.At(x, y) || b.At(x, y) != b0.At(x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                // Right and bottom are one past the last pixel, in line with the empty rectangle
                // below, where both edges are the same.
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    // Without ink the rectangle is empty and lies at the text's position: the margin taken off
    // below leaves X,Y for both corners.
    if (left >= right) {
        left = right = margin;
        top = bottom = margin;
    }
    // Moves the rectangle from the trial canvas to the case's position. For X 2, ink from column
    // 62 on gives 62 - 64 + 2 = 0. It is not clipped to the target, so edges may be negative.
    out[0] = left - margin + c.X;
    out[1] = top - margin + c.Y;
    out[2] = right - margin + c.X;
    out[3] = bottom - margin + c.Y;
}

// Makes any text fit for one line of a trace. The backslash is escaped too, as \x5C, so a real one
// is not taken for the start of an escape.
std::string Escaped(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // As a signed char, 0xE9 would be negative and b >> 4 would index before the digits.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

// Appends the value as four bytes, the least significant first, whatever the byte order of the
// machine: 320 becomes 40 01 00 00 in hex. Negative numbers come in as two's complement, so -1 is
// four bytes of FF.
void Put(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

}  // namespace

// The folder has to exist, as the exported fonts are written there and read back. Tests use the
// first font by its index, so new kinds belong after "RAW plain".
RuntimeCaseTable BuildRuntimeCases(const std::string& folder) {
    RuntimeCaseTable table;
    struct HandKind {
        const char* name;
        bool rle;
        bool shadow;
        std::function<void(HandFont&)> setup;
    };
    // The second flag says that the font has a shadow, and lets AddHandCases move it; it has to
    // agree with the ShadowMask the setup chooses.
    const HandKind hands[] = {
        {"RAW plain", false, false, [](HandFont&) {}},
        {"RLE plain", true, false, [](HandFont&) {}},
        {"RLE plain, transparent colour of intensity 0", true, false,
         [](HandFont& f) { f.Transparent = 0x07C0; }},
        {"RAW without indent tables", false, false, [](HandFont& f) { f.Indents = false; }},
        {"RAW generic mask +3/+1", false, false, [](HandFont& f) { Mask(f, 3, 1); }},
        {"RLE generic mask -1/-1", true, false, [](HandFont& f) { Mask(f, -1, -1); }},
        {"RLE generic mask +2/+2, overlapping cells", true, false,
         [](HandFont& f) {
             Mask(f, 2, 2);
             // Replaces the separation of 1 from Cells, so that neighbouring cells, each widened
             // by 2 in the mask, run into one another.
             f.CharSep = -3;
         }},
        {"RAW generic mask -2/+3, cells narrower than nothing", false, false,
         [](HandFont& f) { Mask(f, -2, 3); }},
        {"RLE shadow mask +2/+2", true, true,
         [](HandFont& f) {
             Mask(f, 2, 2);
             f.ShadowMask = true;
             f.ShadowColor = Gp(20, 0, 9);
             f.ShadowOX = -1;
             f.ShadowOY = -1;
             f.ShadowX = 1;
             f.ShadowY = 2;
         }},
        {"RAW shadow mask -1/0", false, true,
         [](HandFont& f) {
             Mask(f, -1, 0);
             f.ShadowMask = true;
             f.ShadowOY = 1;
             f.ShadowX = -2;
         }},
    };
    for (const HandKind& kind : hands) {
        const HandFont f = Hand(kind.rle, kind.setup);
        // The target of 23 x 17 is kept small so that many of the texts run over its edges. The
        // font must be in the table before its cases are added, as they take the last index.
        table.Fonts.push_back({kind.name, f.Build(), 23, 17});
        AddHandCases(table, table.Fonts.size() - 1, kind.shadow);
        AddStyleCases(table, table.Fonts.size() - 1);
    }
    {
        // Runs of 3, 7 and 5 pixels in the red, green and blue planes, each ending inside the
        // others', between diagonal bands of transparent pixels (so some rows of a cell hold
        // ink in their last pixel only).
        HandFont f = Cells();
        // The strip is filled here and not by way of Hand, whose Paint would replace it. In the
        // first row x 0 to 2 are transparent and x 3 is Gp(1, 20, 0).
        f.Rle = true;
        for (int y = 0; y < f.Height; ++y) {
            for (int x = 0; x < f.Width(); ++x) {
                f.Strip.push_back((x + y) % 9 < 3 ? f.Transparent
                                                  : Gp((x / 3 + y) % 32, (x / 7 + 20) % 32,
                                                       (x / 5 + 2 * y) % 32));
            }
        }
        table.Fonts.push_back({"RLE plain, planes of crossing runs", f.Build(), 23, 17});
        AddHandCases(table, table.Fonts.size() - 1, false);
        AddStyleCases(table, table.Fonts.size() - 1);
    }

    {
        // One pixel of ink in seven, on a diagonal: many rows of a cell hold a single pixel, at
        // every place in the words the rows are read by.
        HandFont f = Cells();
        f.Rle = true;
        for (int y = 0; y < f.Height; ++y) {
            for (int x = 0; x < f.Width(); ++x) {
                // In row 0 the ink is at x 0, 7, 14 and 21, in row 1 at 5, 12 and 19. With five
                // rows 31 - y stays between 27 and 31, inside its five bits.
                f.Strip.push_back((x + 2 * y) % 7 == 0 ? Gp(x % 32, 31 - y, 9) : f.Transparent);
            }
        }
        table.Fonts.push_back({"RLE plain, lone pixels", f.Build(), 23, 17});
        AddHandCases(table, table.Fonts.size() - 1, false);
        AddStyleCases(table, table.Fonts.size() - 1);
    }
    {
        // Shadow mask cells wide enough to be read a pair of words at a time, each row of the
        // mask holding one level at most, at a column that moves across the words of the cells.
        HandFont f = Hand(true, [](HandFont& g) {
            // Sets the increments and gives the mask its size, (24 + 9 * 12) x 7 = 132 x 7 levels;
            // the loop below then replaces the levels themselves.
            Mask(g, 12, 2);
            g.ShadowMask = true;
            g.ShadowColor = Gp(3, 25, 9);
            g.ShadowX = 1;
            g.ShadowY = 1;
        });
        for (int y = 0; y < f.MaskHeight(); ++y) {
            for (int x = 0; x < f.MaskWidth(); ++x) {
                // Levels stand 23 columns apart and the widest cell has 5 + 12 = 17, so a row of a
                // cell cannot hold two. Row 0 has level 9 at x 0, 23 and so on, row 1 level 10 at
                // x 18, 41 and so on.
                f.Mask[static_cast<size_t>(y * f.MaskWidth() + x)] =
                    static_cast<uint8_t>((x + 5 * y) % 23 == 0 ? 9 + y : 0);
            }
        }
        table.Fonts.push_back({"RLE shadow mask +12/+2, lone levels", f.Build(), 23, 17});
        AddHandCases(table, table.Fonts.size() - 1, true);
        AddStyleCases(table, table.Fonts.size() - 1);
    }

    struct ExportKind {
        const char* name;
        bool rle;
        std::function<void(Lettrix&)> setup;
    };
    const ExportKind exports[] = {
        {"exported italic, RLE", true, [](Lettrix& f) { f.SetItalic(true); }},
        {"exported italic, generic mask, RAW", false,
         [](Lettrix& f) {
             f.SetItalic(true);
             f.Postprocessed = true;
             f.Masked = true;
             f.MaskWidthInc = 3;
             f.MaskHeightInc = 1;
         }},
        {"exported shadow mask, RLE", true,
         [](Lettrix& f) {
             f.Postprocessed = true;
             f.Masked = true;
             f.ShadowMask = true;
             f.MaskWidthInc = 2;
             f.MaskHeightInc = 2;
             f.ShadowOX = -1;
             f.ShadowOY = -1;
             f.ShadowXPos = 2;
             f.ShadowYPos = 1;
             f.ShadowColor = 0x404040;
         }},
    };
    int index = 0;
    for (const ExportKind& kind : exports) {
        // The number gives each export a file of its own. The table keeps the bytes, so drawing
        // the cases later does not need the files.
        const std::string path = folder + "/exported" + std::to_string(index++) + ".qeb";
        table.Fonts.push_back({kind.name, Exported(path, kind.rle, kind.setup), 64, 40});
        AddExportedCases(table, table.Fonts.size() - 1);
        AddStyleCases(table, table.Fonts.size() - 1);
    }
    return table;
}

// The factor is odd, so no word comes twice within 65536 indexes in a row, and a pixel drawn in
// the wrong place is likely to show. Index 0 gives 0x3039, index 1 gives 0xCE70.
uint16_t BackgroundWord(size_t index) {
    return static_cast<uint16_t>((index * 40503u + 12345u) & 0xFFFF);
}

// The picture depends on the size alone, so callers can make a second one and compare it with a
// canvas that was drawn on.
GpCanvas Background(int width, int height) {
    GpCanvas canvas(width, height);
    for (size_t i = 0; i < canvas.Words.size(); ++i) {
        canvas.Words[i] = BackgroundWord(i);
    }
    return canvas;
}

// The zero byte cuts first, the length after it. For the text of AddStyleCases, length 1000 gives
// the 10 bytes before the zero byte, and length 3 gives A, b and CR. A text without a zero byte
// stays whole, since find then returns npos.
std::string DrawnText(const RuntimeCase& c) {
    const std::string text = c.Text.substr(0, c.Text.find('\0'));
    return c.Length < 0 ? text : text.substr(0, static_cast<size_t>(c.Length));
}

// Gives what the core renderer makes of one case. The shadow is moved before anything is drawn, so
// that the ink and the picture both follow its new place.
RuntimeExpected Reference(const RuntimeCaseTable& table, const RuntimeCase& c) {
    const RuntimeFont& font = table.Fonts[c.Font];
    const QebFont decoded = ReadQeb(font.Bytes);
    QebRenderer renderer(decoded);
    if (c.MoveShadow) {
        renderer.SetShadow(c.ShadowX, c.ShadowY);
    }
    RuntimeExpected expected;
    const std::string text = DrawnText(c);
    if (c.Length >= 0) {
        // The ink is taken before the style is set, because qeb_text_bounds is not given a style
        // either.
        InkOf(renderer, c, expected.Ink);
        expected.WidthN = renderer.TextWidth(text);
    }
    renderer.SetStyle(c.Style);
    expected.Canvas = Background(font.TargetWidth, font.TargetHeight);
    expected.Pen = renderer.DrawText(expected.Canvas, c.X, c.Y, text);
    // The library's whole text ends at its zero byte.
    const std::string whole = c.Text.substr(0, c.Text.find('\0'));
    // Unlike WidthN, these go by the whole text whatever the case's length, as qeb_text_width and
    // qeb_text_height do.
    expected.TextWidth = renderer.TextWidth(whole);
    expected.TextHeight = renderer.TextHeight(whole);
    return expected;
}

// Names a case well enough to find it again from a failure. The style is given just for cases that
// have one.
std::string Describe(const RuntimeCaseTable& table, const RuntimeCase& c) {
    return table.Fonts[c.Font].Name + ", \"" + Escaped(c.Text) + "\" at " + std::to_string(c.X) +
           "," + std::to_string(c.Y) + (c.ColumnMajor ? ", columns" : ", rows") +
           (c.FromWords ? ", from words" : ", from bytes") +
           (c.MoveShadow ? ", shadow moved" : "") +
           (c.Length < 0
                ? std::string()
                : ", length " + std::to_string(c.Length) +
                      (c.Styled ? ", colour " + std::to_string(c.Style.Color) + ", shadow colour " +
                                      std::to_string(c.Style.ShadowColor) + ", opacity " +
                                      std::to_string(c.Style.Opacity)
                                : ", no style"));
}

// Each text and font has its size in front, since both may hold zero bytes. The fields carry no
// names, so a reader has to take them in exactly this order, and a change here needs the same
// change there.
std::string CaseFile(const RuntimeCaseTable& table) {
    std::string out = "QEBCASE2";
    Put(out, static_cast<uint32_t>(table.Fonts.size()));
    for (const RuntimeFont& font : table.Fonts) {
        Put(out, static_cast<uint32_t>(font.Bytes.size()));
        out += font.Bytes;
    }
    Put(out, static_cast<uint32_t>(table.Cases.size()));
    for (const RuntimeCase& c : table.Cases) {
        const RuntimeFont& font = table.Fonts[c.Font];
        const RuntimeExpected expected = Reference(table, c);
        Put(out, static_cast<uint32_t>(c.Font));
        // One bit to each flag: a styled case with a length, by columns and from words, has 1 + 2
        // + 8 + 16 = 27.
        Put(out, (c.FromWords ? 1u : 0u) | (c.ColumnMajor ? 2u : 0u) | (c.MoveShadow ? 4u : 0u) |
                     (c.Length >= 0 ? 8u : 0u) | (c.Styled ? 16u : 0u));
        for (const int v : {c.X, c.Y, c.ShadowX, c.ShadowY}) {
            Put(out, static_cast<uint32_t>(v));
        }
        Put(out, static_cast<uint32_t>(font.TargetWidth));
        Put(out, static_cast<uint32_t>(font.TargetHeight));
        // A length of -1, the mark for the whole text, is stored as FFFFFFFF; the flag with value
        // 8 above tells the same.
        Put(out, static_cast<uint32_t>(c.Length));
        Put(out, static_cast<uint32_t>(c.Style.Color));
        Put(out, static_cast<uint32_t>(c.Style.ShadowColor));
        Put(out, static_cast<uint32_t>(c.Style.Opacity));
        Put(out, static_cast<uint32_t>(c.Text.size()));
        out += c.Text;
        Put(out, static_cast<uint32_t>(expected.TextWidth));
        Put(out, static_cast<uint32_t>(expected.TextHeight));
        Put(out, static_cast<uint32_t>(expected.Pen));
        Put(out, static_cast<uint32_t>(expected.WidthN));
        for (const int v : expected.Ink) {
            Put(out, static_cast<uint32_t>(v));
        }
        // The picture has no count of its own: its size follows from the target's width and height
        // written above. Each word goes low byte first, so 0x07C1 is stored as C1 07.
        for (const uint16_t word : expected.Canvas.Words) {
            out += static_cast<char>(word & 0xFF);
            out += static_cast<char>(word >> 8);
        }
    }
    return out;
}
