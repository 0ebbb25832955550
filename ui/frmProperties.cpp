/*
 * Builds and runs the modal dialog that edits a font's names, separations, transparent colour and
 * style classes. The constructor lays out and connects the controls before a font is known, so the
 * methods that follow typing return at once while font_ is null. LoadControls copies the font into
 * the controls, and StoreControls tidies the texts and sets the font's values when the user
 * presses Ok. In between, the variable name and the GP32 name are proposed again from the controls
 * for as long as the font does not mark them as custom.
 */
#include "ui/frmProperties.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/Feedback.h"
#include "model/Lettrix.h"
#include "platform/Ansi.h"
#include "ui/AnsiTextGuard.h"
#include "ui/Choosers.h"
#include "ui/DialogControls.h"
#include "ui/DialogLook.h"
#include "ui/FontSizeText.h"
#include "ui/GapLabel.h"
#include "ui/NumericBox.h"

namespace {

// At 96 dpi a pixel is 15 twips, so this size comes to 409 by 537 pixels, which the fixed
// positions in BuildControls have to fit.
constexpr int kWidthTwips = 6135;
constexpr int kHeightTwips = 8055;
constexpr int kLeft = 12;
constexpr int kValueLeft = 124;
constexpr int kRowHeight = 21;

// The run of spaces is the gap in the caption over which BuildControls places the edit box, so the
// row reads as a phrase around the number.
const QString kCharSepCaption = QStringLiteral("Char separation:") + QString(20, ' ') + "pixels";
const QString kLineSepCaption = QStringLiteral("Line separation:") + QString(12, ' ') + "pixels";

// The font's names are byte strings in the ANSI code page, so box texts are converted before they
// reach the font.
std::string BoxBytes(const QLineEdit* box) {
    return Ansi::ToAnsi(box->text());
}

// The GP32 name calculation takes the classes as 0 or 1 in int variables.
int CheckValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

// The index only goes into the object name and follows no order on the screen. The two gap labels
// take 3 and 0 without this helper, so a new label needs a number that neither uses.
QLabel* MakeLabel(QWidget* parent, int index, const QString& caption, int y) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("lblLabels(%1)").arg(index));
    label->setGeometry(kLeft, y, kValueLeft - kLeft, kRowHeight);
    return label;
}

// A borderless read-only box on the button-face colour.
QLineEdit* MakeReadOnlyBox(QWidget* parent, const QString& name, int y) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFrame(false);
    DialogControls::ShowAsButtonFace(box);
    box->setGeometry(kValueLeft, y, 260, kRowHeight);
    return box;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                     int width) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    check->setGeometry(x, y, width, kRowHeight);
    return check;
}

}  // namespace

frmProperties::frmProperties(QWidget* parent)
    : LettrixDialog(parent, QStringLiteral("frmProperties"), QStringLiteral("Font properties"),
                    kWidthTwips, kHeightTwips),
      colorChooser_(NewQtColorChooser()) {
    BuildControls();
    // Passes the chooser to lblTransColor, which exists only once BuildControls has run.
    SetColorChooser(nullptr);
}

// Defaulted here, where Choosers.h is included, because the header only forward-declares
// ColorChooser.
frmProperties::~frmProperties() = default;

// The port changes first, so the swatch gets the chooser now in force: the given one, or the Qt
// one for null.
void frmProperties::SetColorChooser(ColorChooser* chooser) {
    colorChooser_.Set(chooser);
    lblTransColor->SetChooser(colorChooser_);
}

bool frmProperties::Edit(QWidget* parent, ::Lettrix& font, Feedback* feedback,
                         ColorChooser* chooser) {
    frmProperties dialog(parent);
    // Both are set before the dialog runs, because loading the font already uses feedback_ for the
    // wait cursor.
    dialog.SetFeedback(feedback);
    dialog.SetColorChooser(chooser);
    return dialog.ExecOn(font);
}

// Creates the widgets as children of the dialog or of its frame, so Qt deletes them with it. The
// signals are connected once all the boxes they read exist.
void frmProperties::BuildControls() {
    const int width = size().width();
    const int lineWidth = width - 2 * 8;

    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setFrame(false);
    txtName->setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
    DialogControls::ShowAsButtonFace(txtName);
    QPalette namePalette = txtName->palette();
    namePalette.setColor(QPalette::Text, QColor(0, 0, 128));
    txtName->setPalette(namePalette);
    txtName->setGeometry(kLeft, 10, width - 2 * kLeft, 28);

    DialogLook::Separator(this, QStringLiteral("fraFrames(2)"), 8, 46, lineWidth);

    MakeLabel(this, 1, QStringLiteral("Font name:"), 56);
    txtTTFName = MakeReadOnlyBox(this, QStringLiteral("txtTTFName"), 56);
    MakeLabel(this, 8, QStringLiteral("Font size:"), 80);
    txtSize = MakeReadOnlyBox(this, QStringLiteral("txtSize"), 80);
    MakeLabel(this, 6, QStringLiteral("Font color:"), 104);
    // Unlike lblTransColor, this swatch is given no chooser; it only shows the font's colour.
    lblColor = new ColorSwatch(this);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setGeometry(kValueLeft, 106, 40, 17);

    DialogLook::Separator(this, QStringLiteral("fraFrames(0)"), 8, 134, lineWidth);

    fraStyle = new QFrame(this);
    fraStyle->setObjectName(QStringLiteral("fraStyle"));
    fraStyle->setGeometry(kLeft, 142, width - 2 * kLeft, kRowHeight);
    chkBold = MakeCheck(fraStyle, QStringLiteral("chkBold"), QStringLiteral("Bold"), 0, 0, 70);
    chkItalic =
        MakeCheck(fraStyle, QStringLiteral("chkItalic"), QStringLiteral("Italic"), 80, 0, 70);
    chkUnderline = MakeCheck(fraStyle, QStringLiteral("chkUnderline"), QStringLiteral("Underline"),
                             160, 0, 100);
    chkStrikethrough = MakeCheck(fraStyle, QStringLiteral("chkStrikethrough"),
                                 QStringLiteral("Strikethrough"), 265, 0, 115);
    // Disabling the frame disables the four boxes inside it, so the user cannot toggle them, while
    // setChecked in LoadControls still works.
    fraStyle->setEnabled(false);

    DialogLook::Separator(this, QStringLiteral("fraFrames(3)"), 8, 172, lineWidth);

    // Leaves room on the right for the 75 pixel Default button, an 8 pixel gap and the margin.
    // With a dialog 409 pixels wide the box gets 409 - 124 - 12 - 75 - 8 = 190.
    const int boxWidth = width - kValueLeft - kLeft - 75 - 8;
    MakeLabel(this, 4, QStringLiteral("Variable name:"), 184);
    txtVariableName = new QLineEdit(this);
    txtVariableName->setObjectName(QStringLiteral("txtVariableName"));
    txtVariableName->setGeometry(kValueLeft, 184, boxWidth, 23);
    auto* variableDefault =
        DialogControls::CommandButton(this, 2, QStringLiteral("Default"), width - kLeft - 75, 183);

    MakeLabel(this, 2, QStringLiteral("GP32 file name:"), 214);
    txtGP32FileName = new QLineEdit(this);
    txtGP32FileName->setObjectName(QStringLiteral("txtGP32FileName"));
    txtGP32FileName->setGeometry(kValueLeft, 214, boxWidth, 23);
    auto* gp32Default =
        DialogControls::CommandButton(this, 3, QStringLiteral("Default"), width - kLeft - 75, 213);

    DialogLook::Separator(this, QStringLiteral("fraFrames(4)"), 8, 248, lineWidth);

    auto* charSep = new GapLabel(kCharSepCaption, this);
    charSep->setObjectName(QStringLiteral("lblLabels(3)"));
    charSep->setGeometry(kLeft, 258, width - 2 * kLeft, 25);
    txtCharSepExtra = new QLineEdit(this);
    txtCharSepExtra->setObjectName(QStringLiteral("txtCharSepExtra"));
    txtCharSepExtra->setAlignment(Qt::AlignRight);
    DialogLook::PlaceInGap(charSep, txtCharSepExtra, 0);

    auto* lineSep = new GapLabel(kLineSepCaption, this);
    lineSep->setObjectName(QStringLiteral("lblLabels(0)"));
    lineSep->setGeometry(kLeft, 288, width - 2 * kLeft, 25);
    txtLineSepExtra = new QLineEdit(this);
    txtLineSepExtra->setObjectName(QStringLiteral("txtLineSepExtra"));
    txtLineSepExtra->setAlignment(Qt::AlignRight);
    DialogLook::PlaceInGap(lineSep, txtLineSepExtra, 0);

    DialogLook::Separator(this, QStringLiteral("fraFrames(1)"), 8, 322, lineWidth);

    MakeLabel(this, 5, QStringLiteral("Transparent color:"), 334);
    lblTransColor = new ColorSwatch(this);
    lblTransColor->setObjectName(QStringLiteral("lblTransColor"));
    lblTransColor->setGeometry(kValueLeft, 336, 40, 17);

    DialogLook::Separator(this, QStringLiteral("fraFrames(5)"), 8, 364, lineWidth);

    const int checkWidth = width - 2 * kLeft;
    chkProportional =
        MakeCheck(this, QStringLiteral("chkProportional"),
                  QStringLiteral("Proportionally spaced font"), kLeft, 376, checkWidth);
    chkSerif = MakeCheck(this, QStringLiteral("chkSerif"),
                         QStringLiteral("Font with serif  (like Times New Roman)"), kLeft, 402,
                         checkWidth);
    chkScript = MakeCheck(this, QStringLiteral("chkScript"), QStringLiteral("Script font"), kLeft,
                          428, checkWidth);

    const int bottom = size().height();
    // The buttons of this row and the two Default buttons share OnCommand: 0 is Cancel, 1 is Ok, 2
    // and 3 are the defaults.
    DialogControls::MakeOkRow(this, QStringLiteral("Cancel"), QStringLiteral("fraFrames(6)"),
                              bottom - 46, bottom - 35, [this](int index) { OnCommand(index); });
    connect(variableDefault, &QPushButton::clicked, this, [this] { OnCommand(2); });
    connect(gp32Default, &QPushButton::clicked, this, [this] { OnCommand(3); });

    // The signals form a chain: the name drives the variable name, and both drive the GP32 name.
    // No signal leads back up, so the chain ends.
    connect(txtName, &QLineEdit::textChanged, this, [this] { FollowNames(); });
    connect(txtVariableName, &QLineEdit::textChanged, this, [this] { FollowGP32FileName(); });
    // The classes enter the GP32 calculation but not that of the variable name. FollowNames still
    // serves them, since it ends by updating the GP32 name.
    for (QCheckBox* check : {chkProportional, chkSerif, chkScript}) {
        connect(check, &QCheckBox::toggled, this, [this] { FollowNames(); });
    }

    // The range is that of int16_t, the type StoreControls casts to. The callback looks up font_
    // when it is called, as no font is set yet at this point.
    charSepBox_ = new NumericBox(txtCharSepExtra, true, -32768, 32767,
                                 [this] { return font_ != nullptr ? font_->CharSepExtra : 0; });
    lineSepBox_ = new NumericBox(txtLineSepExtra, true, -32768, 32767,
                                 [this] { return font_ != nullptr ? font_->LineSepExtra : 0; });

    // Reads feedback_ when a character is refused, not now, so a feedback set after construction
    // is the one that gets the message.
    const auto refused = [this](QChar c) {
        feedback_->Error(Caption(), Ansi::ToAnsi(AnsiTextGuard::RefusedMessage(c)));
    };
    nameGuard_ = new AnsiTextGuard(txtName, refused);
    variableGuard_ = new AnsiTextGuard(txtVariableName, refused);
    gp32Guard_ = new AnsiTextGuard(txtGP32FileName, refused);
}

void frmProperties::FillControls() {
    // Only typing is limited: a longer name the program derived must survive unchanged.
    nameGuard_->SetTypedLimit(32);
    variableGuard_->SetTypedLimit(64);
    gp32Guard_->SetTypedLimit(8);
    LoadControls();
}

// Ok stores before it accepts, so the font is already up to date when the modal call returns. The
// Default buttons only change the boxes; Cancel therefore undoes them too.
void frmProperties::OnCommand(int index) {
    switch (index) {
        case 0:
            reject();
            break;
        case 1:
            if (font_ != nullptr) {
                StoreControls();
            }
            accept();
            break;
        case 2:
            txtVariableName->setText(Ansi::FromAnsi(DefaultVariableName()));
            break;
        case 3:
            txtGP32FileName->setText(Ansi::FromAnsi(DefaultGP32FileName()));
            break;
        default:
            break;
    }
}

// Works from the name as it stands in the box, not from the font's stored name. It needs font_,
// which FollowNames tests before calling.
std::string frmProperties::DefaultVariableName() const {
    std::string name = BoxBytes(txtName);
    return font_->CalculateVariableName(name);
}

// Uses the variable name now in the box, so that box must be brought up to date before this is
// called.
std::string frmProperties::DefaultGP32FileName() const {
    std::string name = BoxBytes(txtName);
    std::string variableName = BoxBytes(txtVariableName);
    int proportional = CheckValue(chkProportional);
    int serif = CheckValue(chkSerif);
    int script = CheckValue(chkScript);
    return font_->CalculateGP32FileName(name, variableName, proportional, serif, script);
}

void frmProperties::FollowNames() {
    if (font_ == nullptr) {
        return;
    }
    // The font's stored flags decide, not what the user is typing.
    if (!font_->CustomVariableName) {
        txtVariableName->setText(Ansi::FromAnsi(DefaultVariableName()));
    }
    // Also needed when the variable name did not change, because setText with an equal text emits
    // no textChanged and the chain would stop there. This happens with a custom variable name. If
    // the chain has already run, the second call sets the same text again.
    FollowGP32FileName();
}

void frmProperties::FollowGP32FileName() {
    if (font_ == nullptr) {
        return;
    }
    if (!font_->CustomGP32FileName) {
        txtGP32FileName->setText(Ansi::FromAnsi(DefaultGP32FileName()));
    }
}

// Setting a control fires the same signals as typing, so names that are not custom are
// recalculated while this runs. The class boxes come after the names: each box that changes
// recalculates again, and the last one sees all three classes. With all three set, the GP32 name
// is calculated three times and the third result stays. Custom names keep the stored text.
void frmProperties::LoadControls() {
    WaitCursor wait(*feedback_);
    const ::Lettrix& font = *font_;
    txtName->setText(Ansi::FromAnsi(font.Name()));
    txtTTFName->setText(Ansi::FromAnsi(font.TTFName()));
    // setText leaves the cursor at the end; moving it to the start shows the beginning of a long
    // name.
    txtTTFName->setCursorPosition(0);
    txtSize->setText(FontSizeText::Format(font.Size()));
    lblColor->SetColor(font.Color);
    chkBold->setChecked(font.Bold());
    chkItalic->setChecked(font.Italic());
    chkStrikethrough->setChecked(font.Strikethrough());
    chkUnderline->setChecked(font.Underline());
    txtVariableName->setText(Ansi::FromAnsi(font.VariableName()));
    txtGP32FileName->setText(Ansi::FromAnsi(font.GP32FileName()));
    txtCharSepExtra->setText(QString::number(font.CharSepExtra));
    txtLineSepExtra->setText(QString::number(font.LineSepExtra));
    lblTransColor->SetColor(font.TransColor);
    chkProportional->setChecked(font.Proportional);
    chkScript->setChecked(font.Script);
    chkSerif->setChecked(font.Serif);
    txtName->setCursorPosition(0);
}

// First tidies the three texts in their boxes, then reads them back from there into the font.
// Writing to the boxes on the way lets names that are not custom follow the tidied ones, which is
// why the order is name, variable name, GP32 name. It needs font_, which OnCommand tests.
void frmProperties::StoreControls() {
    ::Lettrix& font = *font_;

    QString name = txtName->text();
    // Only spaces are trimmed, as the name is compared byte for byte with the face name.
    while (name.startsWith(' '))
        name.remove(0, 1);
    while (name.endsWith(' '))
        name.chop(1);
    // An empty name falls back to the face name. A changed text fires FollowNames, so the variable
    // name read next already matches the trimmed name.
    txtName->setText(name.isEmpty() ? Ansi::FromAnsi(font.TTFName()) : name);

    // Takes out spaces inside the name too, so "my font" becomes "myfont". If nothing is left, the
    // font keeps the variable name it had.
    const QString variableName = txtVariableName->text().remove(' ');
    txtVariableName->setText(variableName.isEmpty() ? Ansi::FromAnsi(font.VariableName())
                                                    : variableName);

    // Read only after the variable name is settled, since a name that is not custom has just
    // followed it. "My Font" is stored as "myfont".
    const QString gp32FileName = txtGP32FileName->text().remove(' ').toLower();
    txtGP32FileName->setText(gp32FileName.isEmpty() ? Ansi::FromAnsi(font.GP32FileName())
                                                    : gp32FileName);

    // The classes go in before the names: the GP32 name's setter compares against a
    // calculation that uses them, and a proposal made with a newly ticked class must not
    // count as a name of the user's own.
    font.Proportional = chkProportional->isChecked();
    font.Script = chkScript->isChecked();
    font.Serif = chkSerif->isChecked();

    // Name first: the other two setters compare against calculations that use it.
    font.SetName(BoxBytes(txtName));
    font.SetVariableName(BoxBytes(txtVariableName));
    font.SetGP32FileName(BoxBytes(txtGP32FileName));

    // A text without a usable number leaves the font's separation as it was.
    int value = 0;
    if (NumericBox::LeadingWhole(txtCharSepExtra->text(), -32768, 32767, &value)) {
        font.CharSepExtra = static_cast<int16_t>(value);
    }
    if (NumericBox::LeadingWhole(txtLineSepExtra->text(), -32768, 32767, &value)) {
        font.LineSepExtra = static_cast<int16_t>(value);
    }
    font.TransColor = lblTransColor->Color();
}
