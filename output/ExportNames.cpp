/*
 * Builds the file names an export reads and writes from given paths and the project's own names.
 * The project's names become bare file names through SafeFileName, while given paths keep their
 * folder. ProposeExportNames settles strip, mask, QEB file and C header in that order, because
 * later defaults take their folder from earlier names.
 */
#include "output/ExportNames.h"

#include "model/Paths.h"
#include "model/SafeFileName.h"

using Global::GetFileName;
using Global::GetFileTitle;
using Global::GetFolder;

// The project's names come from a file, so each becomes one safe name in the folder.
std::string StripNameFor(const std::string& variableName) {
    return SafeFileName(variableName, ".bmp");
}

std::string MaskNameFor(const std::string& variableName) {
    return SafeFileName(variableName, "_mask.bmp");
}

std::string QebNameFor(const std::string& gp32FileName) {
    return SafeFileName(gp32FileName, ".qeb");
}

std::string CHeaderNameFor(const std::string& variableName) {
    return SafeFileName(variableName, ".h");
}

std::string MaskNameAfter(const std::string& strip) {
    return GetFolder(strip) + GetFileTitle(strip) + "_mask.bmp";
}

std::string PlainNameAfter(const std::string& strip) {
    return GetFolder(strip) + GetFileTitle(strip) + "_plain.bmp";
}

std::string NameFollowing(const std::string& leader, const std::string& own,
                          const std::string& extension) {
    return GetFolder(leader) + GetFileTitle(own) + extension;
}

bool LacksExtension(const std::string& name) {
    return GetFileName(name) == GetFileTitle(name);
}

std::string WithDefaultExtension(const std::string& name, const std::string& extension) {
    return LacksExtension(name) ? name + extension : name;
}

ExportNames ProposeExportNames(const ExportNameRequest& request) {
    ExportNames names;
    if (request.Postprocessed) {
        // For a masked font with only the QEB name out/a given and VariableName Font, this gives
        // out/Font.bmp, then out/Font_mask.bmp, out/a.qeb and out/Font.h.
        names.Bitmap = !request.Bitmap.empty()
                           ? request.Bitmap
                           : GetFolder(request.Qeb) + StripNameFor(request.VariableName);
        if (request.Masked) {
            // A proposed strip gets the proposed mask, so a long derived name stays legal too.
            names.Mask = !request.Mask.empty() ? request.Mask
                         : !request.Bitmap.empty()
                             ? MaskNameAfter(names.Bitmap)
                             : GetFolder(names.Bitmap) + MaskNameFor(request.VariableName);
        }
    }
    // The default reads names.Bitmap, so the strip must be settled first; it is still empty when
    // the font is not postprocessed.
    names.Qeb = !request.Qeb.empty() ? WithDefaultExtension(request.Qeb, ".qeb")
                                     : GetFolder(names.Bitmap) + QebNameFor(request.GP32FileName);
    names.CHeader = !request.CHeader.empty()
                        ? WithDefaultExtension(request.CHeader, ".h")
                        : GetFolder(names.Qeb) + CHeaderNameFor(request.VariableName);
    return names;
}

ExportNames ProposeBitmapNames(const std::string& strip, const std::string& variableName,
                               bool masked) {
    ExportNames names;
    names.Bitmap = !strip.empty() ? strip : StripNameFor(variableName);
    if (masked) {
        names.Mask = !strip.empty() ? MaskNameAfter(names.Bitmap) : MaskNameFor(variableName);
    }
    return names;
}

// The number directly follows the title, so part 2 of out/Font_mask.bmp is out/Font_mask2.bmp.
std::string PartBitmapName(const std::string& name, int part) {
    return GetFolder(name) + GetFileTitle(name) + std::to_string(part) + ".bmp";
}
