#include "platform/CharNames.h"

namespace CharNames {

QString Describe(char32_t c) {
    QString name =
        QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    const auto category = QChar::category(c);
    const bool shown = QChar::isPrint(c) && c != U' ' && category != QChar::Other_Format &&
                       category != QChar::Separator_Space && category != QChar::Mark_NonSpacing &&
                       category != QChar::Other_PrivateUse && category != QChar::Other_NotAssigned;
    if (shown) {
        name += QStringLiteral(" '") + QString::fromUcs4(&c, 1) + QLatin1Char('\'');
    }
    return name;
}

QString Located(const QString& file, unsigned long long line, unsigned long long column,
                const QString& message) {
    return QStringLiteral("%1:%2:%3: %4").arg(file).arg(line).arg(column).arg(message);
}

}  // namespace CharNames
