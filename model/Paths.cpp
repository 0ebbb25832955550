/*
 * Splits a path at its last separator into folder and file name by text alone, without touching
 * the disk. Folder and name joined give the path back.
 */
#include "model/Paths.h"

namespace Global {
namespace {

#ifdef _WIN32
constexpr const char* separators = "\\/";
constexpr bool driveLetters = true;
#else
constexpr const char* separators = "/";
constexpr bool driveLetters = false;
#endif

// Matters only when no separator is found: "C:a.txt" then splits into "C:" and "a.txt".
bool HasDrive(const std::string& path) {
    return driveLetters && path.size() >= 2 && path[1] == ':';
}

}  // namespace

std::string GetFileName(const std::string& path) {
    const auto pos = path.find_last_of(separators);
    if (pos != std::string::npos) {
        return path.substr(pos + 1);
    }
    return HasDrive(path) ? path.substr(2) : path;
}

std::string GetFileTitle(const std::string& path) {
    std::string name = GetFileName(path);
    const auto dot = name.rfind('.');
    // Only an extension of at most four characters counts.
    if (dot != std::string::npos && dot + 5 >= name.size()) {
        name.erase(dot);
    }
    return name;
}

std::string GetFolder(const std::string& path) {
    const auto pos = path.find_last_of(separators);
    if (pos != std::string::npos) {
        return path.substr(0, pos + 1);
    }
    return HasDrive(path) ? path.substr(0, 2) : std::string();
}

}  // namespace Global
