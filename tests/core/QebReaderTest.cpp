/*
 * Checks that the reader turns QEB bytes into the right fields, pixels and mask levels, and
 * refuses malformed input with its own error number. Font builds a small valid file in memory, RAW
 * or RLE, and the tests parse it as it is, damage it at fixed offsets, or write it to a temporary
 * directory to go through ReadQebFile. Those offsets depend on the exact layout Font produces, so
 * a change to its tables or sections must be carried into the damage cases.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "output/QebReader.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Overwrites four bytes, lowest first, and never grows the string, so at + 4 must lie within it.
// The cast to unsigned gives negative values their two's complement bytes: -1 is stored as FF FF
// FF FF.
void Put32(std::string& b, size_t at, int32_t v) {
    for (size_t i = 0; i < 4; ++i) {
        b[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    }
}

void Append(std::string& b, const Bytes& bytes) {
    b.append(bytes.begin(), bytes.end());
}

// A 3 x 2 strip of two characters (widths 2 and 1): a white row over red, red, green; and a
// 5 x 3 mask (both increments 1). Offsets and length are filled in as a writer would.
std::string Font(bool rle, bool mask) {
    // Bytes not set below stay zero; that includes the fourth byte of the signature, which the
    // "signature" case damages.
    std::string b(76, '\0');
    b.replace(0, 3, "QEB");
    b[4] = 1;
    // The RLE bit of the mask is set only when there is a mask. RAW with mask gives 0x00A5, RLE
    // with mask 0x00AF.
    const int flags =
        0x0021 | 0x0080 | (rle ? 0x0002 : 0) | (mask ? 0x0004 : 0) | (mask && rle ? 0x0008 : 0);
    b[5] = static_cast<char>(flags & 0xFF);
    b[6] = static_cast<char>(flags >> 8);
    b[7] = 12;
    b.replace(8, 5, "Tiny!");
    b[52] = '\xC1';  // transparent green
    b[53] = '\x07';
    b[54] = 1;
    b[58] = 3;  // W
    b[60] = 2;  // H
    b[61] = 4;
    b[62] = 2;
    b[63] = 2;
    b[64] = 2;
    b[65] = mask ? 1 : 0;
    b[66] = mask ? 1 : 0;
    b[67] = '\xFD';  // -3
    b[71] = '\xFF';  // -1
    b[72] = 2;
    b[73] = 2;
    // Four tables of one byte per character: codes, widths, left indents (-1, 1) and right indents
    // (0, -2). They end at 76 + 8 = 84, where the strip starts.
    Append(b, {'A', 'B', 2, 1, 0xFF, 1, 0, 0xFE});
    Put32(b, 44, static_cast<int32_t>(b.size()));
    if (rle) {
        // The top three bits of a byte are the run length, the low five the value. Each row is
        // stored as all its reds, then greens, then blues: 0x7F is three pixels of 31, and the
        // second row reads 2 x 31, 1 x 0 for red, 2 x 0, 1 x 31 for green, 3 x 0 for blue.
        Append(b, {0x7F, 0x7F, 0x7F, 0x5F, 0x20, 0x40, 0x3F, 0x60});
    } else {
        Append(b, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0xF8, 0x01, 0xF8, 0xC1, 0x07});
    }
    if (mask) {
        Put32(b, 48, static_cast<int32_t>(b.size()));
        if (rle) {
            // Runs stop at the row end, so the five zeros of the first row (0xA0) and the zero
            // that opens the second (0x20) are separate runs.
            Append(b, {0xA0, 0x20, 0x7F, 0x20, 0xA5});
        } else {
            Append(b, {0, 0, 0, 0, 0, 0, 31, 31, 31, 0, 5, 5, 5, 5, 5});
        }
    }
    // Stored last, because the length is known only once every section is in place.
    Put32(b, 40, static_cast<int32_t>(b.size()));
    return b;
}

// What both storage forms must decode to. Every word has its lowest bit set, since RLE carries
// only the three five-bit components and could not reproduce a cleared one.
const std::vector<uint16_t> kPixels = {0xFFFF, 0xFFFF, 0xFFFF, 0xF801, 0xF801, 0x07C1};
const std::vector<uint8_t> kLevels = {0, 0, 0, 0, 0, 0, 31, 31, 31, 0, 5, 5, 5, 5, 5};

TEST(QebReader, ReadsEveryFieldOfARawFontWithMask) {
    const QebFont f = ReadQeb(Font(false, true));
    EXPECT_EQ(f.Version, 1);
    EXPECT_EQ(f.Flags, 0x00A5);
    EXPECT_TRUE(f.Has(QebFlag::Mask));
    EXPECT_FALSE(f.Has(QebFlag::BitmapRle));
    EXPECT_EQ(f.FontSize, 12);
    EXPECT_EQ(f.FontName, "Tiny!");
    EXPECT_EQ(f.FileSize, 76 + 8 + 12 + 15);
    EXPECT_EQ(f.BitmapOffset, 84);
    EXPECT_EQ(f.MaskOffset, 96);
    EXPECT_EQ(f.TransparentColor, 0x07C1);
    EXPECT_EQ(f.ShadowColor, 0x0001);
    EXPECT_EQ(f.BitmapWidth, 3);
    EXPECT_EQ(f.BitmapHeight, 2);
    EXPECT_EQ(f.DefaultWidth, 4);
    EXPECT_EQ(f.MaxCharHeight, 2);
    EXPECT_EQ(f.MaskWidthInc, 1);
    EXPECT_EQ(f.ShadowOX, -3);
    EXPECT_EQ(f.LineSeparation, -1);
    EXPECT_EQ(f.CharSeparation, 2);
    EXPECT_EQ(f.CharCount, 2);
    EXPECT_EQ(f.Chars, "AB");
    EXPECT_EQ(f.Widths, (std::vector<uint8_t>{2, 1}));
    EXPECT_EQ(f.LeftIndents, (std::vector<int8_t>{-1, 1}));
    EXPECT_EQ(f.RightIndents, (std::vector<int8_t>{0, -2}));
    EXPECT_EQ(f.Pixels, kPixels);
    EXPECT_EQ(f.Pixel(2, 1), 0x07C1);
    EXPECT_EQ(f.BitmapDataSize, 12u);
    // Each cell is widened by the increment: (2 + 1) + (1 + 1) = 5. The height grows once, 2 + 1 =
    // 3.
    EXPECT_EQ(f.MaskWidth, 5);
    EXPECT_EQ(f.MaskHeight, 3);
    EXPECT_EQ(f.MaskLevels, kLevels);
    EXPECT_EQ(f.MaskDataSize, 15u);
}

TEST(QebReader, RleDecodesToTheSamePixels) {
    const QebFont f = ReadQeb(Font(true, true));
    EXPECT_EQ(f.Pixels, kPixels);
    EXPECT_EQ(f.BitmapDataSize, 8u);
    EXPECT_EQ(f.MaskLevels, kLevels);
    const QebFont plain = ReadQeb(Font(true, false));
    EXPECT_EQ(plain.Pixels, kPixels);
    EXPECT_EQ(plain.MaskOffset, 0);
    EXPECT_TRUE(plain.MaskLevels.empty());
}

TEST(QebReader, NameOfThirtyTwoCharactersHasNoZero) {
    std::string b = Font(false, false);
    // The name fills its field up to byte 39, so only the field's length can end it; reading on to
    // a zero would run into the file size.
    b.replace(8, 32, std::string(32, 'x'));
    EXPECT_EQ(ReadQeb(b).FontName, std::string(32, 'x'));
}

TEST(QebReader, RefusesDamagedFiles) {
    struct Case {
        const char* name;
        bool rle;
        std::function<void(std::string&)> damage;
        const char* says = "";  // in the message, where it matters
    };
    const Case cases[] = {
        {"shorter than a header", false, [](std::string& b) { b.resize(75); }},
        {"empty", false, [](std::string& b) { b.clear(); }},
        {"signature", false, [](std::string& b) { b[3] = ' '; }},
        {"version", false, [](std::string& b) { b[4] = 2; }},
        {"8-bit colour", false,
         [](std::string& b) {
             b[5] = 0x20;  // bit 0 clear
             // 596 is where the strip would start after a 512-byte palette, so the offset agrees
             // with the changed flags.
             Put32(b, 44, 76 + 8 + 512);
         }},
        {"bitmap offset", false, [](std::string& b) { Put32(b, 44, 85); }},
        {"truncated", false, [](std::string& b) { b.pop_back(); }},
        {"stray bytes after the end", false, [](std::string& b) { b += '\0'; }},
        {"negative file size", false, [](std::string& b) { Put32(b, 40, -1); }},
        {"width table disagrees", false, [](std::string& b) { b[78] = 3; }},
        {"negative width", false,
         [](std::string& b) {
             // Width 0x8000, which is -32768 as a signed 16-bit value.
             b[58] = 0;
             b[59] = '\x80';
         }},
        {"mask offset outside", false, [](std::string& b) { Put32(b, 48, 1 << 30); }},
        {"mask offset before the bitmap", false, [](std::string& b) { Put32(b, 48, 10); }},
        {"mask offset without mask", false,
         [](std::string& b) {
             // Clears the mask flag but leaves the mask offset at 96.
             b[5] = 0x21;
             b[6] = 0;
         }},
        // Sections one byte short: not one byte read past them.
        {"raw strip short", false, [](std::string& b) { Put32(b, 48, 95); },
         "the bitmap data ends too early"},
        {"raw mask short", false,
         [](std::string& b) {
             b.pop_back();
             // The stored size follows the shortened file, so that the missing mask level is what
             // gets reported and not a wrong length.
             Put32(b, 40, static_cast<int32_t>(b.size()));
         },
         "the mask data ends too early"},
        {"mask level above 31", false, [](std::string& b) { b.back() = 32; }},
        {"negative mask size", false, [](std::string& b) { b[66] = '\xFD'; }},
        {"run crosses the row end", true, [](std::string& b) { b[84] = '\xFF'; }},
        {"run of length 0", true,
         [](std::string& b) {
             // With the top three bits zero the length is taken from the next byte, which is zero
             // too.
             b[84] = 0x1F;
             b[85] = 0;
         }},
        {"rle strip ends early", true, [](std::string& b) { Put32(b, 48, 91); },
         "the bitmap data ends too early"},
        {"rle strip has bytes left", true,
         [](std::string& b) {
             // An extra run after a complete strip. The mask offset and file size move along with
             // it, leaving the surplus byte as the only fault.
             b.insert(92, 1, '\x20');
             Put32(b, 48, 93);
             Put32(b, 40, static_cast<int32_t>(b.size()));
         }},
        {"rle mask ends early", true,
         [](std::string& b) {
             b.pop_back();
             Put32(b, 40, static_cast<int32_t>(b.size()));
         },
         "the mask data ends too early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = Font(c.rle, true);
        c.damage(bytes);
        try {
            ReadQeb(bytes);
            ADD_FAILURE() << "accepted";
        } catch (const AppError& error) {
            EXPECT_EQ(error.Number, kQebInvalidFormatError);
            EXPECT_EQ(error.Description.rfind("Invalid QEB file: ", 0), 0u) << error.Description;
            // Cases without an expected text have "", which is found in any message, so this check
            // passes for them.
            EXPECT_NE(error.Description.find(c.says), std::string::npos) << error.Description;
        }
    }
}

// Every prefix and every single changed byte of a small font either parses or is refused with
// the reader's own error; a sanitizer build also sees that nothing outside the bytes is read.
TEST(QebReader, SurvivesEveryTruncationAndByteChange) {
    for (const bool rle : {false, true}) {
        const std::string good = Font(rle, true);
        for (size_t length = 0; length < good.size(); ++length) {
            const std::string prefix = good.substr(0, length);
            // Prefixes have no valid outcome, as the stored file size no longer matches the
            // length.
            EXPECT_THROW(ReadQeb(prefix), AppError) << length;
        }
        for (size_t at = 0; at < good.size(); ++at) {
            for (int value = 0; value < 256; ++value) {
                std::string bytes = good;
                bytes[at] = static_cast<char>(value);
                try {
                    const QebFont f = ReadQeb(bytes);
                    // A changed byte may still give a valid font, for instance another colour, so
                    // only the agreement between size and pixel count is checked. Any other
                    // exception type escapes the catch and fails the test.
                    EXPECT_EQ(f.Pixels.size(), static_cast<size_t>(f.Width) * f.Height);
                } catch (const AppError& error) {
                    EXPECT_EQ(error.Number, kQebInvalidFormatError);
                }
            }
        }
    }
}

TEST(QebReader, ReadsFilesAndNamesThemInErrors) {
    TempDir dir;
    const std::string path = dir.File("tiny.qeb");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path, std::ios::binary) << Font(true, true);
    EXPECT_EQ(ReadQebFile(path).MaskLevels, kLevels);

    std::ofstream(dir.File("bad.qeb"), std::ios::binary) << "QEB";
    try {
        ReadQebFile(dir.File("bad.qeb"));
        ADD_FAILURE() << "accepted";
    } catch (const AppError& error) {
        EXPECT_EQ(error.Number, kQebInvalidFormatError);
        EXPECT_NE(error.Description.find("bad.qeb"), std::string::npos);
    }
    // A path that does not exist and a directory: there is no content to judge, so the error must
    // differ from the format error yet still name the path.
    for (const std::string& missing : {dir.File("none.qeb"), dir.Path().string()}) {
        try {
            ReadQebFile(missing);
            ADD_FAILURE() << "accepted " << missing;
        } catch (const AppError& error) {
            EXPECT_NE(error.Number, kQebInvalidFormatError);
            EXPECT_NE(error.Description.find(missing), std::string::npos);
        }
    }
}

}  // namespace
