#pragma once

#include <QDialog>
#include <memory>

class ColorChooser;
class ColorSwatch;
class Feedback;
class Lettrix;
class NumericBox;
class QCheckBox;
class QFrame;
class QLineEdit;
class QRadioButton;

// "Postprocessing properties": whether the font is retouched after export, how much larger
// its retouched characters are, and its alpha mask and shadow. Reads the font at its first
// activation; "Ok" resets the postprocessing properties to neutral and then writes what the
// enabled groups hold.
class frmPostProperties : public QDialog {
    Q_OBJECT
  public:
    explicit frmPostProperties(QWidget* parent = nullptr);
    ~frmPostProperties() override;

    // The font edited; the caller owns it and assigns it before showing the dialog.
    ::Lettrix* Lettrix() const { return font_; }
    void SetLettrix(::Lettrix* font) { font_ = font; }

    // Where the wait cursor goes; the Qt one unless set.
    void SetFeedback(Feedback* feedback);
    // The colour chooser of the shadow colour; the Qt one unless set.
    void SetColorChooser(ColorChooser* chooser);

    // Shows the dialog modally on font; true when the user pressed "Ok" and the font was
    // written. The property is cleared again before returning.
    static bool Edit(QWidget* parent, ::Lettrix& font, Feedback* feedback = nullptr,
                     ColorChooser* chooser = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildControls();
    void OnCommand(int index);
    // The three enabling rules; each applies to the current state of the controls.
    void ApplyPostprocessRule();
    void ApplyMaskRule();
    void ApplyShadowMaskRule();
    void LoadControls();
    void StoreControls();

    ::Lettrix* font_ = nullptr;
    bool activated_ = false;
    std::unique_ptr<Feedback> ownFeedback_;
    Feedback* feedback_ = nullptr;
    std::unique_ptr<ColorChooser> ownChooser_;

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
