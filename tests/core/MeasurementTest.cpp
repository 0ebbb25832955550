/*
 * Tests how a project measures its characters on a surface and what it derives from the result.
 * For each character the project prints a space and the character, finds the box of pixels that
 * differ from the background, and records it relative to the pen position after the space.
 * Font-wide heights, byte strings of widths and indents, and overflow errors follow from these
 * records. Getters measure on demand while the project is marked Obsolete, so the tests either
 * call one first or run CalculateMetrics themselves. A simple pixel scan serves as the reference
 * for random glyphs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "support/ErrorNumberOf.h"
#include "support/FakeSurface.h"
#include "support/MeasuringFake.h"

namespace {

using Glyph = FakeSurface::Glyph;

// The cast keeps the low eight bits, so a negative indent is written as its two's complement byte:
// -2 is 0xFE.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) {
        out += static_cast<char>(v);
    }
    return out;
}

// A fake font with a few glyphs whose boxes are known; the space is 3 wide and blank.
class Measurement : public ::testing::Test {
  protected:
    Measurement() {
        // The arguments of Box are advance, left, top, width and height, so 'A' moves the pen by 6
        // and has ink in columns 0 to 4 and rows 2 to 9.
        fake.SetGlyph('A', Glyph::Box(6, 0, 2, 5, 8));
        fake.SetGlyph('B', Glyph::Box(5, 1, 4, 3, 4));
        fake.SetGlyph('j', Glyph::Box(4, -2, 3, 5, 9));  // starts left of the pen
        fake.SetGlyph('f', Glyph::Box(4, 0, 1, 6, 6));   // ends past the advance
    }

    // Counts the printed texts that are two bytes long and start with a space, the form in which
    // one character is measured.
    int Measurements() const {
        int count = 0;
        for (const auto& text : fake.Printed) {
            count += text.size() == 2 && text[0] == ' ' ? 1 : 0;
        }
        return count;
    }

    MeasuringFake fake;
    Lettrix project;
};

// A failure here reports a line of this function, so callers that loop add a SCOPED_TRACE to tell
// which case it was.
void ExpectBox(const Char& c, int left, int top, int width, int height) {
    EXPECT_EQ(c.Left, left);
    EXPECT_EQ(c.Top, top);
    EXPECT_EQ(c.Width, width);
    EXPECT_EQ(c.Height, height);
}

TEST_F(Measurement, RecordsTheInkBoxOfEveryCharacterAndTheFontWideValues) {
    // The line breaks only arrange the characters: four records are expected, not eight.
    project.SetChars("A\r\nBj\r\nf");
    project.SetBold(true);
    project.Color = 0x123456;
    project.TransColor = 0x654321;
    project.CharWidthInc = 1;

    // This first getter triggers the measurement, which is why Obsolete is clear on the next line.
    EXPECT_EQ(project.DefaultWidth(), 3);
    EXPECT_FALSE(project.Obsolete);
    const auto& records = project.Characters();
    ASSERT_EQ(records.size(), 4u);
    ExpectBox(records[0], 0, 2, 5, 8);
    ExpectBox(records[1], 1, 4, 3, 4);
    ExpectBox(records[2], -2, 3, 5, 9);
    ExpectBox(records[3], 0, 1, 6, 6);
    EXPECT_EQ(records[0].TextWidth, 6);
    EXPECT_EQ(records[2].TextWidth, 4);
    EXPECT_EQ(records[3].TextHeight, 12);

    // Rows 1 (f) to 11 (j).
    EXPECT_EQ(project.DefaultHeight(), 11);
    EXPECT_EQ(project.GetFontHeight(), 11);
    // The text height of 12 less the 11 rows that have ink.
    EXPECT_EQ(project.LineSep(), 1);
    EXPECT_EQ(project.GetFontTop(), 1);
    // CharWidthInc is added to the widths: 3 + 1 for the space and 6 + 1 for the widest box, and
    // likewise in the string of widths. The height increment is 0, so the tallest box stays 9.
    EXPECT_EQ(project.QebDefaultWidth(), 4);
    EXPECT_EQ(project.QebMaxCharWidth(), 7);
    EXPECT_EQ(project.QebMaxCharHeight(), 9);
    EXPECT_EQ(project.QebCharWidths(), Bytes({6, 4, 6, 7}));
    EXPECT_EQ(project.CharLeftIndents(), Bytes({0, 1, 0xFE, 0}));
    // A right indent is advance - left - width: 6 - 0 - 5 = 1 for 'A', 4 + 2 - 5 = 1 for 'j' and 4
    // - 0 - 6 = -2 = 0xFE for 'f'. The width increment plays no part in it.
    EXPECT_EQ(project.CharRightIndents(), Bytes({1, 1, 1, 0xFE}));

    // Measured with the project's font and colours.
    EXPECT_EQ(fake.Font().Name, "Arial");
    EXPECT_TRUE(fake.Font().Bold);
    EXPECT_FLOAT_EQ(fake.Font().Size, 9.75f);
    EXPECT_EQ(fake.BackColor(), 0x654321);
    EXPECT_EQ(fake.ForeColor(), 0x123456);
}

// The scans of the measurement, one pixel at a time and stopping at the first hit.
Char ReferenceMeasure(const Surface& s, int w, const std::string& c) {
    const int width = s.Width();
    const int height = s.Height();
    const int32_t back = s.BackColor();
    Char r;
    r.TextHeight = static_cast<int16_t>(s.TextHeight(c));
    r.TextWidth = static_cast<int16_t>(s.TextWidth(c));
    int top = -1;
    for (int y = 0; y < height && top < 0; ++y) {
        for (int x = 0; x < width; ++x) {
            if (s.Point(x, y) != back) {
                top = y;
                break;
            }
        }
    }
    if (top < 0) {
        return r;
    }
    r.Top = static_cast<int16_t>(top);
    bool hit = false;
    for (int x = 0; x < width && !hit; ++x) {
        for (int y = 0; y < height; ++y) {
            if (s.Point(x, y) != back) {
                r.Left = static_cast<int16_t>(x - w);
                hit = true;
                break;
            }
        }
    }
    hit = false;
    // Going up from the last row, this cannot pass top, where ink is already known to exist.
    for (int y = height - 1; y >= top && !hit; --y) {
        for (int x = 0; x < width; ++x) {
            if (s.Point(x, y) != back) {
                r.Height = static_cast<int16_t>(y - top + 1);
                hit = true;
                break;
            }
        }
    }
    hit = false;
    // Needs r.Left from the second scan, both as the limit and for the width. With w = 4 and ink
    // in columns 4 to 8, Left is 0 and Width is 8 - 4 - 0 + 1 = 5.
    for (int x = width - 1; x >= w + r.Left && !hit; --x) {
        for (int y = 0; y < height; ++y) {
            if (s.Point(x, y) != back) {
                r.Width = static_cast<int16_t>(x - w - r.Left + 1);
                hit = true;
                break;
            }
        }
    }
    return r;
}

TEST(MeasurementScan, EqualsThePixelByPixelScanOnRandomGlyphs) {
    // A fixed seed repeats the same glyphs on every run with the same standard library, so a
    // failing byte can be looked at again.
    std::mt19937 random(20240611);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
    for (const bool italic : {false, true}) {
        FakeSurface fake;
        fake.SetGlyph(' ', Glyph::Blank(4));
        fake.SetLineHeight(14);
        fake.SetTextSmoothing(TextSmoothing::On);
        std::string chars;
        // The space at 0x20 is left out because its blank width of 4 sets the margins used below.
        // That leaves 223 characters.
        for (int b = 0x21; b <= 0xFF; ++b) {
            // Scattered ink with holes, some of it outside the margins or the cell (clipped),
            // some glyphs without any ink at all.
            Glyph g{pick(0, 9), pick(-6, 4), pick(-2, 10), {}};
            const int rows = pick(0, 7);
            const int columns = pick(1, 9);
            const int density = pick(5, 60);
            for (int r = 0; r < rows; ++r) {
                std::string row;
                for (int c = 0; c < columns; ++c) {
                    // density is a percentage: pick gives 0 to 99, so at 5 about one pixel in
                    // twenty has ink.
                    row += pick(0, 99) < density ? '#' : '.';
                }
                g.Rows.push_back(row);
            }
            fake.SetGlyph(static_cast<unsigned char>(b), g);
            chars += static_cast<char>(b);
        }
        MeasuringSurfaceScope scope(fake);
        Lettrix project;
        project.SetChars(chars);
        project.SetItalic(italic);
        project.Color = 0x0000FF;
        project.CalculateMetrics();
        const auto& records = project.Characters();
        ASSERT_EQ(records.size(), chars.size());

        // Copied after CalculateMetrics, so it carries the font and the colours that the
        // measurement set and draws the glyphs in the same way.
        FakeSurface reference = fake;
        int inked = 0;
        for (size_t i = 0; i < chars.size(); ++i) {
            const std::string c(1, chars[i]);
            // A margin of one space width on both sides of the character, one line high. Ink
            // beyond that is clipped, and the reference must clip it exactly as the measurement
            // does.
            reference.SetSize(4 + reference.TextWidth(c) + 4, reference.TextHeight("X"));
            reference.Cls();
            reference.Print(" " + c);
            const Char expected = ReferenceMeasure(reference, 4, c);
            const Char& got = records[i];
            // char may be signed, so the mask turns bytes from 0x80 up back into 128 to 255 for
            // the message.
            SCOPED_TRACE(testing::Message() << "byte " << (static_cast<int>(chars[i]) & 0xFF));
            ExpectBox(got, expected.Left, expected.Top, expected.Width, expected.Height);
            EXPECT_EQ(got.TextWidth, expected.TextWidth);
            EXPECT_EQ(got.TextHeight, expected.TextHeight);
            inked += expected.Inked() ? 1 : 0;
        }
        // The random font must exercise both kinds of character.
        EXPECT_GT(inked, 50);
        EXPECT_LT(inked, static_cast<int>(chars.size()));
    }
}

TEST_F(Measurement, ASpaceIsBlankWhereverItStands) {
    project.CharWidthInc = 2;
    project.SetChars("AB");
    const int16_t top = project.GetFontTop();
    const int16_t height = project.DefaultHeight();
    // 'A' has ink on rows 2 to 9 and 'B' on rows 4 to 7, so the font spans rows 2 to 9.
    ASSERT_EQ(top, 2);
    ASSERT_EQ(height, 8);
    for (const auto& [chars, at] :
         std::vector<std::pair<std::string, size_t>>{{" AB", 0}, {"A B", 1}, {"AB ", 2}}) {
        SCOPED_TRACE(chars);
        project.SetChars(chars);
        // The space's record has Top 0, so counting it would pull the font's top from 2 up to 0.
        // Characters without ink must be left out.
        EXPECT_EQ(project.GetFontTop(), top);
        EXPECT_EQ(project.DefaultHeight(), height);
        const Char& space = project.Characters().at(at);
        ExpectBox(space, 0, 0, 0, 0);
        EXPECT_EQ(space.TextWidth, 3);
        // No ink plus the increment of 2; the right indent below is the whole advance of 3.
        EXPECT_EQ(project.QebCharWidths().at(at), 2);
        EXPECT_EQ(project.CharLeftIndents().at(at), 0);
        EXPECT_EQ(project.CharRightIndents().at(at), 3);
    }
}

TEST_F(Measurement, AnUnderlineOrStrikethroughMakesTheLeadingSpaceInk) {
    struct Case {
        bool underline;
        int aTop, aHeight;          // 'A' has ink on rows 2..9
        int spaceTop, spaceHeight;  // the line alone
    };
    for (const Case& c : {Case{true, 2, 9, 10, 1}, Case{false, 2, 8, 6, 1}}) {
        SCOPED_TRACE(c.underline ? "underline" : "strikethrough");
        Lettrix styled;
        styled.SetChars("A ");
        styled.SetUnderline(c.underline);
        styled.SetStrikethrough(!c.underline);
        styled.CalculateMetrics();
        const auto& records = styled.Characters();
        ASSERT_EQ(records.size(), 2u);
        // The line spans the space and the character: from -w to the end of the advance.
        ExpectBox(records[0], -3, c.aTop, 3 + 6, c.aHeight);
        ExpectBox(records[1], -3, c.spaceTop, 3 + 3, c.spaceHeight);
        EXPECT_EQ(styled.CharLeftIndents(), Bytes({0xFD, 0xFD}));
    }
}

TEST_F(Measurement, TextInTheTransparentColourHasNoInk) {
    project.SetChars("ABj");
    project.Color = 0x00FF00;
    project.TransColor = 0x00FF00;
    project.CalculateMetrics();
    for (const Char& c : project.Characters()) {
        ExpectBox(c, 0, 0, 0, 0);
    }
    // Without ink there is no top row, which GetFontTop reports as -1, and the line separation is
    // the full text height of 12.
    EXPECT_EQ(project.DefaultHeight(), 0);
    EXPECT_EQ(project.LineSep(), 12);
    EXPECT_EQ(project.GetFontTop(), -1);
    EXPECT_EQ(project.GetFontHeight(), 0);
}

TEST_F(Measurement, AnEmptyCharacterSetHasNoRecords) {
    project.SetChars("\r\n");
    project.CharWidthInc = 4;
    project.CharHeightInc = 2;
    EXPECT_EQ(project.DefaultHeight(), 0);
    EXPECT_TRUE(project.Characters().empty());
    EXPECT_EQ(project.GetFontTop(), -1);
    // With no characters the largest width and height are 0, so just the increments remain.
    EXPECT_EQ(project.QebMaxCharWidth(), 4);
    EXPECT_EQ(project.QebMaxCharHeight(), 2);
    EXPECT_EQ(project.QebCharWidths(), "");
    EXPECT_EQ(project.CharLeftIndents(), "");
    EXPECT_EQ(project.CharRightIndents(), "");
}

TEST_F(Measurement, ItalicInkOutsideTheAdvanceGivesNegativeIndents) {
    fake.SetGlyph('A', Glyph::Box(5, 0, 2, 5, 8));
    project.SetChars("A");
    project.SetItalic(true);
    project.CalculateMetrics();
    // The slant moves ink to both sides: 7 columns from -1 to 5 around an advance of 5. The right
    // indent is therefore 5 + 1 - 7 = -1, the same byte as the left one.
    ExpectBox(project.Characters()[0], -1, 2, 7, 8);
    EXPECT_EQ(project.CharLeftIndents(), Bytes({0xFF}));
    EXPECT_EQ(project.CharRightIndents(), Bytes({0xFF}));
}

TEST_F(Measurement, IndentsAreSignedBytesOrOverflow) {
    // A wide space gives margins wide enough for far-reaching ink.
    fake.SetGlyph(' ', Glyph::Blank(300));
    struct Case {
        int advance, left, width;
        int leftByte, rightByte;  // -1: overflow
    };
    // Every reader takes the bytes as -128..127, so 128..255 (and below -128) would come back
    // as other numbers: they are refused, as in the header's signed fields.
    for (const Case& c :
         {Case{10, -128, 1, 0x80, -1}, Case{10, -129, 1, -1, -1}, Case{10, 127, 1, 0x7F, 0x8A},
          Case{10, 128, 1, -1, 0x89}, Case{10, 0, 138, 0, 0x80}, Case{10, 0, 139, 0, -1},
          Case{130, 0, 3, 0, 0x7F}, Case{131, 0, 3, 0, -1}}) {
        // The two indents overflow independently of each other. For advance 10, left -128 and
        // width 1, the left indent just fits as 0x80 while the right one is 10 + 128 - 1 = 137 and
        // is refused. For left 127 the right indent is 10 - 127 - 1 = -118 = 0x8A.
        SCOPED_TRACE(testing::Message() << c.left << " " << c.width);
        fake.SetGlyph('A', Glyph::Box(c.advance, c.left, 0, c.width, 1));
        project.SetChars("A");
        // The project cannot notice that a glyph of the fake changed, so it is told to measure
        // again.
        project.CalculateMetrics();
        for (const auto& [expected, indents] :
             {std::pair<int, std::function<std::string()>>{
                  c.leftByte, [&] { return project.CharLeftIndents(); }},
              {c.rightByte, [&] { return project.CharRightIndents(); }}}) {
            if (expected < 0) {
                EXPECT_EQ(ErrorNumberOf([&] { indents(); }), ErrorNumber::Overflow);
            } else {
                EXPECT_EQ(indents(), Bytes({expected}));
            }
        }
    }
}

TEST_F(Measurement, CharacterWidthsMustFitAByte) {
    struct Case {
        int width, inc;
        bool fits;
    };
    // Unlike the indents, widths are unsigned bytes. The limits are met from both ends: 250 + 5 =
    // 255 and 2 - 2 = 0 fit, while 250 + 6 = 256 and 2 - 3 = -1 do not.
    for (const Case& c : {Case{255, 0, true}, Case{250, 5, true}, Case{256, 0, false},
                          Case{250, 6, false}, Case{2, -2, true}, Case{2, -3, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << " + " << c.inc);
        fake.SetGlyph('A', Glyph::Box(c.width, 0, 0, c.width, 1));
        project.SetChars("BA");
        project.CharWidthInc = static_cast<int16_t>(c.inc);
        // Measuring accepts a box 256 wide; the error is expected from QebCharWidths, where the
        // sum has to become a byte.
        project.CalculateMetrics();
        if (c.fits) {
            EXPECT_EQ(static_cast<unsigned char>(project.QebCharWidths().at(1)), c.width + c.inc);
        } else {
            EXPECT_EQ(ErrorNumberOf([&] { project.QebCharWidths(); }), ErrorNumber::Overflow);
        }
    }
}

TEST_F(Measurement, SurfaceWidthsBeyondSixteenBitsOverflow) {
    // A margin on each side and the character add up to 16000 + 800 + 16000 = 32800, just above
    // the 32767 that a signed 16-bit width can hold.
    fake.SetGlyph(' ', Glyph::Blank(16000));
    fake.SetGlyph('A', Glyph::Box(800, 0, 0, 1, 1));
    project.SetChars("A");
    EXPECT_EQ(ErrorNumberOf([&] { project.DefaultWidth(); }), ErrorNumber::Overflow);
    // A failed measurement leaves no partial records and stays marked Obsolete, so the next getter
    // does not return stale values.
    EXPECT_TRUE(project.Obsolete);
    EXPECT_TRUE(project.Characters().empty());
}

TEST_F(Measurement, ARepeatedCharacterIsMeasuredForEveryOccurrence) {
    project.SetChars("AjA");
    project.CalculateMetrics();
    ASSERT_EQ(project.Characters().size(), 3u);
    ExpectBox(project.Characters()[2], 0, 2, 5, 8);
    // Two of the three prints are the same letter: records go by position in the text, and a
    // repeated character is not looked up from an earlier one.
    EXPECT_EQ(Measurements(), 3);
}

TEST_F(Measurement, OnlyFaceSizeStyleAndCharactersMeasureAgain) {
    project.SetChars("AB");
    project.DefaultWidth();
    ASSERT_EQ(Measurements(), 2);
    // Colours and increments do not mark the measurement as stale, so the getters below work from
    // the stored records and the count stays at 2.
    project.Color = 0x0000FF;
    project.TransColor = 0xFFFFFF;
    project.CharWidthInc = 3;
    project.DefaultWidth();
    project.DefaultHeight();
    project.LineSep();
    project.GetFontTop();
    project.GetFontHeight();
    project.QebDefaultHeight();
    project.QebGetBitmapWidth();
    EXPECT_EQ(Measurements(), 2);

    // One change for each property that makes the records stale. The last one merely swaps the two
    // characters, and that still measures both again.
    const std::vector<std::function<void()>> stale = {
        [&] { project.SetTTFName("Other"); }, [&] { project.SetSize(12); },
        [&] { project.SetBold(true); },       [&] { project.SetItalic(true); },
        [&] { project.SetUnderline(true); },  [&] { project.SetStrikethrough(true); },
        [&] { project.SetChars("BA"); }};
    int expected = 2;
    for (const auto& change : stale) {
        change();
        project.GetFontTop();
        // Two characters, each measured once per change, when GetFontTop asks for a value.
        expected += 2;
        EXPECT_EQ(Measurements(), expected);
    }
}

TEST(MeasurementWithoutSurface, FailsWithAClearError) {
    // Uses TEST, not the fixture, because the fixture brings a fake surface. The assertion also
    // catches a surface that an earlier test left registered.
    ASSERT_EQ(MeasuringSurface(), nullptr);
    Lettrix project;
    try {
        project.DefaultWidth();
        FAIL() << "measured without a surface";
    } catch (const AppError& error) {
        EXPECT_NE(error.Description.find("measuring surface"), std::string::npos);
    }
    // Still marked, so a later call measures once a surface is available.
    EXPECT_TRUE(project.Obsolete);
}

}  // namespace
