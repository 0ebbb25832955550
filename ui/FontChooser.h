#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// A small font chooser: face, size, bold, italic, underline, strikethrough and colour, with a
// sample of the choice. The face must be one of the installed ones; the size is any positive
// number of points.
class FontChooser : public QDialog {
    Q_OBJECT
  public:
    explicit FontChooser(QWidget* parent = nullptr);

    void SetFace(const QString& face);
    QString Face() const;
    void SetPointSize(double size);
    // The size as typed or picked; 0 when the box does not hold a positive number.
    double PointSize() const;
    void SetBold(bool on);
    bool Bold() const;
    void SetItalic(bool on);
    bool Italic() const;
    void SetUnderline(bool on);
    bool Underline() const;
    void SetStrikethrough(bool on);
    bool Strikethrough() const;
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    // Without effects the underline, strikethrough and colour choices are hidden.
    void SetEffectsShown(bool shown);

    void accept() override;

  private:
    void PickColor();
    void UpdateSample();

    QComboBox* cbxFace_;
    QComboBox* cbxSize_;
    QCheckBox* chkBold_;
    QCheckBox* chkItalic_;
    QCheckBox* chkUnderline_;
    QCheckBox* chkStrikethrough_;
    QLabel* lblColor_;
    QPushButton* cmdColor_;
    QLabel* lblSample_;
    QColor color_ = Qt::black;
};
