// The work of the export dialog: the bitmaps for retouching, the QEB font and its C files.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>
#include <vector>

#include "model/AppError.h"
#include "model/EffectIncrements.h"
#include "model/Feedback.h"
#include "model/Lettrix.h"
#include "model/Paths.h"
#include "model/ReplaceRule.h"
#include "model/Version.h"
#include "output/Antialiasing.h"
#include "output/CSourceGenerator.h"
#include "output/ExportNames.h"
#include "output/PostprocessBitmaps.h"
#include "output/QebWriter.h"
#include "output/RuntimeFiles.h"
#include "platform/PathText.h"
#include "platform/QtProgress.h"
#include "ui/frmExport.h"

namespace {

QFileInfo InfoOf(const std::string& path) {
    return QFileInfo(PathText::FromSystem(path));
}

bool Exists(const std::string& path) {
    return !path.empty() && InfoOf(path).exists();
}

}  // namespace

bool frmExport::DetectAntialiasing() {
    return ::DetectAntialiasing(*font_, picTemp_);
}

bool frmExport::Ask(const std::string& text) {
    return feedback_->Question(Caption(), text);
}

// Both questions come before anything is written, so the strip and the mask are replaced
// together or not at all; the part bitmaps are replaced without asking.
bool frmExport::GeneratePostprocessBitmaps() {
    ExportNames names;
    names.Bitmap = PathOf(txtBitmapFilename);
    names.Mask = PathOf(txtMaskFilename);

    if (Exists(names.Bitmap) &&
        !Ask("Overwrite bitmap file " + PathText::ForMessage(names.Bitmap) + "?")) {
        return false;
    }
    if (font_->Masked && Exists(names.Mask) &&
        !Ask("Overwrite alpha mask bitmap file " + PathText::ForMessage(names.Mask) + "?")) {
        return false;
    }
    std::string cutOff;
    try {
        WaitCursor wait(*feedback_);
        const EffectsCut cut = ::GeneratePostprocessBitmaps(
            *font_, picTemp_, names, cbxNbBitmaps->currentIndex() + 1, chkAntialiased->isChecked());
        cutOff = CutWarning(*font_, cut);
    } catch (const AppError& error) {
        // The wait cursor has gone with its scope.
        feedback_->Error(Caption(), error.Message());
        return false;
    }
    feedback_->Information(Caption(),
                           "Bitmap(s) generated correctly.\r\nNow it's time to use your "
                           "favorite image processor to enhance the font." +
                               (cutOff.empty() ? std::string() : "\r\n\r\n" + cutOff + "."));
    return true;
}

bool frmExport::GenerateQebFont() {
    std::string qeb = PathOf(txtQEBFilename);
    if (LacksExtension(qeb)) {
        qeb += ".qeb";
        // Completing the name is no new choice of folder for the C header.
        SetQuietly(txtQEBFilename, qeb);
    }
    const std::string shown = PathText::ForMessage(qeb);
    const QFileInfo old = InfoOf(qeb);
    if (old.exists() && !Ask("Overwrite .QEB font file " + shown + "?")) {
        return false;
    }

    WaitCursor wait(*feedback_);
    // The new file replaces the old one only once it is complete, so the old one is never
    // removed first; what cannot be replaced is found out before anything is written, by the
    // rule every writer follows. Replacing a file needs a writable folder, as deleting it does.
    const std::string folder = Global::GetFolder(qeb);
    const QFileInfo place = InfoOf(folder.empty() ? "." : folder);
    std::vector<std::string> inputs{font_->Filename()};
    if (font_->Postprocessed) {
        inputs.push_back(PathOf(txtBitmapFilename));
        inputs.push_back(PathOf(txtMaskFilename));
    }
    const ReplaceProblem problem = CheckReplace(qeb, inputs);
    if (old.exists() && (problem != ReplaceProblem::None || !place.isWritable())) {
        wait.Restore();
        feedback_->Error(Caption(), "Couldn't delete old font file " + shown + ".");
        return false;
    }
    if (!place.isDir() || !place.isWritable()) {
        wait.Restore();
        feedback_->Error(Version::AppTitle(), "Can't create file " + shown);
        return false;
    }

    QebWriteOptions options;
    options.Path = qeb;
    options.RLE = optRLEFormat->isChecked();
    options.Antialiased = chkAntialiased->isChecked();
    options.BitmapFilename = PathOf(txtBitmapFilename);
    options.MaskFilename = PathOf(txtMaskFilename);
    try {
        WriteQebFont(*font_, picTemp_, options, progress_.get());
    } catch (const AppError& error) {
        wait.Restore();
        feedback_->Error(Caption(), error.Message());
        return false;
    }
    wait.Restore();
    feedback_->Information(Caption(), "Font file generated correctly.");

    if (chkQEBCFile->isChecked()) {
        WriteCFiles(qeb);
    }
    return true;
}

// The C generator replaces files without asking, so the dialog asks first; a No ends the
// export with the QEB file written.
bool frmExport::WriteCFiles(const std::string& qebPath) {
    std::string header = PathOf(txtQEBCFilename);
    if (LacksExtension(header)) {
        header += ".h";
        SetQuietly(txtQEBCFilename, header);
    }
    const bool split = chkSplit->isChecked();
    for (const std::string& target :
         split ? std::vector<std::string>{header, Project::CSourcePath(header)}
               : std::vector<std::string>{header}) {
        if (Exists(target) &&
            !Ask("Overwrite C source file " + PathText::ForMessage(target) + "?")) {
            return false;
        }
    }
    // The drawing code goes beside the header; every question comes before anything is
    // written, and the generator's message comes last, for all the C files.
    std::filesystem::path folder = std::filesystem::path(header).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    if (chkRuntime->isChecked()) {
        for (const RuntimeFile& file : RuntimeFiles()) {
            const std::string target = (folder / file.Name).string();
            if (Global::GetFileName(header) == file.Name ||
                (split && Global::GetFileName(Project::CSourcePath(header)) == file.Name)) {
                feedback_->Error(Caption(),
                                 "The C files of the font would replace the GP32 "
                                 "drawing code " +
                                     PathText::ForMessage(target) + "; choose another C filename.");
                return false;
            }
            if (Exists(target) &&
                !Ask("Overwrite C source file " + PathText::ForMessage(target) + "?")) {
                return false;
            }
        }
        try {
            WaitCursor wait(*feedback_);
            WriteRuntimeFiles(folder.string());
        } catch (const AppError& error) {
            feedback_->Error(Caption(), error.Message());
            return false;
        }
    }
    return Project::ConvertQebToC(qebPath, header, font_->VariableName(), split, *progress_,
                                  *feedback_, chkConst->isChecked());
}
