#pragma once

#include <cstdint>
#include <string>

// Copies size bytes starting at offset of source into a new file target, which holds exactly
// those bytes. Bytes the source does not have (offset and size running past its end) are
// written as zero bytes, so the new file still has size bytes. The copy streams through a
// fixed buffer and replaces target only once complete. A negative size or offset is refused
// before anything is created. Failures throw AppError.
void ExtractQebFont(const std::string& source, int64_t offset, int32_t size,
                    const std::string& target);
