#pragma once

#include <QString>

#include "model/Feedback.h"

// Messages of the core on the standard error stream, one line each, titles left out. The tool
// never prompts: a question is shown as a note and answered No. It shows no wait cursor.
// Quiet (-q) keeps information and notes back, never warnings or errors.
class CliFeedback : public Feedback {
  public:
    explicit CliFeedback(bool quiet = false) : quiet_(quiet) {}

    void Error(const std::string& title, const std::string& text) override;
    void Information(const std::string& title, const std::string& text) override;
    bool Question(const std::string& title, const std::string& text) override;
    std::string ActiveCaption() const override;
    void BeginWait() override {}
    void EndWait() override {}

    // "note: ..." for what the user may like to know; "warning: ..." for what may not be what
    // the user meant, shown even when quiet.
    void Note(const QString& text);
    // A line of information ("added 3 characters..."), kept back when quiet.
    void Tell(const QString& text);
    void Warning(const QString& text);

    int Errors() const { return errors_; }
    bool Quiet() const { return quiet_; }

  private:
    bool quiet_;
    int errors_ = 0;
};
