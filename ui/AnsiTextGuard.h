#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

// Keeps what the user types into a text box within what the font can hold: characters of the
// code page in use, and no more than a typed length. An edit that breaks either is
// undone; a refused character is reported through refused. Text the program writes is never
// cut, so a longer derived name survives unchanged. Lives as a child of its box.
class AnsiTextGuard : public QObject {
    Q_OBJECT
  public:
    AnsiTextGuard(QLineEdit* box, std::function<void(QChar)> refused);

    // At most this many characters can be typed; 0 means no limit.
    void SetTypedLimit(int limit) { limit_ = limit; }
    int TypedLimit() const { return limit_; }

    // Message shown for a character the code page cannot hold.
    static QString RefusedMessage(QChar c);

  private:
    void OnChanged(const QString& text);
    void OnEdited(const QString& text);

    QLineEdit* box_;
    std::function<void(QChar)> refused_;
    QString accepted_;
    int limit_ = 0;
};
