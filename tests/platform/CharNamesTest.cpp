// The one rule for naming a character in a message: code and character where it prints as
// itself, the code alone for what would act on a terminal or show as nothing.
#include <gtest/gtest.h>

#include "platform/CharNames.h"

TEST(CharNames, ShowsTheCharacterOnlyWhereItPrintsAsItself) {
    const struct {
        char32_t c;
        const char* named;  // UTF-8
    } cases[] = {
        {U'\u0142', "U+0142 '\xC5\x82'"},
        {U'A', "U+0041 'A'"},
        {U'\U0001F600', "U+1F600 '\xF0\x9F\x98\x80'"},
        {U'\x1B', "U+001B"},    // control
        {U'\x85', "U+0085"},    // C1 control
        {U' ', "U+0020"},       // shows as nothing
        {U'\u202E', "U+202E"},  // reorders the line
        {U'\u0301', "U+0301"},  // combines with the quote before it
        {U'\uE000', "U+E000"},  // private use
        {U'\uF701', "U+F701"},  // a page's unassigned byte reads as this
        {U'\u0378', "U+0378"},  // unassigned
        {U'\U0010FFFF', "U+10FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharNames::Describe(c.c).toStdString(), c.named);
    }
    EXPECT_EQ(CharNames::NotInPage({U'\u2603', 3, 2}, 1252).toStdString(),
              "The character U+2603 '\xE2\x98\x83' at line 3, column 2 has no byte in code page "
              "1252.");
}
