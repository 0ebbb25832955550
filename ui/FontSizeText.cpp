#include "ui/FontSizeText.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <system_error>

namespace FontSizeText {

QString Format(float size) {
    char buffer[64];
    // Fixed notation: a size never reads as "1e+03"; shortest digits that round-trip.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, size, std::chars_format::fixed);
    if (result.ec != std::errc() || !std::isfinite(size)) {
        result = std::to_chars(buffer, buffer + sizeof buffer, size);
    }
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    text.replace(QLatin1Char('-'), QLocale().negativeSign());
    return text;
}

QString Widest() {
    // Sizes a surface holds have at most 5 digits before the separator ("24575.25"); stored
    // sizes that are not whole pixels have 7 after it ("0.1189859").
    return QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("8888888");
}

QStringList Offered() {
    return {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
            QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
            QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
            QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
}

}  // namespace FontSizeText
