// The glyph editor. Goals, on a 24-point font of the 218 printable characters with a mask: a
// stroke reaches the enlarged cell at once and the console preview (the edits encoded as Export
// writes them, the sample drawn, the screen turned into a picture) within 16 ms, within 33 ms
// when the font has effects and the stroke is made under them (the cell's effects worked out
// again first); opening the editor on that font within 300 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <utility>

#include "BenchSupport.h"
#include "model/CellEffects.h"
#include "model/EffectIncrements.h"
#include "model/GlyphClip.h"
#include "model/GlyphEditor.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/GlyphFiles.h"
#include "output/PostprocessBitmaps.h"
#include "output/QebReader.h"
#include "output/QebRenderer.h"
#include "output/QebWriter.h"
#include "platform/CanvasImage.h"
#include "platform/ProjectEncoding.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "support/Printable.h"
#include "ui/Choosers.h"
#include "ui/GlyphSession.h"
#include "ui/frmGlyphEditor.h"

namespace {

Lettrix Project() {
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetChars(PrintableWin1252());
    font.SetSize(24.0f);
    font.Color = 0xFFFFFF;
    font.Postprocessed = true;
    font.Masked = true;
    font.SampleText = "The quick brown fox\r\njumps over the lazy dog.\r\n0123456789";
    font.UpdateDerivedNames();
    return font;
}

// A stroke of the pencil across the cell, colour and level together.
void Stroke(GlyphEditor& editor, int n) {
    editor.SetPrimary(n % 2 == 0 ? 0x0000FF : 0x00FF00FF);
    editor.Press({0, 2}, MouseButton::Left, false);
    editor.Drag({3, 5});
    editor.Drag({6, 8});
    editor.Release({9, 11});
}

// The console preview as the editor draws it: the cells encoded as Export writes them, the
// sample drawn, the screen turned into a picture.
void DrawPreview(Lettrix& font, QtSurface& picTemp, const GlyphCells& cells, GpCanvas& screen) {
    QebWriteOptions options;
    options.Strip = &cells.Strip();
    options.Mask = &cells.Mask();
    const QebFont qeb = ReadQeb(EncodeQebFont(font, picTemp, options, nullptr));
    FillCanvas(screen, 0xFFFFFF);
    QebRenderer(qeb).DrawText(screen, 0, 0, font.SampleText);
    benchmark::DoNotOptimize(CanvasImage::ToImage(screen));
}

// An editor on the font's bitmaps as drawn, on character 40; under its effects when asked.
struct EditorOn {
    QtSurface measuring;
    MeasuringSurfaceScope scope{measuring};
    Lettrix font;
    QtSurface picTemp;
    GlyphEditor editor;

    EditorOn(Lettrix project, bool underEffects)
        : font(std::move(project)), editor(GlyphFiles::Draw(font, picTemp, true)) {
        if (underEffects) {
            editor.SetPlain(GlyphFiles::Draw(font, picTemp, true, false), font);
            editor.SetUnderEffects(true);
        }
        editor.SetCurrent(40);
    }
};

void StrokeToCell(benchmark::State& state) {
    EditorOn on(Project(), false);
    int n = 0;
    for (auto _ : state) {
        Stroke(on.editor, n++);
        benchmark::DoNotOptimize(on.editor.Cells().Strip().Pixels.data());
    }
}
BENCHMARK(StrokeToCell)->Unit(benchmark::kMicrosecond);

void StrokeToPreview(benchmark::State& state) {
    EditorOn on(Project(), false);
    GpCanvas screen;
    int n = 0;
    for (auto _ : state) {
        Stroke(on.editor, n++);
        DrawPreview(on.font, on.picTemp, on.editor.Cells(), screen);
    }
}
BENCHMARK(StrokeToPreview)->Unit(benchmark::kMillisecond);

// Outline, gradient, soft shadow and glow, the font's cells grown to hold them.
Lettrix ProjectWithEffects() {
    Lettrix font = Project();
    font.Effects.Outline = {true, 1, 0x000000, false};
    font.Effects.Fill.Gradient = {0xFFFFFF, 0xFF8080};
    font.Effects.Shadow = {true, 1, 1, 0x000000, 1};
    font.Effects.Glow = {true, 2, 0x00FFFF};
    ApplyIncrements(font, ProposedIncrements(font, font.Effects));
    return font;
}

// The stroke on the glyph before its effects, and the cell's effects worked out again.
void StrokeUnderEffectsToCell(benchmark::State& state) {
    EditorOn on(ProjectWithEffects(), true);
    int n = 0;
    for (auto _ : state) {
        Stroke(on.editor, n++);
        benchmark::DoNotOptimize(on.editor.Result().Strip().Pixels.data());
    }
}
BENCHMARK(StrokeUnderEffectsToCell)->Unit(benchmark::kMicrosecond);

void StrokeUnderEffectsToPreview(benchmark::State& state) {
    EditorOn on(ProjectWithEffects(), true);
    GpCanvas screen;
    int n = 0;
    for (auto _ : state) {
        Stroke(on.editor, n++);
        DrawPreview(on.font, on.picTemp, on.editor.Result(), screen);
    }
}
BENCHMARK(StrokeUnderEffectsToPreview)->Unit(benchmark::kMillisecond);

// The stroke under the effects with a negative width increment (the argument): narrow cells
// pull their next neighbours into the ones before, and the cells sharing columns are worked out
// together. (Such a font has cells below 0 wide, which no QEB can hold, so there is no
// preview to encode; the rest of the preview costs what it costs above.)
void StrokeUnderEffectsOverlappingToCell(benchmark::State& state) {
    Lettrix font = ProjectWithEffects();
    font.CharWidthInc = static_cast<int16_t>(state.range(0));
    EditorOn on(std::move(font), true);
    // How many cells the stroke works out again.
    state.counters["cells"] = static_cast<double>(
        CellsSharingColumns(on.editor.Result().Layout(), on.editor.Current()).size());
    int n = 0;
    for (auto _ : state) {
        Stroke(on.editor, n++);
        benchmark::DoNotOptimize(on.editor.Result().Strip().Pixels.data());
    }
}
BENCHMARK(StrokeUnderEffectsOverlappingToCell)
    ->Arg(-1)
    ->Arg(-4)
    ->Arg(-8)
    ->Arg(-12)
    ->Unit(benchmark::kMicrosecond);

// Every character's effects worked out again after the font's effects changed (one step).
void WorkOutEffectsAgain(benchmark::State& state) {
    EditorOn on(ProjectWithEffects(), true);
    int n = 0;
    for (auto _ : state) {
        on.font.Effects.Glow.Color = n++ % 2 == 0 ? 0x00FF80 : 0x00FFFF;
        on.editor.WorkOutEffectsAgain();
        benchmark::DoNotOptimize(on.editor.Result().Strip().Pixels.data());
    }
}
BENCHMARK(WorkOutEffectsAgain)->Unit(benchmark::kMillisecond);

// From the bitmaps on disk to the editor's window shown with its preview drawn.
void OpenEditor(benchmark::State& state) {
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    Lettrix font = Project();
    QtSurface picTemp;
    GeneratePostprocessBitmaps(font, picTemp, ProposedExportNames(font), 1, true);
    FakeFeedback feedback;
    const std::unique_ptr<ColorChooser> colors = NewQtColorChooser();
    GlyphClip clip;
    for (auto _ : state) {
        font.Obsolete = true;  // measured again, as a project just opened is
        GlyphSession session(font, TextSmoothing::System);
        frmGlyphEditor editor(font, session, feedback, *colors, clip, {});
        editor.show();
        QApplication::processEvents();
    }
    QDir::setCurrent(before);
}
BENCHMARK(OpenEditor)->Unit(benchmark::kMillisecond);

// The same for a font with effects whose glyphs before them are kept: the editor opens under
// the effects, reading that pair too.
void OpenEditorUnderEffects(benchmark::State& state) {
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    Lettrix font = ProjectWithEffects();
    QtSurface picTemp;
    const ExportNames names = ProposedExportNames(font);
    GeneratePostprocessBitmaps(font, picTemp, names, 1, true);
    ExportNames plain;
    plain.Bitmap = PlainNameAfter(names.Bitmap);
    plain.Mask = MaskNameAfter(plain.Bitmap);
    Lettrix bare(font);
    bare.Effects = EffectSettings{};
    GeneratePostprocessBitmaps(bare, picTemp, plain, 1, true);
    font.Settings.PlainGlyphs = {plain.Bitmap, plain.Mask};
    FakeFeedback feedback;
    const std::unique_ptr<ColorChooser> colors = NewQtColorChooser();
    GlyphClip clip;
    for (auto _ : state) {
        font.Obsolete = true;
        GlyphSession session(font, TextSmoothing::System);
        frmGlyphEditor editor(font, session, feedback, *colors, clip, {});
        editor.show();
        QApplication::processEvents();
        if (!session.Editor().UnderEffects()) {
            state.SkipWithError("the editor did not open under the effects");
        }
    }
    QDir::setCurrent(before);
}
BENCHMARK(OpenEditorUnderEffects)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    return RunBenchmarks(argc, argv);
}
