#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "model/EffectIncrements.h"
#include "model/Lettrix.h"
#include "model/StripEffects.h"
#include "support/FakeSurface.h"
#include "support/MeasuringFake.h"

namespace {

using Glyph = FakeSurface::Glyph;
using Picture = std::vector<std::string>;

constexpr int32_t kTrans = 0x00FF00;
constexpr int32_t kInk = 0x102030;
constexpr int32_t kOutline = 0x000080;
constexpr int32_t kShadow = 0x404040;
constexpr int32_t kGlow = 0x00FFFF;

// '.' one pixel, 'I' a bar 1 wide and 5 high, 'Q' a 3 x 3 square.
void UseTestFont(FakeSurface& surface) {
    surface.SetGlyph('.', Glyph::Box(1, 0, 0, 1, 1));
    surface.SetGlyph('I', Glyph::Box(1, 0, 0, 1, 5));
    surface.SetGlyph('Q', Glyph::Box(3, 0, 0, 3, 3));
}

// One character per pixel, by colour; '?' for a colour not in the legend.
Picture Draw(const Surface& s, const std::map<int32_t, char>& legend) {
    Picture picture;
    for (int y = 0; y < s.Height(); ++y) {
        std::string row;
        for (int x = 0; x < s.Width(); ++x) {
            const auto found = legend.find(s.Point(x, y));
            row += found == legend.end() ? '?' : found->second;
        }
        picture.push_back(row);
    }
    return picture;
}

const std::map<int32_t, char> kStripLegend = {
    {kTrans, '.'}, {kInk, '#'}, {kOutline, 'o'}, {kShadow, 's'}, {kGlow, 'g'}};

// Mask level 0..255 at (x, y) of a mask, inverted (dark levels on white) unless said otherwise;
// -1 where the pixel is not grey.
int Level(const Surface& mask, int x, int y, bool inverted = true) {
    const int32_t pixel = mask.Point(x, y);
    const int red = pixel & 0xFF;
    if (((pixel >> 8) & 0xFF) != red || ((pixel >> 16) & 0xFF) != red) {
        return -1;
    }
    return inverted ? 255 - red : red;
}

class StripEffects : public ::testing::Test {
  protected:
    StripEffects() {
        UseTestFont(measure_);
        UseTestFont(bitmap);
        project.Color = kInk;
        project.TransColor = kTrans;
        project.Postprocessed = true;
    }

    void Generate(const std::string& chars, int inc) {
        project.SetChars(chars);
        project.CharWidthInc = static_cast<int16_t>(inc);
        project.CharHeightInc = static_cast<int16_t>(inc);
        project.QebGenerateBitmap(bitmap, 1, 1, false);
        outcome = ApplyStripEffects(project, effects, bitmap);
    }

    void GenerateMask() {
        project.QebGenerateMask(bitmap, 1, 1, false);
        outcome = ApplyMaskEffects(project, effects, bitmap);
    }

    FakeSurface bitmap;
    Lettrix project;
    EffectSettings effects;
    EffectsOutcome outcome;

  private:
    MeasuringFake measure_;
};

TEST_F(StripEffects, OutlineShapes) {
    struct Case {
        int width;
        bool round;
        Picture expected;
    };
    const std::vector<Case> cases = {
        {1, false, {"ooo", "o#o", "ooo"}},
        {1, true, {".o.", "o#o", ".o."}},
        {2, false, {"ooooo", "ooooo", "oo#oo", "ooooo", "ooooo"}},
        {2, true, {"..o..", ".ooo.", "oo#oo", ".ooo.", "..o.."}},
    };
    effects.Outline.On = true;
    effects.Outline.Color = kOutline;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.round ? " round" : " square"));
        effects.Outline.Width = c.width;
        effects.Outline.Round = c.round;
        Generate(".", 2 * c.width);
        EXPECT_EQ(Draw(bitmap, kStripLegend), c.expected);
        EXPECT_EQ(outcome.Clipped, 0);
    }
}

TEST_F(StripEffects, OutlineOfEveryWidthIsASquareOrADisc) {
    effects.Outline.On = true;
    effects.Outline.Color = kOutline;
    for (int w = OutlineEffect::kMinWidth; w <= OutlineEffect::kMaxWidth; ++w) {
        for (const bool round : {false, true}) {
            SCOPED_TRACE(testing::Message() << w << (round ? " round" : " square"));
            effects.Outline.Width = w;
            effects.Outline.Round = round;
            Generate(".", 2 * w + 2);  // a free column and row on every side
            for (int y = 0; y < bitmap.Height(); ++y) {
                for (int x = 0; x < bitmap.Width(); ++x) {
                    const int dx = x - (w + 1);
                    const int dy = y - (w + 1);
                    const bool within = round ? dx * dx + dy * dy <= w * w
                                              : std::max(std::abs(dx), std::abs(dy)) <= w;
                    const int32_t expected = dx == 0 && dy == 0 ? kInk : within ? kOutline : kTrans;
                    ASSERT_EQ(bitmap.Point(x, y), expected) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(StripEffects, OutlineStaysInsideItsCell) {
    // Without room the outline is cut at the cell border, never painted into the neighbour.
    effects.Outline.On = true;
    effects.Outline.Color = kOutline;
    Generate("..", 0);
    EXPECT_EQ(Draw(bitmap, kStripLegend), Picture({"##"}));
    EXPECT_EQ(outcome.Clipped, 2 * 8);
    EXPECT_EQ((std::vector<int>{outcome.Left, outcome.Right, outcome.Top, outcome.Bottom}),
              (std::vector<int>{1, 1, 1, 1}));
    // Cells grown by what was cut off hold it all.
    EffectsCut cut;
    cut.Strip = outcome;
    ApplyIncrements(project, ProposedIncrements(project, effects, cut));
    EXPECT_EQ(project.CharWidthInc, 2);
    EXPECT_EQ(project.CharHeightInc, 2);
    project.QebGenerateBitmap(bitmap, 1, 1, false);
    EXPECT_EQ(ApplyStripEffects(project, effects, bitmap).Clipped, 0);
}

TEST_F(StripEffects, GradientRunsOverTheCellHeight) {
    struct Case {
        std::vector<int32_t> colors;
        std::vector<int32_t> rows;  // top to bottom
    };
    const std::vector<Case> cases = {
        {{0xFFFFFF, 0x8080FF}, {0xFFFFFF, 0xDFDFFF, 0xC0C0FF, 0xA0A0FF, 0x8080FF}},
        {{0x0000FF, 0x00FF00, 0xFF0000}, {0x0000FF, 0x008080, 0x00FF00, 0x808000, 0xFF0000}},
    };
    for (const Case& c : cases) {
        effects.Fill.Gradient = c.colors;
        Generate("I", 0);
        ASSERT_EQ(bitmap.Height(), 5);
        for (int y = 0; y < 5; ++y) {
            EXPECT_EQ(bitmap.Point(0, y), c.rows[static_cast<size_t>(y)]) << y;
        }
    }
    // The first and last rows of the cell, not of the ink, carry the end colours.
    effects.Fill.Gradient = {0xFFFFFF, 0x000000};
    Generate("I", 4);
    EXPECT_EQ(GradientColor(effects.Fill.Gradient, 0, 9), 0xFFFFFF);
    EXPECT_EQ(GradientColor(effects.Fill.Gradient, 8, 9), 0x000000);
    EXPECT_EQ(bitmap.Point(2, 2), GradientColor(effects.Fill.Gradient, 2, 9));
    EXPECT_EQ(bitmap.Point(2, 6), GradientColor(effects.Fill.Gradient, 6, 9));
    EXPECT_EQ(bitmap.Point(2, 1), kTrans);
}

TEST_F(StripEffects, HardShadowSitsBelowGlyphAndOutline) {
    effects.Shadow.On = true;
    effects.Shadow.X = 2;
    effects.Shadow.Y = 1;
    effects.Shadow.Color = kShadow;
    effects.Outline.On = true;
    effects.Outline.Color = kOutline;
    const Increments proposed = ProposedIncrements(project, effects);
    // One pixel before the outlined ink, three after it: floor(5/2) = 2, floor(6/2) = 3.
    EXPECT_EQ(proposed.CharWidthInc, 5);
    EXPECT_EQ(proposed.CharHeightInc, 3);
    Generate(".", 0);
    EXPECT_GT(outcome.Clipped, 0);
    Generate(".", 5);  // 5 wide; the height increment is 3 below
    project.CharHeightInc = 3;
    project.QebGenerateBitmap(bitmap, 1, 1, false);
    outcome = ApplyStripEffects(project, effects, bitmap);
    EXPECT_EQ(Draw(bitmap, kStripLegend), Picture({".ooo..",  //
                                                   ".o#oss",  //
                                                   ".oooss",  //
                                                   "...sss"}));
    EXPECT_EQ(outcome.Clipped, 0);
}

// A shadow far below and a little beside its glyph is cut off whole and counted whole, with
// how far it reaches past the bottom.
TEST_F(StripEffects, AMostlyVerticalShadowIsCountedWhereItIsCutOff) {
    effects.Shadow.On = true;
    effects.Shadow.X = 1;
    effects.Shadow.Y = 6;
    effects.Shadow.Color = kShadow;
    Generate("I", 0);
    EXPECT_EQ(outcome.Clipped, 5);
    EXPECT_EQ((std::vector<int>{outcome.Left, outcome.Right, outcome.Top, outcome.Bottom}),
              (std::vector<int>{0, 1, 0, 6}));
}

TEST_F(StripEffects, SoftShadowIntoAGenericMask) {
    // The strip gets the shadow's colour wherever it shows; the mask gets its levels: the mean
    // of the 3 x 3 square around each pixel for a softness of 1.
    project.Masked = true;
    effects.Shadow.On = true;
    effects.Shadow.X = 3;
    effects.Shadow.Y = 3;
    effects.Shadow.Color = kShadow;
    effects.Shadow.Softness = 1;
    Generate("Q", 10);
    EXPECT_EQ(outcome.Clipped, 0);
    EXPECT_EQ(Draw(bitmap, kStripLegend)[5], std::string(".....###....."));
    EXPECT_EQ(Draw(bitmap, kStripLegend)[9], std::string(".......sssss."));
    GenerateMask();
    EXPECT_EQ(outcome.Clipped, 0);
    // Glyph at (5..7, 5..7); shadow square at (8..10, 8..10), softened one pixel either way.
    EXPECT_EQ(Level(bitmap, 5, 5), 255);
    EXPECT_EQ(Level(bitmap, 9, 9), 255);   // the middle of the shadow: all 9 covered
    EXPECT_EQ(Level(bitmap, 10, 9), 170);  // 6 of 9
    EXPECT_EQ(Level(bitmap, 11, 11), 28);  // 1 of 9
    EXPECT_EQ(Level(bitmap, 12, 12), 0);
    EXPECT_EQ(Level(bitmap, 11, 4), 0);
}

TEST_F(StripEffects, ShadowOfAShadowMaskFontIsTheMask) {
    // The console program moves the shadow, so the strip gets none and the mask holds the
    // outlined shape where the character is, softened.
    project.Masked = true;
    project.ShadowMask = true;
    effects.Shadow.On = true;
    effects.Shadow.X = 4;
    effects.Shadow.Y = 4;
    effects.Shadow.Color = kShadow;
    effects.Shadow.Softness = 1;
    effects.Outline.On = true;
    effects.Outline.Color = kOutline;
    const Increments proposed = ProposedIncrements(project, effects);
    EXPECT_EQ(proposed.CharWidthInc, 2);
    EXPECT_EQ(proposed.MaskWidthInc, 2);
    EXPECT_EQ(proposed.MaskHeightInc, 2);
    // The mask's ink starts one pixel further into its wider cell: neutral position -1, -1.
    EXPECT_EQ(proposed.ShadowOX, -1);
    EXPECT_EQ(proposed.ShadowOY, -1);
    project.MaskWidthInc = 2;
    project.MaskHeightInc = 2;
    Generate(".", 2);
    EXPECT_EQ(Draw(bitmap, kStripLegend), Picture({"ooo", "o#o", "ooo"}));
    GenerateMask();
    EXPECT_EQ(outcome.Clipped, 0);
    ASSERT_EQ(bitmap.Width(), 5);
    // Outlined shape 3 x 3 at (1..3, 1..3), softened: the centre sees all 9, the corner 1.
    EXPECT_EQ(Level(bitmap, 2, 2), 255);
    EXPECT_EQ(Level(bitmap, 1, 2), 170);
    EXPECT_EQ(Level(bitmap, 0, 0), 28);
    EXPECT_EQ(Level(bitmap, 0, 2), 85);
}

TEST_F(StripEffects, GlowFadesOutwardsInAGenericMask) {
    project.Masked = true;
    effects.Glow.On = true;
    effects.Glow.Radius = 2;
    effects.Glow.Color = kGlow;
    for (const bool inverted : {true, false}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        project.InvertMask = inverted;
        Generate(".", 4);
        EXPECT_EQ(Draw(bitmap, kStripLegend),
                  Picture({"..g..", ".ggg.", "gg#gg", ".ggg.", "..g.."}));
        GenerateMask();
        struct Case {
            int x, y, level;
        };
        // 255 * (radius + 1 - d) / (radius + 1) at the distance d from the ink.
        for (const Case& c : std::vector<Case>{
                 {2, 2, 255}, {3, 2, 170}, {3, 3, 135}, {4, 2, 85}, {4, 3, 0}, {0, 0, 0}}) {
            EXPECT_EQ(Level(bitmap, c.x, c.y, inverted), c.level) << c.x << "," << c.y;
        }
    }
}

TEST_F(StripEffects, WithoutAMaskGlowAndSoftShadowArePaintedSolid) {
    effects.Glow.On = true;
    effects.Glow.Radius = 1;
    effects.Glow.Color = kGlow;
    Generate(".", 2);
    EXPECT_EQ(Draw(bitmap, kStripLegend), Picture({".g.", "g#g", ".g."}));
    // A soft shadow keeps the pixels of at least half strength: the corners round off.
    effects.Glow.On = false;
    effects.Shadow.On = true;
    effects.Shadow.X = 0;
    effects.Shadow.Y = 4;
    effects.Shadow.Color = kShadow;
    effects.Shadow.Softness = 1;
    Generate("Q", 10);
    const Picture picture = Draw(bitmap, kStripLegend);
    EXPECT_EQ(picture[8], std::string("............."));
    EXPECT_EQ(picture[9], std::string("......s......"));
    EXPECT_EQ(picture[10], std::string(".....sss....."));
    EXPECT_EQ(picture[11], std::string("......s......"));
}

TEST_F(StripEffects, ProposedIncrementsLeaveNothingClipped) {
    struct Case {
        const char* name;
        bool masked, shadowMask;
        EffectSettings effects;
    };
    EffectSettings outline;
    outline.Outline = {true, 3, kOutline, true};
    EffectSettings all = outline;
    all.Fill.Gradient = {0xFFFFFF, 0x8080FF};
    all.Shadow = {true, -2, 3, kShadow, 2};
    all.Glow = {true, 3, kGlow};
    const std::vector<Case> cases = {
        {"outline", false, false, outline},
        {"all, no mask", false, false, all},
        {"all, generic mask", true, false, all},
        {"all, shadow mask", true, true, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.Masked = c.masked;
        project.ShadowMask = c.shadowMask;
        effects = c.effects;
        project.CharWidthInc = project.CharHeightInc = 0;
        project.MaskWidthInc = project.MaskHeightInc = 0;
        project.SetChars("Q.IQ");
        project.QebGenerateBitmap(bitmap, 1, 1, false);
        EXPECT_GT(ApplyStripEffects(project, effects, bitmap).Clipped, 0);
        ApplyIncrements(project, ProposedIncrements(project, effects));
        project.QebGenerateBitmap(bitmap, 1, 1, false);
        EXPECT_EQ(ApplyStripEffects(project, effects, bitmap).Clipped, 0);
        if (c.masked) {
            GenerateMask();
            EXPECT_EQ(outcome.Clipped, 0);
        }
        // One pixel less on either increment and something is cut off.
        project.CharWidthInc = static_cast<int16_t>(project.CharWidthInc - 1);
        project.QebGenerateBitmap(bitmap, 1, 1, false);
        EXPECT_GT(ApplyStripEffects(project, effects, bitmap).Clipped, 0);
    }
    // An outline of w pixels needs 2w both ways.
    effects = outline;
    project.Masked = false;
    project.CharWidthInc = project.CharHeightInc = 0;
    const Increments proposed = ProposedIncrements(project, effects);
    EXPECT_EQ(proposed.CharWidthInc, 6);
    EXPECT_EQ(proposed.CharHeightInc, 6);
    // Larger increments are kept.
    project.CharWidthInc = 9;
    EXPECT_EQ(ProposedIncrements(project, effects).CharWidthInc, 9);
}

TEST_F(StripEffects, PartBitmapsGetTheEffectsOfTheirOwnCharacters) {
    effects.Outline.On = true;
    effects.Outline.Color = kOutline;
    project.SetChars("..");
    project.CharWidthInc = project.CharHeightInc = 2;
    project.QebGenerateBitmap(bitmap, 2, 2, false);
    ApplyStripEffects(project, effects, bitmap);
    EXPECT_EQ(Draw(bitmap, kStripLegend), Picture({"...ooo", "...o#o", "...ooo"}));
}

TEST_F(StripEffects, NoEffectsChangeNothing) {
    project.SetChars("Q.I");
    project.CharWidthInc = 3;
    project.QebGenerateBitmap(bitmap, 1, 1, false);
    std::vector<uint32_t> before;
    bitmap.ReadPixels(before);
    ApplyStripEffects(project, effects, bitmap);
    std::vector<uint32_t> after;
    bitmap.ReadPixels(after);
    EXPECT_EQ(before, after);
}

}  // namespace
