#pragma once

#include "output/ExportEncoding.h"

class Lettrix;
class Surface;

// The names Export proposes for a project when the user gives none, as paths in the current
// folder: the QEB file and, for a postprocessed font, the retouched strip and mask.
ExportNames ProposedExportNames(const Lettrix& font);

// The project encoded in memory as Export writes it with its proposed names.
EncodedProject EncodeProjectAsExported(Lettrix& font, Surface& picTemp, bool rle);
