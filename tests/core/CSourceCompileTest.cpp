// The generated C, compiled by the system's C compiler, must hold exactly the source's bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/Progress.h"
#include "output/CSourceGenerator.h"
#include "support/FakeFeedback.h"
#include "support/QebBytes.h"
#include "support/TempDir.h"

namespace {

// The converters require a progress bar, but this test looks only at the files they write, so each
// call is dropped.
class NullProgress : public Progress {
  public:
    void SetMin(int) override {}
    void SetMax(int) override {}
    void SetValue(int) override {}
    void SetVisible(bool) override {}
};

struct Conversion {
    std::string source;  // file name of the source in the folder
    std::string bytes;   // its content
    // True converts through ConvertQebToC, false through ConvertRawToC.
    bool qeb;
    std::string header;    // file name of the header
    std::string variable;  // as the caller passes it
    // Also names the dump file, and one program holds all the arrays, so it must be unique in the
    // list.
    std::string array;     // the identifier the C must define
    bool split;
    bool constArray = false;
};

// Byte i is (i * 37 + 11) & 0xFF: 11, 48, 85 and so on. As 37 is odd, the values repeat only after
// 256 bytes, so swapped or dropped bytes show up in the comparison.
std::string Pattern(size_t size) {
    std::string bytes;
    for (size_t i = 0; i < size; ++i) {
        bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    }
    return bytes;
}

// Wraps a path for the shell. A single quote inside closes the string, adds an escaped quote and
// opens it again: a'b becomes 'a'\''b'.
std::string Quoted(const std::string& path) {
    std::string out = "'";
    for (const char c : path) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

std::vector<Conversion> Conversions() {
    std::vector<Conversion> list;
    // No bytes, a partial word alone, a full word with a partial one, exactly ten words, and an
    // eleventh word that starts a second line.
    for (const size_t size : {0, 1, 6, 40, 44}) {
        for (const bool split : {false, true}) {
            const std::string name = "raw" + std::to_string(size) + (split ? "s" : "");
            list.push_back({name + ".bin", Pattern(size), false, name + ".h", name, name, split});
        }
    }
    // Several read blocks, the last one partial.
    list.push_back({"big.bin", Pattern(400003), false, "big.h", "big", "big", true});

    QebBytes font;
    font.Flags = 0x0025;
    font.MaskWidthInc = -1;
    font.Chars = "AB\"\\cdefgh";
    // A QEB conversion adds _qeb to the variable passed in; a raw one uses the name without a
    // suffix.
    list.push_back(
        {"arial10.qeb", font.Build(), true, "arial10.h", "arial10", "arial10_qeb", false});
    list.push_back(
        {"arial10s.qeb", font.Build(), true, "arial10s.h", "arial10s", "arial10s_qeb", true});
    // Const arrays, in one header and split into an extern and its definition.
    list.push_back({"arial10c.qeb", font.Build(), true, "arial10c.h", "arial10c", "arial10c_qeb",
                    false, true});
    list.push_back({"arial10cs.qeb", font.Build(), true, "arial10cs.h", "arial10cs",
                    "arial10cs_qeb", true, true});
    list.push_back({"rawcs.bin", Pattern(6), false, "rawcs.h", "rawcs", "rawcs", true, true});

    // Text from files that would end comments and inject code if written as it stands.
    QebBytes evil;
    evil.Name = "Evil\r\nint x;\n*/ \"\\";
    evil.Chars = std::string("a\\b\"c\r\nd*/e\nf\rg?\?/\x01\0", 18);
    // The source's file name is printed in a // comment, where a line break would start real code
    // and a final backslash would pull the next line into the comment.
    list.push_back({"evil\nint y;\r\n* \\", evil.Build(), true, "my font-1.h", "ocr-b10",
                    "ocr_b10_qeb", false});
    // "9 lives" needs two repairs to be an identifier: an underscore before the leading digit and
    // one in place of the blank.
    list.push_back({"raw\r\n*x\\", Pattern(9), false, "odd-name.h", "9 lives", "_9_lives", true});
    return list;
}

TEST(CSourceCompile, ArrayHoldsTheSourceBytes) {
    if (std::system("cc --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no C compiler";
    }
    TempDir dir;
    const auto conversions = Conversions();
    // The loop collects the pieces of a single program, so the compiler runs once for all
    // conversions.
    std::string includes;
    std::string dumps;
    std::string units;
    for (const auto& c : conversions) {
        SCOPED_TRACE(c.header);
        WriteBytes(dir.File(c.source), c.bytes);
        FakeFeedback feedback;
        NullProgress bar;
        const bool done =
            c.qeb ? Project::ConvertQebToC(dir.File(c.source), dir.File(c.header), c.variable,
                                           c.split, bar, feedback, c.constArray)
                  : Project::ConvertRawToC(dir.File(c.source), dir.File(c.header), c.variable,
                                           c.split, bar, feedback, c.constArray);
        ASSERT_TRUE(done) << (feedback.messages.empty() ? "" : feedback.messages[0].text);
        // const only when asked, on the extern and the definition alike.
        const std::string header = ReadBytes(dir.File(c.header));
        const std::string definition =
            c.split ? ReadBytes(Project::CSourcePath(dir.File(c.header))) : header;
        const std::string type = c.constArray ? "const unsigned long " : "unsigned long ";
        // The leading line break pins the type to the start of a line. Without it, "unsigned long
        // x" would also be found inside "const unsigned long x".
        EXPECT_NE(definition.find("\n" + type + c.array + "[] = {"), std::string::npos);
        if (c.split) {
            EXPECT_NE(header.find("extern " + type + c.array + "[];"), std::string::npos);
        }
        EXPECT_EQ(header.find("const ") != std::string::npos, c.constArray);
        includes += "#include \"" + c.header + "\"\n";
        // Rounds up to whole words: 6 bytes give (6 + 3) / 4 = 2, and 0 bytes give 0.
        const size_t words = (c.bytes.size() + 3) / 4;
        dumps +=
            "    dump(\"" + c.array + ".out\", " + c.array + ", " + std::to_string(words) + ");\n";
        if (c.split) {
            // The path stays relative because the command changes into the folder first.
            units += " " + Quoted(Project::CSourcePath(c.header));
        } else {
            // sizeof needs the complete array. A split header declares it without a length, so
            // only unsplit arrays can be checked this way.
            dumps += "    if (sizeof " + c.array + " / sizeof " + c.array +
                     "[0] != " + std::to_string(words) + ") return 1;\n";
        }
    }
    // dump writes the four low bytes of each word, lowest first. Shifting makes this independent
    // of the machine's byte order and of an unsigned long that is wider than 32 bits.
    const std::string main =
        "#include <stdio.h>\n" + includes +
        "static void dump(const char* name, const unsigned long* a, size_t n) {\n"
        "    FILE* f = fopen(name, \"wb\");\n"
        "    size_t i;\n"
        "    int k;\n"
        "    for (i = 0; i < n; ++i)\n"
        "        for (k = 0; k < 4; ++k) fputc((int)((a[i] >> (8 * k)) & 0xFF), f);\n"
        "    fclose(f);\n"
        "}\n"
        "int main(void) {\n" +
        dumps + "    return 0;\n}\n";
    WriteBytes(dir.File("main.c"), main);

    // -Werror makes a mere warning, such as a comment continued by a backslash, fail the test. The
    // && chain also passes on a non-zero exit from the program's own length checks.
    const std::string command = "cd " + Quoted(dir.Path().string()) +
                                " && cc -std=c99 -Wall -Werror -o prog main.c" + units +
                                " && ./prog";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const auto& c : conversions) {
        SCOPED_TRACE(c.header);
        std::string expected = c.bytes;
        // The last word is filled up with zero bytes, so a source of 6 bytes comes back as 8.
        expected.resize((expected.size() + 3) / 4 * 4, '\0');
        EXPECT_EQ(ReadBytes(dir.File(c.array + ".out")), expected);
    }
}

}  // namespace
