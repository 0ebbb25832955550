#pragma once

#include <cstddef>
#include <functional>
#include <string>

// A small text file that travels with a project (its settings, its effects), read whole. What
// the project names is outside input: a dangling link, anything but a regular file, a file
// that cannot be read or one longer than such a file can be is refused with the reason, so the
// callers can say once what is wrong with it.
enum class SmallTextRead { Read, Missing, Damaged };

SmallTextRead ReadSmallTextFile(const std::string& path, size_t maxBytes, const char* source,
                                const std::string& tooLong, std::string& text,
                                std::string& problem);

// Its lines, ended by CR LF or LF, each handed to visit with its number (from 1). A line that
// holds a NUL or a lone CR is refused as "line N: not a text line". visit sets problem and
// returns false to stop. Returns false when a line was refused.
bool ForEachTextLine(const std::string& text, std::string& problem,
                     const std::function<bool(size_t number, const std::string& line)>& visit);

// A problem of one line, as the messages name it: "line N: why".
std::string LineProblem(size_t line, const std::string& why);
