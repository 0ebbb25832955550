#pragma once

#include <string>

// How the core talks to the user: message boxes and the application-wide wait cursor.
// The Qt adapter shows real boxes; tests record what would have been shown.
class Feedback {
  public:
    virtual ~Feedback() = default;

    virtual void Error(const std::string& title, const std::string& text) = 0;
    virtual void Information(const std::string& title, const std::string& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool Question(const std::string& title, const std::string& text) = 0;

    // The question before unsaved work would be dropped: save it, drop it, or do neither.
    enum class SaveAnswer { Save, Discard, Cancel };
    // Where there is no one to ask for a cancel, a Yes/No question (Yes saves) stands in.
    virtual SaveAnswer AskSave(const std::string& title, const std::string& text) {
        return Question(title, text) ? SaveAnswer::Save : SaveAnswer::Discard;
    }

    // Caption of the window the user is working in, for messages of shared operations.
    virtual std::string ActiveCaption() const = 0;

    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
};

// Shows the wait cursor for as long as it lives, so every way out restores the normal one.
class WaitCursor {
  public:
    explicit WaitCursor(Feedback& feedback) : feedback_(&feedback) { feedback_->BeginWait(); }
    ~WaitCursor() { Restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Restores the normal cursor early, before a closing message.
    void Restore() {
        if (feedback_ != nullptr) {
            feedback_->EndWait();
            feedback_ = nullptr;
        }
    }

  private:
    Feedback* feedback_;
};
