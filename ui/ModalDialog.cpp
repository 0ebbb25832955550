/*
 * Sets the dialog up in its constructors and leaves the rest to the first showEvent, which centres
 * it and then calls OnFirstActivation; later showings do neither.
 */
#include "ui/ModalDialog.h"

#include <QShowEvent>

#include "model/Feedback.h"
#include "platform/Ansi.h"
#include "ui/DialogFeedback.h"
#include "ui/DialogLook.h"

// feedback_ is declared before captioned_, so it already holds the DialogFeedback whose pointer
// captioned_ borrows. The lambda asks for the caption when called, so a title changed later is
// followed.
ModalDialog::ModalDialog(QWidget* parent, const QString& name, const QString& title, int widthTwips,
                         int heightTwips)
    : QDialog(parent),
      feedback_(std::make_unique<DialogFeedback>([this] { return Caption(); })),
      captioned_(static_cast<DialogFeedback*>(feedback_.get())) {
    setObjectName(name);
    setWindowTitle(title);
    DialogLook::SetUpFixedDialog(this, widthTwips, heightTwips);
}

ModalDialog::ModalDialog(QWidget* parent, const QString& name, const QString& title)
    : QDialog(parent),
      feedback_(std::make_unique<DialogFeedback>([this] { return Caption(); })),
      captioned_(static_cast<DialogFeedback*>(feedback_.get())) {
    setObjectName(name);
    setWindowTitle(title);
    DialogLook::SetUpLaidOutDialog(this);
}

ModalDialog::~ModalDialog() = default;

void ModalDialog::SetFeedback(Feedback* feedback) {
    captioned_->SetTarget(feedback);
}

void ModalDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_) {
        return;
    }
    // Set before OnFirstActivation, so a showing caused from inside it does not run it again.
    activated_ = true;
    DialogLook::CentreOnScreen(this);
    OnFirstActivation();
}

std::string ModalDialog::Caption() const {
    return Ansi::ToAnsi(windowTitle());
}
