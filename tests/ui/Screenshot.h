#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>

// Pictures for the documentation are taken only when GW_SCREENSHOT_DIR names a folder (the
// scripts/screenshot-*.sh scripts run the tests under Xvfb). The folder, created, or empty when
// the variable is unset and the test should skip.
inline QString ScreenshotFolder() {
    const QString folder = qEnvironmentVariable("GW_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
    }
    return folder;
}

// Shows the window on top and active, and lets half a second of events run: the X server
// paints a window only after it is mapped.
inline void ShowForScreenshot(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 500) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// Saves the window as the X server shows it where there is one, else as the widget paints
// itself.
inline void SaveScreenshot(QWidget& window, const QString& file) {
    // Under a window manager a window is mapped, framed and painted a little after show().
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(300);
    QApplication::processEvents();
    QPixmap picture;
    if (QScreen* screen = window.screen();
        screen != nullptr && QGuiApplication::platformName() == "xcb") {
        picture = screen->grabWindow(window.winId());
    }
    if (picture.isNull()) {
        picture = window.grab();
    }
    ASSERT_TRUE(picture.save(file)) << file.toStdString();
}
