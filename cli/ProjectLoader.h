#pragma once

#include <string>

class Feedback;
class Lettrix;

// Loads a project named on the command line; Load shows its own failures. A path that is not
// a file is refused here, with the system's message, before the project file reader sees it.
bool LoadProject(Lettrix& font, const std::string& path, Feedback& feedback);
