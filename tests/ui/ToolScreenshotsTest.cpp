// Pictures of the tools dialogs for the documentation, taken only when GW_SCREENSHOT_DIR names
// a folder (scripts/screenshot-tools.sh runs this under Xvfb).
#include <gtest/gtest.h>
#include <QApplication>
#include <QSettings>
#include <QTreeWidget>

#include "DialogDriver.h"
#include "FakeChoosers.h"
#include "Screenshot.h"
#include "SettingsFolder.h"
#include "UiDriving.h"
#include "support/FakeFeedback.h"
#include "support/QebBytes.h"
#include "support/TempDir.h"
#include "ui/frmConverter.h"
#include "ui/frmExtractor.h"

namespace {

// Opens each tool, loads a made-up file through its browse control and saves a picture. Without a
// folder it skips before any file or dialog is made.
TEST(ToolScreenshots, ExtractorAndConverter) {
    const QString folder = ScreenshotFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "GW_SCREENSHOT_DIR not set";
    }
    TempDir dir;
    // Must be in place before the dialogs are created, so that they work with empty settings
    // instead of the user's own.
    SettingsFolder settings;
    FakeFeedback feedback;
    FakeFileChooser chooser;

    const std::string game = dir.File("game.fxe");
    // Three fonts amid filler bytes: the first two are separated by 200 bytes, the last follows
    // directly.
    WriteBytes(game, std::string(4096, 'x') + QebFontBytes("Arial", 12, 0x0021, 95, 3120) +
                         std::string(200, 'y') +
                         QebFontBytes("Times New Roman", 10, 0x0421, 95, 4466) +
                         QebFontBytes("Verdana", 8, 0x0865, 95, 5012));
    {
        frmExtractor dialog;
        dialog.SetFeedback(&feedback);
        dialog.SetFileChooser(&chooser);
        DialogDriver::ShowActive(dialog);
        // Queued before the click, because the click is what makes the dialog ask for a file.
        chooser.answers.push_back(game);
        Click(Find<QWidget>(dialog, "picBrowse(0)"));
        // Rows count from zero, so this selects the second; with fewer than two fonts listed the
        // pointer would be null.
        Find<QTreeWidget>(dialog, "lvwFonts")->topLevelItem(1)->setSelected(true);
        SaveScreenshot(dialog, folder + "/extractor.png");
    }

    const std::string font = dir.File("Times New Roman 10.qeb");
    WriteBytes(font, QebFontBytes("Times New Roman", 10, 0x0421, 95, 4466));
    {
        frmConverter dialog;
        dialog.SetFeedback(&feedback);
        dialog.SetFileChooser(&chooser);
        DialogDriver::ShowActive(dialog);
        chooser.answers.push_back(font);
        Click(Find<QWidget>(dialog, "picBrowse(0)"));
        SaveScreenshot(dialog, folder + "/converter.png");
    }
}

}  // namespace
