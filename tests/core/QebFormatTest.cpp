// The header record against bytes laid out by hand at the offsets of the format, so a slip in
// the one description shows here rather than in every reader and writer alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "output/QebFormat.h"

namespace {

// Every field a different value, in the byte order of the file.
std::string HandLaidHeader() {
    std::string h(76, '\0');
    h.replace(0, 5, std::string("QEB\0\x01", 5));
    h.replace(5, 2, "\x34\x12");  // flags 0x1234
    h[7] = 11;                    // font size
    h.replace(8, 32, std::string("Ab\0cd", 5) + std::string(27, '\0'));
    h.replace(40, 4, "\x01\x02\x03\x04");     // file size 0x04030201
    h.replace(44, 4, "\xC8\x01\x00\x00", 4);  // bitmap offset 456
    h.replace(48, 4, "\xFE\xFF\xFF\xFF");     // mask offset -2
    h.replace(52, 2, "\xC1\x07");             // transparent colour 0x07C1
    h.replace(54, 2, "\x01\xF8");             // shadow colour 0xF801
    h.replace(58, 2, "\xFF\x7F");             // bitmap width 32767
    const unsigned char rest[] = {200, 5, 6, 7, 8, 0x81, 2, 0xFF, 4, 0x80, 127, 0xFE, 3, 95};
    h.replace(60, sizeof rest, reinterpret_cast<const char*>(rest), sizeof rest);
    return h;
}

TEST(QebHeaderRecord, ReadsEveryFieldAtItsOffset) {
    const std::string bytes = HandLaidHeader();
    const QebHeader h = QebHeader::Parse(reinterpret_cast<const uint8_t*>(bytes.data()));
    EXPECT_TRUE(h.HasSignature);
    EXPECT_EQ(h.Version, 1);
    EXPECT_EQ(h.Flags, 0x1234);
    EXPECT_EQ(h.FontSize, 11);
    EXPECT_EQ(h.NameUpToZero(), "Ab");
    EXPECT_EQ(h.NameWithoutZeros(), "Abcd");
    EXPECT_EQ(h.FileSize, 0x04030201);
    EXPECT_EQ(h.BitmapOffset, 456);
    EXPECT_EQ(h.MaskOffset, -2);
    EXPECT_EQ(h.TransparentColor, 0x07C1);
    EXPECT_EQ(h.ShadowColor, 0xF801);
    EXPECT_EQ(h.BitmapWidth, 32767);
    EXPECT_EQ(h.BitmapHeight, 200);
    EXPECT_EQ(h.DefaultWidth, 5);
    EXPECT_EQ(h.DefaultHeight, 6);
    EXPECT_EQ(h.MaxCharWidth, 7);
    EXPECT_EQ(h.MaxCharHeight, 8);
    EXPECT_EQ(h.MaskWidthInc, -127);
    EXPECT_EQ(h.MaskHeightInc, 2);
    EXPECT_EQ(h.ShadowOX, -1);
    EXPECT_EQ(h.ShadowOY, 4);
    EXPECT_EQ(h.ShadowXPos, -128);
    EXPECT_EQ(h.ShadowYPos, 127);
    EXPECT_EQ(h.LineSeparation, -2);
    EXPECT_EQ(h.CharSeparation, 3);
    EXPECT_EQ(h.CharCount, 95);
    // Stored again, the record gives the same bytes, reserved ones zero.
    EXPECT_EQ(h.Bytes(), bytes);
}

TEST(QebHeaderRecord, SignatureNameAndBitmapOffset) {
    std::string bytes = HandLaidHeader();
    bytes[3] = ' ';
    EXPECT_FALSE(QebHeader::Parse(reinterpret_cast<const uint8_t*>(bytes.data())).HasSignature);

    const struct {
        const char* given;
        std::string field;
    } names[] = {
        {"", std::string(32, '\0')},
        {"Arial", "Arial" + std::string(27, '\0')},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
    };
    for (const auto& name : names) {
        QebHeader h;
        h.SetName(name.given);
        EXPECT_EQ(h.NameField, name.field) << name.given;
        EXPECT_EQ(h.Bytes().substr(8, 32), name.field) << name.given;
    }

    const struct {
        uint16_t flags;
        uint8_t count;
        int32_t offset;
    } offsets[] = {
        {0x0021, 95, 456},            // 16-bit with indents, as written
        {0x0001, 95, 76 + 190},       // no indent tables
        {0x0000, 10, 76 + 20 + 512},  // 8-bit: a palette first
        {0x0020, 10, 76 + 40 + 512}, {0x0021, 0, 76},
    };
    for (const auto& c : offsets) {
        EXPECT_EQ(QebHeader::ExpectedBitmapOffset(c.flags, c.count), c.offset)
            << c.flags << " " << int{c.count};
    }
}

}  // namespace
