/*
 * Tests how a file's bytes become characters: a byte order mark decides first, then valid UTF-8,
 * then the code page as fallback, unless the caller picks an encoding. ReadAll drives a reader
 * through Open and repeated Read calls until one returns 0; ReadTextFile and ReadTextStart do the
 * same work in one call. Neither the size of the reads nor the place of a sequence relative to the
 * reader's blocks may alter the text, so the tests vary both. Reference is a plain second decoder
 * to compare with. Other tests cover pipes, missing files and the code page's byte mapping.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include <random>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "output/TextFileReader.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

// A page whose byte 0xE9 is U+00E9 "é" (as in Latin-1) and 0x80 unassigned.
CodePage Page() {
    return CodePage::Latin1(1252);
}

// The small default chunk makes a text of more than 7 characters take several reads, so what the
// reader keeps between calls is tested too.
std::u32string ReadAll(const std::string& path, TextEncoding choice, std::string* name = nullptr,
                       size_t chunk = 7) {
    TextFileReader reader(Page(), choice);
    EXPECT_TRUE(reader.Open(path));
    std::u32string text;
    std::u32string buffer(chunk, U'\0');
    while (const size_t n = reader.Read(buffer.data(), chunk)) {
        // Only the first n characters are new; the rest of the buffer may still hold an earlier
        // read.
        text.append(buffer, 0, n);
    }
    if (name != nullptr) {
        *name = reader.EncodingName();
    }
    return text;
}

// One input, the encoding asked for, and the name and text the reader must give. Bytes are a
// std::string because UTF-16 input contains zero bytes, which is also why those cases pass an
// explicit length.
struct ReadCase {
    const char* what;
    std::string bytes;
    TextEncoding choice;
    const char* encoding;
    std::u32string text;
};

// When detecting, one malformed sequence gives the whole text to the code page, where unassigned
// bytes land in a private range: 0x82 becomes U+F782. When the caller chose UTF-8 there is no
// fallback, and each bad byte becomes one U+FFFD.
TEST(TextFileReader, DecidesByMarkThenUtf8ThenCodePage) {
    // Some literals are split because a hex escape swallows all hex digits after it, so an 'A'
    // right behind \xFE would join the escape. In UTF-16LE the bytes 3D D8 00 DE are the
    // surrogates D83D and DE00, together U+1F600. D800 followed by 'a' has no partner and becomes
    // U+FFFD, as does a single byte left at the end.
    std::vector<ReadCase> cases = {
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
    // Thousands of characters of valid UTF-8 (2- and 3-byte sequences), then one byte only the
    // page reads: the whole text is the page's, from its first byte.
    std::string utf8Start;
    std::u32string asPage;
    // Each round adds 6 bytes, 18000 in all, while ReadAll takes 7 characters at a time. A reader
    // that handed out UTF-8 characters before it had seen the final byte would fail here.
    for (int i = 0; i < 3000; ++i) {
        utf8Start += "\xC3\xA9\xE2\x82\xAC ";
        asPage += U"\u00C3\u00A9\u00E2\uF782\u00AC ";
    }
    cases.push_back({"utf-8 for thousands of characters, then a page byte", utf8Start + "\xE9",
                     TextEncoding::Detect, "Windows-1252", asPage + U"\u00E9"});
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

// Sequences and surrogate pairs that straddle the reader's 1 MiB blocks (the first block, which
// decides, ending inside a sequence too). A text that is UTF-8 in its first 1 MiB is UTF-8: an
// invalid byte after it is an error at its line and column, once what came before is read.
TEST(TextFileReader, LongFilesAcrossBlocks) {
    TempDir dir;
    const std::string path = dir.File("long.txt");
    for (size_t pad = 0; pad < 4; ++pad) {
        SCOPED_TRACE(pad);
        // The block boundary at byte 1048576 falls after two bytes of the euro sign for pad 0,
        // after one byte for pad 1 and just before it for pad 2. With pad 3 the second block
        // starts with an 'x'.
        std::string bytes((size_t{1} << 20) - 2 + pad, 'x');
        std::u32string expected(bytes.size(), U'x');
        for (int i = 0; i < 3; ++i) {
            bytes += "\xE2\x82\xAC\xF0\x9F\x98\x80";
            expected += U"\u20AC\U0001F600";
        }
        WriteBytes(path, bytes);
        EXPECT_EQ(ReadAll(path, TextEncoding::Detect, nullptr, 4096), expected);

        WriteBytes(path, "a\r\nb\n" + bytes + "\xFF");
        TextFileReader reader(Page());
        ASSERT_TRUE(reader.Open(path));
        std::u32string text;
        std::u32string buffer(4096, U'\0');
        try {
            // The error may come only after all valid characters have been delivered, so the text
            // is collected outside the try block and compared afterwards.
            while (const size_t n = reader.Read(buffer.data(), buffer.size())) {
                text.append(buffer, 0, n);
            }
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            // Columns count characters from 1, not bytes. For pad 0, 1048574 + 6 characters
            // precede the bad byte on its line, so the column is 1048581.
            EXPECT_NE(error.Message().find("Invalid UTF-8 at line 3, column " +
                                           std::to_string(expected.size() + 1) + " of " + path),
                      std::string::npos)
                << error.Message();
        }
        EXPECT_EQ(text, U"a\r\nb\n" + expected);
    }
    // Within the first 1 MiB, one invalid byte makes the whole text the page's bytes.
    WriteBytes(path, std::string((size_t{1} << 20) - 1, 'x') + "\xFF" + "\xC3\xA9");
    std::string name;
    EXPECT_EQ(ReadAll(path, TextEncoding::Detect, &name, 4096).size(), (size_t{1} << 20) + 2);
    EXPECT_EQ(name, "Windows-1252");
    std::string utf16("\xFF\xFE", 2);
    std::u32string expected;
    // The 2-byte mark shifts the 4-byte pairs, so the block boundary falls between a high
    // surrogate and its low one.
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

// An independent, plain decoder: one U+FFFD for each byte that starts no valid sequence.
std::u32string Reference(const std::string& bytes) {
    std::u32string out;
    const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (size_t i = 0; i < bytes.size();) {
        const unsigned c = b(i);
        // 0xC0 and 0xC1 could start only overlong forms, and bytes above 0xF4 only values past
        // U+10FFFF, so they get 0 just like a stray continuation byte.
        int n = c < 0x80                 ? 1
                : c >= 0xC2 && c <= 0xDF ? 2
                : c >= 0xE0 && c <= 0xEF ? 3
                : c >= 0xF0 && c <= 0xF4 ? 4
                                         : 0;
        char32_t v = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        // Checking the length first keeps b(i + j) inside the string; a sequence cut off by the
        // end of the text fails here.
        bool ok = n > 0 && i + n <= bytes.size();
        for (int j = 1; ok && j < n; ++j) {
            ok = (b(i + j) & 0xC0) == 0x80;
            v = v << 6 | (b(i + j) & 0x3F);
        }
        // Bytes of the right shape can still give a forbidden value: ED A0 80 yields 0xD800, a
        // surrogate, and a three-byte form below 0x800 is overlong.
        ok = ok && !(n == 3 && v < 0x800) && !(n == 4 && (v < 0x10000 || v > 0x10FFFF)) &&
             !(v >= 0xD800 && v <= 0xDFFF);
        out.push_back(ok ? v : U'\uFFFD');
        // After a failure only one byte is skipped, so the next one is judged as a possible start.
        // E2 82 at the end gives two U+FFFD, and a valid character right behind a bad byte
        // survives.
        i += ok ? static_cast<size_t>(n) : 1;
    }
    return out;
}

// A file over two blocks: a two-byte sequence across the first and the second boundary, and
// text after them, all read.
TEST(TextFileReader, SequencesAcrossEveryBoundaryOfAFileOverTwoBlocks) {
    TempDir dir;
    const std::string path = dir.File("longer.txt");
    std::string bytes;
    std::u32string expected;
    for (size_t block = 1; block <= 2; ++block) {
        // Fills up to one byte before the boundary: 1048575 for the first block, then 2097151 -
        // 1048577 = 1048574 for the second. 0xC3 becomes the last byte of its block and 0xA9 the
        // first of the next.
        const size_t fill = (block << 20) - 1 - bytes.size();
        bytes += std::string(fill, 'x') + "\xC3\xA9";
        expected += std::u32string(fill, U'x') + U"\u00E9";
    }
    bytes += "tail";
    expected += U"tail";
    WriteBytes(path, bytes);
    EXPECT_EQ(ReadAll(path, TextEncoding::Detect, nullptr, 4096), expected);
}

// Random texts of one- to four-byte characters, with and without stray bytes, read in
// pieces of many sizes: the fast paths give what the plain decoder gives.
TEST(TextFileReader, FastPathsAgreeWithAPlainDecoder) {
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 random(16);
    // The order matters: the first 8 pieces are whole valid characters, the last 6 are invalid on
    // their own. None contains 0xEF or 0xFE, so no text can begin with a byte order mark.
    const char* const pieces[] = {"a",
                                  " ",
                                  "\n",
                                  "\xC3\xA9",
                                  "\xD0\x96",
                                  "\xC5\x82",
                                  "\xE2\x82\xAC",
                                  "\xF0\x9F\x98\x80",
                                  "\x80",
                                  "\xC3",
                                  "\xE2\x82",
                                  "\xC0\xAF",
                                  "\xED\xA0\x80",
                                  "\xFF"};
    TempDir dir;
    const std::string path = dir.File("r.txt");
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const bool clean = round % 2 == 0;  // only valid pieces: detected as UTF-8
        std::string bytes;
        // At most 3000 pieces of up to 4 bytes stay far below 1 MiB, so an invalid byte is always
        // in the block that decides the encoding.
        const size_t length = 1 + random() % 3000;
        for (size_t i = 0; i < length; ++i) {
            bytes += pieces[random() % (clean ? 8 : 14)];
        }
        WriteBytes(path, bytes);
        const std::u32string expected = Reference(bytes);
        const size_t chunk = 1 + random() % 100;
        EXPECT_EQ(ReadAll(path, TextEncoding::Utf8, nullptr, chunk), expected);
        std::string name;
        const std::u32string detected = ReadAll(path, TextEncoding::Detect, &name, chunk);
        // The plain decoder's result decides here, not clean, because stray pieces can join up:
        // 0xC3 followed by 0x80 is a valid U+00C0. No mix of pieces encodes U+FFFD itself, so
        // finding it means invalid input.
        if (expected.find(U'\uFFFD') == std::u32string::npos) {
            EXPECT_EQ(name, "UTF-8");
            EXPECT_EQ(detected, expected);
        } else {
            EXPECT_EQ(name, "Windows-1252");
            EXPECT_EQ(detected, Page().Decode(bytes));
        }
    }
}

// Text is read once from its start, so a pipe, a FIFO and standard input ("-") read as a file.
TEST(TextFileReader, PipesFifosAndStandardInput) {
    TempDir dir;
    const std::string fifo = dir.File("pipe.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string bytes = "caf\xC3\xA9\n" + std::string(3 << 20, 'z');
    // Opening a FIFO for writing waits until a reader opens it, and 3 MiB is more than a pipe
    // holds by default, so writing on the test's own thread would block forever.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << bytes; });
    std::string name;
    const std::u32string text = ReadAll(fifo, TextEncoding::Detect, &name, 4096);
    writer.join();
    EXPECT_EQ(name, "UTF-8");
    // The accented letter takes two bytes, hence one character fewer than bytes.
    EXPECT_EQ(text.size(), bytes.size() - 1);
    EXPECT_EQ(text.substr(0, 5), U"caf\u00E9\n");

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Keeps the real standard input, which is put back below for the tests that follow.
    const int saved = dup(STDIN_FILENO);
    dup2(ends[0], STDIN_FILENO);
    close(ends[0]);
    ASSERT_EQ(write(ends[1], "caf\xE9", 4), 4);
    // The write end must be closed before reading, or the reader would wait for more and never see
    // the end. The 4 bytes wait in the pipe's buffer.
    close(ends[1]);
    // 0xE9 would begin a three-byte UTF-8 sequence, but nothing follows it, so the page reads it.
    EXPECT_EQ(ReadTextFile("-", Page()), U"caf\u00E9");
    dup2(saved, STDIN_FILENO);
    close(saved);
}

// A missing file is reported in two ways: Open returns false and leaves the reason in Errno, while
// ReadTextFile throws.
TEST(TextFileReader, MissingFileAndEncodingNames) {
    TempDir dir;
    TextFileReader reader(Page());
    EXPECT_FALSE(reader.Open(dir.File("none.txt")));
    EXPECT_NE(reader.Errno(), 0);
    EXPECT_THROW(ReadTextFile(dir.File("none.txt"), Page()), AppError);

    EXPECT_EQ(ParseTextEncoding("UTF-8"), TextEncoding::Utf8);
    EXPECT_EQ(ParseTextEncoding("utf16"), TextEncoding::Utf16);
    EXPECT_EQ(ParseTextEncoding("codepage"), TextEncoding::CodePage);
    // An unknown name gives no value and does not fall back to a default encoding.
    EXPECT_EQ(ParseTextEncoding("latin1"), std::nullopt);
}

TEST(CodePage, BytesRoundTripAndNoByteIsInvented) {
    const CodePage page = Page();
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        // Unassigned bytes, 0x80 to 0x9F on this page, must map back as well, so decoding and
        // encoding again loses nothing.
        EXPECT_EQ(page.ByteOf(page.CharOf(byte)), b);
        EXPECT_EQ(page.IsAssigned(byte), b < 0x80 || b >= 0xA0);
    }
    EXPECT_EQ(page.CharOf(0x85), CodePage::UnassignedBase + 0x85);
    std::string out;
    // Starts at an index that a 4-character text cannot have, so the check below proves that
    // Encode set it.
    size_t bad = 99;
    // Encode stops at the first character the page lacks, here the euro sign at index 2, and
    // leaves what it had encoded so far in out. The successful call further down replaces that
    // content and does not append to it.
    EXPECT_FALSE(page.Encode(U"ab\u20ACc", out, &bad));
    EXPECT_EQ(bad, 2u);
    EXPECT_EQ(out, "ab");
    EXPECT_EQ(page.ByteOf(U'\U0001F600'), CodePage::NoByte);
    EXPECT_TRUE(page.Encode(page.Decode("\x01\xFF\x81"), out));
    EXPECT_EQ(out, "\x01\xFF\x81");
}

}  // namespace

// The start of a file: at most the limit, by characters, whatever the encoding; Cut only when
// more follows.
TEST(TextFileReader, TheStartOfAFileStopsAtItsLimit) {
    // The limit counts characters, not bytes, and a byte order mark does not use it up. A text
    // exactly as long as the limit is not cut; with limit 0, any text at all is.
    const struct {
        std::string bytes;
        size_t limit;
        std::u32string text;
        bool cut;
    } cases[] = {
        {"abc", 3, U"abc", false},
        {"abcd", 3, U"abc", true},
        {"", 3, U"", false},
        {"ab", 0, U"", true},
        {"caf\xC3\xA9 \xE2\x82\xAC", 5, U"caf\u00E9 ", true},
        {"caf\xE9", 4, U"caf\u00E9", false},
        {std::string("\xFF\xFE"
                     "a\0b\0c\0",
                     8),
         2, U"ab", true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string path = dir.File("t.txt");
        WriteBytes(path, c.bytes);
        const TextStart start = ReadTextStart(path, Page(), c.limit);
        EXPECT_EQ(start.Text, c.text);
        EXPECT_EQ(start.Cut, c.cut);
    }
    // This device never ends, so the call returns only if reading stops at the limit. Zero bytes
    // are ordinary characters here and do not end the text.
    EXPECT_EQ(ReadTextStart("/dev/zero", Page(), 70000).Text, std::u32string(70000, U'\0'));
    EXPECT_THROW(ReadTextStart(dir.File("none.txt"), Page(), 10), AppError);
}
