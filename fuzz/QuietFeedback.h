#pragma once

#include <string>

#include "model/Feedback.h"

// Swallows the messages a reader shows, keeping the last error for the checks.
class QuietFeedback : public Feedback {
  public:
    void Error(const std::string&, const std::string& text) override { lastError = text; }
    void Information(const std::string&, const std::string&) override {}
    bool Question(const std::string&, const std::string&) override { return false; }
    std::string ActiveCaption() const override { return "Glyphwright"; }
    void BeginWait() override {}
    void EndWait() override {}

    std::string lastError;
};
