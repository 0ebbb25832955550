#pragma once

#include <string>

class Feedback;

// The names the QEB to C converter proposes for a source file, shared by the converter dialog
// and the command-line tool so both suggest the same variable and file names.
namespace ConverterNames {

// The C variable name of a font, derived from its QEB header: the stored font name without
// zero bytes and spaces, lower-cased when it has no lower-case letter, its first
// character lower-cased, then the size byte and the style letters b, i, u, s, then "_p" and
// "m" for a postprocessed (masked) font. A name that is empty once zero bytes and spaces are
// gone gives the size and the letters alone ("12b"), so the user still gets a proposal to edit.
// Throws AppError 5 when fewer than Qeb::HeaderSize bytes are given.
std::string VariableNameFromQebHeader(const std::string& header);

// The variable name proposed for a source file: derived from the header for a QEB file, the
// file title for any other file, made a C identifier as the C will declare it ("my-logo" gives
// "my_logo"). A failure to read the file is shown under the active window's
// caption ("number: description") and gives "".
std::string ProposeVariableName(const std::string& source, Feedback& feedback);

// The C header proposed for a source and a variable name: the variable's name plus ".h" in the
// source's folder, the name made one safe file name (it may come from the file's contents).
std::string ProposeCFileName(const std::string& source, const std::string& variableName);

// A chosen C file name as the header that gets written: whatever extension of at most four
// characters it had becomes ".h", and a name without one gets ".h" appended.
std::string HeaderFileName(const std::string& chosen);

// A typed variable name as it is used: every space removed.
std::string WithoutSpaces(const std::string& name);

}  // namespace ConverterNames
