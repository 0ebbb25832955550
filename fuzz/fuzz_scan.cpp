// The scan over a file in small blocks must list exactly what a plain byte-by-byte search
// lists, and every listed font must extract to its bytes.
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "model/AppError.h"
#include "output/FontExtractor.h"
#include "output/FontScanner.h"
#include "output/Project.h"
#include "output/QebFormat.h"

namespace {

std::vector<int64_t> Reference(const uint8_t* data, size_t size) {
    std::vector<int64_t> offsets;
    for (size_t p = 0; p + 4 <= size;) {
        if (std::memcmp(data + p, "QEB\0", 4) == 0) {
            if (p + Qeb::HeaderSize <= size &&
                Project::IsValidQebHeader(data + p, Qeb::HeaderSize)) {
                // Listed only when the size field covers the header and ends within the data.
                const auto fileSize =
                    static_cast<int32_t>(Qeb::Load32(data + p + Qeb::Offset::FileSize));
                if (fileSize >= static_cast<int32_t>(Qeb::HeaderSize) &&
                    static_cast<size_t>(fileSize) <= size - p) {
                    offsets.push_back(static_cast<int64_t>(p));
                }
            }
            p += 4;
        } else {
            ++p;
        }
    }
    return offsets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzInput input(".fxe");
    static FuzzInput output(".qeb");
    const std::string& path = input.Write(data, size);

    const std::vector<int64_t> expected = Reference(data, size);
    const std::vector<FoundFont> inMemory = ScanBytesForQebFonts(data, size);
    std::vector<FoundFont> inFile;
    ScanOptions options;
    options.BlockSize = size > 0 ? 1 + data[0] % 97 : 1;
    FUZZ_CHECK(ScanForQebFonts(path, inFile, options), "scan stopped early");

    FUZZ_CHECK(inMemory.size() == expected.size(), "memory scan misses or adds fonts");
    FUZZ_CHECK(inFile.size() == expected.size(), "file scan misses or adds fonts");
    for (size_t i = 0; i < expected.size(); ++i) {
        FUZZ_CHECK(inMemory[i].Offset == expected[i], "memory scan offset");
        FUZZ_CHECK(inFile[i].Offset == expected[i], "file scan offset");
        FUZZ_CHECK(inFile[i].Text == inMemory[i].Text, "row text");
        FUZZ_CHECK(inFile[i].Size == inMemory[i].Size, "row size");
        FUZZ_CHECK(inFile[i].Text.find('\0') == std::string::npos, "zero byte in the row text");

        const FoundFont& font = inFile[i];
        // Every listed font lies wholly in the data and extracts to exactly its bytes.
        ExtractQebFont(path, font.Offset, font.Size, output.Path());
        const std::string want(reinterpret_cast<const char*>(data) + font.Offset,
                               static_cast<size_t>(font.Size));
        FUZZ_CHECK(FuzzInput::Read(output.Path()) == want, "extracted bytes");
    }
    return 0;
}
