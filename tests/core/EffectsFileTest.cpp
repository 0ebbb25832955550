#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/ColorText.h"
#include "model/EffectsFile.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

EffectSettings AllOn() {
    EffectSettings e;
    e.Outline = {true, 2, 0x000000, true};
    e.Fill.Gradient = {0xFFFFFF, 0xFF8080};
    e.Shadow = {true, -1, 3, 0x102030, 1};
    e.Glow = {true, 2, 0x00FFFF};
    return e;
}

const char* const kAllOnText =
    "Glyphwright effects 1\r\n"
    "outline 2 #000000 round\r\n"
    "fill gradient #FFFFFF #8080FF\r\n"
    "shadow -1 3 #302010 1\r\n"
    "glow 2 #FFFF00\r\n";

TEST(ColorText, WebOrderBothWays) {
    EXPECT_EQ(ParseColorText("#8080FF"), 0xFF8080);
    EXPECT_EQ(ParseColorText("#ff0000"), 0x0000FF);
    EXPECT_EQ(ColorText(0xFF8080), "#8080FF");
    for (const char* bad : {"", "#", "8080FF", "#8080F", "#8080FFF", "#GG0000", "#-80000"}) {
        EXPECT_FALSE(ParseColorText(bad)) << bad;
    }
}

TEST(EffectsFile, WritesAndReadsEverySetting) {
    EXPECT_EQ(EffectsFile::Encode(AllOn()), kAllOnText);
    EffectSettings read;
    std::string problem;
    ASSERT_TRUE(EffectsFile::Decode(kAllOnText, read, problem)) << problem;
    EXPECT_EQ(read, AllOn());
    // Nothing on is the heading alone; LF line ends and blank lines are read as well.
    EXPECT_EQ(EffectsFile::Encode(EffectSettings{}), "Glyphwright effects 1\r\n");
    ASSERT_TRUE(
        EffectsFile::Decode("Glyphwright effects 1\n\noutline 1 #FFFFFF square\n", read, problem));
    EffectSettings outline;
    outline.Outline = {true, 1, 0xFFFFFF, false};
    EXPECT_EQ(read, outline);
}

TEST(EffectsFile, RefusesDamagedText) {
    struct Case {
        const char* text;
        const char* problem;  // part of the reason given
    };
    const std::vector<Case> cases = {
        {"", "empty"},
        {"Glyphwright project 1\r\n", "does not start with"},
        {"Glyphwright effects 2\r\n", "newer version"},
        {"Glyphwright effects 1\r\noutline 5 #000000 round\r\n", "line 2"},
        {"Glyphwright effects 1\r\noutline 1 #000000 oval\r\n", "square or round"},
        {"Glyphwright effects 1\r\nfill gradient #FFFFFF\r\n", "two or three"},
        {"Glyphwright effects 1\r\nfill gradient #FFFFFF #000000 #000000 #000000\r\n",
         "two or three"},
        {"Glyphwright effects 1\r\nshadow 1 1 #000000 4\r\n", "softness"},
        {"Glyphwright effects 1\r\nshadow 17 1 #000000 0\r\n", "offset"},
        {"Glyphwright effects 1\r\nglow 0 #FFFF00\r\n", "radius"},
        {"Glyphwright effects 1\r\nglow 2 #FFFF00\r\nglow 2 #FFFF00\r\n",
         "line 3: the glow is "
         "given twice"},
        {"Glyphwright effects 1\r\ntexture /etc/passwd\r\n", "unknown setting"},
        {"Glyphwright effects 1\r\nglow 99999999999 #FFFF00\r\n", "radius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EffectSettings effects = AllOn();
        std::string problem;
        EXPECT_FALSE(EffectsFile::Decode(c.text, effects, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(effects, AllOn());  // untouched
    }
}

TEST(EffectsFile, SitsBesideTheProject) {
    EXPECT_EQ(EffectsFile::PathFor("/fonts/arial10.gwp"), "/fonts/arial10.gwfx");
    EXPECT_EQ(EffectsFile::PathFor("/fonts/arial10"), "/fonts/arial10.gwfx");
    EXPECT_EQ(EffectsFile::PathFor("/fonts/v1.2/x.GWP"), "/fonts/v1.2/x.gwfx");
    // Never the project file itself.
    EXPECT_EQ(EffectsFile::PathFor("/fonts/odd.gwfx"), "/fonts/odd.gwfx.gwfx");
}

class EffectsBesideProject : public ::testing::Test {
  protected:
    std::string Saved(const EffectSettings& effects) {
        Lettrix project;
        project.Effects = effects;
        project.SetFilename(path);
        EXPECT_TRUE(project.Save(feedback));
        return ReadBytes(sidecar);
    }

    TempDir dir;
    std::string path = dir.File("font.gwp");
    std::string sidecar = dir.File("font.gwfx");
    FakeFeedback feedback;
};

TEST_F(EffectsBesideProject, SavedAndOpenedWithTheProject) {
    EXPECT_EQ(Saved(AllOn()), kAllOnText);
    Lettrix opened;
    ASSERT_TRUE(opened.Load(path, feedback));
    EXPECT_EQ(opened.Effects, AllOn());
    EXPECT_TRUE(feedback.messages.empty());
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"font.gwfx", "font.gwp"}));
}

TEST_F(EffectsBesideProject, NoFileMeansNoEffects) {
    // Nothing is written for a project without effects...
    Saved(EffectSettings{});
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"font.gwp"});
    // ...and a project opened without one has none, even over a project that had some.
    Lettrix opened;
    opened.Effects = AllOn();
    ASSERT_TRUE(opened.Load(path, feedback));
    EXPECT_FALSE(opened.Effects.Any());
}

TEST_F(EffectsBesideProject, EffectsTurnedOffAreRecorded) {
    Saved(AllOn());
    EXPECT_EQ(Saved(EffectSettings{}), "Glyphwright effects 1\r\n");
    Lettrix opened;
    ASSERT_TRUE(opened.Load(path, feedback));
    EXPECT_FALSE(opened.Effects.Any());
}

TEST_F(EffectsBesideProject, DamagedFileOpensTheProjectWithoutEffects) {
    Saved(AllOn());
    for (const std::string& bytes : {std::string("Glyphwright effects 1\r\nglow 9 #FFFF00\r\n"),
                                     std::string("\xFF\xFE"), std::string(100000, 'x')}) {
        WriteBytes(sidecar, bytes);
        feedback.messages.clear();
        Lettrix opened;
        ASSERT_TRUE(opened.Load(path, feedback));
        EXPECT_FALSE(opened.Effects.Any());
        ASSERT_EQ(feedback.messages.size(), 1u);
        EXPECT_EQ(feedback.messages[0].kind, FakeFeedback::Kind::Error);
        EXPECT_NE(feedback.messages[0].text.find("The effects file " + sidecar), std::string::npos);
        EXPECT_NE(feedback.messages[0].text.find("opens without effects"), std::string::npos);
    }
    // Saving without effects leaves a damaged file for the user to mend.
    WriteBytes(sidecar, "Glyphwright effects 1\r\nglow 9 #FFFF00\r\n");
    Lettrix opened;
    ASSERT_TRUE(opened.Load(path, feedback));
    ASSERT_TRUE(opened.Save(feedback));
    EXPECT_EQ(ReadBytes(sidecar), "Glyphwright effects 1\r\nglow 9 #FFFF00\r\n");
    // A folder where the file would be is no effects file either.
    std::filesystem::remove(sidecar);
    std::filesystem::create_directory(sidecar);
    feedback.messages.clear();
    ASSERT_TRUE(opened.Load(path, feedback));
    EXPECT_FALSE(opened.Effects.Any());
    EXPECT_EQ(feedback.messages.size(), 1u);
    // And saving does not replace the folder: the save fails as the project's own would.
    opened.Effects = AllOn();
    feedback.messages.clear();
    EXPECT_FALSE(opened.Save(feedback));
    EXPECT_TRUE(std::filesystem::is_directory(sidecar));
}

}  // namespace
