// The main window's recent projects in the File menu and the file named on the command line,
// with fake choosers and feedback and the settings store in a temporary folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <filesystem>
#include <fstream>
#include <memory>

#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/Version.h"
#include "platform/ProjectEncoding.h"
#include "platform/RecentFiles.h"
#include "support/FakeFeedback.h"
#include "ui/FakeChoosers.h"
#include "ui/MainWindowSetUp.h"
#include "ui/SettingsFolder.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"
#include "ui/frmViewer.h"

namespace {

// The bare title is the caption of a window whose project has no file, so comparing with it shows
// that nothing was opened.
const QString kTitle = QString::fromLatin1(Version::TitleText);

// The caption of a window showing the project at path (the caption's own replacements made).
QString CaptionOf(const std::string& path) {
    // The replacements cover the whole path, folders included: "my-font (1).gwp" is shown as "my
    // font [1].gwp". The hyphen between title and path is added afterwards and stays.
    QString shown = QString::fromStdString(path);
    shown.replace('-', ' ').replace('(', '[').replace(')', ']');
    return kTitle + " - " + shown;
}

// Start() can be called again within a test to act as a new run of the program. The window and its
// chooser are replaced, while the settings folder and feedback_ live on. The recent list can
// therefore be checked across runs, but messages pile up until a test clears them.
class RecentProjectsTest : public ::testing::Test {
  protected:
    RecentProjectsTest() { Start(); }

    // A window as at a start of the program: the store keeps what the last one left.
    void Start() {
        // The scope uses the old window's surface, so it goes first. The old window is then
        // destroyed before the new one is built; a plain assignment would build the new one while
        // the old still existed.
        measuring_.reset();
        window_.reset();
        // Also points file_ at the new window's chooser, so answers queued and calls recorded
        // before a start do not carry over.
        window_ = MakeMainWindow(feedback_, &file_);
        measuring_ = std::make_unique<MeasuringSurfaceScope>(window_->picTemp()->Surface());
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QApplication::processEvents();
        // A failed ASSERT leaves only Start(), not the test that called it.
        ASSERT_GT(window_->findChild<QComboBox*>("cbxFonts")->count(), 0);
    }

    QAction* Item(int index) const {
        // Indexes start at 0 while the captions count from 1, so Item(0) is the entry shown as
        // "&1".
        return window_->findChild<QAction*>(QStringLiteral("mnuFileRecentItem(%1)").arg(index));
    }
    // The captions of the recent entries the File menu shows, top to bottom.
    QStringList Shown() const {
        QStringList captions;
        // Every slot up to Capacity must exist as an action, because each is used without a null
        // check. Unused ones are hidden, not absent.
        for (int i = 0; i < RecentFiles::Capacity; ++i) {
            if (Item(i)->isVisible()) {
                captions << Item(i)->text();
            }
        }
        return captions;
    }

    std::string WriteProject(const std::string& name, const std::string& sample) {
        return ::WriteProject(folder_.Dir().File(name), sample);
    }

    void OpenWithChooser(const std::string& path) {
        // The answer is queued first, because trigger() runs the whole Open command before it
        // returns.
        file_->answers.push_back(path);
        window_->findChild<QAction*>("mnuFileItem(1)")->trigger();
    }

    SettingsFolder folder_;
    FakeFeedback feedback_;
    FakeFileChooser* file_ = nullptr;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<MeasuringSurfaceScope> measuring_;
};

TEST_F(RecentProjectsTest, OpenedAndSavedProjectsAreListedNewestFirstAcrossStarts) {
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(window_->findChild<QAction*>("mnuFileRecentSeparator")->isVisible());

    const std::string a = WriteProject("a.gwp", "a");
    // The ampersand is deliberate: in a menu text a single one marks a shortcut key, so the
    // caption has to double it.
    const std::string b = WriteProject("b & c.gwp", "b");
    OpenWithChooser(a);
    OpenWithChooser(b);
    const std::string saved = folder_.Dir().File("saved.gwp");
    file_->answers.push_back(saved);
    // The open project already has a file, yet this command asks the chooser and writes to the new
    // path.
    window_->findChild<QAction*>("mnuFileItem(3)")->trigger();
    ASSERT_TRUE(std::filesystem::exists(saved));

    // Newest first: the saved copy, then "b & c.gwp" with its ampersand doubled, then a.gwp, which
    // was opened first.
    const QStringList expected = {"&1 " + QString::fromStdString(saved),
                                  "&2 " + QString::fromStdString(folder_.Dir().File("b && c.gwp")),
                                  "&3 " + QString::fromStdString(a)};
    EXPECT_EQ(Shown(), expected);
    EXPECT_TRUE(window_->findChild<QAction*>("mnuFileRecentSeparator")->isVisible());
    // Between the project commands and Exit.
    const QList<QAction*> order = window_->findChild<QMenu*>("mnuFile")->actions();
    EXPECT_LT(order.indexOf(window_->findChild<QAction*>("mnuFileItem(4)")),
              order.indexOf(Item(0)));
    // actions() includes hidden entries, so Item(3) has a place in the order although only three
    // entries are shown.
    EXPECT_LT(order.indexOf(Item(3)),
              order.indexOf(window_->findChild<QAction*>("mnuFileItem(5)")));

    // The same list must come back from the settings store, since the new window has opened
    // nothing itself.
    Start();
    EXPECT_EQ(Shown(), expected);
    EXPECT_TRUE(feedback_.messages.empty());
}

TEST_F(RecentProjectsTest, ChoosingAnEntryOpensItAsOpenDoes) {
    const std::string a = WriteProject("a.gwp", "from a");
    const std::string b = WriteProject("b.gwp", "from b");
    OpenWithChooser(a);
    OpenWithChooser(b);
    Start();

    // The list is b, a at this point, so index 1 is the older project.
    Item(1)->trigger();  // a
    EXPECT_EQ(window_->Lettrix().SampleText, "from a");
    EXPECT_EQ(window_->Lettrix().Filename(), a);
    EXPECT_EQ(window_->windowTitle(), CaptionOf(a));
    EXPECT_EQ(Shown().first(), "&1 " + QString::fromStdString(a));
    // The chooser is new since Start(), so no calls means that the entry opened its file without
    // asking for one.
    EXPECT_TRUE(file_->calls.empty());
    EXPECT_TRUE(feedback_.messages.empty());
}

TEST_F(RecentProjectsTest, AMissingFileIsRemovedWithANoteAndNothingElseChanges) {
    const std::string a = WriteProject("a.gwp", "from a");
    const std::string gone = WriteProject("gone.gwp", "gone");
    OpenWithChooser(a);
    OpenWithChooser(gone);
    // Opening a.gwp again moves it to the top without a second entry, which leaves gone.gwp at
    // index 1 and a.gwp as the open project.
    OpenWithChooser(a);
    std::filesystem::remove(gone);

    Item(1)->trigger();
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Information);
    EXPECT_NE(feedback_.messages[0].text.find(gone), std::string::npos);
    EXPECT_NE(feedback_.messages[0].text.find("removed from the list of recent files"),
              std::string::npos);
    // Comparing the whole list shows both that the missing file went and that the other entry
    // moved up to number 1.
    EXPECT_EQ(Shown(), QStringList{"&1 " + QString::fromStdString(a)});
    EXPECT_EQ(window_->Lettrix().SampleText, "from a");
    EXPECT_EQ(window_->windowTitle(), CaptionOf(a));
}

TEST_F(RecentProjectsTest, ADamagedEntryStaysListedAfterTheUsualMessage) {
    const std::string damaged = WriteProject("damaged.gwp", "x");
    OpenWithChooser(damaged);
    // The temporary stream closes at the end of the statement, so the new content is on disk
    // before the entry is chosen.
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << "not a project";
    // Empties the window first, so that the title check below shows that the failed load left no
    // file name behind.
    window_->New();

    Item(0)->trigger();
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Error);
    EXPECT_NE(feedback_.messages[0].text.find("does not contain valid Glyphwright data"),
              std::string::npos);
    EXPECT_EQ(window_->windowTitle(), kTitle);
    // Unlike a missing file, one that exists but cannot be read keeps its place in the list.
    EXPECT_EQ(Shown().size(), 1);
}

TEST_F(RecentProjectsTest, TheCommandLineFileOpensUnderItsFullPath) {
    const std::string path = WriteProject("fonts/p.gwp", "from the command line");
    // The current folder belongs to the whole process. It is put back straight after the call,
    // before any check can fail.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Dir().Path());
    window_->OpenArgument("fonts/../fonts/p.gwp");
    std::filesystem::current_path(before);

    EXPECT_TRUE(feedback_.messages.empty());
    EXPECT_EQ(window_->Lettrix().SampleText, "from the command line");
    // The relative argument with its ".." must end up as the plain full path:
    // "fonts/../fonts/p.gwp" becomes fonts/p.gwp inside the test folder.
    EXPECT_EQ(window_->Lettrix().Filename(), path);
    EXPECT_EQ(window_->windowTitle(), CaptionOf(path));
    EXPECT_EQ(Shown(), QStringList{"&1 " + QString::fromStdString(path)});
}

TEST_F(RecentProjectsTest, ACommandLineFileThatCannotBeOpenedLeavesAnEmptyProject) {
    const std::string damaged = folder_.Dir().File("damaged.gwp");
    {
        // Right signature, then cut short: the fields read before the end stay assigned.
        Lettrix project;
        // Differs from the default sample, so text left over from the partial load would be caught
        // by the comparison with a new project below.
        project.SampleText = "partly read";
        project.SetFilename(damaged);
        FakeFeedback quiet;
        ASSERT_TRUE(project.Save(quiet));
        std::filesystem::resize_file(damaged, 200);
    }
    for (const std::string& path : {folder_.Dir().File("missing.gwp"), damaged}) {
        SCOPED_TRACE(path);
        Start();
        window_->OpenArgument(path);
        // The load's message only: what a failed load left is no work to be saved.
        ASSERT_EQ(feedback_.messages.size(), 1u);
        EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Error);
        // feedback_ outlives Start(), so without this the second round would count the first
        // round's message too.
        feedback_.messages.clear();
        EXPECT_FALSE(window_->IsModified());
        EXPECT_EQ(window_->windowTitle(), kTitle);
        EXPECT_EQ(window_->Lettrix().Filename(), "");
        EXPECT_EQ(window_->Lettrix().SampleText, Lettrix().SampleText);
    }
    // The store is kept between the starts, so one check at the end covers both files.
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(RecentProjectsTest, ACommandLineQebFontOpensInTheViewer) {
    // A font as Export writes it, under its own name and under one that does not say QEB.
    Lettrix font;
    font.SetChars("AB");
    // Encoded once with the first window's surface; the bytes are a copy and stay valid when
    // Start() replaces that window.
    const std::string bytes =
        EncodeProjectAsExported(font, window_->picTemp()->Surface(), true).Bytes;
    ASSERT_FALSE(bytes.empty());
    // The same bytes under three names: font.bin has to be recognised by its content, and FONT.QEB
    // must not fail over its capitals.
    for (const char* name : {"font.qeb", "font.bin", "FONT.QEB"}) {
        std::ofstream(folder_.Dir().File(name), std::ios::binary) << bytes;
    }
    // A file named .qeb that is no font: the viewer's message, and no viewer.
    std::ofstream(folder_.Dir().File("broken.qeb"), std::ios::binary) << "not a font";

    const struct {
        const char* name;
        bool shown;
    } cases[] = {{"font.qeb", true}, {"font.bin", true}, {"FONT.QEB", true}, {"broken.qeb", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        const std::string path = folder_.Dir().File(c.name);
        window_->OpenArgument(path);
        QApplication::processEvents();
        frmViewer* viewer = nullptr;
        // The window may own viewers that are not shown, so only a visible one counts. None
        // visible leaves the pointer null, which is what broken.qeb expects.
        for (frmViewer* candidate : window_->findChildren<frmViewer*>()) {
            viewer = candidate->isVisible() ? candidate : viewer;
        }
        EXPECT_EQ(viewer != nullptr, c.shown);
        if (viewer != nullptr) {
            EXPECT_TRUE(viewer->HasFont());
            // The characters come back as they were set before the export, so the viewer holds
            // this very font.
            EXPECT_EQ(viewer->Font().Chars, "AB");
            EXPECT_TRUE(viewer->windowTitle().endsWith(QString::fromStdString(c.name)))
                << viewer->windowTitle().toStdString();
            EXPECT_TRUE(feedback_.messages.empty());
        } else {
            ASSERT_EQ(feedback_.messages.size(), 1u);
            EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Error);
        }
        feedback_.messages.clear();
        // The main window keeps its empty project and lists no recent project.
        EXPECT_EQ(window_->windowTitle(), kTitle);
        EXPECT_EQ(window_->Lettrix().Filename(), "");
        // A font opened in the viewer is not a project, so it must not enter the recent list,
        // whether or not it could be read.
        EXPECT_TRUE(Shown().isEmpty());
    }
}

}  // namespace
