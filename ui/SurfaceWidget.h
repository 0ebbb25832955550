#pragma once

#include <QFrame>

#include "platform/QtSurface.h"

// A control that shows a drawing surface: the surface's bitmap fills the frame's contents and
// follows its size, keeping what was drawn (new area is the surface's BackColor). Drawing goes
// through Surface(); call update() afterwards to show it.
class SurfaceWidget : public QFrame {
    Q_OBJECT
  public:
    explicit SurfaceWidget(QWidget* parent = nullptr);

    QtSurface& Surface() { return surface_; }
    const QtSurface& Surface() const { return surface_; }
    // Gives the surface the frame's inner size now; a hidden widget hears of a resize only
    // when it is shown.
    void FollowSize();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QtSurface surface_;
};
