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
    // A float has at most 9 significant digits; sizes a surface holds have at most 5 before
    // the separator ("24575.25"), small ones up to 8 after it ("0.11898591").
    return QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("88888888");
}

}  // namespace FontSizeText
