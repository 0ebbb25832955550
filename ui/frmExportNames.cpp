// The file names of the export dialog: how they follow each other, the refill of a box left
// blank and the browse pictures.
#include <QEvent>
#include <QLineEdit>

#include "model/Lettrix.h"
#include "output/ExportNames.h"
#include "platform/Ansi.h"
#include "platform/PathText.h"
#include "ui/BrowsePicture.h"
#include "ui/Choosers.h"
#include "ui/frmExport.h"

// Box text is converted as it stands, without trimming, so a box holding only spaces yields a path
// of spaces, not an empty one.
std::string frmExport::PathOf(const QLineEdit* box) const {
    return PathText::ToSystem(box->text());
}

// setText emits textChanged when the text differs, so a path set here can set off the name
// handlers below just as typing does; SetQuietly is the way round that.
void frmExport::SetPath(QLineEdit* box, const std::string& path) {
    box->setText(PathText::FromSystem(path));
}

// The flag covers just the setText call, during which directly connected handlers run. It is
// cleared afterwards, not put back to its earlier value, so quiet sections must not be nested.
void frmExport::SetQuietly(QLineEdit* box, const std::string& path) {
    quiet_ = true;
    SetPath(box, path);
    quiet_ = false;
}

// The mask and the QEB file move into the strip's folder, each keeping its own title.
void frmExport::OnBitmapNameChanged() {
    // The font is needed for its Masked flag, so a name set before there is a font moves nothing.
    if (quiet_ || font_ == nullptr) {
        return;
    }
    const std::string bitmap = PathOf(txtBitmapFilename);
    if (font_->Masked) {
        SetPath(txtMaskFilename, MaskNameAfter(bitmap));
    }
    // The strip gives the folder and the QEB box its own title. The new QEB path can in turn move
    // the C header through OnQebNameChanged.
    SetPath(txtQEBFilename, NameFollowing(bitmap, PathOf(txtQEBFilename), ".qeb"));
}

// The C header moves into the QEB file's folder, keeping its own title.
void frmExport::OnQebNameChanged() {
    if (quiet_) {
        return;
    }
    SetPath(txtQEBCFilename, NameFollowing(PathOf(txtQEBFilename), PathOf(txtQEBCFilename), ".h"));
}

// The event is only observed and still goes to the base class, so the box handles its loss of
// focus as usual.
bool frmExport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            RefillIfBlank(box);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Spaces alone count as blank. The strip and the mask get a name only for a postprocessed font;
// for others their boxes stay as they are.
void frmExport::RefillIfBlank(QLineEdit* box) {
    if (font_ == nullptr || !box->text().trimmed().isEmpty()) {
        return;
    }
    const ::Lettrix& font = *font_;
    std::string name;
    if (box == txtBitmapFilename) {
        if (!font.Postprocessed) {
            return;
        }
        name = StripNameFor(PathText::AnsiToSystem(font.VariableName()));
    } else if (box == txtMaskFilename) {
        if (!font.Postprocessed) {
            return;
        }
        name = MaskNameFor(PathText::AnsiToSystem(font.VariableName()));
    } else if (box == txtQEBFilename) {
        name = QebNameFor(PathText::AnsiToSystem(font.GP32FileName()));
    } else if (box == txtQEBCFilename) {
        name = CHeaderNameFor(PathText::AnsiToSystem(font.VariableName()));
    } else {
        return;
    }
    // Set without the quiet flag, so a refilled name can move the names that follow it.
    SetPath(box, name);
}

void frmExport::Browse(int index) {
    struct Target {
        QLineEdit* box;
        const char* defaultExt;
        const char* filter;
        int32_t flags;
    };
    // The row order must match the indexes of picBrowse, because one index picks both the picture
    // and its box.
    const Target targets[] = {
        {txtBitmapFilename, ".bmp", "Windows bitmap (*.bmp)|*.bmp", FileChooser::PathMustExist},
        {txtMaskFilename, ".bmp", "Windows bitmap (*.bmp)|*.bmp",
         FileChooser::FileMustExist | FileChooser::PathMustExist},
        {txtQEBFilename, ".qeb", "Tarvune Font file (*.qeb)|*.qeb", FileChooser::PathMustExist},
        {txtQEBCFilename, ".h", "C header file (*.h)|*.h", FileChooser::PathMustExist},
    };
    // The range is tested first, so picBrowse is not indexed out of bounds; the limit 3 goes with
    // the four rows above.
    if (index < 0 || index > 3 || !picBrowse[index]->isEnabled()) {
        return;
    }
    const Target& target = targets[index];
    dlgFile->DefaultExt = target.defaultExt;
    dlgFile->Filter = target.filter;
    // Never OverwritePrompt: the dialog asks itself when it writes.
    dlgFile->Flags = target.flags;
    // FileName carries the current path in and the chosen one out; a cancelled chooser leaves the
    // box untouched.
    dlgFile->FileName = PathOf(target.box);
    if (dlgFile->ShowSave()) {
        SetPath(target.box, dlgFile->FileName);
    }
}
