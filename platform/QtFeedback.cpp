#include "platform/QtFeedback.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "model/Version.h"
#include "platform/Ansi.h"
#include "platform/DialogOwner.h"

namespace {

// A box over the window it answers; its text is never read as markup.
QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const std::string& title,
                                const std::string& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton byDefault) {
    QMessageBox box(icon, Ansi::FromAnsi(title), Ansi::FromAnsi(text), buttons, DialogOwner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(byDefault);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtFeedback::Error(const std::string& title, const std::string& text) {
    Ask(QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtFeedback::Information(const std::string& title, const std::string& text) {
    Ask(QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtFeedback::Question(const std::string& title, const std::string& text) {
    // Yes is the default button, as in the classic Yes/No box; Esc answers No.
    return Ask(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::Yes) == QMessageBox::Yes;
}

Feedback::SaveAnswer QtFeedback::AskSave(const std::string& title, const std::string& text) {
    switch (Ask(QMessageBox::Question, title, text,
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                QMessageBox::Save)) {
        case QMessageBox::Save:
            return SaveAnswer::Save;
        case QMessageBox::Discard:
            return SaveAnswer::Discard;
        default:
            return SaveAnswer::Cancel;
    }
}

std::string QtFeedback::ActiveCaption() const {
    // The window the user answers: right after a box closed, that is not always the active one.
    const QWidget* window = DialogOwner();
    if (window == nullptr || window->windowTitle().isEmpty()) {
        return Version::Title();
    }
    bool ok = false;
    const std::string caption = Ansi::ToAnsi(window->windowTitle(), &ok);
    return ok ? caption : Version::Title();
}

void QtFeedback::BeginWait() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtFeedback::EndWait() {
    QApplication::restoreOverrideCursor();
}
