#include <gtest/gtest.h>

#include <string>

#include "model/AppError.h"
#include "output/TextFileReader.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

// A page whose byte 0xE9 is U+00E9 "é" (as in Latin-1) and 0x80 unassigned.
CodePage Page() {
    return CodePage::Latin1(1252);
}

std::u32string ReadAll(const std::string& path, TextEncoding choice, std::string* name = nullptr,
                       size_t chunk = 7) {
    TextFileReader reader(Page(), choice);
    EXPECT_TRUE(reader.Open(path));
    if (name != nullptr) {
        *name = reader.EncodingName();
    }
    std::u32string text;
    std::u32string buffer(chunk, U'\0');
    while (const size_t n = reader.Read(buffer.data(), chunk)) {
        text.append(buffer, 0, n);
    }
    return text;
}

struct ReadCase {
    const char* what;
    std::string bytes;
    TextEncoding choice;
    const char* encoding;
    std::u32string text;
};

TEST(TextFileReader, DecidesByMarkThenUtf8ThenCodePage) {
    const ReadCase cases[] = {
        {"empty", "", TextEncoding::Detect, "UTF-8", U""},
        {"ascii", "Hi\r\n", TextEncoding::Detect, "UTF-8", U"Hi\r\n"},
        {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", TextEncoding::Detect, "UTF-8",
         U"caf\u00E9 \u20AC \U0001F600"},
        {"utf-8 mark skipped", "\xEF\xBB\xBFzz", TextEncoding::Detect, "UTF-8", U"zz"},
        {"utf-16le mark",
         std::string("\xFF\xFE"
                     "A\0\xAC\x20\x3D\xD8\x00\xDE",
                     10),
         TextEncoding::Detect, "UTF-16LE", U"A\u20AC\U0001F600"},
        {"utf-16be mark", std::string("\xFE\xFF\0A\x04\x10", 6), TextEncoding::Detect, "UTF-16BE",
         U"A\u0410"},
        {"invalid utf-8 is the page", "caf\xE9\x80", TextEncoding::Detect, "Windows-1252",
         U"caf\u00E9\uF780"},
        {"overlong form is not utf-8", "\xC0\xAF", TextEncoding::Detect, "Windows-1252",
         U"\u00C0\u00AF"},
        {"surrogate in utf-8 is not utf-8", "\xED\xA0\x80", TextEncoding::Detect, "Windows-1252",
         U"\u00ED\u00A0\uF780"},
        {"cut sequence at the end", "ab\xE2\x82", TextEncoding::Detect, "Windows-1252",
         U"ab\u00E2\uF782"},
        {"chosen page keeps a mark",
         "\xEF\xBB\xBF"
         "a",
         TextEncoding::CodePage, "Windows-1252",
         U"\u00EF\u00BB\u00BF"
         "a"},
        {"chosen utf-8 replaces bad bytes", "a\xE9\xC3\xA9\xE2\x82", TextEncoding::Utf8, "UTF-8",
         U"a\uFFFD\u00E9\uFFFD\uFFFD"},
        {"chosen utf-16 without mark is little-endian", std::string("h\0i\0", 4),
         TextEncoding::Utf16, "UTF-16LE", U"hi"},
        {"chosen utf-16, lone surrogate and odd byte",
         std::string("\x00\xD8"
                     "a\0b",
                     5),
         TextEncoding::Utf16, "UTF-16LE", U"\uFFFDa\uFFFD"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("t.txt");
        WriteBytes(path, c.bytes);
        std::string name;
        EXPECT_EQ(ReadAll(path, c.choice, &name), c.text);
        EXPECT_EQ(name, c.encoding);
        EXPECT_EQ(ReadTextFile(path, Page(), c.choice), c.text);
    }
}

// Sequences and surrogate pairs that straddle the reader's 1 MiB blocks, and a single invalid
// byte at the very end of a long file, which turns the whole file into the page's bytes.
TEST(TextFileReader, LongFilesAcrossBlocks) {
    TempDir dir;
    const std::string path = dir.File("long.txt");
    for (size_t pad = 0; pad < 4; ++pad) {
        SCOPED_TRACE(pad);
        std::string bytes((size_t{1} << 20) - 2 + pad, 'x');
        std::u32string expected(bytes.size(), U'x');
        for (int i = 0; i < 3; ++i) {
            bytes += "\xE2\x82\xAC\xF0\x9F\x98\x80";
            expected += U"\u20AC\U0001F600";
        }
        WriteBytes(path, bytes);
        EXPECT_EQ(ReadAll(path, TextEncoding::Detect, nullptr, 4096), expected);

        WriteBytes(path, bytes + "\xFF");
        std::string name;
        const std::u32string asPage = ReadAll(path, TextEncoding::Detect, &name, 4096);
        EXPECT_EQ(name, "Windows-1252");
        EXPECT_EQ(asPage.size(), bytes.size() + 1);
    }
    std::string utf16("\xFF\xFE", 2);
    std::u32string expected;
    while (utf16.size() < (size_t{1} << 20) + 9) {
        utf16 += std::string("\x3D\xD8\x00\xDE", 4);
        expected += U"\U0001F600";
    }
    WriteBytes(path, utf16.substr(0, utf16.size() - 1));  // even, odd and shifted cuts
    utf16.pop_back();
    utf16.push_back('\xDE');
    WriteBytes(path, utf16);
    EXPECT_EQ(ReadAll(path, TextEncoding::Detect, nullptr, 4096), expected);
}

TEST(TextFileReader, MissingFileAndEncodingNames) {
    TempDir dir;
    TextFileReader reader(Page());
    EXPECT_FALSE(reader.Open(dir.File("none.txt")));
    EXPECT_NE(reader.Errno(), 0);
    EXPECT_THROW(ReadTextFile(dir.File("none.txt"), Page()), AppError);

    EXPECT_EQ(ParseTextEncoding("UTF-8"), TextEncoding::Utf8);
    EXPECT_EQ(ParseTextEncoding("utf16"), TextEncoding::Utf16);
    EXPECT_EQ(ParseTextEncoding("codepage"), TextEncoding::CodePage);
    EXPECT_EQ(ParseTextEncoding("latin1"), std::nullopt);
}

TEST(CodePage, BytesRoundTripAndNoByteIsInvented) {
    const CodePage page = Page();
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(page.ByteOf(page.CharOf(byte)), b);
        EXPECT_EQ(page.IsAssigned(byte), b < 0x80 || b >= 0xA0);
    }
    EXPECT_EQ(page.CharOf(0x85), CodePage::UnassignedBase + 0x85);
    std::string out;
    size_t bad = 99;
    EXPECT_FALSE(page.Encode(U"ab\u20ACc", out, &bad));
    EXPECT_EQ(bad, 2u);
    EXPECT_EQ(out, "ab");
    EXPECT_EQ(page.ByteOf(U'\U0001F600'), CodePage::NoByte);
    EXPECT_TRUE(page.Encode(page.Decode("\x01\xFF\x81"), out));
    EXPECT_EQ(out, "\x01\xFF\x81");
}

}  // namespace
