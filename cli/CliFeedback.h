#pragma once

#include "model/Feedback.h"

// Messages of the core on the standard error stream, one line each, titles left out. The tool
// never prompts: a question is shown as a note and answered No. It shows no wait cursor.
class CliFeedback : public Feedback {
  public:
    void Error(const std::string& title, const std::string& text) override;
    void Information(const std::string& title, const std::string& text) override;
    bool Question(const std::string& title, const std::string& text) override;
    std::string ActiveCaption() const override;
    void BeginWait() override {}
    void EndWait() override {}

    int Errors() const { return errors_; }

  private:
    int errors_ = 0;
};
