// Pictures of the main window for the user guide, with the window manager's frames: the
// typeface list open, and the message after a size too large to draw was typed. Taken only
// when GW_SCREENSHOT_DIR names a folder (scripts/screenshot-windows.sh runs this under Xvfb
// with openbox).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "FakeChoosers.h"
#include "Screenshot.h"
#include "SettingsFolder.h"
#include "model/MeasuringSurface.h"
#include "platform/QtFeedback.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"

namespace {

// The part of the screen that shows every given window, frames and all.
void SaveScreenArea(std::initializer_list<const QWidget*> windows, const QString& file) {
    QApplication::processEvents();
    QTest::qWait(300);
    QRect area;
    for (const QWidget* window : windows) {
        area |= window->frameGeometry();
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    ASSERT_TRUE(picture.save(file)) << file.toStdString();
}

class WindowScreenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = ScreenshotFolder();
        if (folder_.isEmpty()) {
            GTEST_SKIP() << "GW_SCREENSHOT_DIR not set";
        }
        window_ = std::make_unique<frmMain>(feedback_, Choosers::Qt());
        measuring_ = std::make_unique<MeasuringSurfaceScope>(window_->picTemp()->Surface());
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        QTest::qWait(500);
    }

    QString folder_;
    SettingsFolder settings_;
    QtFeedback feedback_;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<MeasuringSurfaceScope> measuring_;
};

TEST_F(WindowScreenshots, TheTypefaceList) {
    auto* faces = window_->findChild<QComboBox*>("cbxFonts");
    ASSERT_NE(faces, nullptr);
    faces->showPopup();
    QWidget* popup = faces->view()->window();
    SaveScreenArea({window_.get(), popup}, folder_ + "/typeface-list.png");
    faces->hidePopup();
}

TEST_F(WindowScreenshots, ASizeTooLargeToDrawIsRefused) {
    auto* size = window_->findChild<QComboBox*>("cbxSize");
    ASSERT_NE(size, nullptr);
    bool shot = false;
    // The refusal is a real message box; take the picture while it waits, then answer it.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(800, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            SaveScreenArea({window_.get(), box}, folder_ + "/size-refused.png");
            shot = true;
            box->accept();
        });
        QTest::mouseClick(size->lineEdit(), Qt::LeftButton);
        size->lineEdit()->selectAll();
        QTest::keyClicks(size->lineEdit(), "720");
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return shot; }, 10000));
    EXPECT_EQ(size->currentText(), "72");
}

}  // namespace
