/*
 * Checks the text form of the effect settings: colours to and from text, whole settings through
 * Encode and Decode, and the path of the effects file derived from the project's. AllOn and
 * kAllOnText are the same settings as values and as text, so the two must be changed together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ColorText.h"
#include "model/EffectsFile.h"

namespace {

// Colours are held with red in the lowest byte while the text puts red first, so the shadow's
// 0x102030 is written as #302010.
EffectSettings AllOn() {
    EffectSettings e;
    e.Outline = {true, 2, 0x000000, true};
    e.Fill.Gradient = {0xFFFFFF, 0xFF8080};
    e.Shadow = {true, -1, 3, 0x102030, 1};
    e.Glow = {true, 2, 0x00FFFF};
    return e;
}

// Encode is compared with this byte for byte, so the order of the lines, the CR LF ends and the
// capital hex digits all count.
const char* const kAllOnText =
    "Glyphwright effects 1\r\n"
    "outline 2 #000000 round\r\n"
    "fill gradient #FFFFFF #8080FF\r\n"
    "shadow -1 3 #302010 1\r\n"
    "glow 2 #FFFF00\r\n";

TEST(ColorText, WebOrderBothWays) {
    EXPECT_EQ(ParseColorText("#8080FF"), 0xFF8080);
    EXPECT_EQ(ParseColorText("#ff0000"), 0x0000FF);
    EXPECT_EQ(ColorText(0xFF8080), "#8080FF");
    // "#-80000" has the right length, so only a check of each digit refuses it; a general number
    // parser could take the sign.
    for (const char* bad : {"", "#", "8080FF", "#8080F", "#8080FFF", "#GG0000", "#-80000"}) {
        EXPECT_FALSE(ParseColorText(bad)) << bad;
    }
}

TEST(EffectsFile, WritesAndReadsEverySetting) {
    EXPECT_EQ(EffectsFile::Encode(AllOn()), kAllOnText);
    EffectSettings read;
    std::string problem;
    ASSERT_TRUE(EffectsFile::Decode(kAllOnText, read, problem)) << problem;
    EXPECT_EQ(read, AllOn());
    // Nothing on is the heading alone; LF line ends and blank lines are read as well.
    EXPECT_EQ(EffectsFile::Encode(EffectSettings{}), "Glyphwright effects 1\r\n");
    // The target still holds all the effects from the first reading, so the comparison below also
    // shows that Decode replaces old settings instead of merging into them.
    ASSERT_TRUE(
        EffectsFile::Decode("Glyphwright effects 1\n\noutline 1 #FFFFFF square\n", read, problem));
    EffectSettings outline;
    outline.Outline = {true, 1, 0xFFFFFF, false};
    EXPECT_EQ(read, outline);
}

TEST(EffectsFile, RefusesDamagedText) {
    struct Case {
        const char* text;
        const char* problem;  // part of the reason given
    };
    // Numbers are refused when out of range, not clamped: outline 5, softness 4, offset 17 and
    // radius 0 all fail. The last radius doesn't fit 32 bits and must not wrap into a valid one.
    const std::vector<Case> cases = {
        {"", "empty"},
        {"Glyphwright project 1\r\n", "does not start with"},
        {"Glyphwright effects 2\r\n", "newer version"},
        {"Glyphwright effects 1\r\noutline 5 #000000 round\r\n", "line 2"},
        {"Glyphwright effects 1\r\noutline 1 #000000 oval\r\n", "square or round"},
        {"Glyphwright effects 1\r\nfill gradient #FFFFFF\r\n", "two or three"},
        {"Glyphwright effects 1\r\nfill gradient #FFFFFF #000000 #000000 #000000\r\n",
         "two or three"},
        {"Glyphwright effects 1\r\nshadow 1 1 #000000 4\r\n", "softness"},
        {"Glyphwright effects 1\r\nshadow 17 1 #000000 0\r\n", "offset"},
        {"Glyphwright effects 1\r\nglow 0 #FFFF00\r\n", "radius"},
        {"Glyphwright effects 1\r\nglow 2 #FFFF00\r\nglow 2 #FFFF00\r\n",
         "line 3: the glow is "
         "given twice"},
        {"Glyphwright effects 1\r\ntexture /etc/passwd\r\n", "unknown setting"},
        {"Glyphwright effects 1\r\nglow 99999999999 #FFFF00\r\n", "radius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting with everything on exposes a Decode that clears or partly fills its target
        // before it finds the bad line.
        EffectSettings effects = AllOn();
        std::string problem;
        EXPECT_FALSE(EffectsFile::Decode(c.text, effects, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(effects, AllOn());  // untouched
    }
}

// An ending of .gwp in either case is replaced; otherwise .gwfx is added. The dot in the folder
// v1.2 doesn't count as an ending.
TEST(EffectsFile, SitsBesideTheProject) {
    EXPECT_EQ(EffectsFile::PathFor("/fonts/arial10.gwp"), "/fonts/arial10.gwfx");
    EXPECT_EQ(EffectsFile::PathFor("/fonts/arial10"), "/fonts/arial10.gwfx");
    EXPECT_EQ(EffectsFile::PathFor("/fonts/v1.2/x.GWP"), "/fonts/v1.2/x.gwfx");
    // Never the project file itself.
    EXPECT_EQ(EffectsFile::PathFor("/fonts/odd.gwfx"), "/fonts/odd.gwfx.gwfx");
}

}  // namespace
