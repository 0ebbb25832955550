#pragma once

#include <QLabel>
#include <vector>

// A label whose caption leaves runs of spaces for boxes to sit in ("Line separation:" twelve
// spaces "pixels"). The caption stays as written; each run is drawn at least as wide as the
// box in it needs, and the text after it moves along, so the box never covers a word.
class GapLabel : public QLabel {
    Q_OBJECT
  public:
    GapLabel(const QString& caption, QWidget* parent);

    // Runs of three or more spaces, counted from 0.
    int GapCount() const;
    // Where run index starts, in the label's coordinates, and how wide it is drawn.
    int GapLeft(int index) const;
    int GapWidth(int index) const;
    // Draws run index at least width pixels wide.
    void WidenGap(int index, int width);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Part {
        QString text;
        bool gap;
    };
    std::vector<Part> Parts() const;
    // The drawn width of each part, in order.
    std::vector<int> Widths() const;

    std::vector<int> gapWidths_;  // the least width of each run; 0 for its natural width
};
