#pragma once

#include <string>
#include <vector>

class Lettrix;

// What the project record cannot hold lives in a plain-text file beside it (P.gwx for P.gwp),
// written with the project and read back on open:
//
//   Glyphwright project settings 1
//   codepage 1250
//   font-file fonts/Tiny.ttf
//   outline 1 #000000 square
//
// then one `key value` line per setting that differs from its default (the value is the rest of
// the line). The keys are ProjectSettingsKeys.h's; a line with a key this version does not know
// is kept as it is and written back. Lines end with CR LF; LF alone is read as well. Nothing in
// it changes the record's bytes. Paths in it are relative to the project's folder.
namespace ProjectSettingsFile {

constexpr const char* Extension = ".gwx";
constexpr int Version = 1;

// The settings file of the project file path: the same path with Extension instead of its own.
std::string PathFor(const std::string& projectPath);

// The file for project, saved as projectPath.
std::string Encode(const Lettrix& project, const std::string& projectPath);

// Takes the file's settings into project, whose record is in place (the effects and settings
// start from their defaults). False when the text is not a valid settings file; problem then
// says where and why, and project is as it was.
bool Decode(const std::string& text, const std::string& projectPath, Lettrix& project,
            std::string& problem);

enum class ReadResult { Read, Missing, Damaged };
// Reads the settings file of the project saved as projectPath; a file that does not exist is
// Missing and leaves project as it is, Damaged sets problem.
ReadResult Read(const std::string& projectPath, Lettrix& project, std::string& problem);

// The keys of the lines kept because this version does not know them, each once.
std::vector<std::string> UnknownKeys(const Lettrix& project);

}  // namespace ProjectSettingsFile
