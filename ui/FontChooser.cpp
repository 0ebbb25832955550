/*
 * Keeps the face, size and styles in the widgets themselves and the colour in color_, so the
 * getters read what the dialog shows. Widget signals lead to UpdateSample, which redraws the
 * sample from those getters; SetColor calls it directly, because no widget signals a colour. The
 * dialog accepts only once the size reads as a number above 0.
 */
#include "ui/FontChooser.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/FontFamilies.h"
#include "ui/FontSizeText.h"

namespace {

QCheckBox* NewCheck(const QString& text, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

FontChooser::FontChooser(QWidget* parent) : QDialog(parent) {
    setObjectName("FontChooser");
    setWindowTitle(tr("Font"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    cbxFace_ = new QComboBox(this);
    cbxFace_->setObjectName("cbxFace");
    cbxFace_->addItems(FontFamilies::Installed());
    cbxFace_->setMinimumContentsLength(24);

    cbxSize_ = new QComboBox(this);
    cbxSize_->setObjectName("cbxSize");
    cbxSize_->setEditable(true);
    cbxSize_->addItems(FontSizeText::Offered());
    // Holds typing to two decimals. An empty box or a 0 can still stand in the field, so accept
    // checks the size again.
    auto* validator = new QDoubleValidator(0.0, 1638.0, 2, cbxSize_);
    validator->setNotation(QDoubleValidator::StandardNotation);
    cbxSize_->setValidator(validator);

    chkBold_ = NewCheck(tr("&Bold"), "chkBold", this);
    chkItalic_ = NewCheck(tr("&Italic"), "chkItalic", this);
    chkUnderline_ = NewCheck(tr("&Underline"), "chkUnderline", this);
    chkStrikethrough_ = NewCheck(tr("Stri&keout"), "chkStrikethrough", this);

    lblColor_ = new QLabel(tr("&Colour:"), this);
    cmdColor_ = new QPushButton(this);
    cmdColor_->setObjectName("cmdColor");
    cmdColor_->setFixedSize(48, 22);
    // The form links the labels it makes from strings by itself; a label passed in as a widget
    // needs its shortcut tied to the button here.
    lblColor_->setBuddy(cmdColor_);

    lblSample_ = new QLabel(tr("AaBbYyZz"), this);
    lblSample_->setObjectName("lblSample");
    lblSample_->setAlignment(Qt::AlignCenter);
    lblSample_->setMinimumSize(220, 64);
    lblSample_->setFrameShape(QFrame::StyledPanel);
    // Without this the label would not paint the white background that UpdateSample sets.
    lblSample_->setAutoFillBackground(true);

    auto* form = new QFormLayout;
    form->addRow(tr("&Font:"), cbxFace_);
    form->addRow(tr("&Size:"), cbxSize_);
    auto* styles = new QHBoxLayout;
    styles->addWidget(chkBold_);
    styles->addWidget(chkItalic_);
    styles->addWidget(chkUnderline_);
    styles->addWidget(chkStrikethrough_);
    form->addRow(tr("Style:"), styles);
    form->addRow(lblColor_, cmdColor_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOk");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblSample_);
    layout->addWidget(buttons);
    // Ties the dialog to its layout's size: it shrinks when the effects are hidden and follows a
    // larger sample, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttons, &QDialogButtonBox::accepted, this, &FontChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FontChooser::reject);
    connect(cmdColor_, &QPushButton::clicked, this, &FontChooser::PickColor);
    // Connected after the boxes are filled and all widgets exist, because UpdateSample reads every
    // one of these controls and writes to lblSample_.
    connect(cbxFace_, &QComboBox::currentTextChanged, this, &FontChooser::UpdateSample);
    connect(cbxSize_, &QComboBox::currentTextChanged, this, &FontChooser::UpdateSample);
    for (QCheckBox* box : {chkBold_, chkItalic_, chkUnderline_, chkStrikethrough_}) {
        connect(box, &QCheckBox::toggled, this, &FontChooser::UpdateSample);
    }
    // Draws the button's swatch and the first sample from the initial colour.
    SetColor(color_);
}

void FontChooser::SetFace(const QString& face) {
    // MatchFixedString ignores case, so "arial" finds "Arial".
    int index = cbxFace_->findText(face, Qt::MatchFixedString);
    if (index < 0) {
        // A face that is not installed shows what the font system draws in its place.
        index = cbxFace_->findText(QFontInfo(QFont(face)).family(), Qt::MatchFixedString);
    }
    if (index >= 0) {
        cbxFace_->setCurrentIndex(index);
    }
}

QString FontChooser::Face() const {
    return cbxFace_->currentText();
}

void FontChooser::SetPointSize(double size) {
    // Written in the user's locale, which PointSize reads back: 8.25 shows as "8,25" where the
    // comma is the decimal sign.
    cbxSize_->setEditText(QLocale().toString(size, 'g', QLocale::FloatingPointShortest));
}

double FontChooser::PointSize() const {
    bool ok = false;
    const double size = QLocale().toDouble(cbxSize_->currentText().trimmed(), &ok);
    // Empty, unreadable, zero and negative sizes all come back as 0.0, the one value accept and
    // UpdateSample have to test for.
    return ok && size > 0.0 ? size : 0.0;
}

void FontChooser::SetBold(bool on) {
    chkBold_->setChecked(on);
}
bool FontChooser::Bold() const {
    return chkBold_->isChecked();
}
void FontChooser::SetItalic(bool on) {
    chkItalic_->setChecked(on);
}
bool FontChooser::Italic() const {
    return chkItalic_->isChecked();
}
void FontChooser::SetUnderline(bool on) {
    chkUnderline_->setChecked(on);
}
bool FontChooser::Underline() const {
    return chkUnderline_->isChecked();
}
void FontChooser::SetStrikethrough(bool on) {
    chkStrikethrough_->setChecked(on);
}
bool FontChooser::Strikethrough() const {
    return chkStrikethrough_->isChecked();
}

void FontChooser::SetColor(const QColor& color) {
    // Stored before UpdateSample runs, which takes the text colour from color_.
    color_ = color;
    QPixmap swatch(36, 12);
    swatch.fill(color_);
    cmdColor_->setIcon(QIcon(swatch));
    // Set to the swatch's own size, or the style's default icon size could shrink it.
    cmdColor_->setIconSize(swatch.size());
    UpdateSample();
}

void FontChooser::SetEffectsShown(bool shown) {
    // Only hides the controls: a style or colour set before still shapes the sample and is still
    // returned.
    chkUnderline_->setVisible(shown);
    chkStrikethrough_->setVisible(shown);
    lblColor_->setVisible(shown);
    cmdColor_->setVisible(shown);
}

void FontChooser::accept() {
    if (PointSize() <= 0.0) {
        QMessageBox::warning(this, windowTitle(), tr("Size must be a number greater than 0."));
        cbxSize_->setFocus();
        return;
    }
    QDialog::accept();
}

void FontChooser::PickColor() {
    const QColor picked = QColorDialog::getColor(color_, this, tr("Colour"));
    // A cancelled colour dialog returns an invalid colour, and the old one stays.
    if (picked.isValid()) {
        SetColor(picked);
    }
}

void FontChooser::UpdateSample() {
    QFont font(Face());
    // Sizes above 72 are drawn at 12 as well: at 100 the sample uses 12 points while PointSize
    // still returns 100.
    const double size = PointSize();
    // The sample stays readable while an odd size is being typed.
    font.setPointSizeF(size > 0.0 && size <= 72.0 ? size : 12.0);
    font.setBold(Bold());
    font.setItalic(Italic());
    font.setUnderline(Underline());
    font.setStrikeOut(Strikethrough());
    lblSample_->setFont(font);
    QPalette palette = lblSample_->palette();
    palette.setColor(QPalette::WindowText, color_);
    // White is set explicitly, so the chosen colour is seen on white under a dark theme too.
    palette.setColor(QPalette::Window, Qt::white);
    lblSample_->setPalette(palette);
}
