/*
 * Works out the file names of an export, a retouching strip and its parts from what was given and
 * what the project proposes. The functions only put text together and never look at the disk.
 */
#include "cli/ExportNames.h"

#include "model/Paths.h"

namespace {

using Global::GetFileName;
using Global::GetFileTitle;
using Global::GetFolder;

// A name whose file name equals its title has no extension: "font" becomes "font.qeb", while
// "font.bin" is kept.
std::string WithDefaultExtension(const std::string& name, const std::string& extension) {
    return GetFileName(name) == GetFileTitle(name) ? name + extension : name;
}

std::string MaskAfter(const std::string& strip) {
    return GetFolder(strip) + GetFileTitle(strip) + "_mask.bmp";
}

}  // namespace

ExportNames ProposeExportNames(const ExportNameRequest& request) {
    ExportNames names;
    if (request.Postprocessed) {
        // The strip is settled before the QEB name, which may take its folder. So request.Qeb is
        // used here, as names.Qeb is still empty.
        names.Bitmap = !request.Bitmap.empty()
                           ? request.Bitmap
                           : GetFolder(request.Qeb) + request.VariableName + ".bmp";
        if (request.Masked) {
            names.Mask = !request.Mask.empty() ? request.Mask : MaskAfter(names.Bitmap);
        }
    }
    names.Qeb = !request.Qeb.empty() ? WithDefaultExtension(request.Qeb, ".qeb")
                                     : GetFolder(names.Bitmap) + request.GP32FileName + ".qeb";
    names.CHeader = !request.CHeader.empty() ? WithDefaultExtension(request.CHeader, ".h")
                                             : GetFolder(names.Qeb) + request.VariableName + ".h";
    return names;
}

ExportNames ProposeBitmapNames(const std::string& strip, const std::string& variableName,
                               bool masked) {
    ExportNames names;
    names.Bitmap = !strip.empty() ? strip : variableName + ".bmp";
    if (masked) {
        names.Mask = MaskAfter(names.Bitmap);
    }
    return names;
}

// For example "out/strip.bmp" with part 2 gives "out/strip2.bmp"; the name's own extension is
// dropped.
std::string PartBitmapName(const std::string& name, int part) {
    return GetFolder(name) + GetFileTitle(name) + std::to_string(part) + ".bmp";
}
