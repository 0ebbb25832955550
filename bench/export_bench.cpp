// A whole export of the default project on the Qt surface: measure, draw the strip, encode it
// run-length and write the QEB file. Goal: 10 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/QebWriter.h"
#include "platform/QtSurface.h"

namespace {

void ExportDefaultProject(benchmark::State& state) {
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    QtSurface picTemp;
    Lettrix project;
    const auto folder = std::filesystem::temp_directory_path();
    QebWriteOptions options;
    options.Path = (folder / "glyphwright_export_bench.qeb").string();
    options.RLE = true;
    for (auto _ : state) {
        project.Obsolete = true;  // every export measures afresh, as after a change of face
        WriteQebFont(project, picTemp, options, nullptr);
    }
    std::error_code ec;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(options.Path, ec));
    std::filesystem::remove(options.Path, ec);
}

BENCHMARK(ExportDefaultProject)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
