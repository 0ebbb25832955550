/*
 * Builds a small note with one OK button and blocks in exec until the user closes it.
 */
#include "ui/Placeholders.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Placeholders {

void Show(QWidget* owner, const QString& title) {
    // The dialog lives on the stack and owns the label, buttons and layout created with new, so
    // they go with it on return.
    QDialog dialog(owner);
    dialog.setObjectName("Placeholder");
    dialog.setWindowTitle(title);
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* text = new QLabel(QObject::tr("This part of Glyphwright is not available yet."), &dialog);
    text->setObjectName("lblText");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdCommands(0)");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Keeps the dialog at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog.exec();
}

}  // namespace Placeholders
