#pragma once

#include <cstddef>
#include <string>

// A small text file that travels with a project (its settings, its effects), read whole. What
// the project names is outside input: a dangling link, anything but a regular file, a file
// that cannot be read or one longer than such a file can be is refused with the reason, so the
// callers can say once what is wrong with it.
enum class SmallTextRead { Read, Missing, Damaged };

SmallTextRead ReadSmallTextFile(const std::string& path, size_t maxBytes, const char* source,
                                const std::string& tooLong, std::string& text,
                                std::string& problem);
