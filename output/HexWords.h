#pragma once

#include <cstdint>
#include <string>

class Feedback;
class InputFile;
class Progress;
class SafeFile;
class WaitCursor;

namespace Project {

// Writes the bytes of source, from its start, as the body of a C array of 32-bit little-endian
// words: "0x" and eight upper-case hex digits each, ten to a line, lines starting with two
// spaces and separated by "," CR LF, the last line ended by CR LF alone. Streams in fixed blocks
// and drives the bar (one step per line). Read and write failures throw AppError.
void WriteHexWords(InputFile& source, int64_t length, SafeFile& output, Progress& bar);

// Shows a message naming a file that could not be opened or created: the cursor is restored
// first, the box has the error icon and the application's title.
void ReportFileProblem(const std::string& message, Feedback& feedback, WaitCursor& wait);

}  // namespace Project
