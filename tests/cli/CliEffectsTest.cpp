// glyphwright-cli bitmaps with effects: from the options, from the project's effects file, and
// both together, compared with the core called in this process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>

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

// Checks the bitmaps, exports and renderings the command-line tool makes for a project with
// effects, against the core called here and against each other. The fixture keeps one font in
// memory; Save writes a copy of it as p.gwp, and Direct and Run return strip and mask bytes as a
// pair, from the core and from the tool. The tool sees only what is on disk, so a test changes the
// font, then saves, then runs. Further tests record extra names in the settings, spoil the files
// beside the project or give wrong options, and check messages, exit codes and that no output
// appears.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Colours in EffectSettings hold blue in the high byte and red in the low one, the reverse of the
// options: 0xFF8080 here is #8080FF there, and the glow's 0x00FFFF is #FFFF00. The black and white
// values read the same both ways.
EffectSettings IssueExample() {
    EffectSettings e;
    e.Outline = {true, 1, 0x000000, false};
    e.Fill.Gradient = {0xFFFFFF, 0xFF8080};
    e.Shadow = {true, 1, 1, 0x000000, 1};
    e.Glow = {true, 2, 0x00FFFF};
    return e;
}

// The same effects as IssueExample, written as options. The two must be changed together, since
// the first test expects identical bitmaps from them.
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
        // Called once face and size are set; the tests later take the name of the bitmaps from
        // VariableName.
        font.UpdateDerivedNames();
        // The cells are enlarged for the largest set of effects most tests use, and stay so
        // whichever effects are saved. Bitmaps with fewer effects thus have the same cell
        // increments, and the first test can expect no warning about effects being cut off.
        ApplyIncrements(font, ProposedIncrements(font, IssueExample()));
    }

    // Works on a copy, so font itself never takes on effects or a file name and the next call
    // starts from the same state. Each call writes p.gwp again. The path is returned because the
    // names of the settings file and the effects file are derived from it.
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
        // A folder of its own keeps these files apart from the s.bmp and s_mask.bmp that Run has
        // the tool write one level up.
        fs::create_directories(dir.Path() / "direct");
        ExportNames names;
        names.Bitmap = (dir.Path() / "direct" / "s.bmp").string();
        names.Mask = (dir.Path() / "direct" / "s_mask.bmp").string();
        QtSurface measuring;
        // The scope is declared after the surface it refers to, so it ends before the surface is
        // destroyed, and it lasts until the bitmaps are written.
        MeasuringSurfaceScope scope(measuring);
        QtSurface picTemp;
        Lettrix direct(font);
        direct.Effects = effects;
        GeneratePostprocessBitmaps(direct, picTemp, names, 1, false);
        return {Bytes(names.Bitmap), Bytes(names.Mask)};
    }

    std::pair<std::string, std::string> Run(std::vector<std::string> args) {
        // The common arguments go in front, the test's own options behind them. Antialiasing is
        // turned off because the bytes are compared with Direct's, and both sides have to draw in
        // the same way.
        args.insert(args.begin(),
                    {"bitmaps", dir.File("p.gwp"), "-o", "s.bmp", "--no-antialiased"});
        const CliResult result = RunCli(args, dir.Path());
        // Not fatal, so the files are read even after a failed run; they may then come from an
        // earlier run or be missing, and a missing file reads as an empty string.
        EXPECT_EQ(result.code, 0) << result.err;
        last = result;
        return {Bytes(dir.Path() / "s.bmp"), Bytes(dir.Path() / "s_mask.bmp")};
    }

    TempDir dir;
    Lettrix font;
    // What the latest Run printed, kept for tests that look at its messages after, or instead of,
    // the bitmaps.
    CliResult last;
};

TEST_F(CliEffects, OptionsAndEffectsFileGiveTheCoresBitmaps) {
    const auto expected = Direct(IssueExample());
    // Two missing files would compare equal as empty strings, so the expected strip must hold
    // something first.
    ASSERT_FALSE(expected.first.empty());
    // The project is saved without effects, so what Run draws here can come from the options
    // alone.
    Save(EffectSettings{});
    EXPECT_EQ(Run(kIssueOptions), expected);
    EXPECT_TRUE(last.err.find("cut off") == std::string::npos) << last.err;
    // The same effects from the project's effects file.
    Save(IssueExample());
    EXPECT_EQ(Run({}), expected);
    // Options override the file; "none" turns an effect off; --no-effects drops the file.
    EffectSettings noGlow = IssueExample();
    // Only the glow is overridden; outline, gradient and shadow are still expected from the saved
    // project.
    noGlow.Glow.On = false;
    EXPECT_EQ(Run({"--glow", "none"}), Direct(noGlow));
    EffectSettings outlineOnly;
    // The colour 0x0000FF is the option's #FF0000, and the last member answers to "round". Had the
    // saved effects not been dropped, the gradient, shadow and glow would show as well.
    outlineOnly.Outline = {true, 2, 0x0000FF, true};
    EXPECT_EQ(Run({"--no-effects", "--outline", "2,#FF0000,round"}), Direct(outlineOnly));
    // Shows that different effects do give different bitmaps; without that the equalities above
    // would prove nothing.
    EXPECT_NE(Direct(outlineOnly), expected);
}

// The warning comes from what was drawn: exactly when a pixel of an effect falls outside its
// cell, saying by how much.
TEST_F(CliEffects, TellsWhenTheDrawnEffectsAreCutOff) {
    struct Case {
        const char* name;
        const char* chars;
        float size;
        int widthInc, heightInc;
        std::vector<std::string> options;
        const char* says;  // "" for no warning
    };
    // An outline of 3 with no increments sticks out by 3 on each side, so the cell lacks 3 + 3 = 6
    // pixels each way; an outline of 1 needs 1 + 1 = 2, which the last case grants. In the first
    // case 8 extra rows equal twice the 4-pixel outline, yet the drawn '|' still passes the bottom
    // by 1, which sizes alone would not tell. A gradient colours the ink and adds no pixel around
    // it, so a cell that is too narrow gives no warning.
    const std::vector<Case> cases = {
        {"a 4-pixel outline of '|' at increments 8",
         "|",
         20.0f,
         8,
         8,
         {"--outline", "4,#000000"},
         "outside their cells, by up to 1 below; they need cells 1 pixel taller"},
        {"a 3-pixel outline without room",
         "AbQ!",
         12.0f,
         0,
         0,
         {"--outline", "3,#000000"},
         "by up to 3 left, 3 right, 3 above, 3 below; they need cells 6 pixels wider and 6 "
         "pixels taller"},
        {"a gradient in cells narrower than the ink",
         "AbQ!",
         12.0f,
         -1,
         0,
         {"--gradient", "#FFFFFF,#8080FF"},
         ""},
        {"a 1-pixel outline with room", "AbQ!", 12.0f, 2, 2, {"--outline", "1,#000000"}, ""},
    };
    // No mask is needed: these cases look at the messages, and the bitmaps Run returns are
    // dropped.
    font.Masked = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        font.SetChars(c.chars);
        font.SetSize(c.size);
        font.CharWidthInc = static_cast<int16_t>(c.widthInc);
        font.CharHeightInc = static_cast<int16_t>(c.heightInc);
        // Saved again for each case, as the characters, size and increments reach the tool through
        // p.gwp.
        Save(EffectSettings{});
        Run(c.options);
        if (*c.says == '\0') {
            EXPECT_EQ(last.err.find("cut off"), std::string::npos) << last.err;
        } else {
            // The fixed opening and the amounts are looked for separately, so a case needs to
            // state just the part that varies.
            EXPECT_NE(last.err.find(std::string("The effects are cut off at the cell borders: ")),
                      std::string::npos)
                << last.err;
            EXPECT_NE(last.err.find(c.says), std::string::npos) << last.err;
        }
    }
}

// Export and render of a project with effects show them before any bitmap is written, exactly
// as once the bitmaps are.
TEST_F(CliEffects, AFreshStripCarriesTheEffectsAsTheBitmapsDo) {
    // Reads back the file named by the last argument, so the output name has to come last in every
    // call.
    const auto run = [&](const std::vector<std::string>& args) {
        const CliResult result = RunCli(args, dir.Path());
        EXPECT_EQ(result.code, 0) << args[0] << ": " << result.err;
        return Bytes(dir.Path() / args.back());
    };
    // The two runs may take place in either order, as the arguments of make_pair have none.
    // Neither reads the file the other writes.
    const auto exportAndRender = [&](const std::string& name) {
        return std::make_pair(
            run({"export", "p.gwp", "-o", name + ".qeb"}),
            run({"render", "p.gwp", "--text", "AbQ!", "--scale", "2", "-o", name + ".png"}));
    };
    Save(EffectSettings{});
    const auto plain = exportAndRender("plain");
    Save(IssueExample());
    const auto fresh = exportAndRender("fresh");
    // If the effects were left out, fresh would equal plain and the comparison at the end could
    // pass for the wrong reason.
    EXPECT_NE(fresh.first, plain.first);
    EXPECT_NE(fresh.second, plain.second);
    // Without -o the strip takes its name from the project, which is where export and render look
    // for it.
    ASSERT_EQ(RunCli({"bitmaps", "p.gwp"}, dir.Path()).code, 0);
    // Were the strip not found there, the last pair would be drawn afresh and would say nothing
    // about the bitmaps.
    ASSERT_TRUE(fs::exists(dir.Path() / (font.VariableName() + ".bmp")));
    // Compared byte for byte although the output files are named differently, so the name given
    // with -o must not find its way into the content.
    EXPECT_EQ(exportAndRender("retouched"), fresh);
}

// The glyphs before effects that the editor keeps are its own source: export and render read the
// retouched bitmaps alone, so a project naming such a pair writes the very same bytes.
TEST_F(CliEffects, GlyphsBeforeEffectsNamedInTheSettingsChangeNoOutput) {
    const auto run = [&](const std::vector<std::string>& args) {
        const CliResult result = RunCli(args, dir.Path());
        EXPECT_EQ(result.code, 0) << args[0] << ": " << result.err;
        return Bytes(dir.Path() / args.back());
    };
    const auto outputs = [&](const std::string& name) {
        return std::make_pair(
            run({"export", "p.gwp", "-o", name + ".qeb"}),
            run({"render", "p.gwp", "--text", "AbQ!", "--scale", "2", "-o", name + ".png"}));
    };
    Save(IssueExample());
    // The bitmaps have to exist before the first pair of outputs, so that both pairs are made from
    // the same files. Saving the project again further down does not rewrite them.
    ASSERT_EQ(RunCli({"bitmaps", "p.gwp"}, dir.Path()).code, 0);
    const auto without = outputs("without");
    // A pair that differs from the bitmaps in every pixel: the bitmaps swapped.
    const std::string title = font.VariableName();
    fs::copy_file(dir.Path() / (title + "_mask.bmp"), dir.Path() / (title + "_plain.bmp"));
    fs::copy_file(dir.Path() / (title + ".bmp"), dir.Path() / (title + "_plain_mask.bmp"));
    font.Settings.PlainGlyphs = {title + "_plain.bmp", title + "_plain_mask.bmp"};
    Save(IssueExample());
    // Makes sure the names reached the settings file; otherwise the two pairs would agree simply
    // because nothing had changed.
    ASSERT_NE(Bytes(ProjectSettingsFile::PathFor(dir.File("p.gwp"))).find("plain-glyphs"),
              std::string::npos);
    EXPECT_EQ(outputs("with"), without);
}

// info names the glyphs before effects only when the project records them, each name escaped as
// the settings file is outside input; its text is the settings file's, which set takes back.
TEST_F(CliEffects, InfoShowsTheGlyphsBeforeEffectsWhenRecorded) {
    // The text form parts the two names by a space, so a space within a name becomes \x20; JSON
    // has a member for each name and keeps the space. The byte 0xFF is not valid UTF-8 and is
    // escaped in both, as \xFF in the text and \xff in JSON.
    const struct {
        const char* name;
        PlainGlyphFiles files;
        const char* text;  // nullptr: no such line
        const char* strip;
        const char* mask;  // nullptr: no such member
    } cases[] = {
        {"none recorded", {"", ""}, nullptr, nullptr, nullptr},
        {"strip alone", {"t_plain.bmp", ""}, "t_plain.bmp", "t_plain.bmp", nullptr},
        {"strip and mask",
         {"t plain.bmp", "t plain_mask.bmp"},
         "t\\x20plain.bmp t\\x20plain_mask.bmp",
         "t plain.bmp",
         "t plain_mask.bmp"},
        {"a byte that is no text", {"t\xff.bmp", ""}, "t\\xFF.bmp", "t\\xff.bmp", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        font.Settings.PlainGlyphs = c.files;
        Save(IssueExample());
        const CliResult text = RunCli({"info", "p.gwp"}, dir.Path());
        EXPECT_EQ(text.code, 0) << text.err;
        const size_t line = text.out.find("PlainGlyphs");
        if (c.text == nullptr) {
            EXPECT_EQ(line, std::string::npos) << text.out;
        } else {
            ASSERT_NE(line, std::string::npos) << text.out;
            // Cuts out the one line, then takes what follows " : ", three characters long, so
            // blanks that pad the label do not matter.
            const std::string shown = text.out.substr(line, text.out.find('\n', line) - line);
            const std::string value = shown.substr(shown.find(" : ") + 3);
            EXPECT_EQ(value, c.text);
            // What info shows, given back to set, records the same names.
            const CliResult set = RunCli({"set", "p.gwp", "plain-glyphs=" + value}, dir.Path());
            EXPECT_EQ(set.code, 0) << set.err;
            // The whole output is compared, so set must neither alter the names nor change
            // anything else that info shows.
            EXPECT_EQ(RunCli({"info", "p.gwp"}, dir.Path()).out, text.out);
        }
        const CliResult json = RunCli({"info", "p.gwp", "--json"}, dir.Path());
        EXPECT_EQ(json.code, 0) << json.err;
        QJsonParseError error{};
        const QJsonObject info =
            QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error).object();
        // Fatal, because text that does not parse gives an empty object, and that would pass for a
        // project with no names recorded.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
        EXPECT_EQ(info.contains(QStringLiteral("PlainGlyphs")), c.strip != nullptr);
        const QJsonObject names = info.value(QStringLiteral("PlainGlyphs")).toObject();
        // A missing member reads as an empty string, so the case without names compares with "".
        EXPECT_EQ(names.value(QStringLiteral("strip")).toString().toStdString(),
                  c.strip == nullptr ? "" : c.strip);
        EXPECT_EQ(names.contains(QStringLiteral("mask")), c.mask != nullptr);
        if (c.mask != nullptr) {
            EXPECT_EQ(names.value(QStringLiteral("mask")).toString().toStdString(), c.mask);
        }
    }
}

// The effects are part of what the command was asked to build: without them it builds nothing.
TEST_F(CliEffects, DamagedSettingsOrEffectsFileFailsTheRun) {
    // Both paths are worked out once. Each case then removes both files and writes just its own,
    // so the message can concern no other file.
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
        // Removing a file that does not exist is no error, so this also holds when Save wrote
        // neither.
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
        // The message has to name the right one of the two files, not just report a failure.
        EXPECT_NE(result.err.find(std::string("error: The ") + c.named), std::string::npos)
            << result.err;
        EXPECT_FALSE(fs::exists(dir.Path() / "s.bmp"));
    }
}

// However the file beside the project is spoilt, every verb that builds from it fails before it
// writes anything, and info describes the project, says what is wrong once and exits 1.
TEST_F(CliEffects, EveryKindOfUnusableSettingsFileFailsEveryVerb) {
    const std::string project = Save(IssueExample());
    const std::string settings = ProjectSettingsFile::PathFor(project);
    const std::string effects = EffectsFile::PathFor(project);
    std::ofstream(dir.File("t.txt"), std::ios::binary) << "Ab\n";
    using Spoil = void (*)(const std::string& path);
    const struct {
        const char* name;
        Spoil spoil;
        bool legacy;  // the effects file of an older project, with no settings file
    } cases[] = {
        {"bad line",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary)
                 << "Glyphwright project settings 1\r\nglow 99 x\r\n";
         },
         false},
        {"unknown version",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << "Glyphwright project settings 99\r\n";
         },
         false},
        {"too long",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << std::string(300000, 'x');
         },
         false},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, false},
        {"loop", [](const std::string& p) { fs::create_symlink(p, p); }, false},
        {"dangling link", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }, false},
        {"unreadable",
         [](const std::string& p) {
             // The content is valid, so the missing permission is the one thing wrong with this
             // file.
             std::ofstream(p, std::ios::binary) << "Glyphwright project settings 1\r\n";
             fs::permissions(p, fs::perms::none);
         },
         false},
        {"effects file, bad line",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << "Glyphwright effects 1\r\nglow 99 #FFFF00\r\n";
         },
         true},
        {"effects file, FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         true},
    };
    // The verbs that write a file all write to "out", so one check after each run covers them; fit
    // takes a text file and names no output.
    const std::vector<std::vector<std::string>> verbs = {
        {"bitmaps", "p.gwp", "-o", "out"},
        {"export", "p.gwp", "-o", "out"},
        {"render", "p.gwp", "--text", "Ab", "-o", "out"},
        {"fit", "p.gwp", "t.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "unreadable" && geteuid() == 0) {
            continue;  // root reads every file
        }
        const std::string spoilt = c.legacy ? effects : settings;
        // Removes whatever the case before left: a file, a FIFO, an empty folder or a link. For a
        // link it is the link that goes, not its target, so the loop and the dangling link are
        // cleared too.
        fs::remove(settings);
        fs::remove(effects);
        c.spoil(spoilt);
        // The sentence must occur exactly once. If it is not found at all, at + 1 wraps round to
        // 0, and the second search goes through the whole text, finds nothing again and adds no
        // second failure.
        const auto once = [&](const std::string& err) {
            const std::string said = fs::path(spoilt).filename().string() + " cannot be used (";
            const size_t at = err.find(said);
            EXPECT_NE(at, std::string::npos) << err;
            EXPECT_EQ(err.find(said, at + 1), std::string::npos) << err;
            EXPECT_EQ(err.find("opens without"), std::string::npos) << err;
        };
        for (const auto& args : verbs) {
            const CliResult r = RunCli(args, dir.Path());
            // fit is a checker: an error is 2 there, 1 being its findings.
            EXPECT_EQ(r.code, args[0] == "fit" ? 2 : 1) << args[0] << ": " << r.err;
            once(r.err);
            EXPECT_FALSE(fs::exists(dir.Path() / "out")) << args[0];
            // Nothing may reach standard output either, so that a script reading it does not take
            // part of a result for the whole.
            EXPECT_TRUE(r.out.empty()) << args[0];
        }
        const CliResult info = RunCli({"info", "p.gwp"}, dir.Path());
        EXPECT_EQ(info.code, 1);
        once(info.err);
        // The project file itself is intact, so its own values are still shown, while the line for
        // the bitmap's size has to be left out.
        EXPECT_NE(info.out.find("TTFName"), std::string::npos) << info.out;
        EXPECT_EQ(info.out.find("BitmapRawSize"), std::string::npos) << info.out;
        std::error_code ec;  // only the unreadable file needs it; the others may be links
        // With ec given, the call reports a failure there instead of throwing, as it would on the
        // looping and the dangling link.
        fs::permissions(spoilt, fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

TEST_F(CliEffects, WrongEffectOptionsExitTwo) {
    Save(EffectSettings{});
    // Values just past the limits stand beside missing and malformed parts: an outline of 5, where
    // 4 is accepted above, a glow of 0, a colour given as a word, an unknown shape, a gradient
    // with a single colour, and a shadow or glow without its colour.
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
        // The message must name the option at fault, as a command line may hold several.
        EXPECT_NE(result.err.find(args[0]), std::string::npos) << result.err;
    }
    EXPECT_FALSE(fs::exists(dir.Path() / "s.bmp"));
}

}  // namespace
