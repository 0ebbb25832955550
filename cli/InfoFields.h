#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <vector>

// An ordered description of a file, shown as aligned "name : value" lines or as JSON.
class InfoFields {
  public:
    void Add(const QString& key, const QJsonValue& json, const QString& text);
    void Add(const QString& key, int value);
    void Add(const QString& key, bool value);
    // Code-page text, shown with control characters escaped.
    void AddAnsi(const QString& key, const std::string& value);
    void AddColor(const QString& key, int32_t value, int digits);
    // A figure that cannot be worked out: null in JSON, left out of the text.
    void AddMissing(const QString& key);
    template <typename Values>
    void AddList(const QString& key, const Values& values);

    QString Text() const;
    QString Json() const;

  private:
    struct Field {
        QString key;
        QJsonValue json;
        QString text;
    };
    std::vector<Field> fields_;
};

template <typename Values>
void InfoFields::AddList(const QString& key, const Values& values) {
    QJsonArray array;
    QStringList words;
    for (const auto value : values) {
        array.append(static_cast<int>(value));
        words.append(QString::number(static_cast<int>(value)));
    }
    Add(key, array, words.join(QLatin1Char(' ')));
}
