// Spacing set by hand and fixed widths on the command line: info names them, export writes
// them into the tables and render draws with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliRun.h"
#include "model/Lettrix.h"
#include "output/QebReader.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

TEST(CliSpacing, InfoExportAndRenderFollowTheSettings) {
    TempDir dir;
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetChars("A01");
    font.SetFilename(dir.File("plain.gwp"));
    FakeFeedback feedback;
    ASSERT_TRUE(font.Save(feedback));
    font.Settings.Spacing = {{'A', {5, -1}}};
    font.Settings.Fixed = FixedWidth::Digits;
    font.SetFilename(dir.File("spaced.gwp"));
    ASSERT_TRUE(font.Save(feedback));

    const CliResult info = RunCli({"info", "spaced.gwp"}, dir.Path());
    EXPECT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find("0x41 5 -1"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("digits"), std::string::npos) << info.out;
    EXPECT_EQ(RunCli({"info", "plain.gwp"}, dir.Path()).out.find("Spacing"), std::string::npos);

    for (const char* name : {"plain", "spaced"}) {
        const CliResult r = RunCli(
            {"export", std::string(name) + ".gwp", "-o", std::string(name) + ".qeb"}, dir.Path());
        ASSERT_EQ(r.code, 0) << r.err;
    }
    const QebFont plain = ReadQebFile(dir.File("plain.qeb"));
    const QebFont spaced = ReadQebFile(dir.File("spaced.qeb"));
    EXPECT_EQ(spaced.LeftIndents[0], 5);
    EXPECT_EQ(spaced.RightIndents[0], -1);
    const auto advance = [](const QebFont& f, size_t k) {
        return f.LeftIndents[k] + f.Widths[k] + f.RightIndents[k];
    };
    EXPECT_EQ(advance(spaced, 1), advance(spaced, 2));
    EXPECT_EQ(spaced.Pixels, plain.Pixels) << "the cells are the same";

    for (const char* name : {"plain", "spaced"}) {
        const CliResult r = RunCli({"render", std::string(name) + ".gwp", "--text", "A1", "-o",
                                    std::string(name) + ".png"},
                                   dir.Path());
        ASSERT_EQ(r.code, 0) << r.err;
    }
    EXPECT_NE(ReadBytes(dir.File("plain.png")), ReadBytes(dir.File("spaced.png")));
}

}  // namespace
