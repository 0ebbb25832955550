#pragma once

#include <QString>
#include <string>

// TrueType and OpenType files used instead of an installed family. A file is loaded for this
// process only, never installed; of a collection (.ttc) the first font is used. Failures throw
// AppError naming the file.
namespace FontFiles {

// The family of the file's face, as the font system would list it: the name a project that
// draws with the file carries, from which its exported names are derived.
QString Family(const std::string& path);

// The family under which the file's face is known to the font system in this process. The
// face is loaded under a name of its own, made from its bytes, so that an installed family
// of the same name can never be drawn instead; loading the same bytes again reuses it.
QString DrawnFamily(const std::string& path);

}  // namespace FontFiles
