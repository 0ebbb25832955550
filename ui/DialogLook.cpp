/*
 * Gives dialogs their window flags, font and icon, and places controls and windows. Order matters:
 * the setup sets the font that FitFont then shrinks, PlaceInGap measures with the fonts in force
 * when it runs, and CentreOnScreen uses the size the window has by then.
 */
#include "ui/DialogLook.h"
#include "ui/Twips.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>

#include "ui/GapLabel.h"

namespace DialogLook {

void SetUpFixedDialog(QDialog* dialog, int widthTwips, int heightTwips) {
    SetUpLaidOutDialog(dialog);
    dialog->setFixedSize(Twips::ToPixels(widthTwips), Twips::ToPixels(heightTwips));
}

void SetUpLaidOutDialog(QDialog* dialog) {
    // CustomizeWindowHint drops the default title bar buttons, so just the ones named here appear.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialog->setModal(true);
    QFont font = dialog->font();
    // Families are tried in order, the dialog's own last.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"), font.family()});
    font.setPointSizeF(8);
    dialog->setFont(font);
    if (QWidget* owner = dialog->parentWidget()) {
        dialog->setWindowIcon(owner->window()->windowIcon());
    }
}

void FitFont(QWidget* dialog, const QString& caption, int width) {
    QFont font = dialog->font();
    // From 8 points this tries 7.5, 7 and 6.5, then stops even if the caption is still too wide. A
    // font sized in pixels reports -1 points and is left alone.
    while (QFontMetrics(font).horizontalAdvance(caption) > width && font.pointSizeF() > 6.5) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    dialog->setFont(font);
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    // move places the corner of the frame, title bar included, so the frame's rectangle is the one
    // centred.
    window->move(frame.topLeft());
}

QFrame* Separator(QWidget* parent, const QString& name, int x, int y, int width) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(x, y, width, 2);
    return line;
}

void PlaceInGap(GapLabel* label, QWidget* box, int gap, int minWidth) {
    if (minWidth <= 0) {
        // Room for any 16-bit number, with the box's frame and margins.
        minWidth = box->fontMetrics().horizontalAdvance(QStringLiteral("-32768")) + 14;
    }
    const int space = label->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // With a gap of 40 and spaces of 3 the box gets 34 pixels; if minWidth is 50 it gets 50 and
    // the gap is widened to 56.
    const int width = std::max(label->GapWidth(gap) - 2 * space, minWidth);
    label->WidenGap(gap, width + 2 * space);
    const int height = box->sizeHint().height();
    box->setGeometry(label->x() + label->GapLeft(gap) + space,
                     label->y() + (label->height() - height) / 2, width, height);
    // The label spans the whole row; the box must lie above it, or the label takes its clicks.
    box->raise();
}

}  // namespace DialogLook
