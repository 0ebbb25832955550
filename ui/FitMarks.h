#pragma once

#include <QString>

#include "output/FitCheck.h"

class QListWidget;
class QPlainTextEdit;

// Marks the lines of a text box that do not fit a font and the console screen, as
// glyphwright-cli fit finds them: each line with a problem gets a red background, and the
// list says what is wrong, "LINE:COLUMN: message", at most MaxListed rows.
class FitMarks {
  public:
    static constexpr int MaxListed = 500;

    FitMarks(QPlainTextEdit* box, QListWidget* list);

    // Checks the box's text against font (nothing: no font shown) and marks it; with on false
    // the marks and the list go.
    void Update(const QebFont* font, bool on);
    // How many problems the last check found.
    int Problems() const { return problems_; }

  private:
    QPlainTextEdit* box_;
    QListWidget* list_;
    int problems_ = 0;
};
