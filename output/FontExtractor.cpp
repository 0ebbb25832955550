#include "output/FontExtractor.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <vector>

#include "model/AppError.h"
#include "model/ReplaceRule.h"
#include "model/SafeFile.h"

namespace {

constexpr const char* Source = "ExtractQebFont";
constexpr size_t BufferSize = size_t{1} << 20;

}  // namespace

void ExtractQebFont(const std::string& source, int64_t offset, int32_t size,
                    const std::string& target) {
    if (size < 0) {
        throw AppError(ErrorNumber::InvalidArgument, Source,
                       "The font's size field is negative (" + std::to_string(size) +
                           "), so it cannot be extracted");
    }
    if (offset < 0) {
        throw AppError(ErrorNumber::InvalidArgument, Source,
                       "The font's offset is negative (" + std::to_string(offset) +
                           "), so it cannot be extracted");
    }
    // Later fonts may still be read from the source, which must not change under them.
    RefuseUnreplaceable(target, {source}, Source);
    errno = 0;
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        throw AppError::FromErrno(errno != 0 ? errno : EIO, Source, source);
    }
    bool sourceLeft = static_cast<bool>(in.seekg(offset));
    SafeFile out(target, Source);
    std::vector<char> buffer(std::min<size_t>(BufferSize, static_cast<size_t>(size)));
    size_t remaining = static_cast<size_t>(size);
    while (remaining > 0) {
        const size_t want = std::min(remaining, buffer.size());
        size_t got = 0;
        if (sourceLeft) {
            errno = 0;
            in.read(buffer.data(), static_cast<std::streamsize>(want));
            got = static_cast<size_t>(in.gcount());
            if (in.bad()) {
                throw AppError::FromErrno(errno != 0 ? errno : EIO, Source, source);
            }
            sourceLeft = got == want;
        }
        // Past the end of the source the font is padded with zero bytes.
        std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got),
                  buffer.begin() + static_cast<std::ptrdiff_t>(want), '\0');
        out.Write(buffer.data(), want);
        remaining -= want;
    }
    out.Commit();
}
