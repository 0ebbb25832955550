#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Surface.h"
#include "output/QebReader.h"

class Feedback;
struct ProjectLoadOptions;
class Lettrix;

// The font a drawing verb draws with, from a file named on the command line: a QEB file as it
// stands, or a project encoded in memory as `export` writes it (RLE, retouched bitmaps read
// back under their proposed names).
struct DrawnFont {
    QebFont Font;
    std::string Bytes;
    bool FromProject = false;
    uint16_t ProjectColor = 0;        // a project's Color as a GP32 word
    std::vector<std::string> Inputs;  // every file read or looked for, for --depfile
};

// The loaded project at path encoded as `export` writes it, into out. Throws AppError.
void DrawProjectFont(Lettrix& font, const std::string& path, TextSmoothing smoothing,
                     DrawnFont& out);

// Failures are shown on feedback; false then. A project is loaded with options.
bool LoadDrawnFont(const std::string& path, TextSmoothing smoothing, DrawnFont& out,
                   Feedback& feedback, const ProjectLoadOptions& options);
