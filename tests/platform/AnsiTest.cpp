/*
 * Checks the conversion between 8-bit text and QString, which depends on one code page in use for
 * the whole process. Each test selects a page with UsePage and then converts in both directions,
 * so the order of those calls decides the result. Bytes without an assigned character must survive
 * a round trip, and characters without a byte must be reported as failures.
 */
#include <gtest/gtest.h>

#include "platform/Ansi.h"
#include "platform/CodePages.h"

namespace {

// Puts Windows-1252 back whatever a test chose, so later tests see the default.
class AnsiTest : public ::testing::Test {
  protected:
    void TearDown() override { Ansi::UsePage(1252); }
};

// Starts with a zero byte, so the result has to be handled by its length of 256 and not as a C
// string.
std::string AllBytes() {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    return all;
}

TEST_F(AnsiTest, EveryByteRoundTripsOnEveryPage) {
    for (const int number : CodePages::Numbers) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(Ansi::UsePage(number));
        EXPECT_EQ(Ansi::PageNumber(), number);
        const QString text = Ansi::FromAnsi(AllBytes());
        ASSERT_EQ(text.size(), 256);
        // Starts false here and true in the refusal test, so ToAnsi has to write the flag itself
        // for either test to pass.
        bool ok = false;
        EXPECT_EQ(Ansi::ToAnsi(text, &ok), AllBytes());
        EXPECT_TRUE(ok);
        for (int b = 0; b < 256; ++b) {
            // indexOf gives the first match: if bytes 5 and 200 shared a character, the lookup for
            // 200 would return 5.
            EXPECT_EQ(text.indexOf(text[b]), b) << b;  // distinct bytes, distinct characters
            EXPECT_TRUE(Ansi::IsRepresentable(text[b])) << b;
        }
    }
}

TEST_F(AnsiTest, ThePageInUseDecides) {
    const std::string cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет" in Windows-1251
    ASSERT_TRUE(Ansi::UsePage(1251));
    EXPECT_EQ(Ansi::FromAnsi(cyrillic), QString::fromUtf8("Привет"));
    EXPECT_EQ(Ansi::PageName(), "Windows-1251");
    ASSERT_TRUE(Ansi::UsePage(1252));
    EXPECT_EQ(Ansi::FromAnsi(cyrillic), QString::fromUtf8("Ïðèâåò"));
    EXPECT_FALSE(Ansi::IsRepresentable(QString::fromUtf8("Привет")));
    EXPECT_FALSE(Ansi::UsePage(1255));  // refused, the page stays
    EXPECT_EQ(Ansi::PageNumber(), 1252);
    // Byte 0x81 has no character in Windows-1252 and reads as 0xF700 + 0x81 = U+F781, while 0x80
    // is the euro sign.
    EXPECT_EQ(Ansi::FromAnsi("\x81\x80"), QString::fromUtf16(u"\uF781\u20AC"));
}

TEST_F(AnsiTest, CharactersWithoutAByteAreRefused) {
    // Near misses: U+0101 resembles a plain a, U+0081 has the number of a byte that reads as
    // U+F781 instead, U+1F600 takes two UTF-16 units, and U+20AD directly follows the euro sign.
    for (const QString& text : {QString::fromUtf16(u"a\u0101b"), QString::fromUtf16(u"\u2192"),
                                QString::fromUtf16(u"\u0081"), QString::fromUtf16(u"x\U0001F600"),
                                QString::fromUtf16(u"\u20AD")}) {
        SCOPED_TRACE(text.toStdString());
        bool ok = true;
        const std::string bytes = Ansi::ToAnsi(text, &ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(Ansi::IsRepresentable(text));
        // Nothing is replaced: what comes back is what came before the refused character.
        EXPECT_EQ(bytes, text.startsWith('a') ? "a" : text.startsWith('x') ? "x" : "");
    }
    EXPECT_TRUE(Ansi::IsRepresentable(QChar(0x20AC)));
    // Empty text holds no character that could be refused.
    EXPECT_TRUE(Ansi::IsRepresentable(QString()));
}

}  // namespace
