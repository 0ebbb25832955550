// The export dialog's "Add GP32 drawing code": qebfont.h and qebfont.c beside the C files,
// asked for like the C files before anything of them is written, and remembered.
#include <gtest/gtest.h>

#include "ExportDialogDriver.h"
#include "output/RuntimeFiles.h"
#include "support/FileBytes.h"

namespace {

using Kind = FakeFeedback::Kind;

class ExportRuntimeTest : public ::testing::Test, public ExportDialogDriver {
  protected:
    void ExportWithC(const std::string& header) {
        Open();
        Check("chkQEBCFile")->setChecked(true);
        Check("chkRuntime")->setChecked(true);
        Choose(2, dir.File("font.qeb"));
        Box("txtQEBCFilename")->setText(QString::fromStdString(header));
        Ok();
    }
};

TEST_F(ExportRuntimeTest, SavesTheDrawingCodeBesideTheCFilesAndRemembersTheChoice) {
    std::filesystem::create_directory(dir.File("src"));
    ExportWithC(dir.File("src/font.h"));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Font file generated correctly.",
                                                 "C file(s) generated correctly."}));
    EXPECT_EQ(FolderEntries(dir.File("src")),
              (std::vector<std::string>{"font.h", "qebfont.c", "qebfont.h"}));
    EXPECT_NE(ReadBytes(dir.File("src/qebfont.h")).find("qeb_open_words"), std::string::npos);
    EXPECT_TRUE(Closed());

    // The next dialog starts with the choice, enabled with the C file choice only.
    Open();
    EXPECT_TRUE(Check("chkRuntime")->isChecked());
    Check("chkQEBCFile")->setChecked(false);
    EXPECT_FALSE(Enabled("chkRuntime"));
    Check("chkQEBCFile")->setChecked(true);
    EXPECT_TRUE(Enabled("chkRuntime"));
}

// "Const array" sits beside the other C choices, obeys the same rule and is remembered.
TEST_F(ExportRuntimeTest, TheConstChoiceDeclaresTheArrayConstAndIsRemembered) {
    Open();
    Check("chkQEBCFile")->setChecked(true);
    Check("chkConst")->setChecked(true);
    Choose(2, dir.File("font.qeb"));
    Box("txtQEBCFilename")->setText(QString::fromStdString(dir.File("font.h")));
    Ok();
    EXPECT_NE(ReadBytes(dir.File("font.h")).find("\nconst unsigned long "), std::string::npos);
    Open();
    EXPECT_TRUE(Check("chkConst")->isChecked());
    Check("chkQEBCFile")->setChecked(false);
    EXPECT_FALSE(Enabled("chkConst"));
}

TEST_F(ExportRuntimeTest, AsksBeforeReplacingItAndANoWritesNoCFiles) {
    WriteBytes(dir.File("qebfont.c"), "mine");
    feedback.answers = {false};
    ExportWithC(dir.File("font.h"));
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1], "Overwrite C source file " + dir.File("qebfont.c") + "?");
    EXPECT_EQ(feedback.messages[1].kind, Kind::Question);
    EXPECT_EQ(ReadBytes(dir.File("qebfont.c")), "mine");
    EXPECT_FALSE(std::filesystem::exists(dir.File("font.h")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("qebfont.h")));
}

TEST_F(ExportRuntimeTest, AFontHeaderNamedLikeTheDrawingCodeIsRefused) {
    ExportWithC(dir.File("qebfont.h"));
    ASSERT_EQ(feedback.messages.size(), 2u);
    EXPECT_EQ(feedback.messages[1].kind, Kind::Error);
    EXPECT_NE(Texts()[1].find("choose another C filename"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.File("qebfont.h")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("qebfont.c")));
}

}  // namespace
