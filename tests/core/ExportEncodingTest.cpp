/*
 * Encodes a small two-character font in memory and exports the same font to a file, then requires
 * equal bytes. The four passes combine drawn or retouched glyphs with raw or RLE pixels, and share
 * one temporary folder whose files each pass writes again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Lettrix.h"
#include "output/ExportEncoding.h"
#include "output/QebFormat.h"
#include "output/QebWriter.h"
#include "support/FakeSurface.h"
#include "support/FileBytes.h"
#include "support/MeasuringFake.h"
#include "support/TempDir.h"

namespace {

// The in-memory encoding is the file Export writes, byte for byte, retouched strip included.
TEST(ExportEncoding, EqualsTheExportedFile) {
    MeasuringFake measure;
    FakeSurface picTemp;
    TempDir dir;
    for (const bool retouched : {false, true}) {
        for (const bool rle : {false, true}) {
            SCOPED_TRACE(std::string(retouched ? "retouched " : "drawn ") + (rle ? "RLE" : "RAW"));
            Lettrix font;
            font.SetChars("AB");
            font.Postprocessed = retouched;
            font.Masked = true;
            font.MaskWidthInc = 2;
            ExportNames names;
            names.Qeb = dir.File("font.qeb");
            names.Bitmap = dir.File("strip.bmp");
            // Nothing writes this mask, yet the encoded font must still have mask levels, so they
            // cannot come from a file.
            names.Mask = dir.File("no_such_mask.bmp");
            // The blue strip is saved on the drawn passes too. Only Postprocessed may decide
            // whether it is read.
            FakeSurface blue;
            blue.SetSize(font.QebGetBitmapWidth(), font.QebGetBitmapHeight(false));
            blue.SetBackColor(0xFF0000);
            blue.Cls();
            blue.SaveImage(names.Bitmap);

            const EncodedProject encoded = EncodeProject(font, picTemp, names, rle);
            WriteQebFont(font, picTemp, ExportOptions(font, picTemp, names, rle), nullptr);
            EXPECT_EQ(encoded.Bytes, ReadBytes(names.Qeb));
            EXPECT_EQ(encoded.Font.Has(QebFlag::BitmapRle), rle);
            const bool allBlue =
                encoded.Font.Pixels == std::vector<uint16_t>(encoded.Font.Pixels.size(), 0x003F);
            // Colour 0xFF0000 becomes the pixel word 0x003F, so a uniform 0x003F proves the pixels
            // came from the strip.
            EXPECT_EQ(allBlue, retouched);
            EXPECT_FALSE(encoded.Font.MaskLevels.empty());
        }
    }
}

}  // namespace
