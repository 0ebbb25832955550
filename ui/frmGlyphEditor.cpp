/*
 * Runs the window that edits a font's glyphs: a character list, a zoomed cell canvas and a console
 * preview, all driving the GlyphEditor that the session holds. The editor owns the current
 * character and the pixels; the controls mirror it. Most edits end in OnChanged, which redraws the
 * chosen characters, the preview and the undo menu and calls the Modified hook, while undo, redo,
 * a change of layer and changes from outside redraw everything through RefreshAll. While code
 * writes to controls it sets filling_, so that their signals are not taken for user edits. The
 * flag is a plain bool, so methods that set it must not be nested.
 */
#include "ui/frmGlyphEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "model/AppError.h"
#include "model/CellEffects.h"
#include "model/Feedback.h"
#include "model/GlyphColors.h"
#include "model/GlyphEditor.h"
#include "model/Lettrix.h"
#include "output/CellCost.h"
#include "output/QebReader.h"
#include "output/QebRenderer.h"
#include "output/QebWriter.h"
#include "platform/Ansi.h"
#include "platform/CanvasImage.h"
#include "platform/PreviewSettings.h"
#include "ui/Choosers.h"
#include "ui/GlyphSession.h"
#include "ui/ZoomView.h"

namespace {

// Each cell pixel becomes a 2 x 2 block in the list, so a cell of 24 x 28 just fills the 48 x 56
// icon size set in FillList. QIcon scales a larger one down to fit.
constexpr int kIconZoom = 2;
// Only the starting zoom of the preview. PreviewClicked asks the view for its zoom instead of
// using this constant, so clicks still land right if the view's zoom is changed.
constexpr int kPreviewZoom = 2;
const QSize kItemSize(68, 80);  // a character in the list, inside its grid cell
// Marks a clipboard image as a copy made by this process, so pasting it here takes the exact
// pixels (colour and mask levels) rather than the picture. Another running Glyphwright's copy
// carries its own process id, and is pasted as the picture it holds.
const char* const kClipMime = "application/x-glyphwright-glyph";

// The process id as decimal text. Copy stores it beside the picture and Paste compares the bytes,
// so both must use this one function.
QByteArray OwnClipMark() {
    return QByteArray::number(QCoreApplication::applicationPid());
}

// Colours are packed with red in the lowest byte, so 0x0000FF is pure red and 0xFF0000 pure blue.
// Snap runs first, so icons, swatches and copied pictures show the snapped colour and not the raw
// value given.
QColor Shown(uint32_t color) {
    const uint32_t c = GlyphColors::Snap(color);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The reverse packing of Shown, without Snap and without alpha: red 0x12, green 0x34, blue 0x56
// give 0x563412.
uint32_t FromQColor(const QColor& color) {
    return static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
           static_cast<uint32_t>(color.blue()) << 16;
}

// Pixels of zero width or height give a null QImage and the loops do nothing; UpdateIcon relies on
// this to recognise a cell without columns.
QImage StripImage(const PixelImage& pixels) {
    QImage image(pixels.Width, pixels.Height, QImage::Format_RGB32);
    for (int y = 0; y < pixels.Height; ++y) {
        for (int x = 0; x < pixels.Width; ++x) {
            image.setPixelColor(x, y, Shown(pixels.At(x, y)));
        }
    }
    return image;
}

// The conversion to RGB32 drops alpha and brings indexed or deeper formats to one layout. Paste
// therefore looks up see-through pixels in the source picture again, since they cannot be told
// apart in this result.
PixelImage PixelsOf(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    PixelImage pixels(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pixels.Set(x, y, FromQColor(image.pixelColor(x, y)));
        }
    }
    return pixels;
}

// The text colour and the colours of the effects that are on, which a retouch most often needs.
std::vector<uint32_t> FontColors(const Lettrix& project) {
    const EffectSettings& effects = project.Effects;
    std::vector<uint32_t> colors;
    // The project stores colours as signed 32-bit numbers and the editor uses unsigned ones; the
    // cast keeps the bits. Nothing here removes a colour that two effects share.
    const auto add = [&colors](int32_t color) { colors.push_back(static_cast<uint32_t>(color)); };
    add(project.Color);
    if (effects.Outline.On) {
        add(effects.Outline.Color);
    }
    for (int32_t color : effects.Fill.Gradient) {
        add(color);
    }
    if (effects.Shadow.On) {
        add(effects.Shadow.Color);
    }
    if (effects.Glow.On) {
        add(effects.Glow.Color);
    }
    return colors;
}

// White, unless the text is near white and no outline or glow sets it off: it would vanish.
uint32_t DefaultBackdrop(const Lettrix& project) {
    const auto text = static_cast<uint32_t>(project.Color);
    // All three channels must reach 0xE0 (224): 0xF0F0F0 counts as near white, but yellow,
    // 0x00FFFF, does not, because its blue is 0.
    const bool nearWhite =
        (text & 0xFF) >= 0xE0 && ((text >> 8) & 0xFF) >= 0xE0 && ((text >> 16) & 0xFF) >= 0xE0;
    // A shadow alone does not count: white text with only a shadow gets the black backdrop, while
    // white text with an outline keeps the white one.
    const bool setOff = project.Effects.Outline.On || project.Effects.Glow.On;
    return nearWhite && !setOff ? 0x000000 : 0xFFFFFF;
}

QPixmap Swatch(uint32_t color) {
    QPixmap pixmap(18, 18);
    pixmap.fill(Shown(color));
    QPainter painter(&pixmap);
    // The black frame keeps a white or pale colour visible on the button. A one-pixel pen draws
    // the right and bottom edges at x + width and y + height, so 17 by 17 just covers the 18 by 18
    // pixmap.
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 17, 17);
    return pixmap;
}

}  // namespace

// zoomIndex_ and the rows of cbxZoom_ are positions in this list. It must stay in ascending order:
// StepZoom moves by position and FitZoom keeps the last step that fits.
const std::vector<int>& frmGlyphEditor::ZoomSteps() {
    static const std::vector<int> steps{1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 24, 32};
    return steps;
}

// Qt::Window makes this a window of its own even when it has a parent.
frmGlyphEditor::frmGlyphEditor(Lettrix& project, GlyphSession& session, Feedback& feedback,
                               ColorChooser& colors, GlyphClip& clip, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window),
      project_(project),
      session_(session),
      feedback_(feedback),
      colors_(colors),
      clip_(clip),
      hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("frmGlyphEditor"));
    // Window titles are plain text: the name shows as it is, '&' and '<' included.
    setWindowTitle(tr("Edit Glyphs - %1").arg(Ansi::FromAnsi(project.Name())));
    // Must be set before RefreshAll below, which passes the backdrop to the canvas and fills the
    // preview with it.
    backdrop_ = DefaultBackdrop(project);
    // The order matters: FillList needs the list widget that BuildControls creates, and RefreshAll
    // needs both the list's items and all the controls.
    BuildControls();
    FillList();
    RefreshAll();
    resize(1260, 720);
}

frmGlyphEditor::~frmGlyphEditor() = default;

GlyphEditor& frmGlyphEditor::Editor() {
    return session_.Editor();
}

// Creates an action owned by this window, puts it in the given menu or toolbar and returns it for
// further setup. An empty key leaves it without a shortcut.
QAction* frmGlyphEditor::AddAction(QWidget* menu, const QString& text, const QKeySequence& key,
                                   const char* name, std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // The key works from any widget in this window. Plain letters can serve as keys although
        // there is a text box: while txtSample_ has the focus, Qt's text edit claims printable
        // keys before shortcuts are looked up, so an X typed there goes into the text and does not
        // swap colours.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    menu->addAction(action);
    addAction(action);  // reachable by its key wherever the focus is in this window
    return action;
}

// The order of this table must follow the values of ToolKind: UpdatePaintControls takes the
// position in tools_ as the tool's kind when it decides which button is down. A tool inserted out
// of order would light the wrong button.
void frmGlyphEditor::AddTools(QWidget* bar) {
    struct Tool {
        ToolKind kind;
        const char* text;
        const char* name;
    };
    const Tool tools[] = {
        {ToolKind::Pencil, "Pencil", "cmdToolPencil"},
        {ToolKind::Eraser, "Eraser", "cmdToolEraser"},
        {ToolKind::Line, "Line", "cmdToolLine"},
        {ToolKind::Rectangle, "Rectangle", "cmdToolRectangle"},
        {ToolKind::Fill, "Fill", "cmdToolFill"},
        {ToolKind::Picker, "Picker", "cmdToolPicker"},
        {ToolKind::Selection, "Select", "cmdToolSelection"},
    };
    for (const Tool& tool : tools) {
        // The key comes from the tool object, so the shortcut and the tooltip cannot disagree with
        // each other.
        const char key = Editor().ToolOf(tool.kind).Key();
        const ToolKind kind = tool.kind;
        QAction* action =
            AddAction(bar, tr(tool.text), QKeySequence(QChar(key)), tool.name, [this, kind] {
                Editor().SetTool(kind);
                // A click toggles a checkable action, so clicking the tool already in use would
                // release its button. This sets the check marks again from the editor's actual
                // tool.
                UpdatePaintControls();
            });
        action->setCheckable(true);
        action->setToolTip(tr("%1 (%2)").arg(tr(tool.text)).arg(QChar(key)));
        tools_.push_back(action);
    }
}

// The menus are built before the canvas and the combo boxes exist. That works because their
// handlers read picCell_ and cbxReference_ only when triggered; a menu builder must not use those
// members directly.
void frmGlyphEditor::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    BuildEditMenu(menus);
    BuildGlyphMenu(menus);
    BuildViewMenu(menus);
    layout->addWidget(BuildToolBar());

    auto* split = new QSplitter(Qt::Horizontal, this);
    BuildCharList(split);
    BuildCellArea(split);
    BuildPreviewArea(split);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 2);
    split->setSizes({170, 420, 670});  // two columns of the list, the screen at its zoom
    layout->addWidget(split, 1);
}

void frmGlyphEditor::BuildEditMenu(QMenuBar* menus) {
    QMenu* mnuEdit = menus->addMenu(tr("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuGlyphEdit"));
    mnuUndo_ = AddAction(mnuEdit, tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), "mnuUndo",
                         [this] { Undo(); });
    mnuRedo_ = AddAction(mnuEdit, tr("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), "mnuRedo",
                         [this] { Redo(); });
    AddAction(mnuEdit, tr("Redo (Ctrl+Shift+Z)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
              "mnuRedoShift", [this] { Redo(); })
        ->setVisible(false);
    mnuEdit->addSeparator();
    AddAction(mnuEdit, tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), "mnuCut", [this] { Cut(); });
    AddAction(mnuEdit, tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), "mnuCopy",
              [this] { Copy(); });
    AddAction(mnuEdit, tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), "mnuPaste",
              [this] { Paste(); });
    AddAction(mnuEdit, tr("&Delete"), QKeySequence(Qt::Key_Delete), "mnuDelete",
              [this] { Delete(); });
    AddAction(mnuEdit, tr("Select &all"), QKeySequence(Qt::CTRL | Qt::Key_A), "mnuSelectAll",
              [this] {
                  // Selecting changes no pixels, so the canvas is simply repainted; OnChanged is
                  // left out and the project is not reported as modified.
                  Editor().SelectAll();
                  picCell_->update();
              });
    // As image editors drop a selection; the arrows then move between characters again.
    AddAction(mnuEdit, tr("D&eselect"), QKeySequence(Qt::CTRL | Qt::Key_D), "mnuDeselect", [this] {
        Editor().ClearSelection();
        picCell_->update();
    })->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_D), QKeySequence(Qt::Key_Escape)});
    AddAction(mnuEdit, tr("Copy cell as &image"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
              "mnuCopyImage", [this] { CopyImage(); });
    mnuEdit->addSeparator();
    AddAction(mnuEdit, tr("&Save project and bitmaps"), QKeySequence(Qt::CTRL | Qt::Key_S),
              "mnuSave", [this] {
                  // The hook is optional, and the refresh after it runs whether or not one is set.
                  if (hooks_.Save) {
                      hooks_.Save();
                  }
                  RefreshAll();
              });
}

void frmGlyphEditor::BuildGlyphMenu(QMenuBar* menus) {
    QMenu* mnuGlyph = menus->addMenu(tr("&Glyph"));
    mnuGlyph->setObjectName(QStringLiteral("mnuGlyph"));
    // Wraps an editor call so that OnChanged follows it. Commands that change pixels need this, or
    // the list, the preview and the undo menu would show the old state. Revert and TakeFromFace
    // are not wrapped because they call OnChanged themselves.
    const auto change = [this](std::function<void()> run) {
        return [this, run = std::move(run)] {
            run();
            OnChanged();
        };
    };
    AddAction(mnuGlyph, tr("Shift &left"), QKeySequence(Qt::CTRL | Qt::Key_Left), "mnuShiftLeft",
              change([this] { Editor().Shift(Chosen(), -1, 0); }));
    AddAction(mnuGlyph, tr("Shift &right"), QKeySequence(Qt::CTRL | Qt::Key_Right), "mnuShiftRight",
              change([this] { Editor().Shift(Chosen(), 1, 0); }));
    AddAction(mnuGlyph, tr("Shift &up"), QKeySequence(Qt::CTRL | Qt::Key_Up), "mnuShiftUp",
              change([this] { Editor().Shift(Chosen(), 0, -1); }));
    AddAction(mnuGlyph, tr("Shift &down"), QKeySequence(Qt::CTRL | Qt::Key_Down), "mnuShiftDown",
              change([this] { Editor().Shift(Chosen(), 0, 1); }));
    AddAction(mnuGlyph, tr("Flip &horizontally"), QKeySequence(Qt::SHIFT | Qt::Key_H), "mnuFlipH",
              change([this] { Editor().FlipHorizontal(Chosen()); }));
    AddAction(mnuGlyph, tr("Flip &vertically"), QKeySequence(Qt::SHIFT | Qt::Key_V), "mnuFlipV",
              change([this] { Editor().FlipVertical(Chosen()); }));
    AddAction(mnuGlyph, tr("&Clear"), QKeySequence(Qt::CTRL | Qt::Key_Delete), "mnuClear",
              change([this] { Editor().Clear(Chosen()); }));
    AddAction(mnuGlyph, tr("Re&vert to the typeface"), QKeySequence(Qt::CTRL | Qt::Key_R),
              "mnuRevert", [this] { Revert(); });
    AddAction(mnuGlyph, tr("&Take from another face..."), QKeySequence(Qt::CTRL | Qt::Key_T),
              "mnuTakeFace", [this] { TakeFromFace(); });
    // The new mode is taken from the editor and not from the action's check mark, which Qt has
    // already flipped by the time the handler runs. When SetUnderEffects refuses, it calls
    // UpdateEffectsControls, which puts the mark back.
    mnuUnderEffects_ =
        AddAction(mnuGlyph, tr("Edit under the &effects"), QKeySequence(Qt::CTRL | Qt::Key_E),
                  "mnuUnderEffects", [this] { SetUnderEffects(!Editor().UnderEffects()); });
    mnuUnderEffects_->setCheckable(true);
    mnuWorkOut_ = AddAction(mnuGlyph, tr("Work out the effects a&gain for every character"),
                            QKeySequence(), "mnuWorkOut", [this] { WorkOutEffectsAgain(); });
    mnuGlyph->addSeparator();
    // Swapping colours or stepping the level changes what the next stroke paints, not the glyph,
    // so only the paint controls are brought up to date.
    AddAction(mnuGlyph, tr("S&wap colours"), QKeySequence(Qt::Key_X), "mnuSwap", [this] {
        Editor().SwapColors();
        UpdatePaintControls();
    });
    AddAction(mnuGlyph, tr("Level do&wn"), QKeySequence(Qt::Key_BracketLeft), "mnuLevelDown",
              [this] {
                  Editor().StepLevel(-1);
                  UpdatePaintControls();
              });
    AddAction(mnuGlyph, tr("Level u&p"), QKeySequence(Qt::Key_BracketRight), "mnuLevelUp", [this] {
        Editor().StepLevel(1);
        UpdatePaintControls();
    });
    AddAction(mnuGlyph, tr("C&olour..."), QKeySequence(Qt::Key_C), "mnuColor",
              [this] { ChooseColor(); });
}

void frmGlyphEditor::BuildViewMenu(QMenuBar* menus) {
    QMenu* mnuView = menus->addMenu(tr("&View"));
    mnuView->setObjectName(QStringLiteral("mnuGlyphView"));
    AddAction(mnuView, tr("Zoom &in"), QKeySequence(Qt::Key_Plus), "mnuZoomIn",
              [this] { StepZoom(1); });
    AddAction(mnuView, tr("Zoom &out"), QKeySequence(Qt::Key_Minus), "mnuZoomOut",
              [this] { StepZoom(-1); });
    for (const auto& [key, name, by] :
         {std::tuple{QKeySequence(Qt::Key_Equal), "mnuZoomInEqual", 1},
          std::tuple{QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), "mnuZoomInPad", 1},
          std::tuple{QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), "mnuZoomOutPad", -1},
          std::tuple{QKeySequence(Qt::CTRL | Qt::Key_Plus), "mnuZoomInCtrl", 1},
          std::tuple{QKeySequence(Qt::CTRL | Qt::Key_Equal), "mnuZoomInCtrlEqual", 1},
          std::tuple{QKeySequence(Qt::CTRL | Qt::Key_Minus), "mnuZoomOutCtrl", -1}}) {
        // The handler needs a copy of its own, because a structured binding cannot be captured by
        // name before C++20.
        const int step = by;
        AddAction(mnuView, QString(), key, name, [this, step] {
            StepZoom(step);
        })->setVisible(false);
    }
    AddAction(mnuView, tr("Preview &background..."), QKeySequence(), "mnuBackdrop", [this] {
        // What the console preview and the blended mask view draw the text over.
        colors_.Color = static_cast<int32_t>(backdrop_);
        colors_.Flags = ColorChooser::RGBInit | ColorChooser::FullOpen;
        if (colors_.ShowColor()) {
            // Keeps the three colour bytes only, so that whatever the chooser leaves in the top
            // byte does not get into the backdrop.
            backdrop_ = static_cast<uint32_t>(colors_.Color) & 0xFFFFFF;
            // The canvas receives the backdrop as part of its guides, so the guides must be sent
            // again before the repaint; the preview reads backdrop_ itself.
            UpdateGuides();
            picCell_->update();
            UpdatePreview();
        }
    });
    AddAction(mnuView, tr("&Fit the cell"), QKeySequence(Qt::CTRL | Qt::Key_0), "mnuZoomFit",
              [this] { FitZoom(); });
    mnuGrid_ = AddAction(mnuView, tr("&Grid"), QKeySequence(Qt::SHIFT | Qt::Key_G), "mnuGrid",
                         [this] { picCell_->SetGrid(mnuGrid_->isChecked()); });
    mnuGrid_->setCheckable(true);
    // setChecked emits toggled but not triggered, so the handler above does not run and picCell_,
    // which does not exist yet, is not touched. The mark is therefore right only as long as the
    // canvas starts with its grid shown.
    mnuGrid_->setChecked(true);
    AddAction(mnuView, tr("&Reference layer"), QKeySequence(Qt::Key_R), "mnuReference", [this] {
        // R shows and hides the reference chosen last (the typeface's drawing at first).
        const int shown = cbxReference_->currentIndex();
        // lastReference_ is at least 1 here: if it is still 0, row 1, the typeface's drawing, is
        // shown. Setting the index from code does not emit activated, hence the explicit
        // UpdateReference that follows.
        cbxReference_->setCurrentIndex(shown == 0 ? std::max(1, lastReference_) : 0);
        UpdateReference();
    });
}

QToolBar* frmGlyphEditor::BuildToolBar() {
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("barTools"));
    AddTools(tools);
    tools->addSeparator();
    BuildPalette(tools);
    tools->addSeparator();
    BuildPaintOptions(tools);
    BuildViewOptions(tools);
    return tools;
}

void frmGlyphEditor::BuildPalette(QToolBar* tools) {
    cmdPrimary_ = new QToolButton(this);
    cmdPrimary_->setObjectName(QStringLiteral("cmdPrimary"));
    cmdPrimary_->setToolTip(tr("Colour of the left button (click to choose, X swaps)"));
    connect(cmdPrimary_, &QToolButton::clicked, this, [this] { ChooseColor(); });
    tools->addWidget(cmdPrimary_);
    cmdSecondary_ = new QToolButton(this);
    cmdSecondary_->setObjectName(QStringLiteral("cmdSecondary"));
    cmdSecondary_->setToolTip(tr("Colour of the right button"));
    // A click here swaps the two colours, so the right button's colour moves to the left button,
    // where it can be changed with the chooser.
    connect(cmdSecondary_, &QToolButton::clicked, this, [this] {
        Editor().SwapColors();
        UpdatePaintControls();
    });
    tools->addWidget(cmdSecondary_);
    fraPalette_ = new QWidget(this);
    fraPalette_->setObjectName(QStringLiteral("fraPalette"));
    // A layout made with a widget as its parent installs itself there and belongs to it. It stays
    // empty until UpdatePaintControls fills it with colour buttons.
    new QHBoxLayout(fraPalette_);
    fraPalette_->layout()->setContentsMargins(0, 0, 0, 0);
    fraPalette_->layout()->setSpacing(1);
    tools->addWidget(fraPalette_);
}

void frmGlyphEditor::BuildPaintOptions(QToolBar* tools) {
    cbxTarget_ = new QComboBox(this);
    cbxTarget_->setObjectName(QStringLiteral("cbxTarget"));
    cbxTarget_->addItems({tr("Colour and mask"), tr("Colour only"), tr("Mask only")});
    cbxTarget_->setToolTip(tr("What painting changes"));
    // activated is emitted only when the user picks a row, never for setCurrentIndex. That is why
    // the combo boxes' handlers do not test filling_, while those of the slider and the spin boxes
    // do.
    connect(cbxTarget_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // Turns a row into a target. UpdatePaintControls goes the other way with a plain cast of
        // the enum, so this order, the order of the items above and the numeric values of
        // PaintTarget must all agree.
        const PaintTarget targets[] = {PaintTarget::Both, PaintTarget::Strip, PaintTarget::Mask};
        Editor().SetTarget(targets[index]);
        UpdatePaintControls();
    });
    tools->addWidget(cbxTarget_);
    sldLevel_ = new QSlider(Qt::Horizontal, this);
    sldLevel_->setObjectName(QStringLiteral("sldLevel"));
    sldLevel_->setRange(0, GlyphColors::kMaxLevel);
    sldLevel_->setMaximumWidth(120);
    sldLevel_->setToolTip(tr("Mask level painted ([ and ] step it)"));
    // valueChanged is also emitted when code moves the slider. Without the test,
    // UpdatePaintControls would come back here and call itself again.
    connect(sldLevel_, &QSlider::valueChanged, this, [this](int value) {
        if (!filling_) {
            Editor().SetLevel(value);
            UpdatePaintControls();
        }
    });
    tools->addWidget(sldLevel_);
    lblLevel_ = new QLabel(this);
    lblLevel_->setObjectName(QStringLiteral("lblLevel"));
    tools->addWidget(lblLevel_);
    cbxMaskView_ = new QComboBox(this);
    cbxMaskView_->setObjectName(QStringLiteral("cbxMaskView"));
    // The row number is cast straight to MaskView below, so the items must keep the order of that
    // enum.
    cbxMaskView_->addItems(
        {tr("Strip"), tr("Mask over the strip"), tr("Mask alone"), tr("Blended as the console")});
    connect(cbxMaskView_, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { picCell_->SetMaskView(static_cast<MaskView>(index)); });
    tools->addWidget(cbxMaskView_);
}

void frmGlyphEditor::BuildViewOptions(QToolBar* tools) {
    cbxZoom_ = new QComboBox(this);
    cbxZoom_->setObjectName(QStringLiteral("cbxZoom"));
    for (int step : ZoomSteps()) {
        cbxZoom_->addItem(QStringLiteral("%1x").arg(step));
    }
    connect(cbxZoom_, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { SetZoomIndex(index); });
    tools->addWidget(cbxZoom_);
    cbxReference_ = new QComboBox(this);
    cbxReference_->setObjectName(QStringLiteral("cbxReference"));
    cbxReference_->setToolTip(tr("A ghost under the cell (R shows and hides it)"));
    // Row 0 is no reference, row 1 the typeface's drawing, and from row 2 on come the font's
    // characters in order. UpdateReference subtracts 2 to get the character, so a new fixed row
    // here needs a change there as well.
    cbxReference_->addItem(tr("No reference"));
    cbxReference_->addItem(tr("As the typeface draws it"));
    const std::string chars = project_.FontChars();
    for (char c : chars) {
        cbxReference_->addItem(tr("Ghost of %1").arg(Ansi::FromAnsi(std::string(1, c))));
    }
    connect(cbxReference_, qOverload<int>(&QComboBox::activated), this,
            [this] { UpdateReference(); });
    tools->addWidget(cbxReference_);
}

void frmGlyphEditor::BuildCharList(QSplitter* split) {
    lstChars_ = new QListWidget(split);
    lstChars_->setObjectName(QStringLiteral("lstChars"));
    lstChars_->setViewMode(QListView::IconMode);
    lstChars_->setResizeMode(QListView::Adjust);
    lstChars_->setMovement(QListView::Static);
    // Several characters can be selected at once; Chosen returns them all, so shifts, flips,
    // clearing and pasting act on the whole selection.
    lstChars_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstChars_->setUniformItemSizes(true);
    lstChars_->setTextElideMode(Qt::ElideNone);
    lstChars_->setSpacing(2);
    lstChars_->installEventFilter(this);
    // A row number is a character index. The row is -1 when the list has no current item, which
    // must not reach the cast to size_t, where it would become a huge index.
    connect(lstChars_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_ && row >= 0) {
            Editor().SetCurrent(static_cast<size_t>(row));
            ShowCurrent();
        }
    });
}

void frmGlyphEditor::BuildCellArea(QSplitter* split) {
    auto* middle = new QWidget(split);
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QHBoxLayout;
    lblCell_ = new QLabel(middle);
    lblCell_->setObjectName(QStringLiteral("lblCell"));
    lblCell_->setTextFormat(Qt::PlainText);  // it names characters such as '<' and '&'
    heading->addWidget(lblCell_, 1);
    // A font with effects is edited under them (the glyph before outline, shadow and glow,
    // its effects worked out again after each stroke) or painted over on the result.
    cbxLayer_ = new QComboBox(middle);
    cbxLayer_->setObjectName(QStringLiteral("cbxLayer"));
    cbxLayer_->addItems({tr("Paint on the result"), tr("Edit under the effects")});
    cbxLayer_->setToolTip(tr("What painting changes in a font with effects (Ctrl+E switches)"));
    // Only row 1 means editing under the effects. SetUnderEffects may refuse, and then puts the
    // row back itself.
    connect(cbxLayer_, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { SetUnderEffects(index == 1); });
    heading->addWidget(cbxLayer_);
    middleLayout->addLayout(heading);
    lblEffects_ = new QLabel(middle);
    lblEffects_->setObjectName(QStringLiteral("lblEffects"));
    lblEffects_->setWordWrap(true);
    // Two lines always, so the cell does not jump as the note changes.
    lblEffects_->setMinimumHeight(2 * lblEffects_->fontMetrics().lineSpacing());
    // The effects changed since the results were worked out: they are offered to be worked
    // out again, as generating the bitmaps again would, but keeping the glyphs.
    cmdWorkOut_ = new QToolButton(middle);
    cmdWorkOut_->setObjectName(QStringLiteral("cmdWorkOut"));
    cmdWorkOut_->setText(tr("Work out again"));
    cmdWorkOut_->setToolTip(
        tr("Work out every character's effects again from its glyph with the font's effects "
           "(one step: Undo brings the results back)"));
    connect(cmdWorkOut_, &QToolButton::clicked, this, [this] { WorkOutEffectsAgain(); });
    auto* note = new QHBoxLayout;
    note->addWidget(lblEffects_, 1);
    note->addWidget(cmdWorkOut_, 0, Qt::AlignTop);
    middleLayout->addLayout(note);
    fraCell_ = new QScrollArea(middle);
    fraCell_->setObjectName(QStringLiteral("fraCell"));
    // The canvas is handed the editor once, here, while the rest of this class asks the session
    // for it on each use.
    picCell_ = new GlyphCanvas(Editor(), fraCell_);
    // Arrow keys pressed on the canvas go to eventFilter first, which moves the selection or steps
    // through the characters.
    picCell_->installEventFilter(this);
    fraCell_->setWidget(picCell_);
    fraCell_->setAlignment(Qt::AlignCenter);
    middleLayout->addWidget(fraCell_, 1);
    // This call must come before the cost row is filled: it also creates cbxFixed_, which is then
    // placed in that row.
    middleLayout->addLayout(BuildSpacingRow(middle));
    // The fixed width shares the cost's row: one row for all would make this column wider
    // than the room beside the list and the console screen.
    auto* costRow = new QHBoxLayout;
    lblCost_ = new QLabel(middle);
    lblCost_->setObjectName(QStringLiteral("lblCost"));
    costRow->addWidget(lblCost_, 1);
    costRow->addWidget(new QLabel(tr("Fixed width"), middle));
    costRow->addWidget(cbxFixed_);
    middleLayout->addLayout(costRow);
    ConnectCanvas();
}

// Creates the indent boxes, the button that goes back to the measured indents and the combo box
// for fixed width. The combo box is only made here; BuildCellArea puts it into a layout.
QHBoxLayout* frmGlyphEditor::BuildSpacingRow(QWidget* middle) {
    auto* spacing = new QHBoxLayout;
    const auto indentBox = [&](const char* name, const QString& tip) {
        auto* box = new QSpinBox(middle);
        box->setObjectName(QString::fromLatin1(name));
        // The range of a signed byte, which is how UpdateGuides reads the indents from the
        // project. SetIndents clamps to the same limits for values that come from dragged guides.
        box->setRange(-128, 127);
        box->setToolTip(tip);
        // Both boxes are read together because an indent setting always holds the left and the
        // right value. UpdateSpacingControls sets filling_ while it writes to the boxes, which
        // would otherwise count as edits.
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
            if (!filling_) {
                SetIndents(spnLeft_->value(), spnRight_->value());
            }
        });
        return box;
    };
    spacing->addWidget(new QLabel(tr("Left indent"), middle));
    spnLeft_ = indentBox("spnLeftIndent", tr("Pixels from the pen to the cell (drag the left "
                                             "green guide above or below the cell)"));
    spacing->addWidget(spnLeft_);
    spacing->addWidget(new QLabel(tr("right indent"), middle));
    spnRight_ = indentBox("spnRightIndent", tr("Pixels from the cell to the next pen (drag the "
                                               "right green guide)"));
    spacing->addWidget(spnRight_);
    cmdMeasured_ = new QToolButton(middle);
    cmdMeasured_->setObjectName(QStringLiteral("cmdMeasured"));
    cmdMeasured_->setText(tr("Measured"));
    cmdMeasured_->setToolTip(tr("Back to the indents the typeface gives"));
    connect(cmdMeasured_, &QToolButton::clicked, this, [this] {
        const std::string chars = project_.FontChars();
        const size_t k = Editor().Current();
        if (k < chars.size()) {
            // nullopt takes away the character's own setting, after which OwnIndents falls back to
            // the measured record.
            Editor().SetSpacing(k, static_cast<unsigned char>(chars[k]), std::nullopt);
            OnChanged();
        }
    });
    spacing->addWidget(cmdMeasured_);
    cbxFixed_ = new QComboBox(middle);
    cbxFixed_->setObjectName(QStringLiteral("cbxFixed"));
    cbxFixed_->addItems({tr("none"), tr("all characters"), tr("digits")});
    connect(cbxFixed_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // UpdateSpacingControls casts the editor's FixedWidth to a row number, so these choices,
        // the items above and the values of the enum must stay in the same order.
        const FixedWidth choices[] = {FixedWidth::None, FixedWidth::All, FixedWidth::Digits};
        Editor().SetFixed(choices[index]);
        OnChanged();
    });
    spacing->addStretch(1);
    return spacing;
}

void frmGlyphEditor::ConnectCanvas() {
    connect(picCell_, &GlyphCanvas::Changed, this, [this] { OnChanged(); });
    connect(picCell_, &GlyphCanvas::PaintChanged, this, [this] { UpdatePaintControls(); });
    connect(picCell_, &GlyphCanvas::GuidesMoved, this, [this](int left, int right) {
        // The guides show the indents as the font holds them, fixed width included; the
        // setting is what they are before it.
        const CharSpacingPair own = OwnIndents();
        const std::vector<Lettrix::Indents> final = project_.FinalIndents();
        const size_t k = Editor().Current();
        // What the font adds on top of the setting is taken off the dragged position. With a
        // setting of 1 and a final left indent of 3, the extra is 2, so a guide dropped at 5
        // stores 3. Storing 5 would add the extra twice. For a character without final indents the
        // extra is 0.
        const int extraLeft = k < final.size() ? static_cast<int>(final[k].Left) - own.Left : 0;
        const int extraRight = k < final.size() ? static_cast<int>(final[k].Right) - own.Right : 0;
        SetIndents(left - extraLeft, right - extraRight);
    });
    connect(picCell_, &GlyphCanvas::ZoomRequested, this, [this](int steps) { StepZoom(steps); });
    // The scroll bars limit the value to their own range, so a drag past the edge needs no check
    // here.
    connect(picCell_, &GlyphCanvas::PanBy, this, [this](QPoint delta) {
        fraCell_->horizontalScrollBar()->setValue(fraCell_->horizontalScrollBar()->value() +
                                                  delta.x());
        fraCell_->verticalScrollBar()->setValue(fraCell_->verticalScrollBar()->value() + delta.y());
    });
}

void frmGlyphEditor::BuildPreviewArea(QSplitter* split) {
    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    txtSample_ = new QPlainTextEdit(right);
    txtSample_->setObjectName(QStringLiteral("txtSample"));
    // The text is set before textChanged is connected. The other order would run UpdatePreview
    // while picPreview_ and lblProblem_ are not yet created.
    txtSample_->setPlainText(Ansi::FromAnsi(project_.SampleText));
    txtSample_->setMaximumHeight(80);
    txtSample_->setTabChangesFocus(true);
    // The typed text serves the preview and the clicks on it. It starts as the project's sample
    // text but is not written back to it here.
    connect(txtSample_, &QPlainTextEdit::textChanged, this, [this] { UpdatePreview(); });
    rightLayout->addWidget(txtSample_);
    // Scrolled, so that the screen's fixed size never makes the window wider than the desktop
    // or squeezes the character list.
    auto* fraPreview = new QScrollArea(right);
    fraPreview->setObjectName(QStringLiteral("fraPreview"));
    fraPreview->setFrameShape(QFrame::NoFrame);
    fraPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picPreview_ = new ZoomView(fraPreview);
    picPreview_->setObjectName(QStringLiteral("picPreview"));
    picPreview_->SetZoom(kPreviewZoom);
    // Mouse presses on the picture arrive in eventFilter, which passes them on to PreviewClicked.
    picPreview_->installEventFilter(this);
    picPreview_->setToolTip(tr("Click a character to edit it"));
    fraPreview->setWidget(picPreview_);
    rightLayout->addWidget(fraPreview, 1);
    lblProblem_ = new QLabel(right);
    lblProblem_->setObjectName(QStringLiteral("lblProblem"));
    lblProblem_->setTextFormat(Qt::PlainText);  // messages hold file names
    lblProblem_->setWordWrap(true);
    rightLayout->addWidget(lblProblem_);
}

// Makes one row for each character, in the font's order, so that row and character index stay the
// same number; the selection handlers, Chosen and UpdateIcon depend on it. The shorter of the cell
// count and the character string sets the end.
void frmGlyphEditor::FillList() {
    // Clearing and filling the list can move its current row, and the handler would then change
    // the editor's current character.
    filling_ = true;
    lstChars_->clear();
    const std::string chars = project_.FontChars();
    for (size_t k = 0; k < Editor().Cells().Count() && k < chars.size(); ++k) {
        const auto byte = static_cast<unsigned char>(chars[k]);
        // The label is the character and its byte in hex: 'A' gives "A 41", and a control byte
        // such as 0x0A gives "? 0A". The constructor appends the item to the list, so UpdateIcon
        // can find it by its row just below.
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 %2")
                .arg(byte < 0x20 ? QStringLiteral("?") : Ansi::FromAnsi(std::string(1, chars[k])))
                .arg(QStringLiteral("%1").arg(byte, 2, 16, QChar('0')).toUpper()),
            lstChars_);
        item->setTextAlignment(Qt::AlignCenter);
        // Every item the size of a grid cell: with uniform sizes the list measures one item
        // (the last), and a last cell without columns has no icon to measure.
        item->setSizeHint(kItemSize);
        UpdateIcon(k);
    }
    lstChars_->setIconSize(QSize(48, 56));
    lstChars_->setGridSize(QSize(72, 84));
    // At least one whole column beside the scroll bar, however narrow the splitter makes it.
    lstChars_->setMinimumWidth(lstChars_->gridSize().width() + 2 * lstChars_->frameWidth() +
                               lstChars_->verticalScrollBar()->sizeHint().width() + 8);
    filling_ = false;
}

// Draws one list icon again from the editor's result. A row that is not in the list is ignored,
// since item() returns null for it.
void frmGlyphEditor::UpdateIcon(size_t k) {
    QListWidgetItem* item = lstChars_->item(static_cast<int>(k));
    if (item == nullptr) {
        return;
    }
    // The list shows each character as the console will, effects included.
    const QImage image = StripImage(Editor().Result().Take(k).Strip);
    if (image.isNull()) {
        item->setIcon(QIcon());  // a cell without columns
        return;
    }
    // Fast transformation repeats whole pixels. Smooth scaling would blur the edges that the user
    // is editing.
    item->setIcon(QIcon(QPixmap::fromImage(
        image.scaled(image.size() * kIconZoom, Qt::IgnoreAspectRatio, Qt::FastTransformation))));
}

// Redraws everything, for changes that may touch any cell. It does not call the Modified hook, so
// callers that have changed the font must do that themselves.
void frmGlyphEditor::RefreshAll() {
    for (size_t k = 0; k < Editor().Cells().Count(); ++k) {
        UpdateIcon(k);
    }
    ShowCurrent();
    UpdatePreview();
    UpdatePaintControls();
}

// Brings the list, the heading, the guides, the reference, the cost and the effects note in line
// with the editor's current character. Set that character first; this method only reads it.
void frmGlyphEditor::ShowCurrent() {
    const size_t k = Editor().Current();
    filling_ = true;
    // When the user moved in the list, the row is already right and must be left alone:
    // ClearAndSelect would reduce a selection of several characters to one.
    if (lstChars_->currentRow() != static_cast<int>(k)) {
        lstChars_->setCurrentRow(static_cast<int>(k), QItemSelectionModel::ClearAndSelect);
    }
    // Cleared before the updates below, because UpdateSpacingControls, reached through
    // UpdateGuides, sets and clears the same flag.
    filling_ = false;
    const std::string chars = project_.FontChars();
    if (k < chars.size()) {
        const auto byte = static_cast<unsigned char>(chars[k]);
        lblCell_->setText(tr("Character %1 (0x%2), cell %3 x %4")
                              .arg(Ansi::FromAnsi(std::string(1, chars[k])))
                              .arg(byte, 2, 16, QChar('0'))
                              .arg(Editor().Cells().Width(k))
                              .arg(Editor().Cells().Height()));
    }
    UpdateGuides();
    UpdateReference();
    // The index stays as it is; the call hands the canvas its zoom again now that another cell is
    // current.
    SetZoomIndex(zoomIndex_);
    UpdateCost();
    UpdateUndoActions();
    UpdateEffectsControls();
}

void frmGlyphEditor::UpdateGuides() {
    CellGuides guides;
    const size_t k = Editor().Current();
    // Reading the indents can throw AppError. The guides then keep their default values, and the
    // spacing controls, the backdrop and the top row below are still updated.
    try {
        const std::string left = project_.CharLeftIndents();
        const std::string right = project_.CharRightIndents();
        // Both strings hold one byte for each character, and only the length of the left one is
        // tested, so the two must be equally long.
        if (k < left.size()) {
            // The byte is signed: 0xFE means an indent of -2. A plain char would read it as 254 on
            // platforms where char is unsigned.
            guides.LeftIndent = static_cast<signed char>(left[k]);
            guides.RightIndent = static_cast<signed char>(right[k]);
        }
    } catch (const AppError&) {
        // Indents that do not fit a byte: the export reports them; the guides stay at the cell.
    }
    UpdateSpacingControls();
    guides.Backdrop = backdrop_;
    // Half the height increment, rounded down for both signs: 5 gives 2, -4 gives -2 and -5 gives
    // -3. Plain division would round -5 towards zero, to -2.
    guides.TopRow = project_.CharHeightInc >= 0 ? project_.CharHeightInc / 2
                                                : -((-project_.CharHeightInc + 1) / 2);
    picCell_->SetGuides(guides);
}

// The indents before any fixed width is applied: the user's own setting for the byte if there is
// one, otherwise the measured ones from the character record. A character outside the records
// gives a default pair.
CharSpacingPair frmGlyphEditor::OwnIndents() const {
    const std::string chars = project_.FontChars();
    const size_t k = session_.Editor().Current();
    const std::vector<Char>& records = project_.Characters();
    if (k >= chars.size() || k >= records.size()) {
        return {};
    }
    if (const auto set = session_.Editor().Spacing(static_cast<unsigned char>(chars[k]))) {
        return {set->Left, set->Right};
    }
    const Char& record = records[k];
    // The right indent is what remains of the advance after the left indent and the cell: a
    // TextWidth of 10 with Left 1 and Width 8 leaves 1.
    return {record.Left, record.TextWidth - (record.Left + record.Width)};
}

void frmGlyphEditor::SetIndents(int left, int right) {
    const std::string chars = project_.FontChars();
    const size_t k = Editor().Current();
    if (k >= chars.size()) {
        return;
    }
    const CharSpacingPair own = OwnIndents();
    // Unchanged values make no edit, so a guide dropped where it started does not mark the font as
    // modified. The boxes are still written again, as they may show something else.
    if (own.Left == left && own.Right == right) {
        UpdateSpacingControls();
        return;
    }
    // The boxes cannot leave this range, but a dragged guide can: 200 is stored as 127.
    Editor().SetSpacing(k, static_cast<unsigned char>(chars[k]),
                        CharSpacing{std::clamp(left, -128, 127), std::clamp(right, -128, 127)});
    OnChanged();
}

// Writes the current character's indents into the controls. Without filling_, setting the left box
// would at once call SetIndents with the new character's left value and the previous character's
// right value, and store that mixture.
void frmGlyphEditor::UpdateSpacingControls() {
    filling_ = true;
    const CharSpacingPair own = OwnIndents();
    spnLeft_->setValue(own.Left);
    spnRight_->setValue(own.Right);
    const std::string chars = project_.FontChars();
    const size_t k = Editor().Current();
    // The button is enabled only when the character has a setting of its own to drop. The length
    // test comes first so that chars[k] is not read past the end.
    cmdMeasured_->setEnabled(k < chars.size() &&
                             Editor().Spacing(static_cast<unsigned char>(chars[k])).has_value());
    cbxFixed_->setCurrentIndex(static_cast<int>(Editor().Fixed()));
    filling_ = false;
}

// Call this after each edit of the chosen or current characters. It redraws only their icons and
// those that share columns with them; an edit that may reach other characters needs RefreshAll.
void frmGlyphEditor::OnChanged() {
    std::vector<size_t> changed = Chosen();
    changed.push_back(Editor().Current());
    for (size_t k : changed) {
        // Cells sharing columns with it (a negative width increment) changed with it.
        for (size_t j : CellsSharingColumns(Editor().Cells().Layout(), k)) {
            UpdateIcon(j);
        }
    }
    UpdateGuides();
    UpdateEffectsControls();
    picCell_->update();
    UpdatePreview();
    UpdateCost();
    UpdateUndoActions();
    if (hooks_.Modified) {
        hooks_.Modified();
    }
}

// Switches between painting on the result and editing the glyph beneath the effects. It refuses
// during a stroke, which must end on the layer it began on, and refuses to go under when the font
// has no effects.
void frmGlyphEditor::SetUnderEffects(bool under) {
    if (under == Editor().UnderEffects() || Editor().InStroke()) {
        // The combo box or menu item that brought us here already shows the new choice, so a
        // refusal has to set it back.
        UpdateEffectsControls();
        return;
    }
    if (under && !GlyphSession::HasEffects(project_)) {
        UpdateEffectsControls();
        return;
    }
    try {
        // Lives only inside the try block, so the normal cursor is back before a failure message
        // is shown.
        WaitCursor wait(feedback_);
        session_.SetUnderEffects(project_, under);
    } catch (const AppError& error) {
        Failed("The glyphs before their effects cannot be read", error.Message());
    }
    drawn_.reset();  // the typeface's drawing, with or without the effects, as now edited
    // Runs after a failure too, so that the controls show the mode the editor is really in.
    RefreshAll();
}

// Sets the layer controls, the note under the heading and the result picture from the editor's
// state. Of the notes, effects that differ for the whole font come first, then a current character
// whose result no longer agrees with its glyph, then the plain modes.
void frmGlyphEditor::UpdateEffectsControls() {
    const bool effects = GlyphSession::HasEffects(project_);
    const bool under = Editor().UnderEffects();
    // The choice stays open when the effects have been switched off while editing under them;
    // otherwise there would be no way back to painting on the result.
    cbxLayer_->setEnabled(effects || under);
    cbxLayer_->setCurrentIndex(under ? 1 : 0);
    mnuUnderEffects_->setEnabled(effects || under);
    mnuUnderEffects_->setChecked(under);
    const bool differ = under && Editor().EffectsDiffer();
    mnuWorkOut_->setEnabled(under);
    cmdWorkOut_->setVisible(differ);
    QString text;
    if (differ) {
        text =
            tr("The results hold other effects than the font's: characters not edited "
               "since keep theirs.");
    } else if (under && !Editor().ResultAgrees(Editor().Current())) {
        text =
            tr("Painted over or drawn again since: a stroke here works the result out again "
               "from the glyph (Undo brings the painting back).");
    } else if (under) {
        text =
            tr("Editing the glyph before its effects; the list and the preview show the "
               "result.");
    } else if (effects) {
        text = tr("Painting on the result, over the effects.");
    }
    lblEffects_->setText(text);
    lblEffects_->setVisible(effects || under);
    // Outside the under-effects mode the value stays empty, which takes away the result picture
    // handed to the canvas earlier.
    std::optional<QImage> result;
    if (under) {
        result = StripImage(Editor().Result().Take(Editor().Current()).Strip);
    }
    picCell_->SetEffectsResult(std::move(result));
}

void frmGlyphEditor::UpdateCost() {
    const size_t k = Editor().Current();
    if (k < Editor().Cells().Count()) {
        // Counted on the result and not on the glyph beneath the effects, since the result is also
        // what UpdatePreview encodes.
        lblCost_->setText(tr("RLE cost of this character: %1 bytes")
                              .arg(static_cast<qulonglong>(CellRleBytes(Editor().Result(), k))));
    }
}

// Returns the sample text in the code page's bytes. ok reports whether each character could be
// converted; a caller that does not care passes nullptr.
std::string frmGlyphEditor::SampleBytes(bool* ok) const {
    // Lines end as the project's sample text ends them.
    QString text = txtSample_->toPlainText();
    // Qt's plain text separates lines by LF alone, so "a", LF, "b" becomes "a", CR LF, "b".
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return Ansi::ToAnsi(text, ok);
}

// Encodes the edited font, reads it back and draws the sample with the renderer, so the picture
// comes from the encoded font and not from the editor's cells. Any encoding problem therefore
// shows up here while editing.
void frmGlyphEditor::UpdatePreview() {
    try {
        QebWriteOptions options;
        options.RLE = PreviewSettings::StoredExportRle();
        const GlyphCells& result = Editor().Result();
        // The options only point at the editor's images, which must stay unchanged until
        // EncodeQebFont returns. The mask pointer is set only for a masked font.
        options.Strip = &result.Strip();
        if (result.Masked()) {
            options.Mask = &result.Mask();
        }
        const QebFont font = ReadQeb(EncodeQebFont(project_, session_.picTemp(), options, nullptr));
        // Wipes the previous text first; otherwise a shorter sample would leave the old letters
        // standing.
        FillCanvas(screen_, backdrop_);
        const QebRenderer renderer(font);
        bool ok = false;
        const std::string text = SampleBytes(&ok);
        renderer.DrawText(screen_, 0, 0, text);
        lblProblem_->setText(ok ? QString()
                                : tr("Characters the code page cannot hold are left out."));
        picPreview_->SetImage(CanvasImage::ToImage(screen_));
    } catch (const AppError& error) {
        // An exception skips SetImage, so the view keeps the last picture that could be drawn and
        // the reason appears below it.
        lblProblem_->setText(
            tr("The font cannot be encoded: %1").arg(Ansi::FromAnsi(error.Message())));
    }
}

// Sets the tools, the colours, the target, the level and the palette from the editor. filling_ is
// needed for the slider, whose setValue would otherwise run its handler and come back here.
void frmGlyphEditor::UpdatePaintControls() {
    filling_ = true;
    GlyphEditor& editor = Editor();
    for (size_t i = 0; i < tools_.size(); ++i) {
        // The position in tools_ is taken as the ToolKind, which holds as long as AddTools adds
        // the tools in the order of the enum.
        tools_[i]->setChecked(static_cast<ToolKind>(i) == editor.Tool());
    }
    cmdPrimary_->setIcon(QIcon(Swatch(editor.Primary())));
    cmdSecondary_->setIcon(QIcon(Swatch(editor.Secondary())));
    const bool masked = editor.Cells().Masked();
    // Without a mask there is only colour to paint, so target, mask view and level are greyed out
    // and the level text is left empty.
    cbxTarget_->setEnabled(masked);
    cbxMaskView_->setEnabled(masked);
    sldLevel_->setEnabled(masked);
    cbxTarget_->setCurrentIndex(static_cast<int>(editor.Target()));
    sldLevel_->setValue(editor.Level());
    lblLevel_->setText(masked ? tr("level %1").arg(editor.Level()) : QString());
    // The strip's own colours, each a button that makes it the left button's colour; rebuilt
    // only when they change, so a button chosen by the keyboard keeps the focus.
    std::vector<uint32_t> colors = editor.StripColors(FontColors(project_));
    colors.resize(std::min<size_t>(colors.size(), 12));  // the chooser holds the rest
    if (colors != paletteColors_) {
        paletteColors_ = colors;
        QLayout* palette = fraPalette_->layout();
        // takeAt passes ownership of the layout item to the caller, and the unique_ptr deletes it.
        // The button in it is a separate object that the item does not own, so it is removed on
        // its own.
        while (QLayoutItem* taken = palette->takeAt(0)) {
            const std::unique_ptr<QLayoutItem> item(taken);
            if (QWidget* button = item->widget()) {
                // Later: this may run inside that very button's click.
                button->hide();
                button->deleteLater();
            }
        }
        int index = 0;
        for (uint32_t color : colors) {
            auto* button = new QToolButton(fraPalette_);
            button->setObjectName(QStringLiteral("cmdPalette(%1)").arg(index++));
            button->setIcon(QIcon(Swatch(color)));
            // Written in the usual red, green, blue order although red is the lowest byte:
            // 0x563412 reads #123456.
            button->setToolTip(QStringLiteral("#%1%2%3")
                                   .arg(color & 0xFF, 2, 16, QChar('0'))
                                   .arg((color >> 8) & 0xFF, 2, 16, QChar('0'))
                                   .arg((color >> 16) & 0xFF, 2, 16, QChar('0')));
            // Tab reaches it; a click leaves the focus where it was.
            button->setFocusPolicy(Qt::TabFocus);
            // The colour is captured by value, because the loop variable is gone by the time of
            // the click.
            connect(button, &QToolButton::clicked, this, [this, color] {
                Editor().SetPrimary(color);
                UpdatePaintControls();
            });
            palette->addWidget(button);
        }
    }
    filling_ = false;
}

void frmGlyphEditor::UpdateUndoActions() {
    const EditHistory& history = Editor().History();
    // The names are asked for only when there is a step to undo or redo.
    mnuUndo_->setEnabled(history.CanUndo());
    mnuRedo_->setEnabled(history.CanRedo());
    mnuUndo_->setText(history.CanUndo()
                          ? tr("&Undo %1").arg(QString::fromStdString(history.UndoName()))
                          : tr("&Undo"));
    mnuRedo_->setText(history.CanRedo()
                          ? tr("&Redo %1").arg(QString::fromStdString(history.RedoName()))
                          : tr("&Redo"));
}

// The characters an operation applies to: the selected rows in ascending order, as Qt promises no
// order for them. The current character is always among them, put in front if it is not selected:
// current 5 with 2 and 7 selected gives 5, 2, 7. The result is therefore never empty.
std::vector<size_t> frmGlyphEditor::Chosen() const {
    std::vector<size_t> chosen;
    for (const QModelIndex& index : lstChars_->selectionModel()->selectedIndexes()) {
        chosen.push_back(static_cast<size_t>(index.row()));
    }
    std::sort(chosen.begin(), chosen.end());
    const size_t current = session_.Editor().Current();
    if (std::find(chosen.begin(), chosen.end(), current) == chosen.end()) {
        chosen.insert(chosen.begin(), current);
    }
    return chosen;
}

// Makes a character current from code. The editor is set first and ShowCurrent then moves the list
// after it; an index past the last cell is ignored.
void frmGlyphEditor::Choose(size_t k) {
    if (k >= Editor().Cells().Count()) {
        return;
    }
    Editor().SetCurrent(k);
    ShowCurrent();
}

// The number of columns the list shows at its present width: 150 pixels with a grid of 72 give 2.
// It is never below 1, so Up and Down on the canvas always move somewhere.
int frmGlyphEditor::ItemsPerRow() const {
    const QSize grid = lstChars_->gridSize();
    const int width = lstChars_->viewport()->width();
    return std::max(1, grid.width() > 0 ? width / grid.width() : 1);
}

void frmGlyphEditor::StepCharacter(int by) {
    // Signed arithmetic, because stepping back from character 0 in size_t would wrap round to a
    // huge index.
    const long long k = static_cast<long long>(Editor().Current()) + by;
    const long long last = static_cast<long long>(Editor().Cells().Count()) - 1;
    // With no cells, last is -1; raising it to 0 keeps the bounds of clamp in order, which clamp
    // requires, and Choose then turns down index 0.
    Choose(static_cast<size_t>(std::clamp(k, 0LL, std::max(0LL, last))));
}

// The one place that changes zoomIndex_, so that the combo box, the canvas and the index cannot
// drift apart. Any index is accepted and limited to the list, which lets StepZoom go past either
// end without a check.
void frmGlyphEditor::SetZoomIndex(int index) {
    zoomIndex_ = std::clamp(index, 0, static_cast<int>(ZoomSteps().size()) - 1);
    cbxZoom_->setCurrentIndex(zoomIndex_);
    picCell_->SetZoom(ZoomSteps()[static_cast<size_t>(zoomIndex_)]);
}

void frmGlyphEditor::StepZoom(int by) {
    SetZoomIndex(zoomIndex_ + by);
}

void frmGlyphEditor::FitZoom() {
    const QSize room = fraCell_->viewport()->size();
    const GlyphCells& cells = Editor().Cells();
    const size_t k = Editor().Current();
    // Leaves room for four more columns, and below for two more rows. A cell of 12 x 16 counts as
    // 16 x 18; in a room of 400 x 300 the step 16 fits (256 x 288), while 20 would need 360 rows,
    // so 16x is chosen.
    const int width = std::max(1, cells.Right(k) - cells.Left(k) + 4);
    const int height = std::max(1, cells.Bottom() - cells.Top() + 2);
    // If not even the smallest step fits, this stays 0 and the zoom is 1x.
    int best = 0;
    for (size_t i = 0; i < ZoomSteps().size(); ++i) {
        if (ZoomSteps()[i] * width <= room.width() && ZoomSteps()[i] * height <= room.height()) {
            best = static_cast<int>(i);
        }
    }
    SetZoomIndex(best);
}

void frmGlyphEditor::Undo() {
    // Taken before the undo, because afterwards the history's next undo step is a different one.
    const std::vector<size_t> changed = Editor().History().UndoCharacters();
    if (Editor().Undo()) {
        // The marquee would no longer hold what was selected when the pixels go back.
        Editor().ClearSelection();
        RefreshAll();
        // Comes after RefreshAll, whose ShowCurrent may select the current row alone and would
        // drop these additions.
        ChooseAlso(changed);
        if (hooks_.Modified) {
            hooks_.Modified();
        }
    }
}

void frmGlyphEditor::Redo() {
    const std::vector<size_t> changed = Editor().History().RedoCharacters();
    if (Editor().Redo()) {
        Editor().ClearSelection();
        RefreshAll();
        ChooseAlso(changed);
        if (hooks_.Modified) {
            hooks_.Modified();
        }
    }
}

// Adds the characters that a step changed to the list's selection without moving the current one,
// so the user sees which were affected and the next command applies to them too.
void frmGlyphEditor::ChooseAlso(const std::vector<size_t>& characters) {
    filling_ = true;
    for (size_t k : characters) {
        if (QListWidgetItem* item = lstChars_->item(static_cast<int>(k))) {
            item->setSelected(true);
        }
    }
    filling_ = false;
}

// Keeps the exact clip in clip_ and puts a picture of it, with this process's mark, on the
// clipboard for other programs.
void frmGlyphEditor::Copy() {
    clip_ = Editor().Copy();
    auto* data = new QMimeData;
    // The picture starts out in the transparent colour, so pixels outside the selected shape show
    // as that colour elsewhere.
    PixelImage pixels(clip_.Width, clip_.Height, Editor().Cells().Transparent());
    for (int y = 0; y < clip_.Height; ++y) {
        for (int x = 0; x < clip_.Width; ++x) {
            // 64 bits hold every 32-bit colour and also -1, which marks a pixel that is not part
            // of the clip.
            const int64_t color = clip_.Colors[clip_.Index(x, y)];
            if (color >= 0) {
                pixels.Set(x, y, static_cast<uint32_t>(color));
            }
        }
    }
    data->setImageData(StripImage(pixels));
    data->setData(QString::fromLatin1(kClipMime), OwnClipMark());
    // The clipboard takes ownership of data, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void frmGlyphEditor::Cut() {
    // The copy has to come first, while the pixels are still in the cell.
    Copy();
    Editor().DeleteSelection();
    OnChanged();
}

void frmGlyphEditor::Paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The mark is present only while the last copy was made by Copy in this process. Once
    // something else is copied, the mark is gone and clip_ no longer takes precedence over a
    // picture.
    const bool own = data != nullptr && data->hasFormat(QString::fromLatin1(kClipMime)) &&
                     data->data(QString::fromLatin1(kClipMime)) == OwnClipMark();
    if (!own && data != nullptr && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull()) {
            GlyphClip clip = Editor().ClipOfImage(PixelsOf(image));
            if (image.hasAlphaChannel()) {
                // A picture's see-through pixels leave the cell as it is there, as image
                // editors paste them, instead of pasting whatever colour hides under them.
                const QImage alpha = image.convertToFormat(QImage::Format_ARGB32);
                for (int y = 0; y < clip.Height; ++y) {
                    for (int x = 0; x < clip.Width; ++x) {
                        // Alpha 127 and below leaves the pixel out, 128 and above pastes it in
                        // full; there is no blending. Both the colour and the level must be -1, or
                        // the mask would still be changed under an invisible pixel.
                        if (qAlpha(alpha.pixel(x, y)) < 128) {
                            clip.Colors[clip.Index(x, y)] = -1;
                            clip.Levels[clip.Index(x, y)] = -1;
                        }
                    }
                }
            }
            Editor().Paste(clip, Chosen());
            OnChanged();
            return;
        }
    }
    // Reached for this process's own copy, and also when the clipboard holds no usable picture, in
    // which case the last clip copied here is pasted.
    Editor().Paste(clip_, Chosen());
    OnChanged();
}

// With a selection only its pixels are deleted; without one, all the chosen characters are cleared
// whole.
void frmGlyphEditor::Delete() {
    if (Editor().Selection()) {
        Editor().DeleteSelection();
    } else {
        Editor().Clear(Chosen());
    }
    OnChanged();
}

// This picture carries no mark, so pasting it back here goes through the picture branch of Paste
// and not through clip_.
void frmGlyphEditor::CopyImage() {
    QApplication::clipboard()->setImage(StripImage(Editor().CellImage()));
}

void frmGlyphEditor::ChooseColor() {
    colors_.Color = static_cast<int32_t>(Editor().Primary());
    colors_.Flags = ColorChooser::RGBInit | ColorChooser::FullOpen;
    if (colors_.ShowColor()) {
        Editor().SetPrimary(static_cast<uint32_t>(colors_.Color));
        UpdatePaintControls();
    }
}

void frmGlyphEditor::Revert() {
    try {
        // Drawn anew each time; drawn_ is a cache for the reference layer only.
        const GlyphCells drawn = session_.Drawn(project_);
        Editor().TakeFrom(drawn, Chosen(), "Revert");
    } catch (const AppError& error) {
        Failed("The glyph cannot be drawn", error.Message());
    }
    OnChanged();
}

void frmGlyphEditor::UpdateReference() {
    const int index = cbxReference_->currentIndex();
    // Also covers -1, the index of a combo box without a current row.
    if (index <= 0) {
        picCell_->SetReference(std::nullopt);
        return;
    }
    // Only a reference that is really shown is remembered, so that R can bring it back after row 0
    // has hidden it.
    lastReference_ = index;
    try {
        if (index == 1) {
            // Kept until SetUnderEffects drops it, so that stepping through the characters does
            // not draw the whole typeface each time.
            if (!drawn_) {
                drawn_ = std::make_unique<GlyphCells>(session_.Drawn(project_));
            }
            picCell_->SetReference(StripImage(drawn_->Take(Editor().Current()).Strip));
        } else {
            // Row 2 is character 0. The ghost comes from the cells being edited, so under the
            // effects it shows the glyph without them.
            picCell_->SetReference(
                StripImage(Editor().Cells().Take(static_cast<size_t>(index - 2)).Strip));
        }
    } catch (const AppError& error) {
        picCell_->SetReference(std::nullopt);
        Failed("The reference cannot be drawn", error.Message());
    }
}

void frmGlyphEditor::TakeFromFace() {
    if (!hooks_.ChooseFace) {
        return;
    }
    // The chooser starts with the project's own face and changes this copy in place; if it returns
    // false, nothing is drawn or changed.
    FontSpec face = project_.RenderFont();
    if (!hooks_.ChooseFace(face)) {
        return;
    }
    try {
        // The same characters drawn with the other face, size or style, each cut to this
        // font's cell at its top-left corner.
        Lettrix other(project_);
        // The new face is set on the copy only, so the project keeps its own typeface and just the
        // pixels are taken over.
        other.SetTTFName(face.Name);
        other.SetSize(face.Size);
        other.SetBold(face.Bold);
        other.SetItalic(face.Italic);
        other.SetUnderline(face.Underline);
        other.SetStrikethrough(face.Strikethrough);
        const GlyphCells drawn = session_.Drawn(other);
        Editor().TakeFrom(drawn, Chosen(), "Take from " + face.Name);
    } catch (const AppError& error) {
        Failed("The glyph cannot be drawn", error.Message());
    }
    OnChanged();
}

void frmGlyphEditor::Failed(const std::string& what, const std::string& message) {
    feedback_.Error(Ansi::ToAnsi(windowTitle()), what + ": " + message);
}

// Finds the character under a click by laying out the sample text again, with the advances and
// line height of the font encoded the same way as for the preview. If the drawing rules of the
// renderer change, this walk must follow.
void frmGlyphEditor::PreviewClicked(QPoint at) {
    // Turns view pixels into screen pixels: at zoom 2 a click at 37 is column 18. The max guards
    // against division by zero.
    const int zoom = picPreview_->Zoom();
    const int x = at.x() / std::max(1, zoom);
    const int y = at.y() / std::max(1, zoom);
    try {
        QebWriteOptions options;
        const GlyphCells& result = Editor().Result();
        options.Strip = &result.Strip();
        if (result.Masked()) {
            options.Mask = &result.Mask();
        }
        const QebFont font = ReadQeb(EncodeQebFont(project_, session_.picTemp(), options, nullptr));
        const QebRenderer renderer(font);
        const std::string text = SampleBytes(nullptr);
        const int lineHeight = font.DefaultHeight + font.LineSeparation;
        int line = 0;
        int pen = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte == '\r' || byte == '\n') {
                // CR LF is one line break, so the LF is skipped; a lone CR or LF also counts as
                // one.
                if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                    ++i;
                }
                ++line;
                pen = 0;
                continue;
            }
            const int advance = renderer.Advance(byte);
            // The gap between lines belongs to no character: with a height of 16 and a separation
            // of 2, row 17 hits nothing and row 18 is the top of the second line. A byte the font
            // does not hold has a negative index and cannot be chosen.
            if (y >= line * lineHeight && y < line * lineHeight + font.DefaultHeight && x >= pen &&
                x < pen + advance && renderer.IndexOf(byte) >= 0) {
                Choose(static_cast<size_t>(renderer.IndexOf(byte)));
                return;
            }
            pen += advance;
        }
    } catch (const AppError&) {
        // The preview shows the problem already.
    }
}

// Ctrl shifts the chosen glyphs inside their cells, otherwise a selection is moved if there is
// one, otherwise the arrows walk through the characters. Only the first two change the font and so
// call OnChanged.
void frmGlyphEditor::Arrow(int dx, int dy, bool ctrl) {
    if (ctrl) {
        Editor().Shift(Chosen(), dx, dy);
        OnChanged();
        return;
    }
    if (Editor().Selection()) {
        Editor().MoveSelection(dx, dy);
        OnChanged();
        return;
    }
    // Up and Down jump by one row of the list: with two characters to a row, Down goes from 5 to
    // 7.
    StepCharacter(dx + dy * ItemsPerRow());
}

// Receives events for the preview, the canvas and the list before they do. Returning true ends the
// event there; keys other than the arrows go on to the widget itself.
bool frmGlyphEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picPreview_ && event->type() == QEvent::MouseButtonPress) {
        PreviewClicked(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    if ((watched == picCell_ || watched == lstChars_) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int dx = 0;
        int dy = 0;
        switch (key->key()) {
            case Qt::Key_Left:
                dx = -1;
                break;
            case Qt::Key_Right:
                dx = 1;
                break;
            case Qt::Key_Up:
                dy = -1;
                break;
            case Qt::Key_Down:
                dy = 1;
                break;
            default:
                return QWidget::eventFilter(watched, event);
        }
        const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
        if (watched == lstChars_ && !ctrl) {
            return false;  // the list moves by its own rows
        }
        // From the canvas every arrow key arrives here, from the list only those with Ctrl.
        Arrow(dx, dy, ctrl);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmGlyphEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt sends this event both when the window becomes active and when it stops being so; only the
    // first matters here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The font's effects may have changed in the main window meanwhile.
        if (!CheckOutsideChange()) {
            // Needed only when nothing changed outside, because otherwise RefreshAll has already
            // updated these controls.
            UpdateEffectsControls();
        }
    }
}

// Works out the results of the whole font again from the glyphs, hence the full refresh. It does
// nothing outside the under-effects mode or while a stroke is in progress.
void frmGlyphEditor::WorkOutEffectsAgain() {
    if (!Editor().UnderEffects() || Editor().InStroke()) {
        return;
    }
    {
        // The inner block ends the wait cursor before the window is refreshed and the hook is
        // called.
        WaitCursor wait(feedback_);
        Editor().WorkOutEffectsAgain();
    }
    RefreshAll();
    if (hooks_.Modified) {
        hooks_.Modified();
    }
}

bool frmGlyphEditor::CheckOutsideChange() {
    // Starts as true so that an exception from the session counts as a change: the window is then
    // redrawn from whatever state the editor is in and Modified is called.
    bool changed = true;
    try {
        changed = session_.SettleOutsideChange(project_, feedback_, Ansi::ToAnsi(windowTitle()));
    } catch (const AppError& error) {
        Failed("The bitmaps cannot be read", error.Message());
    }
    if (changed) {
        RefreshAll();
        if (hooks_.Modified) {
            hooks_.Modified();
        }
    }
    return changed;
}
