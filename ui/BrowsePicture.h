#pragma once

#include <QLabel>

class QMouseEvent;

// The 16 x 16 browse picture beside a path box: an open-folder icon under a hand cursor that
// reports a click of the left button released over it.
class BrowsePicture : public QLabel {
    Q_OBJECT
  public:
    BrowsePicture(QWidget* parent, const QString& name);

  signals:
    void Clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};
