// The main window driven through its controls, with fake choosers and feedback and the
// settings store in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "MainWindowSetUp.h"
#include "SettingsFolder.h"
#include "UiDriving.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/Version.h"
#include "platform/SettingsStore.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"
#include "ui/FakeChoosers.h"
#include "ui/Preview.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"

namespace {

// Works the main window from outside, finding its controls by object name, and checks that the
// project, the controls, the drawn surfaces and the stored settings agree afterwards. The fixture
// builds the window without showing it; tests that need fonts and drawings call Activate() first,
// because the first activation fills the face list. Answers for the fake choosers and the feedback
// are queued before the action that uses them, and the calls and messages they record are read
// after it. WithDialog takes the steps inside a dialog first and the action that opens it second.
const QString kTitle = QString::fromLatin1(Version::TitleText);

class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest() {
        window_ = MakeMainWindow(feedback_, &file_, &font_);
        measuring_ = std::make_unique<MeasuringSurfaceScope>(window_->picTemp()->Surface());
    }

    // Shows the window, makes it the active one and lets the pending events run, so that the
    // first-activation work is done on return. A failed ASSERT here ends only this helper, not the
    // test that called it.
    void Activate() {
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QApplication::processEvents();
        ASSERT_GT(Find<QComboBox>("cbxFonts")->count(), 0) << "first activation did not run";
    }

    // Resizes the window and waits until it has the size: a window manager answers in its own
    // time, the offscreen screen at once.
    bool Resize(int width, int height) {
        window_->resize(width, height);
        // Gives up when qWaitFor times out and returns false, so callers must assert the result
        // before they measure anything.
        const bool sized = QTest::qWaitFor([&] { return window_->size() == QSize(width, height); });
        QApplication::processEvents();
        return sized;
    }

    template <typename T>
    T* Find(const char* name) const {
        // The leading :: is needed: inside the class the plain name would find this member
        // template and not the free function.
        return ::Find<T>(*window_, name);
    }
    QAction* Action(const char* name) const { return Find<QAction>(name); }
    QComboBox* SizeBox() const { return Find<QComboBox>("cbxSize"); }

    // Sends the focus-out event straight to the line edit, so leaving the box works without the
    // window system having to move the real focus.
    void LeaveSizeBox() {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(SizeBox()->lineEdit(), &out);
    }

    // Selecting the old text first makes the first character replace it. The characters go in as
    // separate key presses, so the box holds "1" for a moment before it holds "14". The key code
    // may be 0 because the line edit inserts the text of the event.
    void TypeIntoSizeBox(const QString& text) {
        QLineEdit* edit = SizeBox()->lineEdit();
        edit->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }

    // The members are built from here down, before the constructor body makes the window, so the
    // temporary settings folder is in place by then. They are destroyed from the bottom up:
    // measuring_ goes before the window it borrows a surface from, and the window before the
    // feedback it was given.
    SettingsFolder settings_;
    TempDir dir_;
    FakeFeedback feedback_;
    FakeFileChooser* file_ = nullptr;
    FakeFontChooser* font_ = nullptr;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<MeasuringSurfaceScope> measuring_;
};

TEST_F(MainWindowTest, TheFirstActivationSelectsTheDesignedFaceAndDraws) {
    Activate();
    // Where "Arial" is not installed, the face the system draws in its place.
    const QString face = QFontInfo(QFont("Arial")).family();
    EXPECT_EQ(Find<QComboBox>("cbxFonts")->currentText(), face);
    EXPECT_EQ(QString::fromStdString(window_->Lettrix().TTFName()), face);
    EXPECT_EQ(window_->Lettrix().Name(), window_->Lettrix().TTFName());
    EXPECT_EQ(SizeBox()->currentText(), "9.75");
    EXPECT_FALSE(window_->Lettrix().Obsolete);

    // Black text on green across the strip, black text on white in the sample.
    const QtSurface& strip = Find<SurfaceWidget>("picFont")->Surface();
    const QtSurface& sample = Find<SurfaceWidget>("picSample")->Surface();
    // Counts exact colour matches only, so blended pixels at the edges of letters do not add to
    // either count. The limit of 100 is low enough not to depend on which face is installed.
    const auto count = [](const QtSurface& s, int32_t color) {
        std::vector<uint32_t> pixels;
        s.ReadPixels(pixels);
        return std::count(pixels.begin(), pixels.end(), static_cast<uint32_t>(color));
    };
    EXPECT_GT(count(strip, 0x000000), 100);
    EXPECT_GT(count(strip, 0x00FF00), 100);
    EXPECT_GT(count(sample, 0x000000), 100);
    // A strip longer than its panel is exactly as wide as its text; a short set gives a strip as
    // wide as the panel instead, as the character set test shows.
    EXPECT_EQ(strip.Width(), strip.TextWidth(window_->Lettrix().FontChars()));
    // The designed window is narrower than the default set's strip.
    QScrollBar* bar = Find<QScrollBar>("hsbFont");
    EXPECT_TRUE(bar->isEnabled());
    // The range is what sticks out of the panel: a strip of 1200 pixels in a panel of 500 would
    // give 700.
    EXPECT_EQ(bar->maximum(), strip.Width() - Find<QWidget>("picPanelFontClient")->width());
    EXPECT_TRUE(feedback_.messages.empty());
}

TEST_F(MainWindowTest, StartsCentredAtTheDesignedSizeAndStoresItsPlacementOnClosing) {
    EXPECT_FALSE(window_->isMaximized());
    // The panel's height in pixels is a fifteenth of the value stored on closing: 900 there is 60
    // here.
    EXPECT_EQ(Find<QWidget>("picPanelFont")->height(), 900 / 15);
    Activate();
    // Closing is what writes the placement, so the settings can only be read after it.
    window_->close();
    EXPECT_EQ(SettingsStore::GetSetting("Glyphwright", "Forms", "frmMain.HResizer"), "900");
    EXPECT_EQ(SettingsStore::GetSetting("Glyphwright", "Forms", "Main.WindowState"), "0");
    EXPECT_FALSE(SettingsStore::GetSetting("Glyphwright", "Forms", "Main.Position").empty());
}

// Growing the window, or the sample area alone, draws the sample again at its new size, so
// what did not fit before shows.
TEST_F(MainWindowTest, TheSampleAreaIsRedrawnWhenItGrows) {
    // 120 wide letters and 40 more lines overflow the area in both directions, so growing it in
    // either one uncovers text. The text is set before the activation so that the first drawing
    // already has it.
    std::string sample(120, 'W');
    for (int line = 0; line < 40; ++line) {
        sample += "\r\nline " + std::to_string(line);
    }
    window_->Lettrix().SampleText = sample;
    Activate();
    auto* picSample = Find<SurfaceWidget>("picSample");
    // The cases build on each other: the second starts from the 900 by 700 window the first one
    // left and adds height only.
    const struct {
        const char* what;
        std::function<void()> grow;
    } cases[] = {
        {"wider and taller", [&] { ASSERT_TRUE(Resize(900, 700)); }},
        {"taller still", [&] { ASSERT_TRUE(Resize(900, 800)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the window grows, since the wait below compares the new height with it.
        const QSize before = picSample->size();
        c.grow();
        // Under a window manager the panels may follow the window's new size an event later.
        ASSERT_TRUE(QTest::qWaitFor([&] { return picSample->height() > before.height(); }))
            << picSample->height() << " after " << before.height();
        QApplication::processEvents();
        // Draws the same project on a new surface of the same size and background and compares the
        // images. A sample that was only stretched or left as it was would differ from it.
        QtSurface fresh;
        fresh.SetBackColor(0xFFFFFF);
        fresh.SetSize(picSample->Surface().Width(), picSample->Surface().Height());
        Preview::DrawSample(window_->Lettrix(), fresh);
        EXPECT_TRUE(picSample->Surface().Image() == fresh.Image());
    }
}

// At the window's designed size every toolbar button shows; none hides behind the overflow.
TEST_F(MainWindowTest, EveryToolbarButtonShowsAtTheDefaultSize) {
    Activate();
    // The rest holds for this width only, so a window of another width ends the test here.
    ASSERT_EQ(window_->width(), 506);
    auto* bar = Find<QToolBar>("barBar");
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        SCOPED_TRACE(action->objectName().toStdString());
        QWidget* widget = bar->widgetForAction(action);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        // QRect::right() is the last column inside the rectangle, on both sides of the comparison,
        // so a button that ends exactly at the edge still passes.
        EXPECT_LE(widget->geometry().right(), bar->contentsRect().right());
    }
    // The loop above walks only the actions that are in the bar and could not notice a missing
    // one, so Preview is looked up by name.
    EXPECT_NE(bar->widgetForAction(Action("Preview")), nullptr);
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        // Qt gives its own overflow button this object name.
        if (button->objectName() == QStringLiteral("qt_toolbar_ext_button")) {
            EXPECT_FALSE(button->isVisible()) << "the overflow arrow shows";
        }
    }
}

TEST_F(MainWindowTest, ToolbarMenuAndProjectAgreeOnTheStyles) {
    Activate();
    struct Style {
        const char* button;
        const char* entry;
        // A pointer to the getter lets one loop ask the project about three different styles.
        bool (Lettrix::*flag)() const;
    };
    const Style styles[] = {{"Bold", "mnuFontItem(3)", &Lettrix::Bold},
                            {"Italic", "mnuFontItem(4)", &Lettrix::Italic},
                            {"Underline", "mnuFontItem(5)", &Lettrix::Underline}};
    for (const Style& style : styles) {
        SCOPED_TRACE(style.button);
        QToolButton* button = Find<QToolButton>(style.button);
        QAction* entry = Action(style.entry);
        ASSERT_TRUE(entry->isCheckable());
        // One state is kept in three places: the project's flag, the tick in the menu and the
        // pressed button.
        const auto agree = [&](bool on) {
            EXPECT_EQ((window_->Lettrix().*style.flag)(), on);
            EXPECT_EQ(entry->isChecked(), on);
            EXPECT_EQ(button->isChecked(), on);
        };
        // On by button, off by menu, on by menu, off by button: both controls switch in both
        // directions. The style ends switched off, so the next one starts from a plain font.
        button->click();
        agree(true);
        entry->trigger();
        agree(false);
        entry->trigger();
        agree(true);
        button->click();
        agree(false);
    }
    // The derived names follow the style.
    Find<QToolButton>("Bold")->click();
    // Bold is the only style on at this point, so its letter is the last one of the name.
    EXPECT_EQ(window_->Lettrix().VariableName().back(), 'b');
}

// Face, style and size changes bring along only the names the user has not chosen.
TEST_F(MainWindowTest, CustomNamesStayAndTheOthersFollow) {
    Activate();
    QComboBox* faces = Find<QComboBox>("cbxFonts");
    ASSERT_GE(faces->count(), 2);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the signal is sent by hand.
    const auto pickFace = [&](int index) {
        faces->setCurrentIndex(index);
        emit faces->activated(index);
    };
    // Compares the stored names with freshly calculated ones, so no expected name has to be
    // spelled out for whatever faces are installed.
    const auto derivedNamesFollow = [&] {
        const Lettrix& p = window_->Lettrix();
        EXPECT_EQ(p.VariableName(), p.CalculateVariableName());
        EXPECT_EQ(p.GP32FileName(), p.CalculateGP32FileName());
    };
    window_->Lettrix().SetName("My font");
    pickFace(1);
    Find<QToolButton>("Bold")->click();
    EXPECT_EQ(window_->Lettrix().Name(), "My font");
    derivedNamesFollow();

    // Giving the project the face's own name makes the name follow the face again, as the next
    // pick shows, while the GP32 file name now becomes the chosen one.
    window_->Lettrix().SetName(window_->Lettrix().TTFName());
    window_->Lettrix().SetGP32FileName("mine");
    pickFace(0);
    EXPECT_EQ(window_->Lettrix().Name(), faces->itemText(0).toStdString());
    EXPECT_EQ(window_->Lettrix().GP32FileName(), "mine");
    Find<QToolButton>("Italic")->click();
    EXPECT_EQ(window_->Lettrix().Name(), faces->itemText(0).toStdString());
    EXPECT_EQ(window_->Lettrix().VariableName(), window_->Lettrix().CalculateVariableName());
    EXPECT_EQ(window_->Lettrix().GP32FileName(), "mine");
}

TEST_F(MainWindowTest, APickedSizeIsStoredAsTheSurfaceReportsItAndShownOnLeaving) {
    Activate();
    struct Case {
        const char* picked;
        float stored;
        const char* shown;
    };
    // The stored sizes are the nearest multiples of 0.75 point, which is one pixel at 96 dpi: 10
    // becomes 13 pixels or 9.75, 11 becomes 15 pixels or 11.25, and 12 is 16 pixels exactly.
    const Case cases[] = {{"10", 9.75f, "9.75"}, {"11", 11.25f, "11.25"}, {"12", 12.0f, "12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        QComboBox* box = SizeBox();
        const int index = box->findText(c.picked);
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
        EXPECT_EQ(window_->Lettrix().Size(), c.stored);
        // The box keeps the picked text until the focus leaves it; only then does it show the size
        // that was stored.
        EXPECT_EQ(box->currentText(), c.picked);
        LeaveSizeBox();
        EXPECT_EQ(box->currentText(), c.shown);
    }
    // The last case left a plain font of size 12, and without a style letter the variable name
    // ends in the size.
    EXPECT_EQ(
        window_->Lettrix().VariableName().substr(window_->Lettrix().VariableName().size() - 2),
        "12");
}

TEST_F(MainWindowTest, OnlyTypedPositiveNumbersChangeTheSize) {
    Activate();
    struct Case {
        const char* typed;
        float stored;
    };
    // "14" has to stay last: it is the only text that changes the size, and the rows before it
    // expect the 9.75 the window started with. 14 points come to 19 pixels of 0.75, which is
    // 14.25.
    const Case cases[] = {
        {"ab", 9.75f}, {"x1", 9.75f}, {"0", 9.75f}, {"-3", 9.75f}, {"14", 14.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        window_->UpdateFontControls(false, true);
        const std::string name = window_->Lettrix().VariableName();
        TypeIntoSizeBox(QString::fromLatin1(c.typed));
        EXPECT_EQ(window_->Lettrix().Size(), c.stored);
        // Comparing floats with == is exact here, because 9.75 and 14.25 have exact binary forms.
        if (c.stored == 9.75f) {
            EXPECT_EQ(window_->Lettrix().VariableName(), name);
        }
        LeaveSizeBox();
        // Refused text does not stay in the box: leaving it brings back the stored size, written
        // in the current locale.
        EXPECT_EQ(SizeBox()->currentText(), QLocale().toString(c.stored));
    }
}

TEST_F(MainWindowTest, TheCharacterSetDialogWritesOnlyOnOk) {
    Activate();
    const std::string before = window_->Lettrix().Chars();
    // In this dialog cmdCommands(0) is OK and cmdCommands(1) is Cancel; the postprocessing dialog
    // numbers them the other way round.
    const auto type = [](QWidget& dialog, const char* button) {
        auto* text = dialog.findChild<QPlainTextEdit*>("txtText");
        ASSERT_NE(text, nullptr);
        text->setPlainText("XYZ");
        dialog.findChild<QPushButton*>(button)->click();
    };
    WithDialog([&](QWidget& d) { type(d, "cmdCommands(1)"); },
               [&] { Action("mnuFontCSItem(0)")->trigger(); });
    EXPECT_EQ(window_->Lettrix().Chars(), before);

    WithDialog([&](QWidget& d) { type(d, "cmdCommands(0)"); },
               [&] { Action("mnuFontCSItem(0)")->trigger(); });
    EXPECT_EQ(window_->Lettrix().Chars(), "XYZ");
    // Three letters are narrower than the panel, so the strip is widened to fill it.
    EXPECT_EQ(Find<SurfaceWidget>("picFont")->Surface().Width(),
              Find<QWidget>("picPanelFontClient")->width());

    // The Default entry brings back the set the window started with, without a dialog.
    Action("mnuFontCSItem(1)")->trigger();
    EXPECT_EQ(window_->Lettrix().Chars(), before);
}

// The project file drops a space at either end of the set when it is opened again: the window
// says so when such a set is entered, and stays quiet for a space between other characters.
TEST_F(MainWindowTest, ACharacterSetWithASpaceAtEitherEndIsToldToMove) {
    Activate();
    const struct {
        const char* typed;
        bool told;
    } cases[] = {{" XYZ", true}, {"XYZ ", true}, {"X YZ", false}, {"XYZ", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages pile up in the fake, so they are cleared to let the count below belong to this
        // case alone.
        feedback_.messages.clear();
        WithDialog(
            [&](QWidget& d) {
                d.findChild<QPlainTextEdit*>("txtText")->setPlainText(QString::fromLatin1(c.typed));
                d.findChild<QPushButton*>("cmdCommands(0)")->click();
            },
            [&] { Action("mnuFontCSItem(0)")->trigger(); });
        // The message is only a notice: the set is stored as typed, spaces included, whether or
        // not it appears.
        EXPECT_EQ(window_->Lettrix().Chars(), c.typed);
        ASSERT_EQ(feedback_.messages.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_NE(feedback_.messages[0].text.find("space"), std::string::npos);
        }
    }
}

TEST_F(MainWindowTest, OpenShowsThePathInTheCaptionAndNewTakesItAway) {
    Activate();
    // The path has a hyphen and round brackets on purpose. The caption shows them as a space and
    // square brackets, while Filename() keeps the path as it is on disk.
    const std::string path = WriteProject(dir_.File("My-Fonts/arial (2).gwp"), "loaded");
    file_->answers.push_back(path);
    Action("mnuFileItem(1)")->trigger();

    ASSERT_EQ(file_->calls.size(), 1u);
    EXPECT_FALSE(file_->calls[0].save);
    EXPECT_EQ(file_->calls[0].flags, 6148);
    EXPECT_EQ(file_->calls[0].defaultExt, ".gwp");
    EXPECT_EQ(file_->calls[0].filter, "Glyphwright font (*.gwp)|*.gwp|All files (*.*)|*.*");
    EXPECT_EQ(window_->Lettrix().SampleText, "loaded");
    EXPECT_EQ(window_->Lettrix().Filename(), path);
    const QString caption = window_->windowTitle();
    EXPECT_TRUE(caption.startsWith(kTitle + " - ")) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith("/My Fonts/arial [2].gwp")) << caption.toStdString();

    Find<QToolButton>("New")->click();
    EXPECT_EQ(window_->windowTitle(), kTitle);
    EXPECT_EQ(window_->Lettrix().Filename(), "");
    EXPECT_NE(window_->Lettrix().SampleText, "loaded");
}

TEST_F(MainWindowTest, AFailedOrCancelledOpenChangesNeitherProjectNorCaption) {
    Activate();
    window_->Lettrix().SampleText = "mine";
    const std::string damaged = dir_.File("damaged.gwp");
    std::ofstream(damaged, std::ios::binary) << "not a project";
    // One answer for each of the two Open commands below: the damaged file first, then a cancel.
    file_->answers = {damaged, ""};

    // Dropping the changed project is allowed, but the failed load keeps it.
    feedback_.saveAnswers = {Feedback::SaveAnswer::Discard, Feedback::SaveAnswer::Discard};
    Action("mnuFileItem(1)")->trigger();
    // Two messages in this order: the question about the changed project, then the error from the
    // load.
    ASSERT_EQ(feedback_.messages.size(), 2u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Question);
    EXPECT_EQ(feedback_.messages[1].kind, FakeFeedback::Kind::Error);
    EXPECT_EQ(window_->Lettrix().SampleText, "mine");
    EXPECT_EQ(window_->Lettrix().Filename(), "");
    EXPECT_EQ(window_->windowTitle(), kTitle);

    Action("mnuFileItem(1)")->trigger();
    EXPECT_EQ(window_->Lettrix().SampleText, "mine");
    EXPECT_EQ(window_->windowTitle(), kTitle);
    // The second Open adds only the question, as the project still counts as changed; a cancelled
    // chooser reports nothing.
    EXPECT_EQ(feedback_.messages.size(), 3u);
}

TEST_F(MainWindowTest, SaveOfANewProjectRunsSaveAsThenWritesWithoutAsking) {
    Activate();
    const std::string path = dir_.File("saved.gwp");
    file_->answers.push_back(path);
    window_->Lettrix().SampleText = "first";
    Find<QToolButton>("Save")->click();

    ASSERT_EQ(file_->calls.size(), 1u);
    EXPECT_TRUE(file_->calls[0].save);
    // A project without a file is offered under its variable name.
    EXPECT_EQ(file_->calls[0].fileName, window_->Lettrix().VariableName() + ".gwp");
    EXPECT_EQ(file_->calls[0].flags, 2050);
    EXPECT_TRUE(window_->windowTitle().endsWith("/saved.gwp"));

    // Now the project has a file, so the count of chooser calls has to stay at 1 while the new
    // text reaches the disk.
    window_->Lettrix().SampleText = "second";
    Action("mnuFileItem(2)")->trigger();
    EXPECT_EQ(file_->calls.size(), 1u);
    // Reads the file back into a separate project with its own feedback, so that nothing from the
    // window's memory or messages can hide a failed write.
    Lettrix reread;
    FakeFeedback quiet;
    ASSERT_TRUE(reread.Load(path, quiet));
    EXPECT_EQ(reread.SampleText, "second");
    EXPECT_TRUE(feedback_.messages.empty());
}

TEST_F(MainWindowTest, AFailedSaveAsKeepsTheFileTheProjectCameFrom) {
    Activate();
    file_->answers.push_back(dir_.File("no such folder/font.gwp"));
    Action("mnuFileItem(3)")->trigger();
    EXPECT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(window_->windowTitle(), kTitle);
    EXPECT_EQ(window_->Lettrix().Filename(), "");
    // So Save asks again instead of writing where nothing was written.
    Action("mnuFileItem(2)")->trigger();
    // No answer is queued for this second chooser; what matters is that it opens at all, and as a
    // save.
    EXPECT_EQ(file_->calls.size(), 2u);
    EXPECT_TRUE(file_->calls[1].save);
}

TEST_F(MainWindowTest, TheFontChooserSetsTheProjectAsChosenAndACancelChangesNothing) {
    Activate();
    const Lettrix& project = window_->Lettrix();
    // The fake picks nothing until pick is set, so this first round is the cancel, and the size
    // stays at 9.75.
    Find<QToolButton>("Font")->click();
    EXPECT_EQ(font_->shown, 1);
    EXPECT_EQ(font_->shownName, project.TTFName());
    EXPECT_EQ(font_->shownFlags, 65793);
    EXPECT_EQ(project.Size(), 9.75f);

    font_->pick = true;
    font_->name = project.TTFName();
    // Picking 10 in the size box would store 9.75, so this value tells the two ways of setting the
    // size apart.
    font_->size = 10.0f;
    font_->bold = true;
    font_->color = 0x0000FF;
    Action("mnuFontItem(0)")->trigger();
    EXPECT_EQ(project.Size(), 10.0f);  // as chosen, not as the surface rounds it
    EXPECT_TRUE(project.Bold());
    EXPECT_EQ(project.Color, 0x0000FF);
    // The choice has to reach the menu, the toolbar and the size box as well as the project.
    EXPECT_TRUE(Action("mnuFontItem(3)")->isChecked());
    EXPECT_TRUE(Find<QToolButton>("Bold")->isChecked());
    EXPECT_EQ(SizeBox()->currentText(), "10");
}

// Runs without Activate(): the menus are complete as soon as the window is built.
TEST_F(MainWindowTest, EveryMenuEntryCarriesItsCaptionAndShortcut) {
    struct Entry {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    // The gaps in the numbering are the separators checked below and the three style entries,
    // which the style test covers. The & marks the access key and is part of the compared text.
    const Entry entries[] = {
        {"mnuFileItem(0)", "&New", ""},
        {"mnuFileItem(1)", "&Open...", "Ctrl+O"},
        {"mnuFileItem(2)", "&Save...", "Ctrl+S"},
        {"mnuFileItem(3)", "Save &as...", "Ctrl+A"},
        {"mnuFileItem(5)", "E&xit", ""},
        {"mnuFontItem(0)", "&Font...", ""},
        {"mnuFontItem(1)", "&Charset...", ""},
        {"mnuFontCSItem(0)", "&Set...", ""},
        {"mnuFontCSItem(1)", "&Default", ""},
        {"mnuFontItem(7)", "&Properties...", "F4"},
        {"mnuFontItem(8)", "P&ostprocessing properties...", "F5"},
        {"mnuFontItem(10)", "&Export...", "F6"},
        {"mnuSampleItem(0)", "Sample text...", ""},
        {"mnuSampleItem(1)", "&Background", ""},
        {"mnuSampleBgItem(0)", "&Set...", ""},
        {"mnuSampleBgItem(1)", "&Clear", ""},
        {"mnuToolsItem(0)", "QEB Font &Extractor...", ""},
        {"mnuToolsItem(1)", "QEB to C &Converter...", ""},
        {"mnuHelpItem(0)", "&About...", ""},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        QAction* action = Action(e.name);
        // Ends the test at a missing entry, since the lines below use the pointer.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), e.caption);
        EXPECT_EQ(action->shortcut().toString(), e.shortcut);
    }
    for (const char* separator :
         {"mnuFileItem(4)", "mnuFontItem(2)", "mnuFontItem(6)", "mnuFontItem(9)"}) {
        EXPECT_TRUE(Action(separator)->isSeparator()) << separator;
    }
    QToolButton* save = Find<QToolButton>("Save");
    EXPECT_EQ(save->toolTip(), "Save font");
    EXPECT_EQ(save->iconSize(), QSize(16, 16));
    EXPECT_FALSE(save->icon().isNull());
}

TEST_F(MainWindowTest, ThePostprocessingDialogBringsTheNamesAlong) {
    Activate();
    const std::string plain = window_->Lettrix().VariableName();
    WithDialog(
        [](QWidget& dialog) {
            // Here cmdCommands(1) is the button that accepts the dialog.
            dialog.findChild<QCheckBox*>("chkPostprocessed")->setChecked(true);
            dialog.findChild<QPushButton*>("cmdCommands(1)")->click();
        },
        [&] { Find<QToolButton>("Postprocessing")->click(); });
    EXPECT_TRUE(window_->Lettrix().Postprocessed);
    // The name is compared with the one from before the dialog, so only the added suffix counts,
    // whatever the face and size.
    EXPECT_EQ(window_->Lettrix().VariableName(), plain + "_p");
    EXPECT_EQ(window_->Lettrix().GP32FileName(), window_->Lettrix().CalculateGP32FileName());
}

TEST_F(MainWindowTest, ABackgroundIsKeptOnlyWhenItsPictureLoads) {
    Activate();
    QtSurface picture;
    // A picture of 4 by 3 pixels has its last pixel at (3, 2), so checking that point shows that
    // the whole picture was drawn. The three colour parts differ, so a mix-up of their order would
    // show too.
    picture.SetSize(4, 3);
    picture.SetBackColor(0x123456);
    // Fills the picture with the colour set just before; without it the saved file need not hold
    // that colour.
    picture.Cls();
    const std::string bmp = dir_.File("back.bmp");
    picture.SaveImage(bmp);
    const std::string text = dir_.File("back.txt");
    std::ofstream(text) << "no picture";
    const QtSurface& sample = Find<SurfaceWidget>("picSample")->Surface();

    file_->answers = {bmp, text, ""};
    Action("mnuSampleBgItem(0)")->trigger();
    EXPECT_EQ(window_->Lettrix().Background, bmp);
    EXPECT_EQ(sample.Point(3, 2), 0x123456);
    for (int i = 0; i < 2; ++i) {  // not a picture, then a cancel
        Action("mnuSampleBgItem(0)")->trigger();
        EXPECT_EQ(window_->Lettrix().Background, bmp);
        EXPECT_EQ(sample.Point(3, 2), 0x123456);
    }
    // A file that is no picture is turned down without a message, just like a cancel.
    EXPECT_TRUE(feedback_.messages.empty());

    Action("mnuSampleBgItem(1)")->trigger();
    EXPECT_EQ(window_->Lettrix().Background, "");
    // With the background cleared, the sample is white at the same point again.
    EXPECT_EQ(sample.Point(3, 2), 0xFFFFFF);
}

// A received project's background picture is a free-text field: a FIFO there (which would wait
// for a writer for ever) or a device is no picture, and the project opens without one.
TEST_F(MainWindowTest, ABackgroundThatIsNoRegularFileIsNotOpened) {
    Activate();
    const std::string fifo = dir_.File("back.bmp");
    // Readable and writable by the owner, so that permissions are not what keeps the file from
    // being read. Its .bmp name looks like a picture; only its kind gives it away.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& background : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(background);
        // The project file is written by a separate object, so the window first meets the
        // background path when it opens the file.
        Lettrix saved;
        saved.Background = background;
        saved.SampleText = "with a background";
        const std::string project = dir_.File("received.gwp");
        saved.SetFilename(project);
        FakeFeedback quiet;
        ASSERT_TRUE(saved.Save(quiet));
        file_->answers = {project};
        feedback_.saveAnswers = {Feedback::SaveAnswer::Discard};
        Action("mnuFileItem(1)")->trigger();
        // The text shows that the project itself was loaded; the white corner shows that it has no
        // picture behind it.
        EXPECT_EQ(window_->Lettrix().SampleText, "with a background");
        EXPECT_EQ(Find<SurfaceWidget>("picSample")->Surface().Point(0, 0), 0xFFFFFF);
    }
}

TEST_F(MainWindowTest, ScrollingToTheEndShowsTheLastCharacterAtThePanelsRightEdge) {
    Activate();
    QScrollBar* bar = Find<QScrollBar>("hsbFont");
    QWidget* strip = Find<QWidget>("picFont");
    const int panel = Find<QWidget>("picPanelFontClient")->width();
    bar->setValue(bar->maximum());
    // The strip moves left by the scroll value. With a strip of 1200 pixels and a panel of 500 the
    // end is at 700, and -700 + 1200 is the panel's right edge at 500.
    EXPECT_EQ(strip->x(), -bar->maximum());
    EXPECT_EQ(strip->x() + strip->width(), panel);

    // A wider window leaves nothing to scroll; the strip goes back to the left edge.
    ASSERT_TRUE(Resize(strip->width() + 100, window_->height()));
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(strip->x(), 0);
    EXPECT_EQ(strip->width(), Find<QWidget>("picPanelFontClient")->width());
}

TEST_F(MainWindowTest, EffectsAreOfferedForPostprocessedFontsAndWriteTheProject) {
    Activate();
    QAction* effects = Action("mnuFontEffects");
    QMenu* font = Find<QMenu>("mnuFont");
    EXPECT_EQ(effects->text(), "Effec&ts...");  // F, C and E are taken in this menu
    const QList<QAction*> items = font->actions();
    // indexOf() gives -1 for an action that is not in the menu; asking for more than 0 also makes
    // the entry before it valid to read.
    ASSERT_GT(items.indexOf(effects), 0);
    EXPECT_EQ(items[items.indexOf(effects) - 1], Action("mnuFontItem(8)"));
    // The entry is switched on or off when the menu is about to open, so the signal is sent by
    // hand in place of opening it.
    font->aboutToShow();
    EXPECT_FALSE(effects->isEnabled());

    window_->Lettrix().Postprocessed = true;
    font->aboutToShow();
    EXPECT_TRUE(effects->isEnabled());
    WithDialog(
        [](QWidget& dialog) {
            dialog.findChild<QCheckBox*>("chkOutline")->setChecked(true);
            dialog.findChild<QPushButton*>("cmdCommands(2)")->click();
            dialog.findChild<QPushButton*>("cmdCommands(1)")->click();
        },
        [&] { effects->trigger(); });
    EXPECT_TRUE(window_->Lettrix().Effects.Outline.On);
    // The test ticks only the outline and never enters a width; the 2 is written through the
    // dialog's buttons.
    EXPECT_EQ(window_->Lettrix().CharWidthInc, 2);
}

}  // namespace
