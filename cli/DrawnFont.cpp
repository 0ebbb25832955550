/*
 * Turns a file named by path into a font to draw with, telling the two kinds apart by their
 * leading bytes and not by the extension. LoadDrawnFont reads the head of the file, then either
 * loads a project and has DrawProjectFont encode it in memory, or reads the QEB file directly.
 * Both paths fill the same DrawnFont, along with the files it depends on. An AppError thrown on
 * the way ends as a message on feedback and false.
 */
#include "cli/DrawnFont.h"

#include "cli/DepFileOption.h"
#include "cli/ProjectLoader.h"
#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/ProjectRecord.h"
#include "model/Version.h"
#include "output/Project.h"
#include "output/QebFormat.h"
#include "platform/ProjectEncoding.h"
#include "platform/QtSurface.h"

void DrawProjectFont(Lettrix& font, const std::string& path, TextSmoothing smoothing,
                     DrawnFont& out) {
    QtSurface measuring;
    measuring.SetTextSmoothing(smoothing);
    // measuring is declared before the scope that refers to it, so it is destroyed after the scope
    // has ended.
    MeasuringSurfaceScope scope(measuring);
    QtSurface picTemp;
    picTemp.SetTextSmoothing(smoothing);
    EncodedProject encoded = EncodeProjectAsExported(font, picTemp, true);
    out.Font = std::move(encoded.Font);
    out.Bytes = std::move(encoded.Bytes);
    out.FromProject = true;
    out.ProjectColor = static_cast<uint16_t>(Project::ColorToGP32(font.Color, 1));
    out.Inputs = ProjectInputs(path, font);
    const ExportNames names = ProposedExportNames(font);
    for (const std::string* retouched : {&names.Bitmap, &names.Mask}) {
        if (!retouched->empty()) {
            out.Inputs.push_back(*retouched);
        }
    }
}

bool LoadDrawnFont(const std::string& path, TextSmoothing smoothing, DrawnFont& out,
                   Feedback& feedback, const ProjectLoadOptions& options) {
    try {
        InputFile file;
        if (!file.Open(path)) {
            throw AppError::FromErrno(file.Errno(), "render", path);
        }
        std::string head(Qeb::HeaderSize, '\0');
        // Cut to the bytes really read: a file shorter than the mark then compares unequal instead
        // of being matched against padding.
        head.resize(file.Read(&head[0], head.size()));
        if (head.compare(0, ProjectRecord::MarkSize, ProjectRecord::Mark) == 0) {
            Lettrix font;
            if (!LoadProject(font, path, feedback, options)) {
                return false;
            }
            DrawProjectFont(font, path, smoothing, out);
        } else if (Project::IsValidQebHeader(head)) {
            out.Font = ReadQebFile(path);
            // Bytes and ProjectColor are left as they were on this path; they describe a project.
            out.FromProject = false;
            out.Inputs = {path};
        } else {
            throw AppError(ErrorNumber::InvalidArgument, "render",
                           "File " + path + " is neither a QEB font nor a Glyphwright project.");
        }
    } catch (const AppError& error) {
        feedback.Error(Version::AppTitle(), error.Message());
        return false;
    }
    return true;
}
