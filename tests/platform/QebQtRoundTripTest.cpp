/*
 * Writes a font to a file and reads it back, comparing the result with pixels drawn directly by
 * the same project. The expected colours and mask levels are worked out once, before any file
 * exists. The raw and the run-length encoded file must then both decode to those same values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/Project.h"
#include "output/QebReader.h"
#include "output/QebWriter.h"
#include "platform/QtSurface.h"
#include "support/Printable.h"
#include "support/TempDir.h"

namespace {

// Every printable character at a large size on the real rasteriser, written and decoded again.
TEST(QebOnQt, PrintableCharactersRoundTrip) {
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetSize(48.0f);
    font.SetChars(PrintableWin1252());
    font.Masked = true;
    font.Color = 0x3366CC;
    ASSERT_EQ(font.FontChars().size(), 218u);

    QtSurface drawn;
    font.QebGenerateBitmap(drawn, 1, 1, true);
    std::vector<uint32_t> pixels;
    drawn.ReadPixels(pixels);
    std::vector<uint16_t> strip;
    for (const uint32_t p : pixels) {
        // Brings each drawn pixel to the 16-bit form the decoded file holds, so the two can be
        // compared directly.
        strip.push_back(static_cast<uint16_t>(Project::ColorToGP32(static_cast<int32_t>(p), 1)));
    }
    // The mask is drawn on the surface that held the letters, so their pixels have to be read
    // before this call.
    font.QebGenerateMask(drawn, 1, 1, true);
    drawn.ReadPixels(pixels);
    std::vector<uint8_t> mask;
    for (const uint32_t p : pixels) {
        // Levels run opposite to brightness: a component of 31 becomes level 0, and 0 becomes 31.
        mask.push_back(
            static_cast<uint8_t>(31 - Project::ColorComponent5(static_cast<int32_t>(p), 1)));
    }

    TempDir dir;
    QtSurface picTemp;
    for (const bool rle : {false, true}) {
        SCOPED_TRACE(rle ? "RLE" : "RAW");
        QebWriteOptions options;
        options.Path = dir.File(rle ? "dejavu.qeb" : "dejavu_raw.qeb");
        options.RLE = rle;
        options.Antialiased = true;
        WriteQebFont(font, picTemp, options, nullptr);
        const QebFont q = ReadQebFile(options.Path);
        EXPECT_EQ(q.CharCount, 218);
        EXPECT_EQ(q.Chars, font.FontChars());
        EXPECT_EQ(q.FontSize, 48);
        // Stops here on a wrong size, since comparing pixels would then say nothing useful.
        ASSERT_EQ(q.Width, font.QebGetBitmapWidth());
        ASSERT_EQ(q.Height, font.QebGetBitmapHeight(false));
        // 218 characters at more than 10 pixels each on average, so over 2180, which rules out a
        // strip of empty or collapsed glyphs.
        EXPECT_GT(q.Width, 218 * 10);
        EXPECT_TRUE(q.Pixels == strip);
        EXPECT_TRUE(q.MaskLevels == mask);
    }
}

}  // namespace
