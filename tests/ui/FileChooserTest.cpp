// The file choosers: the Qt one driven by typing into it, and the main window's chooser as
// shared state that the export dialog and failed commands leave alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "FakeChoosers.h"
#include "SettingsFolder.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "platform/PathText.h"
#include "support/FakeFeedback.h"
#include "ui/ChosenFileName.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"

namespace {

// Checks how a typed file name becomes a chosen one, first on the naming function alone, then
// through the real Qt dialog, then in the main window with scripted choosers. Modal dialogs block
// their caller, so the answers are queued on a timer beforehand and run inside the dialog's own
// event loop. The main window tests save a project first, then read from the recorded calls which
// folder, name and filter the next chooser was given.
constexpr const char* kProjectFilter = "Glyphwright font (*.gwp)|*.gwp|All files (*.*)|*.*";

// Leaves a one-byte file. The temporary stream closes at the end of the statement, so the file is
// complete for the next line; the parent folder must already exist, as a failed open goes
// unreported.
void Touch(const std::string& path) {
    std::ofstream(path) << "x";
}

TEST(ChosenFileName, AnExistingNameIsTakenAsItStandsAndANewOneGetsTheDefaultExtension) {
    SettingsFolder folder;
    const std::string dir = folder.Dir().Path().string();
    Touch(dir + "/junk1");
    Touch(dir + "/font.gwp");
    std::filesystem::create_directory(dir + "/sub");
    const struct {
        const char* typed;
        const char* ext;
        const char* taken;
    } cases[] = {
        {"junk1", ".gwp", "junk1"},        // exists without an extension
        {"arial", ".gwp", "arial.gwp"},    // new, without extension
        {"font.gwp", ".gwp", "font.gwp"},  // exists
        {"new.txt", ".gwp", "new.txt"},    // has its own extension
        {"sub", ".gwp", "sub"},            // a folder, for the chooser to open
        {".hidden", ".gwp", ".hidden.gwp"},
        {"plain", "", "plain"},
    };
    // The full path is passed because the result depends on what exists in the folder: "arial"
    // becomes "arial.gwp" as no such file is there, while "junk1" stays as it is. In ".hidden" the
    // leading dot does not count as the start of an extension.
    for (const auto& c : cases) {
        const QString base = QString::fromStdString(dir) + '/';
        EXPECT_EQ(ChosenFileName::WithDefaultExtension(base + c.typed, c.ext), base + c.taken)
            << c.typed;
    }
    EXPECT_EQ(ChosenFileName::Pattern("*.*"), "*");
    EXPECT_EQ(ChosenFileName::Pattern("*.gwp"), "*.gwp");
}

// Runs the real Qt chooser on a folder holding one file without an extension and one project file.
// Show answers the dialog while the chooser call is blocked, and TypeAndEnter is the usual answer.
class QtChooserTest : public ::testing::Test {
  protected:
    QtChooserTest() : dir_(folder_.Dir().Path().string()) {
        Touch(dir_ + "/junk1");
        Touch(dir_ + "/other.gwp");
        chooser_ = NewQtFileChooser();
        chooser_->Filter = kProjectFilter;
        chooser_->DefaultExt = ".gwp";
        chooser_->InitDir = dir_;
    }

    // Shows the chooser and answers it with answer, given the dialog as it is on the screen.
    bool Show(bool save, const std::function<void(QFileDialog&)>& answer) {
        bool answered = false;
        // Queued before the chooser opens; it fires once the dialog's event loop runs. A failed
        // ASSERT in here leaves only this lambda, so answered stays false and the check after the
        // call reports it.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
            answered = true;
            // An answer that does not close the dialog, such as one that only looks at the list,
            // ends as a cancel.
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        // Whatever goes wrong, no box is left waiting for an answer.
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        // The timer repeats, so boxes stacked on each other are closed one per timeout. It stops
        // when Show returns.
        watchdog.start(8000);
        const bool chosen = save ? chooser_->ShowSave() : chooser_->ShowOpen();
        EXPECT_TRUE(answered);
        return chosen;
    }

    static void TypeAndEnter(QFileDialog& dialog, const QString& name) {
        auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        // The folder is read in the background; a user types once it is shown.
        auto* list = dialog.findChild<QListView*>("listView");
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(
            QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) > 0; }));
        // The first row may arrive before the rest of the folder, hence a little more time.
        QTest::qWait(50);
        edit->setFocus();
        // Typing replaces the selection, so a name proposed from an earlier call is not kept in
        // front of the new one.
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    SettingsFolder folder_;
    const std::string dir_;
    std::unique_ptr<FileChooser> chooser_;
};

TEST_F(QtChooserTest, AllFilesListsNamesWithoutAnExtension) {
    Show(false, [](QFileDialog& dialog) {
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        // The project filter comes first in kProjectFilter, so one step down reaches the second
        // entry.
        QTest::keyClick(types, Qt::Key_Down);  // "All files"
        EXPECT_TRUE(dialog.selectedNameFilter().startsWith("All files"));
        auto* list = dialog.findChild<QListView*>("listView");
        ASSERT_NE(list, nullptr);
        const auto listed = [list](const QString& name) {
            const QAbstractItemModel* model = list->model();
            for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
                if (model->index(row, 0, list->rootIndex()).data().toString() == name) {
                    return true;
                }
            }
            return false;
        };
        // Polled, as the list is filled in the background. junk1 would not match *.gwp, so seeing
        // it shows that the filter changed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed("junk1") && listed("other.gwp"); }));
    });
}

TEST_F(QtChooserTest, ATypedNameThatExistsIsTakenAsItStands) {
    chooser_->Flags = FileChooser::FileMustExist | FileChooser::PathMustExist;
    EXPECT_TRUE(Show(false, [](QFileDialog& dialog) { TypeAndEnter(dialog, "junk1"); }));
    EXPECT_EQ(chooser_->FileName, dir_ + "/junk1");
    // A name without extension that does not exist is looked for with the default one.
    EXPECT_TRUE(Show(false, [](QFileDialog& dialog) { TypeAndEnter(dialog, "other"); }));
    EXPECT_EQ(chooser_->FileName, dir_ + "/other.gwp");
    // Saving under a new name without extension adds it too.
    chooser_->Flags = FileChooser::PathMustExist;
    // Drops other.gwp, left from the last choice, so that saving starts without a proposed name.
    chooser_->FileName.clear();
    EXPECT_TRUE(Show(true, [](QFileDialog& dialog) { TypeAndEnter(dialog, "fresh"); }));
    EXPECT_EQ(chooser_->FileName, dir_ + "/fresh.gwp");
}

// --- The main window's chooser ------------------------------------------------------------------

class SharedChooserTest : public ::testing::Test {
  protected:
    // The window takes ownership of the choosers, so the plain pointers are taken before the moves
    // and stay good only while it lives.
    SharedChooserTest() {
        Choosers choosers;
        auto file = std::make_unique<FakeFileChooser>();
        auto exportFile = std::make_unique<FakeFileChooser>();
        file_ = file.get();
        export_ = exportFile.get();
        choosers.File = std::move(file);
        choosers.ExportFile = std::move(exportFile);
        choosers.Font = std::make_unique<FakeFontChooser>();
        window_ = std::make_unique<frmMain>(feedback_, std::move(choosers));
        measuring_ = std::make_unique<MeasuringSurfaceScope>(window_->picTemp()->Surface());
        window_->show();
        QApplication::setActiveWindow(window_.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // A subfolder, so that the remembered folder can be told from the test folder itself.
        project_ = folder_.Dir().File("fonts/saved.gwp");
        std::filesystem::create_directories(folder_.Dir().File("fonts"));
    }

    void ClickButton(const char* name) {
        QTest::mouseClick(window_->findChild<QToolButton*>(name), Qt::LeftButton);
    }

    // Saves the project under project_ through Save as.
    void SaveAsProject() {
        // The project has no file name yet, so Save asks the chooser. The single answer is used up
        // here; later shows without a new answer are cancelled but still recorded.
        file_->answers = {project_};
        ClickButton("Save");
        ASSERT_EQ(window_->Lettrix().Filename(), project_);
    }

    SettingsFolder folder_;
    FakeFeedback feedback_;
    FakeFileChooser* file_ = nullptr;
    FakeFileChooser* export_ = nullptr;
    std::unique_ptr<frmMain> window_;
    // Declared after window_ so that it is destroyed first, as it refers to a surface the window
    // owns.
    std::unique_ptr<MeasuringSurfaceScope> measuring_;
    std::string project_;
};

// The export dialog is opened with F6, which returns only when Escape has closed it, so the steps
// inside it are queued first. Afterwards the window's own chooser must show no trace of the QEB
// path.
TEST_F(SharedChooserTest, TheExportDialogsBrowsePicturesUseItsOwnChooser) {
    SaveAsProject();
    bool browsed = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        export_->answers = {folder_.Dir().File("out.qeb")};
        QWidget* browse = dialog->findChild<QWidget*>("picBrowse(2)");
        ASSERT_NE(browse, nullptr);
        QTest::mouseClick(browse, Qt::LeftButton);
        // The count is taken from the export chooser's record, so a click that went to the
        // window's chooser would leave this false.
        browsed = export_->calls.size() == 1;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::keyClick(window_.get(), Qt::Key_F6);
    EXPECT_TRUE(browsed);

    // Background offers pictures; Open proposes the project, not the QEB file.
    file_->calls.clear();
    // No answer is scripted, so this and the Open below are cancelled; only what they asked for
    // matters.
    window_->findChild<QAction*>("mnuSampleBgItem(0)")->trigger();
    ASSERT_EQ(file_->calls.size(), 1u);
    EXPECT_NE(file_->calls[0].filter.find("*.png"), std::string::npos);
    EXPECT_EQ(file_->calls[0].filter.find("*.gwp"), std::string::npos);
    EXPECT_EQ(file_->calls[0].filter.find("*.qeb"), std::string::npos);
    ClickButton("Open");
    ASSERT_EQ(file_->calls.size(), 2u);
    EXPECT_EQ(file_->calls[1].filter, kProjectFilter);
    EXPECT_EQ(file_->calls[1].fileName.find(".qeb"), std::string::npos);
    EXPECT_EQ(file_->calls[1].initDir, folder_.Dir().File("fonts"));
}

// Each case fails in its own way: a missing folder, a place where no file can be made, a missing
// file, and a file that is no picture. The same window serves them all, so a folder wrongly
// remembered in one case would also show in the next.
TEST_F(SharedChooserTest, OnlyFoldersACommandSucceededInAreRemembered) {
    SaveAsProject();
    Touch(folder_.Dir().File("fonts/notes.txt"));
    const std::string good = folder_.Dir().File("fonts");
    struct Case {
        const char* command;
        std::string answer;  // a name the command fails with
    };
    const Case cases[] = {
        {"Save as", folder_.Dir().File("missing/folder/x.gwp")},
        {"Save as", "/proc/glyphwright-test.gwp"},
        {"Open", folder_.Dir().File("missing/x.gwp")},
        {"Background", folder_.Dir().File("fonts/notes.txt")},  // not a picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.answer);
        feedback_.messages.clear();
        file_->answers = {c.answer};
        if (std::string(c.command) == "Save as") {
            window_->SaveAs();
        } else if (std::string(c.command) == "Open") {
            ClickButton("Open");
        } else {
            window_->findChild<QAction*>("mnuSampleBgItem(0)")->trigger();
        }
        // The next chooser neither opens in the failed folder nor proposes the failed name.
        file_->calls.clear();
        // The failed command used up the answer, so this Open is cancelled and changes nothing; it
        // only records what was proposed.
        ClickButton("Open");
        ASSERT_EQ(file_->calls.size(), 1u);
        EXPECT_EQ(file_->calls[0].initDir, good);
        EXPECT_NE(file_->calls[0].fileName, c.answer);
    }
}

}  // namespace
