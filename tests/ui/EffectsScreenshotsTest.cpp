// Pictures of the effects dialog and of the console screen of an outlined, shadowed font for the
// documentation, taken only when GW_SCREENSHOT_DIR names a folder
// (scripts/screenshot-effects.sh runs this under Xvfb).
#include <gtest/gtest.h>

#include <QApplication>

#include "DialogDriver.h"
#include "Screenshot.h"
#include "model/EffectIncrements.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/EffectsPreview.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "ui/frmEffects.h"
#include "ui/frmViewer.h"

namespace {

// Takes two pictures of one font with effects. The font is set up with outline, gradient fill and
// shadow, then shown in the effects dialog; after that a copy is encoded and the result handed to
// a viewer, so the second picture comes from encoded glyphs. The background of the viewer is set
// through its own button and a scripted chooser.
TEST(EffectsScreenshots, DialogAndConsole) {
    const QString folder = ScreenshotFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "GW_SCREENSHOT_DIR not set";
    }
    QtSurface measuring;
    // The surface and its scope come before the font, so they are destroyed after it, and the
    // scope goes before the surface it refers to.
    MeasuringSurfaceScope scope(measuring);
    FakeFeedback feedback;

    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetSize(18.0f);
    font.SetBold(true);
    font.Color = 0xFFFFFF;
    font.Postprocessed = true;
    font.Masked = true;
    font.ShadowMask = true;
    font.UpdateDerivedNames();
    font.SampleText = "Glyphwright\r\nGP32 fonts!";
    font.Effects.Outline = {true, 1, 0x000000, true};
    font.Effects.Fill.Gradient = {0xFFFFFF, 0xFFD080, 0xC06020};
    font.Effects.Shadow = {true, 2, 2, 0x000000, 1};
    // Comes after the effects are set, as the proposal is worked out from font.Effects.
    ApplyIncrements(font, ProposedIncrements(font, font.Effects));
    {
        frmEffects dialog;
        dialog.SetLettrix(&font);
        dialog.SetFeedback(&feedback);
        DialogDriver::ShowActive(dialog);
        SaveScreenshot(dialog, folder + "/effects.png");
    }

    // The shadow defaults go into a copy, so font itself keeps its settings.
    Lettrix exported(font);
    AdoptShadowDefaults(exported);
    QtSurface picTemp;
    EncodedProject encoded = EncodeWithEffects(exported, picTemp, true);
    const size_t size = encoded.Bytes.size();
    frmViewer viewer;
    viewer.SetFeedback(&feedback);
    viewer.SetFont(std::move(encoded.Font), size, exported.Name(), std::nullopt);
    viewer.SetSampleText(QStringLiteral("Glyphwright\nGP32 fonts!"));
    DialogDriver::FakeColorChooser chooser;  // a console-like background
    // The fake returns this colour at once, so pick must be set before the button is clicked.
    chooser.pick = static_cast<int32_t>(frmEffects::kPreviewBackground);
    viewer.SetColorChooser(&chooser);
    DialogDriver::Find<QAbstractButton>(viewer, "cmdBackColor")->click();
    DialogDriver::ShowActive(viewer);
    SaveScreenshot(viewer, folder + "/effects-console.png");
}

}  // namespace
