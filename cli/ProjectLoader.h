#pragma once

#include <optional>
#include <string>

#include "model/Lettrix.h"

class Feedback;

// How a verb wants the projects it reads.
struct ProjectLoadOptions {
    // The page --codepage gave; the project's texts are read and shown in it, else in the page
    // its settings name, else in Windows-1252.
    std::optional<int> CodePage;
    // --require-face: a face that is neither installed nor given by a font file is an error
    // instead of a note.
    bool RequireFace = false;
    // False for a verb that only changes the project (charset --add-to): its face is kept as
    // it is named, drawn or not.
    bool Drawn = true;
    // Settings or effects that cannot be used fail the load; Report loads the project without
    // them after the same message, for a verb that describes it and then fails (info).
    Lettrix::DamagedSettings Damaged = Lettrix::DamagedSettings::Fail;
};

// Loads a project named on the command line, with its settings file; Load shows its own
// failures. A path that is not a file is refused here, with the system's message, before the
// project file reader sees it. The project's font file must load. A face that is not there
// is drawn with the font system's stand-in, which the run names on every run and whose name
// the project then carries, so the derived names follow the face drawn, as in the window.
bool LoadProject(Lettrix& font, const std::string& path, Feedback& feedback,
                 const ProjectLoadOptions& options);
