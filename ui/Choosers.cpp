/*
 * Runs Qt dialogs behind the file, font and colour chooser interfaces. Each call copies the
 * chooser's fields into a new modal dialog and copies the answer back only when it is accepted, so
 * cancelling leaves the fields as they were. Paths and face names are converted to QString on the
 * way in and back on the way out, and colours between a packed integer and QColor. For files,
 * Succeeded and Failed then settle which name is kept.
 */
#include "ui/Choosers.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>
#include <filesystem>
#include <utility>

#include "platform/Ansi.h"
#include "platform/DialogOwner.h"
#include "platform/PathText.h"
#include "ui/ChosenFileName.h"
#include "ui/FontChooser.h"

namespace {

// Red sits in the lowest byte and blue in the third: 0x112233 gives red 0x33, green 0x22 and blue
// 0x11. FromQColor must keep the same order.
QColor ToQColor(int32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
int32_t FromQColor(const QColor& color) {
    return static_cast<int32_t>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// "Text (*.txt)|*.txt|All files (*.*)|*.*" as Qt's name filters, which take their patterns from
// the parentheses; "*.*" becomes "*", which here matches names without a dot too.
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Parts come in pairs of text and patterns; a last text without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString text = parts[i];
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            patterns << ChosenFileName::Pattern(pattern);
        }
        const QString joined = patterns.join(' ');
        text.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        // The patterns are added only if the text does not already show them: "Logs|*.txt;*.log"
        // becomes "Logs (*.txt *.log)", while "Text (*.txt)|*.txt" keeps its text.
        filters << (text.contains("(" + joined + ")") ? text : text + " (" + joined + ")");
    }
    return filters;
}

// Qt's own chooser, so that names are taken as on the classic one: an existing name as it
// stands, the default extension only for a name without one. (Qt adds its default suffix to
// every name without a dot, existing or not.)
class ChooserDialog : public QFileDialog {
  public:
    ChooserDialog(QWidget* parent, const QString& title, QString defaultExt)
        : QFileDialog(parent, title), defaultExt_(std::move(defaultExt)) {
        // A native dialog would not go through the accept override below, nor have the name box it
        // looks for.
        setOption(QFileDialog::DontUseNativeDialog, true);
    }

    void accept() override {
        const QStringList files = selectedFiles();
        // Only a single name is completed; a multiple selection is passed on as it is.
        if (files.size() == 1) {
            const QString chosen = ChosenFileName::WithDefaultExtension(files.first(), defaultExt_);
            if (chosen != files.first()) {
                // selectFile leaves a name box that has the focus as it is.
                if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                    name->clearFocus();
                }
                selectFile(chosen);
            }
        }
        QFileDialog::accept();
    }

  private:
    QString defaultExt_;
};

class QtFileChooser : public FileChooser {
  protected:
    bool Show(bool save) override {
        ChooserDialog dialog(DialogOwner(), QString::fromStdString(DialogTitle),
                             QString::fromStdString(DefaultExt));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (!save) {
            // Multiple selection is tested first, so it wins when both flags are set. Saving skips
            // this choice and keeps the dialog's default mode.
            dialog.setFileMode((Flags & AllowMultiSelect) != 0 ? QFileDialog::ExistingFiles
                               : (Flags & FileMustExist) != 0  ? QFileDialog::ExistingFile
                                                               : QFileDialog::AnyFile);
        }
        if (save && (Flags & OverwritePrompt) == 0) {
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        }
        const QStringList filters = NameFilters(Filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
        }

        const QString proposed = PathText::FromSystem(FileName);
        const QString folder = PathText::FromSystem(InitDir);
        if (!proposed.isEmpty()) {
            const QFileInfo info(proposed);
            // A path of "." usually means a bare name, which leaves the folder to InitDir. A name
            // written with "./" asks for the current folder, so it is treated like one with a
            // path.
            if (info.path() != "." || proposed.startsWith("./")) {
                dialog.setDirectory(info.absolutePath());
            } else if (!folder.isEmpty()) {
                dialog.setDirectory(folder);
            }
            dialog.selectFile(info.fileName());
        } else if (!folder.isEmpty()) {
            dialog.setDirectory(folder);
        }

        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return false;
        }
        // FileName gets the first file and FileNames the full list, which is cleared first so that
        // no names from an earlier call remain.
        FileName = PathText::ToSystem(dialog.selectedFiles().first());
        FileNames.clear();
        for (const QString& file : dialog.selectedFiles()) {
            FileNames.push_back(PathText::ToSystem(file));
        }
        return true;
    }
};

class QtFontChooser : public FontChooserPort {
  public:
    bool ShowFont() override {
        FontChooser dialog(DialogOwner());
        dialog.SetFace(Ansi::FromAnsi(FontName));
        dialog.SetPointSize(FontSize);
        dialog.SetBold(FontBold);
        dialog.SetItalic(FontItalic);
        dialog.SetUnderline(FontUnderline);
        dialog.SetStrikethrough(FontStrikethru);
        dialog.SetColor(ToQColor(Color));
        // With the effects hidden, their values are still set above and read back below.
        dialog.SetEffectsShown((Flags & Effects) != 0);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        bool ok = false;
        const std::string face = Ansi::ToAnsi(dialog.Face(), &ok);
        // Every installed face is offered; one whose name the code page cannot hold keeps the
        // face the chooser was given.
        if (ok) {
            FontName = face;
        }
        FontSize = static_cast<float>(dialog.PointSize());
        FontBold = dialog.Bold();
        FontItalic = dialog.Italic();
        FontUnderline = dialog.Underline();
        FontStrikethru = dialog.Strikethrough();
        Color = FromQColor(dialog.Color());
        return true;
    }
};

class QtColorChooser : public ColorChooser {
  public:
    bool ShowColor() override {
        QColorDialog dialog(DialogOwner());
        // Without RGBInit the dialog starts at black, whatever Color holds.
        dialog.setCurrentColor((Flags & RGBInit) != 0 ? ToQColor(Color) : QColor(Qt::black));
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        Color = FromQColor(dialog.currentColor());
        return true;
    }
};

}  // namespace

void FileChooser::Succeeded() {
    // Remembers the name that Failed goes back to, so a later choice that does not work out leaves
    // the last good one in FileName.
    served_ = FileName;
    const std::string folder = std::filesystem::path(FileName).parent_path().string();
    // A bare name has no parent folder and leaves InitDir alone; "/a/b.txt" moves it to "/a",
    // where a later dialog without a proposed name opens.
    if (!folder.empty()) {
        InitDir = folder;
    }
}

void FileChooser::Failed() {
    FileName = served_;
}

std::unique_ptr<FileChooser> NewQtFileChooser() {
    return std::make_unique<QtFileChooser>();
}
std::unique_ptr<FontChooserPort> NewQtFontChooser() {
    return std::make_unique<QtFontChooser>();
}
std::unique_ptr<ColorChooser> NewQtColorChooser() {
    return std::make_unique<QtColorChooser>();
}

// Each call builds a new, independent set, and the returned object owns its three choosers.
Choosers Choosers::Qt() {
    Choosers choosers;
    choosers.File = NewQtFileChooser();
    choosers.Font = NewQtFontChooser();
    choosers.Color = NewQtColorChooser();
    return choosers;
}
