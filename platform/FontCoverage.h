#pragma once

#include <string>

// Which characters of a set the typeface itself lacks, so the font system draws them from
// another face: the message the console preview shows, or nothing when the face has them all.
// bytes are the set's characters in the code page in use; file is the font file the face is
// drawn from, if any.
namespace FontCoverage {

std::string FallbackNote(const std::string& face, const std::string& bytes,
                         const std::string& file = std::string());

}  // namespace FontCoverage
