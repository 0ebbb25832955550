#include "platform/ProjectEncoding.h"

#include <QFile>

#include "model/Lettrix.h"
#include "platform/Ansi.h"

namespace {

std::string AsPath(const std::string& ansi) {
    return QFile::encodeName(Ansi::FromAnsi(ansi)).toStdString();
}

}  // namespace

ExportNames ProposedExportNames(const Lettrix& font) {
    ExportNameRequest request;
    request.VariableName = AsPath(font.VariableName());
    request.GP32FileName = AsPath(font.GP32FileName());
    request.Postprocessed = font.Postprocessed;
    request.Masked = font.Masked;
    return ProposeExportNames(request);
}

EncodedProject EncodeProjectAsExported(Lettrix& font, Surface& picTemp, bool rle) {
    return EncodeProject(font, picTemp, ProposedExportNames(font), rle);
}
