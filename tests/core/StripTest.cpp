/*
 * Checks how a Lettrix project lays out its characters in one bitmap, the strip, and in a matching
 * mask, and which colours the pixels take. A test sets characters, increments and colours on the
 * project, generates into a fake surface, then reads the pixels back as text pictures, colour sets
 * or the columns where ink starts. The fixture loads the same box-shaped glyphs for measuring and
 * for drawing, so expected positions are plain arithmetic on ink sizes and increments. Settings
 * stay on the project for the rest of a test, so the order of assignments matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "support/ErrorNumberOf.h"
#include "support/FakeSurface.h"
#include "support/MeasuringFake.h"

namespace {

using Glyph = FakeSurface::Glyph;
using Picture = std::vector<std::string>;

constexpr int32_t kTrans = 0x00FF00;
constexpr int32_t kInk = 0x102030;

// 'A' has ink on rows 1..4, 'B' on rows 2..3; the font is 4 rows high from row 1.
void UseTestFont(FakeSurface& surface) {
    // As the expected strips show, the last four numbers are the ink's left, top, width and
    // height. Cells are built on the ink width and not on the first number: A counts as 3 columns,
    // B as 2.
    surface.SetGlyph('A', Glyph::Box(5, 0, 1, 3, 4));
    surface.SetGlyph('B', Glyph::Box(4, 1, 2, 2, 2));
    surface.SetGlyph('T', Glyph::Box(5, 0, 1, 3, 10));  // a tall one: 10 rows
}

// '.' for the background, '#' for the text colour, '+' for anything else.
Picture Draw(const Surface& s, int32_t back, int32_t fore) {
    Picture picture;
    for (int y = 0; y < s.Height(); ++y) {
        std::string row;
        for (int x = 0; x < s.Width(); ++x) {
            const int32_t p = s.Point(x, y);
            // The background is tested first, so if both colours were equal an inked pixel would
            // still show as '.'.
            row += p == back ? '.' : p == fore ? '#' : '+';
        }
        picture.push_back(row);
    }
    return picture;
}

// Covers the whole surface, so comparing the set with an expected one catches a stray colour at
// any pixel.
std::set<int32_t> ColorsOf(const Surface& s) {
    std::set<int32_t> colors;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            colors.insert(s.Point(x, y));
        }
    }
    return colors;
}

// First column with ink in each run of inked columns, left to right.
std::vector<int> InkStarts(const Surface& s, int32_t back) {
    std::vector<int> starts;
    bool previous = false;
    for (int x = 0; x < s.Width(); ++x) {
        bool ink = false;
        for (int y = 0; y < s.Height(); ++y) {
            // One inked pixel in any row marks the column. Characters whose ink touches merge into
            // one run with a single start, so callers need an increment that leaves a blank column
            // between them.
            ink = ink || s.Point(x, y) != back;
        }
        if (ink && !previous) {
            starts.push_back(x);
        }
        previous = ink;
    }
    return starts;
}

// GoogleTest builds a new fixture for each test, so changed settings do not leak into the next
// one. Test bodies are derived classes: they reach bitmap and project, but not the private
// measuring surface.
class Strip : public ::testing::Test {
  protected:
    Strip() {
        // Both surfaces need the same glyphs, because the expected pictures hold only when the
        // measured ink and the drawn ink agree.
        UseTestFont(measure_);
        UseTestFont(bitmap);
        project.Color = kInk;
        project.TransColor = kTrans;
    }

    FakeSurface bitmap;
    Lettrix project;

  private:
    MeasuringFake measure_;
};

TEST_F(Strip, PlacesEveryCharacterInItsCell) {
    struct Case {
        int16_t widthInc, heightInc;
        Picture expected;
    };
    // Ink is offset by half of each increment, rounded down. Increments 3 and 2 give (3+3)+(2+3) =
    // 11 columns and 4+2 = 6 rows; -1 and -1 give (3-1)+(2-1) = 3 columns and 4-1 = 3 rows, with
    // an offset of -1 each way.
    const std::vector<Case> cases = {
        // Cells of 3+3 and 2+3 columns, one column before the ink and two after; one row above
        // the font's highest ink and one below its lowest.
        {3,
         2,
         {"...........",  //
          ".###.......",  //
          ".###...##..",  //
          ".###...##..",  //
          ".###.......",  //
          "..........."}},
        // Negative odd increments round down: the ink starts one column before its cell and one
        // row above the strip, and B overlaps the last column of A.
        {-1,
         -1,
         {"###",  //
          "###",  //
          "##."}},
        {0, 0, {"###..", "#####", "#####", "###.."}},
    };
    // The line break takes no cell: the expected widths add up from A and B alone.
    project.SetChars("A\r\nB");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.widthInc << " " << c.heightInc);
        project.CharWidthInc = c.widthInc;
        project.CharHeightInc = c.heightInc;
        project.QebGenerateBitmap(bitmap, 1, 1, false);
        EXPECT_EQ(Draw(bitmap, kTrans, kInk), c.expected);
        EXPECT_EQ(project.QebGetBitmapWidth(), static_cast<int>(c.expected[0].size()));
        EXPECT_EQ(project.QebGetBitmapHeight(false), static_cast<int>(c.expected.size()));
        EXPECT_EQ(bitmap.BackColor(), kTrans);
        EXPECT_EQ(bitmap.ForeColor(), kInk);
        EXPECT_EQ(bitmap.Font().Name, "Arial");
    }
}

// T makes the font 10 rows high, so an increment of 5 gives 15 rows: floor(5/2) = 2 blank rows
// above, ink on rows 2 to 11, and the remaining 3 rows below.
TEST_F(Strip, HeightIncrementSplitsAroundTheFont) {
    project.SetChars("TA");
    project.CharHeightInc = 5;
    project.QebGenerateBitmap(bitmap, 1, 1, false);
    ASSERT_EQ(project.GetFontHeight(), 10);
    ASSERT_EQ(bitmap.Height(), 15);
    const Picture picture = Draw(bitmap, kTrans, kInk);
    std::vector<int> inkRows;
    for (int y = 0; y < 15; ++y) {
        if (picture[static_cast<size_t>(y)].find('#') != std::string::npos) {
            inkRows.push_back(y);
        }
    }
    ASSERT_FALSE(inkRows.empty());
    EXPECT_EQ(inkRows.front(), 2);
    EXPECT_EQ(inkRows.back(), 11);
    EXPECT_EQ(inkRows.size(), 10u);
}

// A part bitmap keeps the full width and leaves the cells of skipped characters blank, so
// characters stay at the same columns in each part. Count 3 from 2 draws characters 2, 5 and 8,
// whose ink starts at 6, 19 and 33.
TEST_F(Strip, PartBitmapsDrawEveryCountthCharacterFromFrom) {
    project.SetChars("ABABABAB");
    // Leaves one blank column on each side of the ink, which InkStarts needs to tell neighbours
    // apart.
    project.CharWidthInc = 2;
    struct Case {
        int16_t count, from;
        std::vector<int> drawn;  // 1-based character numbers
    };
    // Cells start at 0, 5, 9, 14, 18, 23, 27, 32; the ink one column into each.
    const std::vector<int> inkStart = {1, 6, 10, 15, 19, 24, 28, 33};
    for (const Case& c : {Case{1, 1, {1, 2, 3, 4, 5, 6, 7, 8}}, Case{3, 2, {2, 5, 8}},
                          Case{3, 3, {3, 6}}, Case{4, 1, {1, 5}}, Case{4, 4, {4, 8}}}) {
        SCOPED_TRACE(testing::Message() << c.count << " from " << c.from);
        project.QebGenerateBitmap(bitmap, c.count, c.from, false);
        EXPECT_EQ(bitmap.Width(), 36);
        EXPECT_EQ(bitmap.Height(), 4);
        std::vector<int> expected;
        for (const int k : c.drawn) {
            expected.push_back(inkStart[static_cast<size_t>(k - 1)]);
        }
        EXPECT_EQ(InkStarts(bitmap, kTrans), expected);
    }
}

// From is 1-based and must lie between 1 and count, which itself must be at least 1. The pairs
// break this from both sides, for example from 3 with a count of only 2.
TEST_F(Strip, RefusesASelectionOutsideTheBitmaps) {
    project.SetChars("AB");
    for (const auto& [count, from] :
         std::vector<std::pair<int16_t, int16_t>>{{0, 1}, {0, 0}, {2, 0}, {2, 3}, {-1, -1}}) {
        SCOPED_TRACE(testing::Message() << count << " from " << from);
        EXPECT_EQ(ErrorNumberOf([&] { project.QebGenerateBitmap(bitmap, count, from, false); }),
                  ErrorNumber::InvalidArgument);
        project.Masked = true;
        EXPECT_EQ(ErrorNumberOf([&] { project.QebGenerateMask(bitmap, count, from, false); }),
                  ErrorNumber::InvalidArgument);
    }
}

TEST_F(Strip, SizesOutsideSixteenBitsOrBelowZeroFail) {
    FakeSurface wide;
    wide.SetGlyph('W', Glyph::Box(255, 0, 0, 255, 1));
    // The fixture's font defines no W, so the 255 columns per cell expected below come from this
    // surface.
    MeasuringSurfaceScope scope(wide);
    // 128 cells of 255 fit; 129 overflow.
    project.SetChars(std::string(128, 'W'));
    // 128 * 255 = 32640 stays within the signed 16-bit maximum of 32767, while 129 * 255 = 32895
    // does not.
    EXPECT_EQ(project.QebGetBitmapWidth(), 32640);
    project.SetChars(std::string(129, 'W'));
    EXPECT_EQ(ErrorNumberOf([&] { project.QebGetBitmapWidth(); }), ErrorNumber::Overflow);

    project.SetChars(std::string(128, 'W'));
    project.Masked = true;
    EXPECT_EQ(project.QebGetMaskWidth(), 32640);
    // One more column per cell is enough: 128 * 256 = 32768, just past the maximum.
    project.MaskWidthInc = 1;
    EXPECT_EQ(ErrorNumberOf([&] { project.QebGetMaskWidth(); }), ErrorNumber::Overflow);

    // Cells narrower than nothing leave no strip to draw.
    project.SetChars("W");
    // 255 - 256 = -1 column. A negative size is reported as a bad argument, not as an overflow.
    project.CharWidthInc = -256;
    EXPECT_EQ(ErrorNumberOf([&] { project.QebGenerateBitmap(bitmap, 1, 1, false); }),
              ErrorNumber::InvalidArgument);
}

// Mask increments add to the character increments. The width counts once per cell, so 10 cells
// gain 20 columns; the height counts once for the whole mask.
TEST_F(Strip, MaskCellsGrowByTheMaskIncrements) {
    project.SetChars("ABABABABAB");
    project.CharWidthInc = 1;
    project.Masked = true;
    project.MaskWidthInc = 2;
    project.MaskHeightInc = 2;
    EXPECT_EQ(project.QebGetMaskWidth(), project.QebGetBitmapWidth() + 20);
    EXPECT_EQ(project.QebGetMaskHeight(), project.QebGetBitmapHeight(false) + 2);

    project.QebGenerateBitmap(bitmap, 1, 1, false);
    const std::vector<int> stripStarts = InkStarts(bitmap, kTrans);
    FakeSurface mask;
    // This surface is drawn on as well, so it needs the glyphs too.
    UseTestFont(mask);
    project.QebGenerateMask(mask, 1, 1, false);
    EXPECT_EQ(mask.Width(), bitmap.Width() + 20);
    EXPECT_EQ(mask.Height(), bitmap.Height() + 2);
    const std::vector<int> maskStarts = InkStarts(mask, 0xFFFFFF);
    ASSERT_EQ(maskStarts.size(), 10u);
    ASSERT_EQ(stripStarts.size(), 10u);
    // The total increment of 3 puts mask ink floor(3/2) = 1 column into its cell, against
    // floor(1/2) = 0 on the strip. For k = 3 the ink therefore lies 2 * 3 + 1 = 7 columns further
    // right.
    for (size_t k = 0; k < 10; ++k) {
        // Mask cells are 2 wider, and the ink sits one more column into each cell.
        EXPECT_EQ(maskStarts[k], stripStarts[k] + 2 * static_cast<int>(k) + 1) << k;
    }

    // Turning Masked off brings the sizes to 0 even though the mask increments are still set.
    project.Masked = false;
    EXPECT_EQ(project.QebGetMaskWidth(), 0);
    EXPECT_EQ(project.QebGetMaskHeight(), 0);
}

TEST_F(Strip, MaskColoursFollowInvertMask) {
    project.SetChars("AB");
    project.Masked = true;
    project.CharWidthInc = 1;
    project.MaskWidthInc = 2;
    project.MaskHeightInc = 2;
    // Same layout as the strip with increments 3 and 2.
    const Picture expected = {"...........", ".###.......", ".###...##..",
                              ".###...##..", ".###.......", "..........."};
    // Inverted gives black letters on white, otherwise white on black. Only the colours swap; the
    // layout must stay the same.
    for (const bool invert : {true, false}) {
        SCOPED_TRACE(invert);
        project.InvertMask = invert;
        project.QebGenerateMask(bitmap, 1, 1, false);
        const int32_t back = invert ? 0xFFFFFF : 0x000000;
        const int32_t fore = invert ? 0x000000 : 0xFFFFFF;
        EXPECT_EQ(Draw(bitmap, back, fore), expected);
        EXPECT_EQ(bitmap.BackColor(), back);
    }
}

TEST_F(Strip, AntialiasedStripHasOnlyTheTwoColours) {
    project.SetChars("AB");
    bitmap.SetTextSmoothing(TextSmoothing::On);
    // Taken byte by byte and rounded down: (0x10 + 0x00) / 2 = 0x08, (0x20 + 0xFF) / 2 = 0x8F,
    // (0x30 + 0x00) / 2 = 0x18.
    const int32_t blend = 0x088F18;  // FakeSurface's mean of kInk and kTrans
    project.QebGenerateBitmap(bitmap, 1, 1, false);
    EXPECT_EQ(ColorsOf(bitmap), (std::set<int32_t>{kTrans, kInk, blend}));
    // With the last argument true, blended pixels become the text colour and not the background,
    // so the picture equals the unsmoothed strip with increments 0.
    project.QebGenerateBitmap(bitmap, 1, 1, true);
    EXPECT_EQ(ColorsOf(bitmap), (std::set<int32_t>{kTrans, kInk}));
    EXPECT_EQ(Draw(bitmap, kTrans, kInk), (Picture{"###..", "#####", "#####", "###.."}));
}

TEST_F(Strip, AntialiasedMaskTurnsFringesGrey) {
    project.SetChars("AB");
    project.Masked = true;
    bitmap.SetTextSmoothing(TextSmoothing::On);
    struct Case {
        bool invert;
        int32_t fringe, expected;
    };
    // The grey level is the mean of the three colour bytes, whichever way the mask is inverted:
    // (0x40 + 0x80 + 0xC0) / 3 = 0x80, 0xFF / 3 = 0x55 and (2 + 1 + 0) / 3 = 1.
    for (const Case& c : {Case{true, 0x4080C0, 0x808080}, Case{true, 0x808080, 0x808080},
                          Case{false, 0x4080C0, 0x808080}, Case{false, 0x0000FF, 0x555555},
                          Case{true, 0x020100, 0x010101}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.fringe);
        project.InvertMask = c.invert;
        bitmap.FringeColor = c.fringe;
        const int32_t back = c.invert ? 0xFFFFFF : 0x000000;
        const int32_t fore = c.invert ? 0x000000 : 0xFFFFFF;
        // Generating without the conversion first proves that the fringe colour really reaches the
        // surface.
        project.QebGenerateMask(bitmap, 1, 1, false);
        EXPECT_EQ(bitmap.Point(0, 0), c.fringe);  // A's first ink pixel
        project.QebGenerateMask(bitmap, 1, 1, true);
        EXPECT_EQ(bitmap.Point(0, 0), c.expected);
        // Without increments B's cell starts at column 3, and its ink begins one row below A's, on
        // row 1.
        EXPECT_EQ(bitmap.Point(3, 1), c.expected);  // B's
        EXPECT_EQ(ColorsOf(bitmap), (std::set<int32_t>{back, fore, c.expected}));
    }
}

TEST_F(Strip, AProjectWithoutInkGivesABlankStrip) {
    project.SetChars("AB");
    // Text in the background colour leaves no ink to measure, although the font has both glyphs.
    // Characters then count 0 columns and the font 0 rows, so the increments alone make the strip:
    // 2 * 2 = 4 columns by 3 rows.
    project.Color = kTrans;
    project.CharWidthInc = 2;
    project.CharHeightInc = 3;
    project.QebGenerateBitmap(bitmap, 1, 1, true);
    EXPECT_EQ(project.GetFontTop(), -1);
    EXPECT_EQ(Draw(bitmap, kTrans, kInk), (Picture{"....", "....", "...."}));
    // floor(3/2) - (-1), set once; printing leaves it unchanged.
    EXPECT_EQ(bitmap.CurrentY(), 2);
}

}  // namespace
