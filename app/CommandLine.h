#pragma once

#include <QString>
#include <string>

// What the command line of the desktop program asks for. Help and version are answered
// before the toolkit starts, so they need no display; the rest is read from the arguments the
// toolkit leaves once it has taken its own options (-platform, -style, ...).
namespace CommandLine {

// The text of --help; the manual page is made from it at build time.
extern const char* const Help;
// "glyphwright 2.1.0"
std::string VersionText();

enum class Request { Run, Help, Version, Usage };

struct Reading {
    Request What = Request::Run;
    std::string File;                 // the file to open, empty for none
    QString Message;                  // for Usage: what was wrong
    bool QuitAfterFirstDraw = false;  // developer switch: start-up time
    bool PrintCaption = false;        // developer switch: caption on the standard output
};

// Looks for --help and --version in the raw words, before the toolkit has seen them.
Request Early(int argc, char** argv);

// Reads the raw words before the toolkit has seen them, passing over the toolkit's own
// options, so wrong usage is told without a display. It errs towards passing a word: one the
// toolkit would take is never refused (Read judges again once the toolkit has taken its own).
Reading ReadBeforeToolkit(int argc, char** argv);

// Reads the words the toolkit left in argv once it has taken its own (the program's name
// first), byte for byte.
Reading Read(int argc, char** argv);

}  // namespace CommandLine
