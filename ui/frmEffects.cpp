/*
 * Edits the outline, fill, shadow and glow of a font with a live preview. FillControls copies the
 * font into working_ and loads the controls from it; from then on each change runs Refresh, which
 * reads the controls back, encodes the sample text and compares the cells needed with the current
 * ones. The encoding records in cut_ what the cell borders cut off, and the proposal for larger
 * cells is built on that, so the preview has to run before the increments. The font itself changes
 * only in WriteAndClose, so Cancel has nothing to undo.
 */
#include "ui/frmEffects.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

#include "model/AppError.h"
#include "model/EffectIncrements.h"
#include "model/Feedback.h"
#include "output/EffectsPreview.h"
#include "output/ExportEncoding.h"
#include "output/QebRenderer.h"
#include "platform/CanvasImage.h"
#include "ui/Choosers.h"
#include "ui/ColorSwatch.h"
#include "ui/DialogControls.h"
#include "ui/DialogLook.h"
#include "ui/Global.h"

namespace {

// The preview is as large as it was when the dialog was laid out by hand; the rest follows
// the controls' own sizes.
constexpr int kPreviewWidth = 616;
// The outer height with the frame; RefreshPreview takes the frame off before it sizes its canvas.
constexpr int kPreviewHeight = 230;
constexpr int kPreviewMargin = 4;

// A spin box limits every value to its range, so a stored value outside it is loaded as the
// nearest limit.
QSpinBox* MakeSpin(QWidget* parent, const QString& name, int low, int high) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(low, high);
    return spin;
}

ColorSwatch* MakeSwatch(QWidget* parent, const QString& name) {
    auto* swatch = new ColorSwatch(parent);
    swatch->setObjectName(name);
    swatch->setFixedSize(40, 17);
    return swatch;
}

// Serves check boxes and radio buttons alike, as both are built from a caption and a parent.
template <typename Button>
Button* MakeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new Button(caption, parent);
    button->setObjectName(name);
    return button;
}

// A borderless group holding widgets in a row, left-aligned.
QFrame* MakeGroup(QWidget* parent, const QString& name, std::initializer_list<QWidget*> widgets) {
    // Widgets may come in with no parent, such as the plain labels made in the calls, or with the
    // dialog as parent. Moving them into the group gives them an owner and lets them be enabled
    // and disabled together with it.
    QFrame* group = DialogControls::Group(parent, name);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        widget->setParent(group);
        row->addWidget(widget);
    }
    // Takes up the spare width, which keeps the widgets at the left.
    row->addStretch();
    return group;
}

QLabel* WrappedLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// The mask part is added only for a masked font; without a mask its increments would mean nothing
// to the user.
QString IncrementText(const Increments& i, bool masked) {
    QString text = QStringLiteral("%1 pixel(s) wider and %2 pixel(s) taller")
                       .arg(i.CharWidthInc)
                       .arg(i.CharHeightInc);
    if (masked) {
        text += QStringLiteral(", masks %1 wider and %2 taller")
                    .arg(i.MaskWidthInc)
                    .arg(i.MaskHeightInc);
    }
    return text;
}

}  // namespace

frmEffects::frmEffects(QWidget* parent)
    : LettrixDialog(parent, QStringLiteral("frmEffects"), QStringLiteral("Effects")),
      colorChooser_(NewQtColorChooser()) {
    // The swatches must exist before SetColorChooser walks over them.
    BuildControls();
    SetColorChooser(nullptr);
}

frmEffects::~frmEffects() = default;

void frmEffects::SetColorChooser(ColorChooser* chooser) {
    // Null is allowed, as the constructor passes it; the swatches are then given whatever chooser
    // the port falls back on.
    colorChooser_.Set(chooser);
    for (ColorSwatch* swatch : {lblOutlineColor, lblGradient[0], lblGradient[1], lblGradient[2],
                                lblShadowColor, lblGlowColor}) {
        // Each swatch is handed the chooser itself, so a new one has to be passed on to all six. A
        // swatch added to the dialog must join this list and the one in ConnectChanges.
        swatch->SetChooser(colorChooser_);
    }
}

bool frmEffects::Edit(QWidget* parent, ::Lettrix& font, Feedback* feedback, ColorChooser* chooser) {
    frmEffects dialog(parent);
    // Both ports are set before ExecOn, so that filling the controls and any error message already
    // use the caller's.
    dialog.SetFeedback(feedback);
    dialog.SetColorChooser(chooser);
    return dialog.ExecOn(font);
}

void frmEffects::BuildControls() {
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 120);
    grid->setColumnStretch(1, 1);
    BuildOutlineRow(grid, 0);
    BuildFillRow(grid, 1);
    BuildShadowRow(grid, 2);
    BuildGlowRow(grid, 3);

    lblWhere = WrappedLabel(this, QStringLiteral("lblWhere"));
    picPreview = new QLabel(this);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setFrameShape(QFrame::Panel);
    picPreview->setFrameShadow(QFrame::Sunken);
    picPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Fixed, so that a failed or smaller picture does not make the whole dialog change its size.
    picPreview->setFixedSize(kPreviewWidth, kPreviewHeight);
    lblIncrements = WrappedLabel(this, QStringLiteral("lblIncrements"));
    cmdApply =
        DialogControls::CommandButton(this, 2, QStringLiteral("Apply proposed increments"), 0, 0);
    cmdApply->setMinimumHeight(25);
    lblClipWarning = WrappedLabel(this, QStringLiteral("lblClipWarning"));
    lblClipWarning->setStyleSheet(QStringLiteral("color: #C00000;"));

    auto* increments = new QHBoxLayout;
    increments->addWidget(lblIncrements, 1);
    increments->addWidget(cmdApply, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    // The dialog follows its layout's size, for instance when the clipping warning takes up
    // another line, and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addWidget(lblWhere);
    layout->addWidget(picPreview);
    layout->addLayout(increments);
    layout->addWidget(lblClipWarning);
    layout->addLayout(DialogControls::OkRowLayout(this, QStringLiteral("Cancel"),
                                                  QStringLiteral("fraFrames(4)"), [this](int ok) {
                                                      // Only Ok, index 1, writes to the font; any other
                                                      // index leaves without writing.
                                                      if (ok == 1) {
                                                          WriteAndClose();
                                                      } else {
                                                          reject();
                                                      }
                                                  }));
    connect(cmdApply, &QPushButton::clicked, this, &frmEffects::ApplyProposedIncrements);
    // Comes last, since it connects widgets from all the rows built above.
    ConnectChanges();
}

void frmEffects::BuildOutlineRow(QGridLayout* grid, int row) {
    chkOutline =
        MakeButton<QCheckBox>(this, QStringLiteral("chkOutline"), QStringLiteral("Outline"));
    txtOutlineWidth = MakeSpin(this, QStringLiteral("txtOutlineWidth"), OutlineEffect::kMinWidth,
                               OutlineEffect::kMaxWidth);
    lblOutlineColor = MakeSwatch(this, QStringLiteral("lblOutlineColor"));
    // Both corner buttons end up in fraOutline, and radio buttons with the same parent exclude
    // each other without further code.
    optSquare = MakeButton<QRadioButton>(this, QStringLiteral("optSquare"),
                                         QStringLiteral("Square corners"));
    optRound =
        MakeButton<QRadioButton>(this, QStringLiteral("optRound"), QStringLiteral("Round corners"));
    fraOutline = MakeGroup(this, QStringLiteral("fraOutline"),
                           {new QLabel(QStringLiteral("Width:")), txtOutlineWidth, lblOutlineColor,
                            optSquare, optRound});
    grid->addWidget(chkOutline, row, 0);
    grid->addWidget(fraOutline, row, 1);
}

void frmEffects::BuildFillRow(QGridLayout* grid, int row) {
    optTextColor = MakeButton<QRadioButton>(this, QStringLiteral("optTextColor"),
                                            QStringLiteral("Text color"));
    optGradient = MakeButton<QRadioButton>(this, QStringLiteral("optGradient"),
                                           QStringLiteral("Vertical gradient:"));
    // The two fill choices form one group although they sit in different parents.
    optTextColor->setAutoExclusive(false);
    // Qt makes radio buttons exclusive only among children of one parent, so it is switched off
    // here and the click handlers in ConnectChanges do the work instead.
    optGradient->setAutoExclusive(false);
    for (int i = 0; i < 3; ++i) {
        lblGradient[i] = MakeSwatch(this, QStringLiteral("lblGradient(%1)").arg(i));
    }
    chkThreeColors =
        MakeButton<QCheckBox>(this, QStringLiteral("chkThreeColors"), QStringLiteral("third:"));
    fraGradient = MakeGroup(this, QStringLiteral("fraGradient"),
                            {lblGradient[0], lblGradient[1], chkThreeColors, lblGradient[2]});
    // fraGradient sits inside fraFill next to its radio button. Disabling the inner group
    // therefore leaves optGradient usable, or the user could never switch back to a gradient.
    auto* fill = MakeGroup(this, QStringLiteral("fraFill"), {optGradient, fraGradient});
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Fill:"), this));
    choice->addWidget(optTextColor);
    choice->addStretch();
    grid->addLayout(choice, row, 0);
    grid->addWidget(fill, row, 1);
}

void frmEffects::BuildShadowRow(QGridLayout* grid, int row) {
    chkShadow =
        MakeButton<QCheckBox>(this, QStringLiteral("chkShadow"), QStringLiteral("Drop shadow"));
    // The same limit counts in both directions, so the shadow can fall on either side of the
    // character.
    const int offset = ShadowEffect::kMaxOffset;
    txtShadowX = MakeSpin(this, QStringLiteral("txtShadowX"), -offset, offset);
    txtShadowY = MakeSpin(this, QStringLiteral("txtShadowY"), -offset, offset);
    lblShadowColor = MakeSwatch(this, QStringLiteral("lblShadowColor"));
    txtShadowSoftness =
        MakeSpin(this, QStringLiteral("txtShadowSoftness"), 0, ShadowEffect::kMaxSoftness);
    fraShadow =
        MakeGroup(this, QStringLiteral("fraShadow"),
                  {new QLabel(QStringLiteral("Offset:")), txtShadowX, txtShadowY, lblShadowColor,
                   new QLabel(QStringLiteral("Softness:")), txtShadowSoftness});
    grid->addWidget(chkShadow, row, 0);
    grid->addWidget(fraShadow, row, 1);
}

void frmEffects::BuildGlowRow(QGridLayout* grid, int row) {
    chkGlow = MakeButton<QCheckBox>(this, QStringLiteral("chkGlow"), QStringLiteral("Glow"));
    txtGlowRadius = MakeSpin(this, QStringLiteral("txtGlowRadius"), GlowEffect::kMinRadius,
                             GlowEffect::kMaxRadius);
    lblGlowColor = MakeSwatch(this, QStringLiteral("lblGlowColor"));
    fraGlow = MakeGroup(this, QStringLiteral("fraGlow"),
                        {new QLabel(QStringLiteral("Radius:")), txtGlowRadius, lblGlowColor});
    grid->addWidget(chkGlow, row, 0);
    grid->addWidget(fraGlow, row, 1);
}

// Every control redraws the preview as it changes (not while the font's values are loaded).
void frmEffects::ConnectChanges() {
    const auto changed = [this] {
        // LoadControls sets the flag while it fills the controls; see there why a refresh in
        // between would do damage.
        if (!loading_) {
            Refresh();
        }
    };
    for (QCheckBox* box : {chkOutline, chkThreeColors, chkShadow, chkGlow}) {
        connect(box, &QCheckBox::toggled, this, changed);
    }
    // One of the pair is enough: choosing either button toggles optSquare, and connecting both
    // would draw the preview twice.
    connect(optSquare, &QRadioButton::toggled, this, changed);
    // The signal clicked comes from the user and not from setChecked, so the two handlers do not
    // set each other off.
    connect(optTextColor, &QRadioButton::clicked, this, [this, changed] {
        // Without automatic exclusion a click on a checked radio button would uncheck it; this
        // puts the check back, so one of the two is always chosen.
        optTextColor->setChecked(true);
        optGradient->setChecked(false);
        changed();
    });
    connect(optGradient, &QRadioButton::clicked, this, [this, changed] {
        optGradient->setChecked(true);
        optTextColor->setChecked(false);
        changed();
    });
    for (QSpinBox* spin :
         {txtOutlineWidth, txtShadowX, txtShadowY, txtShadowSoftness, txtGlowRadius}) {
        // The overload is named because valueChanged also exists with a text argument in Qt 5.
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, changed);
    }
    for (ColorSwatch* swatch : {lblOutlineColor, lblGradient[0], lblGradient[1], lblGradient[2],
                                lblShadowColor, lblGlowColor}) {
        connect(swatch, &ColorSwatch::ColorChanged, this, changed);
    }
}

void frmEffects::FillControls() {
    WaitCursor wait(*feedback_);
    // All editing happens on this copy, including the increments; font_ is left alone until Ok.
    working_ = *font_;
    try {
        working_.QebGetBitmapWidth();  // measures once; the effects never change the metrics
        // Worked out once here and reused by each preview, as none of the controls in this dialog
        // feeds into it except through the effects.
        antialiased_ = ExportAntialiased(working_, picTemp_);
    } catch (const AppError&) {
        antialiased_ = false;  // the preview reports the failure itself
    }
    // ShadowMask counts only together with Masked. A font with ShadowMask set but Masked off makes
    // both flags false and gets the text about hard edges.
    const bool shadowMask = working_.Masked && working_.ShadowMask;
    const bool genericMask = working_.Masked && !working_.ShadowMask;
    lblWhere->setText(
        shadowMask    ? QStringLiteral("The shadow goes into the shadow mask, and its offset and "
                                          "color become the default shadow of the font; the glow is "
                                          "painted into the characters.")
        : genericMask ? QStringLiteral("Shadow and glow are painted into the characters, with "
                                       "their soft edges in the alpha mask.")
                      : QStringLiteral("Shadow and glow are painted into the characters; without "
                                       "an alpha mask their edges are hard."));
    LoadControls();
    // Draws once for all the values just loaded, as their own change signals were held back.
    Refresh();
}

void frmEffects::LoadControls() {
    // e refers to working_.Effects itself. Were the first changed control to run Refresh,
    // ReadControls would overwrite those settings from controls not yet filled, and the rest of
    // the loading would read the wrong values.
    loading_ = true;
    const EffectSettings& e = working_.Effects;
    chkOutline->setChecked(e.Outline.On);
    txtOutlineWidth->setValue(e.Outline.Width);
    lblOutlineColor->SetColor(e.Outline.Color);
    optSquare->setChecked(!e.Outline.Round);
    // Set along with optSquare, although the pair is exclusive, because unchecking an exclusive
    // radio button alone does not check the other.
    optRound->setChecked(e.Outline.Round);
    optTextColor->setChecked(!e.Fill.IsGradient());
    optGradient->setChecked(e.Fill.IsGradient());
    // Fill the swatches the font has no color for. A gradient of two colors shows its own in the
    // first two and defaults[2] in the third, ready for when "third:" is checked.
    const std::vector<int32_t> defaults = {0xFFFFFF, 0xFF8080, 0x802020};
    for (size_t i = 0; i < 3; ++i) {
        lblGradient[i]->SetColor(i < e.Fill.Gradient.size() ? e.Fill.Gradient[i] : defaults[i]);
    }
    chkThreeColors->setChecked(e.Fill.Gradient.size() == 3);
    chkShadow->setChecked(e.Shadow.On);
    txtShadowX->setValue(e.Shadow.X);
    txtShadowY->setValue(e.Shadow.Y);
    lblShadowColor->SetColor(e.Shadow.Color);
    txtShadowSoftness->setValue(e.Shadow.Softness);
    chkGlow->setChecked(e.Glow.On);
    txtGlowRadius->setValue(e.Glow.Radius);
    lblGlowColor->SetColor(e.Glow.Color);
    loading_ = false;
}

EffectSettings frmEffects::ReadControls() const {
    // Values of effects that are switched off are read as well, so a width or color is still there
    // when the effect is switched on again.
    EffectSettings e;
    e.Outline.On = chkOutline->isChecked();
    e.Outline.Width = txtOutlineWidth->value();
    e.Outline.Color = lblOutlineColor->Color();
    e.Outline.Round = optRound->isChecked();
    // The gradient stays empty when the text color is chosen. Otherwise it gets two or three
    // colors, and it is this count that LoadControls uses to set "third:".
    if (optGradient->isChecked()) {
        const size_t count = chkThreeColors->isChecked() ? 3 : 2;
        for (size_t i = 0; i < count; ++i) {
            e.Fill.Gradient.push_back(lblGradient[i]->Color());
        }
    }
    e.Shadow.On = chkShadow->isChecked();
    e.Shadow.X = txtShadowX->value();
    e.Shadow.Y = txtShadowY->value();
    e.Shadow.Color = lblShadowColor->Color();
    e.Shadow.Softness = txtShadowSoftness->value();
    e.Glow.On = chkGlow->isChecked();
    e.Glow.Radius = txtGlowRadius->value();
    e.Glow.Color = lblGlowColor->Color();
    return e;
}

void frmEffects::ApplyEnabling() {
    Global::EnableControl(fraOutline, chkOutline->isChecked());
    Global::EnableControl(fraGradient, optGradient->isChecked());
    // Comes after the whole group has been set, so the stricter condition for the third swatch has
    // the last word.
    lblGradient[2]->setEnabled(optGradient->isChecked() && chkThreeColors->isChecked());
    Global::EnableControl(fraShadow, chkShadow->isChecked());
    Global::EnableControl(fraGlow, chkGlow->isChecked());
}

void frmEffects::Refresh() {
    // Everything below works from working_, so the controls have to be read into it first.
    // RefreshPreview then renews cut_, which RefreshIncrements needs.
    working_.Effects = ReadControls();
    ApplyEnabling();
    RefreshPreview();
    RefreshIncrements();
}

void frmEffects::RefreshPreview() {
    // The frame takes its width on both sides; only the space inside it can show the picture.
    const int width = picPreview->width() - 2 * picPreview->frameWidth();
    const int height = picPreview->height() - 2 * picPreview->frameWidth();
    try {
        // Starts from nothing, so cuts found with earlier settings are not reported again, even if
        // the encoding fails.
        cut_ = EffectsCut{};
        const EncodedProject encoded = EncodeWithEffects(working_, picTemp_, antialiased_, &cut_);
        const QebRenderer renderer(encoded.Font);
        // Small fonts are shown twice as large, so single pixels of the effects can be seen.
        const int textHeight = renderer.TextHeight(working_.SampleText);
        // Doubles only if the doubled text still fits the height. With 228 pixels inside the
        // frame, a text 114 high is shown at scale 2 and one 115 high at scale 1. A text of no
        // height also gets 1.
        const int scale = textHeight > 0 && textHeight * 2 <= height ? 2 : 1;
        // The canvas is made smaller by the scale, so that the picture enlarged in ToImage fills
        // the same space again.
        canvas_ = GpCanvas(width / scale, height / scale);
        FillCanvas(canvas_, kPreviewBackground);
        renderer.DrawText(canvas_, kPreviewMargin, kPreviewMargin, working_.SampleText);
        picPreview->setPixmap(QPixmap::fromImage(CanvasImage::ToImage(canvas_, scale)));
        picPreview->setToolTip(QString());
    } catch (const AppError& error) {
        // A failure shows its message in place of the picture and keeps the dialog usable. The
        // next successful preview replaces the text, as a QLabel shows either a text or a pixmap.
        canvas_ = GpCanvas(1, 1);
        picPreview->setPixmap(QPixmap());
        picPreview->setText(QString::fromStdString(error.Message()));
    }
}

void frmEffects::RefreshIncrements() {
    // Depends on the cuts the preview has just recorded for these same settings.
    const Increments needed = ProposedIncrements(working_, working_.Effects, cut_);
    const bool clips = cut_.Any();
    lblIncrements->setText(QStringLiteral("Proposed cells: %1.\nCurrent cells: %2.")
                               .arg(IncrementText(needed, working_.Masked),
                                    IncrementText(CurrentIncrements(working_), working_.Masked)));
    // With equal increments there is nothing to apply, so the button is enabled only while the two
    // differ.
    cmdApply->setEnabled(!(needed == CurrentIncrements(working_)));
    // Shown whenever anything was cut off; the empty text clears a warning from earlier settings.
    lblClipWarning->setText(clips ? QStringLiteral("The current increments are too small: the "
                                                   "effects are cut off at the cell borders.")
                                  : QString());
    lblClipWarning->setToolTip(QString::fromStdString(CutWarning(working_, cut_)));
}

void frmEffects::ApplyProposedIncrements() {
    if (font_ == nullptr) {
        return;
    }
    try {
        // Changes the cells of working_ only. The font receives them if the user then presses Ok.
        ApplyIncrements(working_, ProposedIncrements(working_, working_.Effects, cut_));
    } catch (const AppError& error) {
        feedback_->Error(Caption(), error.Message());
    }
    // Encodes again with the new cells, which renews the preview, the warning and the button. It
    // runs after a failure too, so that what is shown matches what working_ now holds.
    Refresh();
}

void frmEffects::WriteAndClose() {
    if (font_ == nullptr) {
        return;
    }
    ::Lettrix& font = *font_;
    // Only the values this dialog can change are copied, one by one, and not the whole of
    // working_; everything else in the font stays untouched.
    font.Effects = ReadControls();
    font.CharWidthInc = working_.CharWidthInc;
    font.CharHeightInc = working_.CharHeightInc;
    font.MaskWidthInc = working_.MaskWidthInc;
    font.MaskHeightInc = working_.MaskHeightInc;
    font.ShadowOX = working_.ShadowOX;
    font.ShadowOY = working_.ShadowOY;
    // Runs on the font once its effects are in place, and after the shadow offsets are copied, so
    // those copies cannot overwrite what it sets.
    AdoptShadowDefaults(font);
    accept();
}
