#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/GpCanvas.h"
#include "output/QebFigures.h"
#include "output/QebReader.h"
#include "ui/FallbackPort.h"

class ColorChooser;
class Feedback;
class FileChooser;
class QCheckBox;
class QComboBox;
class FitMarks;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class ZoomView;

// "QEB Font Viewer": a decoded QEB font as it ships and as a GP32 program draws it. The strip
// and the mask as stored (cell borders and fringe pixels on demand), the character table, the
// header, a 320 x 240 console screen with a sample text, background and shadow position, and
// what the font costs in bytes. Used for QEB files and, through the project preview, for the
// font the open project exports.
class frmViewer : public QWidget {
    Q_OBJECT
  public:
    // The most characters Load text takes from a file: a translation of thousands of lines,
    // while every keystroke still redraws and rechecks the whole box at once.
    static constexpr size_t SampleLimit = 250000;

    explicit frmViewer(QWidget* parent = nullptr);
    ~frmViewer() override;

    void SetFeedback(Feedback* feedback);
    void SetFileChooser(FileChooser* chooser);
    void SetColorChooser(ColorChooser* chooser);

    // Shows a font. title (code-page text) names it in the caption, its control characters
    // escaped; textColor is a project's Color as a GP32 word, which decides the fringe, or
    // nothing for a file (its most frequent colour). fileSize is the length of its bytes.
    void SetFont(QebFont font, size_t fileSize, const std::string& title,
                 std::optional<uint16_t> textColor);
    // Reads a QEB file and shows it; a file the reader refuses is reported with its message
    // and leaves the viewer as it was. False then.
    bool OpenFile(const std::string& path);
    // "Open QEB font...": chooses a file and shows it.
    void ChooseAndOpen();
    // A note shown above the font (characters drawn from another typeface, say).
    void ShowProblem(const std::string& message);
    // A failure in place of a font (the project preview's encoding failed): nothing of the
    // font shown before is left, the caption names title (code-page text).
    void ShowFailure(const std::string& title, const std::string& message);

    // The sample text drawn on the screen, as typed.
    void SetSampleText(const QString& text);
    const QebFont& Font() const { return font_; }
    // The console screen as last drawn.
    const GpCanvas& Screen() const { return canvas_; }
    bool HasFont() const { return hasFont_; }

    // "Save picture...": the screen as a PNG file at its own size. False when nothing was
    // written (cancelled, or the failure was reported).
    bool SavePicture();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildControls();
    QWidget* BuildScreenPage();
    QWidget* BuildStripPage();
    void FillTables();
    void FillCharTable(const std::vector<QebCharShare>& shares);
    void FillHeaderTable();
    void FillByteTable(const std::vector<QebCharShare>& shares);
    void DrawStrip();
    void DrawScreen();
    void LoadText();
    void ChooseBackColor();
    void ChooseBackPicture();
    void ClearBackPicture();

    FallbackPort<Feedback> feedback_;
    FallbackPort<FileChooser> dlgFile_;
    FallbackPort<ColorChooser> dlgColor_;

    QebFont font_;
    bool hasFont_ = false;
    size_t fileSize_ = 0;
    std::optional<uint16_t> textColor_;
    GpCanvas canvas_;
    uint32_t background_ = 0xFFFFFF;
    ArgbPicture picture_;

    QTabWidget* tabViewer_ = nullptr;
    QLabel* lblProblem_ = nullptr;
    ZoomView* picScreen_ = nullptr;
    QPlainTextEdit* txtSample_ = nullptr;
    QLabel* lblTextError_ = nullptr;
    QCheckBox* chkFit_ = nullptr;  // marks the sample lines that do not fit
    QListWidget* lstFit_ = nullptr;
    std::unique_ptr<FitMarks> fitMarks_;
    QComboBox* cbxZoom_ = nullptr;
    QSpinBox* spnShadowX_ = nullptr;
    QSpinBox* spnShadowY_ = nullptr;
    ZoomView* picStrip_ = nullptr;
    ZoomView* picMask_ = nullptr;
    QLabel* lblMask_ = nullptr;
    QWidget* fraMask_ = nullptr;  // the mask's scroll area
    QComboBox* cbxStripZoom_ = nullptr;
    QCheckBox* chkBorders_ = nullptr;
    QCheckBox* chkFringe_ = nullptr;
    QTableWidget* tblChars_ = nullptr;
    QTableWidget* tblHeader_ = nullptr;
    QTableWidget* tblBytes_ = nullptr;
    bool placed_ = false;  // kept on the screen since it was last shown, frame included
};
