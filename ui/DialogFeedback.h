#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/Feedback.h"

// The feedback of one dialog: messages and the wait cursor go on to the program's, and the
// operations shared by several windows (the C generators, the file checks) title their
// messages with this dialog's caption, the window the command runs in, rather than with
// whatever window happens to be active once an earlier box has closed.
class DialogFeedback : public Feedback {
  public:
    explicit DialogFeedback(std::function<std::string()> caption);
    ~DialogFeedback() override;

    // Where messages go; the Qt message boxes while none is set.
    void SetTarget(Feedback* target);

    void Error(const std::string& title, const std::string& text) override;
    void Information(const std::string& title, const std::string& text) override;
    bool Question(const std::string& title, const std::string& text) override;
    SaveAnswer AskSave(const std::string& title, const std::string& text) override;
    std::string ActiveCaption() const override;
    void BeginWait() override;
    void EndWait() override;

  private:
    Feedback& Target() const;

    std::function<std::string()> caption_;
    std::unique_ptr<Feedback> own_;
    Feedback* target_ = nullptr;
};
