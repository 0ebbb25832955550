#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

// A picture shown at a whole-number zoom, each pixel a crisp square (no smoothing), with
// optional vertical cell borders between columns.
class ZoomView : public QWidget {
    Q_OBJECT
  public:
    explicit ZoomView(QWidget* parent = nullptr);

    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    // Borders left of each given column (in picture pixels), drawn when shown.
    void SetBorders(std::vector<int> columns, bool shown);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Fit();

    QImage image_;
    int zoom_ = 1;
    std::vector<int> borders_;
    bool bordersShown_ = false;
};
