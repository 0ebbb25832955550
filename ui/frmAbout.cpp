/*
 * Lays out a fixed-size modal box by hand, in pixels from its top left corner. The constructor
 * loads the resources, fixes the size and then places each control by that size. The long text
 * comes from CommentsText, which joins the three constants and needs no dialog.
 */
#include "ui/frmAbout.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "model/Version.h"
#include "ui/Twips.h"

// The emblem lives in the ui library's resources, which a static library must load itself.
static void LoadUiResources() {
    // The macro declares the resource's init function itself, so it has to be used outside any
    // namespace; hence a plain static function.
    Q_INIT_RESOURCE(resources);
}

const char* const frmAbout::Description =
    "Turns TrueType fonts into bitmap fonts for the GP32 handheld.";
const char* const frmAbout::LegalNotice =
    "Copyright (C) the Glyphwright developers. All rights reserved.";
const char* const frmAbout::Comments =
    "Makes QEB font files, C source to embed them and bitmaps for retouching.";

QString frmAbout::CommentsText() {
    QString legal = QString::fromLatin1(LegalNotice);
    // The full stop goes with the space: "developers. All rights reserved." becomes "developers",
    // a new line, "All rights reserved.". The last stop stays, as no space follows it.
    legal.replace(QLatin1String(". "), QLatin1String("\n"));
    return QString::fromLatin1(Description) + QStringLiteral("\n\n") + legal + QLatin1Char('\n') +
           QString::fromLatin1(Comments);
}

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // Has to come before the pixmap below is read from ":/icons".
    LoadUiResources();
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    setFixedSize(Twips::ToPixels(3870), Twips::ToPixels(3375));
    setWindowIcon(parent != nullptr ? parent->window()->windowIcon() : QApplication::windowIcon());
    setWindowTitle(QStringLiteral("About ") + QString::fromLatin1(Version::ProductName));

    auto* imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(8, 8, 32, 32);
    imgIcon->setPixmap(QPixmap(QStringLiteral(":/icons/glyphwright.png"))
                           .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    auto* lblProduct = new QLabel(this);
    lblProduct->setObjectName(QStringLiteral("lblProduct"));
    // The width leaves 50 pixels on the left for the emblem and 8 on the right. width() is already
    // final here because setFixedSize ran above.
    lblProduct->setGeometry(50, 8, width() - 58, 32);
    lblProduct->setText(QString::fromLatin1(Version::TitleText));

    auto* lblComments = new QLabel(this);
    lblComments->setObjectName(QStringLiteral("lblComments"));
    lblComments->setGeometry(8, 48, width() - 16, 126);
    lblComments->setWordWrap(true);
    lblComments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblComments->setText(CommentsText());

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("fraFrames(1)"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, 180, width(), 4);

    // Default and Esc alike close the box.
    auto* cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdCommands(0)"));
    cmdOk->setDefault(true);
    cmdOk->setGeometry(width() - 85, 192, 77, 25);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
}
