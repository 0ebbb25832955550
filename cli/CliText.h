#pragma once

#include <QString>
#include <string>

// Text at the tool's edges. Paths stay in the system's own 8-bit encoding, exactly as the core
// passes them to the file system; project and font texts are bytes of the code page in use.
namespace CliText {

// A path of the core as a terminal shows it: bytes that are not UTF-8 as \xNN, controls escaped.
QString ShownPath(const std::string& path);
// A core message: paths in it are the system's bytes, the rest is ASCII or code-page text.
// Valid UTF-8 is shown as it is, anything else as the code page, so nothing turns into "?".
// Its CR LF pairs are its own line breaks; every other control character is escaped.
QString FromMessage(const std::string& message);

// Text from a file (a font or project name) made safe for a terminal: C0 controls (ESC, BEL,
// CR, LF...), DEL and the C1 range U+0080..U+009F as \xNN, and path bytes that are not UTF-8
// as \xNN too, so a name can neither move the cursor nor forge a line.
QString Shown(const QString& text);
// JSON text with the controls its writer leaves raw (DEL and C1) as \u escapes; the JSON
// writer escapes the C0 range itself.
QString ShownJson(const QString& json);

// True when two paths name the same file, existing or not (symbolic links followed where they
// exist), so an output never replaces an input it is made from.
bool SameFile(const std::string& a, const std::string& b);

// Lines on the standard streams, in the terminal's encoding.
void PrintOut(const QString& text);
void PrintErr(const QString& text);

// Flushes standard output at the end of a run; a failed write to it (a full disk, a pipe closed
// while SIGPIPE is ignored) is reported and turns the exit code into a failure, since what was
// asked for did not arrive. Gives the larger of code and failed (a checker fails with 2).
int FinishOutput(int code, int failed = 1);

}  // namespace CliText
