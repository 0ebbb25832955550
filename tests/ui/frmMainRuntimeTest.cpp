// Tools > "Save GP32 Drawing Code..." saves the two C files into the chosen folder, asking
// before it replaces them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <memory>

#include "model/MeasuringSurface.h"
#include "output/RuntimeFiles.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "ui/FakeChoosers.h"
#include "ui/MainWindowSetUp.h"
#include "ui/SettingsFolder.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"

namespace {

// Runs the save command as a user would and checks what it leaves on disk, in the chooser and in
// the feedback. Save() queues the chooser's answer and triggers the menu action; the tests then
// read the calls the fake chooser recorded, the messages the fake feedback collected and the
// entries of a temporary folder. file_ only points at the main window's chooser and is not deleted
// here.
class SaveRuntimeTest : public ::testing::Test {
  protected:
    SaveRuntimeTest() {
        window_ = MakeMainWindow(feedback_, &file_);
        measuring_ = std::make_unique<MeasuringSurfaceScope>(window_->picTemp()->Surface());
    }

    // The answer goes in before the trigger, which runs the command at once; an empty answer is a
    // cancelled chooser.
    void Save(const std::string& answer) {
        file_->answers.push_back(answer);
        window_->findChild<QAction*>("mnuToolsRuntime")->trigger();
    }

    SettingsFolder settings_;
    TempDir dir_;
    FakeFeedback feedback_;
    FakeFileChooser* file_ = nullptr;
    std::unique_ptr<frmMain> window_;
    // Declared last and so destroyed first, before the window whose surface it was given.
    std::unique_ptr<MeasuringSurfaceScope> measuring_;
};

TEST_F(SaveRuntimeTest, SavesBothFilesInTheChosenFolder) {
    // Only the folder of the answer counts: "anything.h" still gives qebfont.c and qebfont.h.
    Save(dir_.File("anything.h"));
    ASSERT_EQ(file_->calls.size(), 1u);
    EXPECT_TRUE(file_->calls[0].save);
    EXPECT_EQ(file_->calls[0].fileName, "qebfont.h");
    EXPECT_EQ(FolderEntries(dir_.Path()), (std::vector<std::string>{"qebfont.c", "qebfont.h"}));
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Information);
    EXPECT_NE(ReadBytes(dir_.File("qebfont.c")).find("qeb_draw_text"), std::string::npos);

    // The next save proposes the same folder.
    Save("");
    EXPECT_EQ(file_->calls[1].fileName, dir_.File("qebfont.h"));
}

// The command borrows the main window's chooser: a later Open or Background finds its
// filter, extension, flags and title as they were.
TEST_F(SaveRuntimeTest, GivesTheSharedChooserBackAsItWas) {
    file_->Filter = "Pictures (*.bmp)|*.bmp";
    file_->DefaultExt = ".bmp";
    file_->Flags = FileChooser::FileMustExist;
    file_->DialogTitle = "";
    Save(dir_.File("anything.h"));
    ASSERT_EQ(file_->calls.size(), 1u);
    EXPECT_EQ(file_->Filter, "Pictures (*.bmp)|*.bmp");
    EXPECT_EQ(file_->DefaultExt, ".bmp");
    EXPECT_EQ(file_->Flags, FileChooser::FileMustExist);
    EXPECT_EQ(file_->DialogTitle, "");
}

TEST_F(SaveRuntimeTest, AsksBeforeReplacingAndKeepsTheOldFilesOnNo) {
    // Only the .c file exists, so the question must come up although the answer names the absent
    // qebfont.h.
    WriteBytes(dir_.File("qebfont.c"), "mine");
    feedback_.answers.push_back(false);
    Save(dir_.File("qebfont.h"));
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Question);
    EXPECT_NE(feedback_.messages[0].text.find("qebfont.c"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir_.File("qebfont.c")), "mine");
    // A No stops both files: the missing qebfont.h is not written beside the kept one.
    EXPECT_EQ(FolderEntries(dir_.Path()), std::vector<std::string>{"qebfont.c"});

    feedback_.answers.push_back(true);
    Save(dir_.File("qebfont.h"));
    EXPECT_NE(ReadBytes(dir_.File("qebfont.c")), "mine");
    EXPECT_EQ(FolderEntries(dir_.Path()).size(), 2u);
}

TEST_F(SaveRuntimeTest, AFolderThatCannotBeWrittenIsReported) {
    // The folder "missing" does not exist and the command does not create it, so the listing stays
    // empty.
    Save(dir_.File("missing/qebfont.h"));
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Error);
    EXPECT_TRUE(FolderEntries(dir_.Path()).empty());
}

}  // namespace
