#include "ui/Choosers.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/Ansi.h"
#include "platform/DialogOwner.h"
#include "platform/PathText.h"
#include "ui/FontChooser.h"

namespace {

QColor ToQColor(int32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}
int32_t FromQColor(const QColor& color) {
    return static_cast<int32_t>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// "Text (*.txt)|*.txt|All files (*.*)|*.*" as Qt's name filters; a description that already
// names its pattern in parentheses is kept as it is.
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << (text.contains("(" + patterns + ")") ? text : text + " (" + patterns + ")");
    }
    return filters;
}

class QtFileChooser : public FileChooser {
  protected:
    bool Show(bool save) override {
        QFileDialog dialog(DialogOwner(), QString::fromStdString(DialogTitle));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (!save) {
            dialog.setFileMode((Flags & AllowMultiSelect) != 0 ? QFileDialog::ExistingFiles
                               : (Flags & FileMustExist) != 0  ? QFileDialog::ExistingFile
                                                               : QFileDialog::AnyFile);
        }
        QFileDialog::Options options;
        if (save && (Flags & OverwritePrompt) == 0) {
            options |= QFileDialog::DontConfirmOverwrite;
        }
        dialog.setOptions(options);
        const QStringList filters = NameFilters(Filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
        }
        QString suffix = QString::fromStdString(DefaultExt);
        if (suffix.startsWith('.')) {
            suffix.remove(0, 1);
        }
        dialog.setDefaultSuffix(suffix);

        const QString proposed = PathText::FromSystem(FileName);
        if (!proposed.isEmpty()) {
            const QFileInfo info(proposed);
            if (info.path() != "." || proposed.startsWith("./")) {
                dialog.setDirectory(info.absolutePath());
            } else if (!lastFolder_.isEmpty()) {
                dialog.setDirectory(lastFolder_);
            }
            dialog.selectFile(info.fileName());
        } else if (!lastFolder_.isEmpty()) {
            dialog.setDirectory(lastFolder_);
        }

        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return false;
        }
        const QString chosen = dialog.selectedFiles().first();
        lastFolder_ = QFileInfo(chosen).absolutePath();
        FileName = PathText::ToSystem(chosen);
        FileNames.clear();
        for (const QString& file : dialog.selectedFiles()) {
            FileNames.push_back(PathText::ToSystem(file));
        }
        return true;
    }

  private:
    QString lastFolder_;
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
        dialog.setCurrentColor((Flags & RGBInit) != 0 ? ToQColor(Color) : QColor(Qt::black));
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        Color = FromQColor(dialog.currentColor());
        return true;
    }
};

}  // namespace

std::unique_ptr<FileChooser> NewQtFileChooser() {
    return std::make_unique<QtFileChooser>();
}
std::unique_ptr<FontChooserPort> NewQtFontChooser() {
    return std::make_unique<QtFontChooser>();
}
std::unique_ptr<ColorChooser> NewQtColorChooser() {
    return std::make_unique<QtColorChooser>();
}

Choosers Choosers::Qt() {
    Choosers choosers;
    choosers.File = NewQtFileChooser();
    choosers.Font = NewQtFontChooser();
    choosers.Color = NewQtColorChooser();
    return choosers;
}
