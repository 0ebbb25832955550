#pragma once

#include <QString>

#include "model/Lettrix.h"
#include "model/StripEffects.h"
#include "output/GpCanvas.h"
#include "platform/QtSurface.h"
#include "ui/FallbackPort.h"
#include "ui/LettrixDialog.h"

class ColorChooser;
class ColorSwatch;
class Feedback;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Effects": outline, fill, drop shadow and glow of a postprocessed font, built into the
// bitmaps for retouching when they are generated. Works on a copy of the font and shows, on
// every change, the sample text as the console will draw the exported font. It proposes the
// increments the effects need and applies them with one click, and warns while the current ones
// cut the effects off. "Ok" writes the effects (and increments applied) into the font; for a
// shadow-mask font the shadow's offset and colour become its default shadow.
class frmEffects : public LettrixDialog {
    Q_OBJECT
  public:
    explicit frmEffects(QWidget* parent = nullptr);
    ~frmEffects() override;

    void SetColorChooser(ColorChooser* chooser);

    // Shows the dialog modally on font; true when the user pressed "Ok" and the font was
    // written.
    static bool Edit(QWidget* parent, ::Lettrix& font, Feedback* feedback = nullptr,
                     ColorChooser* chooser = nullptr);

    // What the preview shows now: the sample text drawn with the encoded font.
    const GpCanvas& PreviewCanvas() const { return canvas_; }
    // The copy the dialog edits.
    const ::Lettrix& Working() const { return working_; }

    // The console background the preview draws on (0x00BBGGRR).
    static constexpr uint32_t kPreviewBackground = 0x604830;

  protected:
    void FillControls() override;

  private:
    void BuildControls();
    void BuildOutlineRow(QGridLayout* grid, int row);
    void BuildFillRow(QGridLayout* grid, int row);
    void BuildShadowRow(QGridLayout* grid, int row);
    void BuildGlowRow(QGridLayout* grid, int row);
    void ConnectChanges();
    // "Apply proposed increments": the working copy takes the increments the effects need.
    void ApplyProposedIncrements();
    // "Ok": the font takes the effects and increments, and the dialog closes.
    void WriteAndClose();
    void LoadControls();
    EffectSettings ReadControls() const;
    void ApplyEnabling();
    // Reads the controls into the copy and redraws the preview and the increments.
    void Refresh();
    void RefreshPreview();
    void RefreshIncrements();

    FallbackPort<ColorChooser> colorChooser_;
    ::Lettrix working_;
    QtSurface picTemp_;
    bool antialiased_ = false;
    bool loading_ = false;
    GpCanvas canvas_{1, 1};
    EffectsCut cut_;  // what the effects drawn in the preview left out

    QCheckBox* chkOutline = nullptr;
    QFrame* fraOutline = nullptr;
    QSpinBox* txtOutlineWidth = nullptr;
    ColorSwatch* lblOutlineColor = nullptr;
    QRadioButton* optSquare = nullptr;
    QRadioButton* optRound = nullptr;

    QRadioButton* optTextColor = nullptr;
    QRadioButton* optGradient = nullptr;
    QFrame* fraGradient = nullptr;
    ColorSwatch* lblGradient[3] = {};
    QCheckBox* chkThreeColors = nullptr;

    QCheckBox* chkShadow = nullptr;
    QFrame* fraShadow = nullptr;
    QSpinBox* txtShadowX = nullptr;
    QSpinBox* txtShadowY = nullptr;
    ColorSwatch* lblShadowColor = nullptr;
    QSpinBox* txtShadowSoftness = nullptr;

    QCheckBox* chkGlow = nullptr;
    QFrame* fraGlow = nullptr;
    QSpinBox* txtGlowRadius = nullptr;
    ColorSwatch* lblGlowColor = nullptr;

    QLabel* lblWhere = nullptr;
    QLabel* picPreview = nullptr;
    QLabel* lblIncrements = nullptr;
    QLabel* lblClipWarning = nullptr;
    QPushButton* cmdApply = nullptr;
};
