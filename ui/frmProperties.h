#pragma once

#include <string>

#include "ui/ColorSwatch.h"
#include "ui/FallbackPort.h"
#include "ui/LettrixDialog.h"

class ColorChooser;
class Feedback;
class NumericBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Font properties": the font's display name, C variable name, GP32 file name, extra
// separations, transparent colour and style classes. Shows the face, size, colour and styles
// read-only. Reads the font at its first activation and writes it back only on "Ok".
class frmProperties : public LettrixDialog {
    Q_OBJECT
  public:
    explicit frmProperties(QWidget* parent = nullptr);
    ~frmProperties() override;

    // The colour chooser of the transparent colour; the Qt one unless set.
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
    void LoadControls();
    void StoreControls();
    // The names that follow the font's settings while the user types.
    void FollowNames();
    void FollowGP32FileName();
    std::string DefaultVariableName() const;
    std::string DefaultGP32FileName() const;

    FallbackPort<ColorChooser> colorChooser_;

    QLineEdit* txtName = nullptr;
    QLineEdit* txtTTFName = nullptr;
    QLineEdit* txtSize = nullptr;
    ColorSwatch* lblColor = nullptr;
    QFrame* fraStyle = nullptr;
    QCheckBox* chkBold = nullptr;
    QCheckBox* chkItalic = nullptr;
    QCheckBox* chkUnderline = nullptr;
    QCheckBox* chkStrikethrough = nullptr;
    QLineEdit* txtVariableName = nullptr;
    QLineEdit* txtGP32FileName = nullptr;
    QLineEdit* txtCharSepExtra = nullptr;
    QLineEdit* txtLineSepExtra = nullptr;
    NumericBox* charSepBox_ = nullptr;
    NumericBox* lineSepBox_ = nullptr;
    ColorSwatch* lblTransColor = nullptr;
    QCheckBox* chkProportional = nullptr;
    QCheckBox* chkSerif = nullptr;
    QCheckBox* chkScript = nullptr;
    class AnsiTextGuard* nameGuard_ = nullptr;
    class AnsiTextGuard* variableGuard_ = nullptr;
    class AnsiTextGuard* gp32Guard_ = nullptr;
};
