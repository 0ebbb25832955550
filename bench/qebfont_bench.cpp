// The drawing code for GP32 programs on this machine: a 320 x 240 screen full of 10-point text
// from a RAW font and from an RLE font decoded by qeb_open, in the console's column layout and
// in rows; and qeb_open of an RLE font of 218 characters at 24 points.
// Goal: at most 0.2 ms per full screen.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/QebWriter.h"
#include "platform/QtSurface.h"
#include "qebfont.h"
#include "support/FileBytes.h"
#include "support/Printable.h"

namespace {

// The default project with every printable Windows-1252 character (218) at a size, exported as
// Export writes it.
std::string ExportedFont(float points, bool rle) {
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    QtSurface picTemp;
    Lettrix project;
    project.SetSize(points);
    project.SetChars(PrintableWin1252());
    QebWriteOptions options;
    options.Path = (std::filesystem::temp_directory_path() /
                    ("glyphwright_qebfont_bench" + std::to_string(rle) + ".qeb"))
                       .string();
    options.RLE = rle;
    WriteQebFont(project, picTemp, options, nullptr);
    std::string bytes = ReadBytes(options.Path);
    std::filesystem::remove(options.Path);
    return bytes;
}

struct OpenFont {
    std::string Bytes;
    std::vector<unsigned char> Work;
    qeb_font Font{};

    explicit OpenFont(std::string bytes) : Bytes(std::move(bytes)) {
        Work.resize(qeb_work_size(Bytes.data(), Bytes.size()) + 1);
        if (qeb_open(&Font, Bytes.data(), Bytes.size(), Work.data(), Work.size()) != QEB_OK) {
            std::abort();
        }
    }
};

// Lines of sample text, each at least as wide as the screen, until the screen is full.
std::string ScreenText(const qeb_font& font) {
    const std::string sample = "The quick brown fox jumps over the lazy dog. 0123456789 ";
    std::string text;
    int lines = 0;
    size_t next = 0;
    while (lines * (font.default_height + font.line_separation) < 240) {
        std::string line;
        while (qeb_text_width(&font, line.c_str()) < 320) {
            line += sample[next++ % sample.size()];
        }
        text += line + "\r\n";
        ++lines;
    }
    return text;
}

void DrawScreen(benchmark::State& state, bool rle, bool columns) {
    static const OpenFont raw(ExportedFont(10, false));
    static const OpenFont encoded(ExportedFont(10, true));
    const qeb_font& font = rle ? encoded.Font : raw.Font;
    const std::string text = ScreenText(font);
    std::vector<unsigned short> screen(320 * 240, 0xFFFF);
    qeb_target target;
    target.width = 320;
    target.height = 240;
    target.pixels = screen.data() + (columns ? 239 : 0);
    target.x_step = columns ? 240 : 1;
    target.y_step = columns ? -1 : 320;
    for (auto _ : state) {
        qeb_draw_text(&font, &target, 0, 0, text.c_str());
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.counters["screen_pixels/s"] =
        benchmark::Counter(320.0 * 240.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_drawn"] = static_cast<double>(text.size());
    state.counters["work_bytes"] = static_cast<double>((rle ? encoded : raw).Work.size() - 1);
}

void RawFontOnGp32Screen(benchmark::State& state) {
    DrawScreen(state, false, true);
}
void RleFontOnGp32Screen(benchmark::State& state) {
    DrawScreen(state, true, true);
}
void RawFontInRows(benchmark::State& state) {
    DrawScreen(state, false, false);
}
void RleFontInRows(benchmark::State& state) {
    DrawScreen(state, true, false);
}

void OpenRle24Point(benchmark::State& state) {
    static const std::string bytes = ExportedFont(24, true);
    std::vector<unsigned char> work(qeb_work_size(bytes.data(), bytes.size()));
    qeb_font font;
    for (auto _ : state) {
        if (qeb_open(&font, bytes.data(), bytes.size(), work.data(), work.size()) != QEB_OK) {
            state.SkipWithError("the font does not open");
            break;
        }
        benchmark::DoNotOptimize(font.ready);
    }
    state.counters["characters"] = font.count;
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["work_bytes"] = static_cast<double>(work.size());
}

BENCHMARK(RawFontOnGp32Screen)->Unit(benchmark::kMicrosecond);
BENCHMARK(RleFontOnGp32Screen)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawFontInRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(RleFontInRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenRle24Point)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
