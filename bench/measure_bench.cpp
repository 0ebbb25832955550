// A full measurement of a project on the Qt surface: the default project at 9.75 points, and
// every printable Windows-1252 character at 72 points.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>

#include "BenchSupport.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "platform/QtSurface.h"
#include "support/Printable.h"

namespace {

// Measures one character set at one size. The surface, scope and project are built once outside
// the timed loop, so the loop times the metrics alone.
void Measure(benchmark::State& state, float size, const std::string& chars) {
    QtSurface surface;
    MeasuringSurfaceScope scope(surface);
    Lettrix project;
    project.SetTTFName("DejaVu Sans");
    project.SetSize(size);
    // An empty string keeps the character set a new project starts with.
    if (!chars.empty()) {
        project.SetChars(chars);
    }
    for (auto _ : state) {
        // Marks the metrics as stale before each pass; otherwise later passes could reuse the
        // first one's result.
        project.Obsolete = true;
        project.CalculateMetrics();
        benchmark::DoNotOptimize(project.Characters().data());
    }
    // An item is one character, so the rates of the two benchmarks compare per character.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(project.Characters().size()));
}

void DefaultProject(benchmark::State& state) {
    Measure(state, 9.75f, std::string());
}
BENCHMARK(DefaultProject)->Unit(benchmark::kMillisecond);

void AllPrintablesAt72Points(benchmark::State& state) {
    Measure(state, 72.0f, PrintableWin1252());
}
BENCHMARK(AllPrintablesAt72Points)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the application object, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
