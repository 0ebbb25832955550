#pragma once

#include <QDialog>
#include <string>

#include "ui/FallbackPort.h"

class DialogFeedback;
class Feedback;
class QShowEvent;

// A fixed-size modal dialog as the program's windows have it: the classic look, messages and
// the wait cursor through a Feedback port, and centred on the screen at its first activation,
// when it fills its controls.
class ModalDialog : public QDialog {
    Q_OBJECT
  public:
    ModalDialog(QWidget* parent, const QString& name, const QString& title, int widthTwips,
                int heightTwips);
    // A dialog laid out by Qt layouts, sized by them (DialogLook::SetUpLaidOutDialog).
    ModalDialog(QWidget* parent, const QString& name, const QString& title);
    ~ModalDialog() override;

    // Where the wait cursor and messages go; the Qt message boxes unless set.
    void SetFeedback(Feedback* feedback);

  protected:
    void showEvent(QShowEvent* event) override;
    // Runs once, at the first showing, after the dialog is centred.
    virtual void OnFirstActivation() = 0;
    // The title of the message boxes: the dialog's own.
    std::string Caption() const;

    // Passes everything on to the feedback set, titling the messages of shared operations
    // with this dialog's caption.
    FallbackPort<Feedback> feedback_;

  private:
    DialogFeedback* captioned_;  // what feedback_ holds
    bool activated_ = false;
};
