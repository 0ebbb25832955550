// The scan for fonts inside a file against a plain read of the same file in 1 MiB blocks.
// Besides the benchmarks, the program makes a test file and scans one, so a script can time
// whole commands:
//   scan_bench --make FILE MIB FONTS   pseudo-random bytes with FONTS valid fonts spread out
//   scan_bench --scan FILE             scans FILE and prints how many fonts it holds
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "model/AppError.h"
#include "output/FontScanner.h"
#include "output/QebFormat.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A valid font of 95 characters: header, tables and 256 bytes of pixels.
std::string Font(int index) {
    QebHeader header;
    header.Version = Qeb::FormatVersion;
    header.Flags = QebFlag::Color16 | QebFlag::Indents;
    header.FontSize = 12;
    header.SetName("Font" + std::to_string(index));
    header.CharCount = 95;
    header.BitmapOffset = QebHeader::ExpectedBitmapOffset(header.Flags, header.CharCount);
    header.FileSize = header.BitmapOffset + 256;
    return header.Bytes() +
           std::string(static_cast<size_t>(header.FileSize) - Qeb::HeaderSize, 'x');
}

// Bytes as varied as compiled code, then fonts written over them at even distances.
void MakeFile(const std::string& path, uint64_t mib, int fonts) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path.c_str(), "w+b"));
    if (!out) {
        throw std::runtime_error("cannot create " + path);
    }
    uint64_t state = 0x9E3779B97F4A7C15ull;
    std::vector<char> block(1 << 20);
    for (uint64_t i = 0; i < mib; ++i) {
        for (size_t at = 0; at < block.size(); at += 8) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            std::memcpy(&block[at], &state, 8);
        }
        std::fwrite(block.data(), 1, block.size(), out.get());
    }
    const uint64_t every = fonts > 0 ? (mib << 20) / static_cast<uint64_t>(fonts) : 0;
    for (int k = 0; k < fonts; ++k) {
        // Odd positions, so fonts straddle the reader's blocks too.
        const std::string font = Font(k);
        std::fseek(out.get(), static_cast<long>(every * static_cast<uint64_t>(k) + 4093), SEEK_SET);
        std::fwrite(font.data(), 1, font.size(), out.get());
    }
    if (std::fclose(out.release()) != 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

const std::string& BenchFile() {
    static const std::string path = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / "glyphwright-scan-bench.bin").string();
        MakeFile(p, 64, 50);
        return p;
    }();
    return path;
}

void BM_PlainRead(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::unique_ptr<std::FILE, FileCloser> in(std::fopen(BenchFile().c_str(), "rb"));
        size_t total = 0;
        size_t got;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
            total += got;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * (64ll << 20));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_ScanFile(benchmark::State& state) {
    ScanOptions options;
    options.BlockSize = static_cast<size_t>(state.range(0)) << 10;
    for (auto _ : state) {
        std::vector<FoundFont> found;
        ScanForQebFonts(BenchFile(), found, options);
        if (found.size() != 50) {
            state.SkipWithError("fonts missed");
        }
    }
    state.SetBytesProcessed(state.iterations() * (64ll << 20));
}
BENCHMARK(BM_ScanFile)
    ->Arg(64)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 5 && std::string(argv[1]) == "--make") {
            MakeFile(argv[2], std::stoull(argv[3]), std::stoi(argv[4]));
            return 0;
        }
        if (argc == 3 && std::string(argv[1]) == "--scan") {
            std::printf("%zu fonts\n", ScanForQebFonts(argv[2]).size());
            return 0;
        }
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const int result = RunBenchmarks(argc, argv);
    std::remove(BenchFile().c_str());
    return result;
}
