#pragma once

#include <optional>
#include <string>

#include "model/Lettrix.h"

class Feedback;

// Loads a project named on the command line, with its settings file; Load shows its own
// failures. A path that is not a file is refused here, with the system's message, before the
// project file reader sees it. The project's texts are then read and shown in givenPage (the
// page --codepage gave), else in the page its settings name, else in Windows-1252.
// Settings or effects that cannot be used fail the load, unless damaged says otherwise.
bool LoadProject(Lettrix& font, const std::string& path, Feedback& feedback,
                 std::optional<int> givenPage,
                 Lettrix::DamagedSettings damaged = Lettrix::DamagedSettings::Fail);
