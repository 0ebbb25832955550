// The console preview's speed: a 320 x 240 screen full of 10-point text drawn by the renderer
// (plain, masked, with a shadow), and the project preview brought up to date after a change of
// the default project.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "BenchWindow.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/ExportEncoding.h"
#include "output/GpCanvas.h"
#include "output/QebRenderer.h"
#include "platform/QtSurface.h"
#include "ui/ProjectPreview.h"
#include "ui/frmMain.h"

namespace {

// Lines of the default character set, enough to fill the screen.
std::string ScreenText(const QebRenderer& renderer, int height) {
    const std::string chars = "The quick brown fox jumps over the lazy dog 0123456789 ";
    std::string text;
    while (renderer.TextHeight(text + "\r\nX") <= height) {
        std::string line;
        while (renderer.LineWidth(line + chars) < 320) {
            line += chars;
        }
        text += (text.empty() ? "" : "\r\n") + line + chars;
    }
    return text;
}

// 0 plain, 1 generic mask, 2 shadow mask.
void DrawScreen(benchmark::State& state) {
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    Lettrix font;  // Arial 9.75, which the header stores as 10 points
    font.Postprocessed = state.range(0) != 0;
    font.Masked = state.range(0) != 0;
    font.ShadowMask = state.range(0) == 2;
    font.MaskWidthInc = 2;
    font.MaskHeightInc = 2;
    font.ShadowXPos = 1;
    font.ShadowYPos = 1;
    QtSurface picTemp;
    const EncodedProject encoded = EncodeProject(font, picTemp, ExportNames(), true);
    const QebRenderer renderer(encoded.Font);
    const std::string text = ScreenText(renderer, 240);
    GpCanvas canvas(320, 240);
    for (auto _ : state) {
        FillCanvas(canvas, 0xFFFFFF);
        renderer.DrawText(canvas, 0, 0, text);
        benchmark::DoNotOptimize(canvas.Words.data());
    }
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(DrawScreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One change of the default project as the window sees it: the strip and sample redrawn and
// the open preview encoded, decoded and drawn again.
void PreviewAfterChange(benchmark::State& state) {
    BenchWindow bench;
    frmMain& window = bench.Get();
    window.ShowProjectPreview();
    QApplication::processEvents();
    int16_t extra = 0;
    for (auto _ : state) {
        window.Lettrix().CharSepExtra = (extra ^= 1);
        window.Redraw();
    }
}
BENCHMARK(PreviewAfterChange)->Unit(benchmark::kMillisecond);

// The preview's own share of a change: encoding, decoding and drawing.
void PreviewRefresh(benchmark::State& state) {
    BenchWindow bench;
    frmMain& window = bench.Get();
    window.ShowProjectPreview();
    QApplication::processEvents();
    for (auto _ : state) {
        window.Preview().Refresh(window.Lettrix());
    }
}
BENCHMARK(PreviewRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
