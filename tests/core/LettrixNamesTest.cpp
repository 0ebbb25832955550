/*
 * Pins down how a project derives its display name, its variable name and its GP32 file name from
 * face, size and style, and when a name typed by the user takes their place. The names build on
 * each other: the display name defaults to the face, the variable name is made from the display
 * name, and the file name ends in a checksum over both. Setters normalise the text and set a
 * custom flag, and UpdateDerivedNames recomputes the names whose flag is clear. The expected
 * strings are exact, so a change to any ingredient shows up in the checksum.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/AppError.h"
#include "model/Lettrix.h"

namespace {

// The defaults describe a plain proportional face, so a case names its face and size and then sets
// just what differs.
struct Style {
    const char* face;
    float size;
    bool bold = false, italic = false, underline = false, strikethrough = false;
    bool proportional = true, serif = false, script = false;
    bool postprocessed = false, masked = false;
};

// A project whose names follow its face, size and style.
Lettrix Following(const Style& s) {
    Lettrix p;
    p.SetTTFName(s.face);
    p.SetSize(s.size);
    p.SetBold(s.bold);
    p.SetItalic(s.italic);
    p.SetUnderline(s.underline);
    p.SetStrikethrough(s.strikethrough);
    p.Proportional = s.proportional;
    p.Serif = s.serif;
    p.Script = s.script;
    p.Postprocessed = s.postprocessed;
    p.Masked = s.masked;
    // Has to come last: Proportional, Serif, Script, Postprocessed and Masked are plain fields,
    // and assigning them cannot update the names.
    p.UpdateDerivedNames();
    return p;
}

TEST(LettrixNames, NewProjectDefaults) {
    const Lettrix p;
    EXPECT_EQ(p.Name(), "Arial");
    EXPECT_EQ(p.VariableName(), "arial10");
    // Prefix "a_", size "10" and a checksum of at least four hex digits. The checksum adds the
    // character codes of "Arial", "Arial", "10", "arial10" and "Proportional": 489 + 489 + 97 +
    // 618 + 1289 = 2982 = 0xBA6.
    EXPECT_EQ(p.GP32FileName(), "a_100ba6");
    EXPECT_FALSE(p.CustomName || p.CustomVariableName || p.CustomGP32FileName);
    EXPECT_TRUE(p.Obsolete);
}

TEST(LettrixNames, DerivedFromFaceSizeAndStyle) {
    struct Case {
        Style style;
        const char* variableName;
        const char* gp32FileName;
    };
    auto style = [](const char* face, float size) { return Style{face, size}; };
    Style timesBold = style("Times New Roman", 12);
    timesBold.bold = true;
    Style capsItalicUnderlined = style("ARIAL", 12);
    capsItalicUnderlined.italic = capsItalicUnderlined.underline = true;
    Style postMasked = style("Arial", 9.75f);
    postMasked.postprocessed = postMasked.masked = true;
    Style maskedAlone = style("Arial", 9.75f);
    maskedAlone.masked = true;
    Style everything = style("Courier New", 11.25f);
    everything.bold = everything.italic = everything.underline = everything.strikethrough = true;
    everything.proportional = false;
    everything.serif = everything.script = everything.postprocessed = true;
    // Sizes 8.25, 9.75, 11.25 and 99.25 appear as 8, 10, 11 and 99 in the identifier, but as 09,
    // 10, 12 and 100 in the file name. The checksum uses the identifier's digits: for 8.25 it is
    // 489 + 489 + 56 + 577 + 1289 = 2900 = 0xB54. The literals with a hex escape are split because
    // a following C, b or c would be read as another hex digit.
    const Case cases[] = {
        {style("Arial", 9.75f), "arial10", "a_100ba6"},
        {timesBold, "timesNewRoman12b", "tn1217cd"},
        {capsItalicUnderlined, "arial12iu", "a_121184"},
        {postMasked, "arial10_pm", "a_1014a5"},
        {maskedAlone, "arial10", "a_100ba6"},  // Masked counts only when postprocessed
        {style("OCR-B", 9.75f), "ocr-b10", "o_100a44"},
        // The identifier truncates the size, the file name rounds it.
        {style("Arial", 8.25f), "arial8", "a_090b54"},
        {style("Arial", 6), "arial6", "a_060b50"},
        {style("Arial", 99.25f), "arial99", "a_1000bc8"},
        {everything, "courierNew11bius_p", "cn12267b"},
        // Windows-1252 capitals fold like ASCII ones.
        {style("\xC9"
               "COLE",
               9.75f),
         "\xE9"
         "cole10",
         "\xE9_100c2f"},
        {style("\xDC"
               "bung",
               9.75f),
         "\xFC"
         "bung10",
         "\xFC_100d83"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style.face);
        const Lettrix p = Following(c.style);
        EXPECT_EQ(p.Name(), c.style.face);
        EXPECT_EQ(p.VariableName(), c.variableName);
        EXPECT_EQ(p.GP32FileName(), c.gp32FileName);
        EXPECT_FALSE(p.CustomName || p.CustomVariableName || p.CustomGP32FileName);
    }
    // Normally two prefix characters, two size digits and four checksum digits make eight; the
    // three digits of 100 make it nine.
    EXPECT_EQ(Following(style("Arial", 99.25f)).GP32FileName().size(), 9u);
}

TEST(LettrixNames, SettersNormaliseAndDecideTheirFlag) {
    struct Case {
        const char* value;
        const char* stored;
        bool custom;
    };
    // The flag cannot be told from the stored text: "arial 10" and "Arial10" are both stored as
    // "arial10", but the second counts as custom.
    const Case variableNames[] =
        {
            {"ARIAL 10", "arial10", false}, {"arial 10", "arial10", false},
            {"My Font", "myFont", true},    {"MY FONT", "myfont", true},
            {"Arial10", "arial10", true},  // the default differs only in case: still custom
        };
    for (const auto& c : variableNames) {
        SCOPED_TRACE(c.value);
        Lettrix p;
        p.SetVariableName(c.value);
        EXPECT_EQ(p.VariableName(), c.stored);
        EXPECT_EQ(p.CustomVariableName, c.custom);
    }
    // Here case and blanks are removed before the comparison with the default, so "A_100BA6" still
    // follows the project.
    const Case gp32FileNames[] = {
        {"My Font", "myfont", true},
        {"A_100BA6", "a_100ba6", false},
        {" a_10 0ba6 ", "a_100ba6", false},
        {"a_100ba6xyz", "a_100ba6xyz", true},  // no length limit
    };
    for (const auto& c : gp32FileNames) {
        SCOPED_TRACE(c.value);
        Lettrix p;
        p.SetGP32FileName(c.value);
        EXPECT_EQ(p.GP32FileName(), c.stored);
        EXPECT_EQ(p.CustomGP32FileName, c.custom);
    }
    const Case names[] = {
        {"arial", "arial", true},  // case-sensitive
        {"Arial ", "Arial ", true},
        {"Arial", "Arial", false},
    };
    for (const auto& c : names) {
        SCOPED_TRACE(c.value);
        Lettrix p;
        p.SetName(c.value);
        EXPECT_EQ(p.Name(), c.stored);
        EXPECT_EQ(p.CustomName, c.custom);
        // A new project starts out Obsolete, so this shows that setting a name does not clear the
        // mark.
        EXPECT_TRUE(p.Obsolete);
    }
}

TEST(LettrixNames, CustomNamesStayAndTypingTheDefaultBackFollowsAgain) {
    Lettrix p;
    p.SetName("Display");
    p.SetVariableName("mine");
    p.SetGP32FileName("mine");
    p.SetTTFName("Verdana");
    p.SetBold(true);
    p.UpdateDerivedNames();
    EXPECT_EQ(p.Name(), "Display");
    EXPECT_EQ(p.VariableName(), "mine");
    EXPECT_EQ(p.GP32FileName(), "mine");

    // The order matters: the variable name is calculated from the display name, and the file name
    // from both, so each must be back at its default before the next is worked out.
    p.SetName("Verdana");
    p.SetVariableName(p.CalculateVariableName());
    p.SetGP32FileName(p.CalculateGP32FileName());
    EXPECT_FALSE(p.CustomName || p.CustomVariableName || p.CustomGP32FileName);
    p.SetSize(20);
    p.UpdateDerivedNames();
    EXPECT_EQ(p.VariableName(), "verdana20b");
    EXPECT_EQ(p.GP32FileName().substr(0, 4), "v_20");
}

TEST(LettrixNames, CalculationsFillInTheCallersArguments) {
    Lettrix p;
    std::string name;
    EXPECT_EQ(p.CalculateVariableName(name), "arial10");
    EXPECT_EQ(name, "Arial");

    std::string display, identifier;
    // -1 asks for the project's own setting, which is written back as 0 or 1. A value of 0 or 1
    // passed in is used as it is, as the dialog case below does.
    int proportional = -1, serif = -1, script = -1;
    EXPECT_EQ(p.CalculateGP32FileName(display, identifier, proportional, serif, script),
              "a_100ba6");
    EXPECT_EQ(display, "Arial");
    EXPECT_EQ(identifier, "arial10");
    EXPECT_EQ(proportional, 1);
    EXPECT_EQ(serif, 0);
    EXPECT_EQ(script, 0);

    // What the properties dialog asks while the user edits: its own texts and check boxes.
    // "Times New Roman" + "Arial" + "10" + "x" + "Serif": 2596 = 0xA24.
    std::string edited = "Times New Roman", var = "x";
    int p0 = 0, s1 = 1, sc0 = 0;
    EXPECT_EQ(p.CalculateGP32FileName(edited, var, p0, s1, sc0), "tn100a24");
    // Calculating with other texts must leave the project's stored name alone.
    EXPECT_EQ(p.GP32FileName(), "a_100ba6");
}

TEST(LettrixNames, EmptyDisplayNameLeavesSizeAndStyleAlone) {
    Lettrix p;
    p.SetTTFName("");
    p.SetBold(true);
    p.UpdateDerivedNames();
    EXPECT_EQ(p.Name(), "");
    EXPECT_EQ(p.VariableName(), "10b");
    // No letters for the prefix: the size digits and the checksum of "" "" "10" "10b"
    // "Bold" "Proportional" (1966 = 0x7AE).
    EXPECT_EQ(p.GP32FileName(), "1007ae");
    // A name of nothing but blanks gives the same identifier as an empty one.
    std::string spaces = "   ";
    EXPECT_EQ(p.CalculateVariableName(spaces), "10b");
}

TEST(LettrixNames, LongChecksumKeepsAllItsDigits) {
    Lettrix p;
    // 600 "z" + "Arial" + "10" + "v" sum to 73904 = 0x120B0.
    std::string name(600, 'z'), identifier = "v";
    // All three are 0, so none of the style words adds to the sum. At 73904 it exceeds 65535 and
    // needs five hex digits, none of which may be cut off.
    int zero1 = 0, zero2 = 0, zero3 = 0;
    EXPECT_EQ(p.CalculateGP32FileName(name, identifier, zero1, zero2, zero3), "z_10120b0");
}

TEST(LettrixNames, SizeWithoutWholePointsIsAnOverflow) {
    for (float size : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f}) {
        SCOPED_TRACE(size);
        Lettrix p;
        // SetSize stays outside the try: it accepts these values, and the error is expected from
        // deriving the names, where the size has to become a whole number.
        p.SetSize(size);
        try {
            p.UpdateDerivedNames();
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Number, 6);
        }
    }
}

}  // namespace
