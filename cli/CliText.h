#pragma once

#include <QString>
#include <string>

// Text at the tool's edges. Paths stay in the system's own 8-bit encoding, exactly as the core
// passes them to the file system; project and font texts are bytes of the code page in use.
namespace CliText {

// A command-line argument as a path for the core.
std::string LocalPath(const QString& argument);
// A path of the core, for display.
QString FromPath(const std::string& path);
// A code-page name (a variable or GP32 file name) as a piece of a path.
std::string AnsiToPath(const std::string& ansi);
// A core message: paths in it are the system's bytes, the rest is ASCII or code-page text.
// Valid UTF-8 is shown as it is, anything else as the code page, so nothing turns into "?".
QString FromMessage(const std::string& message);

// True when two paths name the same file, existing or not (symbolic links followed where they
// exist), so an output never replaces an input it is made from.
bool SameFile(const std::string& a, const std::string& b);

// Lines on the standard streams, in the terminal's encoding.
void PrintOut(const QString& text);
void PrintErr(const QString& text);

}  // namespace CliText
