/*
 * Builds the wording by which messages name a character or a place in a file. Code gives the
 * number alone, Describe adds the character when its category allows, and NotInPage sets
 * Describe's result into a sentence. No state is kept between calls.
 */
#include "platform/CharNames.h"

namespace CharNames {

QString Code(char32_t c) {
    // Four digits is the least, not the most: 0x41 gives U+0041, while 0x1F600 keeps its five
    // digits.
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString Describe(char32_t c) {
    QString name = Code(c);
    const auto category = QChar::category(c);
    const bool shown = QChar::isPrint(c) && c != U' ' && category != QChar::Other_Format &&
                       category != QChar::Separator_Space && category != QChar::Mark_NonSpacing &&
                       category != QChar::Other_PrivateUse && category != QChar::Other_NotAssigned;
    if (shown) {
        name += QStringLiteral(" '") + QString::fromUcs4(&c, 1) + QLatin1Char('\'');
    }
    return name;
}

QString NotInPage(const CodePageMiss& miss, int page) {
    return QStringLiteral("The character %1 at line %2, column %3 has no byte in code page %4.")
        .arg(Describe(miss.Char))
        .arg(miss.Line)
        .arg(miss.Column)
        .arg(page);
}

QString Located(const QString& file, unsigned long long line, unsigned long long column,
                const QString& message) {
    return QStringLiteral("%1:%2:%3: %4").arg(file).arg(line).arg(column).arg(message);
}

}  // namespace CharNames
