/*
 * Exports fonts with WriteQebFont and reads the result back through QebHeader, ReadQeb or fixed
 * byte offsets, comparing it with what the font itself reports or draws. Expected pixels come from
 * the font's own generator calls on a separate surface, turned into the file's 16-bit words and
 * 5-bit levels, so a mismatch points at the encoding rather than the drawing. Where a write must
 * fail, the tests look at the error number and at what is left in the folder. The fixture gives
 * each test its own temporary folder and drawing surface.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/Project.h"
#include "output/QebFormat.h"
#include "output/QebReader.h"
#include "output/QebWriter.h"
#include "support/ErrorNumberOf.h"
#include "support/FakeSurface.h"
#include "support/FileBytes.h"
#include "support/MeasuringFake.h"
#include "support/TempDir.h"

namespace {

// The size check does not stop the test, so a short file is padded with zeros to HeaderSize; Parse
// gets a bare pointer and would otherwise read past the end of the string.
QebHeader HeaderOf(const std::string& bytes) {
    EXPECT_GE(bytes.size(), Qeb::HeaderSize);
    std::string header = bytes.substr(0, Qeb::HeaderSize);
    header.resize(Qeb::HeaderSize, '\0');
    return QebHeader::Parse(reinterpret_cast<const uint8_t*>(header.data()));
}

// The reserved bytes, which the record does not hold.
std::string ReservedBytes(const std::string& bytes) {
    // The second pair closes the 76-byte header. substr throws when the file ends before byte 74.
    return bytes.substr(56, 2) + bytes.substr(74, 2);
}

// Gives a surface in the form of QebFont::Pixels, one word per pixel. The blue 0xFF0000, for
// instance, becomes 0x003F: 31 in the five blue bits, with the lowest bit set.
std::vector<uint16_t> WordsOf(const Surface& s) {
    std::vector<uint32_t> pixels;
    s.ReadPixels(pixels);
    std::vector<uint16_t> words;
    for (const uint32_t p : pixels) {
        words.push_back(static_cast<uint16_t>(Project::ColorToGP32(static_cast<int32_t>(p), 1)));
    }
    return words;
}

// Gives a mask in the form of QebFont::MaskLevels, one level of 0 to 31 per pixel. With invert a
// full component of 31 becomes 0, so dark pixels on a white mask count as the high levels.
std::vector<uint8_t> LevelsOf(const Surface& s, bool invert) {
    std::vector<uint32_t> pixels;
    s.ReadPixels(pixels);
    std::vector<uint8_t> levels;
    for (const uint32_t p : pixels) {
        const uint8_t v = Project::ColorComponent5(static_cast<int32_t>(p), 1);
        levels.push_back(invert ? static_cast<uint8_t>(31 - v) : v);
    }
    return levels;
}

class QebWriter : public ::testing::Test {
  protected:
    // Paths are the same on each call within a test, so Options(true).Path also finds the file
    // after a write. The retouched bitmap names keep their defaults until a test sets them.
    QebWriteOptions Options(bool rle) const {
        QebWriteOptions options;
        options.Path = dir_.File("font.qeb");
        options.RLE = rle;
        return options;
    }

    // No test here passes this to a font; it has to be alive while a Lettrix measures its
    // characters.
    MeasuringFake measure_;
    // The writer's drawing surface in each call. The tests never draw on it themselves, so
    // whatever it holds afterwards was left by WriteQebFont.
    FakeSurface picTemp_;
    TempDir dir_;
};

struct RoundTrip {
    const char* name;
    std::function<void(Lettrix&)> setup;
    uint16_t flags;   // besides 16-bit colour, indents and the encoding bits
    int distributed;  // 0, or the Count of a retouched strip drawn From 2
};

TEST_F(QebWriter, DecodesToTheRenderedPixels) {
    // The expected flags add up from the setup: 0x0080 goes away when Proportional is off, italic
    // brings 0x0800, and masked with postprocessed brings 0x0044, so that row has 0x0080 + 0x0044
    // = 0x00C4.
    const RoundTrip cases[] = {
        {"default", [](Lettrix&) {}, 0x0080, 0},
        {"wider and taller cells",
         [](Lettrix& f) {
             f.CharWidthInc = 3;
             f.CharHeightInc = 5;
         },
         0x0080, 0},
        {"italic", [](Lettrix& f) { f.SetItalic(true); }, 0x0880, 0},
        {"masked postprocessed",
         [](Lettrix& f) {
             f.Postprocessed = true;
             f.Masked = true;
             f.MaskWidthInc = 2;
             f.MaskHeightInc = 2;
         },
         0x00C4, 0},
        {"distributed retouched strip and mask",
         [](Lettrix& f) {
             f.Postprocessed = true;
             f.Masked = true;
             f.InvertMask = false;
             f.Proportional = false;
             f.MaskWidthInc = 1;
         },
         0x0044, 3},
    };
    for (const RoundTrip& c : cases) {
        // Both encodings must decode to the same pixels. The font is built anew for each, so
        // nothing carries over from the previous run.
        for (const bool rle : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (rle ? " RLE" : " RAW"));
            Lettrix font;
            c.setup(font);
            QebWriteOptions options = Options(rle);
            FakeSurface drawn;
            std::vector<uint16_t> strip;
            std::vector<uint8_t> mask;
            // Part 2 of 3 holds only its own share of the characters, on a strip of full size. It
            // therefore differs from the complete strip the writer would draw, and matching it
            // shows that the pixels came from the saved files.
            if (c.distributed != 0) {
                options.BitmapFilename = dir_.File("strip.bmp");
                options.MaskFilename = dir_.File("strip_mask.bmp");
                font.QebGenerateBitmap(drawn, static_cast<int16_t>(c.distributed), 2, false);
                drawn.SaveImage(options.BitmapFilename);
                // Taken now because the mask is drawn next on the same surface and replaces the
                // strip.
                strip = WordsOf(drawn);
                font.QebGenerateMask(drawn, static_cast<int16_t>(c.distributed), 2, false);
                drawn.SaveImage(options.MaskFilename);
                mask = LevelsOf(drawn, font.InvertMask);
            } else {
                // Part 1 of 1 is the whole font, which is what the writer has to draw when it is
                // given no retouched files.
                font.QebGenerateBitmap(drawn, 1, 1, false);
                strip = WordsOf(drawn);
                if (font.Masked) {
                    font.QebGenerateMask(drawn, 1, 1, false);
                    mask = LevelsOf(drawn, font.InvertMask);
                }
            }

            WriteQebFont(font, picTemp_, options, nullptr);
            const std::string bytes = ReadBytes(options.Path);
            const QebFont q = ReadQeb(bytes);

            const size_t n = font.FontChars().size();
            const int w = font.QebGetBitmapWidth();
            const int h = font.QebGetBitmapHeight(false);
            // The mask has an RLE bit of its own, set only when there is a mask. The masked
            // postprocessed row gives 0x0021 + 0x00C4 = 0x00E5 raw, and 0x00EF with 0x0002 and
            // 0x0008 added for RLE.
            uint16_t flags = 0x0021 | c.flags | (rle ? 0x0002 : 0);
            if (font.Masked && rle) {
                flags |= 0x0008;
            }
            const QebHeader header = HeaderOf(bytes);
            EXPECT_TRUE(header.HasSignature);
            EXPECT_EQ(header.Version, 1);
            EXPECT_EQ(header.Flags, flags);
            EXPECT_EQ(header.FontSize, 10);  // 9.75 points
            EXPECT_EQ(q.FontName, font.Name());
            EXPECT_EQ(header.FileSize, static_cast<int32_t>(bytes.size()));
            // Four tables of one byte per character follow the 76-byte header: characters, widths,
            // left indents and right indents. Three characters would put the bitmap at 76 + 12 =
            // 88.
            EXPECT_EQ(header.BitmapOffset, static_cast<int32_t>(76 + 4 * n));
            // The mask follows the bitmap data directly, so its offset depends on the encoded
            // size, not on the pixel count. Zero stands for no mask.
            EXPECT_EQ(header.MaskOffset,
                      font.Masked ? static_cast<int32_t>(76 + 4 * n + q.BitmapDataSize) : 0);
            EXPECT_EQ(header.TransparentColor, 0x07C1);
            EXPECT_EQ(header.ShadowColor, 0x0001);
            EXPECT_EQ(ReservedBytes(bytes), std::string(4, '\0'));
            EXPECT_EQ(header.BitmapWidth, w);
            EXPECT_EQ(header.BitmapHeight, h);
            EXPECT_EQ(q.DefaultWidth, font.QebDefaultWidth());
            EXPECT_EQ(q.DefaultHeight, font.QebDefaultHeight());
            EXPECT_EQ(q.MaxCharWidth, font.QebMaxCharWidth());
            EXPECT_EQ(q.MaxCharHeight, font.QebMaxCharHeight());
            EXPECT_EQ(q.MaskWidthInc, font.MaskWidthInc);
            EXPECT_EQ(q.MaskHeightInc, font.MaskHeightInc);
            EXPECT_EQ(q.LineSeparation, font.LineSep());
            EXPECT_EQ(header.CharCount, n);
            EXPECT_EQ(bytes.substr(76, n), font.FontChars());
            EXPECT_EQ(bytes.substr(76 + n, n), font.QebCharWidths());
            EXPECT_EQ(bytes.substr(76 + 2 * n, n), font.CharLeftIndents());
            EXPECT_EQ(bytes.substr(76 + 3 * n, n), font.CharRightIndents());

            // These two stop the test, since comparing pixels and data sizes makes no sense for a
            // strip of another size.
            ASSERT_EQ(q.Width, w);
            ASSERT_EQ(q.Height, h);
            EXPECT_TRUE(q.Pixels == strip);
            if (font.Masked) {
                EXPECT_EQ(q.MaskWidth, font.QebGetMaskWidth());
                EXPECT_EQ(q.MaskHeight, font.QebGetMaskHeight());
                EXPECT_TRUE(q.MaskLevels == mask);
            } else {
                EXPECT_TRUE(q.MaskLevels.empty());
            }
            // Only raw data has a size known in advance: two bytes for a bitmap pixel and one for
            // a mask pixel. A 10 x 4 strip would take 80 bytes.
            if (!rle) {
                EXPECT_EQ(q.BitmapDataSize, 2u * w * h);
                EXPECT_EQ(q.MaskDataSize, static_cast<size_t>(q.MaskWidth) * q.MaskHeight);
            }
            // Header, tables and raw strip account for the whole file, so there is no padding
            // between them and nothing after the last pixel.
            if (!rle && !font.Masked) {
                EXPECT_EQ(bytes.size(), 76 + 4 * n + 2u * w * h);
            }
        }
    }
}

TEST_F(QebWriter, HeaderCarriesNameStylesAndShadow) {
    Lettrix font;
    font.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");  // 32: no room for a zero
    // Written as 10 below, while 9.75 also gives 10 in the round trip: sizes are rounded, not cut,
    // but this exact half does not go up.
    font.SetSize(10.5f);
    font.SetBold(true);
    font.SetUnderline(true);
    font.SetStrikethrough(true);
    font.Proportional = false;
    font.Serif = true;
    font.Script = true;
    font.Masked = true;
    font.ShadowMask = true;
    font.ShadowOX = -3;
    font.ShadowOY = 4;
    // The two ends of a signed byte, which must come back with their signs.
    font.ShadowXPos = -128;
    font.ShadowYPos = 127;
    // Colours hold red in the lowest byte. Pure red becomes 31 in the top five bits plus the
    // lowest bit, 0xF801; the blue below becomes 0x003F.
    font.ShadowColor = 0x0000FF;
    font.TransColor = 0xFF0000;
    font.CharSepExtra = -2;
    font.LineSepExtra = 3;
    WriteQebFont(font, picTemp_, Options(true), nullptr);
    const std::string b = ReadBytes(Options(true).Path);
    const QebHeader h = HeaderOf(b);
    // Bits 0x0040, 0x0080 and 0x0800 stay clear because the font is not postprocessed,
    // proportional or italic.
    EXPECT_EQ(h.Flags, 0x0001 | 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x0020 | 0x0100 | 0x0200 |
                           0x0400 | 0x1000 | 0x2000);
    EXPECT_EQ(h.FontSize, 10);
    EXPECT_EQ(h.NameField, font.Name());
    EXPECT_EQ(h.TransparentColor, 0x003F);
    EXPECT_EQ(h.ShadowColor, 0xF801);
    EXPECT_EQ(h.ShadowOX, -3);
    EXPECT_EQ(h.ShadowOY, 4);
    EXPECT_EQ(h.ShadowXPos, -128);
    EXPECT_EQ(h.ShadowYPos, 127);
    // LineSep() does not include LineSepExtra; the header holds the sum.
    EXPECT_EQ(h.LineSeparation, font.LineSep() + 3);
    EXPECT_EQ(h.CharSeparation, -2);

    // Written over the file with the 32-byte name. The 5 letters must be followed by 27 zeros,
    // with nothing left of the longer name.
    font.SetName("Short");
    WriteQebFont(font, picTemp_, Options(true), nullptr);
    const std::string shorter = ReadBytes(Options(true).Path);
    EXPECT_EQ(HeaderOf(shorter).NameField, std::string("Short") + std::string(27, '\0'));
}

// A retouched bitmap of another layout (an older cell size, a cropped picture) would lose
// characters or put them in the wrong places: it is refused, naming the file and the size.
TEST_F(QebWriter, RetouchedBitmapsOfAnotherSizeAreRefused) {
    Lettrix font;
    font.SetChars("ABC");
    font.Postprocessed = true;
    font.Masked = true;
    const int width = font.QebGetBitmapWidth();
    const int height = font.QebGetBitmapHeight(false);
    const int maskWidth = font.QebGetMaskWidth();
    const int maskHeight = font.QebGetMaskHeight();
    struct Case {
        bool mask;
        int w, h;
    };
    // One pixel too wide is refused just like one too narrow or too low, so the size has to match
    // exactly. Each row spoils one picture and gives the other its right size, which ties the
    // error to the file it names.
    for (const Case& c : {Case{false, 2, 3}, Case{false, width + 1, height},
                          Case{false, width, height - 1}, Case{true, maskWidth - 1, maskHeight}}) {
        SCOPED_TRACE(testing::Message() << c.mask << " " << c.w << "x" << c.h);
        QebWriteOptions options = Options(false);
        options.BitmapFilename = dir_.File("strip.bmp");
        options.MaskFilename = dir_.File("mask.bmp");
        FakeSurface strip;
        strip.SetSize(c.mask ? width : c.w, c.mask ? height : c.h);
        strip.SaveImage(options.BitmapFilename);
        FakeSurface mask;
        mask.SetSize(c.mask ? c.w : maskWidth, c.mask ? c.h : maskHeight);
        mask.SaveImage(options.MaskFilename);
        WriteBytes(options.Path, "old");
        // Caught by hand because the description is compared as well as the number.
        try {
            WriteQebFont(font, picTemp_, options, nullptr);
            ADD_FAILURE() << "written";
        } catch (const AppError& error) {
            const int wantW = c.mask ? maskWidth : width;
            const int wantH = c.mask ? maskHeight : height;
            EXPECT_EQ(error.Number, ErrorNumber::InvalidPicture);
            EXPECT_EQ(
                error.Description,
                "Invalid picture: " + (c.mask ? options.MaskFilename : options.BitmapFilename) +
                    " is " + std::to_string(c.w) + "x" + std::to_string(c.h) +
                    " pixels, but the font's layout needs " + std::to_string(wantW) + "x" +
                    std::to_string(wantH) + "; generate the bitmaps again and retouch those");
        }
        EXPECT_EQ(ReadBytes(options.Path), "old");
        // A refused picture must not stay loaded on the caller's surface.
        EXPECT_EQ(picTemp_.PictureWidth(), 0);
    }
}

// The retouched strip must not linger on the surface under the mask drawn after it.
TEST_F(QebWriter, MaskDrawnAfterARetouchedStripIsClean) {
    Lettrix font;
    font.SetChars("AB");
    font.Postprocessed = true;
    font.Masked = true;
    FakeSurface drawn;
    // The expected mask comes from a surface that never held a strip.
    font.QebGenerateMask(drawn, 1, 1, false);
    const std::vector<uint8_t> mask = LevelsOf(drawn, font.InvertMask);
    // Every pixel of the strip is blue, so any part of it left under the mask would change the
    // levels.
    FakeSurface blue;
    blue.SetSize(font.QebGetBitmapWidth(), font.QebGetBitmapHeight(false));
    blue.SetBackColor(0xFF0000);
    blue.Cls();
    QebWriteOptions options = Options(true);
    options.BitmapFilename = dir_.File("blue.bmp");
    // No file of this name is created, so the writer has to draw the mask itself, on the surface
    // the strip was loaded into.
    options.MaskFilename = dir_.File("missing_mask.bmp");
    blue.SaveImage(options.BitmapFilename);
    WriteQebFont(font, picTemp_, options, nullptr);
    const QebFont q = ReadQebFile(options.Path);
    EXPECT_EQ(q.Pixels, std::vector<uint16_t>(q.Pixels.size(), 0x003F));
    EXPECT_TRUE(q.MaskLevels == mask);
}

// The name field takes 32 bytes and this name has 33. The empty folder shows that the name is
// checked before even a partial file is created.
TEST_F(QebWriter, LongNameIsRefusedBeforeAnyFileExists) {
    Lettrix font;
    font.SetName(std::string(33, 'N'));
    EXPECT_EQ(ErrorNumberOf([&] { WriteQebFont(font, picTemp_, Options(true), nullptr); }),
              ErrorNumber::InvalidArgument);
    EXPECT_EQ(FolderEntries(dir_.Path()).size(), 0u);
}

// A failed export keeps the file it was to replace, and leaves nothing else behind.
TEST_F(QebWriter, FailureKeepsTheOldFile) {
    struct Case {
        const char* name;
        std::function<void(Lettrix&, QebWriteOptions&)> setup;
        int error;
    };
    // Each row spoils one thing in an otherwise default font. The sizes of 256 points and 256
    // characters are each one more than a byte can hold.
    const Case cases[] = {
        {"size", [](Lettrix& f, QebWriteOptions&) { f.SetSize(256.0f); }, ErrorNumber::Overflow},
        {"strip height", [](Lettrix& f, QebWriteOptions&) { f.CharHeightInc = 250; },
         ErrorNumber::Overflow},
        {"too many characters",
         [](Lettrix& f, QebWriteOptions&) { f.SetChars(std::string(256, 'i')); },
         ErrorNumber::Overflow},
        {"character separation", [](Lettrix& f, QebWriteOptions&) { f.CharSepExtra = -257; },
         ErrorNumber::Overflow},
        // Read back as signed, 128 would come out as -128.
        {"mask width increment",
         [](Lettrix& f, QebWriteOptions&) {
             f.Masked = true;
             f.MaskWidthInc = 128;
         },
         ErrorNumber::Overflow},
        {"line separation", [](Lettrix& f, QebWriteOptions&) { f.LineSepExtra = 200; },
         ErrorNumber::Overflow},
        {"negative mask size",
         [](Lettrix& f, QebWriteOptions&) {
             f.Masked = true;
             // -100 fits a signed byte, so this is no overflow; it is the resulting mask height,
             // below zero, that is refused.
             f.MaskHeightInc = -100;
         },
         ErrorNumber::InvalidArgument},
        {"damaged retouched bitmap",
         [this](Lettrix& f, QebWriteOptions& o) {
             f.Postprocessed = true;
             o.BitmapFilename = dir_.File("broken.bmp");
             WriteBytes(o.BitmapFilename, "BM not really");
         },
         ErrorNumber::InvalidPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QebWriteOptions options = Options(true);
        WriteBytes(options.Path, "old font");
        Lettrix font;
        c.setup(font, options);
        // Counted after the setup because the damaged bitmap row adds broken.bmp itself. An equal
        // count afterwards means that the failed export left no extra file.
        const size_t files = FolderEntries(dir_.Path()).size();
        EXPECT_EQ(ErrorNumberOf([&] { WriteQebFont(font, picTemp_, options, nullptr); }), c.error);
        EXPECT_EQ(ReadBytes(options.Path), "old font");
        EXPECT_EQ(FolderEntries(dir_.Path()).size(), files);
    }
    // After all the failures a plain font still goes through the same surface and path, so none of
    // them left a state that blocks the next export.
    Lettrix font;
    WriteQebFont(font, picTemp_, Options(true), nullptr);
    EXPECT_TRUE(Project::IsValidQebHeader(ReadBytes(Options(true).Path)));
}

// The writer reports missing folders instead of creating them.
TEST_F(QebWriter, MissingFolderIsAFileError) {
    Lettrix font;
    QebWriteOptions options = Options(true);
    options.Path = dir_.File("no/such/folder/font.qeb");
    EXPECT_EQ(ErrorNumberOf([&] { WriteQebFont(font, picTemp_, options, nullptr); }),
              ErrorNumber::PathNotFound);
}

}  // namespace
