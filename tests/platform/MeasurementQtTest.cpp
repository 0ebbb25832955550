/*
 * Measures and draws projects on a real Qt surface with installed typefaces. A
 * MeasuringSurfaceScope puts a surface in place before the project is created, and the project's
 * metrics are then taken from it. The first test checks the default characters in two faces; the
 * second draws a strip twice, with and without flattening, and compares the colours found.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "platform/QtSurface.h"

namespace {

// The default project measured with real faces: every default character has ink, and the
// spacing values are sane.
TEST(MeasurementOnQt, DefaultProjectIsFullyInked) {
    for (const char* face : {"DejaVu Sans", "Liberation Sans"}) {
        SCOPED_TRACE(face);
        QtSurface surface;
        MeasuringSurfaceScope scope(surface);
        Lettrix project;
        project.SetTTFName(face);
        project.CalculateMetrics();
        ASSERT_EQ(project.Characters().size(), 130u);
        int inked = 0;
        for (const Char& c : project.Characters()) {
            inked += c.Inked() ? 1 : 0;
        }
        EXPECT_EQ(inked, 130);
        EXPECT_GE(project.LineSep(), 0);
        EXPECT_GT(project.DefaultHeight(), 0);
        // The test sets no font on the surface itself, so this comparison relies on the one
        // CalculateMetrics leaves there.
        EXPECT_EQ(project.DefaultWidth(), surface.TextWidth(" "));
        EXPECT_GT(project.DefaultWidth(), 0);
        EXPECT_EQ(project.GetDefaultWidth(), project.DefaultWidth());
    }
}

// Smoothed glyphs on the real rasteriser: the flattening pass leaves exactly the two colours.
TEST(MeasurementOnQt, AntialiasedStripKeepsOnlyTransparentAndTextColour) {
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    Lettrix project;
    project.SetTTFName("DejaVu Sans");
    project.SetSize(12.0f);
    project.SetChars("AgW@");
    // Must differ from TransColor, or the final set would hold one colour instead of two.
    project.Color = 0x2040C0;
    project.CharWidthInc = 2;
    QtSurface strip;
    strip.SetTextSmoothing(TextSmoothing::On);
    // Holds the strip by reference, so each call reads the pixels and size of the latest drawing.
    const auto colours = [&strip] {
        std::set<int32_t> seen;
        for (int y = 0; y < strip.Height(); ++y) {
            for (int x = 0; x < strip.Width(); ++x) {
                seen.insert(strip.Point(x, y));
            }
        }
        return seen;
    };
    // The last argument turns flattening on. Drawing without it first proves that blended colours
    // exist, so the second check cannot pass merely because smoothing was off.
    project.QebGenerateBitmap(strip, 1, 1, false);
    EXPECT_EQ(strip.Width(), project.QebGetBitmapWidth());
    EXPECT_EQ(strip.Height(), project.QebGetBitmapHeight(false));
    EXPECT_GT(colours().size(), 2u);  // the smoothing blends
    project.QebGenerateBitmap(strip, 1, 1, true);
    // Sets are compared for equality: a leftover blend fails, and so does a strip lacking either
    // colour.
    EXPECT_EQ(colours(), (std::set<int32_t>{project.TransColor, project.Color}));
}

}  // namespace
