// Pictures of the tools dialogs for the documentation, taken only when GW_SCREENSHOT_DIR names
// a folder (scripts/screenshot-tools.sh runs this under Xvfb).
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTreeWidget>

#include "DialogDriver.h"
#include "FakeChoosers.h"
#include "QebBytes.h"
#include "UiDriving.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"
#include "ui/frmConverter.h"
#include "ui/frmExtractor.h"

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

TEST(ToolScreenshots, ExtractorAndConverter) {
    const QString folder = qEnvironmentVariable("GW_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "GW_SCREENSHOT_DIR not set";
    }
    QDir().mkpath(folder);
    TempDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(dir.File("settings")));
    FakeFeedback feedback;
    FakeFileChooser chooser;

    const std::string game = dir.File("game.fxe");
    WriteBytes(game, std::string(4096, 'x') + QebBytes("Arial", 12, 0x0021, 95, 3120) +
                         std::string(200, 'y') + QebBytes("Times New Roman", 10, 0x0421, 95, 4466) +
                         QebBytes("Verdana", 8, 0x0865, 95, 5012));
    {
        frmExtractor dialog;
        dialog.SetFeedback(&feedback);
        dialog.SetFileChooser(&chooser);
        DialogDriver::ShowActive(dialog);
        chooser.answers.push_back(game);
        Click(Control<QWidget>(dialog, "picBrowse(0)"));
        Control<QTreeWidget>(dialog, "lvwFonts")->topLevelItem(1)->setSelected(true);
        Save(dialog, folder + "/extractor.png");
    }

    const std::string font = dir.File("Times New Roman 10.qeb");
    WriteBytes(font, QebBytes("Times New Roman", 10, 0x0421, 95, 4466));
    {
        frmConverter dialog;
        dialog.SetFeedback(&feedback);
        dialog.SetFileChooser(&chooser);
        DialogDriver::ShowActive(dialog);
        chooser.answers.push_back(font);
        Click(Control<QWidget>(dialog, "picBrowse(0)"));
        Save(dialog, folder + "/converter.png");
    }
}

}  // namespace
