// The work of the export dialog: the bitmaps for retouching, the QEB font and its C files.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdint>
#include <vector>

#include "model/AppError.h"
#include "model/Feedback.h"
#include "model/Lettrix.h"
#include "model/Paths.h"
#include "model/Version.h"
#include "output/CSourceGenerator.h"
#include "output/QebWriter.h"
#include "platform/QtProgress.h"
#include "ui/PathText.h"
#include "ui/frmExport.h"

namespace {

QFileInfo InfoOf(const std::string& path) {
    return QFileInfo(PathText::FromSystem(path));
}

bool Exists(const std::string& path) {
    return !path.empty() && InfoOf(path).exists();
}

// No extension of at most four characters.
bool LacksExtension(const std::string& path) {
    return Global::GetFileName(path) == Global::GetFileTitle(path);
}

std::string PartName(const std::string& name, int part) {
    return Global::GetFolder(name) + Global::GetFileTitle(name) + std::to_string(part) + ".bmp";
}

}  // namespace

bool frmExport::DetectAntialiasing() {
    ::Lettrix& font = *font_;
    font.QebGenerateBitmap(picTemp_, 1, 1, false);
    std::vector<uint32_t> pixels;
    picTemp_.ReadPixels(pixels);
    const auto back = static_cast<uint32_t>(font.TransColor) & 0xFFFFFF;
    const auto ink = static_cast<uint32_t>(font.Color) & 0xFFFFFF;
    for (const uint32_t pixel : pixels) {
        const uint32_t colour = pixel & 0xFFFFFF;
        if (colour != back && colour != ink) {
            return true;
        }
    }
    return false;
}

bool frmExport::Ask(const std::string& text) {
    return feedback_->Question(Caption(), text);
}

// The part bitmaps first, replaced without asking, then the whole strip or mask.
void frmExport::SaveBitmaps(const std::string& name, int count, bool mask, bool antialiased) {
    ::Lettrix& font = *font_;
    const auto draw = [&](int part, int parts) {
        if (mask) {
            font.QebGenerateMask(picTemp_, static_cast<int16_t>(parts), static_cast<int16_t>(part),
                                 antialiased);
        } else {
            font.QebGenerateBitmap(picTemp_, static_cast<int16_t>(parts),
                                   static_cast<int16_t>(part), antialiased);
        }
    };
    if (count > 1) {
        for (int part = 1; part <= count; ++part) {
            draw(part, count);
            picTemp_.SaveImage(PartName(name, part));
        }
    }
    draw(1, 1);
    picTemp_.SaveImage(name);
}

bool frmExport::GeneratePostprocessBitmaps() {
    const int count = cbxNbBitmaps->currentIndex() + 1;
    const bool antialiased = chkAntialiased->isChecked();
    const std::string bitmap = PathOf(txtBitmapFilename);
    const std::string mask = PathOf(txtMaskFilename);

    if (Exists(bitmap) && !Ask("Overwrite bitmap file " + PathText::ForMessage(bitmap) + "?")) {
        return false;
    }
    try {
        {
            WaitCursor wait(*feedback_);
            SaveBitmaps(bitmap, count, false, antialiased);
        }
        if (font_->Masked) {
            if (Exists(mask) &&
                !Ask("Overwrite alpha mask bitmap file " + PathText::ForMessage(mask) + "?")) {
                return false;
            }
            WaitCursor wait(*feedback_);
            SaveBitmaps(mask, count, true, antialiased);
        }
    } catch (const AppError& error) {
        // The wait cursor has gone with its scope.
        feedback_->Error(Caption(), error.Message());
        return false;
    }
    feedback_->Information(Caption(),
                           "Bitmap(s) generated correctly.\r\nNow it's time to use your "
                           "favorite image processor to enhance the font.");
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
    // removed first; what cannot be replaced is found out before anything is written.
    // Replacing a file needs a writable folder, as deleting it does.
    const std::string folder = Global::GetFolder(qeb);
    const QFileInfo place = InfoOf(folder.empty() ? "." : folder);
    if (old.exists() && (!old.isFile() || !place.isWritable())) {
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
    return Project::ConvertQebToC(qebPath, header, font_->VariableName(), split, *progress_,
                                  *feedback_);
}
