/*
 * Checks how names for generated C code are derived from a QEB font header or, failing that, from
 * the name of the file. Header builds the bytes in memory; some tests pass them straight to
 * VariableNameFromQebHeader, others write them to a temporary folder and go through
 * ProposeVariableName. FakeFeedback records the messages, which tells a silent fallback from a
 * reported one.
 */
#include "output/ConverterNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "model/AppError.h"
#include "output/QebFormat.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"

namespace {

// A valid QEB header for a font without glyph data: 0 characters, so the bitmap offset is 76.
std::string Header(const std::string& name, uint8_t size, uint16_t flags) {
    // Bytes not set below stay zero. The name starts at byte 8, so one of 32 characters fills
    // bytes 8 to 39 and a shorter one is followed by a zero.
    std::string header(76, '\0');
    header.replace(0, 3, "QEB");
    header[4] = 1;
    // Both flags go into every header built here, so the expected names also show that they add no
    // letters.
    flags |= QebFlag::Color16 | QebFlag::Indents;
    header[5] = static_cast<char>(flags & 0xFF);
    header[6] = static_cast<char>(flags >> 8);
    header[7] = static_cast<char>(size);
    header.replace(8, name.size(), name);
    header[44] = 76;
    return header;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. Binary mode matters because a size of 10 is the byte 0x0A, which Windows would
    // expand in text mode.
    std::ofstream(path, std::ios::binary) << bytes;
}

struct NameCase {
    const char* what;
    std::string name;
    uint8_t size;
    uint16_t flags;
    const char* expected;
};

TEST(ConverterNamesTest, VariableNameFromHeader) {
    using namespace QebFlag;
    // The name comes first, then the size, then style letters in the order b, i, u, s, then an
    // underscore with p and perhaps m. Verdana at 8 with Italic, Postprocessed and Mask thus gives
    // verdana8i_pm.
    const NameCase cases[] = {
        {"spaces go, first letter lowered", "Times New Roman", 10, Bold, "timesNewRoman10b"},
        {"all capitals become lower case", "ARIAL", 12, 0, "arial12"},
        {"postprocessed with mask", "Verdana", 8, Italic | Postprocessed | Mask, "verdana8i_pm"},
        {"mask alone adds nothing", "Verdana", 8, Mask, "verdana8"},
        {"postprocessed without mask", "Verdana", 8, Postprocessed, "verdana8_p"},
        {"style letters in order", "X", 9, Strikethrough | Underline | Italic | Bold, "x9bius"},
        {"other flags add nothing", "Arial", 10, Proportional | Serif | Script | ShadowMask,
         "arial10"},
        {"32 characters without terminator", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", 7, 0,
         "aBCDEFGHIJKLMNOPQRSTUVWXYZabcdef7"},
        {"Windows-1252 capitals",
         "\xC9"
         "COLE",
         11, 0,
         "\xE9"
         "cole11"},
        {"empty name leaves size and letters", "", 12, Bold, "12b"},
        {"only spaces is empty too", "   ", 12, Postprocessed | Mask, "12_pm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConverterNames::VariableNameFromQebHeader(Header(c.name, c.size, c.flags)),
                  c.expected)
            << c.what;
    }
}

TEST(ConverterNamesTest, ZeroBytesInsideTheNameAreDropped) {
    std::string header = Header("Ar", 10, 0);
    // The explicit length of 6 keeps the bytes after the embedded zero; a plain literal would end
    // at "Ar".
    header.replace(8, 6, std::string("Ar\0ial", 6));
    EXPECT_EQ(ConverterNames::VariableNameFromQebHeader(header), "arial10");
}

TEST(ConverterNamesTest, ShortHeaderIsRefused) {
    try {
        // One byte less than a full header.
        ConverterNames::VariableNameFromQebHeader(std::string(75, '\0'));
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.Number, 5);
    }
}

TEST(ConverterNamesTest, ProposalsForQebAndOtherFiles) {
    TempDir dir;
    const std::string qeb = dir.File("whatever.qeb");
    WriteFile(qeb, Header("Times New Roman", 10, QebFlag::Bold));
    const std::string raw = dir.File("my-logo.bin");
    WriteFile(raw, "not a font");
    // A .qeb file with an unusable header still gets a name from its file name: this one is a byte
    // short, and bad.qeb gives 77 as its bitmap offset where 76 is expected.
    const std::string shortQeb = dir.File("cut.qeb");
    WriteFile(shortQeb, Header("Times New Roman", 10, 0).substr(0, 75));
    std::string damaged = Header("Times New Roman", 10, 0);
    damaged[44] = 77;
    const std::string damagedQeb = dir.File("bad.qeb");
    WriteFile(damagedQeb, damaged);

    FakeFeedback feedback;
    EXPECT_EQ(ConverterNames::ProposeVariableName(qeb, feedback), "timesNewRoman10b");
    // The hyphen can't stand in a C identifier, so it becomes an underscore.
    EXPECT_EQ(ConverterNames::ProposeVariableName(raw, feedback), "my_logo");
    EXPECT_EQ(ConverterNames::ProposeVariableName(shortQeb, feedback), "cut");
    EXPECT_EQ(ConverterNames::ProposeVariableName(damagedQeb, feedback), "bad");
    EXPECT_TRUE(feedback.messages.empty());

    // The C file goes into the source's folder; a source without a folder gives a bare name.
    EXPECT_EQ(ConverterNames::ProposeCFileName(qeb, "timesNewRoman10b"),
              dir.File("timesNewRoman10b.h"));
    EXPECT_EQ(ConverterNames::ProposeCFileName("font.qeb", "x"), "x.h");
}

TEST(ConverterNamesTest, UnreadableSourceIsReported) {
    TempDir dir;
    FakeFeedback feedback;
    feedback.activeCaption = "QEB to C Converter";
    // A file that can't be opened still yields a name, but unlike a damaged header it also raises
    // one error, titled with the active window's caption.
    EXPECT_EQ(ConverterNames::ProposeVariableName(dir.File("gone.qeb"), feedback), "gone");
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0].kind, FakeFeedback::Kind::Error);
    EXPECT_EQ(feedback.messages[0].title, "QEB to C Converter");
    EXPECT_EQ(feedback.messages[0].text.rfind("53: ", 0), 0u) << feedback.messages[0].text;
}

TEST(ConverterNamesTest, HeaderFileNameAndSpaces) {
    // An ending of .c or .H is replaced, while an unrelated one such as .longext is kept and .h is
    // added after it.
    EXPECT_EQ(ConverterNames::HeaderFileName("out/font.c"), "out/font.h");
    EXPECT_EQ(ConverterNames::HeaderFileName("out/font"), "out/font.h");
    EXPECT_EQ(ConverterNames::HeaderFileName("out/font.H"), "out/font.h");
    EXPECT_EQ(ConverterNames::HeaderFileName("out/font.hdr.longext"), "out/font.hdr.longext.h");
    EXPECT_EQ(ConverterNames::WithoutSpaces(" my font 10 "), "myfont10");
}

}  // namespace
