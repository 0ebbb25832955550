// The character strip and the sample text, drawn on fake surfaces whose glyphs are known.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "support/FakeSurface.h"
#include "ui/Preview.h"

namespace {

// Remembers where every text was printed.
class RecordingSurface : public FakeSurface {
  public:
    struct Call {
        int x;
        int y;
        std::string text;
    };
    std::vector<Call> calls;

    // The position is taken before the base class prints, so a call keeps the point where its text
    // starts even if printing moves the current position.
    void Print(const std::string& text) override {
        calls.push_back({CurrentX(), CurrentY(), text});
        FakeSurface::Print(text);
    }
};

class PreviewTest : public ::testing::Test {
  protected:
    PreviewTest() : scope_(measuring_) { sample_.SetSize(400, 200); }

    int Width(const std::string& text) const { return sample_.TextWidth(text); }

    // scope_ is built from measuring_, and members are built in the order they stand here, so
    // measuring_ must stay above it; it then also outlives the scope.
    FakeSurface measuring_;
    MeasuringSurfaceScope scope_;
    RecordingSurface sample_;
    Lettrix project_;
};

// The left share of CharWidthInc is its half rounded down, and the rest goes to the right together
// with CharSepExtra: 3 and 1 give 1 left and 2 + 1 = 3 right, while -3 gives -2 left, not -1, and
// -1 right.
TEST_F(PreviewTest, SampleCharactersAreSpacedByTheIncrementsAndTheSeparation) {
    struct Case {
        int16_t widthInc;
        int16_t sepExtra;
        int before;  // pixels left of each character
        int after;   // pixels right of it, separation included
    };
    const Case cases[] = {{3, 1, 1, 3}, {-3, 0, -2, -1}, {0, 0, 0, 0}, {4, -2, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "CharWidthInc " << c.widthInc);
        project_.SampleText = "AB";
        project_.CharWidthInc = c.widthInc;
        project_.CharSepExtra = c.sepExtra;
        sample_.calls.clear();
        Preview::DrawSample(project_, sample_);
        ASSERT_EQ(sample_.calls.size(), 2u);
        EXPECT_EQ(sample_.calls[0].x, c.before);
        // Between A and B lie both the right part of A's cell and the left part of B's, which is
        // why before counts twice.
        EXPECT_EQ(sample_.calls[1].x, c.before + Width("A") + c.after + c.before);
        EXPECT_EQ(sample_.calls[0].y, 0);
        EXPECT_EQ(sample_.calls[1].y, 0);
    }
    // With 3 and 1 as the example puts it: B at 1 + width of A + 2 + 1 + 1.
    project_.CharWidthInc = 3;
    project_.CharSepExtra = 1;
    sample_.calls.clear();
    Preview::DrawSample(project_, sample_);
    EXPECT_EQ(sample_.calls[1].x, 1 + Width("A") + 2 + 1 + 1);
}

TEST_F(PreviewTest, ACharacterMissingFromTheSetIsDrawnAsASpace) {
    project_.SetChars("Heo\r\nH");
    project_.SampleText = "Hello";
    Preview::DrawSample(project_, sample_);
    std::vector<std::string> printed;
    for (const auto& call : sample_.calls) {
        printed.push_back(call.text);
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"H", "e", " ", " ", "o"}));
    // Each missing l advances by the width of the space drawn for it, so the o follows two space
    // widths after the e.
    EXPECT_EQ(sample_.calls[4].x, Width("H") + Width("e") + 2 * Width(" "));
    // The line break of the set is no character of it: a lone LF of the sample is not drawn.
    project_.SampleText = "\n";
    sample_.calls.clear();
    Preview::DrawSample(project_, sample_);
    ASSERT_EQ(sample_.calls.size(), 1u);
    EXPECT_EQ(sample_.calls[0].text, " ");
}

TEST_F(PreviewTest, TwoLineBreaksLeaveOneEmptyLineOfTheLineAdvance) {
    project_.CharHeightInc = 2;
    project_.LineSepExtra = 3;
    project_.SampleText = "A\r\n\r\nB";
    Preview::DrawSample(project_, sample_);
    const int advance = project_.DefaultHeight() + project_.CharHeightInc + project_.LineSep() +
                        project_.LineSepExtra;
    // Without a font height the advance would rest on the separations alone and the check on B
    // would say little.
    ASSERT_GT(project_.DefaultHeight(), 0);
    ASSERT_EQ(sample_.calls.size(), 2u);
    EXPECT_EQ(sample_.calls[0].y, 0);
    EXPECT_EQ(sample_.calls[1].x, 0);
    EXPECT_EQ(sample_.calls[1].y, 2 * advance);
}

// The moved current position and the stray pixel are leftovers that DrawSample must get rid of.
// The ink of A is looked for at its place in a glyph printed at 0, so a drawing that went on from
// 50 would fail.
TEST_F(PreviewTest, TheSampleIsDrawnOverAClearedSurfaceInTheTextColour) {
    project_.Color = 0x0000FF;
    project_.SampleText = "A";
    sample_.SetCurrentX(50);
    sample_.PSet(300, 150, 0x123456);
    Preview::DrawSample(project_, sample_);
    EXPECT_EQ(sample_.Point(300, 150), 0xFFFFFF);
    const FakeSurface::Glyph& a = sample_.GlyphOf('A');
    EXPECT_EQ(sample_.Point(a.Left, a.Top), 0x0000FF);
    EXPECT_EQ(sample_.Font().Name, project_.TTFName());
}

TEST_F(PreviewTest, TheStripShowsTheSetOnTheTransparentColourAndScrollsToItsLastCharacter) {
    RecordingSurface strip;
    strip.SetSize(10, 20);
    project_.SetChars("ABC\r\nxyz");
    project_.Color = 0xFF0000;
    const int line = strip.TextWidth("ABCxyz");
    // Seven pixels less than the line, so the strip has to scroll; the line is measured without
    // the set's line break, which takes no room.
    const int panel = line - 7;

    const Preview::StripScroll scroll = Preview::DrawFontPreview(project_, strip, panel);
    EXPECT_EQ(strip.Width(), line);
    EXPECT_EQ(strip.Height(), 20);
    EXPECT_TRUE(scroll.Enabled);
    // Scrolled to the end, the strip's right edge is the panel's right edge.
    EXPECT_EQ(scroll.Width - scroll.Maximum, panel);
    EXPECT_EQ(scroll.SmallStep, 10);
    EXPECT_EQ(scroll.LargeStep, 100);
    // With no spacing set by hand and no fixed width, the whole set is printed in a single call.
    ASSERT_EQ(strip.calls.size(), 1u);
    EXPECT_EQ(strip.calls[0].text, "ABCxyz");
    EXPECT_EQ(strip.calls[0].x, 0);
    EXPECT_EQ(strip.calls[0].y, 0);
    const FakeSurface::Glyph& a = strip.GlyphOf('A');
    EXPECT_EQ(strip.Point(a.Left, a.Top), 0xFF0000);
    EXPECT_EQ(strip.Point(line - 1, 0), 0x00FF00);

    // A strip narrower than the panel fills it and does not scroll.
    const Preview::StripScroll wide = Preview::DrawFontPreview(project_, strip, line + 30);
    EXPECT_EQ(strip.Width(), line + 30);
    EXPECT_FALSE(wide.Enabled);
}

// Spacing set by hand gives the blank pixels left and right of the ink in place of the glyph's
// own. B with 0 5 takes 0 + 3 + 5 = 8 pixels from 8 on; its ink starts 2 pixels into the glyph, so
// it is printed at 8 + 0 - 2 = 6 and the next cell starts at 16.
TEST_F(PreviewTest, StripAndSampleFollowSpacingSetByHandAndTheFixedWidth) {
    // Advance, ink left, ink width: A 8 1 5, B 7 2 3, 1 4 0 4, 2 6 1 4.
    const struct {
        unsigned char byte;
        FakeSurface::Glyph glyph;
    } glyphs[] = {{'A', FakeSurface::Glyph::Box(8, 1, 2, 5, 6)},
                  {'B', FakeSurface::Glyph::Box(7, 2, 2, 3, 6)},
                  {'1', FakeSurface::Glyph::Box(4, 0, 2, 4, 6)},
                  {'2', FakeSurface::Glyph::Box(6, 1, 2, 4, 6)}};
    struct Case {
        const char* name;
        std::map<unsigned char, CharSpacing> spacing;
        FixedWidth fixed;
        int16_t widthInc;
        // The A repeated at the end shows where the cell of 2 ends.
        std::vector<int> sample;  // where A, B, 1, 2, A of the sample are drawn
        std::vector<int> strip;   // where the strip draws A, B, 1, 2; empty: as one line
        int stripWidth;
    };
    // With one width for all, each cell is 8 wide like A's, and the 1 stands in the middle of the
    // cell from 16 at 16 + 2 = 18. With digits only, B at -1 0 takes -1 + 3 + 0 = 2 pixels, so the
    // 1 has its cell at 10; that cell grows from 4 to 6, the width of the 2, and the 1 moves to
    // 11.
    const Case cases[] = {
        {"nothing set", {}, FixedWidth::None, 0, {0, 8, 15, 19, 25}, {}, 25},
        {"B 0 5", {{'B', {0, 5}}}, FixedWidth::None, 0, {0, 6, 16, 20, 26}, {0, 6, 16, 20}, 26},
        {"all one width", {}, FixedWidth::All, 0, {0, 8, 18, 25, 32}, {0, 8, 18, 25}, 32},
        {"B -1 0, digits",
         {{'B', {-1, 0}}},
         FixedWidth::Digits,
         0,
         {0, 5, 11, 16, 22},
         {0, 5, 11, 16},
         22},
        // The cell increment is shared around the ink in the sample only, as before.
        {"B 0 5, increment 2",
         {{'B', {0, 5}}},
         FixedWidth::None,
         2,
         {1, 9, 21, 27, 35},
         {0, 6, 16, 20},
         26},
    };
    // Measuring, sample and strip surfaces get the same glyphs, so widths and drawn positions
    // agree whichever of them is asked.
    for (const auto& g : glyphs) {
        measuring_.SetGlyph(g.byte, g.glyph);
        sample_.SetGlyph(g.byte, g.glyph);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface& sample = sample_;
        sample.calls.clear();
        RecordingSurface strip;
        strip.SetSize(1, 20);
        for (const auto& g : glyphs) {
            strip.SetGlyph(g.byte, g.glyph);
        }
        Lettrix project;
        // An increment of 2 puts one pixel left of each character of the sample: A is at 1, its
        // cell ends at 8 + 2 = 10, and B with 0 5 comes to 10 + 1 - 2 = 9.
        project.SetChars("AB12");
        project.SampleText = "AB12A";
        project.CharWidthInc = c.widthInc;
        project.Settings.Spacing = c.spacing;
        project.Settings.Fixed = c.fixed;

        Preview::DrawSample(project, sample);
        std::vector<int> drawn;
        for (const auto& call : sample.calls) {
            drawn.push_back(call.x);
        }
        EXPECT_EQ(drawn, c.sample);

        // A panel of one pixel is narrower than every line here, so the strip's width is that of
        // its characters and not the panel's.
        Preview::DrawFontPreview(project, strip, 1);
        EXPECT_EQ(strip.Width(), c.stripWidth);
        drawn.clear();
        std::string text;
        for (const auto& call : strip.calls) {
            drawn.push_back(call.x);
            text += call.text;
            EXPECT_EQ(call.y, 0);
        }
        EXPECT_EQ(text, "AB12");
        // An empty list stands for one call at 0 with the whole set; otherwise there is one call
        // for each character.
        EXPECT_EQ(drawn, c.strip.empty() ? std::vector<int>{0} : c.strip);
    }
}

// A set holding only a line break counts as empty: nothing widens the strip beyond the panel, and
// its pixels keep the transparent colour.
TEST_F(PreviewTest, AnEmptySetGivesABlankStripAsWideAsThePanel) {
    RecordingSurface strip;
    strip.SetSize(10, 12);
    project_.SetChars("\r\n");
    const Preview::StripScroll scroll = Preview::DrawFontPreview(project_, strip, 90);
    EXPECT_FALSE(scroll.Enabled);
    EXPECT_EQ(strip.Width(), 90);
    std::vector<uint32_t> pixels;
    strip.ReadPixels(pixels);
    for (const uint32_t p : pixels) {
        ASSERT_EQ(p, 0x00FF00u);
    }
}

}  // namespace
