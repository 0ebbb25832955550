#pragma once

#include <QCommandLineOption>
#include <string>
#include <vector>

class Feedback;
class Lettrix;

// --depfile F on the verbs that make files from a project or a font: after a run that
// succeeded, a make rule naming every output and every file the run read or looked for, so a
// build reruns the verb when one of them changes or appears.
QCommandLineOption DepFileOption();

// The files a run on the loaded project at path reads or looks for: the project, its settings
// file, the effects file that is read when the settings file is missing, and the font file the
// settings name.
std::vector<std::string> ProjectInputs(const std::string& project, const Lettrix& font);

// Whether the dependency file may be written where asked, checked before anything is written;
// false after reporting why.
bool MayWriteDepFile(const std::string& depfile, const std::vector<std::string>& outputs,
                     const std::vector<std::string>& inputs, Feedback& feedback);

// Writes it whole or not at all; false after reporting the failure.
bool WriteDepFile(const std::string& depfile, const std::vector<std::string>& outputs,
                  const std::vector<std::string>& inputs, Feedback& feedback);
