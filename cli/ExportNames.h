#pragma once

#include <string>

// The files of one export, named as the export dialog names them. Every text here is a path in
// the system's encoding; the project's names come in already converted to it.
struct ExportNames {
    std::string Qeb;      // the QEB font file
    std::string CHeader;  // the C header, when C is written
    std::string Bitmap;   // retouched strip read back; "" unless the font is postprocessed
    std::string Mask;     // retouched mask read back; "" unless postprocessed and masked
};

// What the command line gave ("" for not given) and what the project proposes.
struct ExportNameRequest {
    std::string Qeb;
    std::string CHeader;
    std::string Bitmap;
    std::string Mask;
    std::string VariableName;  // the project's VariableName, as a path piece
    std::string GP32FileName;  // the project's GP32FileName, as a path piece
    bool Postprocessed = false;
    bool Masked = false;
};

// Names not given are proposed in the current folder: GP32FileName ".qeb", VariableName ".h",
// VariableName ".bmp", and the mask after the strip (title + "_mask.bmp"). As in the dialog,
// the QEB file and the retouched bitmaps share a folder unless both are given, and the C header
// goes beside the QEB file. A QEB name without an extension gets ".qeb", a C header ".h".
ExportNames ProposeExportNames(const ExportNameRequest& request);

// The retouching strip and mask written for a project: the strip as given or VariableName
// ".bmp", the mask (for a masked font) after it.
ExportNames ProposeBitmapNames(const std::string& strip, const std::string& variableName,
                               bool masked);

// Part bitmap k of a strip or mask name: folder + title + k + ".bmp".
std::string PartBitmapName(const std::string& name, int part);
