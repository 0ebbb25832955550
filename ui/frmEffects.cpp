#include "ui/frmEffects.h"

#include <QCheckBox>
#include <QFrame>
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

constexpr int kWidthTwips = 9600;
constexpr int kHeightTwips = 8400;
constexpr int kLeft = 12;
constexpr int kRowHeight = 22;
constexpr int kPreviewHeight = 230;
constexpr int kPreviewMargin = 4;

QLabel* MakeLabel(QWidget* parent, const QString& caption, int x, int y, int width) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(x, y, width, kRowHeight);
    return label;
}

QSpinBox* MakeSpin(QWidget* parent, const QString& name, int low, int high, int x, int y) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(low, high);
    spin->setGeometry(x, y, 48, kRowHeight);
    return spin;
}

ColorSwatch* MakeSwatch(QWidget* parent, const QString& name, int x, int y) {
    auto* swatch = new ColorSwatch(parent);
    swatch->setObjectName(name);
    swatch->setGeometry(x, y + 2, 40, 17);
    return swatch;
}

template <typename Button>
Button* MakeButton(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                   int width) {
    auto* button = new Button(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, y, width, kRowHeight);
    return button;
}

QFrame* MakeGroup(QWidget* parent, const QString& name, int x, int y, int width) {
    QFrame* group = DialogControls::Group(parent, name);
    group->setGeometry(x, y, width, kRowHeight);
    return group;
}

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
    : LettrixDialog(parent, QStringLiteral("frmEffects"), QStringLiteral("Effects"), kWidthTwips,
                    kHeightTwips),
      colorChooser_(NewQtColorChooser()) {
    BuildControls();
    SetColorChooser(nullptr);
}

frmEffects::~frmEffects() = default;

void frmEffects::SetColorChooser(ColorChooser* chooser) {
    colorChooser_.Set(chooser);
    for (ColorSwatch* swatch : {lblOutlineColor, lblGradient[0], lblGradient[1], lblGradient[2],
                                lblShadowColor, lblGlowColor}) {
        swatch->SetChooser(colorChooser_);
    }
}

bool frmEffects::Edit(QWidget* parent, ::Lettrix& font, Feedback* feedback, ColorChooser* chooser) {
    frmEffects dialog(parent);
    dialog.SetFeedback(feedback);
    dialog.SetColorChooser(chooser);
    return dialog.ExecOn(font);
}

void frmEffects::BuildControls() {
    const int width = size().width();
    const int inner = width - 2 * kLeft;
    const int first = 130;  // where the settings of each effect start
    int y = 10;

    chkOutline = MakeButton<QCheckBox>(this, QStringLiteral("chkOutline"),
                                       QStringLiteral("Outline"), kLeft, y, first - 10);
    fraOutline = MakeGroup(this, QStringLiteral("fraOutline"), kLeft + first, y, inner - first);
    MakeLabel(fraOutline, QStringLiteral("Width:"), 0, 0, 44);
    txtOutlineWidth = MakeSpin(fraOutline, QStringLiteral("txtOutlineWidth"),
                               OutlineEffect::kMinWidth, OutlineEffect::kMaxWidth, 46, 0);
    lblOutlineColor = MakeSwatch(fraOutline, QStringLiteral("lblOutlineColor"), 104, 0);
    optSquare = MakeButton<QRadioButton>(fraOutline, QStringLiteral("optSquare"),
                                         QStringLiteral("Square corners"), 160, 0, 120);
    optRound = MakeButton<QRadioButton>(fraOutline, QStringLiteral("optRound"),
                                        QStringLiteral("Round corners"), 286, 0, 120);
    y += kRowHeight + 8;

    MakeLabel(this, QStringLiteral("Fill:"), kLeft, y, 40);
    optTextColor = MakeButton<QRadioButton>(this, QStringLiteral("optTextColor"),
                                            QStringLiteral("Text color"), kLeft + 40, y, 88);
    auto* fill = MakeGroup(this, QStringLiteral("fraFill"), kLeft + first, y, inner - first);
    optGradient = MakeButton<QRadioButton>(fill, QStringLiteral("optGradient"),
                                           QStringLiteral("Vertical gradient:"), 0, 0, 130);
    // The two fill choices form one group although they sit in different parents.
    optTextColor->setAutoExclusive(false);
    optGradient->setAutoExclusive(false);
    fraGradient = MakeGroup(fill, QStringLiteral("fraGradient"), 132, 0, inner - first - 132);
    for (int i = 0; i < 3; ++i) {
        const int x = i < 2 ? i * 48 : 196;
        lblGradient[i] = MakeSwatch(fraGradient, QStringLiteral("lblGradient(%1)").arg(i), x, 0);
    }
    chkThreeColors = MakeButton<QCheckBox>(fraGradient, QStringLiteral("chkThreeColors"),
                                           QStringLiteral("third:"), 100, 0, 92);
    y += kRowHeight + 8;

    chkShadow = MakeButton<QCheckBox>(this, QStringLiteral("chkShadow"),
                                      QStringLiteral("Drop shadow"), kLeft, y, first - 10);
    fraShadow = MakeGroup(this, QStringLiteral("fraShadow"), kLeft + first, y, inner - first);
    MakeLabel(fraShadow, QStringLiteral("Offset:"), 0, 0, 44);
    const int offset = ShadowEffect::kMaxOffset;
    txtShadowX = MakeSpin(fraShadow, QStringLiteral("txtShadowX"), -offset, offset, 46, 0);
    txtShadowY = MakeSpin(fraShadow, QStringLiteral("txtShadowY"), -offset, offset, 98, 0);
    lblShadowColor = MakeSwatch(fraShadow, QStringLiteral("lblShadowColor"), 156, 0);
    MakeLabel(fraShadow, QStringLiteral("Softness:"), 212, 0, 60);
    txtShadowSoftness = MakeSpin(fraShadow, QStringLiteral("txtShadowSoftness"), 0,
                                 ShadowEffect::kMaxSoftness, 274, 0);
    y += kRowHeight + 8;

    chkGlow = MakeButton<QCheckBox>(this, QStringLiteral("chkGlow"), QStringLiteral("Glow"), kLeft,
                                    y, first - 10);
    fraGlow = MakeGroup(this, QStringLiteral("fraGlow"), kLeft + first, y, inner - first);
    MakeLabel(fraGlow, QStringLiteral("Radius:"), 0, 0, 44);
    txtGlowRadius = MakeSpin(fraGlow, QStringLiteral("txtGlowRadius"), GlowEffect::kMinRadius,
                             GlowEffect::kMaxRadius, 46, 0);
    lblGlowColor = MakeSwatch(fraGlow, QStringLiteral("lblGlowColor"), 104, 0);
    y += kRowHeight + 6;

    lblWhere = MakeLabel(this, QString(), kLeft, y, inner);
    lblWhere->setObjectName(QStringLiteral("lblWhere"));
    lblWhere->setWordWrap(true);
    lblWhere->setGeometry(kLeft, y, inner, 2 * kRowHeight);
    y += 2 * kRowHeight + 4;

    picPreview = new QLabel(this);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setFrameShape(QFrame::Panel);
    picPreview->setFrameShadow(QFrame::Sunken);
    picPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picPreview->setGeometry(kLeft, y, inner, kPreviewHeight);
    y += kPreviewHeight + 8;

    lblIncrements = MakeLabel(this, QString(), kLeft, y, inner - 190);
    lblIncrements->setObjectName(QStringLiteral("lblIncrements"));
    lblIncrements->setWordWrap(true);
    lblIncrements->setGeometry(kLeft, y, inner - 190, 2 * kRowHeight);
    cmdApply = DialogControls::CommandButton(this, 2, QStringLiteral("Apply proposed increments"),
                                             width - kLeft - 180, y, 180);
    y += 2 * kRowHeight + 2;
    lblClipWarning = MakeLabel(this, QString(), kLeft, y, inner);
    lblClipWarning->setObjectName(QStringLiteral("lblClipWarning"));
    lblClipWarning->setStyleSheet(QStringLiteral("color: #C00000;"));

    const int bottom = size().height();
    DialogControls::MakeOkRow(this, QStringLiteral("Cancel"), QStringLiteral("fraFrames(4)"),
                              bottom - 46, bottom - 35, [this](int index) { OnCommand(index); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { OnCommand(2); });

    const auto changed = [this] {
        if (!loading_) {
            Refresh();
        }
    };
    for (QCheckBox* box : {chkOutline, chkThreeColors, chkShadow, chkGlow}) {
        connect(box, &QCheckBox::toggled, this, changed);
    }
    connect(optSquare, &QRadioButton::toggled, this, changed);
    connect(optTextColor, &QRadioButton::clicked, this, [this, changed] {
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
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, changed);
    }
    for (ColorSwatch* swatch : {lblOutlineColor, lblGradient[0], lblGradient[1], lblGradient[2],
                                lblShadowColor, lblGlowColor}) {
        connect(swatch, &ColorSwatch::ColorChanged, this, changed);
    }
}

void frmEffects::FillControls() {
    WaitCursor wait(*feedback_);
    working_ = *font_;
    try {
        working_.QebGetBitmapWidth();  // measures once; the effects never change the metrics
        antialiased_ = ExportAntialiased(working_, picTemp_);
    } catch (const AppError&) {
        antialiased_ = false;  // the preview reports the failure itself
    }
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
    Refresh();
}

void frmEffects::LoadControls() {
    loading_ = true;
    const EffectSettings& e = working_.Effects;
    chkOutline->setChecked(e.Outline.On);
    txtOutlineWidth->setValue(e.Outline.Width);
    lblOutlineColor->SetColor(e.Outline.Color);
    optSquare->setChecked(!e.Outline.Round);
    optRound->setChecked(e.Outline.Round);
    optTextColor->setChecked(!e.Fill.IsGradient());
    optGradient->setChecked(e.Fill.IsGradient());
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
    EffectSettings e;
    e.Outline.On = chkOutline->isChecked();
    e.Outline.Width = txtOutlineWidth->value();
    e.Outline.Color = lblOutlineColor->Color();
    e.Outline.Round = optRound->isChecked();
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
    lblGradient[2]->setEnabled(optGradient->isChecked() && chkThreeColors->isChecked());
    Global::EnableControl(fraShadow, chkShadow->isChecked());
    Global::EnableControl(fraGlow, chkGlow->isChecked());
}

void frmEffects::Refresh() {
    working_.Effects = ReadControls();
    ApplyEnabling();
    RefreshPreview();
    RefreshIncrements();
}

void frmEffects::RefreshPreview() {
    const int width = picPreview->width() - 2 * picPreview->frameWidth();
    const int height = picPreview->height() - 2 * picPreview->frameWidth();
    try {
        cut_ = EffectsCut{};
        const EncodedProject encoded = EncodeWithEffects(working_, picTemp_, antialiased_, &cut_);
        const QebRenderer renderer(encoded.Font);
        // Small fonts are shown twice as large, so single pixels of the effects can be seen.
        const int textHeight = renderer.TextHeight(working_.SampleText);
        const int scale = textHeight > 0 && textHeight * 2 <= height ? 2 : 1;
        canvas_ = GpCanvas(width / scale, height / scale);
        FillCanvas(canvas_, kPreviewBackground);
        renderer.DrawText(canvas_, kPreviewMargin, kPreviewMargin, working_.SampleText);
        picPreview->setPixmap(QPixmap::fromImage(CanvasImage::ToImage(canvas_, scale)));
        picPreview->setToolTip(QString());
    } catch (const AppError& error) {
        canvas_ = GpCanvas(1, 1);
        picPreview->setPixmap(QPixmap());
        picPreview->setText(QString::fromStdString(error.Message()));
    }
}

void frmEffects::RefreshIncrements() {
    const Increments needed = ProposedIncrements(working_, working_.Effects, cut_);
    const bool clips = cut_.Any();
    lblIncrements->setText(QStringLiteral("Proposed cells: %1.\nCurrent cells: %2.")
                               .arg(IncrementText(needed, working_.Masked),
                                    IncrementText(CurrentIncrements(working_), working_.Masked)));
    cmdApply->setEnabled(!(needed == CurrentIncrements(working_)));
    lblClipWarning->setText(clips ? QStringLiteral("The current increments are too small: the "
                                                   "effects are cut off at the cell borders.")
                                  : QString());
    lblClipWarning->setToolTip(QString::fromStdString(CutWarning(working_, cut_)));
}

void frmEffects::OnCommand(int index) {
    if (index == 0) {
        reject();
        return;
    }
    if (font_ == nullptr) {
        return;
    }
    if (index == 2) {
        try {
            ApplyIncrements(working_, ProposedIncrements(working_, working_.Effects, cut_));
        } catch (const AppError& error) {
            feedback_->Error(Caption(), error.Message());
        }
        Refresh();
        return;
    }
    ::Lettrix& font = *font_;
    font.Effects = ReadControls();
    font.CharWidthInc = working_.CharWidthInc;
    font.CharHeightInc = working_.CharHeightInc;
    font.MaskWidthInc = working_.MaskWidthInc;
    font.MaskHeightInc = working_.MaskHeightInc;
    font.ShadowOX = working_.ShadowOX;
    font.ShadowOY = working_.ShadowOY;
    AdoptShadowDefaults(font);
    accept();
}
