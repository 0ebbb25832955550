// Font > Font file... in the main window: the typeface list, the names, saving and opening.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>

#include "cli/CliRun.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "platform/Ansi.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "support/FontMaker.h"
#include "ui/FakeChoosers.h"
#include "ui/MainWindowSetUp.h"
#include "ui/SettingsFolder.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"

namespace {

namespace fs = std::filesystem;

class FontFileTest : public ::testing::Test {
  protected:
    FontFileTest() {
        window_ = MakeMainWindow(feedback_, &file_);
        measuring_ = std::make_unique<MeasuringSurfaceScope>(window_->picTemp()->Surface());
        fs::create_directories(settings_.Dir().Path() / "fonts");
        // Builds a font file from the DejaVu Sans file at this fixed path under a family name of
        // its own, so a match on "Glyphwright Test Face" can't come from the installed DejaVu
        // Sans. The target folder must exist by now, hence the directory call above.
        MakeFont(GW_SOURCE_DIR, {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font_,
                                 "Glyphwright Test Face"});
        // The first activation fills the typeface list.
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QApplication::processEvents();
    }

    // A test may pick another code page, as PageItem(0) does with 1250. The page is set through a
    // static call rather than on the window, so it is put back to 1252 here for the tests that
    // follow.
    ~FontFileTest() override { Ansi::UsePage(1252); }

    // The ASSERT leaves only this helper when the action is missing. The calling test carries on,
    // with the failure recorded.
    void Trigger(const char* name) {
        QAction* action = window_->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // The index is part of the action's object name, such as "mnuFontCPItem(0)". The result isn't
    // checked for null, so the index must belong to an existing item.
    void PageItem(int index) {
        window_->findChild<QAction*>(QStringLiteral("mnuFontCPItem(%1)").arg(index))->trigger();
    }
    QComboBox* Fonts() { return window_->findChild<QComboBox*>(QStringLiteral("cbxFonts")); }

    SettingsFolder settings_;
    FakeFeedback feedback_;
    FakeFileChooser* file_ = nullptr;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<MeasuringSurfaceScope> measuring_;
    // Initialised from settings_, so it must stay declared after it. This is only the path: the
    // constructor body writes the file.
    std::string font_ = settings_.Dir().File("fonts/face.ttf");
};

TEST_F(FontFileTest, TheFilesFamilyIsTheProjectsFaceUntilAnInstalledOneIsChosen) {
    // Answers are queued before the command that asks for them, because the chooser is consulted
    // while the command runs.
    file_->answers.push_back(font_);
    Trigger("mnuFontFile");
    Lettrix& project = window_->Lettrix();
    EXPECT_EQ(project.TTFName(), "Glyphwright Test Face");
    EXPECT_EQ(project.Settings.FontFile, font_);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the name open.
    EXPECT_EQ(project.VariableName().rfind("glyphwrightTestFace", 0), 0u) << project.VariableName();
    EXPECT_EQ(Fonts()->currentText(), QStringLiteral("Glyphwright Test Face (font file face.ttf)"));
    EXPECT_TRUE(feedback_.messages.empty());

    // Saved beside the project, relative to it; opened again as it was.
    const std::string path = settings_.Dir().File("p.gwp");
    file_->answers.push_back(path);
    window_->SaveAs();
    // The line breaks on both sides pin a whole line. The project lies in the settings folder and
    // the font in its "fonts" subfolder, so the absolute path held in memory becomes
    // "fonts/face.ttf" on disk.
    EXPECT_NE(ReadBytes(settings_.Dir().File("p.gwx")).find("\r\nfont-file fonts/face.ttf\r\n"),
              std::string::npos);
    // Clears the file and its list entry first, so that what is seen after Open must have come
    // from the saved project.
    window_->New();
    EXPECT_EQ(window_->Lettrix().Settings.FontFile, "");
    EXPECT_EQ(Fonts()->findText(QStringLiteral("Glyphwright Test Face (font file face.ttf)")), -1);
    file_->answers.push_back(path);
    window_->Open();
    EXPECT_EQ(window_->Lettrix().Settings.FontFile, font_);
    EXPECT_EQ(window_->Lettrix().TTFName(), "Glyphwright Test Face");
    EXPECT_EQ(Fonts()->currentText(), QStringLiteral("Glyphwright Test Face (font file face.ttf)"));
    EXPECT_FALSE(window_->IsModified());

    // An installed face from the list leaves the file.
    Fonts()->setCurrentIndex(Fonts()->findText(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(window_->Lettrix().TTFName(), "DejaVu Sans");
    EXPECT_EQ(window_->Lettrix().Settings.FontFile, "");
    EXPECT_EQ(Fonts()->findText(QStringLiteral("Glyphwright Test Face (font file face.ttf)")), -1);
    EXPECT_TRUE(feedback_.messages.empty());
}

TEST_F(FontFileTest, AFileThatIsNotAFontOrIsGoneIsNamed) {
    // The name ends in .ttf but the content is plain text, so the refusal has to come from reading
    // the file.
    WriteBytes(settings_.Dir().File("fonts/junk.ttf"), "not a font");
    file_->answers.push_back(settings_.Dir().File("fonts/junk.ttf"));
    Trigger("mnuFontFile");
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_NE(feedback_.messages[0].text.find("junk.ttf is not a TrueType or OpenType font"),
              std::string::npos);
    EXPECT_EQ(window_->Lettrix().Settings.FontFile, "");

    // A project whose file is gone opens, says so, and keeps naming it.
    file_->answers.push_back(font_);
    Trigger("mnuFontFile");
    const std::string path = settings_.Dir().File("p.gwp");
    file_->answers.push_back(path);
    window_->SaveAs();
    fs::remove(font_);
    // Drops the message about junk.ttf, so that the count below covers Open alone.
    feedback_.messages.clear();
    file_->answers.push_back(path);
    window_->Open();
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_NE(feedback_.messages[0].text.find("font file cannot be used"), std::string::npos);
    EXPECT_NE(feedback_.messages[0].text.find(font_), std::string::npos);
    EXPECT_EQ(window_->Lettrix().Settings.FontFile, font_);
    EXPECT_EQ(window_->Lettrix().TTFName(), "Glyphwright Test Face");
}

// The same project made in the window and by new and set describes itself the same way.
TEST_F(FontFileTest, NewAndSetMakeTheProjectTheWindowMakes) {
    window_->New();
    PageItem(0);  // Central European (1250)
    Fonts()->setCurrentIndex(Fonts()->findText(QStringLiteral("DejaVu Sans")));
    QLineEdit* size = window_->findChild<QComboBox*>(QStringLiteral("cbxSize"))->lineEdit();
    QTest::mouseClick(size, Qt::LeftButton);
    // Selects the present size so that the typed digits replace it instead of being inserted into
    // it.
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("14"));
    QApplication::processEvents();
    Trigger("mnuFontItem(3)");  // Bold
    file_->answers.push_back(settings_.Dir().File("window.gwp"));
    window_->SaveAs();

    // Goes on from the project just saved: size 14, Bold and page 1250 carry over and only the
    // face changes. The second command line project therefore names all of these as well.
    file_->answers.push_back(font_);
    Trigger("mnuFontFile");
    file_->answers.push_back(settings_.Dir().File("window-file.gwp"));
    window_->SaveAs();

    const auto& dir = settings_.Dir().Path();
    ASSERT_EQ(RunCli({"new", "cli.gwp", "--face", "DejaVu Sans", "--size", "14"}, dir).code, 0);
    // This project gets bold and the code page through set, while the next passes everything to
    // new, so both routes are compared with the window.
    ASSERT_EQ(RunCli({"set", "cli.gwp", "Bold=yes", "codepage=1250"}, dir).code, 0);
    ASSERT_EQ(RunCli({"new", "cli-file.gwp", "--font-file", font_, "--size", "14", "--bold",
                      "--codepage", "1250"},
                     dir)
                  .code,
              0);
    // Returns a project's description without "File", which differs between the compared projects
    // by name alone. The check for "FontFile" matters because two descriptions that both lacked it
    // would still compare equal.
    const auto info = [&](const char* project) {
        const CliResult r = RunCli({"info", project, "--json"}, dir);
        EXPECT_EQ(r.code, 0) << r.err;
        QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
        EXPECT_TRUE(json.contains(QStringLiteral("FontFile")));
        json.remove(QStringLiteral("File"));
        return json;
    };
    EXPECT_EQ(info("cli.gwp"), info("window.gwp"));
    EXPECT_EQ(info("cli-file.gwp"), info("window-file.gwp"));
    EXPECT_EQ(info("cli-file.gwp")[QStringLiteral("FontFile")].toString(),
              QStringLiteral("fonts/face.ttf"));
}

}  // namespace
