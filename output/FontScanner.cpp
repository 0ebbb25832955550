#include "output/FontScanner.h"

#include <algorithm>
#include <cstring>

// GW_SCAN_PORTABLE builds only the plain filter, as on other processors; x86-64 builds have all
// three.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__) && !defined(GW_SCAN_PORTABLE)
#define GW_SCAN_X86 1
#include <immintrin.h>
#endif

#include "model/AppError.h"
#include "model/InputFile.h"
#include "output/Project.h"
#include "output/QebFormat.h"

namespace {

constexpr const char* Source = "ScanForQebFonts";

FoundFont RowFor(const uint8_t* bytes, uint64_t offset) {
    const QebHeader header = QebHeader::Parse(bytes);
    FoundFont font;
    font.Text = header.NameWithoutZeros() + ' ' + std::to_string(header.FontSize);
    font.Offset = static_cast<int64_t>(offset);
    font.Size = header.FileSize;
    return font;
}

// Bytes passed over at once by the fast filter.
constexpr size_t Stride = 64;

// The fast filter passes over whole strides of Stride bytes in which no signature starts.
// A signature starting at an even distance shows "QE" at an even distance, one starting at an
// odd distance shows "EB" at the even distance after it, so only the pairs at even distances
// p[0, 2), p[2, 4) ... p[Stride, Stride + 2) need testing. Hits are rare on typical data.
// Returns the first position at or after i whose stride may hold a signature, stopping where
// fewer than Stride + 2 bytes up to last + 3 remain.
size_t SkipPlain(const uint8_t* buf, size_t i, size_t last) {
    for (; last - i >= Stride; i += Stride) {
        const uint8_t* p = buf + i;
        uint8_t hit = 0;
        for (size_t k = 0; k <= Stride; k += 2) {
            hit |= static_cast<uint8_t>((p[k] == 'Q' && p[k + 1] == 'E') |
                                        (p[k] == 'E' && p[k + 1] == 'B'));
        }
        if (hit != 0) {
            break;
        }
    }
    return i;
}

#if defined(GW_SCAN_X86)
// The same with vector compares of 16-bit pairs, for x86-64.
__attribute__((target("avx2"))) size_t SkipAvx2(const uint8_t* buf, size_t i, size_t last) {
    static_assert(Stride == 64, "two vectors per stride");
    const __m256i qe = _mm256_set1_epi16('Q' | 'E' << 8);  // little-endian pairs
    const __m256i eb = _mm256_set1_epi16('E' | 'B' << 8);
    for (; last - i >= Stride; i += Stride) {
        const uint8_t* p = buf + i;
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi16(a, qe), _mm256_cmpeq_epi16(a, eb)),
                            _mm256_or_si256(_mm256_cmpeq_epi16(b, qe), _mm256_cmpeq_epi16(b, eb)));
        if (_mm256_movemask_epi8(any) != 0 || (p[Stride] == 'E' && p[Stride + 1] == 'B')) {
            break;
        }
    }
    return i;
}

size_t SkipSse2(const uint8_t* buf, size_t i, size_t last) {
    const __m128i qe = _mm_set1_epi16('Q' | 'E' << 8);
    const __m128i eb = _mm_set1_epi16('E' | 'B' << 8);
    const auto hits = [&](const uint8_t* p) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm_or_si128(_mm_cmpeq_epi16(v, qe), _mm_cmpeq_epi16(v, eb));
    };
    for (; last - i >= Stride; i += Stride) {
        const uint8_t* p = buf + i;
        const __m128i any = _mm_or_si128(_mm_or_si128(hits(p), hits(p + 16)),
                                         _mm_or_si128(hits(p + 32), hits(p + 48)));
        if (_mm_movemask_epi8(any) != 0 || (p[Stride] == 'E' && p[Stride + 1] == 'B')) {
            break;
        }
    }
    return i;
}
#endif

using SkipFunction = size_t (*)(const uint8_t* buf, size_t i, size_t last);

SkipFunction SkipFor(ScanFilter filter) {
    if (filter == ScanFilter::Best) {
        filter = ScanFiltersHere().back();
    }
#if defined(GW_SCAN_X86)
    if (filter == ScanFilter::Avx2) {
        return SkipAvx2;
    }
    if (filter == ScanFilter::Sse2) {
        return SkipSse2;
    }
#endif
    return SkipPlain;
}

// Next position in [i, last] that starts a signature, or last + 1 when none does.
size_t FindSignature(SkipFunction skip, const uint8_t* buf, size_t i, size_t last) {
    while (i <= last) {
        i = skip(buf, i, last);
        const size_t end = std::min(last + 1, i + Stride);
        for (; i < end; ++i) {
            if (buf[i] == 'Q' && std::memcmp(buf + i, Qeb::Signature, Qeb::SignatureSize) == 0) {
                return i;
            }
        }
    }
    return last + 1;
}

// A font is stored byte for byte: its size field must cover at least its header and end within
// the source, or the font is not there to be extracted.
bool FitsInSource(int32_t size, uint64_t offset, uint64_t sourceLength) {
    return size >= static_cast<int32_t>(Qeb::HeaderSize) && offset <= sourceLength &&
           static_cast<uint64_t>(size) <= sourceLength - offset;
}

// Examines buf[0, len), whose first byte lies at file position base, in a source of
// sourceLength bytes. Returns how many leading
// bytes are done with; the rest (a partial signature, or a signature whose header has not all
// arrived, at most Qeb::HeaderSize - 1 bytes) must be examined again with the bytes that follow.
// With atEnd there are no more bytes, so everything is done with.
size_t ScanBlock(SkipFunction skip, const uint8_t* buf, size_t len, uint64_t base, bool atEnd,
                 uint64_t sourceLength, std::vector<FoundFont>& found) {
    if (len < Qeb::SignatureSize) {
        return atEnd ? len : 0;
    }
    const size_t last = len - Qeb::SignatureSize;  // last position a whole signature fits
    size_t i = 0;
    while ((i = FindSignature(skip, buf, i, last)) <= last) {
        if (len - i < Qeb::HeaderSize) {
            if (!atEnd) {
                return i;
            }
            // The header runs past the end of the file: rejected.
        } else if (Project::IsValidQebHeader(buf + i, Qeb::HeaderSize)) {
            FoundFont font = RowFor(buf + i, base + i);
            if (FitsInSource(font.Size, base + i, sourceLength)) {
                found.push_back(std::move(font));
            }
        }
        i += Qeb::SignatureSize;  // a signature cannot overlap itself
    }
    return atEnd ? len : i;
}

}  // namespace

std::vector<ScanFilter> ScanFiltersHere() {
#if defined(GW_SCAN_X86)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        return {ScanFilter::Plain, ScanFilter::Sse2, ScanFilter::Avx2};
    }
    return {ScanFilter::Plain, ScanFilter::Sse2};
#else
    return {ScanFilter::Plain};
#endif
}

bool ScanForQebFonts(const std::string& path, std::vector<FoundFont>& found,
                     const ScanOptions& options) {
    InputFile file(Source);
    if (!file.Open(path)) {
        throw AppError::FromErrno(file.Errno(), Source, path);
    }
    // A regular file (Open refuses anything else), so its length is known before the scan.
    const auto total = static_cast<uint64_t>(file.Length());

    const size_t block = std::max<size_t>(options.BlockSize, 1);
    // Bytes carried over from one block (fewer than a header) go just before the next read,
    // whose destination is kept aligned: the system's copy into a misaligned buffer is far
    // slower on some processors.
    constexpr size_t Align = 64;
    std::vector<uint8_t> storage(block + Qeb::HeaderSize + 2 * Align);
    const auto address = reinterpret_cast<uintptr_t>(storage.data()) + Qeb::HeaderSize;
    uint8_t* const read = storage.data() + Qeb::HeaderSize + (Align - address % Align) % Align;
    const SkipFunction skip = SkipFor(options.Filter);
    const size_t kept = found.size();  // fonts the caller had before the scan
    size_t carried = 0;                // bytes held just before read
    uint64_t base = 0;                 // file position of read - carried
    for (;;) {
        const size_t got = file.Read(read, block);
        const bool atEnd = got < block;
        const size_t len = carried + got;
        const size_t done = ScanBlock(skip, read - carried, len, base, atEnd, total, found);
        if (options.Found) {
            for (size_t i = kept; i < found.size(); ++i) {
                options.Found(found[i]);
            }
            found.resize(kept);
        }
        if (atEnd) {
            if (options.Progress) {
                options.Progress(base + len, total);
            }
            return true;
        }
        std::memmove(read - (len - done), read - carried + done, len - done);
        base += done;
        carried = len - done;
        if (options.Progress && !options.Progress(base + carried, total)) {
            return false;
        }
    }
}

std::vector<FoundFont> ScanForQebFonts(const std::string& path) {
    std::vector<FoundFont> found;
    ScanForQebFonts(path, found);
    return found;
}

std::vector<FoundFont> ScanBytesForQebFonts(const uint8_t* data, size_t size, ScanFilter filter) {
    std::vector<FoundFont> found;
    if (size > 0) {
        ScanBlock(SkipFor(filter), data, size, 0, true, size, found);
    }
    return found;
}
