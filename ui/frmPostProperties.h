#pragma once

#include "ui/FallbackPort.h"
#include "ui/LettrixDialog.h"

class ColorChooser;
class ColorSwatch;
class Feedback;
class QCheckBox;
class QFrame;
class QLineEdit;
class QRadioButton;

// "Postprocessing properties": whether the font is retouched after export, how much larger
// its retouched characters are, and its alpha mask and shadow. Reads the font at its first
// activation; "Ok" resets the postprocessing properties to neutral and then writes what the
// enabled groups hold.
class frmPostProperties : public LettrixDialog {
    Q_OBJECT
  public:
    explicit frmPostProperties(QWidget* parent = nullptr);
    ~frmPostProperties() override;

    // The colour chooser of the shadow colour; the Qt one unless set.
    void SetColorChooser(ColorChooser* chooser);

    // Shows the dialog modally on font; true when the user pressed "Ok" and the font was
    // written. The property is cleared again before returning.
    static bool Edit(QWidget* parent, ::Lettrix& font, Feedback* feedback = nullptr,
                     ColorChooser* chooser = nullptr);

  protected:
    void FillControls() override;

  private:
    void BuildControls();
    void OnCommand(int index);
    // The three enabling rules; each applies to the current state of the controls.
    void ApplyPostprocessRule();
    void ApplyMaskRule();
    void ApplyShadowMaskRule();
    void LoadControls();
    void StoreControls();

    FallbackPort<ColorChooser> colorChooser_;

    QCheckBox* chkPostprocessed = nullptr;
    QFrame* fraPostprocess = nullptr;
    QLineEdit* txtCharWidthInc = nullptr;
    QLineEdit* txtCharHeightInc = nullptr;
    QCheckBox* chkMasked = nullptr;
    QFrame* fraMask = nullptr;
    QRadioButton* optGeneric = nullptr;
    QRadioButton* optShadow = nullptr;
    QFrame* fraShadowMask = nullptr;
    QLineEdit* txtMaskWidthInc = nullptr;
    QLineEdit* txtMaskHeightInc = nullptr;
    QLineEdit* txtShadowOX = nullptr;
    QLineEdit* txtShadowOY = nullptr;
    QLineEdit* txtShadowXPos = nullptr;
    QLineEdit* txtShadowYPos = nullptr;
    ColorSwatch* lblShadowColor = nullptr;
    QCheckBox* chkInvertMask = nullptr;
};
