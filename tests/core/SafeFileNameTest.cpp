// Names taken from file contents become one file name in the chosen folder, never a path.
#include <gtest/gtest.h>

#include <string>

#include "model/SafeFileName.h"
#include "output/ConverterNames.h"
#include "output/ExportNames.h"
#include "output/ExtractedNames.h"

namespace {

using namespace std::string_literals;

TEST(SafeFileName, HostileNamesBecomeOneHarmlessName) {
    const struct {
        std::string derived;
        std::string safe;
    } cases[] = {
        {"font", "font"},
        {"arial10b", "arial10b"},
        {"Times New Roman 10", "Times New Roman 10"},
        {"../victim", "_._victim"},
        {"../../etc/passwd", "_._.._etc_passwd"},
        {"/etc/passwd", "_etc_passwd"},
        {"a\\b", "a_b"},
        {".", "_"},
        {"..", "_."},
        {".hidden", "_hidden"},
        {"-rf", "_rf"},
        {"", "_"},
        {"Makefile\0.h"s, "Makefile_.h"},
        {"\0"s, "_"},
        {"bell\a\x1b[2Jesc", "bell__[2Jesc"},
        {"cr\rlf\n", "cr_lf_"},
        {"del\x7F", "del_"},
        {"c1\xC2\x9B"
         "31m",
         "c1_31m"},                      // U+009B, the one-byte CSI
        {"caf\xC3\xA9", "caf\xC3\xA9"},  // letters stay, whatever the alphabet
        {"caf\xE9", "caf\xE9"},          // Windows-1252 bytes stay as well
        {"x\xC2\xA0y", "x\xC2\xA0y"},    // U+00A0 is no control
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.derived);
        EXPECT_EQ(SafeFileName(c.derived), c.safe);
        EXPECT_EQ(SafeFileName(c.derived, ".qeb"), c.safe + ".qeb");
    }
}

TEST(SafeFileName, LongNamesStayWithinTheLimitAtACharacterBoundary) {
    EXPECT_EQ(SafeFileName(std::string(300, 'a'), ".qeb"), std::string(251, 'a') + ".qeb");
    EXPECT_EQ(SafeFileName(std::string(251, 'a'), ".qeb").size(), kMaxFileNameBytes);
    // 126 two-byte letters: a cut at 251 bytes would split the last one.
    std::string letters;
    for (int i = 0; i < 126; ++i) {
        letters += "\xC3\xA9";
    }
    const std::string safe = SafeFileName(letters, ".qeb");
    EXPECT_EQ(safe, letters.substr(0, 250) + ".qeb");
}

// Every place a name is derived goes through the rule; names the user gave stay as given.
TEST(SafeFileName, EveryDerivedNameIsOneFileInTheChosenFolder) {
    const std::string hostile = "../x\0/y"s;
    EXPECT_EQ(StripNameFor(hostile), "_._x__y.bmp");
    EXPECT_EQ(MaskNameFor(hostile), "_._x__y_mask.bmp");
    EXPECT_EQ(QebNameFor(hostile), "_._x__y.qeb");
    EXPECT_EQ(CHeaderNameFor(hostile), "_._x__y.h");
    EXPECT_EQ(ConverterNames::ProposeCFileName("/in/font.qeb", "/etc/cron.d/job"),
              "/in/_etc_cron.d_job.h");
    EXPECT_EQ(ExtractedFileName("../../evil 12"), "_._.._evil 12.qeb");

    ExportNameRequest request;
    request.VariableName = "/abs/var";
    request.GP32FileName = "../up";
    request.Postprocessed = true;
    request.Masked = true;
    ExportNames names = ProposeExportNames(request);
    EXPECT_EQ(names.Qeb, "_._up.qeb");
    EXPECT_EQ(names.CHeader, "_abs_var.h");
    EXPECT_EQ(names.Bitmap, "_abs_var.bmp");
    EXPECT_EQ(names.Mask, "_abs_var_mask.bmp");

    request.Qeb = "out/../given.qeb";  // typed by the user: used as given
    names = ProposeExportNames(request);
    EXPECT_EQ(names.Qeb, "out/../given.qeb");
    EXPECT_EQ(names.CHeader, "out/../_abs_var.h");
}

TEST(SafeFileName, RepeatedExtractedNamesAreNumbered) {
    ExtractedNames names;
    EXPECT_EQ(names.Next("Arial 12"), "Arial 12.qeb");
    EXPECT_EQ(names.Next("Arial 12"), "Arial 12 (2).qeb");
    EXPECT_EQ(names.Next("a/b 8"), "a_b 8.qeb");
    EXPECT_EQ(names.Next("a\\b 8"), "a_b 8 (2).qeb");
    EXPECT_EQ(names.Next("Arial 12"), "Arial 12 (3).qeb");
}

}  // namespace
