// The built-in effects. Goals: an outline, a gradient and a soft shadow applied to the strip and
// mask of the 218 printable characters at 24 points within 20 ms; the effects dialog's preview
// (effects built in, the font encoded as Export writes it, the sample text drawn) within 16 ms of
// each change.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "model/EffectIncrements.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/StripEffects.h"
#include "output/EffectsPreview.h"
#include "output/QebRenderer.h"
#include "platform/CanvasImage.h"
#include "platform/QtSurface.h"
#include "support/Printable.h"

namespace {

EffectSettings OutlineGradientSoftShadow() {
    EffectSettings effects;
    effects.Outline = {true, 1, 0x000000, false};
    effects.Fill.Gradient = {0xFFFFFF, 0xFF8080};
    effects.Shadow = {true, 1, 1, 0x000000, 1};
    return effects;
}

// A postprocessed font with a generic mask, so the shadow's soft edge goes into the mask.
Lettrix Project(const std::string& chars, float size, const EffectSettings& effects) {
    Lettrix font;
    font.SetChars(chars);
    font.SetSize(size);
    font.Color = 0xFFFFFF;
    font.Postprocessed = true;
    font.Masked = true;
    font.Effects = effects;
    ApplyIncrements(font, ProposedIncrements(font, effects));
    return font;
}

// On the strip and the mask as drawn, in memory: the effects alone.
void ApplyToStripAndMask(benchmark::State& state) {
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    const Lettrix font = Project(PrintableWin1252(), 24.0f, OutlineGradientSoftShadow());
    Lettrix drawing(font);
    QtSurface picTemp;
    std::vector<uint32_t> strip;
    std::vector<uint32_t> mask;
    drawing.QebGenerateBitmap(picTemp, 1, 1, true);
    picTemp.ReadPixels(strip);
    const int stripWidth = picTemp.Width();
    const int stripHeight = picTemp.Height();
    drawing.QebGenerateMask(picTemp, 1, 1, true);
    picTemp.ReadPixels(mask);
    for (auto _ : state) {
        std::vector<uint32_t> s = strip;
        std::vector<uint32_t> m = mask;
        ApplyStripEffects(drawing, drawing.Effects, s, stripWidth, stripHeight);
        ApplyMaskEffects(drawing, drawing.Effects, m, picTemp.Width(), picTemp.Height());
        benchmark::DoNotOptimize(s.data());
        benchmark::DoNotOptimize(m.data());
    }
    state.counters["pixels"] = static_cast<double>(strip.size() + mask.size());
}

// The same on the Qt surface the bitmaps are drawn on: read, apply, write the changed pixels.
void ApplyOnTheSurface(benchmark::State& state) {
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    Lettrix font = Project(PrintableWin1252(), 24.0f, OutlineGradientSoftShadow());
    QtSurface strip;
    QtSurface mask;
    font.QebGenerateBitmap(strip, 1, 1, true);
    font.QebGenerateMask(mask, 1, 1, true);
    QtSurface s;
    QtSurface m;
    for (auto _ : state) {
        state.PauseTiming();
        s = strip;
        m = mask;
        state.ResumeTiming();
        ApplyStripEffects(font, font.Effects, s);
        ApplyMaskEffects(font, font.Effects, m);
    }
}

// One change in the effects dialog: what it does to show the preview again.
void PreviewOneChange(benchmark::State& state) {
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    const bool large = state.range(0) != 0;
    EffectSettings effects = OutlineGradientSoftShadow();
    if (state.range(1) != 0) {
        effects.Glow = {true, 2, 0x00FFFF};
    }
    Lettrix font = large ? Project(PrintableWin1252(), 24.0f, effects)
                         : Project(Lettrix::DefaultChars(), 9.75f, effects);
    font.QebGetBitmapWidth();
    QtSurface picTemp;
    int softness = 0;
    for (auto _ : state) {
        font.Effects.Shadow.Softness = softness;  // the user turns the softness box
        softness = (softness + 1) % 4;
        const EncodedProject encoded = EncodeWithEffects(font, picTemp, true);
        GpCanvas canvas(600, 226);
        FillCanvas(canvas, 0x604830);
        QebRenderer(encoded.Font).DrawText(canvas, 4, 4, font.SampleText);
        benchmark::DoNotOptimize(CanvasImage::ToImage(canvas, large ? 1 : 2));
    }
}

// The same without effects: what drawing and encoding alone cost.
void PreviewWithoutEffects(benchmark::State& state) {
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    Lettrix font = Project(PrintableWin1252(), 24.0f, EffectSettings{});
    font.QebGetBitmapWidth();
    QtSurface picTemp;
    for (auto _ : state) {
        const EncodedProject encoded = EncodeWithEffects(font, picTemp, true);
        GpCanvas canvas(600, 226);
        FillCanvas(canvas, 0x604830);
        QebRenderer(encoded.Font).DrawText(canvas, 4, 4, font.SampleText);
        benchmark::DoNotOptimize(CanvasImage::ToImage(canvas, 1));
    }
}

BENCHMARK(ApplyToStripAndMask)->Unit(benchmark::kMillisecond);
BENCHMARK(ApplyOnTheSurface)->Unit(benchmark::kMillisecond);
// The default project, and the 218 characters at 24 points; without and with a glow.
BENCHMARK(PreviewOneChange)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"large", "glow"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewWithoutEffects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
