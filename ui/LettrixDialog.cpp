#include "ui/LettrixDialog.h"

#include <QMetaObject>

bool LettrixDialog::ExecOn(::Lettrix& font) {
    SetLettrix(&font);
    const bool accepted = exec() == QDialog::Accepted;
    SetLettrix(nullptr);
    return accepted;
}

void LettrixDialog::OnFirstActivation() {
    if (font_ == nullptr) {
        // Closing from inside show() would happen before exec() starts waiting.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    FillControls();
}
