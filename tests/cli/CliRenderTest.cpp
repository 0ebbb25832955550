// glyphwright-cli render: the picture it writes is the core renderer's drawing of the font that
// export writes, and wrong command lines are refused before anything is written.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/GpCanvas.h"
#include "output/QebRenderer.h"
#include "platform/CanvasImage.h"
#include "platform/ProjectEncoding.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "support/QebBytes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Serves as both the TTF name and the stored name of the projects saved here, so the program and
// the drawing made in this process look up the same face.
const char* const kFace = "DejaVu Sans";

// The temporary stream is destroyed at the end of the statement, so the bytes are on file before a
// run reads them. Binary mode keeps "\r\n" and zero bytes as given.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Returns the path as a string for Expected to load again. The check on Save is an EXPECT because
// an ASSERT cannot be used in a function that returns a value.
std::string SaveProject(const fs::path& path, bool shadow) {
    Lettrix font;
    font.SetTTFName(kFace);
    font.SetName(kFace);
    font.SetSize(12.0f);
    // \xE9 is the single code page byte for é. "z" is not in this set although the texts drawn
    // below contain it, so those comparisons also cover a character the font was not asked to
    // hold.
    font.SetChars("AbgQ \xE9");
    font.CharSepExtra = 1;
    font.LineSepExtra = 2;
    // Projects saved with shadow false have no shadow mask, and the --shadow and --shadow-color
    // cases of WrongUsageWritesNothing depend on that.
    if (shadow) {
        font.Postprocessed = true;
        font.Masked = true;
        font.ShadowMask = true;
        font.MaskWidthInc = 2;
        font.MaskHeightInc = 2;
        font.ShadowXPos = 1;
        font.ShadowYPos = 1;
        // A grey has three equal bytes, so it reads the same in either colour byte order.
        font.ShadowColor = 0x404040;
    }
    font.UpdateDerivedNames();
    FakeFeedback feedback;
    font.SetFilename(path.string());
    EXPECT_TRUE(font.Save(feedback));
    return path.string();
}

// The options of one render run, as Expected needs them. The defaults for position, scale,
// background and style must match the program's own, because tests that leave those options out
// still compare pixel for pixel.
struct Screen {
    std::string Text;  // code page bytes
    int Width = 320;
    int Height = 240;
    int X = 0;
    int Y = 0;
    int Scale = 1;
    // Red is in the low byte, the reverse of the command line: "#102030" there is 0x302010 here.
    uint32_t Background = 0xFFFFFF;
    // ShadowX and ShadowY count only when this is set. Otherwise SetShadow is not called and the
    // shadow stays where the renderer puts it by itself, which is not the same as asking for 0,0.
    bool Shadow = false;
    int ShadowX = 0;
    int ShadowY = 0;
    ArgbPicture Picture;
    QebStyle Style;
};

// The same screen drawn in this process, from the project encoded as export would.
QImage Expected(const std::string& project, const Screen& s) {
    FakeFeedback feedback;
    QtSurface measuring;
    // Must agree with the "--smoothing off" that each compared run passes, here and for picTemp
    // below; smoothed glyphs on one side only would differ in their edge pixels.
    measuring.SetTextSmoothing(TextSmoothing::Off);
    // In force before the project is loaded. The surface is declared first, so it is destroyed
    // after the scope that was given it.
    MeasuringSurfaceScope scope(measuring);
    Lettrix font;
    EXPECT_TRUE(font.Load(project, feedback));
    QtSurface picTemp;
    picTemp.SetTextSmoothing(TextSmoothing::Off);
    const EncodedProject encoded = EncodeProjectAsExported(font, picTemp, true);
    QebRenderer renderer(encoded.Font);
    if (s.Shadow) {
        renderer.SetShadow(s.ShadowX, s.ShadowY);
    }
    renderer.SetStyle(s.Style);
    GpCanvas canvas(s.Width, s.Height);
    // The background goes in before the text, which would otherwise be painted over.
    FillCanvas(canvas, s.Background, s.Picture);
    renderer.DrawText(canvas, s.X, s.Y, s.Text);
    // Scaling is the last step, so size and position are in unscaled pixels: 60x40 at scale 3
    // becomes an image of 180x120.
    return CanvasImage::ToImage(canvas, s.Scale);
}

// QImage's comparison also compares formats, and a loaded PNG has whatever format its file gave
// it, hence the conversion. A picture that is missing or unreadable loads as a null image, which
// stays null and so equals no real drawing.
QImage Written(const fs::path& path) {
    QImage image(QString::fromStdString(path.string()));
    return image.convertToFormat(QImage::Format_RGB32);
}

class CliRender : public ::testing::Test {
  protected:
    // Takes the arguments by value because the verb is put in front of them. The program runs in
    // the test's folder, so tests pass bare file names and use dir_ only when they touch the files
    // themselves.
    CliResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), "render");
        return RunCli(args, dir_.Path());
    }
    // GoogleTest builds a new fixture for each test, so no test sees files left by another.
    TempDir dir_;
};

TEST_F(CliRender, DrawsTheExportedFontAsTheRendererDoes) {
    const std::string project = SaveProject(dir_.Path() / "plain.gwp", false);
    Screen s;
    // é is one byte, E9, for the renderer but two, C3 A9, on the command line below, so the run
    // has to convert its text from UTF-8 to match.
    s.Text = "Abg\r\n\xE9QzA";
    s.Width = 60;
    s.Height = 40;
    // A negative position pushes the start of each line off the canvas, and "-2,3" also has to be
    // taken as the value of --at although it begins with a dash.
    s.X = -2;
    s.Y = 3;
    s.Scale = 3;
    s.Background = 0x302010;
    const CliResult r =
        Run({"plain.gwp", "--text", "Abg\r\n\xC3\xA9QzA", "-o", "out.png", "--size", "60x40",
             "--at", "-2,3", "--scale", "3", "--background", "#102030", "--smoothing", "off"});
    ASSERT_EQ(r.code, 0) << r.err;
    const QImage written = Written(dir_.Path() / "out.png");
    EXPECT_EQ(written.size(), QSize(180, 120));
    // Equal pictures would prove little if both were blank, so the pixels unlike the top left
    // corner are counted. At scale 3 one canvas pixel covers nine image pixels, so more than 100
    // means at least 12 drawn ones (11 give 99).
    int ink = 0;
    for (int y = 0; y < written.height(); ++y) {
        for (int x = 0; x < written.width(); ++x) {
            ink += written.pixel(x, y) != written.pixel(0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 100);
    EXPECT_TRUE(written == Expected(project, s));

    // The exported file draws the same, and so does the text read from files.
    ASSERT_EQ(
        RunCli({"export", "plain.gwp", "-o", "plain.qeb", "--smoothing", "off"}, dir_.Path()).code,
        0);
    WriteFile(dir_.Path() / "utf8.txt", "Abg\r\n\xC3\xA9QzA");
    // E9 followed by "Q" is not valid UTF-8, so this file can only be read as code page text.
    WriteFile(dir_.Path() / "1252.txt", "Abg\r\n\xE9QzA");
    // The length is given because the bytes contain zeros, at which a plain string constructor
    // would stop: 2 bytes of byte order mark plus 9 characters of 2 bytes make 20. The literal is
    // split after \xFE, or the following "A" would be read as another digit of the escape.
    WriteFile(dir_.Path() / "utf16.txt", std::string("\xFF\xFE"
                                                     "A\0b\0g\0\r\0\n\0\xE9\0Q\0z\0A\0",
                                                     20));
    // The first entry spells out its type because the loop deduces the list's type from it; bare
    // braces alone would not compile.
    for (const std::vector<std::string>& source :
         {std::vector<std::string>{"plain.qeb", "--text", "Abg\r\n\xC3\xA9QzA"},
          {"plain.gwp", "--text-file", "utf8.txt"},
          {"plain.gwp", "--text-file", "1252.txt"},
          {"plain.gwp", "--text-file", "utf16.txt"}}) {
        SCOPED_TRACE(source[0] + " " + source[2]);
        std::vector<std::string> args = source;
        for (const char* arg : {"-o", "again.png", "--size", "60x40", "--at", "-2,3", "--scale",
                                "3", "--background", "#102030", "--smoothing", "off"}) {
            args.emplace_back(arg);
        }
        const CliResult again = Run(args);
        ASSERT_EQ(again.code, 0) << again.err;
        EXPECT_TRUE(Written(dir_.Path() / "again.png") == written);
    }
}

// A text file is read only as far as it can show: a picture of the first lines of long lines
// is the one the whole text gives, and an endless input (one endless line) ends.
TEST_F(CliRender, ATextFileIsReadOnlyAsFarAsItCanShow) {
    const std::string project = SaveProject(dir_.Path() / "plain.gwp", false);
    Screen s;
    s.Width = 60;
    s.Height = 40;
    // Each line is 3 + 5000 + 2 = 5005 bytes, about a million in all, while the canvas is 60x40.
    // Expected gets the whole text, so equal pictures show that whatever the run left unread was
    // not visible.
    for (int line = 0; line < 200; ++line) {
        s.Text += "Abg" + std::string(5000, 'z') + "\r\n";
    }
    WriteBytes((dir_.Path() / "long.txt").string(), s.Text);
    const CliResult r = Run({"plain.gwp", "--text-file", "long.txt", "-o", "long.png", "--size",
                             "60x40", "--smoothing", "off"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Written(dir_.Path() / "long.png") == Expected(project, s));

    // /dev/zero never ends and holds no line break, so neither the end of the file nor a count of
    // lines can stop the reading. The cut is only reported: the exit code stays 0 and the picture
    // is written. RunCli fails the test after 60 seconds if the run does not end.
    const CliResult endless = Run({"plain.gwp", "--text-file", "/dev/zero", "-o", "zero.png",
                                   "--size", "60x40", "--smoothing", "off"});
    EXPECT_EQ(endless.code, 0) << endless.err;
    EXPECT_NE(endless.err.find("the rest was not read"), std::string::npos) << endless.err;
    EXPECT_TRUE(fs::exists(dir_.Path() / "zero.png"));
}

TEST_F(CliRender, ShadowAndBackgroundPicture) {
    const std::string project = SaveProject(dir_.Path() / "shadow.gwp", true);
    // Much smaller than the 40x20 canvas, so the area beyond the picture is compared too. The half
    // transparent red has to be blended with the background, and the one blue corner shows which
    // way up the picture lies.
    QImage back(3, 2, QImage::Format_ARGB32);
    back.fill(QColor(255, 0, 0, 128));
    back.setPixel(0, 0, qRgba(0, 0, 255, 255));
    ASSERT_TRUE(back.save(QString::fromStdString((dir_.Path() / "back.png").string())));
    Screen s;
    s.Text = "gQ";
    s.Width = 40;
    s.Height = 20;
    s.Shadow = true;
    // Differs from the 1,1 stored in the project, so a run that ignored --shadow would not match.
    s.ShadowX = -2;
    s.ShadowY = 3;
    // Taken from memory and not from back.png, so the program's reading of the file is part of
    // what is compared.
    s.Picture = CanvasImage::ToPicture(back);
    const CliResult r =
        Run({"shadow.gwp", "--text", "gQ", "-o", "s.png", "--size", "40x20", "--shadow", "-2,3",
             "--background-picture", "back.png", "--smoothing", "off"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Written(dir_.Path() / "s.png") == Expected(project, s));
}

// Colour, shadow colour and opacity as a program passes them per call.
TEST_F(CliRender, DrawsInTheStyleAsked) {
    const std::string project = SaveProject(dir_.Path() / "shadow.gwp", true);
    Screen s;
    s.Text = "gQ";
    s.Width = 40;
    s.Height = 20;
    // Colours have red in the low byte here, so 0x0000FF is the "#FF0000" of the command line. The
    // third value is the opacity, 20.
    s.Style = {ColorToGpWord(0x0000FF), ColorToGpWord(0x00FF00), 20};
    // Colours with or without the "#", which unquoted starts a shell comment.
    for (const auto& [color, shadow] : {std::pair{"#FF0000", "#00ff00"}, {"FF0000", "00ff00"}}) {
        SCOPED_TRACE(color);
        const CliResult r =
            Run({"shadow.gwp", "--text", "gQ", "-o", "s.png", "--size", "40x20", "--color", color,
                 "--shadow-color", shadow, "--opacity", "20", "--smoothing", "off"});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(Written(dir_.Path() / "s.png") == Expected(project, s));
    }
    const QImage styled = Written(dir_.Path() / "s.png");
    // With the style cleared the drawing must differ; otherwise the matches above would also hold
    // if the style had no effect on either side.
    s.Style = {};
    EXPECT_FALSE(styled == Expected(project, s));
}

TEST_F(CliRender, WrongUsageWritesNothing) {
    // The project is a good one, so a refusal comes from the command line and not from an
    // unreadable font.
    SaveProject(dir_.Path() / "plain.gwp", false);
    struct Wrong {
        std::vector<std::string> Args;
        const char* Says;
    };
    // Limits are tried just past the edge: width 4097 and scale 17 are refused on their own, while
    // 4096x4096 at scale 16 passes both checks and is refused for its result, 4096 * 16 = 65536
    // pixels a side. Column 2 in the U+2603 case counts characters. The last case names the
    // project itself as output; render answers that with 2, whereas export and bitmaps in
    // CliSafetyTest end with 1.
    const Wrong cases[] = {
        {{"plain.gwp", "-o", "x.png"}, "--text or --text-file"},
        {{"plain.gwp", "--text", "A", "--text-file", "t.txt", "-o", "x.png"}, "--text or"},
        {{"plain.gwp", "--text", "A"}, "-o"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--size", "0x10"}, "--size"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--size", "4097x10"}, "--size"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--size", "10"}, "--size"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--scale", "17"}, "--scale"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--scale", "0"}, "--scale"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--size", "4096x4096", "--scale", "16"},
         "65536x65536 pixels"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--at", "1;2"}, "--at"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--background", "red"}, "--background"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--background", "#112233\n"}, "--background"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--smoothing", "maybe"}, "--smoothing"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--encoding", "utf-8"}, "--encoding"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--shadow", "1,1"}, "no shadow mask"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--shadow-color", "#000000"},
         "--shadow-color: the font has no shadow mask"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--color", "red"}, "--color takes"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--opacity", "32"}, "--opacity"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--opacity", "-1"}, "--opacity"},
        {{"plain.gwp", "--text", "A", "-o", "x.png", "--opacity", "half"}, "--opacity"},
        {{"plain.gwp", "--text", "A\xE2\x98\x83", "-o", "x.png"},
         "U+2603 '\xE2\x98\x83' at line 1, column 2"},
        {{"plain.gwp", "--text", "A", "-o", "plain.gwp"}, "replace"},
    };
    for (const Wrong& c : cases) {
        SCOPED_TRACE(c.Says);
        const CliResult r = Run(c.Args);
        // 2 stands for a wrong command line; inputs that cannot be read end with 1, as the next
        // test expects.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.Says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir_.Path() / "x.png"));
    }
}

TEST_F(CliRender, UnreadableInputsFail) {
    WriteFile(dir_.Path() / "junk.qeb", "not a font");
    const CliResult junk = Run({"junk.qeb", "--text", "A", "-o", "x.png"});
    EXPECT_EQ(junk.code, 1);
    EXPECT_NE(junk.err.find("neither a QEB font nor"), std::string::npos) << junk.err;
    SaveProject(dir_.Path() / "plain.gwp", false);
    const CliResult missing = Run({"plain.gwp", "--text-file", "none.txt", "-o", "x.png"});
    EXPECT_EQ(missing.code, 1);
    WriteFile(dir_.Path() / "bad.png", "no picture");
    const CliResult picture =
        Run({"plain.gwp", "--text", "A", "-o", "x.png", "--background-picture", "bad.png"});
    EXPECT_EQ(picture.code, 1);
    EXPECT_NE(picture.err.find("Invalid picture"), std::string::npos) << picture.err;
    // One check at the end covers the three runs, since each of them names x.png as its output.
    EXPECT_FALSE(fs::exists(dir_.Path() / "x.png"));
}

}  // namespace

namespace {

// The retouching round trip as a user makes it: bitmaps out, recoloured in ImageMagick, and
// the render of the project shows the new colour where the text colour was.
TEST_F(CliRender, ShowsBitmapsRecolouredInAnImageEditor) {
    if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    Lettrix font;
    font.SetTTFName(kFace);
    font.SetName(kFace);
    font.SetSize(12.0f);
    font.SetChars("Ag");
    font.Postprocessed = true;
    font.UpdateDerivedNames();
    FakeFeedback feedback;
    font.SetFilename((dir_.Path() / "retouch.gwp").string());
    ASSERT_TRUE(font.Save(feedback));
    // bitmaps is run below without -o and then names its file after the project's variable name,
    // so the name is taken from the font instead of being written out here.
    const std::string strip = font.VariableName() + ".bmp";

    // Without smoothing the letters are pure black. -opaque replaces only pixels of exactly the
    // colour given, so shades at smoothed edges would keep theirs.
    ASSERT_EQ(RunCli({"bitmaps", "retouch.gwp", "--smoothing", "off"}, dir_.Path()).code, 0);
    QProcess convert;
    convert.setWorkingDirectory(QString::fromStdString(dir_.Path().string()));
    // The strip is overwritten under its own name, where the render looks for it. The "BMP3:"
    // prefix makes ImageMagick write the version 3 BMP header whatever the input had.
    convert.start(QStringLiteral("convert"),
                  {QString::fromStdString(strip), QStringLiteral("-fill"),
                   QStringLiteral("#0000FF"), QStringLiteral("-opaque"), QStringLiteral("#000000"),
                   QStringLiteral("BMP3:") + QString::fromStdString(strip)});
    ASSERT_TRUE(convert.waitForFinished(60000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();

    // The strip is not mentioned on the command line, so blue in the picture can only come from
    // the render picking up the project's bitmap by itself.
    const CliResult r = Run(
        {"retouch.gwp", "--text", "Ag", "-o", "r.png", "--size", "40x20", "--smoothing", "off"});
    ASSERT_EQ(r.code, 0) << r.err;
    const QImage image = Written(dir_.Path() / "r.png");
    int blue = 0;
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            blue += image.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
            black += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 10);
    // A single black pixel would mean that some of the text was still drawn from the face and not
    // from the edited strip.
    EXPECT_EQ(black, 0);
}

}  // namespace

// An RLE strip may take more bytes than the raw one would: such a font is described and drawn.
TEST(CliNoisyFont, InfoAndRenderTakeAValidRleFontWhoseStripIsNoisy) {
    TempDir dir;
    WriteBytes(dir.File("noisy.qeb"), NoisyRleFontBytes());
    // The verb is part of each list, so RunCli is called directly; the fixture's Run would put
    // "render" in front of "info".
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", "noisy.qeb"},
          {"render", "noisy.qeb", "--text", "AB", "-o", "noisy.png"}}) {
        const CliResult r = RunCli(args, dir.Path());
        EXPECT_EQ(r.code, 0) << args[0] << ": " << r.err;
    }
}
