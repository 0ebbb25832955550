/*
 * Shows a font's postprocessing values in a dialog and writes them back only when the user
 * confirms. LoadControls copies the fields of font_ into the controls, and StoreControls copies
 * them back on "Ok"; between the two, the font is only read. Three nested frames mirror how the
 * values depend on each other: the mask group matters only for a postprocessed font, and the
 * shadow group only for a shadow mask. The same nesting decides what is enabled while editing and
 * what is stored at the end. The controls must be built before a color chooser is set or values
 * are loaded, since both use them directly.
 */
#include "ui/frmPostProperties.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "model/Feedback.h"
#include "model/Lettrix.h"
#include "ui/Choosers.h"
#include "ui/ColorSwatch.h"
#include "ui/DialogControls.h"
#include "ui/DialogLook.h"
#include "ui/GapLabel.h"
#include "ui/Global.h"
#include "ui/NumericBox.h"

namespace {

// At 96 dots per inch a pixel is 15 twips, which makes this 521 by 569 pixels. The layout
// constants below are in pixels.
constexpr int kWidthTwips = 7815;
constexpr int kHeightTwips = 8535;
constexpr int kLeft = 12;
// Applied once more at each level of nesting: the shadow group starts at 12 + 3 * 16 = 60 pixels
// from the dialog's left edge, and its increment boxes at 76.
constexpr int kIndent = 16;
constexpr int kRowHeight = 22;
constexpr int kBoxWidth = 44;

// Character increments are added to byte-sized widths and heights; the rest are signed.
constexpr int kIncrementMin = 0;
constexpr int kIncrementMax = 255;
// The full range of int16_t, the type of the fields these boxes edit.
constexpr int kSignedMin = -32768;
constexpr int kSignedMax = 32767;

// Spaces that keep room for a box inside a caption. BuildControls measures its widest line with
// the same run, so a change here must serve both the measuring and the rows.
const QString kGap = QString(15, ' ');
const QString kNeutralBefore = QStringLiteral("Neutral position of the shadow:");
const QString kDefaultBefore = QStringLiteral("Default position of the shadow:");

// The index goes only into the object name and has no bearing on position. The parent owns the
// label, so callers may ignore the result.
QLabel* MakeLabel(QWidget* parent, int index, const QString& caption, int x, int y, int width) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("lblLabels(%1)").arg(index));
    label->setGeometry(x, y, width, kRowHeight);
    return label;
}

// A label of several lines, as tall as its text needs.
QLabel* MakeText(QWidget* parent, int index, const QString& caption, int x, int y, int width) {
    QLabel* label = MakeLabel(parent, index, caption, x, y, width);
    // Wrapping is switched on before the height is asked for, so that the height counts the
    // wrapped lines. It replaces the single row height set by MakeLabel, and callers read it back
    // to move their own position down.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(x, y, width, label->heightForWidth(width));
    return label;
}

// The position may be provisional: the increment boxes are made at 0, 0 and moved by
// MakeIncrementRow once their row is known.
QLineEdit* MakeBox(QWidget* parent, const QString& name, int x, int y) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setGeometry(x, y, kBoxWidth, kRowHeight);
    return box;
}

// "[box] pixel(s) wider, and [box] pixel(s) taller." on one row.
void MakeIncrementRow(QWidget* parent, QLineEdit* wider, int widerLabel, QLineEdit* taller,
                      int tallerLabel, int x, int y) {
    const QString widerText = QStringLiteral("pixel(s) wider, and");
    // Measured in the parent's font, so the parent must already have its final font when the row
    // is made.
    const int widerWidth = QFontMetrics(parent->font()).horizontalAdvance(widerText) + 8;
    wider->move(x, y);
    MakeLabel(parent, widerLabel, widerText, x + kBoxWidth + 6, y, widerWidth);
    // Box, 6 pixels, text, then the second box: with x = 16 and a text width of 110 + 8, the
    // second box starts at 16 + 44 + 6 + 118 = 184.
    const int tallerX = x + kBoxWidth + 6 + widerWidth;
    taller->move(tallerX, y);
    MakeLabel(parent, tallerLabel, QStringLiteral("pixel(s) taller."), tallerX + kBoxWidth + 6, y,
              150);
}

// A label with two boxes in the two gaps of its caption.
QLabel* MakePositionRow(QWidget* parent, int index, const QString& before, const QString& after,
                        QLineEdit* first, QLineEdit* second, int y, int width) {
    auto* label = new GapLabel(before + kGap + "," + kGap + after, parent);
    label->setObjectName(QStringLiteral("lblLabels(%1)").arg(index));
    label->setGeometry(0, y, width, kRowHeight);
    // Gap 0 is the one before the comma and gap 1 the one after it, so the first box is the
    // horizontal value and the second the vertical one. The callers give these boxes no geometry
    // of their own.
    DialogLook::PlaceInGap(label, first, 0);
    DialogLook::PlaceInGap(label, second, 1);
    return label;
}

// Returns the earlier value when LeadingWhole turns the text down, so a bad entry in one box does
// not stop the others from being stored. Both pairs of limits used here lie within int16_t, so the
// cast loses nothing.
int16_t BoxNumber(const QLineEdit* box, int minimum, int maximum, int16_t before) {
    int value = 0;
    return NumericBox::LeadingWhole(box->text(), minimum, maximum, &value)
               ? static_cast<int16_t>(value)
               : before;
}

}  // namespace

frmPostProperties::frmPostProperties(QWidget* parent)
    : LettrixDialog(parent, QStringLiteral("frmPostProperties"),
                    QStringLiteral("Postprocessing properties"), kWidthTwips, kHeightTwips),
      colorChooser_(NewQtColorChooser()) {
    // Must come first: SetColorChooser passes the chooser on to lblShadowColor, which is created
    // here.
    BuildControls();
    SetColorChooser(nullptr);
}

frmPostProperties::~frmPostProperties() = default;

// The swatch gets its chooser from the holder after the change, so the two stay in step. Null is
// an accepted argument, as the constructor passes it.
void frmPostProperties::SetColorChooser(ColorChooser* chooser) {
    colorChooser_.Set(chooser);
    lblShadowColor->SetChooser(colorChooser_);
}

// The feedback is set before the dialog runs because LoadControls dereferences it for the wait
// cursor. The dialog lives on the stack, so nothing of it remains after the call; the font itself
// carries the result.
bool frmPostProperties::Edit(QWidget* parent, ::Lettrix& font, Feedback* feedback,
                             ColorChooser* chooser) {
    frmPostProperties dialog(parent);
    dialog.SetFeedback(feedback);
    dialog.SetColorChooser(chooser);
    return dialog.ExecOn(font);
}

// Lays the controls out from top to bottom with one running position per level: y in the dialog,
// py, my and sy in the three nested frames, each counted from its own frame's top. A frame gets
// its geometry only after its contents are placed, because the running position is then its
// height. The innermost frame is therefore finished first, and its height is added to the level
// around it.
void frmPostProperties::BuildControls() {
    const int width = size().width();
    // With a width of 521 this is 497. The font is fitted next, before any text is measured, since
    // the heights and widths below depend on it. The limit of 497 - 64 = 433 is 16 less than the
    // 449 pixels of the shadow group.
    const int inner = width - 2 * kLeft;
    // The widest line that cannot wrap sits in the innermost group.
    DialogLook::FitFont(this,
                        kNeutralBefore + kGap + "," + kGap +
                            QStringLiteral("(shadow is just underneath the character)"),
                        inner - 4 * kIndent);
    int y = 10;

    y += MakeText(this, 9,
                  QStringLiteral("To enhance your font, you have the possibility to postprocess "
                                 "it with your favourite image processor. You can change colors, "
                                 "add an outline, a gradient, a texture or a shadow, anything "
                                 "you want."),
                  kLeft, y, inner)
             ->height() +
         8;
    y += MakeText(this, 10,
                  QStringLiteral("For some really nice effects you can also add an alpha mask to "
                                 "the font. Two types of alpha mask are available, a generic "
                                 "alpha mask for all purpose postprocessing and a special shadow "
                                 "alpha mask more flexible for shadow positioning than the "
                                 "generic alpha mask."),
                  kLeft, y, inner)
             ->height() +
         8;
    y += MakeText(this, 11,
                  QStringLiteral("Depending of the postprocessing you will do on the bitmaps, the "
                                 "sizes of the characters calculated automatically by Glyphwright "
                                 "can be altered. And for fonts with a shadow alpha mask, the "
                                 "characters of the font can have a different size compared to "
                                 "the shadow mask of the same character."),
                  kLeft, y, inner)
             ->height() +
         8;

    DialogLook::Separator(this, QStringLiteral("fraFrames(0)"), 8, y, width - 16);
    y += 10;

    chkPostprocessed = new QCheckBox(QStringLiteral("The font will be postprocessed"), this);
    chkPostprocessed->setObjectName(QStringLiteral("chkPostprocessed"));
    chkPostprocessed->setGeometry(kLeft, y, inner, kRowHeight);
    y += kRowHeight + 4;

    // fraPostprocess: increments, the mask box and the mask group.
    fraPostprocess = DialogControls::Group(this, QStringLiteral("fraPostprocess"));
    // Narrower by the amount the frame is shifted right, so the right margin is kept: 12 + 16 +
    // 481 = 509, which is 12 short of 521. The two inner frames lose another kIndent each for the
    // same reason.
    const int postWidth = inner - kIndent;
    int py = 0;
    py += MakeText(fraPostprocess, 0,
                   QStringLiteral("Compared to the Windows font characters, postprocessed "
                                  "characters of the font will be:"),
                   0, py, postWidth)
              ->height() +
          4;
    txtCharWidthInc = MakeBox(fraPostprocess, QStringLiteral("txtCharWidthInc"), 0, 0);
    txtCharHeightInc = MakeBox(fraPostprocess, QStringLiteral("txtCharHeightInc"), 0, 0);
    MakeIncrementRow(fraPostprocess, txtCharWidthInc, 7, txtCharHeightInc, 3, kIndent, py);
    py += kRowHeight + 8;
    chkMasked = new QCheckBox(QStringLiteral("Font includes an alpha mask"), fraPostprocess);
    chkMasked->setObjectName(QStringLiteral("chkMasked"));
    chkMasked->setGeometry(0, py, postWidth, kRowHeight);
    py += kRowHeight + 2;

    // fraMask: the kind of mask, the shadow group and the inversion.
    fraMask = DialogControls::Group(fraPostprocess, QStringLiteral("fraMask"));
    const int maskWidth = postWidth - kIndent;
    int my = 0;
    // Qt makes radio buttons with the same parent exclusive, so both must stay direct children of
    // fraMask to work as a pair.
    optGeneric = new QRadioButton(QStringLiteral("Generic alpha mask"), fraMask);
    optGeneric->setObjectName(QStringLiteral("optGeneric"));
    optGeneric->setGeometry(0, my, 190, kRowHeight);
    optShadow = new QRadioButton(QStringLiteral("Shadow alpha mask"), fraMask);
    optShadow->setObjectName(QStringLiteral("optShadow"));
    optShadow->setGeometry(200, my, 190, kRowHeight);
    my += kRowHeight + 4;

    fraShadowMask = DialogControls::Group(fraMask, QStringLiteral("fraShadowMask"));
    const int shadowWidth = maskWidth - kIndent;
    int sy = 0;
    sy += MakeText(fraShadowMask, 8,
                   QStringLiteral("Compared to the resulting postprocessed characters, character "
                                  "masks of the font will be:"),
                   0, sy, shadowWidth)
              ->height() +
          4;
    txtMaskWidthInc = MakeBox(fraShadowMask, QStringLiteral("txtMaskWidthInc"), 0, 0);
    txtMaskHeightInc = MakeBox(fraShadowMask, QStringLiteral("txtMaskHeightInc"), 0, 0);
    MakeIncrementRow(fraShadowMask, txtMaskWidthInc, 4, txtMaskHeightInc, 5, kIndent, sy);
    sy += kRowHeight + 8;
    // Created without MakeBox because their place comes from the gaps in the caption; alignment
    // and object names are set further down.
    txtShadowOX = new QLineEdit(fraShadowMask);
    txtShadowOY = new QLineEdit(fraShadowMask);
    MakePositionRow(fraShadowMask, 12, kNeutralBefore,
                    QStringLiteral("(shadow is just underneath the character)"), txtShadowOX,
                    txtShadowOY, sy, shadowWidth);
    sy += kRowHeight + 4;
    txtShadowXPos = new QLineEdit(fraShadowMask);
    txtShadowYPos = new QLineEdit(fraShadowMask);
    MakePositionRow(fraShadowMask, 2, kDefaultBefore,
                    QStringLiteral("(in reference to the neutral position)"), txtShadowXPos,
                    txtShadowYPos, sy, shadowWidth);
    sy += kRowHeight + 6;
    const QString colorCaption = QStringLiteral("Default color of the shadow:");
    MakeLabel(fraShadowMask, 1, colorCaption, 0, sy, shadowWidth);
    lblShadowColor = new ColorSwatch(fraShadowMask);
    lblShadowColor->setObjectName(QStringLiteral("lblShadowColor"));
    // The label spans the whole row, so the swatch is placed by the measured width of the caption
    // plus 10 pixels. The offset of 2 roughly centers its 17 pixels in a row of 22.
    lblShadowColor->setGeometry(QFontMetrics(font()).horizontalAdvance(colorCaption) + 10, sy + 2,
                                40, 17);
    sy += kRowHeight;
    // By now sy is the height of all rows in the group. The same amount moves my on, so the
    // inversion box lands 6 pixels below the frame.
    fraShadowMask->setGeometry(kIndent, my, shadowWidth, sy);
    my += sy + 6;

    chkInvertMask = new QCheckBox(
        QStringLiteral("Invert intensity levels in the alpha mask for postprocessing"), fraMask);
    chkInvertMask->setObjectName(QStringLiteral("chkInvertMask"));
    chkInvertMask->setGeometry(0, my, maskWidth, kRowHeight);
    my += kRowHeight;
    fraMask->setGeometry(kIndent, py, maskWidth, my);
    py += my;
    fraPostprocess->setGeometry(kLeft + kIndent, y, postWidth, py);

    // These four did not go through MakeBox, so they get its right alignment here.
    for (QLineEdit* box : {txtShadowOX, txtShadowOY, txtShadowXPos, txtShadowYPos}) {
        box->setAlignment(Qt::AlignRight);
    }
    txtShadowOX->setObjectName(QStringLiteral("txtShadowOX"));
    txtShadowOY->setObjectName(QStringLiteral("txtShadowOY"));
    txtShadowXPos->setObjectName(QStringLiteral("txtShadowXPos"));
    txtShadowYPos->setObjectName(QStringLiteral("txtShadowYPos"));

    const int bottom = size().height();
    DialogControls::MakeOkRow(this, QStringLiteral("Cancel"), QStringLiteral("fraFrames(4)"),
                              bottom - 46, bottom - 35, [this](int index) { OnCommand(index); });

    // An outer switch affects the frames inside it as well, so the rules run from the outside in
    // and the innermost state is decided last.
    connect(chkPostprocessed, &QCheckBox::toggled, this, [this] {
        ApplyPostprocessRule();
        ApplyMaskRule();
        ApplyShadowMaskRule();
    });
    connect(chkMasked, &QCheckBox::toggled, this, [this] {
        ApplyMaskRule();
        ApplyShadowMaskRule();
    });
    // Switching from one button to the other toggles both, so the rule may run twice. That does no
    // harm, as it only reads the present states.
    connect(optGeneric, &QRadioButton::toggled, this, [this] { ApplyShadowMaskRule(); });
    connect(optShadow, &QRadioButton::toggled, this, [this] { ApplyShadowMaskRule(); });

    // Turns a field into a function that reads it from font_ at the moment of the call, not now.
    // The dialog is built before it has a font to edit, hence the 0 for a null font_. The field
    // pointer is captured by value because the parameter is gone by the time the function is
    // called.
    const auto stored = [this](int16_t(::Lettrix::*member)) {
        return [this, member] { return font_ != nullptr ? static_cast<int>(font_->*member) : 0; };
    };
    // The flag goes with the limits: false for the two increments, which start at 0, and true
    // where the range reaches below zero. StoreControls passes the same limits to BoxNumber, so a
    // changed range has to be changed in both places.
    new NumericBox(txtCharWidthInc, false, kIncrementMin, kIncrementMax,
                   stored(&::Lettrix::CharWidthInc));
    new NumericBox(txtCharHeightInc, false, kIncrementMin, kIncrementMax,
                   stored(&::Lettrix::CharHeightInc));
    new NumericBox(txtMaskWidthInc, true, kSignedMin, kSignedMax, stored(&::Lettrix::MaskWidthInc));
    new NumericBox(txtMaskHeightInc, true, kSignedMin, kSignedMax,
                   stored(&::Lettrix::MaskHeightInc));
    new NumericBox(txtShadowOX, true, kSignedMin, kSignedMax, stored(&::Lettrix::ShadowOX));
    new NumericBox(txtShadowOY, true, kSignedMin, kSignedMax, stored(&::Lettrix::ShadowOY));
    new NumericBox(txtShadowXPos, true, kSignedMin, kSignedMax, stored(&::Lettrix::ShadowXPos));
    new NumericBox(txtShadowYPos, true, kSignedMin, kSignedMax, stored(&::Lettrix::ShadowYPos));
}

// The rules are called outright because toggled is emitted only on a change. Loading a font that
// is not postprocessed into an unticked box emits nothing, and the frames would keep the state
// they were built with. Values that do differ run the rules again through the signals while
// loading.
void frmPostProperties::FillControls() {
    ApplyPostprocessRule();
    ApplyMaskRule();
    ApplyShadowMaskRule();
    LoadControls();
}

void frmPostProperties::OnCommand(int index) {
    // Index 0 is "Cancel" and 1 is "Ok"; other values are ignored. Cancelling needs no undo, since
    // no control writes to the font while it is edited.
    if (index == 0) {
        reject();
    } else if (index == 1) {
        // Without a font the dialog still closes as accepted, with nothing stored.
        if (font_ != nullptr) {
            StoreControls();
        }
        accept();
    }
}

void frmPostProperties::ApplyPostprocessRule() {
    Global::EnableControl(fraPostprocess, chkPostprocessed->isChecked());
}

// Repeats the outer condition, so the mask group cannot be enabled by its own box while
// postprocessing is off.
void frmPostProperties::ApplyMaskRule() {
    Global::EnableControl(fraMask, chkPostprocessed->isChecked() && chkMasked->isChecked());
}

// All three conditions count: with a shadow mask chosen but the mask box unticked, the group is
// disabled. The radio choice is left alone, so ticking the box again brings the group back.
void frmPostProperties::ApplyShadowMaskRule() {
    Global::EnableControl(fraShadowMask, chkPostprocessed->isChecked() && chkMasked->isChecked() &&
                                             optShadow->isChecked());
}

void frmPostProperties::LoadControls() {
    // Both feedback_ and font_ are dereferenced unchecked, so they must be set before the controls
    // are filled.
    WaitCursor wait(*feedback_);
    const ::Lettrix& font = *font_;
    chkPostprocessed->setChecked(font.Postprocessed);
    txtCharHeightInc->setText(QString::number(font.CharHeightInc));
    txtCharWidthInc->setText(QString::number(font.CharWidthInc));
    chkMasked->setChecked(font.Masked);
    // One of the pair always receives true. Qt ignores clearing the checked button of an exclusive
    // pair, but checking the other one clears it, so going from generic to shadow is completed by
    // the second call.
    optGeneric->setChecked(!font.ShadowMask);
    optShadow->setChecked(font.ShadowMask);
    txtMaskHeightInc->setText(QString::number(font.MaskHeightInc));
    txtMaskWidthInc->setText(QString::number(font.MaskWidthInc));
    txtShadowOX->setText(QString::number(font.ShadowOX));
    txtShadowOY->setText(QString::number(font.ShadowOY));
    txtShadowXPos->setText(QString::number(font.ShadowXPos));
    txtShadowYPos->setText(QString::number(font.ShadowYPos));
    lblShadowColor->SetColor(font.ShadowColor);
    chkInvertMask->setChecked(font.InvertMask);
}

void frmPostProperties::StoreControls() {
    ::Lettrix& font = *font_;
    // A box whose number does not fit keeps the value from before "Ok".
    const ::Lettrix before = font;

    // Clears the ground so that the early returns below leave the fields of switched-off parts as
    // this call set them, not as typed. The copy has to be taken first: if CharWidthInc was 3 and
    // its box is turned down, the 3 comes from the copy.
    font.ResetPostprocessing();

    font.Postprocessed = chkPostprocessed->isChecked();
    // The mask settings are not looked at, even if their boxes still hold ticks and numbers from
    // before postprocessing was switched off.
    if (!font.Postprocessed) {
        return;
    }
    font.CharHeightInc =
        BoxNumber(txtCharHeightInc, kIncrementMin, kIncrementMax, before.CharHeightInc);
    font.CharWidthInc =
        BoxNumber(txtCharWidthInc, kIncrementMin, kIncrementMax, before.CharWidthInc);

    font.Masked = chkMasked->isChecked();
    // The increments are already stored at this point; only the mask's own fields are skipped.
    if (!font.Masked) {
        return;
    }
    font.ShadowMask = optShadow->isChecked();
    // For a generic mask the sizes, positions and color in the shadow group are not stored,
    // whatever the disabled boxes show.
    if (font.ShadowMask) {
        font.MaskHeightInc =
            BoxNumber(txtMaskHeightInc, kSignedMin, kSignedMax, before.MaskHeightInc);
        font.MaskWidthInc = BoxNumber(txtMaskWidthInc, kSignedMin, kSignedMax, before.MaskWidthInc);
        font.ShadowOX = BoxNumber(txtShadowOX, kSignedMin, kSignedMax, before.ShadowOX);
        font.ShadowOY = BoxNumber(txtShadowOY, kSignedMin, kSignedMax, before.ShadowOY);
        font.ShadowXPos = BoxNumber(txtShadowXPos, kSignedMin, kSignedMax, before.ShadowXPos);
        font.ShadowYPos = BoxNumber(txtShadowYPos, kSignedMin, kSignedMax, before.ShadowYPos);
        font.ShadowColor = lblShadowColor->Color();
    }
    // Outside the shadow block because inversion applies to both kinds of mask, as its box sits in
    // the mask group and not in the shadow group.
    font.InvertMask = chkInvertMask->isChecked();
}
