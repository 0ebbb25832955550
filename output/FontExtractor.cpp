/*
 * Copies one font's bytes out of a larger file into a file of its own. The offset, the size and
 * the source's length are checked before the output is opened, and the output takes the target's
 * place only at Commit, so an error during the copy leaves the target as it was.
 */
#include "output/FontExtractor.h"

#include <algorithm>
#include <vector>

#include "model/AppError.h"
#include "model/InputFile.h"
#include "model/ReplaceRule.h"
#include "model/SafeFile.h"
#include "output/QebFormat.h"

namespace {

constexpr const char* Source = "ExtractQebFont";
constexpr size_t BufferSize = size_t{1} << 20;

}  // namespace

void ExtractQebFont(const std::string& source, int64_t offset, int32_t size,
                    const std::string& target) {
    if (offset < 0) {
        throw AppError(ErrorNumber::InvalidArgument, Source,
                       "The font's offset is negative (" + std::to_string(offset) +
                           "), so it cannot be extracted");
    }
    // This also turns away negative sizes, which the later casts to size_t rely on.
    if (size < static_cast<int32_t>(Qeb::HeaderSize)) {
        throw AppError(ErrorNumber::InvalidArgument, Source,
                       "The font's size field (" + std::to_string(size) +
                           ") is smaller than a QEB header, so it cannot be extracted");
    }
    // Later fonts may still be read from the source, which must not change under them.
    RefuseUnreplaceable(target, {source}, Source);
    InputFile in(Source);
    if (!in.Open(source)) {
        throw AppError::FromErrno(in.Errno(), Source, source);
    }
    const int64_t length = in.Length();
    // Subtracting avoids the overflow that offset + size could cause. With length 100, offset 90
    // and size 20, 20 exceeds the 10 bytes left and is refused.
    if (offset > length || size > length - offset || !in.Seek(offset)) {
        throw AppError(ErrorNumber::InputPastEnd, Source,
                       "Input past end of file: the font at offset " + std::to_string(offset) +
                           " claims " + std::to_string(size) + " bytes, and " + source + " holds " +
                           std::to_string(std::max<int64_t>(length - offset, 0)) + " from there");
    }
    SafeFile out(target, Source);
    // A small font gets a buffer of just its own size. The size is at least a header's, so the
    // buffer is not empty and each pass of the loop makes progress.
    std::vector<char> buffer(std::min<size_t>(BufferSize, static_cast<size_t>(size)));
    size_t remaining = static_cast<size_t>(size);
    while (remaining > 0) {
        const size_t want = std::min(remaining, buffer.size());
        if (in.Read(buffer.data(), want) != want) {
            // The source was cut short while it was copied.
            throw AppError(ErrorNumber::InputPastEnd, Source, "Input past end of file: " + source);
        }
        out.Write(buffer.data(), want);
        remaining -= want;
    }
    out.Commit();
}
