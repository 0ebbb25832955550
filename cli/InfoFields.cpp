/*
 * Collects each field with a JSON value and a text form, both fixed when it is added; the other
 * adders go through the three-argument Add. Text keeps the order of the calls, while in JSON a
 * repeated key keeps only its last value.
 */
#include "cli/InfoFields.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "cli/CliText.h"
#include "platform/Ansi.h"

void InfoFields::Add(const QString& key, const QJsonValue& json, const QString& text) {
    fields_.push_back({key, json, text});
}

void InfoFields::Add(const QString& key, int value) {
    Add(key, value, QString::number(value));
}

void InfoFields::Add(const QString& key, bool value) {
    Add(key, QJsonValue(value), value ? QStringLiteral("yes") : QStringLiteral("no"));
}

void InfoFields::AddAnsi(const QString& key, const std::string& value) {
    const QString text = Ansi::FromAnsi(value);
    Add(key, text, CliText::Shown(text));
}

void InfoFields::AddColor(const QString& key, int32_t value, int digits) {
    // The value 31 with 6 digits gives "0x00001f", then "0X00001F", and the last step restores the
    // small x.
    Add(key, static_cast<qint64>(value),
        QStringLiteral("0x%1")
            .arg(static_cast<uint32_t>(value), digits, 16, QLatin1Char('0'))
            .toUpper()
            .replace(QLatin1String("0X"), QLatin1String("0x")));
}

void InfoFields::AddMissing(const QString& key) {
    Add(key, QJsonValue(QJsonValue::Null), QString());
}

QString InfoFields::Text() const {
    // Missing fields count towards the column width too, although their lines are skipped below.
    qsizetype width = 0;
    for (const auto& field : fields_) {
        width = std::max(width, field.key.size());
    }
    QStringList lines;
    for (const auto& field : fields_) {
        if (field.json.isNull()) {
            continue;
        }
        lines.append(field.key.leftJustified(width) + QStringLiteral(" : ") + field.text);
    }
    return lines.join(QLatin1Char('\n'));
}

QString InfoFields::Json() const {
    QJsonObject object;
    for (const auto& field : fields_) {
        object.insert(field.key, field.json);
    }
    return CliText::ShownJson(
        QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)).trimmed());
}
