// Pictures of the property dialogs for the documentation, taken only when GW_SCREENSHOT_DIR
// names a folder (scripts/screenshot-dialogs.sh runs this under Xvfb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "DialogDriver.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "ui/frmPostProperties.h"
#include "ui/frmProperties.h"

namespace {

// The window as the X server shows it where there is one, else as the widget paints itself.
void Save(QWidget& dialog, const QString& file) {
    QApplication::processEvents();
    QPixmap picture;
    if (QScreen* screen = dialog.screen();
        screen != nullptr && QGuiApplication::platformName() == "xcb") {
        picture = screen->grabWindow(dialog.winId());
    }
    if (picture.isNull()) {
        picture = dialog.grab();
    }
    ASSERT_TRUE(picture.save(file)) << file.toStdString();
}

TEST(DialogScreenshots, PropertyDialogs) {
    const QString folder = qEnvironmentVariable("GW_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "GW_SCREENSHOT_DIR not set";
    }
    QDir().mkpath(folder);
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
        Save(dialog, folder + "/properties.png");
    }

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
        Save(dialog, folder + "/postprocessing.png");
    }
}

}  // namespace
