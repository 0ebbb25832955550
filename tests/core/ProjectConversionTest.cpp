/*
 * Pins down the number conversions and the header check of Project with tables of inputs and
 * expected results. The colour tests cover packing into a 16-bit word and picking one 5-bit
 * component, and the integer tests cover which values wrap into a smaller type and which raise
 * Overflow. For the header check, Header builds a minimal header, and the tests vary its flags,
 * count and offset or spoil single bytes of it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "model/AppError.h"
#include "output/Project.h"
#include "support/ErrorNumberOf.h"

namespace {

TEST(ColorToGP32, ConvertsWindowsColours) {
    struct Case {
        int32_t color;
        int16_t intensity;
        int32_t word;
    };
    // Each component loses its low three bits; red then goes to bits 11 to 15, green to 6 to 10,
    // blue to 1 to 5, and the intensity to bit 0. For 0x123456 red is 0x56 >> 3 = 10, green 6 and
    // blue 2, so the word is 0x5000 + 0x0180 + 0x0004 + 1 = 0x5185.
    const Case cases[] = {
        {0x00FF00, 1, 0x07C1},    // pure green, the default transparent colour
        {0xFFFFFF, 1, 0xFFFF},    // white
        {0x000000, 1, 0x0001},    // black
        {0x0000FF, 1, 0xF801},    // red lives in the low byte
        {0xFF0000, 1, 0x003F},    // blue in the third
        {0x070707, 1, 0x0001},    // components below 8 vanish
        {0xF8F8F8, 1, 0xFFFF},    // the low three bits are dropped, never rounded
        {0xFFFFFF, 0, 0xFFFE},    // intensity 0 clears bit 0 only
        {0x7F123456, 1, 0x5185},  // the top byte plays no part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(Project::ColorToGP32(c.color, c.intensity), c.word);
    }
}

TEST(ColorComponent5, PicksThePlaneAndDropsTheLowBits) {
    const int32_t color = 0x10F807;  // blue 0x10, green 0xF8, red 0x07
    // Planes count from 1 as red, green and blue; red 0x07 is below 8 and gives 0. Other plane
    // numbers give 0 as well, even for white.
    EXPECT_EQ(Project::ColorComponent5(color, 1), 0);
    EXPECT_EQ(Project::ColorComponent5(color, 2), 31);
    EXPECT_EQ(Project::ColorComponent5(color, 3), 2);
    EXPECT_EQ(Project::ColorComponent5(0x0000FF, 1), 31);
    EXPECT_EQ(Project::ColorComponent5(0x000008, 1), 1);
    for (const int16_t plane : {0, 4, -1}) {
        EXPECT_EQ(Project::ColorComponent5(0xFFFFFF, plane), 0) << plane;
    }
}

TEST(SignedToByte, WrapsNegativesAndRefusesWhatDoesNotFit) {
    // The accepted range is -256 to 255, and negatives have 256 added: -129 becomes 127 and -256
    // becomes 0.
    const std::pair<int32_t, int> cases[] = {{-256, 0}, {-129, 127}, {-128, 128}, {-1, 255},
                                             {0, 0},    {127, 127},  {128, 128},  {255, 255}};
    for (const auto& [value, byte] : cases) {
        EXPECT_EQ(Project::SignedToByte(value), byte) << value;
    }
    for (const int32_t value : {-257, 256, -32768, 32767}) {
        EXPECT_EQ(ErrorNumberOf([value] { Project::SignedToByte(value); }), ErrorNumber::Overflow)
            << value;
    }
}

TEST(WordToInteger, KeepsTheSixteenBitsAndRefusesWhatDoesNotFit) {
    // The accepted range is -32768 to 65535, signed and unsigned 16-bit values together. Above
    // 32767 the value drops by 65536, so 0xFFFF becomes -1.
    const std::pair<int32_t, int16_t> cases[] = {{-32768, -32768}, {-1, -1},        {0, 0},
                                                 {32767, 32767},   {32768, -32768}, {0xFFFF, -1},
                                                 {0x07C1, 0x07C1}};
    for (const auto& [value, integer] : cases) {
        EXPECT_EQ(Project::WordToInteger(value), integer) << value;
    }
    for (const int32_t value : {-32769, 65536, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(ErrorNumberOf([value] { Project::WordToInteger(value); }), ErrorNumber::Overflow)
            << value;
    }
}

std::string Header(uint16_t flags, uint8_t count, int32_t bitmapOffset) {
    // Bytes not set below stay zero, among them byte 3, which must be zero after the signature.
    // Flags and offset are stored low byte first.
    std::string h(Qeb::HeaderSize, '\0');
    h.replace(0, 3, "QEB");
    h[4] = 1;
    h[5] = static_cast<char>(flags & 0xFF);
    h[6] = static_cast<char>(flags >> 8);
    for (int i = 0; i < 4; ++i) {
        h[44 + i] = static_cast<char>((static_cast<uint32_t>(bitmapOffset) >> (8 * i)) & 0xFF);
    }
    h[73] = static_cast<char>(count);
    return h;
}

TEST(IsValidQebHeader, ChecksSignatureVersionAndBitmapOffset) {
    // The offset must equal 76 plus the tables: 4 bytes per character with flag 0x0020, otherwise
    // 2, and 512 more when flag 0x0001 is clear. For 95 characters with 0x0023 that is 76 + 380 =
    // 456, so 455 is refused.
    EXPECT_TRUE(Project::IsValidQebHeader(Header(0x0023, 95, 456)));
    EXPECT_TRUE(Project::IsValidQebHeader(Header(0x0021, 0, 76)));
    EXPECT_TRUE(Project::IsValidQebHeader(Header(0x0021, 255, 76 + 4 * 255)));
    EXPECT_FALSE(Project::IsValidQebHeader(Header(0x0023, 95, 455)));
    EXPECT_FALSE(Project::IsValidQebHeader(Header(0x0001, 95, 456)));  // no indent tables
    EXPECT_TRUE(Project::IsValidQebHeader(Header(0x0001, 95, 76 + 2 * 95)));
    // 8-bit colour: a palette of 512 bytes precedes the bitmap.
    EXPECT_TRUE(Project::IsValidQebHeader(Header(0x0000, 10, 76 + 20 + 512)));
    EXPECT_TRUE(Project::IsValidQebHeader(Header(0x0020, 10, 76 + 40 + 512)));
    EXPECT_FALSE(Project::IsValidQebHeader(Header(0x0000, 10, 76 + 20)));

    // Each copy starts from a valid header and has one byte changed, so the refusal can only come
    // from that byte.
    std::string version2 = Header(0x0021, 95, 456);
    version2[4] = 2;
    EXPECT_FALSE(Project::IsValidQebHeader(version2));
    std::string noZero = Header(0x0021, 95, 456);
    noZero[3] = ' ';
    EXPECT_FALSE(Project::IsValidQebHeader(noZero));
    std::string lower = Header(0x0021, 95, 456);
    lower[0] = 'q';
    EXPECT_FALSE(Project::IsValidQebHeader(lower));
}

TEST(IsValidQebHeader, TooFewBytesAreNoHeader) {
    const std::string full = Header(0x0021, 95, 456);
    EXPECT_FALSE(Project::IsValidQebHeader(full.substr(0, 75)));
    EXPECT_FALSE(Project::IsValidQebHeader(std::string()));
    // A null pointer is refused even when the length given is long enough.
    EXPECT_FALSE(Project::IsValidQebHeader(nullptr, 76));
    // Bytes after the header do not matter.
    EXPECT_TRUE(Project::IsValidQebHeader(full + "trailing"));
    EXPECT_TRUE(Project::IsValidQebHeader(reinterpret_cast<const uint8_t*>(full.data()), 76));
}

}  // namespace
