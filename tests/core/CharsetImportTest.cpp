#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/ProjectRecord.h"
#include "output/CharsetImport.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

using CharsetImport::Occurrence;

// Latin-1 with 0x80-0x9F unassigned: "é" is 0xE9, "€" is outside.
CodePage Page() {
    return CodePage::Latin1(1252);
}

std::array<bool, 256> BytesOf(const std::string& text) {
    std::array<bool, 256> bytes{};
    for (const char c : text) {
        bytes[static_cast<unsigned char>(c)] = true;
    }
    return bytes;
}

std::string Listed(const std::array<bool, 256>& bytes) {
    std::string out;
    for (size_t b = 0; b < 256; ++b) {
        if (bytes[b]) {
            out.push_back(static_cast<char>(b));
        }
    }
    return out;
}

// Three files: UTF-8 with a mark, UTF-16 and plain code-page bytes, with characters in and out
// of the page, control characters and an unassigned byte.
TEST(CharsetImport, CollectsFromUtf8Utf16AndCodePageFiles) {
    TempDir dir;
    WriteBytes(dir.File("a.txt"),
               "\xEF\xBB\xBF"
               "ba\tb\r\nx\xE2\x82\xAC\xC3\xA9\x7F\n\xE2\x82\xAC");
    WriteBytes(dir.File("b.txt"), std::string("\xFF\xFE"
                                              "c\0\r\0\n\0\x16\x04",
                                              10));
    WriteBytes(dir.File("c.txt"), "d\xE9\x85\r\r\xFF");  // not UTF-8: the page's bytes
    CharsetImport::Collector collector(Page());
    CharsetImport::CollectFiles(collector,
                                {dir.File("a.txt"), dir.File("b.txt"), dir.File("c.txt")}, Page(),
                                TextEncoding::Detect);
    // Tab, DEL and the unassigned 0x85 never join; é from two files counts once.
    EXPECT_EQ(Listed(collector.Bytes()), "abcdx\xE9\xFF");
    const std::vector<Occurrence> outside = collector.Outside();
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_EQ(outside[0].Char, U'\u20AC');
    EXPECT_EQ(outside[0].Count, 2u);
    EXPECT_EQ(outside[0].File, 0u);
    EXPECT_EQ(outside[0].Line, 2u);  // CR LF is one line end
    EXPECT_EQ(outside[0].Column, 2u);
    EXPECT_EQ(outside[1].Char, U'\u0416');  // "Ж" on line 2 of the UTF-16 file
    EXPECT_EQ(outside[1].File, 1u);
    EXPECT_EQ(outside[1].Line, 2u);
    EXPECT_EQ(outside[1].Column, 1u);
}

// A long file that reads as UTF-8 until its last byte: what the first reading found is forgotten.
TEST(CharsetImport, AFileThatTurnsOutNotUtf8IsTakenAsThePagesBytes) {
    TempDir dir;
    WriteBytes(dir.File("late.txt"), std::string(200000, 'q') + "\xE2\x82\xAC\xFF");
    WriteBytes(dir.File("first.txt"), "\xE2\x82\xAC");
    CharsetImport::Collector collector(Page());
    CharsetImport::CollectFiles(collector, {dir.File("first.txt"), dir.File("late.txt")}, Page(),
                                TextEncoding::Detect);
    EXPECT_EQ(Listed(collector.Bytes()), "q\xAC\xE2\xFF");  // 0x82 is unassigned here
    const auto outside = collector.Outside();
    ASSERT_EQ(outside.size(), 1u);  // the euro sign of the first file only
    EXPECT_EQ(outside[0].File, 0u);
    EXPECT_EQ(outside[0].Count, 1u);
}

TEST(CharsetImport, LinesEndAtCrLfLoneCrAndLoneLf) {
    CharsetImport::Collector collector(Page());
    collector.StartFile(3);
    const std::u32string text = U"a\r\n\rb\n\n\u0100 \u0101";
    collector.Feed(text.data(), text.size());
    const auto outside = collector.Outside();
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_EQ(outside[0].File, 3u);
    EXPECT_EQ(outside[0].Line, 5u);
    EXPECT_EQ(outside[0].Column, 1u);
    EXPECT_EQ(outside[1].Column, 3u);
}

TEST(CharsetImport, MissingFileIsReportedWithItsName) {
    TempDir dir;
    CharsetImport::Collector collector(Page());
    try {
        CharsetImport::CollectFiles(collector, {dir.File("gone.txt")}, Page(),
                                    TextEncoding::Detect);
        FAIL() << "no failure";
    } catch (const AppError& e) {
        EXPECT_NE(e.Description.find("gone.txt"), std::string::npos);
    }
}

struct RangeCase {
    const char* text;
    bool ok;
    size_t count;  // addable bytes it gives
};

TEST(CharsetImport, RangesAndNamedSets) {
    const RangeCase cases[] = {
        {"ascii", true, 95},      {"page", true, 95 + 96},  // the C1 range is unassigned here
        {"0x20-0x7E", true, 95},  {"0x41", true, 1},       {"65-90", true, 26},
        {"0x00-0x1F", true, 0},   {"0x7F", true, 0},       {"0x80-0x9F", true, 0},
        {"0x20-0x100", false, 0}, {"0x7E-0x20", false, 0}, {"", false, 0},
        {"0x", false, 0},         {"latin", false, 0},     {"0x20-", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::array<bool, 256> bytes{};
        EXPECT_EQ(CharsetImport::AddRange(c.text, Page(), bytes), c.ok);
        EXPECT_EQ(Listed(bytes).size(), c.count);
    }
}

TEST(CharsetImport, AdditionsGoOnNewLinesInByteOrder) {
    const auto added = CharsetImport::Add("AB\r\nC", BytesOf("\xE9zaBA"));
    EXPECT_TRUE(added.Fits);
    EXPECT_EQ(added.Added, "az\xE9");
    EXPECT_EQ(added.Chars, "AB\r\nC\r\naz\xE9");

    std::array<bool, 256> printable{};
    CharsetImport::AddRange("ascii", Page(), printable);
    const auto lines = CharsetImport::Add("", printable, false);
    ASSERT_TRUE(lines.Fits);
    // 95 characters: two full lines of 32 and one of 31, no break before the first.
    EXPECT_EQ(lines.Chars.substr(0, 32), lines.Added.substr(0, 32));
    EXPECT_EQ(lines.Chars.substr(32, 2), "\r\n");
    EXPECT_EQ(lines.Chars.size(), 95u + 2 * 2);

    const auto nothing = CharsetImport::Add("abc", BytesOf("cab"));
    EXPECT_TRUE(nothing.Fits);
    EXPECT_EQ(nothing.Chars, "abc");
}

// The project file drops spaces at the start and end of a set: an added space goes where it
// stays, or is reported as left out, and what the addition says is what a save and a load keep.
TEST(CharsetImport, AnAddedSpaceGoesWhereTheProjectFileKeepsIt) {
    const struct {
        const char* set;
        const char* bytes;
        const char* chars;
        const char* added;
        bool leftOut;
    } cases[] = {
        {"AB\r\nC", " z", "AB\r\nC\r\n z", " z", false},
        {"AB\r\nC", " ", "AB\r\n C", " ", false},
        {"ABC", " ", "A BC", " ", false},
        {"", " AB", "A B", " AB", false},
        {"A B", " ", "A B", "", false},
        {"A", " ", "A", "", true},
        {"", " ", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.set + "' + '" + c.bytes + "'");
        const CharsetImport::Addition addition = CharsetImport::Add(c.set, BytesOf(c.bytes));
        EXPECT_TRUE(addition.Fits);
        EXPECT_EQ(addition.Chars, c.chars);
        EXPECT_EQ(addition.Added, c.added);
        EXPECT_EQ(addition.SpaceLeftOut, c.leftOut);
        Lettrix saved;
        saved.SetChars(addition.Chars);
        Lettrix loaded;
        ASSERT_TRUE(ProjectRecord::Decode(ProjectRecord::Encode(saved),
                                          ProjectRecord::CurrentVersion, loaded));
        EXPECT_EQ(loaded.Chars(), addition.Chars);
    }
}

TEST(CharsetImport, LimitsOfCharactersAndBytes) {
    std::array<bool, 256> page{};
    CharsetImport::AddRange("page", Page(), page);  // 191 bytes
    // 100 characters already: 191 more would pass 255; 155 fit.
    const std::string hundred(100, '\x01');
    const auto many = CharsetImport::Add(hundred, page);
    EXPECT_FALSE(many.Fits);
    EXPECT_EQ(many.FitCount, 155u);
    EXPECT_EQ(many.Chars, hundred);

    // 150 one-character lines take 448 bytes: of 62 letters only 60 fit the 512 bytes
    // (CR LF + 32, CR LF + 28), although the characters would allow them all.
    std::string lines;
    for (int i = 0; i < 150; ++i) {
        lines += (i ? "\r\n" : "") + std::string(1, '\x01');
    }
    ASSERT_EQ(lines.size(), 448u);
    std::array<bool, 256> letters{};
    CharsetImport::AddRange("0x41-0x7E", Page(), letters);  // 62
    const auto bytes = CharsetImport::Add(lines, letters);
    EXPECT_FALSE(bytes.Fits);
    EXPECT_EQ(bytes.FitCount, 60u);
    std::array<bool, 256> sixty{};
    CharsetImport::AddRange("0x41-0x7C", Page(), sixty);
    const auto exact = CharsetImport::Add(lines, sixty);
    EXPECT_TRUE(exact.Fits);
    EXPECT_EQ(exact.Chars.size(), 512u);
}

}  // namespace
