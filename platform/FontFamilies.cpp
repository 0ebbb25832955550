/*
 * Reduces the font database's entries to plain family names, dropping repeats that differ only in
 * case; the first spelling met is the one kept.
 */
#include "platform/FontFamilies.h"

#include <QFontDatabase>
#include <QSet>

namespace FontFamilies {

QString WithoutFoundry(const QString& entry) {
    if (!entry.endsWith(QLatin1Char(']'))) {
        return entry;
    }
    const qsizetype open = entry.lastIndexOf(QLatin1String(" ["));
    // Both a missing " [" (-1) and one at the very start (0) leave the entry whole, so stripping
    // never yields an empty name.
    return open > 0 ? entry.left(open) : entry;
}

QStringList Installed() {
    QStringList families;
    QSet<QString> seen;
    for (const QString& entry : QFontDatabase::families()) {
        const QString family = WithoutFoundry(entry);
        if (!family.isEmpty() && !seen.contains(family.toCaseFolded())) {
            seen.insert(family.toCaseFolded());
            families << family;
        }
    }
    families.sort(Qt::CaseInsensitive);
    return families;
}

}  // namespace FontFamilies
