// The main window's care for the project, driven through its controls with QTest events:
// unsaved changes and the question before they are dropped, the typeface list and the face
// it shows, size texts, and sizes too large to draw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <memory>
#include <string>

#include "FakeChoosers.h"
#include "MainWindowSetUp.h"
#include "SettingsFolder.h"
#include "UiDriving.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/ExportableSize.h"
#include "platform/FontFamilies.h"
#include "platform/ProjectEncoding.h"
#include "support/FakeFeedback.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"
#include "ui/frmProperties.h"

namespace {

// Every test gets its own fixture, so the window, the choosers and the settings folder start fresh
// each time. The usual pattern is to queue answers in the fakes, drive a control with QTest
// events, then compare the project, the widgets and the recorded messages. Answers have to be
// queued before the click, because the window asks its questions while the click is being handled.
class MainProjectTest : public ::testing::Test {
  protected:
    // The checks in here are EXPECT_TRUE because a constructor cannot use ASSERT_TRUE, which
    // returns from the function. Waiting for exposure matters to ShownCaption(), which reads the
    // native window handle, and that exists only once the window has been shown.
    MainProjectTest() {
        window_ = MakeMainWindow(feedback_, &file_, &font_);
        // The scope works on the surface of the window's own picTemp, so it can be made only after
        // the window.
        measuring_ = std::make_unique<MeasuringSurfaceScope>(window_->picTemp()->Surface());
        window_->show();
        QApplication::setActiveWindow(window_.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        QApplication::processEvents();
    }
    // The default locale belongs to the whole process. Resetting it here, and not at the end of
    // the test that changes it, also covers a test that leaves early on a failed ASSERT.
    ~MainProjectTest() override { QLocale::setDefault(QLocale::c()); }

    template <typename T>
    T* Find(const char* name) const {
        // The leading :: picks the free helper. Without it the name would resolve to this member,
        // which takes no window.
        return ::Find<T>(*window_, name);
    }
    void ClickButton(const char* name) {
        QTest::mouseClick(Find<QToolButton>(name), Qt::LeftButton);
    }
    QComboBox* SizeBox() const { return Find<QComboBox>("cbxSize"); }
    QComboBox* Faces() const { return Find<QComboBox>("cbxFonts"); }

    // Types text over the size box's contents, key by key.
    void TypeSize(const QString& text) {
        // With everything selected, the first key replaces the old text. The window sees each
        // intermediate text as well: typing 720 passes through "7" and "72", and each of them can
        // be taken as a size.
        QLineEdit* edit = SizeBox()->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QApplication::processEvents();
    }

    // The caption as the window system shows it.
    QString ShownCaption() const { return window_->windowHandle()->title(); }

    // Writes the size just as given, without limiting it, which the tests with 5000, 0 and -12
    // depend on. Returns the path to hand to the file chooser.
    std::string WriteProject(const std::string& name, float size, const std::string& sample) {
        Lettrix project;
        project.SetSize(size);
        project.SampleText = sample;
        project.SetFilename(folder_.Dir().File(name));
        // A feedback of its own keeps whatever Save reports out of feedback_, whose messages the
        // tests count exactly.
        FakeFeedback quiet;
        EXPECT_TRUE(project.Save(quiet));
        return project.Filename();
    }

    // The order of these members matters. They are destroyed from the bottom up: the measuring
    // scope goes before the window whose surface it uses, and the window before the feedback it
    // was made with and the settings folder.
    SettingsFolder folder_;
    FakeFeedback feedback_;
    // Both chooser pointers are filled in by MakeMainWindow in the constructor body, and the
    // fixture does not delete them.
    FakeFileChooser* file_ = nullptr;
    FakeFontChooser* font_ = nullptr;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<MeasuringSurfaceScope> measuring_;
};

// --- Unsaved changes ----------------------------------------------------------------------------

TEST_F(MainProjectTest, AChangedProjectIsMarkedInTheCaptionUntilItIsSaved) {
    EXPECT_FALSE(window_->IsModified());
    EXPECT_EQ(ShownCaption(), window_->windowTitle());

    ClickButton("Bold");
    EXPECT_TRUE(window_->IsModified());
    // The mark is expected only in the title handed to the window system; windowTitle() keeps the
    // plain text.
    EXPECT_EQ(ShownCaption(), "*" + window_->windowTitle());
    // The caption messages are titled with carries no mark.
    EXPECT_FALSE(window_->windowTitle().startsWith('*'));

    // Undoing the change is no change.
    ClickButton("Bold");
    // The second click switches Bold off again, so the modified state has to follow the project's
    // content and not the number of edits made.
    EXPECT_FALSE(window_->IsModified());
    EXPECT_EQ(ShownCaption(), window_->windowTitle());

    ClickButton("Italic");
    // The project has no file yet, so Save needs a name from the chooser, and this is the one it
    // will get.
    file_->answers = {folder_.Dir().File("styled.gwp")};
    ClickButton("Save");
    EXPECT_FALSE(window_->IsModified());
    EXPECT_EQ(ShownCaption(), window_->windowTitle());
    EXPECT_TRUE(window_->windowTitle().endsWith("styled.gwp"));
    EXPECT_TRUE(feedback_.messages.empty());
}

TEST_F(MainProjectTest, NewOpenAndCloseAskBeforeDroppingChanges) {
    using Answer = Feedback::SaveAnswer;
    // The file is written with Underline never set, so after an Open that goes ahead the underline
    // made in the loop must be gone.
    const std::string other = WriteProject("other.gwp", 12.0f, "other");
    struct Case {
        const char* command;
        Answer answer;
        bool dropped;  // the changed project is gone afterwards
    };
    // All cases run in one window, so each leaves its project to the next. Through the first four
    // the project has no file and the question names it by Name(). After "Open" with Discard it
    // comes from other.gwp, so both "Close" cases expect "Save changes to other.gwp?".
    const Case cases[] = {
        {"New", Answer::Cancel, false},   {"New", Answer::Discard, true},
        {"Open", Answer::Cancel, false},  {"Open", Answer::Discard, true},
        {"Close", Answer::Cancel, false}, {"Close", Answer::Discard, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(static_cast<int>(c.answer)));
        // An accepted Close in an earlier round hides the window, and it must be visible again
        // before its buttons are clicked.
        window_->show();
        feedback_.messages.clear();
        file_->calls.clear();
        // Underline is a toggle, so this makes a change only if the previous round left it off.
        // The clean-up at the end of the loop sees to that.
        ClickButton("Underline");
        ASSERT_TRUE(window_->IsModified());
        feedback_.saveAnswers = {c.answer};
        file_->answers = {other};
        // This is a reference into the live project, and New and Open change what it reads. The
        // expected question is therefore put together before the command runs.
        const std::string& file = window_->Lettrix().Filename();
        const std::string question =
            "Save changes to " +
            (file.empty() ? window_->Lettrix().Name()
                          : std::filesystem::path(file).filename().string()) +
            "?";
        if (std::string(c.command) == "Close") {
            window_->close();
            // A refused close leaves the window visible, so visibility tells whether the close
            // went through.
            EXPECT_EQ(window_->isVisible(), !c.dropped);
        } else {
            ClickButton(c.command);
            // Underline is the change made above: still on means the project was kept, off means
            // it was replaced.
            EXPECT_EQ(window_->Lettrix().Underline(), !c.dropped);
        }
        // An ASSERT, because the next lines index the first message. Exactly one also means that
        // the question was not asked twice.
        ASSERT_EQ(feedback_.messages.size(), 1u);
        EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Question);
        EXPECT_EQ(feedback_.messages[0].text, question);
        // A cancel also keeps the chooser shut.
        if (std::string(c.command) == "Open") {
            EXPECT_EQ(file_->calls.size(), c.dropped ? 1u : 0u);
        }
        // After a cancel the underline is still there; clicking again takes it back and leaves the
        // project unmodified.
        if (!c.dropped) {
            ClickButton("Underline");
        }
        // Covers a project that still counts as modified after its case, as may happen after a
        // Close that only hides the window. The Discard is queued first so that New can go ahead.
        if (window_->IsModified()) {
            feedback_.saveAnswers = {Answer::Discard};
            ClickButton("New");
        }
    }
}

TEST_F(MainProjectTest, SavingFromTheQuestionKeepsTheWorkAndGoesOn) {
    using Answer = Feedback::SaveAnswer;
    ClickButton("Bold");
    const std::string path = folder_.Dir().File("kept.gwp");
    // Save runs Save as for a project never saved; cancelling its chooser keeps the project.
    feedback_.saveAnswers = {Answer::Save};
    // An empty path is how the fake chooser reports a cancel. New asks, Save is answered, the
    // chooser is cancelled, and New must then be given up with Bold still set.
    file_->answers = {""};
    ClickButton("New");
    EXPECT_TRUE(window_->Lettrix().Bold());
    EXPECT_TRUE(window_->IsModified());

    feedback_.saveAnswers = {Answer::Save};
    // The same route with a real path: the project is written first, and only then does New
    // replace it.
    file_->answers = {path};
    ClickButton("New");
    EXPECT_FALSE(window_->Lettrix().Bold());
    EXPECT_FALSE(window_->IsModified());
    // Reading the file back into a separate project shows that Bold was saved before the window
    // dropped it.
    Lettrix saved;
    ASSERT_TRUE(saved.Load(path, feedback_));
    EXPECT_TRUE(saved.Bold());
}

// --- The typeface list --------------------------------------------------------------------------

TEST(FontFamilies, TheFoundryIsNotPartOfTheFamilyName) {
    // Only a bracketed part at the end, after a family name, is cut off. "[x]" stays whole because
    // nothing would be left before it, and "Odd [name" because its bracket is never closed.
    const struct {
        const char* entry;
        const char* family;
    } cases[] = {{"Nimbus Sans [URW ]", "Nimbus Sans"},
                 {"C059 [urw]", "C059"},
                 {"DejaVu Sans", "DejaVu Sans"},
                 {"[x]", "[x]"},
                 {"Odd [name", "Odd [name"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FontFamilies::WithoutFoundry(QString::fromLatin1(c.entry)),
                  QString::fromLatin1(c.family));
    }
}

TEST_F(MainProjectTest, EachFamilyIsListedOnceUnderItsOwnName) {
    QComboBox* faces = Faces();
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_GT(faces->count(), 0);
    QSet<QString> seen;
    // Matches a space and a closed bracket pair at the very end, such as the " [urw]" of "C059
    // [urw]".
    const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    for (int i = 0; i < faces->count(); ++i) {
        const QString face = faces->itemText(i);
        EXPECT_FALSE(foundry.match(face).hasMatch()) << face.toStdString();
        // Names are compared case-folded, so two entries that differ only in capitals count as the
        // same family.
        EXPECT_FALSE(seen.contains(face.toCaseFolded())) << face.toStdString();
        seen.insert(face.toCaseFolded());
    }
}

// One foundry's faces of Nimbus Sans hold only the italic styles: picking the family draws it
// upright, as the project says, and no name derived from it carries the foundry.
TEST_F(MainProjectTest, APickedFamilyIsDrawnWithTheProjectsStyles) {
    QComboBox* faces = Faces();
    // MatchFixedString compares the whole text without regard to case. The result is -1 when the
    // family is absent, and the test is then skipped, since installed fonts differ between
    // machines.
    const int index = faces->findText(QStringLiteral("Nimbus Sans"), Qt::MatchFixedString);
    if (index < 0) {
        GTEST_SKIP() << "Nimbus Sans is not installed";
    }
    faces->setFocus();
    // The list is walked with the keyboard to the family, as a user picks it.
    while (faces->currentIndex() != index) {
        // Each key press moves one entry towards the target, so the families on the way are picked
        // too before Nimbus Sans is.
        QTest::keyClick(faces, faces->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    const Lettrix& project = window_->Lettrix();
    EXPECT_EQ(project.TTFName(), "Nimbus Sans");
    // The strip's surface holds the font it was drawn with, so this checks the drawing itself and
    // not just the project's flag.
    const QtSurface& strip = Find<SurfaceWidget>("picFont")->Surface();
    EXPECT_FALSE(strip.Font().Italic);
    EXPECT_FALSE(project.Italic());
    EXPECT_FALSE(Find<QToolButton>("Italic")->isChecked());
    for (const std::string& name :
         {project.Name(), project.VariableName(), project.GP32FileName()}) {
        EXPECT_EQ(name.find('['), std::string::npos) << name;
    }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(project.VariableName().rfind("nimbusSans", 0), 0u) << project.VariableName();
}

// --- The face shown after New -------------------------------------------------------------------

TEST_F(MainProjectTest, NewShowsTheFaceTheProjectIsDrawnWithAsStartUpDoes) {
    // QFontInfo names the family really used for Arial, which is a substitute where Arial is not
    // installed. The expectation thus holds on either kind of machine.
    const QString drawn = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    EXPECT_EQ(Faces()->currentText(), drawn);
    // Another face first, then New.
    Faces()->setFocus();
    // Goes up unless the first entry is current, so the key leads to a neighbour whenever the list
    // has two or more families.
    QTest::keyClick(Faces(), Faces()->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_NE(Faces()->currentText(), drawn);
    // Picking the other face changed the project, so New asks before it goes on.
    feedback_.saveAnswers = {Feedback::SaveAnswer::Discard};
    ClickButton("New");
    EXPECT_EQ(Faces()->currentText(), drawn);
    EXPECT_EQ(QString::fromStdString(window_->Lettrix().TTFName()), drawn);
    EXPECT_EQ(QString::fromStdString(Find<SurfaceWidget>("picFont")->Surface().Font().Name), drawn);
    EXPECT_FALSE(window_->IsModified());
}

// A project made with a face that is not installed opens drawn with the stand-in, and the list,
// the project and its derived names all name the stand-in.
TEST_F(MainProjectTest, AnOpenedProjectTakesTheFaceItIsDrawnWith) {
    Lettrix made;
    made.SetTTFName("No Such Face Anywhere");
    // Puts the missing face into the derived names as well. Otherwise the file would not show
    // whether opening it renews them.
    made.UpdateDerivedNames();
    made.SetFilename(folder_.Dir().File("missing-face.gwp"));
    FakeFeedback quiet;
    ASSERT_TRUE(made.Save(quiet));
    file_->answers = {made.Filename()};
    ClickButton("Open");
    const QString drawn =
        QString::fromStdString(Find<SurfaceWidget>("picFont")->Surface().Font().Name);
    EXPECT_NE(drawn, "No Such Face Anywhere");
    EXPECT_EQ(Faces()->currentText(), drawn);
    EXPECT_EQ(QString::fromStdString(window_->Lettrix().TTFName()), drawn);
    EXPECT_EQ(QString::fromStdString(window_->Lettrix().Name()), drawn);
    EXPECT_EQ(window_->Lettrix().VariableName().find("noSuch"), std::string::npos);
    EXPECT_FALSE(window_->IsModified());
}

// --- Size texts ---------------------------------------------------------------------------------

TEST_F(MainProjectTest, SizesAreWrittenOneWayEverywhere) {
    struct Case {
        QLocale::Language language;
        float size;  // from the font chooser, unrounded
        const char* shown;
    };
    // The cases cover a plain fraction, a decimal comma, and a value that needs seven digits to be
    // shown unrounded.
    const Case cases[] = {
        {QLocale::English, 200.5f, "200.5"},
        {QLocale::German, 10.5f, "10,5"},
        {QLocale::English, 0.1189859f, "0.1189859"},
    };
    // Few characters, so that even the largest of these sizes draws.
    window_->Lettrix().SetChars("AB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Set before the click, because the size text is written in the locale that is current at
        // that moment.
        QLocale::setDefault(QLocale(c.language));
        font_->pick = true;
        // Keeps the face as it is, so that only the size changes.
        font_->name = window_->Lettrix().TTFName();
        font_->size = c.size;
        ClickButton("Font");
        QLineEdit* edit = SizeBox()->lineEdit();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        // The whole text fits the box.
        EXPECT_GE(edit->width() - 8, edit->fontMetrics().horizontalAdvance(edit->text()));

        // The dialog is a child of the window but lives on the stack. It ends with each round,
        // before the window does, and so takes itself off the window's list of children in time.
        frmProperties dialog(window_.get());
        dialog.SetLettrix(&window_->Lettrix());
        dialog.SetFeedback(&feedback_);
        dialog.show();
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtSize")->text(), QString::fromLatin1(c.shown));
        dialog.hide();
    }
}

TEST_F(MainProjectTest, TheSeparationBoxesShowEveryNumberTheyTake) {
    frmProperties dialog(window_.get());
    dialog.SetLettrix(&window_->Lettrix());
    dialog.SetFeedback(&feedback_);
    dialog.show();
    for (const char* name : {"txtCharSepExtra", "txtLineSepExtra"}) {
        auto* box = dialog.findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        // Minus and five digits is the widest text tried. It goes in key by key, so a box that
        // refused or cut a character would show it in the next check.
        QTest::keyClicks(box, "-32768");
        EXPECT_EQ(box->text(), "-32768");
        EXPECT_GE(box->width() - 8, box->fontMetrics().horizontalAdvance("-32768")) << name;
    }
}

// --- Sizes too large to draw --------------------------------------------------------------------

TEST_F(MainProjectTest, ATypedSizeTooLargeToDrawIsRefusedOnceWithTheLargestThatDraws) {
    TypeSize(QStringLiteral("720"));
    // "7" and "72" were taken; "720" was refused with one message naming the largest size.
    EXPECT_EQ(window_->Lettrix().Size(), 72.0f);
    // The box must return to the accepted size as well, so that it never disagrees with the
    // project.
    EXPECT_EQ(SizeBox()->currentText(), "72");
    ASSERT_EQ(feedback_.messages.size(), 1u);
    const std::string& text = feedback_.messages[0].text;
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Error);
    EXPECT_NE(text.find("720 cannot be drawn"), std::string::npos) << text;
    EXPECT_NE(text.find("largest size"), std::string::npos) << text;
    EXPECT_EQ(text.find("Out of memory"), std::string::npos) << text;

    // Resizing the window and moving the splitter draw the accepted size without a word.
    window_->resize(window_->width() + 40, window_->height() + 40);
    QApplication::processEvents();
    // The count is still the one from typing: redrawing at 72 must not repeat the refusal.
    EXPECT_EQ(feedback_.messages.size(), 1u);
}

TEST_F(MainProjectTest, AFileWithASizeTooLargeToDrawOpensAtTheLargestThatDraws) {
    const std::string path = WriteProject("huge.gwp", 5000.0f, "huge sample");
    file_->answers = {path};
    ClickButton("Open");
    const Lettrix& project = window_->Lettrix();
    EXPECT_EQ(project.SampleText, "huge sample");
    EXPECT_EQ(project.Filename(), path);
    // The two bounds together show that the size was reduced, but not to some small fallback.
    EXPECT_LT(project.Size(), 5000.0f);
    EXPECT_GT(project.Size(), 9.75f);
    ASSERT_EQ(feedback_.messages.size(), 1u);
    // Information and not Error, because the file did open; only its size was changed.
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Information);
    EXPECT_NE(feedback_.messages[0].text.find("5000 cannot be drawn"), std::string::npos);
    // It is the largest size the export takes, and the export takes it.
    EXPECT_EQ(ExportableSize::Problem(project, project.Size()), "");
    // An empty text means no problem. One step of 0.75 more must give a reason, which shows that
    // the chosen size is the limit and not just some size that works.
    EXPECT_NE(ExportableSize::Problem(project, project.Size() + 0.75f), "");
    // Encoding works on a copy, so the window's project stays as it was opened for the checks that
    // follow.
    Lettrix exported(project);
    EXPECT_NO_THROW(EncodeProjectAsExported(exported, window_->picTemp()->Surface(), true));
    // The strip shows the opened project, at the size it took.
    const QtSurface& strip = Find<SurfaceWidget>("picFont")->Surface();
    EXPECT_EQ(strip.Font().Size, project.Size());
    // The strip is as wide as its characters measured in its current font, so a width left from
    // the project before would be noticed.
    EXPECT_EQ(strip.Width(), strip.TextWidth(project.FontChars()));
    window_->resize(window_->width() + 40, window_->height());
    QApplication::processEvents();
    EXPECT_EQ(feedback_.messages.size(), 1u);
}

// A received size no font can have opens at the smallest size that draws, and the user is told.
TEST_F(MainProjectTest, AFileWithASizeNoFontCanHaveOpensAtTheSmallestAndSaysSo) {
    const struct {
        float size;
        const char* says;
    } cases[] = {
        {0.0f, "A font of size 0 cannot be drawn and exported. It is shown at 0.75"},
        {-12.0f, "A font of size -12 cannot be drawn and exported. It is shown at 0.75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        feedback_.messages.clear();
        const std::string path = WriteProject("nothing.gwp", c.size, "no size");
        file_->answers = {path};
        // Lets Open go on should the window ask. A question would be recorded as a message too,
        // though, and fail the count of one below.
        feedback_.saveAnswers = {Feedback::SaveAnswer::Discard};
        ClickButton("Open");
        const Lettrix& project = window_->Lettrix();
        EXPECT_EQ(project.SampleText, "no size");
        // Zero and the negative size both end at 0.75, exactly the figure the message gives.
        EXPECT_EQ(project.Size(), 0.75f);
        ASSERT_EQ(feedback_.messages.size(), 1u);
        EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Information);
        EXPECT_NE(feedback_.messages[0].text.find(c.says), std::string::npos)
            << feedback_.messages[0].text;
    }
}

}  // namespace
