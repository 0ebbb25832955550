#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/GlyphCells.h"
#include "model/GlyphClip.h"
#include "model/Surface.h"
#include "output/GpCanvas.h"
#include "ui/GlyphCanvas.h"

class ColorChooser;
class Feedback;
class GlyphEditor;
class GlyphSession;
class Lettrix;
class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QListWidget;
class QMenuBar;
class QScrollArea;
class QSlider;
class QSpinBox;
class QSplitter;
class QToolBar;
class QToolButton;
class ZoomView;

// "Edit Glyphs": the pixel editor over the open project's strip and mask. The character list,
// one cell enlarged with its guides and its RLE byte cost, the tools, and the console preview
// of the sample text drawn from the edits in memory, encoded as Export writes them, after
// every stroke. The session (edits and history) belongs to the main window; this window only
// shows and drives it.
struct CharSpacingPair {
    int Left = 0;
    int Right = 0;
};

class frmGlyphEditor : public QWidget {
    Q_OBJECT
  public:
    struct Hooks {
        std::function<void()> Save;      // the main window's Save: project and bitmaps
        std::function<void()> Modified;  // the edits changed (the main window's mark follows)
        // Asks for another face, size or style, starting from the one given; false: cancelled.
        std::function<bool(FontSpec&)> ChooseFace;
    };

    frmGlyphEditor(Lettrix& project, GlyphSession& session, Feedback& feedback,
                   ColorChooser& colors, GlyphClip& clip, Hooks hooks, QWidget* parent = nullptr);
    ~frmGlyphEditor() override;

    // The zoom steps of the enlarged cell.
    static const std::vector<int>& ZoomSteps();

    GlyphEditor& Editor();
    GlyphCanvas* Canvas() const { return picCell_; }
    // Everything shown again from the model (after an undo, a reload, a save).
    void RefreshAll();
    // The console screen as last drawn.
    const GpCanvas& Screen() const { return screen_; }
    // The bitmaps changed on disk: reloads them, or asks first when edits are held; true when
    // they had changed.
    bool CheckOutsideChange();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildControls();
    void BuildEditMenu(QMenuBar* menus);
    void BuildGlyphMenu(QMenuBar* menus);
    void BuildViewMenu(QMenuBar* menus);
    QToolBar* BuildToolBar();
    void BuildPalette(QToolBar* tools);
    void BuildPaintOptions(QToolBar* tools);
    void BuildViewOptions(QToolBar* tools);
    void BuildCharList(QSplitter* split);
    void BuildCellArea(QSplitter* split);
    QHBoxLayout* BuildSpacingRow(QWidget* middle);
    void ConnectCanvas();
    void BuildPreviewArea(QSplitter* split);
    QAction* AddAction(QWidget* menu, const QString& text, const QKeySequence& key,
                       const char* name, std::function<void()> run);
    void AddTools(QWidget* bar);
    void FillList();
    void UpdateIcon(size_t k);
    void ShowCurrent();
    void OnChanged();
    void UpdatePreview();
    std::string SampleBytes(bool* ok) const;
    void UpdateCost();
    // Edit under the effects or on the result.
    void SetUnderEffects(bool under);
    void UpdateEffectsControls();
    // Every character's effects worked out again from its glyph (one step).
    void WorkOutEffectsAgain();
    void UpdatePaintControls();
    void UpdateUndoActions();
    void UpdateGuides();
    // The current character's indents before any fixed width: set by hand or measured.
    CharSpacingPair OwnIndents() const;
    void SetIndents(int left, int right);
    void UpdateSpacingControls();
    std::vector<size_t> Chosen() const;
    void Choose(size_t k);
    void StepCharacter(int by);
    int ItemsPerRow() const;
    void SetZoomIndex(int index);
    void StepZoom(int by);
    void FitZoom();
    void Undo();
    // Selects these characters in the list too, beside the current one.
    void ChooseAlso(const std::vector<size_t>& characters);
    void Redo();
    void Copy();
    void Cut();
    void Paste();
    void Delete();
    void CopyImage();
    void ChooseColor();
    void Revert();
    void TakeFromFace();
    void UpdateReference();
    void PreviewClicked(QPoint at);
    void Arrow(int dx, int dy, bool ctrl);
    void Failed(const std::string& what, const std::string& message);

    Lettrix& project_;
    GlyphSession& session_;
    Feedback& feedback_;
    ColorChooser& colors_;
    GlyphClip& clip_;
    Hooks hooks_;
    GpCanvas screen_;
    uint32_t backdrop_ = 0xFFFFFF;  // the console preview's background, 0x00BBGGRR
    int zoomIndex_ = 8;             // 12x

    QListWidget* lstChars_ = nullptr;
    QScrollArea* fraCell_ = nullptr;
    GlyphCanvas* picCell_ = nullptr;
    QLabel* lblCell_ = nullptr;
    QLabel* lblCost_ = nullptr;
    QComboBox* cbxLayer_ = nullptr;
    QLabel* lblEffects_ = nullptr;
    QToolButton* cmdWorkOut_ = nullptr;
    QAction* mnuUnderEffects_ = nullptr;
    QAction* mnuWorkOut_ = nullptr;
    QSpinBox* spnLeft_ = nullptr;
    QSpinBox* spnRight_ = nullptr;
    QToolButton* cmdMeasured_ = nullptr;
    QComboBox* cbxFixed_ = nullptr;
    QComboBox* cbxReference_ = nullptr;
    int lastReference_ = 1;
    std::unique_ptr<GlyphCells> drawn_;  // the typeface's own drawing, for the reference
    QLabel* lblProblem_ = nullptr;
    ZoomView* picPreview_ = nullptr;
    QPlainTextEdit* txtSample_ = nullptr;
    QComboBox* cbxZoom_ = nullptr;
    QComboBox* cbxTarget_ = nullptr;
    QComboBox* cbxMaskView_ = nullptr;
    QSlider* sldLevel_ = nullptr;
    QLabel* lblLevel_ = nullptr;
    QToolButton* cmdPrimary_ = nullptr;
    QToolButton* cmdSecondary_ = nullptr;
    QWidget* fraPalette_ = nullptr;
    std::vector<uint32_t> paletteColors_;  // what fraPalette_'s buttons show
    std::vector<QAction*> tools_;
    QAction* mnuUndo_ = nullptr;
    QAction* mnuRedo_ = nullptr;
    QAction* mnuGrid_ = nullptr;
    bool filling_ = false;
};
