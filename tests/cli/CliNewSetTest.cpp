// Projects made and changed without the window: new and set.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

QJsonObject Info(const fs::path& dir, const std::string& project) {
    const CliResult r = RunCli({"info", project, "--json"}, dir);
    EXPECT_EQ(r.code, 0) << r.err;
    QJsonObject info = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    info.remove(QStringLiteral("File"));
    return info;
}

TEST(CliNew, MakesTheProjectTheOptionsDescribe) {
    TempDir dir;
    WriteBytes(dir.File("set.txt"),
               "\xEF\xBB\xBF"
               "ABC\r\n\xC4\x8D\xC5\xA1\n");  // ABC / č š
    const CliResult r = RunCli({"new", "p.gwp", "--face", "DejaVu Sans", "--size", "12", "--bold",
                                "--underline", "--charset-file", "set.txt", "--codepage", "1250"},
                               dir.Path());
    ASSERT_EQ(r.code, 0) << r.err;
    Lettrix p;
    FakeFeedback feedback;
    ASSERT_TRUE(p.Load(dir.File("p.gwp"), feedback));
    EXPECT_EQ(p.TTFName(), "DejaVu Sans");
    EXPECT_EQ(p.Size(), 12.0f);
    EXPECT_TRUE(p.Bold() && p.Underline() && !p.Italic() && !p.Strikethrough());
    EXPECT_EQ(p.Chars(), "ABC\r\n\xE8\x9A");
    EXPECT_EQ(p.Settings.CodePage, 1250);
    EXPECT_EQ(p.VariableName(), "dejaVuSans12bu");
    EXPECT_EQ(p.SampleText, Lettrix().SampleText);  // as New leaves it

    // Sizes as the window takes them: whole pixels at 96 dpi.
    ASSERT_EQ(RunCli({"new", "q.gwp", "--face", "DejaVu Sans", "--size", "10"}, dir.Path()).code,
              0);
    EXPECT_EQ(Info(dir.Path(), "q.gwp")[QStringLiteral("Size")].toDouble(), 9.75);

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"new", "x.gwp", "--face", "No Such Family Anywhere"},
             {"new", "x.gwp", "--face", "DejaVu Sans", "--font-file", "set.txt"},
             {"new", "x.gwp", "--size", "0"},
             {"new", "x.gwp", "--size", "300"},  // beyond any font file
             {"new", "x.gwp", "--size", "200"},  // a strip too high; smaller sizes export
             {"new", "x.gwp", "--charset", std::string(300, 'a')},
             {"new", "x.gwp", "--charset-file", "/dev/zero"},  // endless: refused, not read
             {"new", "x.gwp", "--charset", "\xC3\xA9", "--codepage", "1251"},  // no é
             {"new", "x.gwp", "--font-file", "set.txt"},
             {"new"}}) {
        SCOPED_TRACE(bad.back());
        const CliResult refused = RunCli(bad, dir.Path());
        EXPECT_EQ(refused.code, 2) << refused.err;
        EXPECT_FALSE(fs::exists(dir.Path() / "x.gwp"));
    }
}

TEST(CliSet, ChangesFieldsByTheirInfoNames) {
    TempDir dir;
    ASSERT_EQ(RunCli({"new", "p.gwp", "--face", "DejaVu Sans", "--size", "12"}, dir.Path()).code,
              0);
    const struct {
        std::string assignment;
        const char* field;  // as info --json prints it
        QJsonValue value;
    } cases[] = {
        {"Color=#FF8000", "Color", 0x0080FF},
        {"TransColor=0x00FF00", "TransColor", 0x00FF00},
        {"CharSepExtra=-2", "CharSepExtra", -2},
        {"Proportional=no", "Proportional", false},
        {"Italic=yes", "Italic", true},
        {"Italic=yes", "VariableName", "dejaVuSans12i"},  // the names follow
        {"VariableName=myFont", "VariableName", "myFont"},
        {"VariableName=myFont", "CustomVariableName", true},
        {"VariableName=myFont", "CustomGP32FileName", false},  // follows the variable name
        {"Name=My Font", "CustomVariableName", false},         // follows the display name
        {"Name=My Font", "CustomGP32FileName", false},
        {"Chars=AB\\x0D\\x0Acd", "Chars", "ABcd"},
        {"SampleText=caf\xC3\xA9 \\xE9", "SampleText", QString::fromUtf8("café é")},
        {"Size=13.5", "Size", 13.5},
        {"codepage=1251", "CodePage", 1251},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assignment);
        ASSERT_EQ(
            RunCli({"new", "p.gwp", "--face", "DejaVu Sans", "--size", "12"}, dir.Path()).code, 0);
        const CliResult r = RunCli({"set", "p.gwp", c.assignment}, dir.Path());
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Info(dir.Path(), "p.gwp")[QLatin1String(c.field)], c.value);
    }
    // The effect lines as the settings file holds them.
    ASSERT_EQ(
        RunCli({"set", "p.gwp", "glow=2 #FFFF00", "outline=1 #000000 round"}, dir.Path()).code, 0);
    EXPECT_NE(ReadBytes(dir.File("p.gwx")).find("outline 1 #000000 round\r\nglow 2 #FFFF00\r\n"),
              std::string::npos);
    // Every other key of the settings file, as the file holds it.
    ASSERT_EQ(RunCli({"set", "p.gwp", "fixed-width=digits"}, dir.Path()).code, 0);
    EXPECT_NE(ReadBytes(dir.File("p.gwx")).find("\r\nfixed-width digits\r\n"), std::string::npos);
    ASSERT_EQ(RunCli({"set", "p.gwp", "glow=none"}, dir.Path()).code, 0);
    EXPECT_EQ(ReadBytes(dir.File("p.gwx")).find("glow"), std::string::npos);
}

// What info shows from the settings file under a name of its own is set by its key, and the
// refusal says which.
TEST(CliSet, NamesTheKeyOfASettingsFileValue) {
    TempDir dir;
    ASSERT_EQ(RunCli({"new", "p.gwp", "--face", "DejaVu Sans"}, dir.Path()).code, 0);
    const std::pair<const char*, const char*> cases[] = {
        {"CodePage=1250", "codepage="},
        {"FontFile=f.ttf", "font-file="},
        {"FixedWidth=all", "fixed-width="},
        {"Spacing=0x41 1 1", "spacing="},
    };
    for (const auto& [assignment, key] : cases) {
        SCOPED_TRACE(assignment);
        const CliResult r = RunCli({"set", "p.gwp", assignment}, dir.Path());
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(key), std::string::npos) << r.err;
    }
}

TEST(CliSet, RefusesWhatTheWindowWouldAndWritesNothing) {
    TempDir dir;
    ASSERT_EQ(RunCli({"new", "p.gwp", "--face", "DejaVu Sans"}, dir.Path()).code, 0);
    const std::string record = ReadBytes(dir.File("p.gwp"));
    const std::string settings = ReadBytes(dir.File("p.gwx"));
    for (const char* bad :
         {"CharCount=3", "BitmapRawSize=1", "FringePixels=0", "Kind=qeb", "NoSuchField=1",
          "Bold=maybe", "Color=red", "Color=#12345", "CharSepExtra=40000", "Size=-1", "Size=300",
          "Size=200", "TTFName=No Such Family Anywhere", "Chars=\\xZZ",
          "SampleText=\xE2\x82\xAC\xE2\x82\xAC\xF0\x9F\x98\x80", "codepage=437",
          "font-file=missing.ttf", "glow=9 #FFFF00", "Bold",
          // The record's text fields lose their edge spaces on load, and so would the set.
          "Chars= AB", "Chars=AB ", "Chars=A\\x0D\\x0AB "}) {
        SCOPED_TRACE(bad);
        // A good assignment before the bad one is not written either.
        const CliResult r = RunCli({"set", "p.gwp", "Italic=yes", bad}, dir.Path());
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find("glyphwright-cli set:"), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(dir.File("p.gwp")), record);
        EXPECT_EQ(ReadBytes(dir.File("p.gwx")), settings);
    }
}

// A received project of a size no font can have is drawn at the smallest size, and one too
// large to draw and export taken down to the largest that does; `set` then saves that size, as
// the window does on opening such a project, and says so.
TEST(CliSet, SaysWhenAReceivedSizeCannotBeDrawnAndWhatItTakes) {
    TempDir dir;
    const struct {
        float size;
        const char* says;
        double low, high;  // the size it then holds
    } cases[] = {
        {0.0f, "Size 0 is not a size a font can have; p.gwp now holds 0.75, the smallest", 0.75,
         0.75},
        {-12.0f, "Size -12 is not a size a font can have; p.gwp now holds 0.75", 0.75, 0.75},
        {5000.0f, "Size 5000 cannot be drawn and exported; p.gwp now holds ", 10.0, 4999.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Lettrix received;
        received.SetTTFName("DejaVu Sans");
        received.SetSize(c.size);
        received.SetFilename(dir.File("p.gwp"));
        FakeFeedback quiet;
        ASSERT_TRUE(received.Save(quiet));
        const CliResult r = RunCli({"set", "p.gwp", "Color=0x000001"}, dir.Path());
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        const double held = Info(dir.Path(), "p.gwp")[QStringLiteral("Size")].toDouble();
        EXPECT_GE(held, c.low);
        EXPECT_LE(held, c.high);
        EXPECT_EQ(RunCli({"export", "p.gwp", "-o", "p.qeb"}, dir.Path()).code, 0);
    }
    // A size that draws and exports says nothing.
    const CliResult r = RunCli({"set", "p.gwp", "Color=0x000002"}, dir.Path());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("Size"), std::string::npos) << r.err;
}

// The project file keeps each text in a field of its own width: a text that fills it is kept
// whole, one byte more is refused with nothing written rather than cut on save.
TEST(CliSet, RefusesATextLongerThanTheProjectFileKeeps) {
    TempDir dir;
    ASSERT_EQ(RunCli({"new", "p.gwp", "--face", "DejaVu Sans"}, dir.Path()).code, 0);
    const struct {
        const char* field;
        size_t width;
        char fill;
    } cases[] = {
        {"Name", 32, 'n'},
        {"VariableName", 64, 'v'},
        {"SampleText", 512, 's'},
        {"Background", 128, 'b'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const std::string whole(c.width, c.fill);
        const CliResult kept = RunCli({"set", "p.gwp", c.field + ("=" + whole)}, dir.Path());
        ASSERT_EQ(kept.code, 0) << kept.err;
        EXPECT_EQ(Info(dir.Path(), "p.gwp")[QLatin1String(c.field)].toString().toStdString(),
                  whole);

        const std::string record = ReadBytes(dir.File("p.gwp"));
        const CliResult refused =
            RunCli({"set", "p.gwp", c.field + ("=" + whole + c.fill)}, dir.Path());
        EXPECT_EQ(refused.code, 2);
        EXPECT_NE(refused.err.find(std::string(c.field) + ": is " + std::to_string(c.width + 1) +
                                   " bytes long, and the project file keeps at most " +
                                   std::to_string(c.width)),
                  std::string::npos)
            << refused.err;
        EXPECT_EQ(ReadBytes(dir.File("p.gwp")), record);
    }
}

// A set whose first or last character is a space would lose that space when the project is
// opened again: refused, with nothing written, while a space between others is kept.
TEST(CliNew, RefusesASetWithASpaceAtEitherEnd) {
    TempDir dir;
    for (const char* chars : {" AB", "AB ", "A\r\nB "}) {
        SCOPED_TRACE(chars);
        const CliResult r = RunCli({"new", "p.gwp", "--charset", chars}, dir.Path());
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find("space"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir.File("p.gwp")));
    }
    ASSERT_EQ(RunCli({"new", "p.gwp", "--charset", "A B"}, dir.Path()).code, 0);
    EXPECT_EQ(Info(dir.Path(), "p.gwp").value(QStringLiteral("CharCount")).toInt(), 3);
}

}  // namespace
