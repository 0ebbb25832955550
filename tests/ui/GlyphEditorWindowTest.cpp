// The glyph editor driven by mouse and keyboard: painting, selecting and moving, undo across
// closing the window and saving, the main window's unsaved-changes mark and Save, the preview
// and what Export then writes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "DialogDriver.h"
#include "FakeChoosers.h"
#include "Screenshot.h"
#include "SettingsFolder.h"
#include "UiDriving.h"
#include "model/GlyphColors.h"
#include "model/GlyphEditor.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "model/Paths.h"
#include "model/StripEffects.h"
#include "output/ExportNames.h"
#include "output/GpCanvas.h"
#include "output/QebReader.h"
#include "platform/ProjectEncoding.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "ui/GlyphCanvas.h"
#include "ui/GlyphSession.h"
#include "ui/SurfaceWidget.h"
#include "ui/ZoomView.h"
#include "ui/frmGlyphEditor.h"
#include "ui/frmMain.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;

class GlyphEditorWindow : public ::testing::Test {
  protected:
    GlyphEditorWindow() : before_(QDir::currentPath()) {
        QDir::setCurrent(QString::fromStdString(settings_.Dir().Path().string()));
        Choosers choosers;
        auto file = std::make_unique<FakeFileChooser>();
        file_ = file.get();
        choosers.File = std::move(file);
        auto font = std::make_unique<FakeFontChooser>();
        font_ = font.get();
        choosers.Font = std::move(font);
        auto color = std::make_unique<DialogDriver::FakeColorChooser>();
        color_ = color.get();
        choosers.Color = std::move(color);
        window_ = std::make_unique<frmMain>(feedback_, std::move(choosers));
        measuring_ = std::make_unique<MeasuringSurfaceScope>(window_->picTemp()->Surface());
        window_->show();
        QApplication::setActiveWindow(window_.get());
        QApplication::processEvents();
        window_->SetSmoothing(TextSmoothing::Off);
        Lettrix& project = window_->Lettrix();
        project.SetTTFName("DejaVu Sans");
        project.SetSize(12.0f);
        project.SetChars("AHIO");
        project.SampleText = "HI";
        project.Postprocessed = true;
        project.Masked = true;
        project.UpdateDerivedNames();
        project.SetFilename(settings_.Dir().File("font.gwp"));
        window_->Save();
    }
    ~GlyphEditorWindow() override {
        window_.reset();
        QDir::setCurrent(before_);
    }

    frmGlyphEditor* Open() {
        window_->ShowGlyphEditor();
        frmGlyphEditor* editor = window_->GlyphEditorWindow();
        EXPECT_NE(editor, nullptr);
        if (editor != nullptr) {
            // Its keys are the window's own: they reach it once it is the active window.
            QApplication::setActiveWindow(editor);
            editor->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
            if (QGuiApplication::platformName() == "xcb") {
                QTest::qWait(200);  // the window manager's focus change comes after
            }
            QApplication::processEvents();
        }
        return editor;
    }

    // The project given an outline and saved, its bitmaps generated, the editor open under the
    // effects with the pencil in red; null when any of it failed.
    frmGlyphEditor* OpenUnderAnOutline() {
        Lettrix& project = window_->Lettrix();
        project.Effects.Outline.On = true;
        project.CharWidthInc = 2;
        project.CharHeightInc = 2;
        window_->Save();
        feedback_.answers.push_back(true);  // generate the bitmaps for postprocessing
        frmGlyphEditor* editor = Open();
        if (editor == nullptr) {
            return nullptr;
        }
        editor->Canvas()->setFocus();
        Key(editor, Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(editor->Editor().UnderEffects());
        if (!editor->Editor().UnderEffects()) {
            return nullptr;
        }
        editor->Editor().SetPrimary(kRed);
        Key(editor, Qt::Key_B);
        return editor;
    }

    // The user guide's pictures: 24 points, letters and digits, text of the given colour.
    Lettrix& ScreenshotProject(uint32_t color) {
        Lettrix& project = window_->Lettrix();
        project.SetSize(24.0f);
        project.SetChars("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
        project.SampleText = "Glyph\r\nwright";
        project.Color = color;
        return project;
    }

    // A click of the mouse on a pixel of the enlarged cell.
    static void Click(frmGlyphEditor* editor, CellPoint p, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers keys = {}) {
        GlyphCanvas* canvas = editor->Canvas();
        QTest::mouseClick(canvas, button, keys, canvas->PointOf(p));
    }
    static void Key(frmGlyphEditor* editor, int key, Qt::KeyboardModifiers keys = {}) {
        QTest::keyClick(editor->Canvas(), static_cast<Qt::Key>(key), keys);
    }

    SettingsFolder settings_;
    QString before_;
    FakeFeedback feedback_;
    FakeFileChooser* file_ = nullptr;
    FakeFontChooser* font_ = nullptr;
    DialogDriver::FakeColorChooser* color_ = nullptr;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<MeasuringSurfaceScope> measuring_;
};

// The refusal for a font that is not postprocessed names the menu item that turns it on.
TEST_F(GlyphEditorWindow, NotPostprocessedNamesTheMenuItem) {
    window_->Lettrix().Postprocessed = false;
    window_->ShowGlyphEditor();
    EXPECT_EQ(window_->GlyphEditorWindow(), nullptr);
    ASSERT_FALSE(feedback_.messages.empty());
    const auto* item = window_->findChild<QAction*>(QStringLiteral("mnuFontItem(8)"));
    ASSERT_NE(item, nullptr);
    const std::string path = "Font > " + item->text().remove(QLatin1Char('&')).toStdString();
    EXPECT_NE(feedback_.messages.back().text.find(path), std::string::npos)
        << feedback_.messages.back().text;
}

TEST_F(GlyphEditorWindow, PaintSelectMoveUndoSaveAndExport) {
    const ExportNames names = ProposedExportNames(window_->Lettrix());
    feedback_.answers.push_back(true);  // generate the bitmaps for postprocessing
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(std::filesystem::exists(names.Bitmap));
    ASSERT_TRUE(std::filesystem::exists(names.Mask));
    const std::string strip = ReadBytes(names.Bitmap);
    EXPECT_FALSE(window_->IsModified());

    GlyphEditor& model = editor->Editor();
    editor->Canvas()->setFocus();
    Key(editor, Qt::Key_Right);  // the second character, 'H'
    ASSERT_EQ(model.Current(), 1u);
    const GpCanvas screen = editor->Screen();
    model.SetPrimary(kRed);
    Key(editor, Qt::Key_B);
    Click(editor, {0, 0});
    EXPECT_EQ(model.Cells().Color(1, 0, 0), kRed);
    EXPECT_EQ(model.Cells().Level(1, 0, 0), 31);
    EXPECT_TRUE(editor->Screen().Words != screen.Words) << "the preview follows the stroke";
    EXPECT_TRUE(window_->IsModified());

    // Select the painted pixel with the selection tool and move it right with the arrow key.
    Key(editor, Qt::Key_M);
    Click(editor, {0, 0});
    ASSERT_TRUE(model.Selection());
    Key(editor, Qt::Key_Right);
    EXPECT_EQ(model.Cells().Color(1, 1, 0), kRed);
    EXPECT_NE(model.Cells().Color(1, 0, 0), kRed);
    EXPECT_EQ(model.Current(), 1u) << "the selection took the arrow";
    Key(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model.Cells().Color(1, 0, 0), kRed);

    // Ctrl+A selects the cell here; the main window's Save As does not answer it.
    Key(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(file_->calls.empty());
    ASSERT_TRUE(model.Selection());

    // Closing and opening the editor keeps the history; Save writes the bitmaps and keeps it.
    editor->close();
    QApplication::processEvents();
    editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Editor().History().CanUndo());
    window_->Save();
    EXPECT_FALSE(window_->IsModified());
    EXPECT_NE(ReadBytes(names.Bitmap), strip);
    EXPECT_TRUE(editor->Editor().History().CanUndo());

    // Export reads the painted pixel back.
    QtSurface picTemp;
    const EncodedProject encoded = EncodeProjectAsExported(window_->Lettrix(), picTemp, true);
    const int x = editor->Editor().Cells().Layout().Strip[1].X;
    EXPECT_EQ(encoded.Font.Pixel(x, 0), 0xF801);

    // Undo back past the save: the bitmaps are unsaved again, and saved they are the old bytes.
    Key(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window_->IsModified());
    window_->Save();
    EXPECT_EQ(ReadBytes(names.Bitmap), strip);
}

// A font with effects edited under them: the stroke paints the glyph, the effects follow in the
// preview, one undo takes both back, Save writes the pair beside the bitmaps and names it in the
// project's settings, and opening the project again goes on under the effects.
TEST_F(GlyphEditorWindow, UnderTheEffectsPaintUndoSaveReopenAndExport) {
    Lettrix& project = window_->Lettrix();
    project.Effects.Outline.On = true;
    project.Effects.Outline.Color = 0x800000;
    project.CharWidthInc = 2;
    project.CharHeightInc = 2;
    project.MaskWidthInc = 2;
    project.MaskHeightInc = 2;
    window_->Save();
    const ExportNames names = ProposedExportNames(project);
    const std::string plainStrip = PlainNameAfter(names.Bitmap);
    feedback_.answers.push_back(true);  // generate the bitmaps for postprocessing
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    GlyphEditor& model = editor->Editor();
    auto* layer = editor->findChild<QComboBox*>(QStringLiteral("cbxLayer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isEnabled());
    EXPECT_EQ(layer->currentIndex(), 0) << "on the result, as before";

    editor->Canvas()->setFocus();
    Key(editor, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(model.UnderEffects());
    EXPECT_EQ(layer->currentIndex(), 1);
    Key(editor, Qt::Key_Right);  // 'H'
    const GlyphCells before = model.Result();
    const GpCanvas screen = editor->Screen();
    model.SetPrimary(kRed);
    Key(editor, Qt::Key_B);
    Click(editor, {0, 0});
    EXPECT_EQ(model.Cells().Color(1, 0, 0), kRed) << "the glyph before its effects";
    EXPECT_EQ(model.Result().Color(1, 0, 0), kRed);
    EXPECT_TRUE(model.ResultAgrees(1));
    EXPECT_NE(model.Result().Take(1), before.Take(1));
    EXPECT_TRUE(editor->Screen().Words != screen.Words) << "the preview follows the stroke";
    Key(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model.Result().Strip(), before.Strip());
    EXPECT_NE(model.Cells().Color(1, 0, 0), kRed);
    Key(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(model.Cells().Color(1, 0, 0), kRed);

    window_->Save();
    EXPECT_FALSE(window_->IsModified());
    EXPECT_TRUE(std::filesystem::exists(plainStrip));
    EXPECT_TRUE(std::filesystem::exists(MaskNameAfter(plainStrip)));
    const std::string settings = ReadBytes(settings_.Dir().File("font.gwx"));
    EXPECT_NE(settings.find("plain-glyphs " + Global::GetFileName(plainStrip)), std::string::npos)
        << settings;
    QtSurface picTemp;
    const EncodedProject encoded = EncodeProjectAsExported(project, picTemp, true);
    const int x = model.Result().Layout().Strip[1].X;
    EXPECT_EQ(encoded.Font.Pixel(x, 0), 0xF801);

    // Painted over on the result, the cell no longer is what its glyph gives: the editor says so.
    layer->setCurrentIndex(0);
    emit layer->activated(0);
    ASSERT_FALSE(model.UnderEffects());
    Click(editor, {2, 2});
    Key(editor, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(model.UnderEffects());
    EXPECT_FALSE(model.ResultAgrees(1));
    auto* note = editor->findChild<QLabel*>(QStringLiteral("lblEffects"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains(QStringLiteral("Painted over")))
        << note->text().toStdString();
    window_->Save();
    const PixelImage plain = model.Plain()->Strip();
    const PixelImage result = model.Result().Strip();

    // Opened again, the session reads the pair the settings name and edits under the effects.
    ASSERT_TRUE(window_->OpenFile(settings_.Dir().File("font.gwp")));
    EXPECT_EQ(window_->GlyphEditorWindow(), nullptr);
    GlyphSession again(window_->Lettrix(), TextSmoothing::Off);
    EXPECT_TRUE(again.Editor().UnderEffects());
    ASSERT_NE(again.Editor().Plain(), nullptr);
    EXPECT_EQ(again.Editor().Plain()->Strip(), plain);
    EXPECT_EQ(again.Editor().Result().Strip(), result);
}

TEST_F(GlyphEditorWindow, KeysZoomFlipShiftAndThePreviewChoosesACharacter) {
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    GlyphEditor& model = editor->Editor();
    editor->Canvas()->setFocus();
    const int zoom = editor->Canvas()->Zoom();
    Key(editor, Qt::Key_Plus);
    EXPECT_GT(editor->Canvas()->Zoom(), zoom);
    Key(editor, Qt::Key_Minus);
    Key(editor, Qt::Key_Minus);
    EXPECT_LT(editor->Canvas()->Zoom(), zoom);
    EXPECT_TRUE(std::find(frmGlyphEditor::ZoomSteps().begin(), frmGlyphEditor::ZoomSteps().end(),
                          editor->Canvas()->Zoom()) != frmGlyphEditor::ZoomSteps().end());
    Key(editor, Qt::Key_G, Qt::ShiftModifier);
    EXPECT_FALSE(editor->Canvas()->Grid());

    Key(editor, Qt::Key_E);
    EXPECT_EQ(model.Tool(), ToolKind::Eraser);
    const CellPixels before = model.Cells().Take(0);
    Key(editor, Qt::Key_V, Qt::ShiftModifier);  // 'A' upside down
    EXPECT_NE(model.Cells().Take(0), before);
    Key(editor, Qt::Key_V, Qt::ShiftModifier);
    EXPECT_EQ(model.Cells().Take(0), before);
    Key(editor, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(model.Current(), 0u) << "Ctrl+arrows shift the glyph, not the choice";
    EXPECT_NE(model.Cells().Take(0), before);
    Key(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model.Cells().Take(0), before);

    // A click on the second character of the sample ("HI") edits 'I'.
    auto* preview = editor->findChild<ZoomView*>(QStringLiteral("picPreview"));
    ASSERT_NE(preview, nullptr);
    const QebFont font =
        EncodeProjectAsExported(window_->Lettrix(), *std::make_unique<QtSurface>(), true).Font;
    const int h = font.LeftIndents[1] + font.Widths[1] + font.RightIndents[1] + font.CharSeparation;
    QTest::mouseClick(preview, Qt::LeftButton, {},
                      QPoint((h + 1) * preview->Zoom(), 2 * preview->Zoom()));
    EXPECT_EQ(model.Current(), 2u);
}

TEST_F(GlyphEditorWindow, IndentsByNumberAndByDraggingAGuide) {
    Lettrix& project = window_->Lettrix();
    project.SampleText = "AH";
    window_->Save();
    window_->Redraw();
    // The main window's strip and sample, as drawn now.
    const auto drawings = [this] {
        std::vector<uint32_t> strip;
        std::vector<uint32_t> sample;
        window_->findChild<SurfaceWidget*>(QStringLiteral("picFont"))->Surface().ReadPixels(strip);
        window_->findChild<SurfaceWidget*>(QStringLiteral("picSample"))
            ->Surface()
            .ReadPixels(sample);
        return std::make_pair(strip, sample);
    };
    const auto measured = drawings();
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    auto* left = editor->findChild<QSpinBox*>(QStringLiteral("spnLeftIndent"));
    auto* right = editor->findChild<QSpinBox*>(QStringLiteral("spnRightIndent"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const int measuredRight = right->value();
    left->setValue(left->value() + 3);
    ASSERT_EQ(project.Settings.Spacing.count('A'), 1u);
    const int set = project.Settings.Spacing.at('A').Left;
    EXPECT_EQ(static_cast<signed char>(project.CharLeftIndents()[0]), set);
    EXPECT_TRUE(window_->IsModified());
    QtSurface picTemp;
    EXPECT_EQ(EncodeProjectAsExported(project, picTemp, true).Font.LeftIndents[0], set);
    // The main window's drawings move A's ink and what follows it.
    const auto set3 = drawings();
    EXPECT_NE(set3.first, measured.first);
    EXPECT_NE(set3.second, measured.second);

    // The right guide, grabbed above the cell and dragged two pixels further out.
    GlyphCanvas* canvas = editor->Canvas();
    const GlyphCells& cells = editor->Editor().Cells();
    const int end = cells.Width(0) + measuredRight;
    const QPoint grab(canvas->PointOf({end, 0}).x() - canvas->Zoom() / 2, 4);
    QTest::mousePress(canvas, Qt::LeftButton, {}, grab);
    QTest::mouseMove(canvas, grab + QPoint(2 * canvas->Zoom(), 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, grab + QPoint(2 * canvas->Zoom(), 0));
    EXPECT_EQ(project.Settings.Spacing.at('A').Right, measuredRight + 2);
    EXPECT_EQ(right->value(), measuredRight + 2);

    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project.Settings.Spacing.count('A'), 0u);
    EXPECT_FALSE(window_->IsModified());
    EXPECT_EQ(drawings(), measured);
}

TEST_F(GlyphEditorWindow, ReferenceRevertAndAnotherFace) {
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    GlyphEditor& model = editor->Editor();
    editor->Canvas()->setFocus();
    Key(editor, Qt::Key_R);
    EXPECT_TRUE(editor->Canvas()->HasReference());
    Key(editor, Qt::Key_R);
    EXPECT_FALSE(editor->Canvas()->HasReference());

    const CellPixels drawn = model.Cells().Take(0);
    model.SetPrimary(kRed);
    Click(editor, {1, 1});
    Click(editor, {2, 1});
    EXPECT_NE(model.Cells().Take(0), drawn);
    Key(editor, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(model.Cells().Take(0), drawn);

    font_->pick = true;
    font_->name = "DejaVu Serif";
    font_->size = 12.0f;
    font_->bold = true;
    Key(editor, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(font_->shownName, "DejaVu Sans");
    EXPECT_NE(model.Cells().Take(0), drawn);
    EXPECT_EQ(model.History().UndoName(), "Take from DejaVu Serif");
    Key(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model.Cells().Take(0), drawn);
}

// The effects' colours are among the palette's first buttons, however many colours were
// painted before them.
TEST_F(GlyphEditorWindow, ThePaletteOffersTheEffectsColours) {
    Lettrix& project = window_->Lettrix();
    project.Effects.Outline.On = true;
    project.Effects.Outline.Color = 0xC08040;
    project.Effects.Shadow.On = true;
    project.Effects.Shadow.Color = 0x40C0F8;
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    GlyphEditor& model = editor->Editor();
    // The whole top row, which the strip lists first, painted in sixteen other colours.
    int painted = 0;
    for (size_t k = 0; k < model.Cells().Count(); ++k) {
        model.SetCurrent(k);
        for (int x = 0; x < model.Cells().Width(k); ++x) {
            model.SetPrimary(0x004000 | static_cast<uint32_t>(8 * (painted++ % 16 + 1)));
            Click(editor, {x, 0});
        }
    }
    editor->close();
    QApplication::processEvents();
    editor = Open();
    ASSERT_NE(editor, nullptr);
    std::vector<QString> offered;
    for (auto* button : editor->findChildren<QToolButton*>()) {
        if (button->objectName().startsWith(QStringLiteral("cmdPalette(")) && button->isVisible()) {
            offered.push_back(button->toolTip());
        }
    }
    for (const char* color : {"#4284c6", "#ffc642"}) {  // as 5 bits show them
        EXPECT_NE(std::find(offered.begin(), offered.end(), QString::fromLatin1(color)),
                  offered.end())
            << color;
    }
}

// The character list shows its cells whole, side by side, at the window's first size, and
// the window fits a screen 1024 pixels wide.
TEST_F(GlyphEditorWindow, TheListShowsWholeCellsSideBySide) {
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_LE(editor->minimumSizeHint().width(), 1024);
    auto* list = editor->findChild<QListWidget*>(QStringLiteral("lstChars"));
    ASSERT_NE(list, nullptr);
    QApplication::processEvents();
    EXPECT_GE(list->viewport()->width(), 2 * list->gridSize().width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

// Each character of the list shows its whole icon and its label, also when the last character's
// cell has no columns (a space) and so no icon.
TEST_F(GlyphEditorWindow, EveryListItemHasRoomForItsIconAndLabel) {
    window_->Lettrix().SetChars("AH ");
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    auto* list = editor->findChild<QListWidget*>(QStringLiteral("lstChars"));
    ASSERT_NE(list, nullptr);
    QApplication::processEvents();
    ASSERT_EQ(editor->Editor().Cells().Width(2), 0) << "the space has no columns";
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const QRect item = list->visualItemRect(list->item(k));
        const GlyphCells& cells = editor->Editor().Cells();
        EXPECT_GE(item.width(), 2 * cells.Width(static_cast<size_t>(k)));
        EXPECT_GE(item.height(),
                  2 * cells.Height() + list->fontMetrics().height());  // icon and label
    }
}

// Another program rewrites a bitmap while edits are held: Save asks before writing over it, with
// the editor's window open or closed, and either keeps the other program's work or the edits.
TEST_F(GlyphEditorWindow, SaveAsksBeforeWritingOverAnOutsideChange) {
    const ExportNames names = ProposedExportNames(window_->Lettrix());
    const struct {
        bool windowOpen;
        bool reload;
        int x;  // a pixel not painted before
    } cases[] = {{false, true, 1}, {false, false, 2}, {true, true, 3}, {true, false, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "window open " << c.windowOpen << ", reload " << c.reload);
        frmGlyphEditor* editor = Open();
        ASSERT_NE(editor, nullptr);
        editor->Editor().SetPrimary(kRed);
        Key(editor, Qt::Key_B);
        Click(editor, {c.x, 1});
        ASSERT_TRUE(window_->IsModified());
        if (!c.windowOpen) {
            editor->close();
            QApplication::processEvents();
        }
        std::string outside = ReadBytes(names.Mask);
        outside[outside.size() - 1] ^= 0x40;
        WriteBytes(names.Mask, outside);

        feedback_.messages.clear();
        feedback_.answers.push_back(c.reload);
        window_->Save();
        ASSERT_FALSE(feedback_.messages.empty()) << "saved without a word";
        EXPECT_EQ(feedback_.messages.front().kind, FakeFeedback::Kind::Question);
        EXPECT_FALSE(window_->IsModified());
        if (c.reload) {
            EXPECT_EQ(ReadBytes(names.Mask), outside);
            EXPECT_NE(window_->Glyphs()->Editor().Cells().Color(0, c.x, 1), kRed);
        } else {
            EXPECT_NE(ReadBytes(names.Mask), outside);
            EXPECT_EQ(window_->Glyphs()->Editor().Cells().Color(0, c.x, 1), kRed);
        }
        if (c.windowOpen) {
            editor->close();
            QApplication::processEvents();
        }
    }
}

// Pictures for the user guide, taken when GW_SCREENSHOT_DIR names a folder
// (scripts/screenshot-glyphs.sh runs this under Xvfb with openbox).
TEST_F(GlyphEditorWindow, Screenshots) {
    const QString folder = ScreenshotFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "GW_SCREENSHOT_DIR not set";
    }
    ScreenshotProject(0x2060C0).UpdateDerivedNames();
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    GlyphEditor& model = editor->Editor();
    editor->Canvas()->setFocus();
    for (int i = 0; i < 6; ++i) {
        Key(editor, Qt::Key_Right);  // 'G'
    }
    model.SetPrimary(kRed);
    Key(editor, Qt::Key_L);
    QTest::mousePress(editor->Canvas(), Qt::LeftButton, {}, editor->Canvas()->PointOf({1, 4}));
    QTest::mouseMove(editor->Canvas(), editor->Canvas()->PointOf({8, 4}));
    QTest::mouseRelease(editor->Canvas(), Qt::LeftButton, {}, editor->Canvas()->PointOf({8, 4}));
    Key(editor, Qt::Key_M);
    QTest::mousePress(editor->Canvas(), Qt::LeftButton, {}, editor->Canvas()->PointOf({2, 8}));
    QTest::mouseMove(editor->Canvas(), editor->Canvas()->PointOf({9, 14}));
    QTest::mouseRelease(editor->Canvas(), Qt::LeftButton, {}, editor->Canvas()->PointOf({9, 14}));
    ShowForScreenshot(*editor);
    SaveScreenshot(*editor, folder + "/glyph-editor.png");
    auto* view = editor->findChild<QComboBox*>(QStringLiteral("cbxMaskView"));
    ASSERT_NE(view, nullptr);
    editor->Canvas()->SetMaskView(MaskView::Alone);
    view->setCurrentIndex(2);
    ShowForScreenshot(*editor);
    SaveScreenshot(*editor, folder + "/glyph-editor-mask.png");
}

// A font with an outline and a shadow, edited under them: the glyph being painted, its effects
// shown faintly around it, the list and the preview with the effects worked out again.
TEST_F(GlyphEditorWindow, ScreenshotsUnderEffects) {
    const QString folder = ScreenshotFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "GW_SCREENSHOT_DIR not set";
    }
    Lettrix& project = ScreenshotProject(0x40C0FF);
    project.Effects.Outline = {true, 1, 0x800000, false};
    project.Effects.Shadow = {true, 2, 2, 0x000000, 1};
    project.CharWidthInc = 6;
    project.CharHeightInc = 6;
    project.UpdateDerivedNames();
    feedback_.answers.push_back(true);  // generate the bitmaps for postprocessing
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->Canvas()->setFocus();
    Key(editor, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(editor->Editor().UnderEffects());
    for (int i = 0; i < 32; ++i) {
        Key(editor, Qt::Key_Right);  // 'g'
    }
    Key(editor, Qt::Key_B);
    QTest::mousePress(editor->Canvas(), Qt::LeftButton, {}, editor->Canvas()->PointOf({3, 27}));
    for (int x = 4; x <= 16; ++x) {
        QTest::mouseMove(editor->Canvas(), editor->Canvas()->PointOf({x, 27 + (x - 3) / 4}));
    }
    QTest::mouseRelease(editor->Canvas(), Qt::LeftButton, {}, editor->Canvas()->PointOf({16, 30}));
    ShowForScreenshot(*editor);
    SaveScreenshot(*editor, folder + "/glyph-editor-effects.png");
}

}  // namespace

namespace {

// Tab reaches the palette's colours and Space takes one, the focus staying on it.
TEST_F(GlyphEditorWindow, ThePaletteIsReachedByTheKeyboard) {
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->Canvas()->setFocus();
    QApplication::processEvents();
    QWidget* palette = nullptr;
    for (int i = 0; i < 60 && palette == nullptr; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (focus->objectName() == QStringLiteral("cmdPalette(1)")) {
            palette = focus;
        }
    }
    ASSERT_NE(palette, nullptr) << "Tab never reached the palette";
    QTest::keyClick(palette, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(editor->Editor().Primary(), window_->Lettrix().TransColor);
    EXPECT_EQ(QApplication::focusWidget(), palette);
}

// The font renamed while edits are held: Save writes them where Export now reads the bitmaps
// back and leaves the old name's files alone. Bitmaps already there under the new name are
// not written over unasked: No writes the edits over them, Yes takes them instead.
TEST_F(GlyphEditorWindow, SaveAfterARenameWritesWhereExportReads) {
    const struct {
        const char* name;
        bool existing;  // bitmaps under the new name before the save
        bool reload;    // the answer when they are
    } cases[] = {
        {"renamedOne", false, false}, {"renamedTwo", true, false}, {"renamedThree", true, true}};
    int x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmGlyphEditor* editor = Open();
        ASSERT_NE(editor, nullptr);
        const ExportNames before = ProposedExportNames(window_->Lettrix());
        const std::string oldStrip = ReadBytes(before.Bitmap);
        editor->Editor().SetPrimary(kRed);
        Key(editor, Qt::Key_B);
        Click(editor, {x, 0});
        window_->Lettrix().SetVariableName(c.name);
        const ExportNames after = ProposedExportNames(window_->Lettrix());
        ASSERT_NE(after.Bitmap, before.Bitmap);
        if (c.existing) {
            std::filesystem::copy_file(before.Bitmap, after.Bitmap);
            std::filesystem::copy_file(before.Mask, after.Mask);
        }
        const std::string there = c.existing ? ReadBytes(after.Bitmap) : std::string();
        feedback_.messages.clear();
        feedback_.answers = {c.reload};
        window_->Save();
        EXPECT_EQ(feedback_.messages.size(), c.existing ? 1u : 0u);
        EXPECT_FALSE(window_->IsModified());
        ASSERT_TRUE(std::filesystem::exists(after.Bitmap));
        ASSERT_TRUE(std::filesystem::exists(after.Mask));
        EXPECT_EQ(ReadBytes(before.Bitmap), oldStrip) << "the old name's files stay as they were";
        QtSurface picTemp;
        const EncodedProject encoded = EncodeProjectAsExported(window_->Lettrix(), picTemp, true);
        if (c.reload) {
            EXPECT_EQ(ReadBytes(after.Bitmap), there);
            EXPECT_NE(encoded.Font.Pixel(x, 0), 0xF801);
        } else {
            EXPECT_EQ(encoded.Font.Pixel(x, 0), 0xF801);
        }
        editor->close();
        QApplication::processEvents();
        ++x;
    }
}

// Renamed while edits under the effects are held: the glyphs before effects go under the new
// name beside the bitmaps, and the settings name them there.
TEST_F(GlyphEditorWindow, SaveAfterARenameUnderTheEffectsWritesThePairUnderTheNewName) {
    Lettrix& project = window_->Lettrix();
    frmGlyphEditor* editor = OpenUnderAnOutline();
    ASSERT_NE(editor, nullptr);
    Click(editor, {0, 0});
    const PixelImage plain = editor->Editor().Plain()->Strip();
    project.SetVariableName("renamedPlain");
    window_->Save();
    EXPECT_FALSE(window_->IsModified());
    const std::string pair = PlainNameAfter(ProposedExportNames(project).Bitmap);
    ASSERT_TRUE(std::filesystem::exists(pair));
    ASSERT_TRUE(std::filesystem::exists(MaskNameAfter(pair)));
    EXPECT_EQ(project.Settings.PlainGlyphs.Strip, Global::GetFileName(pair));
    EXPECT_EQ(GlyphSession(project, TextSmoothing::Off).Editor().Plain()->Strip(), plain);
}

// Renamed while edits under the effects are held, with files already under the new pair's name
// (not this editor's): Save asks before replacing them; No writes no glyph file at all and the
// settings go on naming the pair on disk.
TEST_F(GlyphEditorWindow, SaveAfterARenameAsksBeforeReplacingFilesUnderThePairsNewName) {
    Lettrix& project = window_->Lettrix();
    frmGlyphEditor* editor = OpenUnderAnOutline();
    ASSERT_NE(editor, nullptr);
    const struct {
        const char* name;
        bool strip;  // a file under the new pair's strip name before the save
        bool mask;
        bool replace;  // the answer, when asked
    } cases[] = {
        {"pairNone", false, false, true},      {"pairReplaced", true, true, true},
        {"pairKept", true, true, false},       {"pairMaskKept", false, true, false},
        {"pairStripKept", true, false, false},
    };
    int x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Click(editor, {x++, 0});
        const PlainGlyphFiles recorded = project.Settings.PlainGlyphs;
        project.SetVariableName(c.name);
        const ExportNames names = ProposedExportNames(project);
        const std::string pair = PlainNameAfter(names.Bitmap);
        const std::string there = "not a bitmap of this editor's";
        for (const auto& [path, put] : {std::pair{pair, c.strip}, {MaskNameAfter(pair), c.mask}}) {
            if (put) {
                WriteBytes(path, there);
            }
        }
        feedback_.messages.clear();
        feedback_.answers = {c.replace};
        window_->Save();
        const bool asked = c.strip || c.mask;
        ASSERT_EQ(feedback_.messages.size(), asked ? 1u : 0u);
        if (asked) {
            EXPECT_NE(feedback_.messages[0].text.find(
                          Global::GetFileName(c.strip ? pair : MaskNameAfter(pair))),
                      std::string::npos)
                << feedback_.messages[0].text;
        }
        const bool written = !asked || c.replace;
        EXPECT_EQ(window_->IsModified(), !written);
        EXPECT_EQ(std::filesystem::exists(names.Bitmap), written) << "all glyph files or none";
        for (const auto& [path, put] : {std::pair{pair, c.strip}, {MaskNameAfter(pair), c.mask}}) {
            if (written) {
                EXPECT_NE(ReadBytes(path), there);
            } else {
                EXPECT_EQ(std::filesystem::exists(path), put);
                EXPECT_TRUE(!put || ReadBytes(path) == there);
            }
        }
        if (written) {
            EXPECT_EQ(project.Settings.PlainGlyphs.Strip, Global::GetFileName(pair));
        } else {
            EXPECT_EQ(project.Settings.PlainGlyphs, recorded);
        }
    }
}

// The font's effects changed in the main window while edits under them are held: the results
// keep the effects they had (as bitmaps made before such a change do, for Export too), the
// editor says so and offers to work every character out again, as one step.
TEST_F(GlyphEditorWindow, AfterAnEffectsChangeTheEditorOffersToWorkEveryCharacterOutAgain) {
    Lettrix& project = window_->Lettrix();
    frmGlyphEditor* editor = OpenUnderAnOutline();
    ASSERT_NE(editor, nullptr);
    GlyphEditor& model = editor->Editor();
    auto* note = editor->findChild<QLabel*>(QStringLiteral("lblEffects"));
    auto* offer = editor->findChild<QToolButton*>(QStringLiteral("cmdWorkOut"));
    auto* menu = editor->findChild<QAction*>(QStringLiteral("mnuWorkOut"));
    ASSERT_TRUE(note != nullptr && offer != nullptr && menu != nullptr);
    EXPECT_FALSE(offer->isVisibleTo(editor));
    EXPECT_TRUE(menu->isEnabled());
    Click(editor, {0, 0});
    const GlyphCells edited = model.Result();

    // Font > Effects... in the main window: the glow turned on.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("chkGlow"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("cmdCommands(1)"))->click();
    });
    auto* effects = window_->findChild<QAction*>(QStringLiteral("mnuFontEffects"));
    ASSERT_NE(effects, nullptr);
    effects->setEnabled(true);  // as the Font menu does for a postprocessed font
    effects->trigger();
    ASSERT_TRUE(project.Effects.Glow.On);
    editor = Open();  // back in the editor
    EXPECT_EQ(model.Result().Strip(), edited.Strip()) << "nothing is worked out by itself";
    EXPECT_EQ(model.Result().Mask(), edited.Mask());
    EXPECT_TRUE(offer->isVisibleTo(editor));
    EXPECT_NE(note->text().indexOf(QStringLiteral("other effects than the font's")), -1)
        << note->text().toStdString();

    const auto full = [&] {
        PixelImage strip = model.Plain()->Strip();
        ApplyStripEffects(project, project.Effects, strip.Pixels, strip.Width, strip.Height);
        return strip;
    };
    ASSERT_NE(full(), edited.Strip());
    QTest::mouseClick(offer, Qt::LeftButton);
    EXPECT_EQ(model.Result().Strip(), full());
    EXPECT_FALSE(offer->isVisibleTo(editor));
    EXPECT_TRUE(window_->IsModified());
    Key(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model.Result().Strip(), edited.Strip()) << "one step";
    EXPECT_TRUE(offer->isVisibleTo(editor));
    menu->trigger();
    EXPECT_EQ(model.Result().Strip(), full());
    window_->Save();
    EXPECT_EQ(GlyphSession(project, TextSmoothing::Off).Editor().Result().Strip(), full())
        << "saved as worked out";
}

// The reference lies under the cell: a painted pixel keeps its colour, an empty square shows the
// ghost's ink where the typeface has some and the bare checkerboard where it has none.
TEST_F(GlyphEditorWindow, TheReferenceLiesUnderTheCell) {
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    GlyphEditor& model = editor->Editor();
    GlyphCanvas* canvas = editor->Canvas();
    canvas->setFocus();
    const GlyphCells& cells = model.Cells();
    const uint32_t none = cells.Transparent();
    // One pixel of the typeface's ink and one of its background, both in the first cell.
    std::optional<CellPoint> ink;
    std::optional<CellPoint> bare;
    for (int y = 0; y < cells.Height(); ++y) {
        for (int x = 0; x < cells.Width(0); ++x) {
            auto& found = cells.Color(0, x, y) != none ? ink : bare;
            if (!found) {
                found = CellPoint{x, y};
            }
        }
    }
    ASSERT_TRUE(ink && bare);
    const QColor checker = canvas->grab().toImage().pixelColor(canvas->PointOf(*bare));
    Key(editor, Qt::Key_E);
    Click(editor, *ink);  // the cell empty where the ghost has ink
    model.SetPrimary(kRed);
    Key(editor, Qt::Key_B);
    Click(editor, *bare);  // painted where the ghost has none
    Key(editor, Qt::Key_R);
    ASSERT_TRUE(canvas->HasReference());
    const QImage shown = canvas->grab().toImage();
    EXPECT_EQ(shown.pixelColor(canvas->PointOf(*bare)), QColor(255, 0, 0));
    const QColor ghost = shown.pixelColor(canvas->PointOf(*ink));
    EXPECT_NE(ghost, QColor(236, 236, 236));
    EXPECT_NE(ghost, QColor(212, 212, 212));
    // The red pixel undone: that square is empty again, and the ghost has nothing there.
    Key(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas->grab().toImage().pixelColor(canvas->PointOf(*bare)), checker);
}

// A selection is dropped from the keyboard (Ctrl+D or Escape), and by an undo or redo, after
// which the marquee would no longer hold what it selected; the arrows then move between
// characters again instead of moving it.
TEST_F(GlyphEditorWindow, ASelectionIsDroppedByTheKeyboard) {
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    GlyphEditor& model = editor->Editor();
    editor->Canvas()->setFocus();
    for (const auto& [key, keys] :
         {std::pair{Qt::Key_D, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_Escape, Qt::KeyboardModifiers()}}) {
        SCOPED_TRACE(key);
        Key(editor, Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(model.Selection());
        const size_t k = model.Current();
        Key(editor, key, keys);
        EXPECT_FALSE(model.Selection());
        Key(editor, Qt::Key_Right);
        EXPECT_EQ(model.Current(), k + 1);
    }
    Key(editor, Qt::Key_M);
    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Y}) {
        SCOPED_TRACE(key == Qt::Key_Z ? "undo" : "redo");
        Click(editor, {0, 0});
        ASSERT_TRUE(model.Selection());
        if (key == Qt::Key_Z) {
            Key(editor, Qt::Key_Right);  // the selection moved: a step to undo
        }
        const size_t k = model.Current();
        Key(editor, key, Qt::ControlModifier);
        EXPECT_FALSE(model.Selection());
        Key(editor, Qt::Key_Left);
        EXPECT_EQ(model.Current(), k - 1);
        Key(editor, Qt::Key_Right);
    }
}

// Export reads the bitmaps from disk, so glyph edits not saved yet are offered to be saved
// first: Yes saves them before the dialog opens, No opens it with the files as they are.
TEST_F(GlyphEditorWindow, ExportOffersToSaveTheEditsFirst) {
    const ExportNames names = ProposedExportNames(window_->Lettrix());
    int x = 0;
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "as on disk");
        frmGlyphEditor* editor = Open();
        ASSERT_NE(editor, nullptr);
        editor->Editor().SetPrimary(kRed);
        Key(editor, Qt::Key_B);
        Click(editor, {x++, 0});
        const std::string strip = ReadBytes(names.Bitmap);
        editor->close();
        QApplication::processEvents();
        feedback_.messages.clear();
        feedback_.answers = {save};
        QAction* exportItem = window_->findChild<QAction*>(QStringLiteral("mnuFontItem(10)"));
        ASSERT_NE(exportItem, nullptr);
        WithDialog([](QWidget& dialog) { dialog.close(); }, [&] { exportItem->trigger(); });
        ASSERT_FALSE(feedback_.messages.empty());
        EXPECT_EQ(feedback_.messages.front().kind, FakeFeedback::Kind::Question);
        EXPECT_EQ(window_->IsModified(), !save);
        EXPECT_EQ(ReadBytes(names.Bitmap) != strip, save);
    }
}

// A picture pasted from the system clipboard: its see-through pixels leave the cell as it was,
// its others are pasted snapped to 5 bits.
TEST_F(GlyphEditorWindow, APicturesSeeThroughPixelsLeaveTheCell) {
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    GlyphEditor& model = editor->Editor();
    editor->Canvas()->setFocus();
    constexpr uint32_t kBlue = 0xFF0000;
    model.SetPrimary(kBlue);
    Key(editor, Qt::Key_B);
    Click(editor, {0, 0});
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(1, 0, qRgba(0xFB, 0x03, 0x07, 0xFF));
    QApplication::clipboard()->setImage(picture);
    Key(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model.Cells().Color(0, 0, 0), kBlue);
    EXPECT_EQ(model.Cells().Color(0, 1, 0), GlyphColors::Snap(0x0703FB));
}

// A copy made by another running Glyphwright carries its glyph as a picture: pasting it here
// takes that picture, not whatever this process copied last.
TEST_F(GlyphEditorWindow, AnotherProcesssCopyIsPastedAsItsPicture) {
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    GlyphEditor& model = editor->Editor();
    editor->Canvas()->setFocus();
    Key(editor, Qt::Key_C, Qt::ControlModifier);  // this process's copy: the first cell
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0xFF, 0, 0));
    auto* data = new QMimeData;
    data->setImageData(picture);
    data->setData(QStringLiteral("application/x-glyphwright-glyph"),
                  QByteArray::number(QCoreApplication::applicationPid() + 1));
    QApplication::clipboard()->setMimeData(data);
    Key(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model.Cells().Color(0, 0, 0), kRed);
}

// The console preview and the blended mask view draw over a background of their own: black
// for near-white text that no outline sets off (it would vanish on white), else white, and
// any colour chosen from the View menu.
TEST_F(GlyphEditorWindow, ThePreviewBackgroundShowsLightText) {
    const struct {
        int32_t text;
        bool outline;
        uint32_t background;
    } cases[] = {
        {0xFFFFFF, false, 0x000000}, {0xFFFFFF, true, 0xFFFFFF}, {0x40C0FF, false, 0xFFFFFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.outline ? " outlined" : ""));
        window_->Lettrix().Color = c.text;
        window_->Lettrix().Effects.Outline.On = c.outline;
        frmGlyphEditor* editor = Open();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Screen().At(319, 239), ColorToGpWord(c.background));
        if (&c == &cases[0]) {  // the bitmaps were drawn in white for this one
            const std::vector<uint16_t>& words = editor->Screen().Words;
            EXPECT_GT(std::set<uint16_t>(words.begin(), words.end()).size(), 1u)
                << "white text unseen";
        }
        editor->close();
        QApplication::processEvents();
    }

    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    color_->pick = 0x800000;  // dark blue
    QAction* backdrop = editor->findChild<QAction*>(QStringLiteral("mnuBackdrop"));
    ASSERT_NE(backdrop, nullptr);
    backdrop->trigger();
    EXPECT_EQ(color_->openedWith, 0xFFFFFF);
    EXPECT_EQ(editor->Screen().At(319, 239), ColorToGpWord(0x800000));
}

// Names and characters show as they are: the title, and the label over the cell for '&' and
// '<', are plain text, not markup.
TEST_F(GlyphEditorWindow, NamesAndCharactersShowAsTheyAre) {
    Lettrix& project = window_->Lettrix();
    project.SetName("Tom & <Jerry>");
    project.SetChars("A&<");
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle().toStdString(), "Edit Glyphs - Tom & <Jerry>");
    auto* cell = editor->findChild<QLabel*>(QStringLiteral("lblCell"));
    ASSERT_NE(cell, nullptr);
    for (const char* shown : {"Character & (0x26)", "Character < (0x3c)"}) {
        Key(editor, Qt::Key_Right);
        EXPECT_EQ(cell->text().left(static_cast<int>(strlen(shown))).toStdString(), shown);
        EXPECT_EQ(cell->textFormat(), Qt::PlainText);
    }
}

// A command given to several characters at once chooses them all again when it is undone or
// redone, so the next command goes to the same characters.
TEST_F(GlyphEditorWindow, UndoingACommandOnSeveralChoosesThemAll) {
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    auto* list = editor->findChild<QListWidget*>(QStringLiteral("lstChars"));
    ASSERT_NE(list, nullptr);
    const auto chosen = [list] {
        std::set<int> rows;
        for (const QListWidgetItem* item : list->selectedItems()) {
            rows.insert(list->row(item));
        }
        return rows;
    };
    list->setCurrentRow(1);
    list->item(2)->setSelected(true);
    list->item(3)->setSelected(true);
    ASSERT_EQ(chosen(), (std::set<int>{1, 2, 3}));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Right, Qt::ControlModifier);  // H, I and O, one step
    list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(chosen(), (std::set<int>{0}));
    for (const auto& [key, keys] :
         {std::pair{Qt::Key_Z, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_Y, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        SCOPED_TRACE(key == Qt::Key_Z ? "undo" : "redo");
        QTest::keyClick(list, key, keys);
        EXPECT_EQ(editor->Editor().Current(), 1u);
        EXPECT_EQ(chosen(), (std::set<int>{1, 2, 3}));
        list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    }
}

// A colour of the strip's own, clicked: the palette is rebuilt from inside that click.
TEST_F(GlyphEditorWindow, APaletteColourIsTakenByItsButton) {
    frmGlyphEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    auto* first = editor->findChild<QToolButton*>(QStringLiteral("cmdPalette(1)"));
    ASSERT_NE(first, nullptr);
    first->click();
    QApplication::processEvents();
    EXPECT_EQ(editor->Editor().Primary(), window_->Lettrix().TransColor);
    // The main window goes with the editor still open.
    window_.reset();
}

}  // namespace
