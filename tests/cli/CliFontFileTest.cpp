// Projects drawn from a font file instead of an installed family, and projects whose face is
// not there at all, as the command line builds them.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CliRun.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "support/FontMaker.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kSerif = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void MakeFont(const std::vector<std::string>& args) {
    ::MakeFont(GW_SOURCE_DIR, args);
}

bool Installed(const std::string& family) {
    QProcess process;
    process.start(QStringLiteral("fc-list"),
                  {QStringLiteral(":family=%1").arg(QString::fromStdString(family))});
    process.waitForFinished(60000);
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

class CliFontFile : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir.Path() / "fonts");
        MakeFont({kDejaVu, dir.File("fonts/face.ttf"), "Glyphwright Test Face"});
        // Liberation Serif's outlines under the name of an installed family.
        MakeFont({kSerif, dir.File("fonts/impostor.ttf"), "DejaVu Sans"});
        ASSERT_FALSE(Installed("Glyphwright Test Face"));
        ASSERT_TRUE(Installed("DejaVu Sans"));
    }

    // A project of the face, drawn from fontFile ("" for the installed face), saved as name.
    std::string Project(const std::string& name, const std::string& face,
                        const std::string& fontFile, bool bold = false, bool italic = false) {
        Lettrix font;
        font.SetTTFName(face);
        font.SetSize(16.0f);
        font.SetBold(bold);
        font.SetItalic(italic);
        font.SetChars("AgQ&");
        font.Settings.FontFile = fontFile.empty() ? "" : dir.File(fontFile);
        font.UpdateDerivedNames();
        font.SetFilename(dir.File(name));
        FakeFeedback feedback;
        EXPECT_TRUE(font.Save(feedback));
        return name;
    }

    // The picture render draws of the project's font.
    std::string Drawn(const std::string& project) {
        const std::string png = project + ".png";
        const CliResult r = RunCli({"render", project, "--text", "AgQ&", "--size", "80x30",
                                    "--smoothing", "off", "-o", png},
                                   dir.Path());
        EXPECT_EQ(r.code, 0) << r.err;
        return Bytes(dir.Path() / png);
    }

    TempDir dir;
};

TEST_F(CliFontFile, TheFilesFaceIsDrawnEvenWhereAnInstalledFamilyHasItsName) {
    const std::string impostor =
        Drawn(Project("impostor.gwp", "DejaVu Sans", "fonts/impostor.ttf"));
    EXPECT_EQ(impostor, Drawn(Project("serif.gwp", "Liberation Serif", "")));
    EXPECT_NE(impostor, Drawn(Project("dejavu.gwp", "DejaVu Sans", "")));
    // Also in a style only the installed family has a face for: the file's face, emboldened.
    EXPECT_NE(Drawn(Project("impostor-b.gwp", "DejaVu Sans", "fonts/impostor.ttf", true)),
              Drawn(Project("dejavu-b.gwp", "DejaVu Sans", "", true)));
}

TEST_F(CliFontFile, ExportsFromAFileWhoseFamilyIsNotInstalled) {
    Project("face.gwp", "Glyphwright Test Face", "fonts/face.ttf");
    // Moved with its font, the project still finds it: the path is kept relative to it.
    fs::create_directories(dir.Path() / "moved");
    fs::rename(dir.Path() / "fonts", dir.Path() / "moved" / "fonts");
    fs::rename(dir.Path() / "face.gwp", dir.Path() / "moved" / "face.gwp");
    fs::rename(dir.Path() / "face.gwx", dir.Path() / "moved" / "face.gwx");
    const CliResult r = RunCli({"export", "moved/face.gwp", "--with-c"}, dir.Path());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("not installed"), std::string::npos) << r.err;
    // The names follow the file's family.
    EXPECT_TRUE(fs::exists(dir.Path() / "glyphwrightTestFace16.h")) << r.err;
    // Its outlines are DejaVu Sans's.
    EXPECT_EQ(Drawn("moved/face.gwp"), Drawn(Project("dejavu.gwp", "DejaVu Sans", "")));
}

TEST_F(CliFontFile, ACollectionDrawsItsFirstFace) {
    MakeFont({"--collection", dir.File("fonts/both.ttc"), dir.File("fonts/impostor.ttf"),
              dir.File("fonts/face.ttf")});
    EXPECT_EQ(Drawn(Project("both.gwp", "DejaVu Sans", "fonts/both.ttc")),
              Drawn(Project("serif.gwp", "Liberation Serif", "")));
}

TEST_F(CliFontFile, BoldAndItalicAreSynthesised) {
    const std::string regular = Drawn(Project("r.gwp", "Glyphwright Test Face", "fonts/face.ttf"));
    const std::string bold =
        Drawn(Project("b.gwp", "Glyphwright Test Face", "fonts/face.ttf", true, false));
    const std::string italic =
        Drawn(Project("i.gwp", "Glyphwright Test Face", "fonts/face.ttf", false, true));
    EXPECT_NE(bold, regular);
    EXPECT_NE(italic, regular);
    EXPECT_NE(bold, italic);
}

TEST_F(CliFontFile, AMissingOrDamagedFontFileIsAnErrorNamingIt) {
    std::ofstream(dir.File("fonts/junk.ttf"), std::ios::binary) << "not a font at all";
    for (const char* file : {"fonts/missing.ttf", "fonts/junk.ttf"}) {
        SCOPED_TRACE(file);
        Project("p.gwp", "Glyphwright Test Face", file);
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"export", "p.gwp", "-o", "p.qeb"},
                 {"render", "p.gwp", "--text", "A", "-o", "p.png"},
                 {"info", "p.gwp"}}) {
            const CliResult r = RunCli(args, dir.Path());
            EXPECT_EQ(r.code, 1) << args[0];
            EXPECT_NE(r.err.find("error: The project's font file cannot be used"),
                      std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
        }
        EXPECT_FALSE(fs::exists(dir.Path() / "p.qeb"));
        EXPECT_FALSE(fs::exists(dir.Path() / "p.png"));
    }
}

}  // namespace

namespace {

// A face that is neither installed nor given by a file: every run names the stand-in, and the
// names follow the face drawn, as in the window.
TEST(CliStandInFace, IsNamedOnEveryRunOrRefused) {
    TempDir dir;
    Lettrix font;
    font.SetTTFName("Arial");
    font.SetSize(16.0f);
    font.SetChars("AB");
    font.UpdateDerivedNames();
    font.SetFilename(dir.File("p.gwp"));
    FakeFeedback feedback;
    ASSERT_TRUE(font.Save(feedback));
    const std::string note =
        "glyphwright-cli: note: Arial is not installed; drawn with "
        "Liberation Sans\n";
    // A warning: it shows however quiet the run.
    const CliResult exported = RunCli({"export", "p.gwp", "--with-c", "-q"}, dir.Path());
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_NE(exported.err.find(note), std::string::npos) << exported.err;
    EXPECT_TRUE(fs::exists(dir.Path() / "liberationSans16.h")) << exported.err;
    const CliResult shown = RunCli({"info", "p.gwp"}, dir.Path());
    EXPECT_NE(shown.err.find(note), std::string::npos) << shown.err;
    EXPECT_NE(shown.out.find("Liberation Sans"), std::string::npos);

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"export", "p.gwp", "-o", "new.qeb", "--require-face"},
             {"bitmaps", "p.gwp", "-o", "new.bmp", "--require-face"},
             {"render", "p.gwp", "--text", "A", "-o", "new.png", "--require-face"},
             {"info", "p.gwp", "--require-face"},
             {"fit", "p.gwp", "p.gwp", "--require-face"}}) {
        SCOPED_TRACE(args[0]);
        const CliResult r = RunCli(args, dir.Path());
        // fit has its own code for errors; every other verb fails with 1.
        EXPECT_TRUE(args[0] == "fit" ? r.code != 0 : r.code == 1) << r.code << r.err;
        EXPECT_NE(r.err.find("error: Arial is not installed; drawn with Liberation Sans"),
                  std::string::npos)
            << r.err;
        for (const char* written : {"new.qeb", "new.bmp", "new.png"}) {
            EXPECT_FALSE(fs::exists(dir.Path() / written)) << written;
        }
    }
}

}  // namespace
