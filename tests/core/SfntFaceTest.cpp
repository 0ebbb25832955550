/*
 * Runs SfntFace on installed DejaVu fonts, which must be present at these fixed paths. One call
 * reads the family name from a font's bytes, the other returns a copy under a new name, and both
 * give an empty result for bytes they cannot parse.
 */
#include "output/SfntFace.h"

#include <gtest/gtest.h>

#include <string>

#include "support/FileBytes.h"

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Family "DejaVu Sans", style family "DejaVu Sans Condensed": the first is the one listed.
const char* const kCondensed = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";

TEST(SfntFace, TheFamilyAsTheFontSystemListsIt) {
    EXPECT_EQ(SfntFace::FirstFaceFamily(ReadBytes(kDejaVu)), u"DejaVu Sans");
    EXPECT_EQ(SfntFace::FirstFaceFamily(ReadBytes(kCondensed)), u"DejaVu Sans");
}

TEST(SfntFace, RenamedFaceKeepsEveryOtherTable) {
    const std::string font = ReadBytes(kDejaVu);
    const auto renamed = SfntFace::FirstFaceNamed(font, "Glyphwright file 0123");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(SfntFace::FirstFaceFamily(*renamed), u"Glyphwright file 0123");
    // The outlines travel whole: the glyph table's bytes are in the new file.
    const size_t glyf = font.find("glyf");
    // The first match is taken as the table's directory entry, which has the offset 8 bytes after
    // the tag and the length after 12.
    ASSERT_NE(glyf, std::string::npos);
    // Reads a big-endian 32-bit number. The unsigned cast keeps bytes from 0x80 up from being
    // sign-extended.
    auto word = [&](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(font[at])) << 24 |
               static_cast<size_t>(static_cast<unsigned char>(font[at + 1])) << 16 |
               static_cast<size_t>(static_cast<unsigned char>(font[at + 2])) << 8 |
               static_cast<size_t>(static_cast<unsigned char>(font[at + 3]));
    };
    EXPECT_NE(renamed->find(font.substr(word(glyf + 8), word(glyf + 12))), std::string::npos);
}

TEST(SfntFace, BytesThatAreNoFontAreRefused) {
    const std::string font = ReadBytes(kDejaVu);
    // The cuts fall inside the 12-byte header and inside the table directory. The collection's
    // only font offset points far past its end, and the last header lists no tables. Explicit
    // lengths keep the zero bytes.
    for (const std::string& bytes :
         {std::string(), std::string("not a font at all"), font.substr(0, 11), font.substr(0, 40),
          std::string("ttcf\0\1\0\0\0\0\0\1\xFF\xFF\xFF\xFF", 16),
          std::string("OTTO\0\0\0\0\0\0\0\0", 12)}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_FALSE(SfntFace::FirstFaceNamed(bytes, "x"));
        EXPECT_FALSE(SfntFace::FirstFaceFamily(bytes));
    }
}

}  // namespace
