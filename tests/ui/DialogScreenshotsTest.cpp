// Pictures of the property dialogs for the documentation, taken only when GW_SCREENSHOT_DIR
// names a folder (scripts/screenshot-dialogs.sh runs this under Xvfb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "DialogDriver.h"
#include "Screenshot.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "ui/frmPostProperties.h"
#include "ui/frmProperties.h"

namespace {

// Sets up one font and pictures two dialogs on it in turn. The plain font goes to the property
// dialog; then its postprocessing fields are filled and the same font goes to the second dialog.
// Each dialog lives in its own block, so it is gone before the font changes, while font and
// feedback outlive both.
TEST(DialogScreenshots, PropertyDialogs) {
    const QString folder = ScreenshotFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "GW_SCREENSHOT_DIR not set";
    }
    FakeFeedback feedback;

    Lettrix font;
    font.SetSize(12.0f);
    font.SetBold(true);
    font.UpdateDerivedNames();
    font.CharSepExtra = 1;
    font.Color = 0x800000;
    {
        frmProperties dialog;
        dialog.SetLettrix(&font);
        dialog.SetFeedback(&feedback);
        DialogDriver::ShowActive(dialog);
        SaveScreenshot(dialog, folder + "/properties.png");
    }

    // Filled only after the first picture, so properties.png shows the font without postprocessing
    // settings.
    font.Postprocessed = true;
    font.CharWidthInc = 2;
    font.CharHeightInc = 2;
    font.Masked = true;
    font.ShadowMask = true;
    font.ShadowOX = 1;
    font.ShadowOY = 1;
    font.ShadowXPos = 2;
    font.ShadowYPos = 2;
    font.ShadowColor = 0x404040;
    {
        frmPostProperties dialog;
        dialog.SetLettrix(&font);
        dialog.SetFeedback(&feedback);
        DialogDriver::ShowActive(dialog);
        SaveScreenshot(dialog, folder + "/postprocessing.png");
    }
}

}  // namespace
