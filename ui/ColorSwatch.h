#pragma once

#include <QLabel>
#include <cstdint>

class ColorChooser;

// A bordered label showing a Windows colour (0x00BBGGRR) as its background. An editable
// swatch opens the colour chooser when clicked and takes the colour it gives back.
class ColorSwatch : public QLabel {
    Q_OBJECT
  public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    int32_t Color() const { return color_; }
    void SetColor(int32_t color);

    // With a chooser the swatch is editable: a hand cursor, and a click opens the chooser
    // on the current colour with its custom-colour part open. The caller owns the chooser.
    void SetChooser(ColorChooser* chooser);

    // Opens the chooser as a click does; nothing without one.
    void Choose();

  signals:
    void ColorChanged(int32_t color);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int32_t color_ = 0;
    ColorChooser* chooser_ = nullptr;
};
