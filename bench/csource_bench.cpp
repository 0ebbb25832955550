// C conversion of whole files, through the same generator the dialogs call.
//   csource_bench [benchmark options]       the benchmarks
//   csource_bench --convert SOURCE HEADER   one conversion, for timing whole commands
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "model/Feedback.h"
#include "model/Progress.h"
#include "output/CSourceGenerator.h"

namespace {

// Answers yes to each question, so a conversion never waits for a user, and sends only errors to
// standard error, leaving the benchmark's report on standard output undisturbed.
class QuietFeedback : public Feedback {
  public:
    void Error(const std::string&, const std::string& text) override { std::cerr << text << "\n"; }
    void Information(const std::string&, const std::string&) override {}
    bool Question(const std::string&, const std::string&) override { return true; }
    std::string ActiveCaption() const override { return "csource_bench"; }
    void BeginWait() override {}
    void EndWait() override {}
};

class NoProgress : public Progress {
  public:
    void SetMin(int) override {}
    void SetMax(int) override {}
    void SetValue(int) override {}
    void SetVisible(bool) override {}
};

// A file of size random bytes in the temporary folder, removed afterwards.
class RandomFile {
  public:
    explicit RandomFile(int64_t size)
        : path_((std::filesystem::temp_directory_path() /
                 ("csource_bench_" + std::to_string(size) + ".bin"))
                    .string()) {
        // The fixed seed gives the same bytes for a given size on every run, so timings stay
        // comparable.
        std::mt19937 random(42);
        std::vector<char> block(1 << 20);
        // The stream is local to the constructor, so the file is flushed and closed before anyone
        // reads Path().
        std::ofstream out(path_, std::ios::binary);
        for (int64_t left = size; left > 0;) {
            for (auto& b : block) {
                b = static_cast<char>(random());
            }
            // The last block may be cut short: a size of 1.5 blocks writes one whole block, then
            // half of the second.
            const auto n = static_cast<std::streamsize>(std::min<int64_t>(left, block.size()));
            out.write(block.data(), n);
            left -= n;
        }
    }
    ~RandomFile() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

void ConvertRaw(benchmark::State& state) {
    const int64_t size = state.range(0);
    // Made before the loop, so generating the input is not timed.
    RandomFile source(size);
    const std::string header = source.Path() + ".h";
    QuietFeedback feedback;
    NoProgress bar;
    for (auto _ : state) {
        if (!Project::ConvertRawToC(source.Path(), header, "data", state.range(1) != 0, bar,
                                    feedback)) {
            state.SkipWithError("conversion failed");
            // Leaves the loop but not the function, so the output files are still removed below.
            break;
        }
    }
    // Counts the bytes of the source file, not those of the C text made from it.
    state.SetBytesProcessed(state.iterations() * size);
    std::filesystem::remove(header);
    // Removing a file that does not exist is no error here, so this serves the unsplit case too.
    std::filesystem::remove(Project::CSourcePath(header));
}
BENCHMARK(ConvertRaw)
    ->ArgNames({"bytes", "split"})
    ->Args({1 << 20, 0})
    ->Args({64 << 20, 0})
    ->Args({64 << 20, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // With any other number of words, --convert falls through to the benchmark library, which
    // reports it as unrecognized, and the program returns 1.
    if (argc == 4 && std::strcmp(argv[1], "--convert") == 0) {
        QuietFeedback feedback;
        NoProgress bar;
        return Project::ConvertRawToC(argv[2], argv[3], "data", false, bar, feedback) ? 0 : 1;
    }
    return RunBenchmarks(argc, argv);
}
