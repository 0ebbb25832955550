// One full redraw of the main window (character strip and sample text) with the default
// project, on the real window at its designed size: with the metrics cached, as after a resize
// or a splitter move, and with the font measured again, as after a change of face or size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "support/FakeFeedback.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmMain.h"

namespace {

class Window {
  public:
    Window() : window_(feedback_, Choosers()), measuring_(window_.picTemp()->Surface()) {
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

void Redraw(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        window.Get().Redraw();
    }
}
BENCHMARK(Redraw)->Unit(benchmark::kMillisecond);

void RedrawAfterFontChange(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        window.Get().Lettrix().Obsolete = true;
        window.Get().Redraw();
    }
}
BENCHMARK(RedrawAfterFontChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window reads and writes its placement; keep that out of the user's settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    return RunBenchmarks(argc, argv);
}
