/*
 * Decides from the text of a chosen name, and from whether that name exists on disk, what the
 * chooser hands back.
 */
#include "ui/ChosenFileName.h"

#include <QFileInfo>

namespace ChosenFileName {

QString WithDefaultExtension(const QString& path, const QString& defaultExt) {
    QString extension = defaultExt;
    if (extension.startsWith(QLatin1Char('.'))) {
        extension.remove(0, 1);
    }
    const QFileInfo info(path);
    // A trailing slash leaves no file name to extend.
    if (extension.isEmpty() || path.isEmpty() || info.exists() || path.endsWith(QLatin1Char('/'))) {
        return path;
    }
    // A dot after the first character starts an extension; ".hidden" has none.
    if (info.fileName().lastIndexOf(QLatin1Char('.')) > 0) {
        // "notes." also stays as typed, since its dot is at index 5.
        return path;
    }
    return path + QLatin1Char('.') + extension;
}

QString Pattern(const QString& pattern) {
    return pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : pattern.trimmed();
}

}  // namespace ChosenFileName
