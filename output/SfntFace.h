#pragma once

#include <optional>
#include <string>

// TrueType and OpenType files (and collections) as the font system reads them: tables named by
// four-letter tags, the names of the face in its 'name' table.
namespace SfntFace {

// The first face of a font file (of a collection: its first font) as a font file of its own
// whose family, full and PostScript names are family; outlines, metrics and every other table
// are kept byte for byte. Nothing when the bytes are not a TrueType or OpenType font.
std::optional<std::string> FirstFaceNamed(const std::string& file, const std::string& family);

// The family of the first face, as the font system lists it: the typographic family (name 16)
// where there is one, else the family (name 1); Windows names (UTF-16) before Macintosh ones.
// Nothing when the bytes are not a font or name no family.
std::optional<std::u16string> FirstFaceFamily(const std::string& file);

}  // namespace SfntFace
