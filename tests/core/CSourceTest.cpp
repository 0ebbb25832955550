/*
 * Converts QEB fonts and raw bytes from temporary folders into C text and compares the files on
 * disk with text typed out in the tests. A conversion writes one header, or when split a header
 * with the declaration and a C source beside it with the array. Fakes stand in for the message
 * boxes and the progress bar and record what they were told, so the tests can check wording,
 * titles and order afterwards. Failure tests also compare the folder's entries before and after.
 * The helpers that make text fit for comments, identifiers and guards are called directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <locale>
#include <string>
#include <vector>

#include "output/CSourceGenerator.h"
#include "output/CText.h"
#include "output/NumberFormat.h"
#include "support/FakeFeedback.h"
#include "support/FakeProgress.h"
#include "support/QebBytes.h"
#include "support/TempDir.h"

namespace {

struct Separator : std::numpunct<char> {
    explicit Separator(char sep) : sep_(sep) {}
    char do_thousands_sep() const override { return sep_; }
    // The grouping is a character with the value 3, not the digit '3': groups of three digits,
    // repeated to the left.
    std::string do_grouping() const override { return "\3"; }
    char sep_;
};

std::locale WithSeparator(char sep) {
    // The locale owns the facet and deletes it with its last copy, so the new needs no delete
    // here.
    return std::locale(std::locale::classic(), new Separator(sep));
}

// Typed out on purpose: the one test of the bytes the C text must hold; everything else takes
// the version from the build.
const char* const Version = "Glyphwright v2.1.0 by Tarvune";

// Every line end is CR LF: no lone CR, no lone LF.
bool OnlyCrLf(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        // The size check comes first, so a CR that ends the text counts as alone and nothing is
        // read past the end.
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
            return false;
        }
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            return false;
        }
    }
    return true;
}

// The text between the array's opening line and its closing "};".
std::string Body(const std::string& text) {
    const auto open = text.find("[] = {\r\n");
    // If the opening was not found, this search starts at npos and fails as well, so one check of
    // both results is enough.
    const auto close = text.find("};\r\n", open);
    if (open == std::string::npos || close == std::string::npos) {
        return "<no array>";
    }
    // 8 is the length of the opening text from "[" through its CR LF.
    return text.substr(open + 8, close - open - 8);
}

TEST(CSource, QebHeaderFileHoldsCommentGuardCharacterSetAndArray) {
    TempDir dir;
    QebBytes qeb;
    qeb.Flags = 0x0025;  // 16-bit colour, alpha mask, indent tables
    // The negative increment makes the mask narrower than the bitmap: 90 against 100 in the
    // expected comment.
    qeb.MaskWidthInc = -1;
    qeb.Chars = "AB\"\\cdefgh";
    const std::string bytes = qeb.Build();
    // The expected text depends on this size: it is printed in the comment, and 120 bytes make the
    // 30 words behind the progress values below.
    ASSERT_EQ(bytes.size(), 120u);
    WriteBytes(dir.File("arial10.qeb"), bytes);
    FakeFeedback feedback;
    FakeProgress bar;

    ASSERT_TRUE(Project::ConvertQebToC(dir.File("arial10.qeb"), dir.File("arial10.h"), "arial10",
                                       false, bar, feedback));

    const std::string text = ReadBytes(dir.File("arial10.h"));
    // Starts from an empty std::string because Version is a plain pointer, and two pointers cannot
    // be joined with +.
    const std::string head = std::string() +
                             "//\r\n"
                             "// GP32 C source file for font Arial 10\r\n"
                             "// Generated from QEB font file arial10.qeb\r\n"
                             "// File size      : 120 bytes\r\n"
                             "// Bitmap size    : 100x12\r\n"
                             "// Mask size      : 90x12\r\n"
                             "// Color depth    : 16 bpp\r\n"
                             "//\r\n"
                             "// Generator      : " +
                             Version +
                             "\r\n"
                             "//\r\n"
                             "\r\n"
                             "\r\n"
                             "#ifndef __arial10_h__\r\n"
                             "#define __arial10_h__\r\n"
                             "\r\n"
                             "// Character set  : \"AB\\\"\\\\cdefgh\"\r\n"
                             "\r\n"
                             "unsigned long arial10_qeb[] = {\r\n"
                             "  0x00424551, ";
    // Only the beginning and the end are compared. The first word, 0x00424551, is the bytes 'Q',
    // 'E', 'B' and 0 read lowest byte first.
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string tail = "};\r\n\r\n#endif /*__arial10_h__*/\r\n";
    // Guards the subtraction below, which would wrap around for a text shorter than the tail.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(text.find("extern"), std::string::npos);
    EXPECT_TRUE(OnlyCrLf(text));
    EXPECT_FALSE(std::filesystem::exists(dir.File("arial10.c")));

    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0].kind, FakeFeedback::Kind::Information);
    EXPECT_EQ(feedback.messages[0].title, feedback.activeCaption);
    EXPECT_EQ(feedback.messages[0].text, "C file(s) generated correctly.");
    // This is the depth recorded with the message: waiting must be over before the user sees it.
    // The next line checks the state after the return.
    EXPECT_EQ(feedback.messages[0].waitDepth, 0);
    EXPECT_EQ(feedback.waitDepth, 0);
    // 30 words make three lines.
    EXPECT_EQ(bar.min, 0);
    EXPECT_EQ(bar.max, 3);
    EXPECT_EQ(bar.value, 3);
    EXPECT_EQ(bar.shown, 1);
    EXPECT_FALSE(bar.visible);
}

TEST(CSource, QebWithoutMaskOrTablesAndEightBitColour) {
    TempDir dir;
    // A bare header: no tables follow, so the character set is empty.
    QebBytes qeb;
    qeb.Flags = 0x0020;
    // With all 32 bytes used there is no terminating zero, so the name must end at the field's
    // size and not run on into the bytes behind it.
    qeb.Name = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", 32);  // fills the field
    // The width is signed and must be printed as -2, not as a large positive number.
    qeb.Width = -2;
    // The increment is set although the flags announce no mask; the comment must still say "no
    // mask", so the flags decide.
    qeb.MaskWidthInc = 5;
    // 76 bytes are exactly the header, the shortest content that still counts as a QEB file.
    const std::string header = qeb.Build().substr(0, 76);
    WriteBytes(dir.File("bare.qeb"), header);
    FakeFeedback feedback;
    FakeProgress bar;

    ASSERT_TRUE(Project::ConvertQebToC(dir.File("bare.qeb"), dir.File("bare.h"), "bare", false, bar,
                                       feedback));

    const std::string text = ReadBytes(dir.File("bare.h"));
    EXPECT_NE(text.find("// GP32 C source file for font ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef 10\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("// Bitmap size    : -2x12\r\n"), std::string::npos);
    EXPECT_NE(text.find("// Mask size      : no mask\r\n"), std::string::npos);
    EXPECT_NE(text.find("// Color depth    : 8 bpp\r\n"), std::string::npos);
    EXPECT_NE(text.find("// Character set  : \"\"\r\n\r\nunsigned long bare_qeb[] = {"),
              std::string::npos);
}

TEST(CSource, RawSplitPutsDeclarationInHeaderAndArrayInSource) {
    TempDir dir;
    WriteBytes(dir.File("data.bin"), "\x01\x02\x03\x04\x05\x06");
    WriteBytes(dir.File("font.c"), "old");  // replaced without asking
    FakeFeedback feedback;
    FakeProgress bar;

    // The header keeps its capital .H, while the C source gets a small .c and the guard a small h.
    ASSERT_TRUE(Project::ConvertRawToC(dir.File("data.bin"), dir.File("font.H"), "data", true, bar,
                                       feedback));

    const std::string comment = std::string() +
                                "//\r\n"
                                "// GP32 C source file for file data.bin\r\n"
                                "// File size: 6 bytes\r\n"
                                "// Converter: " +
                                Version + "\r\n//\r\n\r\n\r\n";
    EXPECT_EQ(ReadBytes(dir.File("font.H")), comment +
                                                 "#ifndef __font_h__\r\n"
                                                 "#define __font_h__\r\n"
                                                 "\r\n"
                                                 "extern unsigned long data[];\r\n"
                                                 "\r\n"
                                                 "#endif /*__font_h__*/\r\n");
    // Bytes 01 02 03 04 become 0x04030201, lowest byte first. The remaining 05 06 fill the low
    // half of the second word, and zeros fill the rest.
    EXPECT_EQ(ReadBytes(dir.File("font.c")), comment +
                                                 "unsigned long data[] = {\r\n"
                                                 "  0x04030201, 0x00000605\r\n"
                                                 "};\r\n");
    // The full list of entries also shows that no temporary file stays behind.
    EXPECT_EQ(FolderEntries(dir.Path()),
              (std::vector<std::string>{"data.bin", "font.H", "font.c"}));
}

TEST(CSource, WordsStandTenToALine) {
    std::string bytes;
    for (int i = 0; i < 44; ++i) {
        // The bytes count up from 0xA0 to 0xCB, so each digit pair in the output tells which
        // source byte it came from.
        bytes += static_cast<char>(0xA0 + i);
    }
    const std::string line1 =
        "  0xA3A2A1A0, 0xA7A6A5A4, 0xABAAA9A8, 0xAFAEADAC, 0xB3B2B1B0, 0xB7B6B5B4, 0xBBBAB9B8, "
        "0xBFBEBDBC, 0xC3C2C1C0, 0xC7C6C5C4";
    // An empty source still gives the indent and a line end. At 41 bytes the comma stays at the
    // end of the first line, and the single byte 0xC8 stands alone on the second, filled up with
    // zeros.
    const struct {
        size_t size;
        std::string body;
    } cases[] = {
        {0, "  \r\n"},
        {1, "  0x000000A0\r\n"},
        {40, line1 + "\r\n"},
        {41, line1 + ",\r\n  0x000000C8\r\n"},
        {44, line1 + ",\r\n  0xCBCAC9C8\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        TempDir dir;
        WriteBytes(dir.File("src"), bytes.substr(0, c.size));
        FakeFeedback feedback;
        FakeProgress bar;
        ASSERT_TRUE(Project::ConvertRawToC(dir.File("src"), dir.File("out.h"), "src", false, bar,
                                           feedback));
        EXPECT_EQ(Body(ReadBytes(dir.File("out.h"))), c.body);
        // One step for each line of 40 bytes, rounded up: 40 bytes give 1, 41 give 2 and 0 give 0.
        EXPECT_EQ(bar.max, static_cast<int>((c.size + 39) / 40));
        EXPECT_EQ(bar.value, bar.max);
    }
}

TEST(CSource, FileSizeIsGroupedWithCommasWhateverTheLocale) {
    // INT64_MIN has no positive counterpart in 64 bits, so formatting it by negating first would
    // overflow.
    const struct {
        int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},          {999, "999"},
        {1000, "1,000"},   {1234567, "1,234,567"},
        {-1234, "-1,234"}, {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberFormat::Grouped(c.value), c.text);
    }

    // A program's locale that groups with "." (German) leaves the generated file alone.
    TempDir dir;
    WriteBytes(dir.File("big.bin"), std::string(1234567, 'x'));
    FakeFeedback feedback;
    FakeProgress bar;
    // std::locale::global returns the locale it replaces, which is kept to be put back.
    const std::locale before = std::locale::global(WithSeparator('.'));
    const bool written =
        Project::ConvertRawToC(dir.File("big.bin"), dir.File("big.h"), "big", false, bar, feedback);
    // Restored before the assertion, because a failing ASSERT leaves the test at once and later
    // tests would run with the wrong separator.
    std::locale::global(before);
    ASSERT_TRUE(written);
    EXPECT_NE(ReadBytes(dir.File("big.h")).find("// File size: 1,234,567 bytes\r\n"),
              std::string::npos);
}

TEST(CText, CommentsAndIdentifiersCannotInjectCode) {
    EXPECT_EQ(CText::CommentText("Arial \\ \"*/\" ok", false), "Arial \\ \"*/\" ok");
    // Control characters, 0x7F among them, become \x and two hex digits, which keeps the whole
    // text on one line.
    EXPECT_EQ(CText::CommentText("a\r\nint x;\tb\x7f", false), "a\\x0D\\x0Aint x;\\x09b\\x7F");
    EXPECT_EQ(CText::CommentText("name\\", false), "name\\");
    // The flag says that the text ends its line. There a backslash would join the next line to the
    // comment, so it is written as \x5C.
    EXPECT_EQ(CText::CommentText("name\\", true), "name\\x5C");

    EXPECT_EQ(CText::QuotedCharacterSet("a\\b\"c"), "a\\\\b\\\"c");
    // A CR LF pair closes the quote, starts a new comment line and opens the quote again below the
    // first one. A CR or LF on its own is written in hex instead, as the next case shows.
    EXPECT_EQ(CText::QuotedCharacterSet("ab\r\ncd"), "ab\"\r\n//                  \"cd");
    EXPECT_EQ(CText::QuotedCharacterSet("a\nb\rc*/"), "a\\x0Ab\\x0Dc*/");
    // The explicit length keeps the leading zero byte in the string. Bytes from 0x80 up, such as
    // 0xE9, pass through unchanged.
    EXPECT_EQ(CText::QuotedCharacterSet(std::string("\0\xe9", 2)), "\\x00\xe9");

    // Each character that C does not allow becomes one underscore, a leading digit gets one in
    // front, and an empty name becomes "_". Reserved names get one at the end, but only on a full
    // match: linux changes, linux2 does not.
    const struct {
        const char* name;
        const char* identifier;
    } names[] = {
        {"arial10", "arial10"},
        {"timesNewRoman10b_pm", "timesNewRoman10b_pm"},
        {"_x", "_x"},
        {"ocr-b10", "ocr_b10"},
        {"my logo", "my_logo"},
        {"10x", "_10x"},
        {"caf\xe9", "caf_"},
        {"", "_"},
        {"int", "int_"},
        {"a*/b\n", "a__b_"},
        // Macros the compilers predefine would turn the declaration into a number.
        {"linux", "linux_"},
        {"unix", "unix_"},
        {"i386", "i386_"},
        {"linux2", "linux2"},
        {"_Atomic", "_Atomic_"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(CText::Identifier(n.name), n.identifier);
    }
    EXPECT_EQ(CText::GuardMacro("arial10"), "__arial10_h__");
    // The guard takes the same repairs as an identifier and keeps the case of the name.
    EXPECT_EQ(CText::GuardMacro("My font-1"), "__My_font_1_h__");
}

TEST(CSource, CSourceGoesBesideTheHeader) {
    // The extension is replaced whatever its case; a path without one gets .c added, and a bare
    // file name stays relative.
    EXPECT_EQ(Project::CSourcePath("/out/font.H"), "/out/font.c");
    EXPECT_EQ(Project::CSourcePath("/out/font"), "/out/font.c");
    EXPECT_EQ(Project::CSourcePath("font.h"), "font.c");
}

// Lets one table or loop drive both converters.
enum class Kind { Qeb, Raw };

TEST(CSource, FailuresNameTheFileLeaveNothingAndReturnFalse) {
    TempDir dir;
    const std::string qeb = dir.File("f.qeb");
    WriteBytes(qeb, QebBytes().Build());
    WriteBytes(dir.File("old.h"), "old");
    // A folder under this name makes creating the C source fail, whatever rights the test runs
    // with.
    std::filesystem::create_directory(dir.File("taken.c"));
    const std::string missing = dir.File("missing.bin");
    const std::string noFolder = dir.File("nofolder/out.h");
    // The rows fail at different stages: opening the source, creating the header and creating the
    // C source. In the split rows with taken.h the header itself could be created, so a failure
    // there must not leave it behind.
    const struct {
        Kind kind;
        std::string source;
        std::string header;
        bool split;
        std::string message;
    } cases[] = {
        {Kind::Qeb, missing, dir.File("old.h"), false, "Can't open .QEB file " + missing},
        {Kind::Raw, missing, dir.File("old.h"), false, "Can't open file " + missing},
        {Kind::Qeb, qeb, noFolder, false, "Can't create .H file " + noFolder},
        {Kind::Raw, qeb, noFolder, true, "Can't create .H file " + noFolder},
        {Kind::Raw, qeb, dir.File("taken.h"), true, "Can't create .C file " + dir.File("taken.c")},
        {Kind::Qeb, qeb, dir.File("taken.h"), true, "Can't create .C file " + dir.File("taken.c")},
        // A header named like its own C source would be replaced by it.
        {Kind::Raw, qeb, dir.File("same.c"), true, "Can't create .C file " + dir.File("same.c")},
        {Kind::Qeb, qeb, dir.File("taken.c"), false, "Can't create .H file " + dir.File("taken.c")},
    };
    // Taken after the setup and before the first conversion, so each case is held against the same
    // entries.
    const auto before = FolderEntries(dir.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        FakeFeedback feedback;
        FakeProgress bar;
        const bool done =
            c.kind == Kind::Qeb
                ? Project::ConvertQebToC(c.source, c.header, "v", c.split, bar, feedback)
                : Project::ConvertRawToC(c.source, c.header, "v", c.split, bar, feedback);
        EXPECT_FALSE(done);
        ASSERT_EQ(feedback.messages.size(), 1u);
        EXPECT_EQ(feedback.messages[0].kind, FakeFeedback::Kind::Error);
        // Failures to open or create a file carry the program's name as title; the read failure in
        // the next test carries the active caption.
        EXPECT_EQ(feedback.messages[0].title, "Glyphwright");
        EXPECT_EQ(feedback.messages[0].text, c.message);
        EXPECT_EQ(feedback.messages[0].waitDepth, 0);
        EXPECT_EQ(feedback.waitDepth, 0);
        EXPECT_EQ(FolderEntries(dir.Path()), before);
        // The first two rows name old.h as their header, so its content must survive a source that
        // cannot be opened.
        EXPECT_EQ(ReadBytes(dir.File("old.h")), "old");
    }
}

TEST(CSource, ReadFailureShowsGeneralErrorAndKeepsOldFile) {
    // Opens like a file, but reading its start fails.
    const std::string unreadable = "/proc/self/mem";
    // On Linux this file can be opened, but offset 0 stands for address 0, which is normally not
    // mapped, so the read fails. Systems without it skip the test.
    if (!std::filesystem::exists(unreadable)) {
        GTEST_SKIP() << "no " << unreadable;
    }
    TempDir dir;
    WriteBytes(dir.File("out.h"), "old");
    for (const Kind kind : {Kind::Qeb, Kind::Raw}) {
        FakeFeedback feedback;
        feedback.activeCaption = "QEB to C Converter";
        FakeProgress bar;
        const bool done =
            kind == Kind::Qeb
                ? Project::ConvertQebToC(unreadable, dir.File("out.h"), "v", true, bar, feedback)
                : Project::ConvertRawToC(unreadable, dir.File("out.h"), "v", true, bar, feedback);
        EXPECT_FALSE(done);
        ASSERT_EQ(feedback.messages.size(), 1u);
        EXPECT_EQ(feedback.messages[0].kind, FakeFeedback::Kind::Error);
        EXPECT_EQ(feedback.messages[0].title, "QEB to C Converter");
        // rfind with position 0 matches only at the very start. The words after the number are
        // left open and shown if the check fails.
        EXPECT_EQ(feedback.messages[0].text.rfind("57: ", 0), 0u) << feedback.messages[0].text;
        EXPECT_EQ(feedback.messages[0].waitDepth, 0);
        EXPECT_FALSE(bar.visible);
        // The conversion is split, so this also rules out a new out.c or a leftover temporary
        // file.
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"out.h"});
        EXPECT_EQ(ReadBytes(dir.File("out.h")), "old");
    }
}

TEST(CSource, IsQebFileNeedsAWholeValidHeader) {
    TempDir dir;
    const std::string valid = QebBytes().Build();
    std::string damaged = valid;
    damaged[44] = 0;  // bitmap offset no longer fits the character count
    // 76 bytes are enough even though no tables follow, and 75 are not. The damaged file has its
    // full length and fails on its content alone.
    const struct {
        const char* name;
        std::string bytes;
        bool qeb;
    } cases[] = {
        {"valid", valid, true},
        {"header only", valid.substr(0, 76), true},
        {"short", valid.substr(0, 75), false},
        {"empty", "", false},
        {"damaged", damaged, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir.File(c.name), c.bytes);
        FakeFeedback feedback;
        EXPECT_EQ(Project::IsQebFile(dir.File(c.name), feedback), c.qeb);
        // A file that is not a QEB is a normal answer, so the user gets no message.
        EXPECT_TRUE(feedback.messages.empty());
    }

    FakeFeedback feedback;
    feedback.activeCaption = "QEB to C Converter";
    // A file that cannot be found also gives false, but with a message, so false alone does not
    // tell the two apart.
    EXPECT_FALSE(Project::IsQebFile(dir.File("absent"), feedback));
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0].title, "QEB to C Converter");
    EXPECT_EQ(feedback.messages[0].text, "53: File not found: " + dir.File("absent"));
}

}  // namespace
