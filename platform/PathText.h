#pragma once

#include <QString>
#include <string>

// Paths at the edge between Qt, whose boxes, arguments and file classes hold text, and the core,
// which opens files by the system's own path bytes. Every such conversion goes through here.
namespace PathText {

// The system's bytes of a path shown in a box or given as an argument.
std::string ToSystem(const QString& path);
// A path from the core as the boxes show it.
QString FromSystem(const std::string& path);
// A code-page name of a project or font as the system's path bytes, for the core's
// file-name rules (which make it one safe name).
std::string AnsiToSystem(const std::string& ansi);
// A path from the core as code-page message text; characters the code page cannot hold
// show as "?", so the rest of the path still reads.
std::string ForMessage(const std::string& path);

}  // namespace PathText
