#pragma once

#include <QObject>

// Keeps the program in view while a modal window waits for an answer. Some window managers
// (openbox among them) give every window a minimise button, whatever it asks for, and
// minimise a dialog together with the window it belongs to; with no task bar the screen is
// then empty and the program waits for a dialog nobody can see. While a modal window is open,
// a window of the program that gets minimised is shown again at once, the modal one on top.
// Minimising the main window with no modal window open is left alone.
class ModalMinimizeGuard : public QObject {
    Q_OBJECT
  public:
    // Watches every window of the application for as long as it lives.
    ModalMinimizeGuard();
    ~ModalMinimizeGuard() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Restore();

    bool pending_ = false;
};
