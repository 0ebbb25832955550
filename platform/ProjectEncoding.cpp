/*
 * Builds the export names from the font's own names, converted from the code page to path bytes,
 * and its two flags, then encodes the project in memory under them.
 */
#include "platform/ProjectEncoding.h"

#include "model/Lettrix.h"
#include "platform/PathText.h"

ExportNames ProposedExportNames(const Lettrix& font) {
    ExportNameRequest request;
    request.VariableName = PathText::AnsiToSystem(font.VariableName());
    request.GP32FileName = PathText::AnsiToSystem(font.GP32FileName());
    request.Postprocessed = font.Postprocessed;
    request.Masked = font.Masked;
    return ProposeExportNames(request);
}

EncodedProject EncodeProjectAsExported(Lettrix& font, Surface& picTemp, bool rle) {
    return EncodeProject(font, picTemp, ProposedExportNames(font), rle);
}
