#pragma once

#include <string>

// The program's version information, shown in captions and written into project files.
namespace Version {
constexpr const char* ProductName = "Glyphwright";
constexpr int Major = 2;
constexpr int Minor = 1;
constexpr int Revision = 0;

// "Glyphwright v2.1.0"
inline std::string Title() {
    return std::string(ProductName) + " v" + std::to_string(Major) + "." + std::to_string(Minor) +
           "." + std::to_string(Revision);
}
// Title of message boxes that belong to no particular window.
inline std::string AppTitle() {
    return ProductName;
}
}  // namespace Version
