#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The drawing code for GP32 programs (qebfont.h and qebfont.c), built into the program so it
// can be handed to a user beside the C files of a font.
struct RuntimeFile {
    const char* Name;  // file name, no folder
    const char* Data;
    size_t Size;

    std::string Bytes() const { return std::string(Data, Size); }
};

// The header first, then the source.
const std::vector<RuntimeFile>& RuntimeFiles();

// Writes every runtime file into the folder under its own name, byte for byte as carried (LF
// line ends; the program's other text files end lines with CR LF), replacing a file of that name.
// All are finished before the first replaces its old file, so a full disk keeps the old set.
// Returns the paths written. Throws AppError, naming the file, when one cannot be written.
std::vector<std::string> WriteRuntimeFiles(const std::string& folder);
