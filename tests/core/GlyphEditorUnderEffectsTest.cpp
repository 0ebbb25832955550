// Editing a font with effects under them: the plain glyphs change, each changed cell of the
// result is worked out again, and one history step takes both layers back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "model/GlyphColors.h"
#include "model/GlyphEditor.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/StripEffects.h"
#include "output/GlyphFiles.h"
#include "support/FakeSurface.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;

struct EffectsCase {
    const char* name;
    bool masked;
    bool shadowMask;
    bool antialiased;
    EffectSettings effects;
};

EffectSettings Outlined(int width, bool round) {
    EffectSettings e;
    e.Outline.On = true;
    e.Outline.Width = width;
    e.Outline.Round = round;
    e.Outline.Color = 0x000080;
    return e;
}

std::vector<EffectsCase> Cases() {
    std::vector<EffectsCase> cases;
    {
        EffectSettings e = Outlined(1, false);
        e.Shadow.On = true;
        e.Shadow.Color = 0x404040;
        cases.push_back({"no mask: outline, hard shadow", false, false, false, e});
    }
    {
        EffectSettings e = Outlined(2, true);
        e.Fill.Gradient = {0x0000FF, 0x00FF00, 0xFF0000};
        e.Glow.On = true;
        e.Glow.Radius = 2;
        cases.push_back({"no mask: gradient, round outline, glow", false, false, false, e});
    }
    {
        EffectSettings e = Outlined(1, false);
        e.Shadow.On = true;
        e.Shadow.X = 2;
        e.Shadow.Y = 1;
        e.Shadow.Softness = 1;
        e.Glow.On = true;
        cases.push_back({"generic mask: outline, soft shadow, glow", true, false, true, e});
    }
    {
        EffectSettings e;
        e.Shadow.On = true;
        e.Shadow.Softness = 2;
        cases.push_back({"shadow mask: soft shadow", true, true, false, e});
    }
    {
        EffectSettings e = Outlined(1, true);
        cases.push_back({"shadow mask: outline alone", true, true, true, e});
    }
    return cases;
}

class UnderEffects : public ::testing::TestWithParam<EffectsCase> {
  protected:
    UnderEffects() : scope_(measure_) {
        const EffectsCase& c = GetParam();
        project.SetChars("ABC");
        // Five bits a component, so painting it again over itself changes nothing.
        project.Color = static_cast<int32_t>(GlyphColors::Snap(0x102030));
        project.TransColor = 0x00FF00;
        project.Postprocessed = true;
        project.CharWidthInc = 8;
        project.CharHeightInc = 8;
        project.Masked = c.masked;
        project.ShadowMask = c.shadowMask;
        project.MaskWidthInc = c.masked ? 2 : 0;
        project.MaskHeightInc = c.masked ? 2 : 0;
        project.Effects = c.effects;
    }

    // What generating the bitmaps from the plain glyphs gives: the effects on the whole strip
    // and mask at once.
    GlyphCells FullRecompute(const GlyphCells& plain) {
        PixelImage strip = plain.Strip();
        ApplyStripEffects(project, project.Effects, strip.Pixels, strip.Width, strip.Height);
        PixelImage mask = plain.Mask();
        if (project.Masked) {
            ApplyMaskEffects(project, project.Effects, mask.Pixels, mask.Width, mask.Height);
        }
        return GlyphCells(plain.Layout(), strip, mask);
    }

    // The first pixel of cell k that holds ink in the plain glyphs.
    static CellPoint InkOf(const GlyphCells& cells, size_t k) {
        for (int y = 0; y < cells.Height(); ++y) {
            for (int x = 0; x < cells.Width(k); ++x) {
                if (cells.Color(k, x, y) != cells.Transparent()) {
                    return {x, y};
                }
            }
        }
        return {0, 0};
    }

    static void Stroke(GlyphEditor& editor, std::vector<CellPoint> points) {
        editor.Press(points.front(), MouseButton::Left, false);
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            editor.Drag(points[i]);
        }
        editor.Release(points.back());
    }

    Lettrix project;
    FakeSurface picTemp;

  private:
    FakeSurface measure_;
    MeasuringSurfaceScope scope_;
};

TEST_P(UnderEffects, EditedCellsEqualTheWholeStripRecomputedAndOneStepUndoesBothLayers) {
    const bool aa = GetParam().antialiased;
    const GlyphCells drawn = GlyphFiles::Draw(project, picTemp, aa);
    const GlyphCells plainDrawn = GlyphFiles::Draw(project, picTemp, aa, false);
    // The drawn bitmaps are the plain glyphs with their effects: the fixture is sound.
    ASSERT_EQ(FullRecompute(plainDrawn).Strip(), drawn.Strip());
    ASSERT_EQ(FullRecompute(plainDrawn).Mask(), drawn.Mask());
    ASSERT_FALSE(drawn.Strip() == plainDrawn.Strip() && drawn.Mask() == plainDrawn.Mask());

    GlyphEditor editor(drawn, &project.Settings);
    editor.SetUnderEffects(true);
    EXPECT_FALSE(editor.UnderEffects()) << "no plain glyphs yet";
    editor.SetPlain(plainDrawn, project);

    // A pixel of A painted over on the result, as before.
    editor.SetPrimary(kRed);
    Stroke(editor, {{0, 0}});
    const CellPixels handA = editor.Result().Take(0);
    EXPECT_FALSE(editor.ResultAgrees(0));
    EXPECT_TRUE(editor.ResultAgrees(1));

    // Under effects: a drag on B, then a shift of B and C together.
    editor.SetUnderEffects(true);
    ASSERT_TRUE(editor.UnderEffects());
    editor.SetCurrent(1);
    editor.SetLevel(20);
    Stroke(editor, {{1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(editor.History().UndoName(), "Pencil");
    EXPECT_EQ(editor.Cells().Color(1, 2, 2), GlyphColors::Snap(kRed)) << "painted the plain glyph";
    EXPECT_NE(editor.Result().Take(1), drawn.Take(1)) << "B's effects worked out again";
    editor.Shift({1, 2}, 1, 0);

    const GlyphCells& result = editor.Result();
    ASSERT_NE(editor.Plain(), nullptr);
    const GlyphCells full = FullRecompute(*editor.Plain());
    EXPECT_EQ(result.Take(1), full.Take(1));
    EXPECT_EQ(result.Take(2), full.Take(2));
    EXPECT_EQ(result.Take(0), handA) << "a cell not edited under effects keeps its painting";
    EXPECT_TRUE(editor.ResultAgrees(1));
    EXPECT_TRUE(editor.ResultAgrees(2));
    const PixelImage editedStrip = result.Strip();
    const PixelImage editedPlain = editor.Plain()->Strip();

    // Each step takes both layers back at once: shift, stroke, then the painting on A.
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(editor.Plain()->Strip(), plainDrawn.Strip());
    EXPECT_EQ(editor.Plain()->Mask(), plainDrawn.Mask());
    EXPECT_EQ(editor.Result().Take(0), handA);
    EXPECT_EQ(editor.Result().Take(1), drawn.Take(1));
    EXPECT_EQ(editor.Result().Take(2), drawn.Take(2));
    editor.Undo();
    EXPECT_EQ(editor.Result().Strip(), drawn.Strip());
    EXPECT_EQ(editor.Result().Mask(), drawn.Mask());
    EXPECT_EQ(editor.Current(), 0u);
    editor.Redo();
    editor.Redo();
    editor.Redo();
    EXPECT_EQ(editor.Result().Strip(), editedStrip);
    EXPECT_EQ(editor.Plain()->Strip(), editedPlain);

    // A stroke that changes no plain pixel is no step and keeps A's painting; one that does
    // works A out again, and undoing it gives the painting back.
    editor.SetCurrent(0);
    const CellPoint ink = InkOf(*editor.Plain(), 0);
    editor.Pick(ink);
    const std::string last = editor.History().UndoName();
    Stroke(editor, {ink});
    EXPECT_EQ(editor.History().UndoName(), last);
    EXPECT_EQ(editor.Result().Take(0), handA);
    EXPECT_FALSE(editor.ResultAgrees(0));
    editor.SetTool(ToolKind::Eraser);
    Stroke(editor, {ink});
    EXPECT_TRUE(editor.ResultAgrees(0));
    EXPECT_EQ(editor.Result().Take(0), FullRecompute(*editor.Plain()).Take(0));
    editor.Undo();
    EXPECT_EQ(editor.Result().Take(0), handA);
}

// The font's effects changed after the results were worked out: nothing changes by itself (as
// bitmaps made before the change keep theirs), the editor says so, and one step works every
// character out again with the new effects.
TEST_P(UnderEffects, AfterTheEffectsChangeEveryCharacterIsWorkedOutAgainAsOneStep) {
    const bool aa = GetParam().antialiased;
    const GlyphCells drawn = GlyphFiles::Draw(project, picTemp, aa);
    const GlyphCells plainDrawn = GlyphFiles::Draw(project, picTemp, aa, false);
    GlyphEditor editor(drawn, &project.Settings);
    editor.SetPlain(plainDrawn, project);
    EXPECT_FALSE(editor.EffectsDiffer()) << "the bitmaps were made with the font's effects";
    editor.SetUnderEffects(true);
    editor.SetPrimary(kRed);
    editor.SetCurrent(1);
    Stroke(editor, {{1, 1}, {2, 2}});
    const GlyphCells edited = editor.Result();
    const PixelImage plainEdited = editor.Plain()->Strip();

    const EffectSettings made = project.Effects;
    if (project.Effects.Glow.On) {
        project.Effects.Glow.Color = 0x00FF80;
    } else {
        project.Effects.Glow = {true, 1, 0x00FF80};
    }
    const EffectSettings changed = project.Effects;
    ASSERT_NE(FullRecompute(*editor.Plain()).Strip(), edited.Strip());
    EXPECT_TRUE(editor.EffectsDiffer());
    EXPECT_EQ(editor.Result().Strip(), edited.Strip()) << "nothing is worked out by itself";
    EXPECT_EQ(editor.Result().Mask(), edited.Mask());
    EXPECT_EQ(editor.History().UndoName(), "Pencil");

    editor.WorkOutEffectsAgain();
    EXPECT_EQ(editor.History().UndoName(), "Work out the effects again");
    EXPECT_FALSE(editor.EffectsDiffer());
    const GlyphCells full = FullRecompute(*editor.Plain());
    EXPECT_EQ(editor.Result().Strip(), full.Strip());
    EXPECT_EQ(editor.Result().Mask(), full.Mask());
    EXPECT_EQ(editor.Plain()->Strip(), plainEdited) << "the glyphs stay as they are";
    editor.Undo();
    EXPECT_EQ(editor.Result().Strip(), edited.Strip());
    EXPECT_EQ(editor.Result().Mask(), edited.Mask());
    EXPECT_TRUE(editor.EffectsDiffer());
    EXPECT_EQ(editor.History().UndoName(), "Pencil");
    editor.Redo();
    EXPECT_EQ(editor.Result().Strip(), full.Strip());
    EXPECT_FALSE(editor.EffectsDiffer());
    project.Effects = made;
    EXPECT_TRUE(editor.EffectsDiffer()) << "the results now hold the other effects";

    // Bitmaps made with other effects than the font's are seen as soon as the editor gets the
    // glyphs before them: with the font's effects back as they were made, they agree again.
    for (const bool same : {false, true}) {
        SCOPED_TRACE(same);
        project.Effects = same ? made : changed;
        GlyphEditor opened(drawn, &project.Settings);
        opened.SetPlain(plainDrawn, project);
        EXPECT_EQ(opened.EffectsDiffer(), !same);
    }
}

TEST_P(UnderEffects, OnTheResultThePlainGlyphsStayAsTheyAre) {
    const bool aa = GetParam().antialiased;
    const GlyphCells plainDrawn = GlyphFiles::Draw(project, picTemp, aa, false);
    GlyphEditor editor(GlyphFiles::Draw(project, picTemp, aa), &project.Settings);
    editor.SetPlain(plainDrawn, project);
    editor.SetPrimary(kRed);
    editor.SetCurrent(2);
    Stroke(editor, {{0, 0}, {3, 0}});
    editor.FlipHorizontal({0, 1, 2});
    editor.Clear({1});
    EXPECT_EQ(editor.Plain()->Strip(), plainDrawn.Strip());
    EXPECT_EQ(editor.Plain()->Mask(), plainDrawn.Mask());
    EXPECT_EQ(editor.Result().Color(2, 3, 0), editor.Cells().Color(2, 3, 0));
    EXPECT_FALSE(editor.ResultAgrees(1));
}

// With a negative width increment a narrow cell (a space holds no ink, so it is 0 wide) pulls
// the next one into its neighbour, and the cells share columns: editing one must still give
// exactly what generating the whole strip and mask gives, neighbours included.
struct IncrementCase {
    const char* name;
    int widthInc;
    int maskWidthInc;
    bool masked;
};

TEST(GlyphEditorTest, UnderEffectsAnyWidthIncrementGivesTheWholeStripRecompute) {
    const IncrementCase cases[] = {
        {"wide cells", 4, 2, true},
        {"cells as wide as the ink", 0, 0, true},
        {"space one column into the next", -1, 0, true},
        {"overlap in the strip only", -2, 3, true},
        {"overlap in the mask only", 1, -3, true},
        {"cells starting left of the strip, no mask", -2, 0, false},
        {"overlap in both, deeper in the mask", -1, -1, true},
    };
    for (const IncrementCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSurface measure;
        MeasuringSurfaceScope scope(measure);
        FakeSurface picTemp;
        Lettrix project;
        project.SetChars("A B  C.D");
        project.Color = static_cast<int32_t>(GlyphColors::Snap(0x102030));
        project.TransColor = 0x00FF00;
        project.Postprocessed = true;
        project.CharWidthInc = static_cast<int16_t>(c.widthInc);
        project.CharHeightInc = 4;
        project.Masked = c.masked;
        project.MaskWidthInc = static_cast<int16_t>(c.masked ? c.maskWidthInc : 0);
        project.MaskHeightInc = 2;
        project.Effects = Outlined(1, false);
        project.Effects.Shadow.On = true;
        project.Effects.Shadow.X = 1;
        project.Effects.Shadow.Y = 1;
        project.Effects.Glow.On = true;
        project.Effects.Glow.Radius = 1;

        const GlyphCells drawn = GlyphFiles::Draw(project, picTemp, true);
        const GlyphCells plainDrawn = GlyphFiles::Draw(project, picTemp, true, false);
        const auto full = [&project](const GlyphCells& plain) {
            PixelImage strip = plain.Strip();
            ApplyStripEffects(project, project.Effects, strip.Pixels, strip.Width, strip.Height);
            PixelImage mask = plain.Mask();
            if (project.Masked) {
                ApplyMaskEffects(project, project.Effects, mask.Pixels, mask.Width, mask.Height);
            }
            return std::make_pair(strip, mask);
        };
        ASSERT_EQ(full(plainDrawn).first, drawn.Strip());
        ASSERT_EQ(full(plainDrawn).second, drawn.Mask());

        GlyphEditor editor(drawn, &project.Settings);
        editor.SetPlain(plainDrawn, project);
        editor.SetUnderEffects(true);
        editor.SetPrimary(kRed);
        editor.SetLevel(31);
        // Every character, painted along its first and last columns (where neighbours meet),
        // then shifted: after each step the whole result is what the whole strip gives.
        for (size_t k = 0; k < editor.Cells().Count(); ++k) {
            SCOPED_TRACE(k);
            editor.SetCurrent(k);
            const int right = std::max(0, editor.Cells().Width(k) - 1);
            editor.SetTool(ToolKind::Line);
            editor.Press({0, 2}, MouseButton::Left, false);
            editor.Release({0, 6});
            editor.Press({right, 3}, MouseButton::Left, false);
            editor.Release({right, 7});
            editor.Shift({k}, 0, 1);
            ASSERT_EQ(editor.Result().Strip(), full(*editor.Plain()).first);
            ASSERT_EQ(editor.Result().Mask(), full(*editor.Plain()).second);
        }
        // And every step undoes both layers, neighbours included.
        while (editor.History().CanUndo()) {
            editor.Undo();
            ASSERT_EQ(editor.Result().Strip(), full(*editor.Plain()).first);
            ASSERT_EQ(editor.Result().Mask(), full(*editor.Plain()).second);
        }
        EXPECT_EQ(editor.Result().Strip(), drawn.Strip());
        EXPECT_EQ(editor.Result().Mask(), drawn.Mask());
        EXPECT_EQ(editor.Plain()->Strip(), plainDrawn.Strip());
    }
}

INSTANTIATE_TEST_SUITE_P(GlyphEditorTest, UnderEffects, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<EffectsCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

}  // namespace
