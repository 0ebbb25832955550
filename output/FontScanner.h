#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One QEB font found inside another file.
struct FoundFont {
    std::string Text;    // stored name without its zero bytes, a space, the point size
    int64_t Offset = 0;  // position of the signature's first byte in the scanned file
    int32_t Size = 0;    // total-size field: at least a header, ending within the file
};

// Told the bytes examined so far and the file's length; returns false to stop.
using ScanProgress = std::function<bool(uint64_t done, uint64_t total)>;

// The fast filter that passes over bytes holding no signature. Best is the fastest this
// processor runs; the others are named so tests and benchmarks run every one.
enum class ScanFilter { Best, Plain, Sse2, Avx2 };

// The filters this build can run on this processor (Plain always; Sse2 and Avx2 on x86-64).
std::vector<ScanFilter> ScanFiltersHere();

struct ScanOptions {
    // Bytes read per call. Large blocks keep the scan at memory speed.
    size_t BlockSize = size_t{1} << 20;
    // Called after every block, so a dialog can show progress and offer to cancel.
    ScanProgress Progress;
    // When set, each font is handed over as the scan goes and not kept in found, so a file
    // packed with headers is listed in flat memory.
    std::function<void(const FoundFont&)> Found;
    ScanFilter Filter = ScanFilter::Best;
};

// Appends every font whose signature "QEB\0" starts a valid header lying wholly in the file,
// and whose size field covers the header and ends within the file, in file order, to found.
// The file must be a regular file: anything else is refused before a byte is read. Every byte
// position is tried as a signature start, and a signature inside an accepted font is examined too.
// Returns false when Progress asked to stop. Throws AppError when the file cannot be opened or
// read; fonts found before then stay in found.
bool ScanForQebFonts(const std::string& path, std::vector<FoundFont>& found,
                     const ScanOptions& options = {});
std::vector<FoundFont> ScanForQebFonts(const std::string& path);

// The same scan over bytes already in memory.
std::vector<FoundFont> ScanBytesForQebFonts(const uint8_t* data, size_t size,
                                            ScanFilter filter = ScanFilter::Best);
