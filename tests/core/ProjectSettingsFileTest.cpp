/*
 * Checks how a project's settings travel between a Lettrix object and the text file kept beside
 * the project file. The first tests work in memory: Everything fills a project, Encode turns it
 * into text, and Decode reads text back over a project that already holds the record's part, such
 * as the start of a long face. The fixture tests further down go through Save and Load on real
 * files in a temporary folder, with FakeFeedback collecting the messages shown to the user.
 * Everything and kEverythingText describe the same project, one as values and one as text, so a
 * change to either needs the matching change in the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/EffectsFile.h"
#include "model/Lettrix.h"
#include "model/ProjectRecord.h"
#include "model/ProjectSettingsFile.h"
#include "model/ProjectSettingsKeys.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Longer than the 32 bytes of face that come back from the project record, so the full name
// survives only through the settings file. The record's part is "Averylongfamilyname Condensed
// Ex".
const std::string kLongFace = "Averylongfamilyname Condensed Extra Bold";  // 40 bytes

// The colours are not symmetrical, so a mix-up in byte order shows. The text has the bytes in
// reverse: 0x102030 is written as #302010, and 0x00FFFF as #FFFF00.
EffectSettings SomeEffects() {
    EffectSettings e;
    e.Outline = {true, 2, 0x000000, true};
    e.Fill.Gradient = {0xFFFFFF, 0xFF8080};
    e.Shadow = {true, -1, 3, 0x102030, 1};
    e.Glow = {true, 2, 0x00FFFF};
    return e;
}

// A project with every setting away from its default, saved in folder/sub/p.gwp.
Lettrix Everything(const TempDir& dir) {
    Lettrix p;
    p.SetTTFName(kLongFace);
    // The name and the variable name follow the face only after this call, and the round trip
    // below compares both.
    p.UpdateDerivedNames();
    p.Effects = SomeEffects();
    p.Settings.CodePage = 1250;
    // Only the path matters, as no test creates the font. It lies in a folder next to sub, so the
    // written form has to climb out with "../".
    p.Settings.FontFile = dir.File("fonts/My Face.ttf");
    p.Settings.Fixed = FixedWidth::Digits;
    // The second entry holds both ends of the accepted range, -128 and 127. One step further, as
    // in 128 or -129, is refused in RefusesDamagedText.
    p.Settings.Spacing = {{'A', {1, -2}}, {0xE9, {-128, 127}}};
    // A space separates the two names on their line, so the space inside the first one must be
    // written as \x20. The face and the font file take the rest of their line and keep their
    // spaces.
    p.Settings.PlainGlyphs = {"my face_plain.bmp", "my\xe9_plain_mask.bmp"};
    // Lines with keys the program does not know. The two kerning lines stand apart, so grouping or
    // sorting them on the way through would change the text.
    p.Settings.Unknown = {"kerning 65 -1", "future-key", "kerning 66 2"};
    p.SetFilename(dir.File("sub/p.gwp"));
    return p;
}

// The exact bytes expected for Everything. Known keys come in a fixed order and unknown lines
// follow them in the order they were held.
const char* const kEverythingText =
    "Glyphwright project settings 1\r\n"
    "codepage 1250\r\n"
    "face Averylongfamilyname Condensed Extra Bold\r\n"
    "font-file ../fonts/My Face.ttf\r\n"
    "outline 2 #000000 round\r\n"
    "fill gradient #FFFFFF #8080FF\r\n"
    "shadow -1 3 #302010 1\r\n"
    "glow 2 #FFFF00\r\n"
    "fixed-width digits\r\n"
    "spacing 0x41 1 -2\r\n"
    "spacing 0xE9 -128 127\r\n"
    "plain-glyphs my\\x20face_plain.bmp my\\xE9_plain_mask.bmp\r\n"
    "kerning 65 -1\r\n"
    "future-key\r\n"
    "kerning 66 2\r\n";

// Only a final .gwp is replaced, in either case of letters; any other name gets .gwx added. The
// dot in the folder v1.2 is not taken for an extension, and odd.gwx becomes odd.gwx.gwx, so it
// does not name itself as its own settings file.
TEST(ProjectSettingsFile, PathBesideTheProject) {
    EXPECT_EQ(ProjectSettingsFile::PathFor("/fonts/arial10.gwp"), "/fonts/arial10.gwx");
    EXPECT_EQ(ProjectSettingsFile::PathFor("arial10"), "arial10.gwx");
    EXPECT_EQ(ProjectSettingsFile::PathFor("/fonts/v1.2/x.GWP"), "/fonts/v1.2/x.gwx");
    EXPECT_EQ(ProjectSettingsFile::PathFor("/fonts/odd.gwx"), "/fonts/odd.gwx.gwx");
}

TEST(ProjectSettingsFile, WritesEverySettingAndReadsItBack) {
    TempDir dir;
    const Lettrix p = Everything(dir);
    const std::string text = ProjectSettingsFile::Encode(p, p.Filename());
    EXPECT_EQ(text, kEverythingText);
    // A project at its defaults has the heading alone.
    EXPECT_EQ(ProjectSettingsFile::Encode(Lettrix{}, "p.gwp"),
              "Glyphwright project settings 1\r\n");

    // Read over the record, which holds the start of the face; LF alone and blank lines too.
    std::string lf = text;
    // Each CR LF becomes two LFs, which leaves a blank line after every setting. The length stays
    // the same and no CR LF remains, so the search comes to an end.
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) {
        lf.replace(at, 2, "\n\n");
    }
    for (const std::string& form : {text, lf}) {
        Lettrix read;
        // Decoding the record first matters: the face line only completes a face whose start is
        // already there, so on an empty project the face would not be restored.
        ASSERT_TRUE(ProjectRecord::Decode(ProjectRecord::Encode(p), 2, read));
        std::string problem;
        ASSERT_TRUE(ProjectSettingsFile::Decode(form, p.Filename(), read, problem)) << problem;
        EXPECT_EQ(read.Settings, p.Settings);
        EXPECT_EQ(read.Effects, p.Effects);
        EXPECT_EQ(read.TTFName(), kLongFace);
        EXPECT_EQ(read.Name(), kLongFace);
        EXPECT_EQ(read.VariableName(), p.VariableName());
        // Completing the face must leave the names as derived ones. If a flag were set here, the
        // names would stop following the face.
        EXPECT_FALSE(read.CustomName || read.CustomVariableName || read.CustomGP32FileName);
    }
}

TEST(ProjectSettingsFile, RefusesDamagedText) {
    const std::string head = "Glyphwright project settings 1\r\n";
    const struct {
        // A std::string rather than a char pointer, because one case has a NUL byte inside its
        // text. The s suffix on that literal keeps the bytes after the NUL.
        std::string text;
        const char* problem;  // part of the reason given
    } cases[] = {
        {"", "empty"},
        {"Glyphwright effects 1\r\n", "does not start with"},
        {"Glyphwright project settings 2\r\n", "another version"},
        {"Glyphwright project settings 1 \r\n", "another version"},
        {head + "codepage\r\n", "line 2: a code page"},
        {head + "codepage 12x\r\n", "code page"},
        {head + "codepage 99999999\r\n", "code page"},
        {head + "codepage 1252\r\ncodepage 1250\r\n", "line 3: the codepage is given twice"},
        {head + "font-file\r\n", "a font file"},
        {head + "font-file a\\b.ttf\r\n", "a font file"},
        {head + "face a\\x4\r\n", "a face"},
        {head + "glow 9 #FFFF00\r\n", "radius"},
        {head + "outline 1 #000000\r\n", "square or round"},
        {head + "fill gradient #FFFFFF\r\nfill text\r\n", "two or three"},
        {head + "glow 2 #FFFF00\0\r\n"s, "not a text line"},
        {head + "glow 2 #FFFF00\rglow 2 #FFFF00\r\n", "not a text line"},
        {head + "fixed-width some\r\n", "all, digits or none"},
        {head + "spacing 0x41 1 2\r\nspacing 0X41 measured\r\n", "the spacing 0x41 is given"},
        {head + "fixed-width all\r\nfixed-width digits\r\n", "fixed-width is given twice"},
        {head + "spacing 0x41 1 2\r\nspacing 0x41 0 0\r\n", "line 3: the spacing 0x41 is given"},
        {head + "spacing 65 1 2\r\n", "a spacing is"},
        {head + "spacing 0x4G 1 2\r\n", "a spacing is"},
        {head + "spacing 0x41 1\r\n", "a spacing is"},
        {head + "spacing 0x41 1 2 3\r\n", "a spacing is"},
        {head + "spacing 0x41 128 0\r\n", "-128 to 127"},
        {head + "spacing 0x41 0 -129\r\n", "-128 to 127"},
        {head + "spacing 0x41 1x 0\r\n", "a spacing is"},
        // The glyphs before effects are file names in the bitmaps' folder, never paths.
        {head + "plain-glyphs\r\n", "file names"},
        {head + "plain-glyphs ../a_plain.bmp\r\n", "file names"},
        {head + "plain-glyphs sub/a_plain.bmp\r\n", "file names"},
        {head + "plain-glyphs /tmp/a_plain.bmp\r\n", "file names"},
        {head + "plain-glyphs a_plain.bmp sub\\x2Fa_mask.bmp\r\n", "file names"},
        {head + "plain-glyphs .. a_mask.bmp\r\n", "file names"},
        {head + "plain-glyphs a\\x01.bmp\r\n", "file names"},
        {head + "plain-glyphs a.bmp b.bmp c.bmp\r\n", "file names"},
        {head + "plain-glyphs a.bmp\r\nplain-glyphs b.bmp\r\n", "given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        // Starts from a filled project so that a half-applied text would show. With "codepage
        // 1252" followed by "codepage 1250", the first line is good by itself, yet the project
        // must still have its own 1250 and not 1252 after the refusal.
        Lettrix p = Everything(dir);
        const Lettrix before = p;
        std::string problem;
        EXPECT_FALSE(ProjectSettingsFile::Decode(c.text, p.Filename(), p, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(p.Settings, before.Settings);
        EXPECT_EQ(p.Effects, before.Effects);
    }
}

// Moving a project together with its fonts keeps the link, because the path is written from the
// project's folder. For /w/a/p.gwp the font /w/fonts/f.ttf is one folder up and then down,
// "../fonts/f.ttf". Control bytes, bytes above ASCII and the backslash itself are written as \x
// and two digits, so a backslash in the text can only start an escape.
TEST(ProjectSettingsFile, FontFilePathsAreRelativeToTheProjectsFolder) {
    const struct {
        const char* project;  // as given to the program
        const char* font;     // as this process opens it
        const char* written;
    } cases[] = {
        {"/w/p.gwp", "/w/f.ttf", "f.ttf"},
        {"/w/a/p.gwp", "/w/fonts/f.ttf", "../fonts/f.ttf"},
        {"/w/p.gwp", "/usr/share/fonts/f.ttf", "../usr/share/fonts/f.ttf"},
        {"p.gwp", "fonts/f.ttf", "fonts/f.ttf"},
        {"a/p.gwp", "f.ttf", "../f.ttf"},
        // Every byte stays one line's worth of plain text.
        {"/w/p.gwp", "/w/new\nline\\x.ttf", "new\\x0Aline\\x5Cx.ttf"},
        {"/w/p.gwp", "/w/\xC3\xA9t\xE9.ttf", "\\xC3\\xA9t\\xE9.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        Lettrix p;
        p.Settings.FontFile = c.font;
        const std::string text = ProjectSettingsFile::Encode(p, c.project);
        EXPECT_EQ(text,
                  std::string("Glyphwright project settings 1\r\nfont-file ") + c.written + "\r\n");
        Lettrix read;
        std::string problem;
        ASSERT_TRUE(ProjectSettingsFile::Decode(text, c.project, read, problem)) << problem;
        // Reading has to undo the step exactly: "../f.ttf" seen from a/p.gwp comes back as plain
        // "f.ttf", not as "a/../f.ttf".
        EXPECT_EQ(read.Settings.FontFile, c.font);
    }
    // A whole path in the file is taken as it is.
    Lettrix read;
    std::string problem;
    ASSERT_TRUE(ProjectSettingsFile::Decode(
        "Glyphwright project settings 1\nfont-file /opt/f.ttf\n", "/w/p.gwp", read, problem));
    EXPECT_EQ(read.Settings.FontFile, "/opt/f.ttf");
}

// The face line is used only when the record's face is the cut-off start of it. A record with a
// different or a longer face wins, since it names what was last saved there.
TEST(ProjectSettingsFile, TheFaceExtendsTheRecordsOnly) {
    const std::string text = "Glyphwright project settings 1\r\nface " + kLongFace + "\r\n";
    const struct {
        std::string recorded;  // the face the record names
        std::string drawn;
    } cases[] = {
        {kLongFace.substr(0, 32), kLongFace},
        // A record saved since by a version without the settings file names its own face.
        {"DejaVu Sans", "DejaVu Sans"},
        {kLongFace + " Italic", kLongFace + " Italic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded);
        Lettrix p;
        p.SetTTFName(c.recorded);
        // Gives the project a name of its own, which a completed face must not replace with a
        // derived one.
        p.SetName("Custom");
        std::string problem;
        ASSERT_TRUE(ProjectSettingsFile::Decode(text, "p.gwp", p, problem)) << problem;
        EXPECT_EQ(p.TTFName(), c.drawn);
        EXPECT_EQ(p.Name(), "Custom");  // a custom name stays
    }
    // Bytes of any code page come back as they were.
    Lettrix p;
    p.SetTTFName(kLongFace + "\xE9\\");
    const std::string written = ProjectSettingsFile::Encode(p, "p.gwp");
    EXPECT_NE(written.find("face " + kLongFace + "\\xE9\\x5C\r\n"), std::string::npos);
    Lettrix read;
    // Stands for what the record would have delivered: the first 32 bytes, without the two odd
    // bytes at the end.
    read.SetTTFName(kLongFace.substr(0, 32));
    std::string problem;
    ASSERT_TRUE(ProjectSettingsFile::Decode(written, "p.gwp", read, problem)) << problem;
    EXPECT_EQ(read.TTFName(), p.TTFName());
}

// Runs over the table of keys itself, so a newly added key is tested without a change here.
// Everything must give that key a value away from its default, or the assertions on its written
// value fail.
TEST(ProjectSettingsFile, EveryKeyWritesWhatItReads) {
    TempDir dir;
    const Lettrix p = Everything(dir);
    for (const SettingsKey& key : SettingsKeys()) {
        SCOPED_TRACE(key.Name);
        // Compares addresses, not contents: the lookup must return this very entry. Two entries
        // with the same name would fail, as the lookup can return only one of them.
        EXPECT_EQ(FindSettingsKey(key.Name), &key);
        // Keys that may fill several lines, such as spacing, use WriteLines; the others give at
        // most one value through Write. For the first kind, Read is called once per line and adds
        // to the same project.
        if (key.WriteLines != nullptr) {
            const std::vector<std::string> lines = key.WriteLines(p, dir.File("sub"));
            ASSERT_FALSE(lines.empty());
            Lettrix read;
            std::string why;
            for (const std::string& line : lines) {
                EXPECT_TRUE(key.Read(line, dir.File("sub"), read, why)) << why;
            }
            EXPECT_EQ(key.WriteLines(read, dir.File("sub")), lines);
            EXPECT_TRUE(key.WriteLines(Lettrix{}, dir.File("sub")).empty());
            continue;
        }
        const auto value = key.Write(p, dir.File("sub"));
        ASSERT_TRUE(value);
        Lettrix read;
        // Needed for the face key, whose Read only extends a face that is already there.
        read.SetTTFName(kLongFace.substr(0, 32));
        std::string why;
        EXPECT_TRUE(key.Read(*value, dir.File("sub"), read, why)) << why;
        EXPECT_EQ(key.Write(read, dir.File("sub")), value);
        // At its default a key writes no line.
        EXPECT_FALSE(key.Write(Lettrix{}, dir.File("sub")));
    }
    EXPECT_EQ(FindSettingsKey("spacing-of-tomorrow"), nullptr);
}

// --- Beside the project file ----------------------------------------------------------------

class SettingsBesideProject : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(dir.File("sub")); }

    // Must stay the first member: the paths below are initialised from it, and members are
    // initialised in the order they are declared.
    TempDir dir;
    std::string path = dir.File("sub/p.gwp");
    std::string settings = dir.File("sub/p.gwx");
    std::string effects = dir.File("sub/p.gwfx");
    FakeFeedback feedback;
};

TEST_F(SettingsBesideProject, SavedAndOpenedWithTheProject) {
    Lettrix p = Everything(dir);
    ASSERT_TRUE(p.Save(feedback));
    EXPECT_EQ(ReadBytes(settings), kEverythingText);
    // Exactly two files: no effects file is written, and nothing temporary is left behind.
    EXPECT_EQ(FolderEntries(dir.File("sub")), (std::vector<std::string>{"p.gwp", "p.gwx"}));

    Lettrix opened;
    ASSERT_TRUE(opened.Load(path, feedback));
    EXPECT_EQ(opened.Settings, p.Settings);
    EXPECT_EQ(opened.Effects, p.Effects);
    EXPECT_EQ(opened.TTFName(), kLongFace);
    // The keys this version does not know are noted once, and written back on save.
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0].kind, FakeFeedback::Kind::Information);
    // There are two kerning lines, but the message names each key once.
    EXPECT_NE(feedback.messages[0].text.find("(kerning, future-key)"), std::string::npos)
        << feedback.messages[0].text;
    ASSERT_TRUE(opened.Save(feedback));
    EXPECT_EQ(ReadBytes(settings), kEverythingText);
}

TEST_F(SettingsBesideProject, NothingBesideMeansDefaults) {
    Lettrix(Everything(dir)).Save(feedback);
    fs::remove(settings);
    // Opened over a filled project, so Load has to reset the settings and effects itself rather
    // than leave what was there.
    Lettrix opened = Everything(dir);
    ASSERT_TRUE(opened.Load(path, feedback));
    EXPECT_EQ(opened.Settings, ProjectSettings{});
    EXPECT_FALSE(opened.Effects.Any());
    // A missing settings file is an ordinary case and is not reported.
    EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(SettingsBesideProject, TheEffectsFileIsReadOnlyWhenThereIsNoSettingsFile) {
    Lettrix p;
    p.SetFilename(path);
    ASSERT_TRUE(p.Save(feedback));
    // Save has just written a settings file, and while it exists the effects file is not looked
    // at.
    fs::remove(settings);
    const std::string old = "Glyphwright effects 1\r\nglow 3 #FF0000\r\n";
    WriteBytes(effects, old);

    Lettrix opened;
    ASSERT_TRUE(opened.Load(path, feedback));
    EXPECT_TRUE(opened.Effects.Glow.On);
    EXPECT_EQ(opened.Effects.Glow.Radius, 3);
    // Saved into the settings file; the effects file is never written nor removed...
    opened.Effects.Glow.Radius = 4;
    ASSERT_TRUE(opened.Save(feedback));
    EXPECT_EQ(ReadBytes(effects), old);
    EXPECT_NE(ReadBytes(settings).find("glow 4 #FF0000\r\n"), std::string::npos);
    // ...and no longer read once the settings file is there.
    Lettrix again;
    ASSERT_TRUE(again.Load(path, feedback));
    EXPECT_EQ(again.Effects.Glow.Radius, 4);
    EXPECT_TRUE(feedback.messages.empty());
}

// The second case has a sound effects file beside a damaged settings file. The effects file does
// not step in: the settings file is still the one reported, and no effects are loaded.
TEST_F(SettingsBesideProject, DamagedFilesAreReportedOnce) {
    const struct {
        std::string settings;  // "" for none
        std::string effects;   // "" for none
        std::string named;
    } cases[] = {
        {"Glyphwright project settings 1\r\nglow 9 #FFFF00\r\n", "", "The settings file "},
        {"\xFF\xFE", "Glyphwright effects 1\r\n", "The settings file "},
        {std::string(300000, 'x'), "", "The settings file "},
        {"", "Glyphwright effects 1\r\nglow 9 #FFFF00\r\n", "The effects file "},
    };
    Lettrix saved = Everything(dir);
    saved.SetFilename(path);
    ASSERT_TRUE(saved.Save(feedback));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        // Clears what the previous case wrote. Removing a file that does not exist is no error, so
        // this also works when that case left one of them out.
        fs::remove(settings);
        fs::remove(effects);
        if (!c.settings.empty()) {
            WriteBytes(settings, c.settings);
        }
        if (!c.effects.empty()) {
            WriteBytes(effects, c.effects);
        }
        const std::string file = c.named == "The settings file " ? settings : effects;

        // The window opens the project without them...
        feedback.messages.clear();
        Lettrix opened = Everything(dir);
        ASSERT_TRUE(opened.Load(path, feedback));
        EXPECT_EQ(opened.Settings, ProjectSettings{});
        EXPECT_FALSE(opened.Effects.Any());
        // The rest of the face was in the settings file, so only the part held by the record is
        // left.
        EXPECT_EQ(opened.TTFName(), kLongFace.substr(0, 32));
        ASSERT_EQ(feedback.messages.size(), 1u);
        EXPECT_EQ(feedback.messages[0].kind, FakeFeedback::Kind::Error);
        EXPECT_NE(feedback.messages[0].text.find(c.named + file + " cannot be used ("),
                  std::string::npos)
            << feedback.messages[0].text;
        EXPECT_NE(feedback.messages[0].text.find("The project opens without"), std::string::npos);

        // ...the command line does not build it at all.
        feedback.messages.clear();
        Lettrix refused;
        refused.SetChars("unchanged");
        // With Fail, a damaged file makes Load return false and leave the object as it was. The
        // settings therefore have to be judged before anything from the record is put into the
        // project.
        EXPECT_FALSE(refused.Load(path, feedback, Lettrix::DamagedSettings::Fail));
        EXPECT_EQ(refused.Chars(), "unchanged");
        EXPECT_EQ(refused.Filename(), "");
        ASSERT_EQ(feedback.messages.size(), 1u);
        EXPECT_NE(feedback.messages[0].text.find(c.named + file + " cannot be used ("),
                  std::string::npos);
        EXPECT_EQ(feedback.messages[0].text.find("opens without"), std::string::npos);
    }
}

TEST_F(SettingsBesideProject, BothFilesOrNeither) {
    Lettrix old;
    old.SetFilename(path);
    ASSERT_TRUE(old.Save(feedback));
    const std::string oldRecord = ReadBytes(path);
    const std::string oldSettings = ReadBytes(settings);

    // The record fits under the limit, the settings file does not.
    Lettrix p = Everything(dir);
    // Makes the new record differ from the old one, so a record replaced too early would be
    // noticed.
    p.SetChars("changed");
    // Each line takes 28 bytes and its CR LF, so the 200 lines come to 6000 bytes, well over the
    // limit of 2000 set below.
    p.Settings.Unknown.assign(200, "future-key with a long value");
    // Starts as true so that the check after the block passes only if Save really returned false.
    bool saved = true;
    {
        // The inner block ends the limit's lifetime straight after Save, before the files are read
        // back and compared.
        FileSizeLimit limit(2000);
        saved = p.Save(feedback);
    }
    EXPECT_FALSE(saved);
    // The new record would have fitted by itself. Replacing it before the settings were written
    // out would leave a new project beside old settings, so both must be ready before either takes
    // its place.
    EXPECT_EQ(ReadBytes(path), oldRecord);
    EXPECT_EQ(ReadBytes(settings), oldSettings);
    EXPECT_EQ(FolderEntries(dir.File("sub")), (std::vector<std::string>{"p.gwp", "p.gwx"}));
}

}  // namespace
