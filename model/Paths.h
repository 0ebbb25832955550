#pragma once

#include <string>

// Path helpers shared by the dialogs and the generators. The separator is "/" here; on a
// platform with drive letters "\" also separates and "C:" counts as a folder.
namespace Global {

// Text after the last separator; the whole text when there is none.
std::string GetFileName(const std::string& path);
// GetFileName without its extension, when the last "." is one of the last five characters.
std::string GetFileTitle(const std::string& path);
// Text up to and including the last separator; "" when there is none.
std::string GetFolder(const std::string& path);

}  // namespace Global
