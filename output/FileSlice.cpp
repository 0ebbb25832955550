/*
 * Reads a byte range by reading and discarding everything before offset, then collecting up to
 * size bytes, both in blocks of 64 KiB.
 */
#include "output/FileSlice.h"

#include <algorithm>
#include <vector>

#include "model/AppError.h"
#include "model/InputFile.h"

std::string ReadFileSlice(const std::string& path, int64_t offset, int64_t size) {
    if (offset < 0 || size < 0) {
        throw AppError::InvalidArgument("ReadFileSlice");
    }
    InputFile file;
    if (!file.Open(path)) {
        throw AppError::FromErrno(file.Errno(), "ReadFileSlice", path);
    }
    constexpr size_t kBlock = 64 * 1024;
    std::vector<char> block(kBlock);
    int64_t skip = offset;
    while (skip > 0) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(skip, kBlock));
        const size_t got = file.Read(block.data(), want);
        // A short read means the file ended before offset, so there is nothing to return.
        if (got < want) {
            return std::string();
        }
        skip -= static_cast<int64_t>(got);
    }
    std::string bytes;
    // The string grows only by what was read: a size of 1 GB on a file with 10 bytes left returns
    // those 10.
    while (static_cast<int64_t>(bytes.size()) < size) {
        const size_t want = static_cast<size_t>(
            std::min<int64_t>(size - static_cast<int64_t>(bytes.size()), kBlock));
        const size_t got = file.Read(block.data(), want);
        bytes.append(block.data(), got);
        if (got < want) {
            break;
        }
    }
    return bytes;
}
