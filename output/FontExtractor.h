#pragma once

#include <cstdint>
#include <string>

// Copies size bytes starting at offset of source into a new file target, which holds exactly
// those bytes. A font is stored byte for byte, so the source must hold all of them: a size
// below a QEB header's, or bytes running past the source's end (a damaged size field, or a
// source that changed since its scan), are refused before anything is created, and nothing is
// ever padded. The source must be a regular file. The copy streams through a fixed buffer and
// replaces target only once complete. Failures throw AppError.
void ExtractQebFont(const std::string& source, int64_t offset, int32_t size,
                    const std::string& target);
