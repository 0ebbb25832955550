// glyphwright-cli bitmaps with effects: from the options, from the project's effects file, and
// both together, compared with the core called in this process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CliRun.h"
#include "model/EffectIncrements.h"
#include "model/EffectsFile.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/ProjectSettingsFile.h"
#include "output/ExportNames.h"
#include "output/PostprocessBitmaps.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

EffectSettings IssueExample() {
    EffectSettings e;
    e.Outline = {true, 1, 0x000000, false};
    e.Fill.Gradient = {0xFFFFFF, 0xFF8080};
    e.Shadow = {true, 1, 1, 0x000000, 1};
    e.Glow = {true, 2, 0x00FFFF};
    return e;
}

const std::vector<std::string> kIssueOptions = {"--outline",       "1,#000000", "--gradient",
                                                "#FFFFFF,#8080FF", "--shadow",  "1,1,#000000,1",
                                                "--glow",          "2,#FFFF00"};

class CliEffects : public ::testing::Test {
  protected:
    CliEffects() {
        font.SetTTFName("DejaVu Sans");
        font.SetSize(12.0f);
        font.SetChars("AbQ!");
        font.Postprocessed = true;
        font.Masked = true;
        font.UpdateDerivedNames();
        ApplyIncrements(font, ProposedIncrements(font, IssueExample()));
    }

    std::string Save(const EffectSettings& effects) {
        FakeFeedback feedback;
        Lettrix saved(font);
        saved.Effects = effects;
        saved.SetFilename(dir.File("p.gwp"));
        EXPECT_TRUE(saved.Save(feedback));
        return saved.Filename();
    }

    // The strip and mask the core writes with these effects, in folder "direct".
    std::pair<std::string, std::string> Direct(const EffectSettings& effects) {
        fs::create_directories(dir.Path() / "direct");
        ExportNames names;
        names.Bitmap = (dir.Path() / "direct" / "s.bmp").string();
        names.Mask = (dir.Path() / "direct" / "s_mask.bmp").string();
        QtSurface measuring;
        MeasuringSurfaceScope scope(measuring);
        QtSurface picTemp;
        Lettrix direct(font);
        direct.Effects = effects;
        GeneratePostprocessBitmaps(direct, picTemp, names, 1, false);
        return {Bytes(names.Bitmap), Bytes(names.Mask)};
    }

    std::pair<std::string, std::string> Run(std::vector<std::string> args) {
        args.insert(args.begin(),
                    {"bitmaps", dir.File("p.gwp"), "-o", "s.bmp", "--no-antialiased"});
        const CliResult result = RunCli(args, dir.Path());
        EXPECT_EQ(result.code, 0) << result.err;
        last = result;
        return {Bytes(dir.Path() / "s.bmp"), Bytes(dir.Path() / "s_mask.bmp")};
    }

    TempDir dir;
    Lettrix font;
    CliResult last;
};

TEST_F(CliEffects, OptionsAndEffectsFileGiveTheCoresBitmaps) {
    const auto expected = Direct(IssueExample());
    ASSERT_FALSE(expected.first.empty());
    Save(EffectSettings{});
    EXPECT_EQ(Run(kIssueOptions), expected);
    EXPECT_TRUE(last.err.find("cut off") == std::string::npos) << last.err;
    // The same effects from the project's effects file.
    Save(IssueExample());
    EXPECT_EQ(Run({}), expected);
    // Options override the file; "none" turns an effect off; --no-effects drops the file.
    EffectSettings noGlow = IssueExample();
    noGlow.Glow.On = false;
    EXPECT_EQ(Run({"--glow", "none"}), Direct(noGlow));
    EffectSettings outlineOnly;
    outlineOnly.Outline = {true, 2, 0x0000FF, true};
    EXPECT_EQ(Run({"--no-effects", "--outline", "2,#FF0000,round"}), Direct(outlineOnly));
    EXPECT_NE(Direct(outlineOnly), expected);
}

TEST_F(CliEffects, TellsWhenTheIncrementsCutTheEffectsOff) {
    font.CharWidthInc = 0;
    font.CharHeightInc = 0;
    Save(EffectSettings{});
    Run({"--outline", "3,#000000"});
    EXPECT_NE(last.err.find("cut off at the cell borders: they need cells 6 pixels wider and 6 "
                            "pixels taller"),
              std::string::npos)
        << last.err;
}

// The effects are part of what the command was asked to build: without them it builds nothing.
TEST_F(CliEffects, DamagedSettingsOrEffectsFileFailsTheRun) {
    const std::string settings = ProjectSettingsFile::PathFor(Save(EffectSettings{}));
    const std::string effects = EffectsFile::PathFor(dir.File("p.gwp"));
    const struct {
        const char* settings;  // nullptr: none beside the project
        const char* effects;
        const char* named;
    } cases[] = {
        {"Glyphwright project settings 1\r\nglow 99 #FFFF00\r\n", nullptr, "settings file"},
        {nullptr, "Glyphwright effects 1\r\nglow 99 #FFFF00\r\n", "effects file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        fs::remove(settings);
        fs::remove(effects);
        if (c.settings != nullptr) {
            std::ofstream(settings, std::ios::binary) << c.settings;
        }
        if (c.effects != nullptr) {
            std::ofstream(effects, std::ios::binary) << c.effects;
        }
        const CliResult result =
            RunCli({"bitmaps", dir.File("p.gwp"), "-o", "s.bmp", "--no-antialiased"}, dir.Path());
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find(std::string("error: The ") + c.named), std::string::npos)
            << result.err;
        EXPECT_FALSE(fs::exists(dir.Path() / "s.bmp"));
    }
}

TEST_F(CliEffects, WrongEffectOptionsExitTwo) {
    Save(EffectSettings{});
    const std::vector<std::vector<std::string>> cases = {
        {"--outline", "5,#000000"},
        {"--outline", "1,black"},
        {"--outline", "1,#000000,oval"},
        {"--gradient", "#FFFFFF"},
        {"--shadow", "1,1"},
        {"--shadow", "1,1,#000000,9"},
        {"--glow", "2"},
        {"--glow", "0,#FFFF00"},
    };
    for (const auto& args : cases) {
        std::vector<std::string> all = {"bitmaps", dir.File("p.gwp")};
        all.insert(all.end(), args.begin(), args.end());
        const CliResult result = RunCli(all, dir.Path());
        EXPECT_EQ(result.code, 2) << args[0] << " " << args[1] << ": " << result.err;
        EXPECT_NE(result.err.find(args[0]), std::string::npos) << result.err;
    }
    EXPECT_FALSE(fs::exists(dir.Path() / "s.bmp"));
}

}  // namespace
