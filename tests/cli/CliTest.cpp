// Runs the built glyphwright-cli as a user would and compares what it writes with the core
// called directly in this process.
#include <gtest/gtest.h>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "CliRun.h"
#include "cli/QuietProgress.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/Version.h"
#include "output/CSourceGenerator.h"
#include "output/Project.h"
#include "output/QebReader.h"
#include "output/QebWriter.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Serves as typeface and display name alike, so names derived from it can be foretold: at size 12
// it gives dejaVuSans12.
const char* const kFace = "DejaVu Sans";

// A file that cannot be opened reads as an empty string, so two missing files would compare equal.
// Tests that compare files also check a size, a piece of text or an exit code.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// next command runs.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists names directly inside the folder, subfolders included but not entered. It shows files that
// appear or vanish, not ones whose contents change.
std::set<std::string> Files(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A small project on a face every machine of the project has.
Lettrix SmallFont(bool postprocessed, bool masked) {
    Lettrix font;
    font.SetTTFName(kFace);
    font.SetName(kFace);
    font.SetSize(12.0f);
    // Seven characters and a line break, which is not counted as a character. The quote and the
    // backslash are there because C and JSON text must escape them.
    font.SetChars("AbgQ\r\n0\"\\");
    font.Postprocessed = postprocessed;
    font.Masked = masked;
    if (masked) {
        font.MaskWidthInc = 2;
        font.MaskHeightInc = 2;
        font.CharWidthInc = 2;
    }
    // Done after the flags and the size are set, because the names depend on them: a masked
    // postprocessed font gets a variable name ending in _pm.
    font.UpdateDerivedNames();
    return font;
}

// Takes the font by value, so the file name set here stays on the copy. EXPECT is used because
// gtest's ASSERT macros cannot stand in a function that returns a value.
std::string SaveProject(Lettrix font, const fs::path& path) {
    FakeFeedback feedback;
    font.SetFilename(path.string());
    EXPECT_TRUE(font.Save(feedback));
    return path.string();
}

// The QEB bytes the core writer gives for a project file, with the same options.
std::string DirectQeb(const std::string& project, const fs::path& target, QebWriteOptions options) {
    // Loads the project from disk instead of taking a Lettrix, so the core starts from the same
    // file the tool was given.
    FakeFeedback feedback;
    Lettrix font;
    EXPECT_TRUE(font.Load(project, feedback));
    QtSurface measuring;
    // Must stay alive until WriteQebFont has returned. It is declared after the surface it refers
    // to, so it is destroyed first.
    MeasuringSurfaceScope scope(measuring);
    QtSurface picTemp;
    // Replaces whatever path the caller's options held; options is a copy, so the caller does not
    // see the change.
    options.Path = target.string();
    WriteQebFont(font, picTemp, options, nullptr);
    return ReadFile(target);
}

// Fills a field of fixed width, padding with spaces or cutting the text. Exactly width bytes are
// replaced, so the record keeps its length and later offsets stay right: "DejaVu Sans" in 32 bytes
// is 11 letters and 21 spaces.
void Put(std::string& record, size_t at, const std::string& text, size_t width) {
    std::string field = text;
    field.resize(width, ' ');
    record.replace(at, width, field);
}

template <typename T>
void PutValue(std::string& record, size_t at, T value) {
    // Copied byte by byte because fields lie at odd offsets such as 53, where a direct store
    // through a typed pointer would be misaligned. The size written is that of T, so 16-bit fields
    // name int16_t: a plain -1 would be an int and overwrite four bytes.
    std::memcpy(&record[at], &value, sizeof value);  // little-endian machine, as the file
}

// A version 1 project: the face is also the display name; the cell increment is halved.
std::string VersionOneProject(const fs::path& path) {
    // The length is the end of the last field, 1133 + 128 = 1261. Bytes no Put or PutValue touches
    // stay zero.
    std::string record(1261, '\0');
    Put(record, 0, "Glyphwright v1.0.0", 20);
    record[20] = 1;
    Put(record, 21, kFace, 32);
    PutValue(record, 53, 9.75f);
    PutValue<int16_t>(record, 57, -1);  // bold
    PutValue<int16_t>(record, 65, 1);   // character separation
    PutValue<int16_t>(record, 67, 1);   // cell increment
    Put(record, 69, "oldFont", 32);
    // Only this field holds both lines. The next one has just "xyz", so the exported "xyzXYZ"
    // shows that the character set is read from here.
    Put(record, 101, "xyz\r\nXYZ", 512);
    Put(record, 613, "xyz", 512);
    PutValue<int32_t>(record, 1125, 0x000080);
    PutValue<int32_t>(record, 1129, 0x00FF00);
    Put(record, 1133, "", 128);
    WriteFile(path, record);
    return path.string();
}

// gtest builds a new fixture for each test, so each one gets a folder of its own. Commands run
// with that folder as working directory, which is where relative names end up.
class CliTest : public testing::Test {
  protected:
    TempDir dir;
    fs::path Folder() const { return dir.Path(); }
};

// Exports each project with the tool, then writes the same project through DirectQeb with matching
// options and compares the bytes.
TEST_F(CliTest, ExportGivesTheWriterBytes) {
    const Lettrix font = SmallFont(false, false);
    const std::string v2 = SaveProject(font, Folder() / "small.gwp");
    const std::string v1 = VersionOneProject(Folder() / "old.gwp");
    struct Case {
        const char* what;
        std::string project;
        std::vector<std::string> options;
        std::string written;  // where the tool writes, relative to the working folder
        bool rle;
    };
    // Without -o the file is named after GP32FileName; "out" gains the .qeb extension; --raw must
    // match options.RLE = false on the direct side.
    const Case cases[] = {
        {"default name, RLE", v2, {}, font.GP32FileName() + ".qeb", true},
        {"given name, RAW", v2, {"-o", "out", "--raw"}, "out.qeb", false},
        {"version 1 file", v1, {"-o", "old.qeb"}, "old.qeb", true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"export", c.project};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult result = RunCli(args, Folder());
        ASSERT_EQ(result.code, 0) << c.what << ": " << result.err;
        EXPECT_NE(result.err.find("Font file generated correctly."), std::string::npos);
        QebWriteOptions options;
        options.RLE = c.rle;
        const std::string expected = DirectQeb(c.project, Folder() / "direct.qeb", options);
        const std::string got = ReadFile(Folder() / c.written);
        // Keeps two empty reads from passing as equal files.
        EXPECT_GT(got.size(), 76u) << c.what;
        EXPECT_EQ(got, expected) << c.what;
    }
    // Looks into the file the last case left behind: the line break between xyz and XYZ is gone
    // from the character table, and the -1 stored at offset 57 has become the bold flag.
    const QebFont old = ReadQebFile((Folder() / "old.qeb").string());
    EXPECT_EQ(old.Chars, "xyzXYZ");
    EXPECT_TRUE(old.Has(QebFlag::Bold));
}

// The direct conversion reads the sub.qeb the tool has just exported, so the comparison is about
// the C text alone. It writes the same file names into a folder of its own, so neither side
// overwrites the other.
TEST_F(CliTest, ExportWritesTheSameCAsTheGenerator) {
    Lettrix font = SmallFont(false, false);
    // Set after SmallFont has derived its names, so this name is the one saved. It must equal the
    // name passed to ConvertQebToC below.
    font.SetVariableName("smallFont");
    const std::string project = SaveProject(font, Folder() / "p.gwp");
    const CliResult result =
        RunCli({"export", project, "-o", "sub.qeb", "--c", "sub", "--split"}, Folder());
    ASSERT_EQ(result.code, 0) << result.err;

    FakeFeedback feedback;
    QuietProgress bar;
    const auto direct = Folder() / "direct";
    fs::create_directory(direct);
    ASSERT_TRUE(Project::ConvertQebToC((Folder() / "sub.qeb").string(), (direct / "sub.h").string(),
                                       "smallFont", true, bar, feedback));
    EXPECT_EQ(ReadFile(Folder() / "sub.h"), ReadFile(direct / "sub.h"));
    EXPECT_EQ(ReadFile(Folder() / "sub.c"), ReadFile(direct / "sub.c"));
    EXPECT_NE(ReadFile(Folder() / "sub.c").find("unsigned long smallFont_qeb[] = {"),
              std::string::npos);

    // --const: the generator's const text, for export and to-c alike.
    ASSERT_EQ(
        RunCli({"export", project, "-o", "sub.qeb", "--c", "sub", "--split", "--const"}, Folder())
            .code,
        0);
    // The last argument asks for const. Both runs overwrite their earlier files, so the
    // comparisons below see only the const text.
    ASSERT_TRUE(Project::ConvertQebToC((Folder() / "sub.qeb").string(), (direct / "sub.h").string(),
                                       "smallFont", true, bar, feedback, true));
    // to-c starts from the font file instead of the project, so the variable name has to be given
    // to get smallFont again.
    ASSERT_EQ(
        RunCli({"to-c", "sub.qeb", "--name", "smallFont", "-o", "toc.h", "--split", "--const"},
               Folder())
            .code,
        0);
    EXPECT_EQ(ReadFile(Folder() / "sub.h"), ReadFile(direct / "sub.h"));
    EXPECT_EQ(ReadFile(Folder() / "sub.c"), ReadFile(direct / "sub.c"));
    EXPECT_NE(ReadFile(Folder() / "sub.h").find("extern const unsigned long smallFont_qeb[];"),
              std::string::npos);
    // The leading newline requires const to open the line, so the definition itself is const and
    // not merely mentioned in an extern declaration.
    EXPECT_NE(ReadFile(Folder() / "toc.c").find("\nconst unsigned long smallFont_qeb[] = {"),
              std::string::npos);
}

// Writes the bitmaps, changes one pixel, exports and looks for that pixel in the font. No option
// names the bitmaps: export has to find them in the working folder by the project's variable name.
TEST_F(CliTest, RetouchedBitmapsAreReadBack) {
    const Lettrix font = SmallFont(true, true);
    const std::string project = SaveProject(font, Folder() / "pp.gwp");
    const std::string title = font.VariableName();
    ASSERT_EQ(title.substr(title.size() - 3), "_pm");

    const CliResult bitmaps = RunCli({"bitmaps", project, "--count", "3"}, Folder());
    ASSERT_EQ(bitmaps.code, 0) << bitmaps.err;
    // With --count 3 the strip comes as numbered files 1 to 3 and once without a number, and the
    // mask likewise. The file without a number is the one retouched below and read back.
    for (const std::string suffix : {"1", "2", "3", "", "_mask1", "_mask2", "_mask3", "_mask"}) {
        EXPECT_TRUE(fs::exists(Folder() / (title + suffix + ".bmp"))) << suffix;
    }

    // Retouch the strip as an image editor would.
    const QString strip = QString::fromStdString((Folder() / (title + ".bmp")).string());
    QImage image(strip);
    ASSERT_FALSE(image.isNull());
    image.setPixel(0, 0, qRgb(255, 0, 0));
    ASSERT_TRUE(image.save(strip, "BMP"));

    const CliResult exported = RunCli({"export", project, "--no-antialiased"}, Folder());
    ASSERT_EQ(exported.code, 0) << exported.err;
    const std::string qeb = (Folder() / (font.GP32FileName() + ".qeb")).string();
    const QebFont read = ReadQebFile(qeb);
    // The same red in two notations: qRgb takes red first, while ColorToGP32 takes it in the
    // lowest byte, hence 0x0000FF.
    EXPECT_EQ(read.Pixel(0, 0), Project::ColorToGP32(0x0000FF, 1));
    EXPECT_TRUE(read.Has(QebFlag::Mask));

    // The direct writer is told both files by name. Equal bytes therefore show that export picked
    // up the mask as well as the strip.
    QebWriteOptions options;
    options.BitmapFilename = strip.toStdString();
    options.MaskFilename = (Folder() / (title + "_mask.bmp")).string();
    EXPECT_EQ(ReadFile(qeb), DirectQeb(project, Folder() / "direct.qeb", options));
}

// Runs commands whose usage is right but whose input or target is not. Each must exit with 1,
// print its message on the error stream and nothing on standard output, and leave the folder's
// list of files as it was.
TEST_F(CliTest, FailuresExitOneAndLeaveNothing) {
    const std::string project = SaveProject(SmallFont(false, false), Folder() / "p.gwp");
    const std::string postprocessed = SaveProject(SmallFont(true, false), Folder() / "pp.gwp");
    WriteFile(Folder() / "damaged.gwp", "not a project at all");
    WriteFile(Folder() / "own.h", "int own;");
    WriteFile(Folder() / "own.c", "int own;");
    WriteFile(Folder() / "cut.gwp", ReadFile(project).substr(0, 600));
    // Makes a valid font whose first 100 bytes become cut.qeb, a file that starts properly and
    // then ends too early.
    RunCli({"export", project, "-o", "good.qeb"}, Folder());
    WriteFile(Folder() / "cut.qeb", ReadFile(Folder() / "good.qeb").substr(0, 100));
    // Neither folder of this path exists, so nothing can be created there.
    const std::string missingFolder = (Folder() / "no" / "such").string();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Two rows guard the source of to-c. For own.h the proposed header is own.h itself; for own.c
    // the -o name differs, but --split also writes own.c, which is the source.
    const Case cases[] = {
        {{"export", "missing.gwp"}, "53: File not found"},
        {{"export", "damaged.gwp"}, "does not contain valid Glyphwright data"},
        {{"export", "cut.gwp"}, "Glyphwright"},
        {{"export", project, "-o", missingFolder + "/x.qeb"}, "Path not found"},
        {{"export", project, "-o", "x.qeb", "--c", missingFolder + "/x.h"}, "Can't create"},
        {{"export", project, "-o", "x.qeb", "--c", "x.qeb"}, "would replace the font file"},
        {{"bitmaps", "missing.gwp"}, "53: File not found"},
        {{"bitmaps", "damaged.gwp"}, "does not contain valid Glyphwright data"},
        {{"bitmaps", project}, "not marked as postprocessed"},
        {{"bitmaps", postprocessed, "-o", missingFolder + "/s.bmp"}, "Path not found"},
        {{"to-c", "missing.bin"}, "53: File not found"},
        {{"to-c", "p.gwp", "-o", missingFolder + "/p.h"}, "Can't create .H file"},
        {{"to-c", "own.h"}, "would replace its own source"},
        {{"to-c", "own.c", "-o", "own.h", "--split"}, "would replace its own source"},
        {{"info", "missing.qeb"}, "53: File not found"},
        {{"info", "damaged.gwp"}, "neither a QEB font nor a Glyphwright project"},
        {{"info", "cut.qeb"}, "Invalid QEB file"},
    };
    for (const auto& c : cases) {
        std::set<std::string> before = Files(Folder());
        // An earlier row may already have left x.qeb, so it is taken out of both lists.
        before.erase("x.qeb");
        const CliResult result = RunCli(c.args, Folder());
        const std::string what = c.args[0] + " " + c.args[1];
        EXPECT_EQ(result.code, 1) << what << ": " << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << what << ": " << result.err;
        EXPECT_TRUE(result.out.empty()) << what;
        std::set<std::string> after = Files(Folder());
        after.erase("x.qeb");  // the QEB file is complete before its C fails
        EXPECT_EQ(after, before) << what;
    }
    // Files compares names only, so the contents of the two sources are checked here.
    EXPECT_EQ(ReadFile(Folder() / "own.h"), "int own;");
    EXPECT_EQ(ReadFile(Folder() / "own.c"), "int own;");
}

TEST_F(CliTest, WrongUsageExitsTwo) {
    // Postprocessed, so that the bitmaps rows fail for their --count and not with exit code 1 for
    // a project that has no bitmaps to write.
    const std::string project = SaveProject(SmallFont(true, false), Folder() / "p.gwp");
    // The project itself is valid, so the command line is all that can be wrong. --split and
    // --const are refused here because they shape C output and no --c asks for any.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate", project},
        {"export"},
        {"export", project, project},
        {"export", project, "--bogus"},
        {"export", project, "--split"},
        {"export", project, "--const"},
        {"export", project, "--antialiased", "--no-antialiased"},
        {"export", project, "-o"},
        {"bitmaps", project, "--count", "0"},
        {"bitmaps", project, "--count", "many"},
        {"to-c", project, "--name", " "},
        {"info"},
    };
    const std::set<std::string> before = Files(Folder());
    for (const auto& args : cases) {
        const CliResult result = RunCli(args, Folder());
        // The first row has no arguments at all, hence the test before args[0].
        EXPECT_EQ(result.code, 2) << (args.empty() ? "" : args[0]) << ": " << result.err;
        EXPECT_FALSE(result.err.empty());
    }
    EXPECT_EQ(Files(Folder()), before);

    // Help and version are answers, not errors: they exit with 0 and go to standard output.
    for (const std::vector<std::string>& ok :
         {std::vector<std::string>{"--help"}, {"--version"}, {"export", "--help"}}) {
        const CliResult result = RunCli(ok, Folder());
        EXPECT_EQ(result.code, 0);
        EXPECT_FALSE(result.out.empty());
    }
    EXPECT_EQ(RunCli({"--version"}, Folder()).out,
              std::string("glyphwright-cli ") + Version::Number + "\n");
}

TEST_F(CliTest, InfoJsonDescribesProjectAndFont) {
    Lettrix font = SmallFont(false, false);
    // A hex escape takes as many hex digits as follow. Here t and the closing quote end the two
    // escapes, so each gives one byte.
    font.SetName("Small \xC9t\xE9");  // Windows-1252 text comes out as UTF-8
    const std::string project = SaveProject(font, Folder() / "p.gwp");
    ASSERT_EQ(RunCli({"export", project, "-o", "f.qeb"}, Folder()).code, 0);

    // Text that is not valid JSON yields an empty object after the failed check, so the field
    // checks that follow fail too instead of crashing.
    const auto parse = [&](const std::string& file) {
        const CliResult result = RunCli({"info", file, "--json"}, Folder());
        EXPECT_EQ(result.code, 0) << result.err;
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << result.out;
        return document.object();
    };
    const QJsonObject gwp = parse(project);
    EXPECT_EQ(gwp["Kind"].toString(), "project");
    EXPECT_EQ(gwp["FormatVersion"].toInt(), 2);
    EXPECT_EQ(gwp["Name"].toString(), QString::fromUtf8("Small \u00C9t\u00E9"));
    EXPECT_EQ(gwp["TTFName"].toString(), kFace);
    EXPECT_EQ(gwp["VariableName"].toString().toStdString(), font.VariableName());
    EXPECT_EQ(gwp["CharCount"].toInt(), 7);

    const QJsonObject qeb = parse("f.qeb");
    const QebFont read = ReadQebFile((Folder() / "f.qeb").string());
    EXPECT_EQ(qeb["Kind"].toString(), "qeb");
    EXPECT_EQ(qeb["FontName"].toString(), QString::fromUtf8("Small \u00C9t\u00E9"));
    EXPECT_EQ(qeb["FontSize"].toInt(), 12);
    EXPECT_EQ(qeb["CharCount"].toInt(), 7);
    // The parser has undone the JSON escapes, so this is the plain character table: quote and
    // backslash included, line break left out.
    EXPECT_EQ(qeb["Chars"].toString(), "AbgQ0\"\\");
    EXPECT_EQ(qeb["BitmapWidth"].toInt(), read.BitmapWidth);
    EXPECT_EQ(qeb["FileSize"].toInt(), read.FileSize);
    EXPECT_EQ(qeb["Widths"].toArray().size(), 7);
    EXPECT_EQ(qeb["VariableName"].toString(), QString::fromUtf8("small\u00C9t\u00E912"));
    // The decoded RLE strip, 2 bytes a pixel; a RAW font needs no work memory.
    EXPECT_EQ(qeb["WorkSize"].toInt(), 2 * read.BitmapWidth * read.BitmapHeight);
    ASSERT_EQ(RunCli({"export", project, "-o", "raw.qeb", "--raw"}, Folder()).code, 0);
    EXPECT_EQ(parse("raw.qeb")["WorkSize"].toInt(), 0);

    const CliResult text = RunCli({"info", "f.qeb"}, Folder());
    EXPECT_EQ(text.code, 0);
    EXPECT_NE(text.out.find("BitmapEncoding"), std::string::npos);
}

// A project that loads but cannot be exported is still described, without the figures of the
// font it cannot make, and the report ends naming what stops the export.
TEST_F(CliTest, InfoOfAProjectThatCannotBeExported) {
    struct Case {
        const char* name;
        void (*spoil)(Lettrix&);
        // Serves both as a label in the text report and as a key in the JSON.
        const char* field;
        const char* says;
    };
    // The project format can store these values, so saving and loading succeed and the refusal
    // comes when the font is worked out. For instance, -32768 fits a 16-bit field but not the
    // range -128 to 127.
    const Case cases[] = {
        {"LineSepExtra 300", [](Lettrix& f) { f.LineSepExtra = 300; }, "LineSepExtra",
         "plus LineSepExtra 300) is "},
        {"ShadowYPos -32768", [](Lettrix& f) { f.ShadowYPos = -32768; }, "ShadowYPos",
         "ShadowYPos is -32768, and the font file holds -128 to 127"},
        // Increments whose 16-bit sums overflow are named too.
        {"CharWidthInc 32767", [](Lettrix& f) { f.CharWidthInc = 32767; }, "CharWidthInc",
         "each plus CharWidthInc 32767) is "},
        {"CharHeightInc 32767", [](Lettrix& f) { f.CharHeightInc = 32767; }, "CharHeightInc",
         "plus CharHeightInc 32767) is "},
    };
    // A masked postprocessed project is drawn to detect its smoothing before it is exported:
    // it is refused in the same words.
    for (const bool masked : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (masked ? ", masked" : ""));
            // Both flags go together, giving a plain project and a masked postprocessed one. The
            // spoiling comes after, so it also overrides the CharWidthInc of 2 that a masked
            // SmallFont sets.
            Lettrix font = SmallFont(masked, masked);
            c.spoil(font);
            const std::string project = SaveProject(font, Folder() / "bad.gwp");
            const CliResult text = RunCli({"info", project}, Folder());
            EXPECT_EQ(text.code, 1);
            EXPECT_NE(text.out.find(c.field), std::string::npos) << text.out;
            // InvertMask is a setting of the project and must still be printed; BitmapRawSize
            // belongs to the font that cannot be made and must not be. Unlike other failures, this
            // one exits with 1 and still fills standard output.
            EXPECT_NE(text.out.find("InvertMask"), std::string::npos) << text.out;
            EXPECT_EQ(text.out.find("BitmapRawSize"), std::string::npos) << text.out;
            EXPECT_NE(text.err.find(std::string("6: Overflow: ")), std::string::npos) << text.err;
            EXPECT_NE(text.err.find(c.says), std::string::npos) << text.err;
            EXPECT_NE(text.err.find("cannot be exported"), std::string::npos) << text.err;

            const CliResult json = RunCli({"info", project, "--json"}, Folder());
            EXPECT_EQ(json.code, 1);
            const QJsonObject fields =
                QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
            EXPECT_EQ(fields["Kind"].toString(), "project");
            EXPECT_TRUE(fields.contains(QString::fromLatin1(c.field)));
            for (const char* figure :
                 {"BitmapRawSize", "BitmapRleSize", "FringePixels", "WorkSize"}) {
                // The JSON keeps the keys with null values, where the text report drops the line.
                // A missing key would read as undefined, which isNull does not accept.
                EXPECT_TRUE(fields[QString::fromLatin1(figure)].isNull()) << figure;
                EXPECT_TRUE(fields.contains(QString::fromLatin1(figure))) << figure;
            }
            // Export says the same, and so do the bitmaps of a postprocessed one.
            const CliResult exported = RunCli({"export", project, "-o", "bad.qeb"}, Folder());
            EXPECT_EQ(exported.code, 1);
            EXPECT_NE(exported.err.find(c.says), std::string::npos) << exported.err;
            // Only a postprocessed project gets as far as this message; bitmaps refuses the other
            // kind for not being marked as postprocessed.
            if (masked) {
                const CliResult bitmaps = RunCli({"bitmaps", project, "-o", "bad.bmp"}, Folder());
                EXPECT_EQ(bitmaps.code, 1);
                EXPECT_NE(bitmaps.err.find(c.says), std::string::npos) << bitmaps.err;
            }
        }
    }
}

// A received project whose size no font can have is refused by everything that draws it, as the
// window and the commands refuse that size when it is set; the smallest sizes still export.
TEST_F(CliTest, ASizeNoFontCanHaveIsRefusedByEveryOutput) {
    struct Case {
        float size;
        const char* says;  // "" when it exports
    };
    // The limit lies at zero, not at some small size: anything above it exports, even 1e-30.
    const Case cases[] = {
        {0.0f, "6: A font of size 0 cannot be exported (it is not a size a font can have)"},
        {-12.0f, "6: A font of size -12 cannot be exported (it is not a size a font can have)"},
        {1e-30f, ""},
        {0.3f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Lettrix font = SmallFont(false, false);
        font.SetSize(c.size);
        const std::string project = SaveProject(font, Folder() / "sized.gwp");
        const bool refused = *c.says != '\0';
        const CliResult info = RunCli({"info", project}, Folder());
        EXPECT_EQ(info.code, refused ? 1 : 0) << info.err;
        EXPECT_NE(info.out.find("InvertMask"), std::string::npos) << info.out;
        // For a size that exports, says is empty, and find of an empty string succeeds at position
        // 0, so the check holds for any error text.
        EXPECT_NE(info.err.find(c.says), std::string::npos) << info.err;
        const std::vector<std::vector<std::string>> commands = {
            {"export", project, "-o", "sized.qeb"},
            {"render", project, "--text", "Hi", "-o", "sized.png"},
        };
        for (const auto& command : commands) {
            const CliResult run = RunCli(command, Folder());
            EXPECT_EQ(run.code, refused ? 1 : 0) << command[0] << ": " << run.err;
            EXPECT_NE(run.err.find(c.says), std::string::npos) << command[0] << ": " << run.err;
        }
        EXPECT_EQ(fs::exists(Folder() / "sized.qeb"), !refused);
        // Removed so that the next round's check sees only what its own export wrote.
        fs::remove(Folder() / "sized.qeb");
    }
}

// One rule for the largest size: a received project far too large is refused at once, naming the
// largest size; that size exports, the next pixel size is refused naming it again.
TEST_F(CliTest, ASizeTooLargeIsRefusedAtOnceNamingTheLargest) {
    // Writes big.gwp anew for each size. It is marked postprocessed so that the bitmaps command
    // gets as far as the size check.
    const auto save = [&](float size) {
        Lettrix font;  // the default character set, 218 characters
        font.SetTTFName(kFace);
        font.SetName(kFace);
        font.SetSize(size);
        font.Postprocessed = true;
        font.UpdateDerivedNames();
        return SaveProject(font, Folder() / "big.gwp");
    };
    const std::string marker =
        "The largest size this typeface and character set can be "
        "exported at is ";
    // Cuts out the digits and dots after the marker: "... exported at is 42.75 points" would give
    // "42.75". If the number ends the text, the count is huge and substr stops at the end; without
    // the marker the result is empty.
    const auto largestIn = [&](const std::string& err) {
        const size_t at = err.find(marker);
        return at == std::string::npos
                   ? std::string()
                   : err.substr(at + marker.size(),
                                err.find_first_not_of("0123456789.", at + marker.size()) - at -
                                    marker.size());
    };
    save(5000.0f);
    std::string largest;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", "big.gwp", "-o", "big.qeb"},
          {"bitmaps", "big.gwp", "-o", "big.bmp"},
          {"render", "big.gwp", "--text", "A", "-o", "big.png"},
          {"info", "big.gwp"}}) {
        SCOPED_TRACE(args[0]);
        const auto start = std::chrono::steady_clock::now();
        const CliResult r = RunCli(args, Folder());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("A font of size 5000 cannot be exported (the font file holds sizes "
                             "up to 255 points)"),
                  std::string::npos)
            << r.err;
        const std::string named = largestIn(r.err);
        EXPECT_FALSE(named.empty()) << r.err;
        // The first command sets the value, and the others must name the same one.
        EXPECT_TRUE(largest.empty() || named == largest);
        largest = named;
        EXPECT_LT(seconds, 30.0);  // a guard against the old minutes, not a timing
    }
    EXPECT_FALSE(fs::exists(Folder() / "big.qeb"));
    ASSERT_FALSE(largest.empty());
    const float size = std::stof(largest);
    // Below the 255 points the file format allows, so the limit named here comes from the typeface
    // and its characters.
    EXPECT_LT(size, 255.0f);
    // Tries the limit from both sides: the named size must export, and one step above it must not.
    save(size);
    const CliResult fits = RunCli({"export", "big.gwp", "-o", "big.qeb"}, Folder());
    EXPECT_EQ(fits.code, 0) << fits.err;
    // At 96 pixels to the inch a pixel is 72 / 96 = 0.75 points, so this is the next size that
    // differs on the pixel grid.
    save(size + 0.75f);  // one pixel more
    // Uses a new target name because big.qeb now exists from the export that succeeded.
    const CliResult over = RunCli({"export", "big.gwp", "-o", "next.qeb"}, Folder());
    EXPECT_EQ(over.code, 1);
    EXPECT_EQ(largestIn(over.err), largest) << over.err;
    EXPECT_FALSE(fs::exists(Folder() / "next.qeb"));
}

// Checks the names to-c picks by itself, for a font and for a file of plain bytes, and then those
// it takes from the options.
TEST_F(CliTest, ToCProposesNamesAsTheConverter) {
    const std::string project = SaveProject(SmallFont(false, false), Folder() / "p.gwp");
    ASSERT_EQ(RunCli({"export", project, "-o", "f.qeb"}, Folder()).code, 0);
    fs::create_directory(Folder() / "raw");
    WriteFile(Folder() / "raw" / "my logo.bin", std::string("\x01\x02\x03\x04\x05\x06", 6));

    const CliResult qeb = RunCli({"to-c", "f.qeb"}, Folder());
    ASSERT_EQ(qeb.code, 0) << qeb.err;
    // The header is named after the font inside the file, its name and size, and not after f.qeb.
    const std::string header = ReadFile(Folder() / "dejaVuSans12.h");
    EXPECT_NE(header.find("unsigned long dejaVuSans12_qeb[] = {"), std::string::npos);

    const CliResult raw = RunCli({"to-c", "raw/my logo.bin", "--name", "my logo"}, Folder());
    ASSERT_EQ(raw.code, 0) << raw.err;
    // The header lands beside its source, and the space is dropped from the name. Bytes are packed
    // four to a word with the first one lowest: 01 02 03 04 gives 0x04030201, and the remaining 05
    // 06 are filled up with zeros to 0x00000605.
    EXPECT_NE(ReadFile(Folder() / "raw" / "mylogo.h").find("0x04030201, 0x00000605"),
              std::string::npos);

    // Given a .c name, --split still writes a pair: the data goes to out.c and the extern
    // declaration to out.h.
    const CliResult given = RunCli({"to-c", "raw/my logo.bin", "-o", "out.c", "--split"}, Folder());
    ASSERT_EQ(given.code, 0) << given.err;
    EXPECT_NE(ReadFile(Folder() / "out.c").find("unsigned long "), std::string::npos);
    EXPECT_NE(ReadFile(Folder() / "out.h").find("extern unsigned long "), std::string::npos);
}

}  // namespace
