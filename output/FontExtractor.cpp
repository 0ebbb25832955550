#include "output/FontExtractor.h"

#include <algorithm>
#include <vector>

#include "model/AppError.h"
#include "model/InputFile.h"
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
    InputFile in(Source);
    if (!in.Open(source)) {
        throw AppError::FromErrno(in.Errno(), Source, source);
    }
    bool sourceLeft = in.Seek(offset);
    SafeFile out(target, Source);
    std::vector<char> buffer(std::min<size_t>(BufferSize, static_cast<size_t>(size)));
    size_t remaining = static_cast<size_t>(size);
    while (remaining > 0) {
        const size_t want = std::min(remaining, buffer.size());
        size_t got = 0;
        if (sourceLeft) {
            got = in.Read(buffer.data(), want);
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
