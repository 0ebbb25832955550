#pragma once

#include <string>

#include "model/VersionNumbers.h"

// The program's version information, shown in captions and written into project files. The
// numbers come from the build's project version (model/VersionNumbers.h.in).
namespace Version {

// "Glyphwright v2.1.0"
inline std::string Title() {
    return TitleText;
}
// Title of message boxes that belong to no particular window.
inline std::string AppTitle() {
    return ProductName;
}
}  // namespace Version
