#pragma once

#include "model/Feedback.h"

// Message boxes and the wait cursor of the Qt application. Boxes are modal to the window they
// answer; texts are bytes of the code page in use, as everywhere in the core, and shown as
// plain text, since they carry names from files.
class QtFeedback : public Feedback {
  public:
    void Error(const std::string& title, const std::string& text) override;
    void Information(const std::string& title, const std::string& text) override;
    bool Question(const std::string& title, const std::string& text) override;
    // Save, Discard and Cancel; Save is the default button and Esc cancels.
    SaveAnswer AskSave(const std::string& title, const std::string& text) override;

    // The active window's title, or the program's title when no window is active.
    std::string ActiveCaption() const override;

    void BeginWait() override;
    void EndWait() override;
};
