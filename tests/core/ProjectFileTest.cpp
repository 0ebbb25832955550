/*
 * Saves projects as fixed-size binary records, loads them again, and checks both directions
 * against records the tests lay out themselves. Version2Record and Version1Record build the
 * current and the first format through Bytes, Distinct supplies a project with telling values, and
 * ExpectSameProject compares two projects field by field. Save writes to the project's own file
 * name, so that is set first, while Load is given a path. Failures return false and leave one
 * message in FakeFeedback, which ExpectOneError checks. Every test that touches the disk works in
 * its own TempDir.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/Lettrix.h"
#include "model/Version.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Little-endian record built field by field at explicit offsets, independent of the writer.
class Bytes {
  public:
    explicit Bytes(size_t size) : data_(size, '\0') {}
    // Cuts the value to width or pads it with spaces, so the replacement is exactly as long as
    // what it replaces and later offsets do not move.
    Bytes& Text(size_t at, size_t width, const std::string& value) {
        std::string field = value.substr(0, width);
        field.resize(width, ' ');
        data_.replace(at, width, field);
        return *this;
    }
    Bytes& Byte(size_t at, uint8_t v) {
        data_[at] = static_cast<char>(v);
        return *this;
    }
    Bytes& Int16(size_t at, int16_t v) { return Le(at, static_cast<uint16_t>(v), 2); }
    Bytes& Int32(size_t at, int32_t v) { return Le(at, static_cast<uint32_t>(v), 4); }
    // True is stored as -1, the bytes FF FF, and false as two zero bytes.
    Bytes& Bool16(size_t at, bool v) { return Int16(at, v ? -1 : 0); }
    Bytes& Float32(size_t at, float v) {
        uint32_t bits;
        // Copies the bits of the float unchanged; a conversion to an integer would turn 12.5 into
        // 12 instead of 0x41480000.
        std::memcpy(&bits, &v, 4);
        return Le(at, bits, 4);
    }
    const std::string& str() const { return data_; }

  private:
    Bytes& Le(size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) {
            // Shifting yields the low byte first whatever the byte order of the machine: 0x4148
            // gives 48 41.
            data_[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    std::string data_;
};

std::string Version2Record(const Lettrix& p) {
    // The size is where the last field ends, 1239 + 128 = 1367. The fields leave no gap between
    // them, so widening one means moving every offset after it.
    Bytes b(1367);
    // The version number follows the 20 bytes of title as a single byte.
    b.Text(0, 20, Version::Title()).Byte(20, 2);
    b.Text(21, 32, p.Name()).Int32(53, p.Color).Bool16(57, p.Bold()).Bool16(59, p.Italic());
    b.Text(61, 32, p.TTFName()).Float32(93, p.Size());
    b.Bool16(97, p.Strikethrough()).Bool16(99, p.Underline()).Bool16(101, p.Proportional);
    b.Bool16(103, p.Script)
        .Bool16(105, p.Serif)
        .Int16(107, p.CharSepExtra)
        .Int16(109, p.LineSepExtra);
    b.Int32(111, p.TransColor).Bool16(115, p.Postprocessed).Int16(117, p.CharHeightInc);
    b.Int16(119, p.CharWidthInc).Bool16(121, p.Masked).Bool16(123, p.ShadowMask);
    b.Int32(125, p.ShadowColor).Bool16(129, p.InvertMask).Int16(131, p.MaskHeightInc);
    b.Int16(133, p.MaskWidthInc).Int16(135, p.ShadowOX).Int16(137, p.ShadowOY);
    b.Int16(139, p.ShadowXPos).Int16(141, p.ShadowYPos);
    b.Text(143, 64, p.VariableName()).Text(207, 8, p.GP32FileName());
    b.Text(215, 512, p.Chars()).Text(727, 512, p.SampleText).Text(1239, 128, p.Background);
    return b.str();
}

// The defaults form a record that loads without a message, so a test can change one field and know
// that the outcome depends on it.
struct Version1Fields {
    std::string signature = "Glyphwright v1.0.0";
    std::string fontName = "Verdana";
    float size = 14.25f;
    bool bold = true, italic = false, strikethrough = true, underline = false;
    int16_t charSepExtra = -2;
    // One increment serves both width and height in this format, and loading doubles it: 2 becomes
    // 4 in CharWidthInc and CharHeightInc.
    int16_t cellIncrement = 2;
    // This is the name derived from the font, size and styles above, so after loading it does not
    // count as custom.
    std::string variableName = "verdana14bs";
    std::string chars = "AB\r\nC\xE9";
    std::string sampleText = "Hello \xE9t\xE9";
    int32_t color = 0x00102030;
    int32_t transColor = 0x00FF00FF;
    std::string background = "/pics/back.png";
};

std::string Version1Record(const Version1Fields& f) {
    // Here too the last field ends the record, 1133 + 128 = 1261. The version byte is again at
    // offset 20, so it can be read before the format is known.
    Bytes b(1261);
    b.Text(0, 20, f.signature).Byte(20, 1).Text(21, 32, f.fontName).Float32(53, f.size);
    b.Bool16(57, f.bold).Bool16(59, f.italic).Bool16(61, f.strikethrough).Bool16(63, f.underline);
    b.Int16(65, f.charSepExtra).Int16(67, f.cellIncrement).Text(69, 32, f.variableName);
    b.Text(101, 512, f.chars).Text(613, 512, f.sampleText).Int32(1125, f.color);
    b.Int32(1129, f.transColor).Text(1133, 128, f.background);
    return b.str();
}

// Every field of a project differs from its default, and neighbouring fields differ from
// each other, so a swapped or shifted field shows.
Lettrix Distinct() {
    Lettrix p;
    p.SetTTFName("Courier New");
    p.SetSize(12.5f);
    p.SetBold(true);
    p.SetItalic(false);
    p.SetStrikethrough(true);
    p.SetUnderline(false);
    // The line break and the bytes above 0x7F must come back unchanged, as one byte each.
    p.SetChars("xyz\r\n\xC9\xE9\x80");
    p.SetName("My Courier \xE9");
    p.Color = 0x00123456;
    p.TransColor = 0x00ABCDEF;
    p.CharSepExtra = -3;
    p.LineSepExtra = 7;
    p.Proportional = false;
    p.Script = true;
    p.Serif = false;
    p.Postprocessed = true;
    p.CharHeightInc = 11;
    p.CharWidthInc = -12;
    p.Masked = false;
    p.ShadowMask = true;
    p.ShadowColor = 0x00445566;
    p.InvertMask = false;
    p.MaskHeightInc = 13;
    p.MaskWidthInc = -14;
    p.ShadowOX = 15;
    p.ShadowOY = -16;
    p.ShadowXPos = 17;
    // The lowest 16-bit value, which would show a lost sign or swapped bytes.
    p.ShadowYPos = -32768;
    p.SetVariableName("myCourier");
    p.SetGP32FileName("mycour12");
    p.SampleText = "The quick\r\nfox \xE9";
    p.Background = "/home/me/back.bmp";
    return p;
}

// Obsolete is not compared here; it is true after a successful load, and the tests that care check
// it themselves. A new project field needs a line here, or the round trip would not notice its
// loss.
void ExpectSameProject(const Lettrix& a, const Lettrix& b) {
    EXPECT_EQ(a.TTFName(), b.TTFName());
    EXPECT_EQ(a.Size(), b.Size());
    EXPECT_EQ(a.Bold(), b.Bold());
    EXPECT_EQ(a.Italic(), b.Italic());
    EXPECT_EQ(a.Underline(), b.Underline());
    EXPECT_EQ(a.Strikethrough(), b.Strikethrough());
    EXPECT_EQ(a.Chars(), b.Chars());
    EXPECT_EQ(a.Filename(), b.Filename());
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.VariableName(), b.VariableName());
    EXPECT_EQ(a.GP32FileName(), b.GP32FileName());
    EXPECT_EQ(a.Color, b.Color);
    EXPECT_EQ(a.TransColor, b.TransColor);
    EXPECT_EQ(a.CharSepExtra, b.CharSepExtra);
    EXPECT_EQ(a.LineSepExtra, b.LineSepExtra);
    EXPECT_EQ(a.Proportional, b.Proportional);
    EXPECT_EQ(a.Serif, b.Serif);
    EXPECT_EQ(a.Script, b.Script);
    EXPECT_EQ(a.Postprocessed, b.Postprocessed);
    EXPECT_EQ(a.CharWidthInc, b.CharWidthInc);
    EXPECT_EQ(a.CharHeightInc, b.CharHeightInc);
    EXPECT_EQ(a.Masked, b.Masked);
    EXPECT_EQ(a.ShadowMask, b.ShadowMask);
    EXPECT_EQ(a.MaskWidthInc, b.MaskWidthInc);
    EXPECT_EQ(a.MaskHeightInc, b.MaskHeightInc);
    EXPECT_EQ(a.ShadowOX, b.ShadowOX);
    EXPECT_EQ(a.ShadowOY, b.ShadowOY);
    EXPECT_EQ(a.ShadowXPos, b.ShadowXPos);
    EXPECT_EQ(a.ShadowYPos, b.ShadowYPos);
    EXPECT_EQ(a.ShadowColor, b.ShadowColor);
    EXPECT_EQ(a.InvertMask, b.InvertMask);
    EXPECT_EQ(a.SampleText, b.SampleText);
    EXPECT_EQ(a.Background, b.Background);
    EXPECT_EQ(a.CustomName, b.CustomName);
    EXPECT_EQ(a.CustomVariableName, b.CustomVariableName);
    EXPECT_EQ(a.CustomGP32FileName, b.CustomGP32FileName);
}

void ExpectOneError(const FakeFeedback& feedback, const std::string& text) {
    // ASSERT leaves this function at once, so messages[0] is not read from an empty list. The
    // calling test goes on.
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0].kind, FakeFeedback::Kind::Error);
    EXPECT_EQ(feedback.messages[0].title, "Glyphwright");
    EXPECT_EQ(feedback.messages[0].text, text);
}

TEST(ProjectFile, SavesTheRecordByteForByte) {
    TempDir dir;
    for (const Lettrix& project : {Lettrix(), Distinct()}) {
        // The elements of the braced list are const, so a copy takes the file name.
        Lettrix p = project;
        p.SetFilename(dir.File("font.gwp"));
        FakeFeedback feedback;
        ASSERT_TRUE(p.Save(feedback));
        EXPECT_TRUE(feedback.messages.empty());
        const std::string bytes = ReadBytes(p.Filename());
        ASSERT_EQ(bytes.size(), 1367u);
        // Typed out on purpose: the bytes every project file opens with, padded to 20.
        EXPECT_EQ(bytes.substr(0, 21), std::string("Glyphwright v2.1.0  \x02"));
        EXPECT_EQ(bytes, Version2Record(p));
    }
    // A few fields spelled out, so the test's own layout is checked too.
    const std::string bytes = ReadBytes(dir.File("font.gwp"));
    // The file now holds the Distinct project, saved last. The explicit lengths are needed because
    // a literal alone would end at its first zero byte. 12.5f is 0x41480000, stored low byte
    // first.
    EXPECT_EQ(bytes.substr(93, 4), std::string("\x00\x00\x48\x41", 4));  // 12.5f
    EXPECT_EQ(bytes.substr(57, 4), std::string("\xFF\xFF\x00\x00", 4));  // Bold, not Italic
    // -32768 is 0x8000, so the zero byte comes first.
    EXPECT_EQ(bytes.substr(141, 2), std::string("\x00\x80", 2));         // ShadowYPos -32768
    EXPECT_EQ(bytes.substr(207, 8), "mycour12");
}

// Colours are 0x00BBGGRR; a top byte from a file would make every pixel count as ink while the
// header stored another colour, so only the low 24 bits are kept.
TEST(ProjectFile, ColoursKeepTheirLow24BitsOnLoad) {
    TempDir dir;
    Lettrix project;
    // Three different values, so that each can be found in the file by its bytes.
    project.Color = 0x00123456;
    project.TransColor = 0x00ABCDEF;
    project.ShadowColor = 0x00FEDCBA;
    project.SetFilename(dir.File("colours.gwp"));
    FakeFeedback feedback;
    ASSERT_TRUE(project.Save(feedback));
    const struct {
        int32_t inFile;
        int32_t loaded;
    } cases[] = {{0x0100FF00, 0x0000FF00},
                 {-1, 0x00FFFFFF},
                 {static_cast<int32_t>(0x80000000), 0},
                 {0x00FF00FF, 0x00FF00FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inFile);
        // Read afresh from the saved project for each case, as the loop below overwrites the
        // colours it searches for.
        std::string bytes = ReadBytes(project.Filename());
        for (const int32_t saved : {project.Color, project.TransColor, project.ShadowColor}) {
            // The bytes of the int32_t as they lie in memory, which match the low-byte-first file
            // on a little-endian machine.
            const std::string mark(reinterpret_cast<const char*>(&saved), 4);
            const size_t at = bytes.find(mark);
            ASSERT_NE(at, std::string::npos);
            bytes.replace(at, 4, std::string(reinterpret_cast<const char*>(&c.inFile), 4));
        }
        // Written under another name, so the saved project stays intact for the next case.
        const std::string path = dir.File("hostile.gwp");
        WriteBytes(path, bytes);
        Lettrix loaded;
        ASSERT_TRUE(loaded.Load(path, feedback));
        EXPECT_EQ(loaded.Color, c.loaded);
        EXPECT_EQ(loaded.TransColor, c.loaded);
        EXPECT_EQ(loaded.ShadowColor, c.loaded);
    }
}

TEST(ProjectFile, SaveThenLoadKeepsEveryField) {
    TempDir dir;
    for (const Lettrix& project : {Lettrix(), Distinct()}) {
        Lettrix saved = project;
        saved.SetFilename(dir.File("round.gwp"));
        FakeFeedback feedback;
        ASSERT_TRUE(saved.Save(feedback));

        Lettrix loaded;
        // Starting values that differ from the saved ones, so the checks fail if Load leaves these
        // members alone.
        loaded.SetTTFName("Something Else");
        loaded.Obsolete = false;
        ASSERT_TRUE(loaded.Load(saved.Filename(), feedback));
        EXPECT_TRUE(feedback.messages.empty());
        ExpectSameProject(loaded, saved);
        EXPECT_TRUE(loaded.Obsolete);
    }
    Lettrix loaded;
    FakeFeedback feedback;
    ASSERT_TRUE(loaded.Load(dir.File("round.gwp"), feedback));
    // The file saved last came from Distinct, whose three names do not follow from its font, so
    // loading marks each as custom.
    EXPECT_TRUE(loaded.CustomName && loaded.CustomVariableName && loaded.CustomGP32FileName);
}

TEST(ProjectFile, LoadDecidesNameFlagsFromTheLoadedValues) {
    TempDir dir;
    // A project whose names all follow "Verdana", loaded into one with custom names.
    Lettrix source;
    source.SetTTFName("Verdana");
    // Derives the names from the font, so that the saved file holds no custom ones.
    source.UpdateDerivedNames();
    source.SetFilename(dir.File("v.gwp"));
    FakeFeedback feedback;
    ASSERT_TRUE(source.Save(feedback));

    Lettrix p;
    // The names set here must be replaced, and the flags must then follow from the loaded names
    // rather than from these.
    p.SetName("Custom");
    p.SetVariableName("custom");
    p.SetGP32FileName("custom");
    ASSERT_TRUE(p.Load(source.Filename(), feedback));
    EXPECT_EQ(p.Name(), "Verdana");
    EXPECT_FALSE(p.CustomName);
    EXPECT_FALSE(p.CustomVariableName);
    EXPECT_FALSE(p.CustomGP32FileName);
}

TEST(ProjectFile, LoadsAndUpgradesTheFirstFormat) {
    TempDir dir;
    const Version1Fields f;
    const std::string path = dir.File("old.gwp");
    WriteBytes(path, Version1Record(f));

    Lettrix p = Distinct();  // every field the old format lacks must be reset
    FakeFeedback feedback;
    ASSERT_TRUE(p.Load(path, feedback));
    EXPECT_TRUE(feedback.messages.empty());
    EXPECT_EQ(p.Filename(), path);
    EXPECT_EQ(p.Name(), "Verdana");
    EXPECT_EQ(p.TTFName(), "Verdana");
    EXPECT_FALSE(p.CustomName);
    EXPECT_EQ(p.Size(), 14.25f);
    EXPECT_TRUE(p.Bold());
    EXPECT_FALSE(p.Italic());
    EXPECT_TRUE(p.Strikethrough());
    EXPECT_FALSE(p.Underline());
    EXPECT_EQ(p.CharSepExtra, -2);
    // The single increment of 2 was doubled into both.
    EXPECT_EQ(p.CharWidthInc, 4);
    EXPECT_EQ(p.CharHeightInc, 4);
    EXPECT_EQ(p.VariableName(), "verdana14bs");
    // The stored name equals the derived one, so the flag is off although the file does not store
    // the flag itself.
    EXPECT_FALSE(p.CustomVariableName);
    EXPECT_EQ(p.Chars(), f.chars);
    EXPECT_EQ(p.SampleText, f.sampleText);
    EXPECT_EQ(p.Color, f.color);
    EXPECT_EQ(p.TransColor, f.transColor);
    EXPECT_EQ(p.Background, f.background);
    EXPECT_EQ(p.GP32FileName(), "v_1515ff");
    EXPECT_FALSE(p.CustomGP32FileName);
    // From here on the old format has no such fields, so these are the values Load fills in.
    // Distinct had set most of them otherwise, and none of that may remain.
    EXPECT_TRUE(p.Proportional);
    EXPECT_FALSE(p.Script || p.Serif || p.Postprocessed || p.Masked || p.ShadowMask);
    EXPECT_EQ(p.LineSepExtra, 0);
    EXPECT_EQ(p.ShadowColor, 0);
    EXPECT_EQ(p.MaskHeightInc, 0);
    EXPECT_EQ(p.MaskWidthInc, 0);
    EXPECT_EQ(p.ShadowOX, 0);
    EXPECT_EQ(p.ShadowOY, 0);
    EXPECT_EQ(p.ShadowXPos, 0);
    EXPECT_EQ(p.ShadowYPos, 0);
    EXPECT_TRUE(p.InvertMask);
    EXPECT_TRUE(p.Obsolete);

    // An identifier that is not the derived one stays custom.
    Version1Fields custom;
    custom.variableName = "MY VERDANA";
    WriteBytes(path, Version1Record(custom));
    ASSERT_TRUE(p.Load(path, feedback));
    // The loaded name is in lower case and without the space; it still differs from the derived
    // verdana14bs and so counts as custom.
    EXPECT_EQ(p.VariableName(), "myverdana");
    EXPECT_TRUE(p.CustomVariableName);
}

TEST(ProjectFile, TextFieldsAreCutToTheirWidthAndLoseOuterSpaces) {
    struct Case {
        const char* field;
        std::function<void(Lettrix&, const std::string&)> set;
        std::function<std::string(const Lettrix&)> get;
        size_t width;
        // The record keeps width bytes; the settings file beside it keeps the whole face.
        bool wholeBeside = false;
    };
    // Each row names a field, how to set and read it, and its width in the record, so the same
    // steps below can run for all of them.
    const Case cases[] = {
        {"Name", [](Lettrix& p, const std::string& v) { p.SetName(v); },
         [](const Lettrix& p) { return p.Name(); }, 32},
        {"TTFName", [](Lettrix& p, const std::string& v) { p.SetTTFName(v); },
         [](const Lettrix& p) { return p.TTFName(); }, 32, true},
        {"VariableName", [](Lettrix& p, const std::string& v) { p.SetVariableName(v); },
         [](const Lettrix& p) { return p.VariableName(); }, 64},
        {"GP32FileName", [](Lettrix& p, const std::string& v) { p.SetGP32FileName(v); },
         [](const Lettrix& p) { return p.GP32FileName(); }, 8},
        {"Chars", [](Lettrix& p, const std::string& v) { p.SetChars(v); },
         [](const Lettrix& p) { return p.Chars(); }, 512},
        {"SampleText", [](Lettrix& p, const std::string& v) { p.SampleText = v; },
         [](const Lettrix& p) { return p.SampleText; }, 512},
        {"Background", [](Lettrix& p, const std::string& v) { p.Background = v; },
         [](const Lettrix& p) { return p.Background; }, 128},
    };
    TempDir dir;
    const std::string path = dir.File("cut.gwp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Too long: only the first width bytes come back.
        std::string longValue;
        // Nine bytes more than fit, cycling through the alphabet so that a cut at the wrong place
        // gives different text.
        for (size_t i = 0; i < c.width + 9; ++i) {
            longValue += static_cast<char>('a' + i % 26);
        }
        Lettrix p;
        c.set(p, longValue);
        p.SetFilename(path);
        FakeFeedback feedback;
        ASSERT_TRUE(p.Save(feedback));
        // An overlong field must not push the ones after it, so the record keeps its size.
        EXPECT_EQ(fs::file_size(path), 1367u);
        Lettrix loaded;
        ASSERT_TRUE(loaded.Load(path, feedback));
        EXPECT_EQ(c.get(loaded), c.wholeBeside ? longValue : longValue.substr(0, c.width));

        // Outer spaces go (inner ones stay where the setter keeps them); other bytes,
        // tabs and Windows-1252 letters included, are kept.
        const std::string padded = c.width > 8 ? "  \t\xE9 z  " : " \xE9z ";
        Lettrix q;
        c.set(q, padded);
        // Read back through the getter, because a setter may change the text itself; the loaded
        // value is measured against what the project really held.
        const std::string stored = c.get(q);
        q.SetFilename(path);
        ASSERT_TRUE(q.Save(feedback));
        ASSERT_TRUE(loaded.Load(path, feedback));
        // Only spaces are trimmed. If the longer text is held unchanged, first is 2 and the last
        // kept position 5, so the 4 bytes from the tab to the z remain.
        const auto first = stored.find_first_not_of(' ');
        EXPECT_EQ(c.get(loaded), stored.substr(first, stored.find_last_not_of(' ') - first + 1));
        EXPECT_TRUE(feedback.messages.empty());
    }
}

TEST(ProjectFile, RefusesDamagedFilesAndKeepsTheProject) {
    TempDir dir;
    const std::string good = Version2Record(Lettrix());
    const std::string v1 = Version1Record(Version1Fields());
    const std::string invalid = ": File %s does not contain valid Glyphwright data.";
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;  // %s stands for the path
    };
    std::string wrongSignature = good;
    // One changed letter within the first 11 bytes is enough for a refusal.
    wrongSignature[0] = 'g';
    std::string version3 = good;
    version3.replace(11, 9, "XXXXXXXXX");  // only the first 11 bytes are checked
    // With the first 11 bytes intact, the version byte alone decides: 3 gets a message of its own,
    // while 0 counts as invalid data.
    version3[20] = 3;
    std::string version0 = good;
    version0[20] = 0;
    Version1Fields hugeCells;
    hugeCells.cellIncrement = 20000;  // doubled, it no longer fits 16 bits
    Version1Fields negativeCells;
    // Doubled this is -32770, just below the 16-bit minimum; -16384 would still fit, as -32768.
    negativeCells.cellIncrement = -16385;
    std::string nanSize = good;
    // Offset 93 holds the font size. Low byte first these bytes are 0x7FC00000, a quiet NaN.
    nanSize.replace(93, 4, std::string("\x00\x00\xC0\x7F", 4));  // not a number
    // The short records lack just their last byte, 1366 of 1367 and 1260 of 1261, so the full
    // length is required in both formats.
    const Case cases[] = {
        {"empty file", "", "-2147221503" + std::string(invalid)},
        {"signature only", "Glyphwright", "-2147221503" + std::string(invalid)},
        {"wrong signature", wrongSignature, "-2147221503" + std::string(invalid)},
        {"newer version", version3,
         "-2147221502: This version of Glyphwright can't manage the file %s."},
        {"version byte 0", version0, "-2147221503" + std::string(invalid)},
        {"short record", good.substr(0, 1366), "-2147221503" + std::string(invalid)},
        {"short old record", v1.substr(0, 1260), "-2147221503" + std::string(invalid)},
        {"size not a number", nanSize, "-2147221503" + std::string(invalid)},
        {"old cell increment too big", Version1Record(hugeCells),
         "6: Overflow: the cell increment of this version 1 project is 20000; doubled into "
         "CharWidthInc and CharHeightInc it must lie within -16384 to 16383"},
        {"old cell increment too negative", Version1Record(negativeCells),
         "6: Overflow: the cell increment of this version 1 project is -16385; doubled into "
         "CharWidthInc and CharHeightInc it must lie within -16384 to 16383"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("bad.gwp");
        WriteBytes(path, c.bytes);
        Lettrix p = Distinct();
        // A name that is not the loaded path, so a failed Load that had already changed the file
        // name would show.
        p.SetFilename("/before.gwp");
        const Lettrix before = p;
        FakeFeedback feedback;
        EXPECT_FALSE(p.Load(path, feedback));
        std::string message = c.message;
        // The overflow messages name no file and are left as they are.
        if (message.find("%s") != std::string::npos) {
            message.replace(message.find("%s"), 2, path);
        }
        ExpectOneError(feedback, message);
        // A refused file must leave no field changed, so Load may not store values before the
        // whole record has been accepted.
        ExpectSameProject(p, before);
    }
}

TEST(ProjectFile, SystemFailuresOnLoadShowTheSystemError) {
    TempDir dir;
    Lettrix p;
    const Lettrix before = p;
    FakeFeedback missing;
    EXPECT_FALSE(p.Load(dir.File("none.gwp"), missing));
    // A missing file and a path that is a folder give different error numbers, 53 and 75, both
    // followed by the path.
    ExpectOneError(missing, "53: File not found: " + dir.File("none.gwp"));

    fs::create_directory(dir.File("folder.gwp"));
    FakeFeedback folder;
    EXPECT_FALSE(p.Load(dir.File("folder.gwp"), folder));
    ExpectOneError(folder, "75: Path/File access error: " + dir.File("folder.gwp"));
    ExpectSameProject(p, before);
}

TEST(ProjectFile, ExtraBytesAfterTheRecordAreIgnored) {
    TempDir dir;
    const Lettrix source = Distinct();
    const std::string path = dir.File("long.gwp");
    // Far more bytes than the record itself, so reading must stop at the record's end rather than
    // demand an exact file size.
    WriteBytes(path, Version2Record(source) + std::string(100000, '\xAB'));
    Lettrix p;
    FakeFeedback feedback;
    ASSERT_TRUE(p.Load(path, feedback));
    // Background is the record's last field, the one right before the extra bytes.
    EXPECT_EQ(p.Background, source.Background);
    EXPECT_EQ(p.ShadowYPos, source.ShadowYPos);
}

TEST(ProjectFile, EmptyFilenameDoesNothing) {
    Lettrix p;
    FakeFeedback feedback;
    // Without a file name both calls return false but show no message, so a caller cannot count on
    // every false having been reported.
    EXPECT_FALSE(p.Save(feedback));
    EXPECT_FALSE(p.Load("", feedback));
    EXPECT_TRUE(feedback.messages.empty());
    EXPECT_EQ(p.Filename(), "");
}

TEST(ProjectFile, SaveReplacesALongerOldFileWhole) {
    TempDir dir;
    const std::string path = dir.File("old.gwp");
    // Longer than the 1367 bytes of a record: if the file were overwritten in place without being
    // cut, old bytes would remain at its end.
    WriteBytes(path, std::string(5000, 'x'));
    Lettrix p;
    p.SetFilename(path);
    FakeFeedback feedback;
    ASSERT_TRUE(p.Save(feedback));
    EXPECT_EQ(ReadBytes(path), Version2Record(p));
    // The settings file with the ending gwx is saved beside the project; no other file, such as a
    // temporary one, may stay behind.
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"old.gwp", "old.gwx"}));
}

TEST(ProjectFile, SaveIntoAMissingFolderFails) {
    TempDir dir;
    const std::string path = dir.File("missing/font.gwp");
    Lettrix p;
    p.SetFilename(path);
    FakeFeedback feedback;
    EXPECT_FALSE(p.Save(feedback));
    ExpectOneError(feedback, "76: Path not found: " + path);
    // The missing folder is not created, and nothing is left in the one above it.
    EXPECT_TRUE(FolderEntries(dir.Path()).empty());
}

TEST(ProjectFile, SaveKeepsFilesItMayNotReplace) {
    TempDir dir;
    const std::string readOnly = dir.File("locked.gwp");
    WriteBytes(readOnly, "keep me");
    // On POSIX systems a rename over a read-only file needs rights on the folder only, so its
    // permissions alone would not stop a replacement made that way.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    const std::string folder = dir.File("folder.gwp");
    fs::create_directory(folder);
    for (const std::string& path : {readOnly, folder}) {
        SCOPED_TRACE(path);
        Lettrix p;
        p.SetFilename(path);
        FakeFeedback feedback;
        EXPECT_FALSE(p.Save(feedback));
        ExpectOneError(feedback, "-2147221501: File " + path + " could not be saved.");
    }
    EXPECT_EQ(ReadBytes(readOnly), "keep me");
    EXPECT_TRUE(fs::is_directory(folder));
    // Just the two entries made above: a refused save leaves no settings file and no temporary
    // file.
    EXPECT_EQ(FolderEntries(dir.Path()).size(), 2u);
}

TEST(ProjectFile, AWriteCutShortLeavesTheOldFileAsItWas) {
    TempDir dir;
    const std::string path = dir.File("font.gwp");
    // The first save uses distinct values and the second a default project, so even a partly
    // replaced file would differ from before.
    Lettrix old = Distinct();
    old.SetFilename(path);
    FakeFeedback feedback;
    ASSERT_TRUE(old.Save(feedback));
    const std::string before = ReadBytes(path);

    Lettrix p;
    p.SetFilename(path);
    bool saved;
    {
        // 100 bytes is less than the 1367 of the record, so the write fails partway. The limit has
        // a block of its own, so that it is gone before the checks run, and saved is declared
        // outside to outlive it.
        FileSizeLimit limit(100);
        saved = p.Save(feedback);
    }
    EXPECT_FALSE(saved);
    ExpectOneError(feedback, "61: File too large: " + path);
    EXPECT_EQ(ReadBytes(path), before);
    // Both files come from the first save; the failed one must clear away whatever it had begun to
    // write.
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"font.gwp", "font.gwx"}));
}

}  // namespace
