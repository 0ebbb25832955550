/*
 * Builds widgets that dialogs share, placed either at fixed pixel positions or by a Qt layout.
 * Each widget is a child of the dialog or parent passed in, which deletes it, so callers don't.
 * Both Ok rows join CommandButton's buttons to one callback that tells them apart by index.
 */
#include "ui/DialogControls.h"

#include <QBoxLayout>
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>

#include "ui/BrowsePicture.h"
#include "ui/DialogLook.h"
#include "ui/Twips.h"

namespace DialogControls {

namespace {

constexpr int kButtonWidth = 75;
constexpr int kMargin = 12;
constexpr int kBarTwips = 120;

}  // namespace

QPushButton* CommandButton(QWidget* parent, int index, const QString& caption, int x, int y,
                           int width) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QStringLiteral("cmdCommands(%1)").arg(index));
    button->setGeometry(x, y, width, 25);
    // A focused button takes Enter; while no button has the focus, the default one does.
    button->setAutoDefault(true);
    return button;
}

OkRow MakeOkRow(QWidget* dialog, const QString& closeCaption, const QString& lineName, int lineY,
                int buttonY, const std::function<void(int)>& onCommand) {
    // Positions are worked out once from the current width, so the dialog needs its final size
    // before this call.
    const int width = dialog->width();
    DialogLook::Separator(dialog, lineName, 8, lineY, width - 16);
    OkRow row;
    // In a dialog 400 wide, Ok starts at 400 - 12 - 150 - 8 = 230 and the closing button at 313,
    // which leaves 8 pixels between them and 12 at the right.
    row.Ok = CommandButton(dialog, 1, QStringLiteral("Ok"), width - kMargin - 2 * kButtonWidth - 8,
                           buttonY);
    row.Close = CommandButton(dialog, 0, closeCaption, width - kMargin - kButtonWidth, buttonY);
    row.Ok->setDefault(true);
    // The lambda copies onCommand, so the caller may pass a temporary.
    QObject::connect(row.Close, &QPushButton::clicked, dialog, [onCommand] { onCommand(0); });
    QObject::connect(row.Ok, &QPushButton::clicked, dialog, [onCommand] { onCommand(1); });
    return row;
}

QLayout* OkRowLayout(QWidget* dialog, const QString& closeCaption, const QString& lineName,
                     const std::function<void(int)>& onCommand) {
    auto* rows = new QVBoxLayout;
    rows->addWidget(DialogLook::Separator(dialog, lineName, 0, 0, 0));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Ok comes first so that it stands to the left and precedes the closing button in the tab
    // order.
    for (const int index : {1, 0}) {
        QPushButton* button =
            CommandButton(dialog, index, index == 1 ? QStringLiteral("Ok") : closeCaption, 0, 0);
        // A minimum rather than a fixed size, so a long caption can widen the button.
        button->setMinimumSize(kButtonWidth, 25);
        button->setDefault(index == 1);
        QObject::connect(button, &QPushButton::clicked, dialog,
                         [onCommand, index] { onCommand(index); });
        buttons->addWidget(button);
    }
    rows->addLayout(buttons);
    return rows;
}

QFrame* Group(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::NoFrame);
    return frame;
}

BrowsePicture* Browse(QWidget* parent, int index, int x, int y, int rowHeight, const QString& tip) {
    auto* picture = new BrowsePicture(parent, QStringLiteral("picBrowse(%1)").arg(index));
    // Counts the picture as 16 pixels high: in a row of 25 it starts 4 pixels down.
    picture->move(x, y + (rowHeight - 16) / 2);
    picture->setToolTip(tip);
    return picture;
}

QProgressBar* BottomProgressBar(QWidget* dialog) {
    const int height = Twips::ToPixels(kBarTwips);
    auto* bar = new QProgressBar(dialog);
    bar->setObjectName(QStringLiteral("pgbBar"));
    bar->setGeometry(0, dialog->height() - height, dialog->width(), height);
    bar->setTextVisible(false);
    // Hidden explicitly, so showing the dialog does not show the bar with it.
    bar->setVisible(false);
    return bar;
}

void ShowAsButtonFace(QWidget* box) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
}

}  // namespace DialogControls
