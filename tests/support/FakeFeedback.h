#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/Feedback.h"
#include "model/Version.h"

// Records every message the core would show and answers questions from a queue (Yes when the
// queue is empty). Tracks the wait cursor so tests can check it is restored before messages.
class FakeFeedback : public Feedback {
  public:
    enum class Kind { Error, Information, Question };
    struct Message {
        Kind kind;
        std::string title;
        std::string text;
        int waitDepth;  // wait cursors active when the message was shown
    };

    void Error(const std::string& title, const std::string& text) override {
        messages.push_back({Kind::Error, title, text, waitDepth});
    }
    void Information(const std::string& title, const std::string& text) override {
        messages.push_back({Kind::Information, title, text, waitDepth});
    }
    bool Question(const std::string& title, const std::string& text) override {
        messages.push_back({Kind::Question, title, text, waitDepth});
        if (answers.empty()) {
            return true;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Answered from saveAnswers; Discard when it is empty, as closing without a question did.
    SaveAnswer AskSave(const std::string& title, const std::string& text) override {
        messages.push_back({Kind::Question, title, text, waitDepth});
        if (saveAnswers.empty()) {
            return SaveAnswer::Discard;
        }
        const SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    std::string ActiveCaption() const override { return activeCaption; }
    void BeginWait() override { ++waitDepth; }
    void EndWait() override { --waitDepth; }

    std::vector<Message> messages;
    std::deque<bool> answers;
    std::deque<SaveAnswer> saveAnswers;
    std::string activeCaption = Version::Title();
    int waitDepth = 0;
};
