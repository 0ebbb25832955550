// One full redraw of the main window (character strip and sample text) with the default
// project, on the real window at its designed size: with the metrics cached, as after a resize
// or a splitter move, and with the font measured again, as after a change of face or size.
#include <benchmark/benchmark.h>

#include "BenchWindow.h"
#include "model/Lettrix.h"

namespace {

void Redraw(benchmark::State& state) {
    BenchWindow window;
    for (auto _ : state) {
        window.Get().Redraw();
    }
}
BENCHMARK(Redraw)->Unit(benchmark::kMillisecond);

void RedrawAfterFontChange(benchmark::State& state) {
    BenchWindow window;
    for (auto _ : state) {
        window.Get().Lettrix().Obsolete = true;
        window.Get().Redraw();
    }
}
BENCHMARK(RedrawAfterFontChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
