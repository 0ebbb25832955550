// The code page in the main window: Font > Code page, the setting, the page kept beside each
// recent project; and Font > Charset > "From text files...".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/QebReader.h"
#include "output/QebWriter.h"
#include "platform/Ansi.h"
#include "platform/CodePageSetting.h"
#include "platform/QtSurface.h"
#include "platform/RecentFiles.h"
#include "platform/SettingsStore.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "ui/FakeChoosers.h"
#include "ui/MainWindowSetUp.h"
#include "ui/SettingsFolder.h"
#include "ui/SurfaceWidget.h"
#include "ui/UiDriving.h"
#include "ui/frmCharsetImport.h"
#include "ui/frmMain.h"
#include "ui/frmViewer.h"

namespace {

// A main window with scripted choosers and its own settings. Member order matters: settings_ comes
// before the window, which reads the stored page when it is built, and measuring_ comes last
// because it uses a surface owned by window_. Destruction runs the other way round, so the scope
// ends first and the settings folder goes last.
class CodePageTest : public ::testing::Test {
  protected:
    CodePageTest() {
        window_ = MakeMainWindow(feedback_, &file_);
        measuring_ = std::make_unique<MeasuringSurfaceScope>(window_->picTemp()->Surface());
    }
    // Tests leave other pages chosen, and the page is global, so it goes back to 1252 for the next
    // test.
    ~CodePageTest() override { Ansi::UsePage(1252); }

    QAction* PageItem(int index) {
        return window_->findChild<QAction*>(QStringLiteral("mnuFontCPItem(%1)").arg(index));
    }
    // The default "none" tells a setting that was never stored from one that holds a page number.
    std::string StoredPage() {
        return SettingsStore::GetSetting("Glyphwright", "Options", "CodePage", "none");
    }

    SettingsFolder settings_;
    FakeFeedback feedback_;
    FakeFileChooser* file_ = nullptr;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<MeasuringSurfaceScope> measuring_;
};

// Checks the menu marks, the active page and the stored setting together, then builds a second
// window to show that the setting is read back.
TEST_F(CodePageTest, TheMenuChoosesThePageAndTheSettingKeepsIt) {
    ASSERT_NE(PageItem(2), nullptr);
    EXPECT_TRUE(PageItem(2)->isChecked());  // Windows-1252 until another is chosen
    EXPECT_EQ(StoredPage(), "none");
    PageItem(1)->trigger();  // Cyrillic (1251)
    EXPECT_EQ(Ansi::PageNumber(), 1251);
    EXPECT_TRUE(PageItem(1)->isChecked());
    EXPECT_FALSE(PageItem(2)->isChecked());
    EXPECT_EQ(StoredPage(), "1251");
    // A new window starts with the stored page.
    Ansi::UsePage(1252);
    // The page was put back to 1252 just before, so 1251 can come only from the stored setting.
    frmMain second(feedback_, Choosers{std::make_unique<FakeFileChooser>(),
                                       std::make_unique<FakeFontChooser>(), nullptr, nullptr});
    EXPECT_EQ(Ansi::PageNumber(), 1251);
}

// Saves a project under Greek, moves to 1252 with a new project, then reopens the first from the
// recent list. The project's bytes must stay the same while the page that gives them meaning
// returns.
TEST_F(CodePageTest, ReopeningARecentProjectUsesItsPage) {
    PageItem(3)->trigger();                       // Greek (1253)
    window_->Lettrix().SetChars("\xC1\xC2\xC3");  // "ΑΒΓ"
    const std::string path = settings_.Dir().File("greek.gwp");
    // The fake chooser hands out queued answers, so the path has to be there before SaveAs asks
    // for it.
    file_->answers.push_back(path);
    window_->SaveAs();
    // Other work under 1252; a page chosen while a project is open would become its page.
    window_->New();
    PageItem(2)->trigger();
    // Shows that the switch took effect: the three bytes that were Greek letters now read as Latin
    // ones.
    EXPECT_EQ(Ansi::FromAnsi("\xC1\xC2\xC3"), QString::fromUtf8("ÁÂÃ"));

    QAction* recent = window_->findChild<QAction*>(QStringLiteral("mnuFileRecentItem(0)"));
    ASSERT_NE(recent, nullptr);
    recent->trigger();
    EXPECT_EQ(Ansi::PageNumber(), 1253);
    EXPECT_TRUE(PageItem(3)->isChecked());
    EXPECT_EQ(window_->Lettrix().Chars(), "\xC1\xC2\xC3");  // the same bytes
    EXPECT_EQ(Ansi::FromAnsi(window_->Lettrix().Chars()), QString::fromUtf8("ΑΒΓ"));
}

// Makes the two records of a project's page disagree: the settings file says 1253 and the recent
// list 1251. With the file present 1253 must win; once it is removed, the recent list's 1251
// applies.
TEST_F(CodePageTest, TheProjectsSettingsFileNamesItsPageOverTheRecentList) {
    PageItem(3)->trigger();  // Greek (1253)
    const std::string path = settings_.Dir().File("greek.gwp");
    file_->answers.push_back(path);
    window_->SaveAs();
    // The line breaks on both sides make the search match a whole line, not part of a longer one.
    EXPECT_NE(ReadBytes(settings_.Dir().File("greek.gwx")).find("\r\ncodepage 1253\r\n"),
              std::string::npos);
    const struct {
        bool settingsFile;
        int page;  // the page the project opens in
    } cases[] = {{true, 1253}, {false, 1251}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settingsFile);
        // The removal lasts, so the case with the settings file has to run first.
        if (!c.settingsFile) {
            std::filesystem::remove(settings_.Dir().File("greek.gwx"));
        }
        window_->New();
        PageItem(2)->trigger();
        RecentFiles recent("Glyphwright");
        // Overwrites the page remembered for this path. It is done on each pass, as opening the
        // project may record a page again.
        CodePageSetting::RememberForProject(recent, path, 1251);
        file_->answers.push_back(path);
        window_->Open();
        EXPECT_EQ(Ansi::PageNumber(), c.page);
        EXPECT_TRUE(PageItem(c.page == 1253 ? 3 : 1)->isChecked());
        // The page it opened in is the project's; choosing another is a change to save.
        EXPECT_FALSE(window_->IsModified());
        // Page 1250 differs from both pages a case can open in, so choosing it is a real change
        // each time.
        PageItem(0)->trigger();
        EXPECT_TRUE(window_->IsModified());
    }
}

// Covers both ends of the import: a set that fits is added and reported, and one that does not fit
// leaves the project unchanged.
TEST_F(CodePageTest, CharsetFromTextFilesAddsAndReports) {
    PageItem(0)->trigger();  // Central European (1250)
    window_->Lettrix().SetChars("ab");
    const std::string a = settings_.Dir().File("a.txt");
    const std::string b = settings_.Dir().File("b.txt");
    WriteBytes(a, "a\xC5\x82\xC3\xB3\r\n\xD0\x96");  // "łó", then "Ж" outside the page
    // 0xEA would start a three-byte sequence in UTF-8, but 0x01 cannot continue it. The file is
    // therefore not valid UTF-8 and is read as bytes of the page.
    WriteBytes(b, "\xEA\x01");                       // 1250 bytes: "ę" and a control
    // A choice of several files comes back as one answer, with the paths separated by line feeds.
    file_->answers.push_back(a + "\n" + b);
    bool accepted = false;
    // The second function opens the dialog and the first drives it while it is open, so accepted
    // is set once the first has closed it.
    WithDialog(
        [&](QWidget& dialog) {
            // Button 2 adds the files from the chooser, button 1 accepts and button 0 cancels.
            dialog.findChild<QPushButton*>(QStringLiteral("cmdCommands(2)"))->click();
            EXPECT_EQ(dialog.findChild<QListWidget*>(QStringLiteral("lstFiles"))->count(), 2);
            dialog.findChild<QLineEdit*>(QStringLiteral("txtRanges"))->setText("0x41-0x42");
            dialog.findChild<QPushButton*>(QStringLiteral("cmdCommands(1)"))->click();
        },
        [&] {
            accepted =
                frmCharsetImport::Edit(window_.get(), window_->Lettrix(), *file_, &feedback_);
        });
    EXPECT_TRUE(accepted);
    // New lines after the set, in byte order: A B (41 42), ł (B3), ó (F3), ę (EA) -> A B ł ę ó.
    EXPECT_EQ(window_->Lettrix().Chars(), "ab\r\nAB\xB3\xEA\xF3");
    ASSERT_FALSE(feedback_.messages.empty());
    const std::string report = feedback_.messages.back().text;
    // Five are new: A and B from the range, "ł" and "ó" from the first file and "ę" from the
    // second. The "a" is already in the set, and the line break and the control 0x01 are not
    // counted.
    EXPECT_NE(report.find("5 characters were added"), std::string::npos) << report;
    EXPECT_NE(report.find("1 characters are not in Windows-1250"), std::string::npos) << report;
    EXPECT_NE(report.find("U+0416, 1 time, first in"), std::string::npos) << report;
    EXPECT_NE(report.find("line 2, column 1"), std::string::npos) << report;

    // Past 255 characters: refused, the dialog stays open, the set unchanged.
    window_->Lettrix().SetChars(std::string(200, 'a'));
    // Clears the first import's report, so the check below sees a message from this attempt.
    feedback_.messages.clear();
    WithDialog(
        [&](QWidget& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("txtRanges"))->setText("page");
            dialog.findChild<QPushButton*>(QStringLiteral("cmdCommands(1)"))->click();
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_FALSE(feedback_.messages.empty());
            // The limit counts characters, repeated ones included: 255 less the 200 already there
            // leaves 55.
            EXPECT_NE(feedback_.messages.back().text.find("only 55 of them fit"), std::string::npos)
                << feedback_.messages.back().text;
            // The refusal keeps the dialog open, so it must be cancelled here for Edit to return.
            dialog.findChild<QPushButton*>(QStringLiteral("cmdCommands(0)"))->click();
        },
        [&] {
            accepted =
                frmCharsetImport::Edit(window_.get(), window_->Lettrix(), *file_, &feedback_);
        });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(window_->Lettrix().Chars(), std::string(200, 'a'));
}

// The viewer marks the lines of a loaded translation that do not fit, as fit reports them.
TEST_F(CodePageTest, TheViewerMarksTheLinesThatDoNotFit) {
    ::Lettrix& project = window_->Lettrix();
    project.SetTTFName("DejaVu Sans");
    project.SetSize(12.0f);
    project.SetChars("abc W");
    QtSurface picTemp;
    QebWriteOptions options;
    options.Path = settings_.Dir().File("font.qeb");
    WriteQebFont(project, picTemp, options, nullptr);
    const std::string text = settings_.Dir().File("strings.txt");
    // Fits; a missing "x"; 60 "W" are far wider than 320 pixels; fits.
    WriteBytes(text, "abc\r\nax\r\n" + std::string(60, 'W') + "\r\ncab\r\n");

    frmViewer viewer;
    FakeFileChooser chooser;
    chooser.answers.push_back(text);
    viewer.SetFileChooser(&chooser);
    viewer.SetFeedback(&feedback_);
    // The font has to be loaded before the text is checked, because both the missing characters
    // and the widths come from it.
    ASSERT_TRUE(viewer.OpenFile(options.Path));
    viewer.findChild<QPushButton*>(QStringLiteral("cmdLoadText"))->click();
    auto* box = viewer.findChild<QPlainTextEdit*>(QStringLiteral("txtSample"));
    // Four lines, each ended by a line break, give four blocks and an empty fifth one after the
    // last break.
    ASSERT_EQ(box->blockCount(), 5);
    viewer.findChild<QCheckBox*>(QStringLiteral("chkFit"))->setChecked(true);
    auto* list = viewer.findChild<QListWidget*>(QStringLiteral("lstFit"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(),
              QStringLiteral("2:2: U+0078 'x' (byte 0x78 in Windows-1252) is not in the font"));
    EXPECT_TRUE(list->item(1)->text().startsWith(QStringLiteral("3:")));
    EXPECT_TRUE(list->item(1)->text().contains(QStringLiteral("past the right edge of 320")));
    std::vector<int> marked;
    // Qt numbers text blocks from 0, so 1 is added to compare with the line numbers in the list.
    for (const auto& mark : box->extraSelections()) {
        marked.push_back(mark.cursor.block().blockNumber() + 1);
    }
    EXPECT_EQ(marked, (std::vector<int>{2, 3}));
    // Switching the check off must take the marks away as well, not just stop new ones.
    viewer.findChild<QCheckBox*>(QStringLiteral("chkFit"))->setChecked(false);
    EXPECT_TRUE(box->extraSelections().isEmpty());
}

}  // namespace
