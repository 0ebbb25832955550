#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

// A text box that holds a whole number: typed characters other than digits, control
// characters and (where negatives are allowed) "-" are discarded, and on losing the focus the
// text is rewritten in canonical form, or replaced by the stored value when it is no number in
// range. Lives as a child of its box.
class NumericBox : public QObject {
    Q_OBJECT
  public:
    // stored gives the value the box falls back to: the one held by the font right now.
    NumericBox(QLineEdit* box, bool allowMinus, int minimum, int maximum,
               std::function<int()> stored);

    QLineEdit* Box() const { return box_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }

    // Rewrites the text as it is done when the box is left.
    void Rewrite();

    // Whole text as a number: optional sign, digits, optional fraction, spaces around it;
    // rounded halves to even. False for anything else or a result outside the range.
    static bool ToWhole(const QString& text, int minimum, int maximum, int* value);
    // The number at the start of the text (0 when there is none), rounded halves to even.
    // False when outside the range.
    static bool LeadingWhole(const QString& text, int minimum, int maximum, int* value);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* box_;
    bool allowMinus_;
    int minimum_;
    int maximum_;
    std::function<int()> stored_;
};
