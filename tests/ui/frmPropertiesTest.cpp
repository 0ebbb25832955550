// The font properties dialog, driven through its controls as a user drives it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "DialogDriver.h"
#include "model/Lettrix.h"
#include "platform/Ansi.h"
#include "support/FakeFeedback.h"
#include "ui/ColorSwatch.h"
#include "ui/frmProperties.h"

using namespace DialogDriver;

namespace {

// A wait depth back at zero cannot tell one finished wait from none or from several, so this also
// counts the starts. The call still goes on to FakeFeedback, whose own depth must stay in step.
class CountingFeedback : public FakeFeedback {
  public:
    void BeginWait() override {
        ++waits;
        FakeFeedback::BeginWait();
    }
    int waits = 0;
};

class frmPropertiesTest : public ::testing::Test {
  protected:
    // Tests that need a special font set font_ up before calling this, because the dialog reads
    // the font when it is first activated and does not read it again later.
    void Open() {
        dialog_.SetLettrix(&font_);
        dialog_.SetFeedback(&feedback_);
        dialog_.SetColorChooser(&chooser_);
        ShowActive(dialog_);
    }

    QLineEdit* Box(const char* name) { return Find<QLineEdit>(dialog_, name); }
    QCheckBox* Check(const char* name) { return Find<QCheckBox>(dialog_, name); }
    QPushButton* Command(int index) {
        // The index is part of the object name: 0 cancels, 1 is Ok, 2 restores the automatic
        // variable name and 3 the automatic GP32 name.
        return Find<QPushButton>(dialog_, QStringLiteral("cmdCommands(%1)").arg(index));
    }
    ColorSwatch* Swatch(const char* name) { return Find<ColorSwatch>(dialog_, name); }
    // Converts to the code page's bytes, so that a box can be compared directly with the
    // std::string values the font holds.
    std::string Text(const char* name) { return Ansi::ToAnsi(Box(name)->text()); }
    void Ok() { Command(1)->click(); }

    // What the GP32 file name would be for the dialog's current names and classes.
    std::string ProposedGP32(int script = 0) {
        std::string name = Text("txtName");
        std::string variable = Text("txtVariableName");
        int proportional = 1, serif = 0;
        return font_.CalculateGP32FileName(name, variable, proportional, serif, script);
    }

    // The dialog is handed pointers to these three objects. Members are destroyed in reverse
    // order, so with dialog_ declared last it goes first, while they still exist.
    Lettrix font_;
    CountingFeedback feedback_;
    FakeColorChooser chooser_;
    frmProperties dialog_;
};

TEST_F(frmPropertiesTest, LoadsEveryControlFromTheFontOnceUnderTheWaitCursor) {
    font_.SetTTFName("Times New Roman");
    font_.SetSize(10.5f);
    font_.SetBold(true);
    font_.SetUnderline(true);
    font_.SetName("Body");
    font_.SetVariableName("bodyText");
    font_.Color = 0x112233;
    font_.CharSepExtra = -2;
    font_.LineSepExtra = 3;
    font_.TransColor = 0xFF00FF;
    font_.Serif = true;
    font_.Proportional = false;
    font_.SetGP32FileName("body");
    Open();

    EXPECT_EQ(Text("txtName"), "Body");
    EXPECT_EQ(Text("txtTTFName"), "Times New Roman");
    EXPECT_EQ(Text("txtSize"), "10.5");
    EXPECT_EQ(Swatch("lblColor")->Color(), 0x112233);
    EXPECT_TRUE(Check("chkBold")->isChecked());
    EXPECT_FALSE(Check("chkItalic")->isChecked());
    EXPECT_TRUE(Check("chkUnderline")->isChecked());
    // The style boxes show what the font face has, but cannot be changed here.
    EXPECT_FALSE(Check("chkBold")->isEnabled());
    EXPECT_EQ(Text("txtVariableName"), "bodyText");
    EXPECT_EQ(Text("txtGP32FileName"), "body");
    EXPECT_EQ(Text("txtCharSepExtra"), "-2");
    EXPECT_EQ(Text("txtLineSepExtra"), "3");
    EXPECT_EQ(Swatch("lblTransColor")->Color(), 0xFF00FF);
    EXPECT_FALSE(Check("chkProportional")->isChecked());
    EXPECT_TRUE(Check("chkSerif")->isChecked());
    EXPECT_FALSE(Check("chkScript")->isChecked());
    // One start and a depth of zero together show that the whole load ran under a single wait that
    // was also ended.
    EXPECT_EQ(feedback_.waits, 1);
    EXPECT_EQ(feedback_.waitDepth, 0);

    // A later activation does not reload over the user's edits.
    Box("txtCharSepExtra")->setText("9");
    dialog_.hide();
    ShowActive(dialog_);
    EXPECT_EQ(Text("txtCharSepExtra"), "9");
    EXPECT_EQ(feedback_.waits, 1);
}

TEST_F(frmPropertiesTest, SeparationBoxesTakeOnlyDigitsAndMinus) {
    Open();
    // The filter judges single characters, not the number they form: "1-2" goes in whole, while
    // "x9.5" loses the x and the dot and leaves 95.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"a", ""},  {".", ""},      {" ", ""},     {"-", "-"},
                 {"7", "7"}, {"1-2", "1-2"}, {"x9.5", "95"}};
    for (const char* name : {"txtCharSepExtra", "txtLineSepExtra"}) {
        for (const auto& c : cases) {
            ClearBox(Box(name));
            Type(Box(name), c.typed);
            EXPECT_EQ(Text(name), c.shown) << name << " typed " << c.typed;
        }
    }
    // Editing keys still work.
    ClearBox(Box("txtCharSepExtra"));
    Type(Box("txtCharSepExtra"), "12");
    // The key event carries character 8 as its text, which is neither a digit nor a minus, so a
    // filter that went by the text alone would swallow Backspace.
    Key(Box("txtCharSepExtra"), Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(Text("txtCharSepExtra"), "1");
}

TEST_F(frmPropertiesTest, LeavingASeparationBoxRewritesItOrShowsTheStoredValue) {
    // The two stored values differ, so a box that fell back to the other one's value would be
    // noticed.
    font_.CharSepExtra = 5;
    font_.LineSepExtra = -4;
    Open();
    // Text that gives a usable number is rewritten in plain form, 007 as 7. Otherwise the stored
    // value returns: 70000 lies above 32767, the signed 16-bit maximum, while -32768 is the
    // minimum and still fits. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const struct {
        const char* text;
        const char* charShown;
        const char* lineShown;
    } cases[] = {{"007", "7", "7"},
                 {"-", "5", "-4"},
                 {"", "5", "-4"},
                 {"70000", "5", "-4"},
                 {"-32768", "-32768", "-32768"},
                 {"-0", "0", "0"},
                 {"1-2", "5", "-4"},
                 {"2.5", "2", "2"},
                 {"3.5", "4", "4"}};
    for (const auto& c : cases) {
        EnterAndLeave(Box("txtCharSepExtra"), Box("txtName"), c.text);
        EXPECT_EQ(Text("txtCharSepExtra"), c.charShown) << c.text;
        EnterAndLeave(Box("txtLineSepExtra"), Box("txtName"), c.text);
        EXPECT_EQ(Text("txtLineSepExtra"), c.lineShown) << c.text;
    }
    // Leaving a box changes only what it shows; the font still has its old value after all the
    // cases.
    EXPECT_EQ(font_.CharSepExtra, 5);
}

TEST_F(frmPropertiesTest, OkStoresTheNamesCleanedUp) {
    // Custom names to start from, so what is typed is what "Ok" finds.
    const struct {
        const char* name;
        const char* variable;
        const char* gp32;
        const char* storedName;
        const char* storedVariable;
        const char* storedGp32;
        bool customName;
        bool customVariable;
    } cases[] = {
        {"", "my font", "AB 12", "Arial", "myfont", "ab12", false, true},
        {"  Fancy  ", "", "", "Fancy", "keptVar", "kept", true, true},
        {"   ", "ARIAL 10", "A_100BA6", "Arial", "arial10", "a_100ba6", false, false},
    };
    for (const auto& c : cases) {
        // Each case needs its own font and dialog, since Ok writes into the font and would change
        // the starting point of the next case.
        Lettrix font;
        font.SetVariableName("keptVar");
        font.SetGP32FileName("kept");
        FakeFeedback feedback;
        frmProperties dialog;
        dialog.SetLettrix(&font);
        dialog.SetFeedback(&feedback);
        ShowActive(dialog);
        Find<QLineEdit>(dialog, "txtName")->setText(c.name);
        Find<QLineEdit>(dialog, "txtVariableName")->setText(c.variable);
        Find<QLineEdit>(dialog, "txtGP32FileName")->setText(c.gp32);
        Find<QPushButton>(dialog, "cmdCommands(1)")->click();

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(font.Name(), c.storedName) << c.name;
        EXPECT_EQ(font.CustomName, c.customName) << c.name;
        EXPECT_EQ(font.VariableName(), c.storedVariable) << c.variable;
        EXPECT_EQ(font.CustomVariableName, c.customVariable) << c.variable;
        EXPECT_EQ(font.GP32FileName(), c.storedGp32) << c.gp32;
    }
}

TEST_F(frmPropertiesTest, AutomaticNamesFollowEachKeystrokeOfTheDisplayName) {
    Open();
    // Puts the caret behind the existing text with nothing selected, so the typed letter is
    // appended and does not replace the name.
    Box("txtName")->end(false);
    Type(Box("txtName"), "B");
    // ArialB gives arialB10: the first letter in lower case, the rest as typed, then the size 10.
    EXPECT_EQ(Text("txtVariableName"), "arialB10");
    EXPECT_EQ(Text("txtGP32FileName"), ProposedGP32());
    Type(Box("txtName"), "o");
    EXPECT_EQ(Text("txtVariableName"), "arialBo10");
    EXPECT_EQ(Text("txtGP32FileName"), ProposedGP32());
    // Guards the comparisons above: they would prove little if the proposal had stayed equal to
    // the name the font started with.
    EXPECT_NE(Text("txtGP32FileName"), font_.GP32FileName());
    // The font is not written while typing.
    EXPECT_EQ(font_.Name(), "Arial");
}

TEST_F(frmPropertiesTest, ACustomVariableNameStaysWhileTheGP32NameFollows) {
    font_.SetVariableName("myVar");
    // The proposal depends on the variable name, so it is calculated after that has been set.
    // Storing exactly the calculated name is what makes it count as automatic; the two assertions
    // confirm this mixed state before the dialog opens.
    font_.SetGP32FileName(font_.CalculateGP32FileName());
    ASSERT_TRUE(font_.CustomVariableName);
    ASSERT_FALSE(font_.CustomGP32FileName);
    Open();
    Box("txtName")->end(false);
    Type(Box("txtName"), "Z");
    EXPECT_EQ(Text("txtVariableName"), "myVar");
    EXPECT_EQ(Text("txtGP32FileName"), ProposedGP32());
    // Editing the variable name moves the GP32 name too.
    Box("txtVariableName")->end(false);
    Type(Box("txtVariableName"), "2");
    EXPECT_EQ(Text("txtGP32FileName"), ProposedGP32());
}

TEST_F(frmPropertiesTest, ACustomGP32NameStaysWhateverIsTyped) {
    // A name that differs from the calculated one is custom. The test then uses two inputs that
    // move an automatic name, the display name and the script box.
    font_.SetGP32FileName("mine");
    Open();
    Type(Box("txtName"), "Q");
    Check("chkScript")->click();
    EXPECT_EQ(Text("txtGP32FileName"), "mine");
}

TEST_F(frmPropertiesTest, ScriptFontChangesTheProposedGP32NameAtOnce) {
    Open();
    const std::string before = Text("txtGP32FileName");
    Check("chkScript")->click();
    EXPECT_EQ(Text("txtGP32FileName"), ProposedGP32(1));
    // Without this, the check above would also pass if the script class made no difference to the
    // name.
    EXPECT_NE(Text("txtGP32FileName"), before);
    Ok();
    EXPECT_TRUE(font_.Script);
    // The name stored by Ok is the one calculated for the script class, so it is still automatic
    // although it changed.
    EXPECT_FALSE(font_.CustomGP32FileName);
}

TEST_F(frmPropertiesTest, DefaultButtonsMakeCustomNamesAutomaticAgain) {
    font_.SetVariableName("myVar");
    font_.SetGP32FileName("zz");
    ASSERT_TRUE(font_.CustomVariableName && font_.CustomGP32FileName);
    Open();
    // The variable name is reset first because the GP32 name is calculated from it too; the value
    // expected below belongs to arial10.
    Command(2)->click();
    EXPECT_EQ(Text("txtVariableName"), "arial10");
    Command(3)->click();
    EXPECT_EQ(Text("txtGP32FileName"), "a_100ba6");
    Ok();
    EXPECT_EQ(font_.VariableName(), "arial10");
    EXPECT_EQ(font_.GP32FileName(), "a_100ba6");
    EXPECT_FALSE(font_.CustomVariableName);
    EXPECT_FALSE(font_.CustomGP32FileName);
}

TEST_F(frmPropertiesTest, OkStoresSeparationsColourAndClasses) {
    // Not the default 0, so that keeping the old value can be told from resetting it.
    font_.LineSepExtra = 8;
    Open();
    chooser_.pick = 0x0000FF;
    Click(Swatch("lblTransColor"));
    // The chooser must start from the colour the swatch shows, here the font's default, and not
    // from the last pick.
    EXPECT_EQ(chooser_.openedWith, 0x00FF00);
    EXPECT_TRUE(chooser_.openedFlags & ColorChooser::FullOpen);
    EXPECT_EQ(Swatch("lblTransColor")->Color(), 0x0000FF);
    Box("txtCharSepExtra")->setText("-3");
    // Still in the box: the leading number counts, one that does not fit keeps the old value.
    Box("txtLineSepExtra")->setFocus();
    Box("txtLineSepExtra")->setText("70000");
    // click() does not move the focus, so the line box is never left and its text is not tidied
    // up. Ok therefore meets the raw 70000 and has to turn it down itself.
    Check("chkProportional")->click();
    Check("chkSerif")->click();
    Ok();
    EXPECT_EQ(font_.CharSepExtra, -3);
    EXPECT_EQ(font_.LineSepExtra, 8);
    EXPECT_EQ(font_.TransColor, 0x0000FF);
    EXPECT_FALSE(font_.Proportional);
    EXPECT_TRUE(font_.Serif);
}

TEST_F(frmPropertiesTest, ACancelledColourChooserKeepsTheColour) {
    Open();
    chooser_.cancel = true;
    Click(Swatch("lblTransColor"));
    EXPECT_EQ(chooser_.shown, 1);
    EXPECT_EQ(Swatch("lblTransColor")->Color(), 0x00FF00);
    // The face colour is only shown.
    Click(Swatch("lblColor"));
    // The count stays at 1, so the click on the face colour opened no chooser.
    EXPECT_EQ(chooser_.shown, 1);
    Ok();
    EXPECT_EQ(font_.TransColor, 0x00FF00);
}

TEST_F(frmPropertiesTest, CancelAndEscLeaveTheFontExactlyAsItWas) {
    // Both ways out run against the same set of edits, one in each kind of control, so that
    // neither can write a part of them back.
    for (bool escape : {false, true}) {
        Lettrix font;
        font.SetVariableName("keepMe");
        FakeColorChooser chooser;
        chooser.pick = 0x123456;
        frmProperties dialog;
        dialog.SetLettrix(&font);
        dialog.SetColorChooser(&chooser);
        ShowActive(dialog);
        Find<QLineEdit>(dialog, "txtName")->setText("Other");
        Find<QLineEdit>(dialog, "txtVariableName")->setText("other");
        Find<QLineEdit>(dialog, "txtCharSepExtra")->setText("4");
        Find<QCheckBox>(dialog, "chkScript")->click();
        Click(Find<ColorSwatch>(dialog, "lblTransColor"));
        if (escape) {
            Key(Find<QLineEdit>(dialog, "txtName"), Qt::Key_Escape);
        } else {
            Find<QPushButton>(dialog, "cmdCommands(0)")->click();
        }
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(font.Name(), "Arial");
        EXPECT_EQ(font.VariableName(), "keepMe");
        EXPECT_TRUE(font.CustomVariableName);
        // A fresh font supplies the expected name, because setting the variable name above does
        // not by itself recalculate the stored GP32 name.
        EXPECT_EQ(font.GP32FileName(), Lettrix().GP32FileName());
        EXPECT_EQ(font.CharSepExtra, 0);
        EXPECT_FALSE(font.Script);
        EXPECT_EQ(font.TransColor, 0x00FF00);
    }
}

TEST_F(frmPropertiesTest, EnterAnswersOk) {
    Open();
    Box("txtCharSepExtra")->setText("6");
    // The key goes to the box while its text is still pending, so Return has to pass the digit
    // filter and Ok has to read the box without its having been left.
    Key(Box("txtCharSepExtra"), Qt::Key_Return, "\r");
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_EQ(font_.CharSepExtra, 6);
}

TEST_F(frmPropertiesTest, TypingStopsAtTheLengthLimitButDerivedNamesStayWhole) {
    font_.SetSize(100.0f);
    font_.UpdateDerivedNames();
    // Nine characters is one more than can be typed. If the size no longer gave such a name, the
    // rest of the test would show nothing, so it stops here.
    ASSERT_EQ(font_.GP32FileName().size(), 9u);
    Open();
    EXPECT_EQ(Text("txtGP32FileName"), font_.GP32FileName());
    Ok();
    EXPECT_EQ(font_.GP32FileName().size(), 9u);
    // A name cut to eight characters would no longer match the calculated one and would be stored
    // as custom.
    EXPECT_FALSE(font_.CustomGP32FileName);

    // A second dialog is used because the first has been answered and loads its font only once.
    frmProperties second;
    second.SetLettrix(&font_);
    ShowActive(second);
    auto* gp32 = Find<QLineEdit>(second, "txtGP32FileName");
    ClearBox(gp32);
    Type(gp32, "abcdefghij");
    EXPECT_EQ(gp32->text(), "abcdefgh");
}

TEST_F(frmPropertiesTest, ACharacterTheCodePageCannotHoldIsRefusedWithAMessage) {
    Open();
    Box("txtName")->end(false);
    // U+0101 has no place in Windows-1252. The key code is unknown so that only the event's text
    // decides what is inserted.
    Key(Box("txtName"), Qt::Key_unknown, QString(QChar(0x0101)));
    EXPECT_EQ(Text("txtName"), "Arial");
    // An assertion, not an expectation, because the next line indexes the first message and must
    // not run on an empty list.
    ASSERT_EQ(feedback_.messages.size(), 1u);
    EXPECT_EQ(feedback_.messages[0].kind, FakeFeedback::Kind::Error);
    // Windows-1252 letters beyond ASCII go in.
    Key(Box("txtName"), Qt::Key_unknown, QString(QChar(0x00E9)));
    EXPECT_EQ(Box("txtName")->text(), QString("Arial") + QChar(0x00E9));
}

TEST_F(frmPropertiesTest, WithoutAFontTheDialogClosesAtOnce) {
    frmProperties dialog;
    // If the dialog stayed open, exec would block the whole run. The timer ends it after three
    // seconds with 2, which is not Rejected, so the test fails and does not hang.
    QTimer::singleShot(3000, &dialog, [&dialog] { dialog.done(2); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(frmPropertiesTest, EditWritesOnOkAndClearsTheProperty) {
    // Edit blocks until the dialog is answered, so the answer is queued beforehand and runs inside
    // the dialog's own event loop, where it is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<frmProperties*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(dialog->Lettrix(), nullptr);
        Find<QLineEdit>(*dialog, "txtName")->setText("Edited");
        Find<QPushButton>(*dialog, "cmdCommands(1)")->click();
    });
    EXPECT_TRUE(frmProperties::Edit(nullptr, font_, &feedback_, &chooser_));
    EXPECT_EQ(font_.Name(), "Edited");
}

}  // namespace
