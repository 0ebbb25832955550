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
void WriteHexWordBody(InputFile& source, int64_t length, SafeFile& output, Progress& bar);

// The same from a path. When the source cannot be opened it restores the cursor, shows
// "Can't open file " + source and returns false; the calling generator then ends as a failure.
bool WriteHexWords(const std::string& source, SafeFile& output, Progress& bar, Feedback& feedback,
                   WaitCursor& wait);

// Shows a message naming a file that could not be opened or created: the cursor is restored
// first, the box has the error icon and the application's title.
void ReportFileProblem(const std::string& message, Feedback& feedback, WaitCursor& wait);

}  // namespace Project
