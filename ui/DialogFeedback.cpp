/*
 * Passes messages and wait-cursor calls on to a receiver that Target picks anew at each call; only
 * the caption is answered here, by the function given at construction.
 */
#include "ui/DialogFeedback.h"

#include <utility>

#include "platform/QtFeedback.h"

DialogFeedback::DialogFeedback(std::function<std::string()> caption)
    : caption_(std::move(caption)), own_(std::make_unique<QtFeedback>()) {}

DialogFeedback::~DialogFeedback() = default;

void DialogFeedback::SetTarget(Feedback* target) {
    // Borrowed, so it must outlive its use here; nullptr goes back to own_.
    target_ = target;
}

Feedback& DialogFeedback::Target() const {
    return target_ != nullptr ? *target_ : *own_;
}

void DialogFeedback::Error(const std::string& title, const std::string& text) {
    Target().Error(title, text);
}

void DialogFeedback::Information(const std::string& title, const std::string& text) {
    Target().Information(title, text);
}

bool DialogFeedback::Question(const std::string& title, const std::string& text) {
    return Target().Question(title, text);
}

Feedback::SaveAnswer DialogFeedback::AskSave(const std::string& title, const std::string& text) {
    return Target().AskSave(title, text);
}

std::string DialogFeedback::ActiveCaption() const {
    return caption_();
}

void DialogFeedback::BeginWait() {
    // The target must not change before EndWait, or the two calls reach different receivers.
    Target().BeginWait();
}

void DialogFeedback::EndWait() {
    Target().EndWait();
}
