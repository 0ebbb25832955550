#include "platform/QtFeedback.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "model/Version.h"
#include "platform/Ansi.h"
#include "platform/DialogOwner.h"

void QtFeedback::Error(const std::string& title, const std::string& text) {
    QMessageBox::critical(DialogOwner(), Ansi::FromAnsi(title), Ansi::FromAnsi(text));
}

void QtFeedback::Information(const std::string& title, const std::string& text) {
    QMessageBox::information(DialogOwner(), Ansi::FromAnsi(title), Ansi::FromAnsi(text));
}

bool QtFeedback::Question(const std::string& title, const std::string& text) {
    // Yes is the default button, as in the classic Yes/No box; Esc answers No.
    return QMessageBox::question(DialogOwner(), Ansi::FromAnsi(title), Ansi::FromAnsi(text),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

std::string QtFeedback::ActiveCaption() const {
    const QWidget* window = QApplication::activeWindow();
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
