#pragma once

#include <string>

class Feedback;
class Progress;
class SafeFile;

// Generators of C source embedding a file as an array of 32-bit words: a C header at the
// given path and, when split, a C source file beside it. They show the wait cursor, drive the
// bar and report every outcome themselves; true when the files were written. Every file is
// written whole or not at all. A const array is declared const, in the header's extern too, and
// goes to read-only data; the default text has no const.
namespace Project {

// True when the file starts with a whole, valid QEB header. Failures to open or read are shown as
// "number: description" under the active window's caption.
bool IsQebFile(const std::string& path, Feedback& feedback);

// C for a QEB font: its properties in the comment block, the array named variableName + "_qeb".
bool ConvertQebToC(const std::string& source, const std::string& headerPath,
                   const std::string& variableName, bool split, Progress& bar, Feedback& feedback,
                   bool constArray = false);

// The same for a QEB file still being written: its bytes are read from qeb's finished
// temporary, the comment names qeb's target, and qeb replaces its target together with the C
// files, once all of them are complete; on a failure none is written.
bool ConvertQebToCTogether(SafeFile& qeb, const std::string& headerPath,
                           const std::string& variableName, bool split, Progress& bar,
                           Feedback& feedback, bool constArray = false);

// C for any file, the array named variableName.
bool ConvertRawToC(const std::string& source, const std::string& headerPath,
                   const std::string& variableName, bool split, Progress& bar, Feedback& feedback,
                   bool constArray = false);

// Where the C source of a split conversion goes: beside the header, same title, ".c".
std::string CSourcePath(const std::string& headerPath);

}  // namespace Project
