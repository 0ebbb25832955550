// glyphwright-cli charset and fit, run as a user would, on small files made here. Every run
// names its code page, so a setting kept on the machine changes nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "CliRun.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

// A DejaVu Sans project whose set is ASCII letters and, in Windows-1251, "АБВ" (C0 C1 C2).
std::string CyrillicProject(const TempDir& dir) {
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetName("DejaVu Sans");
    font.SetSize(12.0f);
    font.SetChars("abc ABC\r\n\xC0\xC1\xC2");
    font.UpdateDerivedNames();
    const std::string path = dir.File("cyr.gwp");
    font.SetFilename(path);
    FakeFeedback feedback;
    EXPECT_TRUE(font.Save(feedback));
    return path;
}

std::string ProjectChars(const std::string& path) {
    Lettrix font;
    FakeFeedback feedback;
    EXPECT_TRUE(font.Load(path, feedback));
    return font.Chars();
}

TEST(CliCharset, PrintsTheSetAndReportsWhatThePageCannotHold) {
    TempDir dir;
    WriteBytes(dir.File("ru.txt"), "\xEF\xBB\xBF\xD0\x91\xD0\x90 z\r\n\xE2\x82\xAC\xE2\x98\x83\t");
    WriteBytes(dir.File("cp.txt"), "\xC2\xC0\x98\x01");  // 1251 bytes: В А, unassigned 98, SOH
    const CliResult r = RunCli({"charset", "ru.txt", "cp.txt", "--codepage", "1251"}, dir.Path());
    EXPECT_EQ(r.code, 0) << r.err;
    // Byte order: space, z, € (0x88), А, Б, В; no tab, SOH or unassigned byte.
    EXPECT_EQ(r.out, " z\xE2\x82\xAC\xD0\x90\xD0\x91\xD0\x92\n");
    EXPECT_EQ(r.err, "ru.txt:2:2: U+2603 '\xE2\x98\x83' is not in Windows-1251 (1 time)\n");
}

TEST(CliCharset, RangesNamedSetsAndUsage) {
    TempDir dir;
    const CliResult ascii =
        RunCli({"charset", "--range", "ascii", "--codepage", "1252"}, dir.Path());
    EXPECT_EQ(ascii.code, 0);
    EXPECT_EQ(ascii.out.substr(0, 33), " !\"#$%&'()*+,-./0123456789:;<=>?\n");
    const CliResult one = RunCli(
        {"charset", "--range", "0x41-0x43", "--range", "0xC9", "--codepage", "1252"}, dir.Path());
    EXPECT_EQ(one.out, "ABC\xC3\x89\n");
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"charset", "--range", "0x20-0x1FF"},
             {"charset"},
             {"charset", "--range", "ascii", "--codepage", "1255"},
             {"charset", "--range", "ascii", "--encoding", "latin1"}}) {
        const CliResult r = RunCli(bad, dir.Path());
        EXPECT_EQ(r.code, 2) << bad.back();
        EXPECT_NE(r.err.find("glyphwright-cli charset:"), std::string::npos) << r.err;
    }
}

TEST(CliCharset, AddsToAProjectWithinTheLimits) {
    TempDir dir;
    const std::string project = CyrillicProject(dir);
    WriteBytes(dir.File("t.txt"), "\xD0\x93\xD0\x90x");  // Г А x: Г and x are new
    const CliResult r =
        RunCli({"charset", "t.txt", "--add-to", "cyr.gwp", "--codepage", "1251"}, dir.Path());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ProjectChars(project), "abc ABC\r\n\xC0\xC1\xC2\r\nx\xC3");
    EXPECT_NE(r.err.find("added 2 characters"), std::string::npos) << r.err;

    // 100 characters already: the page's 221 others would pass 255; 155 of them fit.
    Lettrix many;
    many.SetChars(std::string(100, 'a'));
    many.SetFilename(dir.File("many.gwp"));
    FakeFeedback feedback;
    ASSERT_TRUE(many.Save(feedback));
    const CliResult full = RunCli(
        {"charset", "--range", "page", "--add-to", "many.gwp", "--codepage", "1251"}, dir.Path());
    EXPECT_EQ(full.code, 1);
    EXPECT_NE(full.err.find("cannot take the 221 new characters"), std::string::npos) << full.err;
    EXPECT_NE(full.err.find("so 155 of them fit"), std::string::npos) << full.err;
    EXPECT_EQ(ProjectChars(dir.File("many.gwp")), std::string(100, 'a'));  // untouched

    // A single character is counted as one.
    Lettrix brimful;
    brimful.SetChars(std::string(255, 'a'));
    brimful.SetFilename(dir.File("full.gwp"));
    ASSERT_TRUE(brimful.Save(feedback));
    WriteBytes(dir.File("b.txt"), "b");
    const CliResult one = RunCli({"charset", "b.txt", "--add-to", "full.gwp"}, dir.Path());
    EXPECT_EQ(one.code, 1);
    EXPECT_NE(one.err.find("cannot take the 1 new character: "), std::string::npos) << one.err;
}

// Run again and again, as a Makefile would: the first run adds what is missing, space included,
// and says what the saved file holds; later runs add nothing and leave the file alone. A space
// the set has no place for is reported, never counted.
TEST(CliCharset, AddingASpaceAgainAndAgainReportsWhatTheFileHolds) {
    TempDir dir;
    FakeFeedback feedback;
    for (const char* set : {"AB", "A"}) {
        Lettrix font;
        font.SetChars(set);
        font.SetFilename(dir.File(std::string(set) + ".gwp"));
        ASSERT_TRUE(font.Save(feedback));
    }
    WriteBytes(dir.File("space.txt"), " \n");
    const auto add = [&](const char* project) {
        return RunCli({"charset", "space.txt", "--add-to", project, "--codepage", "1252"},
                      dir.Path());
    };
    const CliResult first = add("AB.gwp");
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.err.find("added 1 character to AB.gwp"), std::string::npos) << first.err;
    EXPECT_EQ(ProjectChars(dir.File("AB.gwp")), "A B");
    const std::string saved = ReadBytes(dir.File("AB.gwp"));
    for (int run = 0; run < 3; ++run) {
        const CliResult again = add("AB.gwp");
        EXPECT_EQ(again.code, 0) << again.err;
        EXPECT_NE(again.err.find("already holds every character"), std::string::npos) << again.err;
        EXPECT_EQ(ReadBytes(dir.File("AB.gwp")), saved);
    }

    for (int run = 0; run < 2; ++run) {
        const CliResult space = add("A.gwp");
        EXPECT_EQ(space.code, 1);
        EXPECT_NE(space.err.find("a space cannot be stored"), std::string::npos) << space.err;
        EXPECT_EQ(space.err.find("added"), std::string::npos) << space.err;
        EXPECT_EQ(ProjectChars(dir.File("A.gwp")), "A");
    }
}

// A line fits exactly when every pixel render draws for it lies within the width: a last 'r',
// '/' or 'L' whose ink reaches past its advance, a first 'j' that starts left of its pen.
TEST(CliFit, ALineFitsWhenTheInkRenderDrawsFits) {
    TempDir dir;
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetName("DejaVu Sans");
    font.SetSize(20.0f);
    font.SetChars("Wr/Lj");
    font.Color = 0xFFFFFF;
    font.TransColor = 0xFF00FF;
    font.UpdateDerivedNames();
    font.SetFilename(dir.File("p.gwp"));
    FakeFeedback feedback;
    ASSERT_TRUE(font.Save(feedback));
    constexpr int kAt = 30;
    for (const char* line : {"Wr", "W/", "WL", "jW"}) {
        SCOPED_TRACE(line);
        const CliResult drawn = RunCli({"render", "p.gwp", "--text", line, "--size", "200x60",
                                        "--at", "30,5", "--background", "#000000", "-o", "l.png"},
                                       dir.Path());
        ASSERT_EQ(drawn.code, 0) << drawn.err;
        const QImage image(QString::fromStdString(dir.File("l.png")));
        ASSERT_FALSE(image.isNull());
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) != 0) {
                    left = std::min(left, x - kAt);
                    right = std::max(right, x - kAt);
                }
            }
        }
        ASSERT_GE(right, 0);
        WriteBytes(dir.File("t.txt"), std::string(line) + "\n");
        const auto fit = [&](int width) {
            return RunCli({"fit", "p.gwp", "t.txt", "--width", std::to_string(width)}, dir.Path());
        };
        const std::string spans = "t.txt:1:" + std::string(left < 0 ? "1" : "2") +
                                  ": line's ink spans columns " + std::to_string(left) + " to ";
        if (left >= 0) {
            const CliResult fits = fit(right + 1);
            EXPECT_EQ(fits.code, 0) << fits.out;
            const CliResult over = fit(right);
            EXPECT_EQ(over.code, 1);
            EXPECT_EQ(over.out, spans + std::to_string(right) +
                                    ", 1 pixel past the right edge of " + std::to_string(right) +
                                    "\n");
        } else {
            const CliResult over = fit(right + 1);
            EXPECT_EQ(over.code, 1);
            EXPECT_EQ(over.out, spans + std::to_string(right) + ", " + std::to_string(-left) +
                                    (left == -1 ? " pixel" : " pixels") + " past the left edge\n");
        }
    }
}

TEST(CliFit, ReportsLinesForEditorsAndBuildLogs) {
    TempDir dir;
    CyrillicProject(dir);
    // Line 1 fits; line 2 has "Г" (in the page, not the font) and "€"-free Latin; line 3 a
    // snowman outside the page; CR LF line ends.
    WriteBytes(dir.File("ru.txt"), "abc \xD0\x90\xD0\x91\r\nb\xD0\x93\r\n\xE2\x98\x83\r\n");
    const CliResult r = RunCli({"fit", "cyr.gwp", "ru.txt", "--codepage", "1251"}, dir.Path());
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out,
              "ru.txt:2:2: U+0413 '\xD0\x93' (byte 0xC3 in Windows-1251) is not in the font\n"
              "ru.txt:3:1: U+2603 '\xE2\x98\x83' is not in Windows-1251\n");

    WriteBytes(dir.File("ok.txt"), "abc\nABC \xD0\x92\n");
    WriteBytes(dir.File("empty.txt"), "");
    const CliResult ok =
        RunCli({"fit", "cyr.gwp", "ok.txt", "empty.txt", "--codepage", "1251"}, dir.Path());
    EXPECT_EQ(ok.code, 0) << ok.out << ok.err;
    EXPECT_EQ(ok.out, "");

    const CliResult narrow =
        RunCli({"fit", "cyr.gwp", "ok.txt", "--width", "12", "--codepage", "1251"}, dir.Path());
    EXPECT_EQ(narrow.code, 1);
    EXPECT_EQ(narrow.out.rfind("ok.txt:1:", 0), 0u) << narrow.out;
    EXPECT_NE(narrow.out.find("past the right edge of 12"), std::string::npos) << narrow.out;

    const CliResult tall =
        RunCli({"fit", "cyr.gwp", "ok.txt", "--whole", "--height", "20", "--codepage", "1251"},
               dir.Path());
    EXPECT_EQ(tall.code, 1);
    EXPECT_NE(tall.out.find("ok.txt:2:1: text's ink spans rows 0 to "), std::string::npos)
        << tall.out;
    EXPECT_NE(tall.out.find("past the bottom edge of 20"), std::string::npos) << tall.out;

    // A checker that could not check answers 2, never 1, which means findings.
    const CliResult missing = RunCli({"fit", "cyr.gwp", "gone.txt"}, dir.Path());
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("gone.txt"), std::string::npos);
    EXPECT_EQ(RunCli({"fit", "cyr.gwp"}, dir.Path()).code, 2);
    EXPECT_EQ(RunCli({"fit", "cyr.gwp", "ok.txt", "--width", "0"}, dir.Path()).code, 2);
}

// Text arguments are read once from their start: standard input as "-" and pipes (here
// /dev/stdin) read as files do, for every verb that reads text.
TEST(CliText, TextArgumentsReadPipesAndStandardInput) {
    TempDir dir;
    CyrillicProject(dir);
    const std::string text = "b\xD0\x93\n";  // "bГ", "Г" not in the font
    const struct {
        std::vector<std::string> args;
        int code;
        std::string out;
    } cases[] = {
        {{"charset", "-"}, 0, "b\xD0\x93\n"},
        {{"charset", "/dev/stdin"}, 0, "b\xD0\x93\n"},
        {{"fit", "cyr.gwp", "-"},
         1,
         "-:1:2: U+0413 '\xD0\x93' (byte 0xC3 in Windows-1251) is not in the font\n"},
        {{"fit", "cyr.gwp", "/dev/stdin"},
         1,
         "/dev/stdin:1:2: U+0413 '\xD0\x93' (byte 0xC3 in Windows-1251) is not in the font\n"},
        {{"render", "cyr.gwp", "--text-file", "-", "-o", "a.png"}, 0, ""},
        {{"render", "cyr.gwp", "--text-file", "/dev/stdin", "-o", "b.png"}, 0, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--codepage", "1251"});
        const CliResult r = RunCli(args, dir.Path(), {}, text);
        EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.args.back() << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.args.back();
    }
    EXPECT_GT(ReadBytes(dir.File("a.png")).size(), 0u);
    EXPECT_EQ(ReadBytes(dir.File("a.png")), ReadBytes(dir.File("b.png")));
}

}  // namespace
