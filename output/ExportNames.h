#pragma once

#include <string>

// The file names of an export, shared by the export dialog and the command-line tool so both
// propose, complete and move names alike. Every text is a path in the caller's encoding; the
// project's names come in already converted to it.

// The files of one export.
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

// The names a project proposes in the current folder. The project's names are outside input:
// each becomes one file name through SafeFileName, never a path.
std::string StripNameFor(const std::string& variableName);    // VariableName ".bmp"
std::string MaskNameFor(const std::string& variableName);     // VariableName "_mask.bmp"
std::string QebNameFor(const std::string& gp32FileName);      // GP32FileName ".qeb"
std::string CHeaderNameFor(const std::string& variableName);  // VariableName ".h"

// The mask that goes with a strip: its folder and title + "_mask.bmp".
std::string MaskNameAfter(const std::string& strip);
// The strip of the glyphs before their effects, kept beside a strip for editing under them:
// its folder and title + "_plain.bmp" (its mask then follows MaskNameAfter).
std::string PlainNameAfter(const std::string& strip);

// A name moved into the folder of another: GetFolder(leader) + GetFileTitle(own) + extension.
// The QEB file follows the strip this way, the C header the QEB file.
std::string NameFollowing(const std::string& leader, const std::string& own,
                          const std::string& extension);

// True when the name has no extension of at most four characters.
bool LacksExtension(const std::string& name);
// The name with extension appended when it lacks one.
std::string WithDefaultExtension(const std::string& name, const std::string& extension);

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
