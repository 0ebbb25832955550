// Costs of the Qt surface on the paths measurement and encoding take: a bulk read of a strip,
// and one measured character (resize, clear, print " c", read back).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <vector>

#include "BenchSupport.h"
#include "platform/QtSurface.h"

namespace {

FontSpec Font() {
    FontSpec font;
    font.Name = "DejaVu Sans";
    font.Size = 12.0f;
    return font;
}

void ReadPixelsOfAStrip(benchmark::State& state) {
    QtSurface surface;
    surface.SetFont(Font());
    // The width comes from the benchmark's argument; the height of 20 is repeated in the item
    // count below, so the two must change together.
    surface.SetSize(static_cast<int>(state.range(0)), 20);
    surface.Cls();
    surface.Print("The quick brown fox jumps over the lazy dog");
    std::vector<uint32_t> pixels;
    for (auto _ : state) {
        surface.ReadPixels(pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    // An item is one pixel: Arg(1000) counts 1000 * 20 = 20000 per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(ReadPixelsOfAStrip)->Arg(1000)->Arg(8000);

void MeasureOneCharacter(benchmark::State& state) {
    QtSurface surface;
    surface.SetFont(Font());
    const int w = surface.TextWidth(" ");
    // Only the height set here lasts, since the loop passes Height() back and replaces the width
    // for each character.
    surface.SetSize(1, surface.TextHeight("X"));
    std::vector<uint32_t> pixels;
    unsigned char c = 'A';
    for (auto _ : state) {
        const std::string ch(1, static_cast<char>(c));
        // Room for a space on both sides: with a space 4 wide and a character 8 wide, the surface
        // becomes 16 wide.
        surface.SetSize(w + surface.TextWidth(ch) + w, surface.Height());
        surface.Cls();
        surface.Print(" " + ch);
        surface.ReadPixels(pixels);
        benchmark::DoNotOptimize(pixels.data());
        // Runs from 'A' (65) to 'z' (122) and starts over, so the time averages 58 characters.
        c = c == 'z' ? 'A' : static_cast<unsigned char>(c + 1);
    }
}
BENCHMARK(MeasureOneCharacter);

void PrintALine(benchmark::State& state) {
    QtSurface surface;
    surface.SetFont(Font());
    const std::string line = "The quick brown fox jumps over the lazy dog 0123456789";
    surface.SetSize(surface.TextWidth(line), surface.TextHeight(line));
    for (auto _ : state) {
        surface.Cls();
        surface.Print(line);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(PrintALine);

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is built, which picks its platform then; a platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
