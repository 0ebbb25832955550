/*
 * Checks the code page tables themselves, one page object at a time, without any page being
 * selected for the process. One test walks all 256 bytes of each supported page and compares them
 * with Qt's own decoder and with a fixed list of unassigned bytes. The other pins single letters
 * to written-out code points, so it does not depend on that decoder.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <map>
#include <vector>

#include "platform/CodePages.h"

namespace {

// The bytes each page leaves unassigned; they read as U+F700 + byte (listed in the README).
const std::map<int, std::vector<int>> Unassigned = {
    {1250, {0x81, 0x83, 0x88, 0x90, 0x98}},
    {1251, {0x98}},
    {1252, {0x81, 0x8D, 0x8F, 0x90, 0x9D}},
    {1253,
     {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xD2,
      0xFF}},
    {1254, {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E}},
    {1257, {0x81, 0x83, 0x88, 0x8A, 0x8C, 0x90, 0x98, 0x9A, 0x9C, 0x9F, 0xA1, 0xA5}},
};

TEST(CodePages, EveryByteRoundTripsOnEveryPage) {
    for (const int number : CodePages::Numbers) {
        SCOPED_TRACE(number);
        const auto page = CodePages::Make(number);
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(page->Number(), number);
        std::vector<int> unassigned;
        // Built from the page number, for example "windows-1250", as a source independent of the
        // table under test.
        QStringDecoder decoder(("windows-" + QByteArray::number(number)).constData());
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            const char32_t c = page->CharOf(byte);
            EXPECT_EQ(page->ByteOf(c), b);
            if (!page->IsAssigned(byte)) {
                unassigned.push_back(b);
                // On page 1251, byte 0x98 must read as 0xF700 + 0x98 = U+F798.
                EXPECT_EQ(c, CodePage::UnassignedBase + static_cast<char32_t>(b));
            } else {
                // An assigned byte has the character the conversion library gives it.
                const char ch = static_cast<char>(b);
                // These pages use one byte per character, so decoding a single byte gives a
                // complete character and leaves nothing pending for the next.
                const QString text = decoder.decode(QByteArrayView(&ch, 1));
                EXPECT_EQ(c, text.at(0).unicode());
            }
        }
        // The bytes were collected in rising order, so the lists in the table must be sorted too.
        // A page added to Numbers without an entry there makes at() throw.
        EXPECT_EQ(unassigned, Unassigned.at(number));
    }
}

struct Letter {
    int page;
    unsigned char byte;
    char32_t c;
};

// Checks both directions, so a letter that decodes well but encodes to another byte fails.
TEST(CodePages, LettersOfEachPage) {
    const Letter letters[] = {
        {1250, 0xA3, U'\u0141'}, {1250, 0xB9, U'\u0105'}, {1251, 0xC0, U'\u0410'},
        {1251, 0xFF, U'\u044F'}, {1252, 0x80, U'\u20AC'}, {1252, 0xE9, U'\u00E9'},
        {1253, 0xC1, U'\u0391'}, {1253, 0xF9, U'\u03C9'}, {1254, 0xF0, U'\u011F'},
        {1254, 0xFD, U'\u0131'}, {1257, 0xC0, U'\u0104'}, {1257, 0xFD, U'\u017C'},
    };
    for (const auto& l : letters) {
        SCOPED_TRACE(l.page);
        const auto page = CodePages::Make(l.page);
        ASSERT_TRUE(page.has_value());
        EXPECT_EQ(page->CharOf(l.byte), l.c);
        EXPECT_EQ(page->ByteOf(l.c), l.byte);
    }
    // Cyrillic U+0410 looks like a Latin A, yet it must give NoByte and not 0x41.
    EXPECT_EQ(CodePages::Make(1252)->ByteOf(U'\u0410'), CodePage::NoByte);  // no best fit
    // An unsupported number gives an empty optional, so callers have to test the result before
    // using it.
    EXPECT_FALSE(CodePages::Make(874).has_value());
    EXPECT_FALSE(CodePages::IsSupported(1255));
}

}  // namespace
