#pragma once

// The main window as the window benchmarks time it, and their main().
#include <QApplication>
#include <QByteArray>
#include <QSettings>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "model/MeasuringSurface.h"
#include "support/FakeFeedback.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"

// The main window with the default project, shown and active, measuring with its own surface.
class BenchWindow {
  public:
    BenchWindow() : window_(feedback_, Choosers()), measuring_(window_.picTemp()->Surface()) {
        window_.show();
        QApplication::setActiveWindow(&window_);
        QApplication::processEvents();
    }
    frmMain& Get() { return window_; }

  private:
    FakeFeedback feedback_;
    frmMain window_;
    MeasuringSurfaceScope measuring_;
};

// Runs the benchmarks offscreen; the window reads and writes its placement, so the settings
// store lives in a temporary folder, away from the user's.
inline int RunWindowBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    return RunBenchmarks(argc, argv);
}
