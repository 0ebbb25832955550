// The run-length encoder on a 10,000 x 100 strip: one of smoothed text as an export draws it,
// and one whose every pixel differs from its neighbour (the longest output). Goal: 5 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>

#include "BenchSupport.h"
#include "output/PixelEncoder.h"
#include "platform/QtSurface.h"

namespace {

// 10,000 x 100 makes 1,000,000 pixels for each pass.
constexpr int kWidth = 10000;
constexpr int kHeight = 100;

void TextStrip(QtSurface& surface) {
    surface.SetTextSmoothing(TextSmoothing::On);
    FontSpec font;
    font.Name = "DejaVu Sans";
    font.Size = 60.0f;
    surface.SetFont(font);
    surface.SetBackColor(0x00FF00);
    surface.SetForeColor(0x3366CC);
    surface.SetSize(kWidth, kHeight);
    surface.Cls();
    const std::string line = "The quick brown fox jumps over the lazy dog 0123456789 ";
    // Relies on Print moving CurrentX to the right. The last line printed may run past the edge of
    // the strip.
    while (surface.CurrentX() < kWidth) {
        surface.Print(line);
    }
}

void NoiseStrip(QtSurface& surface) {
    surface.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The parity of x + y picks the colour: (0,0) is black, (1,0) and (0,1) are white, so
            // no two neighbours in a row or column are equal.
            surface.PSet(x, y, (x + y) % 2 == 0 ? 0x000000 : 0xFFFFFF);
        }
    }
}

// The fill function draws once, before the timed loop, so only the encoding is timed.
void Encode(benchmark::State& state, void (*fill)(QtSurface&)) {
    QtSurface surface;
    fill(surface);
    std::string out;
    for (auto _ : state) {
        out.clear();
        RLEEncodeBitmap16(out, surface, 3, false, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    // Reads the string as the last pass left it, after the clear at the start of that pass.
    state.counters["bytes"] = static_cast<double>(out.size());
    // The multiplication starts from the 64-bit iteration count, so the product does not overflow
    // an int.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void RleTextStrip(benchmark::State& state) {
    Encode(state, TextStrip);
}
void RleNoiseStrip(benchmark::State& state) {
    Encode(state, NoiseStrip);
}

BENCHMARK(RleTextStrip)->Unit(benchmark::kMillisecond);
BENCHMARK(RleNoiseStrip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
