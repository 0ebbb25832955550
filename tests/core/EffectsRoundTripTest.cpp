#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/EffectIncrements.h"
#include "model/Lettrix.h"
#include "output/EffectsPreview.h"
#include "output/ExportEncoding.h"
#include "output/PostprocessBitmaps.h"
#include "output/QebRenderer.h"
#include "support/FakeSurface.h"
#include "support/FileBytes.h"
#include "support/MeasuringFake.h"
#include "support/TempDir.h"

namespace {

GpCanvas Render(const QebFont& font, const std::string& text) {
    GpCanvas canvas(120, 40, 0x4211);
    QebRenderer(font).DrawText(canvas, 3, 2, text);
    return canvas;
}

// Effects built into the bitmaps for retouching, the bitmaps written, the font exported from
// them: it draws exactly what the preview encoding draws, and its bytes are the same.
TEST(EffectsRoundTrip, ExportedFontEqualsThePreview) {
    struct Case {
        const char* name;
        bool masked, shadowMask;
        int parts;
    };
    const std::vector<Case> cases = {
        {"no mask", false, false, 1},
        {"generic mask", true, false, 2},
        {"shadow mask", true, true, 3},
    };
    MeasuringFake measure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Lettrix font;
        font.SetChars("AbC\r\nxyz!");
        font.Color = 0xFFFFFF;
        font.Postprocessed = true;
        font.Masked = c.masked;
        font.ShadowMask = c.shadowMask;
        font.Effects.Outline = {true, 1, 0x000000, true};
        font.Effects.Fill.Gradient = {0xFFFFFF, 0xFF8080, 0x2020C0};
        font.Effects.Shadow = {true, 2, 1, 0x303030, 1};
        font.Effects.Glow = {true, 2, 0x00FFFF};
        ApplyIncrements(font, ProposedIncrements(font, font.Effects));

        FakeSurface picTemp;
        const EncodedProject preview = EncodeWithEffects(font, picTemp, false);

        ExportNames names;
        names.Bitmap = dir.File("font.bmp");
        names.Mask = c.masked ? dir.File("font_mask.bmp") : "";
        Lettrix exported(font);
        AdoptShadowDefaults(exported);  // what the effects dialog does on Ok
        GeneratePostprocessBitmaps(exported, picTemp, names, c.parts, false);
        exported.Effects = EffectSettings{};  // the export reads the bitmaps, nothing else
        const EncodedProject written = EncodeProject(exported, picTemp, names, true);

        EXPECT_EQ(written.Bytes, preview.Bytes);
        // Before any bitmap is written the export draws strip and mask afresh, effects and all.
        Lettrix fresh(font);
        AdoptShadowDefaults(fresh);
        EXPECT_EQ(EncodeProject(fresh, picTemp, ExportNames(), true).Bytes, written.Bytes);
        const std::string text = "AbC xyz!\r\nzyx";
        const GpCanvas shown = Render(preview.Font, text);
        EXPECT_EQ(Render(written.Font, text).Words, shown.Words);
        // And the effects are there: the outline's black shows, and the font differs from the
        // one without effects.
        const auto has = [&](uint32_t color) {
            for (const uint16_t word : shown.Words) {
                if (Gp32ToColor(word) == color) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(has(0x000000));
        Lettrix plain(font);
        plain.Effects = EffectSettings{};
        EXPECT_NE(Render(EncodeWithEffects(plain, picTemp, false).Font, text).Words, shown.Words);
    }
}

}  // namespace
