// Spacing set by hand and fixed widths on the command line: info names them, export writes
// them into the tables, render draws with them and fit measures with them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CliRun.h"
#include "model/Lettrix.h"
#include "output/QebReader.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

// Saves one font twice, first with measured spacing and then with hand-set values, so whatever
// differs between plain and spaced output comes from Spacing and Fixed alone.
TEST(CliSpacing, InfoExportAndRenderFollowTheSettings) {
    TempDir dir;
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetChars("A01");
    font.SetFilename(dir.File("plain.gwp"));
    FakeFeedback feedback;
    ASSERT_TRUE(font.Save(feedback));
    // Five pixels before A and one taken back after it. The same pair is looked for in info's
    // text, in the exported indents and in the ink position fit reports.
    font.Settings.Spacing = {{'A', {5, -1}}};
    font.Settings.Fixed = FixedWidth::Digits;
    font.SetFilename(dir.File("spaced.gwp"));
    ASSERT_TRUE(font.Save(feedback));

    const CliResult info = RunCli({"info", "spaced.gwp"}, dir.Path());
    EXPECT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find("0x41 5 -1"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("digits"), std::string::npos) << info.out;
    // A project with neither setting must not mention spacing at all.
    EXPECT_EQ(RunCli({"info", "plain.gwp"}, dir.Path()).out.find("Spacing"), std::string::npos);

    for (const char* name : {"plain", "spaced"}) {
        const CliResult r = RunCli(
            {"export", std::string(name) + ".gwp", "-o", std::string(name) + ".qeb"}, dir.Path());
        ASSERT_EQ(r.code, 0) << r.err;
    }
    const QebFont plain = ReadQebFile(dir.File("plain.qeb"));
    const QebFont spaced = ReadQebFile(dir.File("spaced.qeb"));
    // The tables follow the order of SetChars("A01"): index 0 is A, 1 and 2 are the digits.
    EXPECT_EQ(spaced.LeftIndents[0], 5);
    EXPECT_EQ(spaced.RightIndents[0], -1);
    const auto advance = [](const QebFont& f, size_t k) {
        return f.LeftIndents[k] + f.Widths[k] + f.RightIndents[k];
    };
    // Digits may be drawn in cells of different widths, so the indents have to make up the
    // difference; it is the sum that must match.
    EXPECT_EQ(advance(spaced, 1), advance(spaced, 2));
    EXPECT_EQ(spaced.Pixels, plain.Pixels) << "the cells are the same";

    for (const char* name : {"plain", "spaced"}) {
        const CliResult r = RunCli({"render", std::string(name) + ".gwp", "--text", "A1", "-o",
                                    std::string(name) + ".png"},
                                   dir.Path());
        ASSERT_EQ(r.code, 0) << r.err;
    }
    EXPECT_NE(ReadBytes(dir.File("plain.png")), ReadBytes(dir.File("spaced.png")));

    // fit measures the line as drawn: A's five pixels on the left move its ink.
    WriteBytes(dir.File("line.txt"), "A1\n");
    std::map<std::string, std::string> found;
    for (const char* name : {"plain", "spaced"}) {
        // A width of one pixel is too narrow for the line, so fit exits with 1 and prints the
        // columns the test reads.
        const CliResult r =
            RunCli({"fit", std::string(name) + ".gwp", "line.txt", "--width", "1"}, dir.Path());
        EXPECT_EQ(r.code, 1) << r.err;
        found[name] = r.out;
    }
    // Reads the number right after "columns "; stoi stops at the first character that is not a
    // digit. -1 means the report named no columns.
    const auto firstInk = [](const std::string& report) {
        const size_t at = report.find("columns ");
        return at == std::string::npos ? -1 : std::stoi(report.substr(at + 8));
    };
    ASSERT_NE(firstInk(found["plain"]), -1) << found["plain"];
    // The hand-set 5 replaces the measured left indent instead of adding to it. With a measured
    // indent of 1 and first ink at column 1, the spaced ink is expected at 1 - 1 + 5 = 5.
    EXPECT_EQ(firstInk(found["spaced"]), firstInk(found["plain"]) - plain.LeftIndents[0] + 5)
        << found["plain"] << found["spaced"];
}

// The steps run in order on one p.gwp, so each row starts from what the rows before it left there.
TEST(CliSpacing, SetChangesAndDropsThem) {
    TempDir dir;
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetChars("A01");
    font.SetFilename(dir.File("p.gwp"));
    FakeFeedback feedback;
    ASSERT_TRUE(font.Save(feedback));
    const struct {
        std::vector<std::string> args;
        int code;
        // The whole map, not just the entry the step touched: the second step changes A and must
        // keep the entry for 0, and "measured" removes an entry.
        std::map<unsigned char, CharSpacing> spacing;  // afterwards
        FixedWidth fixed;
    } steps[] = {
        {{"fixed-width=digits", "spacing=0x41 1 -2", "spacing=0x30 0 3"},
         0,
         {{'A', {1, -2}}, {'0', {0, 3}}},
         FixedWidth::Digits},
        {{"spacing=0x41 4 4"}, 0, {{'A', {4, 4}}, {'0', {0, 3}}}, FixedWidth::Digits},
        {{"spacing=0x30 measured", "fixed-width=none"}, 0, {{'A', {4, 4}}}, FixedWidth::None},
        {{"spacing=0x41 200 0"}, 2, {{'A', {4, 4}}}, FixedWidth::None},
        {{"fixed-width=some"}, 2, {{'A', {4, 4}}}, FixedWidth::None},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.args.front());
        std::vector<std::string> args = {"set", "p.gwp"};
        args.insert(args.end(), step.args.begin(), step.args.end());
        const CliResult r = RunCli(args, dir.Path());
        EXPECT_EQ(r.code, step.code) << r.err;
        // Loaded afresh from disk, so the two refused steps (code 2) are shown to leave the saved
        // settings as they were.
        Lettrix saved;
        ASSERT_TRUE(saved.Load(dir.File("p.gwp"), feedback));
        EXPECT_EQ(saved.Settings.Spacing, step.spacing);
        EXPECT_EQ(saved.Settings.Fixed, step.fixed);
    }
}

}  // namespace
