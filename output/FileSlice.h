#pragma once

#include <cstdint>
#include <string>

// Up to size bytes of a file from offset on; fewer when the file ends first (none when it ends
// before offset). Streams through the file, so memory follows what is there, not what a
// damaged size field claims. Failures throw AppError.
std::string ReadFileSlice(const std::string& path, int64_t offset, int64_t size);
