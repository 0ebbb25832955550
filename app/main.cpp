// Glyphwright: builds the application, installs the Qt adapters and shows the main window.
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "model/MeasuringSurface.h"
#include "model/Version.h"
#include "platform/QtFeedback.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(Version::ProductName);
    QApplication::setOrganizationName(Version::ProductName);
    // Developer switch for measuring start-up (bench/startup-time.sh): quit as soon as the
    // main window has been drawn for the first time.
    const bool quitAfterFirstDraw =
        QApplication::arguments().contains(QStringLiteral("--gw-quit-after-first-draw"));

    QtFeedback feedback;
    frmMain window(feedback, Choosers::Qt());
    QApplication::setWindowIcon(window.windowIcon());
    // The font model measures on the main window's hidden surface for as long as it lives.
    MeasuringSurfaceScope measuring(window.picTemp()->Surface());
    if (quitAfterFirstDraw) {
        QObject::connect(&window, &frmMain::FirstDrawn, &app, [&window] {
            window.repaint();
            QTimer::singleShot(0, qApp, &QApplication::quit);
        });
    }
    window.show();
    window.raise();
    window.activateWindow();
    return app.exec();
}
