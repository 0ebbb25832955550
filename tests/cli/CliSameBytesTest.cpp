// glyphwright-cli writes the same bytes whatever the machine around it: the user's home and
// settings store, the locale and the screen's scale factor. A table of projects goes through
// every command that writes or prints under each condition and under a plain reference run.
// Each condition is first shown to take effect (a probe program run in the same environment sees
// it), so a machine where it could not (a German locale not installed, say) fails the test
// instead of passing it for nothing.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "support/FontMaker.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    int code = -1;
    std::string out;
    std::string err;
};

Run RunIn(const QString& program, const std::vector<std::string>& args, const fs::path& folder,
          const QProcessEnvironment& env) {
    QStringList list;
    for (const auto& arg : args) {
        list.append(QString::fromStdString(arg));
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(program, list);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    Run run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file under folder by its relative name, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
        }
    }
    return files;
}

void SaveProject(Lettrix font, const fs::path& path) {
    font.UpdateDerivedNames();
    font.SetFilename(path.string());
    FakeFeedback feedback;
    ASSERT_TRUE(font.Save(feedback));
}

// The projects: the defaults (a face every machine resolves, sizes past a thousand bytes in
// the C comment), letters whose glyphs depend on the code page, both kinds of mask, and a face
// from a font file (fontFile, copied beside them) whose family is installed nowhere, in a bold
// the file lacks.
void WriteProjects(const fs::path& folder, const fs::path& fontFile) {
    SaveProject(Lettrix(), folder / "defaults.gwp");

    Lettrix paged;
    paged.SetTTFName("DejaVu Serif");
    paged.SetSize(10.5f);
    paged.SetItalic(true);
    paged.SetChars("xyz\xE9\xFC\x80\xB3\r\nXYZ");
    SaveProject(paged, folder / "paged.gwp");

    Lettrix masked;
    masked.SetTTFName("DejaVu Sans");
    masked.SetSize(14.0f);
    masked.SetChars("Wij@%\xE9");
    masked.Postprocessed = true;
    masked.Masked = true;
    masked.CharWidthInc = 2;
    masked.CharHeightInc = 2;
    masked.MaskWidthInc = 2;
    masked.MaskHeightInc = 2;
    SaveProject(masked, folder / "masked.gwp");

    Lettrix shadow;
    shadow.SetTTFName("DejaVu Sans Mono");
    shadow.SetSize(9.0f);
    shadow.SetChars("ab\r\ncd");
    shadow.Postprocessed = true;
    shadow.Masked = true;
    shadow.ShadowMask = true;
    shadow.MaskWidthInc = 1;
    shadow.MaskHeightInc = 1;
    shadow.ShadowXPos = -1;
    shadow.ShadowYPos = 1;
    SaveProject(shadow, folder / "shadow.gwp");

    fs::create_directories(folder / "fonts");
    fs::copy_file(fontFile, folder / "fonts" / "face.ttf");
    Lettrix file;
    file.Settings.FontFile = (folder / "fonts" / "face.ttf").string();
    file.SetTTFName("Glyphwright Test Face");
    file.SetSize(12.0f);
    file.SetBold(true);
    file.SetChars("AbQ&é");
    SaveProject(file, folder / "file.gwp");

    // Bytes of the code page, not UTF-8.
    std::ofstream(folder / "strings.txt", std::ios::binary) << "caf\xE9 \xB3\x80\r\nxyz\r\n";
}

// Every command that writes or prints, on every project; what each printed and how it ended.
std::string RunCommands(const fs::path& folder, const QProcessEnvironment& env) {
    const QString cli = QStringLiteral(GW_CLI_PATH);
    std::vector<std::vector<std::string>> commands;
    for (const std::string name : {"defaults", "paged", "masked", "shadow", "file"}) {
        const std::string project = name + ".gwp";
        commands.push_back({"export", project, "-o", name + ".qeb", "-c", name + ".h", "--split"});
        commands.push_back({"export", project, "--raw", "-o", name + "-raw.qeb"});
        commands.push_back({"bitmaps", project});
        commands.push_back({"info", project});
        commands.push_back({"info", project, "--json"});
        commands.push_back({"info", name + ".qeb"});
        commands.push_back({"to-c", name + "-raw.qeb", "-o", name + "-raw.h"});
        commands.push_back({"to-c", project, "-o", name + "-project.h"});
        commands.push_back({"render", project, "--text", "Hello, GP32! 9.75", "-o", name + ".png"});
        commands.push_back({"fit", project, "strings.txt"});
    }
    commands.push_back({"charset", "strings.txt"});
    commands.push_back({"extract", "--list", "defaults.qeb"});
    std::string transcript;
    for (const auto& args : commands) {
        const Run run = RunIn(cli, args, folder, env);
        for (const auto& arg : args) {
            transcript += arg + " ";
        }
        transcript += "-> " + std::to_string(run.code) + "\n" + run.out + run.err;
    }
    return transcript;
}

// The environment of the reference run: the test's own, in the C locale, on an unscaled screen.
QProcessEnvironment Reference() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_FONT_DPI", "LANG", "LANGUAGE", "LC_NUMERIC", "LC_CTYPE"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// A home of its own: the settings store, caches and the rest follow HOME alone.
void UseHome(QProcessEnvironment& env, const fs::path& home) {
    fs::create_directories(home);
    env.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        env.remove(QString::fromLatin1(name));
    }
}

struct Condition {
    const char* name;
    // Sets the condition up in env; home is a fresh folder it may use.
    void (*apply)(QProcessEnvironment& env, const fs::path& home);
    // What the probe must report under it, and, where the reference must differ, that too.
    std::map<std::string, std::string> shows;
};

std::map<std::string, std::string> Probe(const QProcessEnvironment& env, const fs::path& folder) {
    const Run run = RunIn(QStringLiteral(GW_PROBE_PATH), {}, folder, env);
    EXPECT_EQ(run.code, 0) << run.err;
    std::map<std::string, std::string> seen;
    size_t start = 0;
    while (start < run.out.size()) {
        const size_t end = run.out.find('\n', start);
        const std::string line = run.out.substr(start, end - start);
        const size_t space = line.find(' ');
        seen[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
        start = end == std::string::npos ? run.out.size() : end + 1;
    }
    return seen;
}

const Condition kConditions[] = {
    {"EmptyHome",
     [](QProcessEnvironment& env, const fs::path& home) { UseHome(env, home); },
     {{"codepage", "1252"}, {"smoothing", "system"}}},
    {"FilledSettingsStore",
     [](QProcessEnvironment& env, const fs::path& home) {
         UseHome(env, home);
         fs::create_directories(home / ".config/Glyphwright");
         // What the window keeps after a user chose Cyrillic, smoothing off and raw export.
         std::ofstream(home / ".config/Glyphwright/Glyphwright.conf")
             << "[Options]\nCodePage=1251\n\n[Font]\nSmoothing=off\n\n[Export]\nRLEEncoding=0\n"
                "QEBCFile=1\nSplitFiles=1\n";
     },
     {{"codepage", "1251"}, {"smoothing", "off"}}},
    {"GermanLocale",
     [](QProcessEnvironment& env, const fs::path&) {
         env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
     },
     {{"size", "9,75"}, {"thousands", "."}}},
    {"ScaleFactor2",
     [](QProcessEnvironment& env, const fs::path&) {
         env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
     },
     {{"scale", "2"}}},
    {"ScaleFactor1_5",
     [](QProcessEnvironment& env, const fs::path&) {
         env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
     },
     {{"scale", "1.5"}}},
    {"ScreenScaleFactors2",
     [](QProcessEnvironment& env, const fs::path&) {
         env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("2"));
     },
     {{"scale", "2"}}},
};

// gtest names a condition by its name, not by its bytes.
void PrintTo(const Condition& condition, std::ostream* out) {
    *out << condition.name;
}

class CliSameBytes : public ::testing::TestWithParam<Condition> {};

TEST_P(CliSameBytes, EveryOutputIsByteIdentical) {
    const Condition& condition = GetParam();
    TempDir dir;
    const fs::path reference = dir.Path() / "reference";
    const fs::path under = dir.Path() / "condition";
    fs::create_directories(reference);
    fs::create_directories(under);
    const fs::path font = dir.Path() / "face.ttf";
    MakeFont(GW_SOURCE_DIR, {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", font.string(),
                             "Glyphwright Test Face"});
    WriteProjects(reference, font);
    WriteProjects(under, font);

    const QProcessEnvironment plain = Reference();
    QProcessEnvironment env = plain;
    condition.apply(env, dir.Path() / "home");

    // The condition takes effect, and the plain run does not share it.
    const auto seen = Probe(env, under);
    const auto seenPlain = Probe(plain, reference);
    for (const auto& [what, value] : condition.shows) {
        SCOPED_TRACE(what);
        ASSERT_EQ(seen.count(what), 1u);
        EXPECT_EQ(seen.at(what), value);
        if (what != "codepage" && what != "smoothing") {
            EXPECT_NE(seenPlain.at(what), value);
        }
    }
    if (env.value(QStringLiteral("HOME")) != plain.value(QStringLiteral("HOME"))) {
        // The store the window would read lies in the condition's home.
        EXPECT_EQ(seen.at("store").rfind(env.value(QStringLiteral("HOME")).toStdString(), 0), 0u)
            << seen.at("store");
    }

    EXPECT_EQ(RunCommands(under, env), RunCommands(reference, plain));
    const auto want = Contents(reference);
    const auto got = Contents(under);
    ASSERT_GT(want.size(), 30u);
    for (const auto& [name, bytes] : want) {
        SCOPED_TRACE(name);
        ASSERT_EQ(got.count(name), 1u);
        EXPECT_TRUE(got.at(name) == bytes) << "differs";
    }
    EXPECT_EQ(got.size(), want.size());
    // The font file's project was drawn from the file, not refused nor drawn with a stand-in.
    ASSERT_EQ(got.count("file.h"), 1u);
    EXPECT_NE(got.at("file.h").find("glyphwrightTestFace12b"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Conditions, CliSameBytes, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
