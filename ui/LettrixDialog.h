#pragma once

#include "ui/ModalDialog.h"

class Lettrix;

// A modal dialog on one font the caller owns: fills its controls from the font at the first
// activation, and closes at once, as cancelled, when it is shown without one.
class LettrixDialog : public ModalDialog {
    Q_OBJECT
  public:
    using ModalDialog::ModalDialog;

    // The font shown; the caller owns it and assigns it before showing the dialog.
    ::Lettrix* Lettrix() const { return font_; }
    void SetLettrix(::Lettrix* font) { font_ = font; }

    // Shows the dialog modally on font; true when it was accepted. The property is cleared
    // again before returning.
    bool ExecOn(::Lettrix& font);

  protected:
    void OnFirstActivation() override;
    // Fills the controls from the font, which is set.
    virtual void FillControls() = 0;

    ::Lettrix* font_ = nullptr;
};
