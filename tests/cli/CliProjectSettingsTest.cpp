// The command line and the project's settings file: the page its texts are read in, and a
// settings file the run cannot use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliRun.h"
#include "model/Lettrix.h"
#include "model/ProjectSettingsFile.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

TEST(CliProjectSettings, TextsAreReadInThePageTheProjectNames) {
    TempDir dir;
    const std::string path = dir.File("cyr.gwp");
    WriteBytes(dir.File("t.txt"), "\xD0\x90\xD0\x91\xD0\x92");  // А Б В; В is new
    const struct {
        int recorded;  // the page the settings file names; 0 for none
        std::vector<std::string> options;
        int code;
        std::string chars;  // the set afterwards
        std::string said;   // part of what the run says
    } cases[] = {
        {1251, {}, 0, "\xC0\xC1\r\n\xC2", "added 1 character to cyr.gwp"},
        // --codepage wins: in Windows-1252 none of them is a character of the page.
        {1251, {"--codepage", "1252"}, 0, "\xC0\xC1", "t.txt:1:1"},
        {437, {}, 1, "\xC0\xC1", "names code page 437"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded);
        Lettrix font;
        font.SetTTFName("DejaVu Sans");
        font.SetChars("\xC0\xC1");
        font.Settings.CodePage = c.recorded;
        font.SetFilename(path);
        FakeFeedback feedback;
        ASSERT_TRUE(font.Save(feedback));

        std::vector<std::string> args = {"charset", "t.txt", "--add-to", "cyr.gwp"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = RunCli(args, dir.Path());
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        Lettrix saved;
        ASSERT_TRUE(saved.Load(path, feedback));
        EXPECT_EQ(saved.Chars(), c.chars);
        EXPECT_EQ(saved.Settings.CodePage, c.recorded);  // the project's page stays its own
    }
}

TEST(CliProjectSettings, ADamagedSettingsFileFailsEveryVerbThatReadsTheProject) {
    TempDir dir;
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetChars("AB");
    font.Postprocessed = true;
    font.SetFilename(dir.File("p.gwp"));
    FakeFeedback feedback;
    ASSERT_TRUE(font.Save(feedback));
    WriteBytes(ProjectSettingsFile::PathFor(font.Filename()),
               "Glyphwright project settings 1\r\ncodepage x\r\n");
    WriteBytes(dir.File("t.txt"), "AB");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"export", "p.gwp", "-o", "out.qeb"},
             {"bitmaps", "p.gwp", "-o", "out.bmp"},
             {"render", "p.gwp", "--text", "AB", "-o", "out.png"},
             {"fit", "p.gwp", "t.txt"},
             {"charset", "t.txt", "--add-to", "p.gwp"},
         }) {
        SCOPED_TRACE(args[0]);
        const CliResult r = RunCli(args, dir.Path());
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find("error: The settings file p.gwx"
                             " cannot be used (line 2: a code page"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"p.gwp", "p.gwx", "t.txt"}));
    }
}

}  // namespace
