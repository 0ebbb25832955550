// The postprocessing properties dialog, driven through its controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <string>

#include "DialogDriver.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "ui/ColorSwatch.h"
#include "ui/frmPostProperties.h"

using namespace DialogDriver;

namespace {

// Opens the dialog on a font, works its boxes, ticks and buttons, and compares what the controls
// show and what the font holds after OK or Cancel. Three choices steer the rest: postprocessing
// enables the mask, and a mask of the shadow kind enables the shadow boxes. The dialog keeps its
// edits to itself until OK, which writes neutral values for the parts that are switched off.
// MakeBusy() gives the font a value in each of these parts, so that a reset or a kept value can be
// told from a default.
const char* const kSignedBoxes[] = {"txtMaskWidthInc", "txtMaskHeightInc", "txtShadowOX",
                                    "txtShadowOY",     "txtShadowXPos",    "txtShadowYPos"};

// Every postprocessing property away from its neutral value.
void MakeBusy(Lettrix& font) {
    font.Postprocessed = true;
    font.CharWidthInc = 2;
    font.CharHeightInc = 3;
    font.Masked = true;
    font.ShadowMask = true;
    font.MaskWidthInc = 4;
    font.MaskHeightInc = 5;
    font.ShadowOX = -6;
    font.ShadowOY = 7;
    font.ShadowXPos = 8;
    font.ShadowYPos = -9;
    font.ShadowColor = 0x404040;
    font.InvertMask = false;
}

class frmPostPropertiesTest : public ::testing::Test {
  protected:
    // The font is set before the dialog is shown, because a dialog run without one closes at once.
    void Open(frmPostProperties& dialog, Lettrix& font) {
        dialog.SetLettrix(&font);
        dialog.SetFeedback(&feedback_);
        dialog.SetColorChooser(&chooser_);
        ShowActive(dialog);
    }
    void Open() { Open(dialog_, font_); }

    QLineEdit* Box(const char* name) { return Find<QLineEdit>(dialog_, name); }
    QCheckBox* Check(const char* name) { return Find<QCheckBox>(dialog_, name); }
    QRadioButton* Option(const char* name) { return Find<QRadioButton>(dialog_, name); }
    std::string Text(const char* name) { return Box(name)->text().toStdString(); }
    // cmdCommands(1) is OK in this dialog and cmdCommands(0) is Cancel.
    void Ok() { Find<QPushButton>(dialog_, "cmdCommands(1)")->click(); }

    Lettrix font_;
    FakeFeedback feedback_;
    FakeColorChooser chooser_;
    // Declared after the font, the feedback and the chooser it points to, so that it is destroyed
    // before them.
    frmPostProperties dialog_;
};

// What is enabled for each state of the three choices, whether loaded or clicked.
void ExpectEnabling(const QWidget& dialog, bool post, bool masked, bool shadow) {
    // The conditions build on each other: the shadow boxes need all three choices, so a shadow
    // choice under a switched-off mask enables nothing.
    const bool maskOn = post && masked;
    const bool shadowOn = maskOn && shadow;
    // Three digits in the order of the parameters: 101 is postprocessing on, no mask, shadow
    // chosen.
    const std::string state =
        std::to_string(post) + std::to_string(masked) + std::to_string(shadow);
    EXPECT_TRUE(Find<QCheckBox>(dialog, "chkPostprocessed")->isEnabled()) << state;
    for (const char* name : {"txtCharWidthInc", "txtCharHeightInc", "chkMasked", "lblLabels(0)"}) {
        EXPECT_EQ(Find<QWidget>(dialog, name)->isEnabled(), post) << name << " " << state;
    }
    for (const char* name : {"optGeneric", "optShadow", "chkInvertMask"}) {
        EXPECT_EQ(Find<QWidget>(dialog, name)->isEnabled(), maskOn) << name << " " << state;
    }
    for (const char* name : {"txtMaskWidthInc", "txtMaskHeightInc", "txtShadowOX", "txtShadowOY",
                             "txtShadowXPos", "txtShadowYPos", "lblShadowColor", "lblLabels(12)"}) {
        EXPECT_EQ(Find<QWidget>(dialog, name)->isEnabled(), shadowOn) << name << " " << state;
    }
}

TEST_F(frmPostPropertiesTest, EnablingFollowsEveryCombinationLoadedOrClicked) {
    for (int bits = 0; bits < 8; ++bits) {
        // One bit per choice covers the eight combinations: 5 is binary 101, so postprocessing and
        // shadow are on and the mask is off.
        const bool post = bits & 1, masked = bits & 2, shadow = bits & 4;
        {
            Lettrix font;
            font.Postprocessed = post;
            font.Masked = masked;
            font.ShadowMask = shadow;
            frmPostProperties dialog;
            Open(dialog, font);
            ExpectEnabling(dialog, post, masked, shadow);
        }
        {
            // From the opposite state, through the controls as far as they are enabled; then
            // switching postprocessing off and on again must give the same enabling.
            Lettrix font;
            font.Postprocessed = !post;
            font.Masked = !masked;
            font.ShadowMask = !shadow;
            frmPostProperties dialog;
            Open(dialog, font);
            auto* postprocessed = Find<QCheckBox>(dialog, "chkPostprocessed");
            auto* mask = Find<QCheckBox>(dialog, "chkMasked");
            // Postprocessing and the mask go on first, as the two options can be clicked only
            // while both are on.
            postprocessed->setChecked(true);
            mask->setChecked(true);
            Find<QRadioButton>(dialog, shadow ? "optShadow" : "optGeneric")->click();
            // The mask is on here, so this click takes it off; if it should end up on, a second
            // click puts it back. Either way the last change comes from a click.
            mask->click();
            if (mask->isChecked() != masked) {
                mask->click();
            }
            // Comes last, because switching postprocessing off disables the controls used above.
            postprocessed->setChecked(post);
            ExpectEnabling(dialog, post, masked, shadow);
            if (post) {
                postprocessed->click();
                postprocessed->click();
                ExpectEnabling(dialog, post, masked, shadow);
            }
        }
    }
}

TEST_F(frmPostPropertiesTest, LoadsEveryControlFromTheFont) {
    MakeBusy(font_);
    Open();
    EXPECT_TRUE(Check("chkPostprocessed")->isChecked());
    EXPECT_EQ(Text("txtCharWidthInc"), "2");
    EXPECT_EQ(Text("txtCharHeightInc"), "3");
    EXPECT_TRUE(Check("chkMasked")->isChecked());
    EXPECT_FALSE(Option("optGeneric")->isChecked());
    EXPECT_TRUE(Option("optShadow")->isChecked());
    EXPECT_EQ(Text("txtMaskWidthInc"), "4");
    EXPECT_EQ(Text("txtMaskHeightInc"), "5");
    EXPECT_EQ(Text("txtShadowOX"), "-6");
    EXPECT_EQ(Text("txtShadowOY"), "7");
    EXPECT_EQ(Text("txtShadowXPos"), "8");
    EXPECT_EQ(Text("txtShadowYPos"), "-9");
    EXPECT_EQ(Find<ColorSwatch>(dialog_, "lblShadowColor")->Color(), 0x404040);
    EXPECT_FALSE(Check("chkInvertMask")->isChecked());
    EXPECT_EQ(feedback_.waitDepth, 0);
}

TEST_F(frmPostPropertiesTest, MinusGoesOnlyIntoTheSignedBoxes) {
    MakeBusy(font_);
    Open();
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {{"txtCharWidthInc", "12"},  {"txtCharHeightInc", "12"},
                 {"txtMaskWidthInc", "-12"}, {"txtMaskHeightInc", "-12"},
                 {"txtShadowOX", "-12"},     {"txtShadowOY", "-12"},
                 {"txtShadowXPos", "-12"},   {"txtShadowYPos", "-12"}};
    for (const auto& c : cases) {
        ClearBox(Box(c.name));
        // The box filters while typing: the letter, the dot and the space are dropped everywhere,
        // and the minus stays only where negative values are allowed, so "-1a.2 " leaves "12" or
        // "-12".
        Type(Box(c.name), "-1a.2 ");
        EXPECT_EQ(Text(c.name), c.shown) << c.name;
    }
}

TEST_F(frmPostPropertiesTest, LeavingABoxRewritesItWithinItsRange) {
    MakeBusy(font_);
    Open();
    const struct {
        const char* name;
        const char* text;
        const char* shown;
    } cases[] = {
        {"txtCharWidthInc", "300", "2"},     {"txtCharWidthInc", "", "2"},
        {"txtCharWidthInc", "255", "255"},   {"txtCharHeightInc", "-1", "3"},
        {"txtCharHeightInc", "007", "7"},    {"txtShadowOX", "-0", "0"},
        {"txtShadowOY", "-32768", "-32768"}, {"txtShadowXPos", "32768", "8"},
        {"txtMaskWidthInc", "4.5", "4"},     {"txtMaskHeightInc", "-", "5"},
        {"txtShadowYPos", "2-", "-9"},
    };
    for (const auto& c : cases) {
        // The focus moves to the inversion tick, which can take it because MakeBusy() switched
        // postprocessing and the mask on.
        EnterAndLeave(Box(c.name), Check("chkInvertMask"), c.text);
        EXPECT_EQ(Text(c.name), c.shown) << c.name << " " << c.text;
    }
}

TEST_F(frmPostPropertiesTest, OkWithPostprocessingOffResetsEverythingToNeutral) {
    MakeBusy(font_);
    Open();
    Check("chkPostprocessed")->click();
    // Switching off only disables the box and leaves its text; the reset happens on OK.
    EXPECT_EQ(Text("txtCharWidthInc"), "2");
    Ok();
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_FALSE(font_.Postprocessed);
    EXPECT_FALSE(font_.Masked);
    EXPECT_FALSE(font_.ShadowMask);
    for (int16_t value :
         {font_.CharWidthInc, font_.CharHeightInc, font_.MaskWidthInc, font_.MaskHeightInc,
          font_.ShadowOX, font_.ShadowOY, font_.ShadowXPos, font_.ShadowYPos}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(font_.ShadowColor, 0);
    EXPECT_TRUE(font_.InvertMask);
}

TEST_F(frmPostPropertiesTest, AGenericMaskStoresZerosWhateverTheDisabledBoxesShow) {
    MakeBusy(font_);
    Open();
    Option("optGeneric")->click();
    EXPECT_EQ(Text("txtShadowOX"), "-6");
    // This box stays enabled under a generic mask, so its new value must be stored while the
    // shadow values become zero.
    Box("txtCharWidthInc")->setText("10");
    Ok();
    EXPECT_TRUE(font_.Postprocessed);
    EXPECT_TRUE(font_.Masked);
    EXPECT_FALSE(font_.ShadowMask);
    EXPECT_EQ(font_.CharWidthInc, 10);
    EXPECT_EQ(font_.CharHeightInc, 3);
    for (int16_t value : {font_.MaskWidthInc, font_.MaskHeightInc, font_.ShadowOX, font_.ShadowOY,
                          font_.ShadowXPos, font_.ShadowYPos}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(font_.ShadowColor, 0);
    // The inversion belongs to every mask.
    EXPECT_FALSE(font_.InvertMask);
}

TEST_F(frmPostPropertiesTest, AShadowMaskStoresItsBoxesAndColour) {
    Open();
    // The order matters: postprocessing enables the mask tick, and the mask enables the two
    // options.
    Check("chkPostprocessed")->click();
    Check("chkMasked")->click();
    Option("optShadow")->click();
    // Goes with kSignedBoxes by position, so the two lists must keep the same order. The checks
    // below expect these values in the same sequence.
    const char* const values[] = {"1", "-2", "3", "-4", "5", "-6"};
    for (int i = 0; i < 6; ++i) {
        Box(kSignedBoxes[i])->setText(values[i]);
    }
    Box("txtCharHeightInc")->setText("2");
    chooser_.pick = 0x808080;
    Click(Find<ColorSwatch>(dialog_, "lblShadowColor"));
    // The chooser starts from the font's present colour, which is 0 for a new font.
    EXPECT_EQ(chooser_.openedWith, 0);
    EXPECT_TRUE(chooser_.openedFlags & ColorChooser::FullOpen);
    // The inversion is on in a new font, so one click switches it off.
    Check("chkInvertMask")->click();
    Ok();
    EXPECT_TRUE(font_.ShadowMask);
    EXPECT_EQ(font_.CharHeightInc, 2);
    EXPECT_EQ(font_.MaskWidthInc, 1);
    EXPECT_EQ(font_.MaskHeightInc, -2);
    EXPECT_EQ(font_.ShadowOX, 3);
    EXPECT_EQ(font_.ShadowOY, -4);
    EXPECT_EQ(font_.ShadowXPos, 5);
    EXPECT_EQ(font_.ShadowYPos, -6);
    EXPECT_EQ(font_.ShadowColor, 0x808080);
    EXPECT_FALSE(font_.InvertMask);
}

TEST_F(frmPostPropertiesTest, OkWhileABoxHoldsANumberOutOfRangeKeepsTheOldValue) {
    MakeBusy(font_);
    Open();
    // Enter answers "Ok" without leaving the box.
    Box("txtCharWidthInc")->setFocus();
    Box("txtCharWidthInc")->setText("300");
    // Setting the text does not leave the box, so nothing has corrected these values when OK reads
    // them. 99999 does not fit and -6 stays; from "12abc" the leading 12 is taken.
    Box("txtShadowOX")->setText("99999");
    Box("txtShadowOY")->setText("12abc");
    Key(Box("txtCharWidthInc"), Qt::Key_Return, "\r");
    EXPECT_EQ(dialog_.result(), QDialog::Accepted);
    EXPECT_EQ(font_.CharWidthInc, 2);
    EXPECT_EQ(font_.ShadowOX, -6);
    EXPECT_EQ(font_.ShadowOY, 12);
}

TEST_F(frmPostPropertiesTest, DerivedNamesGainThePostprocessingSuffixes) {
    const struct {
        bool masked;
        const char* variable;
    } cases[] = {{false, "arial10_p"}, {true, "arial10_pm"}};
    for (const auto& c : cases) {
        Lettrix font;
        // Kept from before the dialog, to show that the file name changes along with the variable
        // name.
        const std::string gp32 = font.GP32FileName();
        frmPostProperties dialog;
        Open(dialog, font);
        Find<QCheckBox>(dialog, "chkPostprocessed")->click();
        Find<QCheckBox>(dialog, "chkMasked")->setChecked(c.masked);
        Find<QPushButton>(dialog, "cmdCommands(1)")->click();
        // The main window's name refresh after the dialog.
        font.UpdateDerivedNames();
        EXPECT_EQ(font.VariableName(), c.variable);
        EXPECT_NE(font.GP32FileName(), gp32);
        // The refreshed names still count as derived, so later changes to the font go on updating
        // them.
        EXPECT_FALSE(font.CustomVariableName);
        EXPECT_FALSE(font.CustomGP32FileName);
    }
}

TEST_F(frmPostPropertiesTest, CancelAndEscLeaveTheFontUntouched) {
    for (bool escape : {false, true}) {
        Lettrix font;
        MakeBusy(font);
        frmPostProperties dialog;
        // The colour click must really pick something new, or an unchanged shadow colour would
        // prove nothing about cancelling.
        chooser_.pick = 0x0000FF;
        Open(dialog, font);
        Find<QLineEdit>(dialog, "txtCharWidthInc")->setText("9");
        Find<QLineEdit>(dialog, "txtShadowOX")->setText("9");
        Click(Find<ColorSwatch>(dialog, "lblShadowColor"));
        Find<QCheckBox>(dialog, "chkMasked")->click();
        if (escape) {
            // Escape is sent to a box and not to the dialog, as it would arrive while someone is
            // typing.
            Key(Find<QLineEdit>(dialog, "txtCharWidthInc"), Qt::Key_Escape);
        } else {
            Find<QPushButton>(dialog, "cmdCommands(0)")->click();
        }
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // A second font filled the same way gives the expected values without repeating the
        // numbers.
        Lettrix expected;
        MakeBusy(expected);
        EXPECT_EQ(font.CharWidthInc, expected.CharWidthInc);
        EXPECT_EQ(font.ShadowOX, expected.ShadowOX);
        EXPECT_EQ(font.ShadowColor, expected.ShadowColor);
        EXPECT_TRUE(font.Masked);
    }
}

TEST_F(frmPostPropertiesTest, ACancelledColourChooserKeepsTheShadowColour) {
    MakeBusy(font_);
    Open();
    chooser_.cancel = true;
    Click(Find<ColorSwatch>(dialog_, "lblShadowColor"));
    // Shows that the chooser did open, so the kept colour comes from the cancel and not from a
    // missed click.
    EXPECT_EQ(chooser_.shown, 1);
    Ok();
    EXPECT_EQ(font_.ShadowColor, 0x404040);
}

TEST_F(frmPostPropertiesTest, WithoutAFontTheDialogClosesAtOnce) {
    frmPostProperties dialog;
    // A way out if the dialog stays open: after three seconds it ends with 2, which is neither
    // Accepted nor Rejected, and the test fails without hanging.
    QTimer::singleShot(3000, &dialog, [&dialog] { dialog.done(2); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST_F(frmPostPropertiesTest, EditWritesOnOkAndClearsTheProperty) {
    // Queued before the call, because Edit() returns only once the dialog is closed. The timer
    // fires in the dialog's own event loop, where the dialog is the active modal widget; the cast
    // gives null for a widget of another type.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<frmPostProperties*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        Find<QCheckBox>(*dialog, "chkPostprocessed")->click();
        Find<QPushButton>(*dialog, "cmdCommands(1)")->click();
    });
    // True stands for OK; the parent may be null.
    EXPECT_TRUE(frmPostProperties::Edit(nullptr, font_, &feedback_, &chooser_));
    EXPECT_TRUE(font_.Postprocessed);
}

}  // namespace
