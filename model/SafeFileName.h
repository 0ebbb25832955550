#pragma once

#include <string>

// A name taken from file contents (a project's variable or GP32 file name, a font's stored
// name) made into one file name in the chosen folder, never a path: separators, NUL and other
// control characters (C0, DEL and, in UTF-8, the C1 range) become "_", a leading "." or "-"
// becomes "_" (so "." and ".." and option-like names cannot occur), and an empty name becomes
// "_". The extension is appended as given; the name is shortened, at a character boundary, so
// the whole stays within the 255 bytes a file name may have. Names the user typed or passed
// are used as given and never go through here. Bytes are the system's path encoding.
std::string SafeFileName(const std::string& derived, const std::string& extension = "");

// The longest file name (one path component) the file systems in use accept, in bytes.
constexpr size_t kMaxFileNameBytes = 255;
