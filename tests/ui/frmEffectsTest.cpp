// The effects dialog, driven through its controls, and the whole way from its preview through
// the export dialog's bitmaps for retouching to the exported font.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <string>

#include "DialogDriver.h"
#include "ExportDialogDriver.h"
#include "model/EffectIncrements.h"
#include "output/QebReader.h"
#include "output/QebRenderer.h"
#include "ui/ColorSwatch.h"
#include "ui/frmEffects.h"

namespace {

// Drives frmEffects on the font of an export session. The dialog edits a working copy, seen
// through Working, and each change redraws the preview and the labels on clipping and cell sizes;
// cmdCommands(2) takes the proposed increments into that copy, cmdCommands(1) writes it to
// session.font and cmdCommands(0) drops it. Tests therefore set up session.font before Open and
// look at it again after closing. The last test carries the written font on through the export
// dialog and compares the result with the preview.
class frmEffectsTest : public ::testing::Test {
  protected:
    frmEffectsTest() {
        session.font.Postprocessed = true;
        session.font.SampleText = "AbgO\r\nOgbA";
    }

    // Replaces any earlier dialog. The font and both fakes are handed over before the window is
    // shown.
    void Open() {
        dialog = std::make_unique<frmEffects>();
        dialog->SetLettrix(&session.font);
        dialog->SetFeedback(&session.feedback);
        dialog->SetColorChooser(&chooser);
        DialogDriver::ShowActive(*dialog);
    }

    template <typename T>
    T* Get(const char* name) {
        return DialogDriver::Find<T>(*dialog, name);
    }
    // Works for push buttons, check boxes and radio buttons alike. A second click on a check box
    // turns it off again, and a click on a disabled button does nothing.
    void Click(const char* name) { Get<QAbstractButton>(name)->click(); }
    std::string Label(const char* name) { return Get<QLabel>(name)->text().toStdString(); }
    // Picks colour for a swatch through the colour chooser, as the user does.
    void PickColor(const char* swatch, int32_t color) {
        // The colour must be waiting before Choose, which asks the chooser for it.
        chooser.pick = color;
        Get<ColorSwatch>(swatch)->Choose();
    }

    ExportDialogDriver session;
    DialogDriver::FakeColorChooser chooser;
    // Declared after session and chooser, so it is destroyed before the objects it points to.
    std::unique_ptr<frmEffects> dialog;
};

TEST_F(frmEffectsTest, PreviewFollowsEveryChange) {
    Open();
    // A copy, so later redraws cannot change what they are compared with.
    const std::vector<uint16_t> plain = dialog->PreviewCanvas().Words;
    // An empty or one-word canvas would make the comparisons below say little.
    ASSERT_GT(plain.size(), 1u);
    EXPECT_FALSE(Get<QWidget>("txtOutlineWidth")->isEnabled());
    Click("chkOutline");
    EXPECT_TRUE(Get<QWidget>("txtOutlineWidth")->isEnabled());
    const std::vector<uint16_t> outlined = dialog->PreviewCanvas().Words;
    EXPECT_NE(outlined, plain);
    Get<QSpinBox>("txtOutlineWidth")->setValue(2);
    EXPECT_NE(dialog->PreviewCanvas().Words, outlined);
    PickColor("lblOutlineColor", 0x0000FF);
    EXPECT_EQ(dialog->Working().Effects.Outline.Color, 0x0000FF);
    Click("optGradient");
    EXPECT_FALSE(Get<QRadioButton>("optTextColor")->isChecked());
    EXPECT_EQ(dialog->Working().Effects.Fill.Gradient.size(), 2u);
    Click("chkThreeColors");
    EXPECT_EQ(dialog->Working().Effects.Fill.Gradient.size(), 3u);
    Click("optTextColor");
    // Going back to the plain text colour must end the gradient, even after three colours were
    // set.
    EXPECT_FALSE(dialog->Working().Effects.Fill.IsGradient());
}

TEST_F(frmEffectsTest, ProposesAppliesAndWarns) {
    Open();
    EXPECT_EQ(Label("lblClipWarning"), "");
    // With no effect on there is no larger cell to propose, so the button is disabled.
    EXPECT_FALSE(Get<QPushButton>("cmdCommands(2)")->isEnabled());
    Click("chkOutline");
    Get<QSpinBox>("txtOutlineWidth")->setValue(3);
    EXPECT_NE(Label("lblClipWarning").find("cut off"), std::string::npos);
    // An outline of 3 needs 3 pixels on each side, hence 6 in both directions.
    EXPECT_NE(Label("lblIncrements").find("Proposed cells: 6 pixel(s) wider and 6 pixel(s) taller"),
              std::string::npos)
        << Label("lblIncrements");
    Click("cmdCommands(2)");
    EXPECT_EQ(Label("lblClipWarning"), "");
    EXPECT_EQ(dialog->Working().CharWidthInc, 6);
    EXPECT_EQ(session.font.CharWidthInc, 0);  // nothing written before "Ok"
    Click("cmdCommands(1)");
    EXPECT_EQ(session.font.CharWidthInc, 6);
    EXPECT_EQ(session.font.CharHeightInc, 6);
    EXPECT_TRUE(session.font.Effects.Outline.On);
    EXPECT_EQ(session.font.Effects.Outline.Width, 3);
}

// An outline of 4 on '|' at increments 8 loses its bottom row, although 8 is twice the width:
// the warning comes from what the preview drew, and the proposal makes room for it.
TEST_F(frmEffectsTest, WarnsFromWhatWasDrawnAndTheProposalMakesRoom) {
    session.font.SetSize(20.0f);
    session.font.SetChars("|");
    session.font.SampleText = "|";
    session.font.CharWidthInc = 8;
    session.font.CharHeightInc = 8;
    Open();
    Click("chkOutline");
    Get<QSpinBox>("txtOutlineWidth")->setValue(4);
    EXPECT_NE(Label("lblClipWarning").find("cut off"), std::string::npos);
    EXPECT_NE(Get<QLabel>("lblClipWarning")->toolTip().toStdString().find("by up to 1 below"),
              std::string::npos);
    ASSERT_TRUE(Get<QPushButton>("cmdCommands(2)")->isEnabled());
    Click("cmdCommands(2)");
    EXPECT_EQ(Label("lblClipWarning"), "");
    // The one row lost below is added to the 8 already there, giving 9. Nothing was lost sideways,
    // so the width stays 8.
    EXPECT_EQ(dialog->Working().CharHeightInc, 9);
    EXPECT_EQ(dialog->Working().CharWidthInc, 8);
}

TEST_F(frmEffectsTest, CancelLeavesTheFontAlone) {
    session.font.Effects.Glow = {true, 3, 0x00FFFF};
    Open();
    EXPECT_TRUE(Get<QCheckBox>("chkGlow")->isChecked());
    EXPECT_EQ(Get<QSpinBox>("txtGlowRadius")->value(), 3);
    // One effect is switched off and another on, so a change leaking into the font would show in
    // either direction.
    Click("chkGlow");
    Click("chkShadow");
    Click("cmdCommands(0)");
    EXPECT_TRUE(session.font.Effects.Glow.On);
    EXPECT_FALSE(session.font.Effects.Shadow.On);
}

TEST_F(frmEffectsTest, ShadowMaskFontTakesTheShadowAsItsDefault) {
    session.font.Masked = true;
    session.font.ShadowMask = true;
    Open();
    EXPECT_NE(Label("lblWhere").find("shadow mask"), std::string::npos);
    Click("chkShadow");
    Get<QSpinBox>("txtShadowX")->setValue(3);
    Get<QSpinBox>("txtShadowY")->setValue(-2);
    PickColor("lblShadowColor", 0x202020);
    Click("cmdCommands(1)");
    // For a font with a shadow mask, Ok also copies the effect's offset and colour to the font's
    // own shadow fields. The negative offset must keep its sign.
    EXPECT_EQ(session.font.ShadowXPos, 3);
    EXPECT_EQ(session.font.ShadowYPos, -2);
    EXPECT_EQ(session.font.ShadowColor, 0x202020);
}

// Effects set in the dialog, bitmaps generated by the export dialog, the QEB font exported from
// them by the export dialog: the font draws exactly what the effects dialog showed.
TEST_F(frmEffectsTest, ExportedFontEqualsThePreview) {
    for (const bool shadowMask : {false, true}) {
        SCOPED_TRACE(shadowMask ? "shadow mask" : "generic mask");
        session.font.Masked = true;
        session.font.ShadowMask = shadowMask;
        // The round before wrote its effects and increments to this same font; clearing them lets
        // both kinds of mask start from the same state.
        session.font.Effects = EffectSettings{};
        session.font.CharWidthInc = session.font.CharHeightInc = 0;
        session.font.MaskWidthInc = session.font.MaskHeightInc = 0;
        Open();
        Click("chkOutline");
        Click("optRound");
        Click("optGradient");
        Click("chkShadow");
        Get<QSpinBox>("txtShadowX")->setValue(2);
        Get<QSpinBox>("txtShadowY")->setValue(2);
        Get<QSpinBox>("txtShadowSoftness")->setValue(1);
        Click("chkGlow");
        // Makes the cells large enough before the preview is copied, so that the comparison covers
        // whole effects and not clipped ones.
        Click("cmdCommands(2)");
        const GpCanvas shown = dialog->PreviewCanvas();
        // Has to come before the export dialog opens, because that dialog works from session.font,
        // which gets the effects only now.
        Click("cmdCommands(1)");

        const std::string strip = session.dir.File(shadowMask ? "s.bmp" : "g.bmp");
        // Each round has its own file names, so the second cannot pick up a strip or font left by
        // the first.
        const std::string qeb = session.dir.File(shadowMask ? "s.qeb" : "g.qeb");
        session.Open();
        session.Choose(0, strip);
        session.BitmapMode();
        session.Bitmaps(2);
        // The first Ok writes the bitmaps; the second, with the font file chosen, exports the font
        // from them.
        session.Ok();
        session.Choose(2, qeb);
        session.Ok();
        ASSERT_TRUE(session.Closed()) << testing::PrintToString(session.Texts());

        const QebFont exported = ReadQebFile(qeb);
        // Size, background and the starting point 4, 4 must be those of the dialog's preview,
        // because the canvases are compared word by word. A change to any of them in the dialog
        // has to be made here too.
        GpCanvas drawn(shown.Width, shown.Height);
        FillCanvas(drawn, frmEffects::kPreviewBackground);
        QebRenderer(exported).DrawText(drawn, 4, 4, session.font.SampleText);
        EXPECT_EQ(drawn.Words, shown.Words);
    }
}

}  // namespace
