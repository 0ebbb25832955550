// The encoder, the renderer and the sample area agree: text drawn with the exported font is the
// sample area's drawing of the same text, reduced to GP32 colours and moved down by the rows
// the strip adds above the ink (half the height increment, less the font's top).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/ExportEncoding.h"
#include "output/GpCanvas.h"
#include "output/QebRenderer.h"
#include "platform/QtSurface.h"
#include "ui/Preview.h"

namespace {

// One row of the table below, copied field by field into a fresh font by the loop. Rows fill it by
// position, so a field added in the middle shifts each value after it. The last two fields have
// defaults, so a row may stop at Rle.
struct Project {
    const char* Face;
    float Size;
    bool Bold;
    bool Italic;
    int16_t CharWidthInc;
    int16_t CharHeightInc;
    int16_t CharSepExtra;
    int16_t LineSepExtra;
    bool Rle;
    // Indents set by hand and the fixed width.
    std::map<unsigned char, CharSpacing> Spacing = {};
    FixedWidth Fixed = FixedWidth::None;
};

// Both images have this size, and the comparison indexes the sample's pixels with it, so the
// canvas and the sample surface must keep sharing these two values.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

TEST(SampleAgreement, RenderOfTheExportedFontIsTheSampleArea) {
    // The odd height increments matter: 3 gives half of 1 and 5 gives half of 2, so rounding in
    // the renderer and in the expected shift must match. Rle differs between rows so that both
    // encodings are drawn.
    const Project projects[] = {
        {"DejaVu Sans", 9.75f, false, false, 0, 0, 0, 0, true},
        {"DejaVu Sans", 12.0f, true, false, 2, 3, 1, 2, false},
        {"DejaVu Serif", 14.25f, false, true, 1, 4, -1, -2, true},
        {"DejaVu Sans Mono", 10.5f, false, false, 3, 1, 2, 1, true},
        {"Liberation Sans", 18.0f, true, true, 0, 5, 0, 3, false},
        {"DejaVu Sans", 12.0f, false, false, 2, 0, 1, 0, true, {{'o', {4, 7}}, {'q', {-1, 0}}}},
        {"DejaVu Serif", 10.5f, false, false, 1, 2, 0, 0, false, {}, FixedWidth::All},
        {"Liberation Sans",
         12.0f,
         false,
         false,
         0,
         0,
         0,
         0,
         true,
         {{'1', {0, 9}}},
         FixedWidth::Digits},
    };
    // CR LF and a lone CR only: the sample draws a lone LF as a character.
    const std::string text = "The quick brown fox\r\njumps over 0123456789\r(lazy) dog! \xE9\xE0";
    for (const Project& s : projects) {
        SCOPED_TRACE(std::string(s.Face) + " " + std::to_string(s.Size));
        QtSurface measuring;
        measuring.SetTextSmoothing(TextSmoothing::Off);
        // Declared after the surface it refers to, so it is destroyed first, and in force before
        // the font is given its face and size.
        MeasuringSurfaceScope scope(measuring);
        Lettrix font;
        font.SetTTFName(s.Face);
        font.SetName("Agreement");
        font.SetSize(s.Size);
        font.SetBold(s.Bold);
        font.SetItalic(s.Italic);
        font.CharWidthInc = s.CharWidthInc;
        font.CharHeightInc = s.CharHeightInc;
        font.CharSepExtra = s.CharSepExtra;
        font.LineSepExtra = s.LineSepExtra;
        font.Color = 0x402010;
        // Neither white nor the text colour, so a transparent pixel painted by one side alone
        // counts as a difference.
        font.TransColor = 0x00FF00;
        font.SampleText = text;
        font.Settings.Spacing = s.Spacing;
        font.Settings.Fixed = s.Fixed;

        QtSurface picTemp;
        picTemp.SetTextSmoothing(TextSmoothing::Off);
        const EncodedProject encoded = EncodeProject(font, picTemp, ExportNames(), s.Rle);
        GpCanvas rendered(kWidth, kHeight);
        // White, like the sample's back colour further down; otherwise each background pixel would
        // differ.
        FillCanvas(rendered, 0xFFFFFF);
        QebRenderer(encoded.Font).DrawText(rendered, 0, 0, text);

        QtSurface sample;
        sample.SetTextSmoothing(TextSmoothing::Off);
        sample.SetSize(kWidth, kHeight);
        sample.SetBackColor(0xFFFFFF);
        Preview::DrawSample(font, sample);
        std::vector<uint32_t> pixels;
        sample.ReadPixels(pixels);
        // An assertion rather than an expectation, because the loops below index this vector
        // without checking, and a short one would be read past its end.
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight);

        // Half the increment rounded down for either sign, as plain division would round -3 / 2 to
        // -1 where this gives -2. An increment of 3 with a font top of 4 gives 1 - 4 = -3.
        const int shift =
            (s.CharHeightInc >= 0 ? s.CharHeightInc / 2 : -((1 - s.CharHeightInc) / 2)) -
            font.GetFontTop();
        int differences = 0;
        int ink = 0;
        // Compares only rows that lie in both images. With a shift of -3, row 0 is checked against
        // sample row 3 and the loop ends after row 236; with a shift of 2 it starts at row 2.
        for (int y = std::max(0, shift); y < kHeight && y - shift < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint16_t expected =
                    ColorToGpWord(pixels[static_cast<size_t>(y - shift) * kWidth + x] & 0xFFFFFF);
                ink += expected != 0xFFFF ? 1 : 0;
                // The counter is raised only on a mismatch, so the total stays complete while just
                // the first five pixels are printed.
                if (rendered.At(x, y) != expected && ++differences <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": rendered " << std::hex
                                  << rendered.At(x, y) << ", sample " << expected;
                }
            }
        }
        EXPECT_EQ(differences, 0);
        // Two blank images would agree perfectly; this makes sure that the sample really holds
        // text in the compared rows.
        EXPECT_GT(ink, 500);
    }
}

}  // namespace
