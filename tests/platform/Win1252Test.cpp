/*
 * Checks the conversion between code page 1252 bytes and QString in both directions: all 256 bytes
 * there and back, then chosen codes, then text that has no byte form. ToAnsi reports through its
 * flag whether the whole text was converted, and IsRepresentable must give the same verdict.
 */
#include <gtest/gtest.h>

#include "platform/Win1252.h"

TEST(Win1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    // Byte 0 comes first, so the conversion has to go by length and not stop at a terminator.
    const QString text = Win1252::FromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    bool ok = false;
    EXPECT_EQ(Win1252::ToAnsi(text, &ok), all);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(Win1252::IsRepresentable(text));
    // Distinct bytes give distinct characters.
    for (int b = 0; b < 256; ++b) {
        // indexOf finds the first match, so an index below b would mean that an earlier byte gave
        // the same character.
        EXPECT_EQ(text.indexOf(text[b]), b) << b;
        EXPECT_TRUE(Win1252::IsRepresentable(text[b])) << b;
    }
}

TEST(Win1252, CodesAboveLatin1AndTheUnassignedOnes) {
    // The five bytes the code page leaves unassigned map to the control character of the same
    // number, as 0x81 to U+0081.
    const struct {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {
        {0x80, 0x20AC}, {0x8A, 0x0160}, {0x91, 0x2018}, {0x99, 0x2122}, {0x9F, 0x0178},
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
        {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0x41, 0x0041}, {0x00, 0x0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(Win1252::FromAnsi(byte), QString(QChar(c.unicode)));
        EXPECT_EQ(Win1252::ToAnsi(QString(QChar(c.unicode))), byte);
    }
}

TEST(Win1252, CharactersWithoutAByteAreRefused) {
    for (const QString& text : {QString::fromUtf16(u"a\u0101b"), QString::fromUtf16(u"\u2192"),
                                QString::fromUtf16(u"\u0080"), QString::fromUtf16(u"x\U0001F600"),
                                QString::fromUtf16(u"\u20AD")}) {
        SCOPED_TRACE(text.toStdString());
        bool ok = true;
        const std::string bytes = Win1252::ToAnsi(text, &ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(Win1252::IsRepresentable(text));
        // Nothing is replaced: what comes back is what came before the refused character.
        EXPECT_EQ(bytes, text.startsWith('a') ? "a" : text.startsWith('x') ? "x" : "");
    }
    EXPECT_FALSE(Win1252::IsRepresentable(QChar(0x2192)));
    // Byte 0x80 is taken by U+20AC, so U+0080 has no byte of its own.
    EXPECT_FALSE(Win1252::IsRepresentable(QChar(0x0080)));
    EXPECT_TRUE(Win1252::IsRepresentable(QChar(0x20AC)));
    EXPECT_TRUE(Win1252::IsRepresentable(QString()));
}
