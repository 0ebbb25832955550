/*
 * Checks the size and colour figures computed from a decoded font, and the conversion of Unicode
 * text to code page bytes. The size test encodes a Lettrix in both storage forms and compares the
 * figures with the sizes recorded in the results. The colour test skips the encoder and works on
 * one-row strips built by hand. The text test needs no font.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/Lettrix.h"
#include "output/CodePageText.h"
#include "output/ExportEncoding.h"
#include "output/QebFigures.h"
#include "output/QebFormat.h"
#include "support/FakeSurface.h"
#include "support/MeasuringFake.h"

namespace {

// The RLE sizes counted from the decoded pixels are the sizes the encoder wrote, for runs of
// every length (wide cells around a space give background runs longer than 255).
TEST(QebFigures, ByteFiguresAreTheEncodedSizes) {
    MeasuringFake measure;
    FakeSurface picTemp;
    for (const int16_t inc : {0, 200}) {
        Lettrix font;
        if (inc != 0) {
            font.SetChars("A B");
        }
        font.Masked = true;
        font.MaskWidthInc = 2;
        font.CharWidthInc = inc;
        const ExportNames none;
        const QebFont rle = EncodeProject(font, picTemp, none, true).Font;
        const QebFont raw = EncodeProject(font, picTemp, none, false).Font;
        for (const QebFont* q : {&rle, &raw}) {
            // Both fonts must give the same four figures, since these come from the pixels and not
            // from how the font was stored: the RAW one predicts the RLE sizes and the other way
            // round.
            const QebByteFigures figures = ByteFigures(*q);
            EXPECT_EQ(figures.StripRle, rle.BitmapDataSize);
            EXPECT_EQ(figures.MaskRle, rle.MaskDataSize);
            EXPECT_EQ(figures.StripRaw, raw.BitmapDataSize);
            EXPECT_EQ(figures.MaskRaw, raw.MaskDataSize);
        }
        size_t raw_sum = 0;
        size_t rle_sum = 0;
        for (const QebCharShare& share : CharShares(rle)) {
            raw_sum += share.Raw;
            rle_sum += share.Rle;
        }
        EXPECT_EQ(raw_sum, raw.BitmapDataSize + raw.MaskDataSize);
        // RLE is only held to a lower bound: one run in the file may cross from a cell into the
        // next, so its bytes have no exact split by character.
        EXPECT_GE(rle_sum, rle.BitmapDataSize + rle.MaskDataSize);
    }
}

QebFont Strip(uint16_t flags, std::vector<uint16_t> pixels) {
    QebFont font;
    font.Flags = flags;
    font.TransparentColor = 0x07C1;
    // Read before the vector is moved from below.
    font.Width = static_cast<int>(pixels.size());
    font.Height = 1;
    font.Pixels = std::move(pixels);
    return font;
}

TEST(QebFigures, FringeIsWhatIsNeitherTransparentNorTheTextColour) {
    const uint16_t red = 0xF801;
    const uint16_t blue = 0x003F;
    // RAW: 0x07C0 differs from the transparent word, so it is a colour of its own.
    const QebFont raw = Strip(QebFlag::Color16, {0x07C1, red, red, blue, blue, 0x07C0});
    EXPECT_EQ(MainStripColor(raw), blue);  // red and blue tie: the lower word
    // Five words are not transparent; less the two blues that leaves both reds and 0x07C0. Naming
    // red leaves the blues and 0x07C0, and a colour absent from the strip leaves all five.
    EXPECT_EQ(CountFringe(raw), 3u);
    EXPECT_EQ(CountFringe(raw, red), 3u);
    EXPECT_EQ(CountFringe(raw, 0x0001), 5u);
    const QebFont rle = Strip(QebFlag::Color16 | QebFlag::BitmapRle, {0x07C1, red, 0x07C1});
    EXPECT_EQ(CountFringe(rle), 0u);
    EXPECT_EQ(CountFringe(Strip(QebFlag::Color16, {0x07C1})), 0u);
    EXPECT_FALSE(MainStripColor(Strip(QebFlag::Color16, {})));
}

TEST(CodePageText, FindsTheCharacterAndWhereItIs) {
    const CodePage page = CodePage::Latin1();
    std::string bytes;
    CodePageMiss miss;
    EXPECT_TRUE(TextToCodePage(U"ab\u00E9", page, bytes, &miss));
    EXPECT_EQ(bytes, "ab\xE9");
    EXPECT_FALSE(TextToCodePage(U"ab\r\nc\rd\u2603", page, bytes, &miss));
    EXPECT_EQ(miss.Char, U'\u2603');
    EXPECT_EQ(miss.Line, 3u);
    EXPECT_EQ(miss.Column, 2u);

    // For drawing: one byte per character, '?' and a hole where the page has none.
    const PagedText paged = TextToCodePageWithHoles(U"\u2603a\r\n\u00E9\u0142\u0142", page);
    EXPECT_EQ(paged.Bytes, "?a\r\n\xE9??");
    // Indexes into Bytes, CR and LF counted: the two misses after the byte at 4 are 5 and 6.
    EXPECT_EQ(paged.Holes, (std::vector<size_t>{0, 5, 6}));
    EXPECT_EQ(paged.Miss.Char, U'\u2603');
    EXPECT_EQ(paged.Miss.Line, 1u);
    EXPECT_EQ(paged.Miss.Column, 1u);
    const PagedText later = TextToCodePageWithHoles(U"ab\r\n\u00E9\u0142", page);
    EXPECT_EQ(later.Miss.Line, 2u);
    EXPECT_EQ(later.Miss.Column, 2u);
    const PagedText whole = TextToCodePageWithHoles(U"ab\u00E9", page);
    EXPECT_EQ(whole.Bytes, "ab\xE9");
    EXPECT_TRUE(whole.Holes.empty());
}

}  // namespace
