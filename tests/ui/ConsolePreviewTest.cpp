// The console preview in the window: the project preview follows the project and shows the font
// Export writes, the viewer opens every file the reader accepts and refuses the rest with the
// reader's message, and the smoothing choice reaches the exported strip.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/ExportEncoding.h"
#include "output/PostprocessBitmaps.h"
#include "output/Project.h"
#include "output/QebFigures.h"
#include "output/QebFormat.h"
#include "output/QebReader.h"
#include "output/QebRenderer.h"
#include "output/QebWriter.h"
#include "platform/Ansi.h"
#include "platform/CanvasImage.h"
#include "platform/PreviewSettings.h"
#include "platform/ProjectEncoding.h"
#include "platform/SettingsStore.h"
#include "support/FakeFeedback.h"
#include "support/FileBytes.h"
#include "ui/BrowsePicture.h"
#include "ui/FakeChoosers.h"
#include "ui/ProjectPreview.h"
#include "ui/SettingsFolder.h"
#include "ui/SurfaceWidget.h"
#include "ui/ZoomView.h"
#include "ui/frmExtractor.h"
#include "ui/frmMain.h"
#include "ui/frmViewer.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
// so the file is complete when the caller reads it.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The figure of the viewer's byte panel with this name.
QString Figure(frmViewer* viewer, const QString& name) {
    auto* table = viewer->findChild<QTableWidget*>(QStringLiteral("tblBytes"));
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == name) {
            return table->item(row, 1)->text();
        }
    }
    // An unknown name gives an empty string, which differs from any number, so a renamed figure
    // fails the comparison instead of passing as "0".
    return QString();
}

// A visible main window with a scripted file chooser. The settings folder is declared before the
// window so that it exists while the window is built and outlasts it; measuring_ is declared last
// because it uses the window's own surface and must end first.
class ConsolePreview : public ::testing::Test {
  protected:
    ConsolePreview() {
        Choosers choosers;
        auto file = std::make_unique<FakeFileChooser>();
        // Taken before the move, after which file is empty. The pointer does not own the chooser;
        // tests use it to queue answers and to read the recorded calls.
        file_ = file.get();
        choosers.File = std::move(file);
        window_ = std::make_unique<frmMain>(feedback_, std::move(choosers));
        measuring_ = std::make_unique<MeasuringSurfaceScope>(window_->picTemp()->Surface());
        window_->show();
        QApplication::setActiveWindow(window_.get());
        // Handles the pending show and activation events, so tests start with a window that is
        // really on screen.
        QApplication::processEvents();
    }

    // Reports a wrong name and then returns null. ASSERT_NE cannot be used here, because it
    // returns without a value.
    QAction* Action(const char* name) const {
        auto* action = window_->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    // Opens the preview through its menu command, as a user would, and returns the viewer that the
    // window's Preview() object holds. The caller does not own it.
    frmViewer* Preview() {
        Action("mnuFontPreview")->trigger();
        frmViewer* viewer = window_->Preview().Viewer();
        EXPECT_NE(viewer, nullptr);
        return viewer;
    }

    SettingsFolder settings_;
    FakeFeedback feedback_;
    FakeFileChooser* file_ = nullptr;
    std::unique_ptr<frmMain> window_;
    std::unique_ptr<MeasuringSurfaceScope> measuring_;
};

// Compares the preview with a separate encoding of the same project, then changes the project
// twice: once in a way that encodes and once in a way that does not.
TEST_F(ConsolePreview, ShowsTheExportedFontAndFollowsTheProject) {
    frmViewer* viewer = Preview();
    ASSERT_TRUE(viewer->HasFont());
    EXPECT_TRUE(viewer->isVisible());
    Lettrix& project = window_->Lettrix();
    EXPECT_EQ(viewer->Font().Chars, project.FontChars());
    // RLE, as Export chooses until told otherwise.
    EXPECT_TRUE(viewer->Font().Has(QebFlag::BitmapRle));

    // The screen is the renderer's drawing of what Export writes, sample text included.
    QtSurface picTemp;
    const EncodedProject encoded = EncodeProjectAsExported(project, picTemp, true);
    EXPECT_EQ(encoded.Font.Pixels, viewer->Font().Pixels);
    // The canvas needs the size and the white background of the viewer's screen, because the
    // comparison below covers every word and not just the text.
    GpCanvas expected(320, 240);
    FillCanvas(expected, 0xFFFFFF);
    QebRenderer(encoded.Font).DrawText(expected, 0, 0, project.SampleText);
    EXPECT_EQ(viewer->Screen().Words, expected.Words);

    // A change to the project shows at once, with the encoding Export last chose.
    SettingsStore::SaveSetting("Glyphwright", PreviewSettings::ExportSection,
                               PreviewSettings::RleKey, "0");
    // The stored "0" has to be in place before Redraw, which encodes the font again for the
    // preview and picks up the RLE choice then.
    project.SetChars("AB");
    window_->Redraw();
    EXPECT_EQ(viewer->Font().Chars, "AB");
    EXPECT_FALSE(viewer->Font().Has(QebFlag::BitmapRle));

    // A project that cannot be encoded says why and keeps the last font.
    project.SetName(std::string(40, 'N'));
    window_->Redraw();
    auto* problem = viewer->findChild<QLabel*>(QStringLiteral("lblProblem"));
    // isVisibleTo leaves aside whether the viewer itself is on screen and tells whether the label
    // has been hidden within it.
    EXPECT_TRUE(problem->isVisibleTo(viewer));
    EXPECT_TRUE(problem->text().contains(QStringLiteral("longer than 32")));
    // The name of 40 characters exceeds the 32 allowed, so encoding fails and the font from the
    // previous Redraw stays.
    EXPECT_EQ(viewer->Font().Chars, "AB");
}

// With smoothing off the default project's strip holds two colours; with it on the fringe
// count is that of the decoded exported file.
TEST_F(ConsolePreview, SmoothingReachesTheStripAndTheStore) {
    // Set before the preview opens, so the first strip it shows is already drawn without
    // smoothing.
    window_->SetSmoothing(TextSmoothing::Off);
    EXPECT_EQ(PreviewSettings::StoredSmoothing(), TextSmoothing::Off);
    EXPECT_EQ(SettingsStore::GetSetting("Glyphwright", "Font", "Smoothing"), "off");
    frmViewer* viewer = Preview();
    const Lettrix& project = window_->Lettrix();
    // The strip holds 16-bit words, so both project colours are converted to that form before they
    // are compared with pixels.
    const auto text = static_cast<uint16_t>(Project::ColorToGP32(project.Color, 1));
    const auto transparent = static_cast<uint16_t>(Project::ColorToGP32(project.TransColor, 1));
    for (const uint16_t word : viewer->Font().Pixels) {
        // ASSERT stops at the first wrong pixel, which keeps a bad strip from printing a failure
        // for each of its words.
        ASSERT_TRUE(word == text || word == transparent) << std::hex << word;
    }
    EXPECT_EQ(Figure(viewer, QStringLiteral("Fringe pixels")), QStringLiteral("0"));

    window_->SetSmoothing(TextSmoothing::On);
    EXPECT_TRUE(Action("mnuFontSmoothItem(1)")->isChecked());
    // The export writes the same strip.
    QtSurface picTemp;
    // This surface is separate from the window's and does not follow its smoothing, so it must be
    // given the same choice for the strips to match.
    picTemp.SetTextSmoothing(TextSmoothing::On);
    const std::string path = settings_.Dir().File("on.qeb");
    QebWriteOptions options;
    options.Path = path;
    WriteQebFont(window_->Lettrix(), picTemp, options, nullptr);
    const QebFont file = ReadQebFile(path);
    size_t fringe = 0;
    for (const uint16_t word : file.Pixels) {
        // Counts pixels that are neither text nor background; the comparison adds 1 or 0. Masking
        // with 0xFFFE drops the lowest bit, so 0x003E and 0x003F, for example, count as the same
        // colour.
        fringe += (word & 0xFFFE) != (transparent & 0xFFFE) && (word & 0xFFFE) != (text & 0xFFFE);
    }
    // Without at least one fringe pixel, the equal counts below would not show that smoothing had
    // any effect.
    EXPECT_GT(fringe, 0u);
    EXPECT_EQ(Figure(viewer, QStringLiteral("Fringe pixels")), QString::number(fringe));
    EXPECT_EQ(file.Pixels, viewer->Font().Pixels);
}

// Writes a font, opens it through the File menu, and then saves the viewer's screen and compares
// the picture with what is shown.
TEST_F(ConsolePreview, FileMenuOpensAViewerAndTheScreenSavesAsPng) {
    QtSurface picTemp;
    QebWriteOptions options;
    options.Path = settings_.Dir().File("font.qeb");
    WriteQebFont(window_->Lettrix(), picTemp, options, nullptr);
    file_->answers.push_back(options.Path);
    Action("mnuFileOpenQeb")->trigger();
    frmViewer* viewer = nullptr;
    // The command does not hand back its viewer, so it is found among the window's children as one
    // that is visible and has a font.
    for (frmViewer* candidate : window_->findChildren<frmViewer*>()) {
        if (candidate->isVisible() && candidate->HasFont()) {
            viewer = candidate;
        }
    }
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Font().Chars, window_->Lettrix().FontChars());
    ASSERT_FALSE(file_->calls.empty());
    EXPECT_EQ(file_->calls.back().filter, "QEB font (*.qeb)|*.qeb|All files (*.*)|*.*");
    // The main window's chooser keeps what its own commands left in it.
    EXPECT_NE(file_->Filter, file_->calls.back().filter);

    FakeFileChooser saver;
    saver.answers.push_back(settings_.Dir().File("screen.png"));
    // Gives the viewer a chooser of its own, so the answer for the picture is not mixed with those
    // queued for the main window.
    viewer->SetFileChooser(&saver);
    ASSERT_TRUE(viewer->SavePicture());
    const QImage saved(QString::fromStdString(settings_.Dir().File("screen.png")));
    // The PNG may load in another pixel format. Images of different formats do not compare equal,
    // so it is converted to RGB32 first.
    EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) ==
                CanvasImage::ToImage(viewer->Screen()));
}

// Retouched bitmaps recoloured in ImageMagick show in the preview, read back from where Export
// looks for them.
TEST_F(ConsolePreview, ShowsRetouchedBitmapsRecolouredInAnImageEditor) {
    if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    const QString before = QDir::currentPath();
    // Moves into the test's folder, so that export names without a folder are written and looked
    // up there. convert starts in the same folder and finds the strip under the same name.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(settings_.Dir().Path().string())));
    // Without smoothing the text is pure black, which matters because convert below replaces exact
    // black and would leave grey edge pixels as they are.
    window_->SetSmoothing(TextSmoothing::Off);
    Lettrix& project = window_->Lettrix();
    project.SetChars("Ag");
    project.Postprocessed = true;
    const ExportNames names = ProposedExportNames(project);
    QtSurface picTemp;
    picTemp.SetTextSmoothing(TextSmoothing::Off);
    // Writes the bitmaps that the preview will read, so the characters must be set beforehand and
    // the strip must not be drawn again after the recolouring.
    GeneratePostprocessBitmaps(project, picTemp, names, 1, false);
    const QString strip = QString::fromStdString(names.Bitmap);
    QProcess convert;
    // Turns each pure black pixel blue and writes the result over the same file. The BMP3: prefix
    // makes ImageMagick write version 3 of the BMP format.
    convert.start(
        QStringLiteral("convert"),
        {strip, QStringLiteral("-fill"), QStringLiteral("#0000FF"), QStringLiteral("-opaque"),
         QStringLiteral("#000000"), QStringLiteral("BMP3:") + strip});
    // Waits up to 60 seconds. The preview may be opened only after convert has finished writing
    // the strip.
    ASSERT_TRUE(convert.waitForFinished(60000));
    ASSERT_EQ(convert.exitCode(), 0);

    frmViewer* viewer = Preview();
    // Restored after the preview has been made, because making it reads the bitmaps from the
    // current folder.
    QDir::setCurrent(before);
    const std::vector<uint16_t>& pixels = viewer->Font().Pixels;
    // In the font's words the blue is 0x003F and the black it replaced is 0x0001. Finding blue and
    // no black shows that the preview took the edited strip and did not draw the text anew.
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0x003F), 10);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x0001), 0);
}

// Small fonts made whole and then damaged at every byte: each opens, or is refused with the
// reader's message and leaves the viewer as it was.
TEST(QebViewer, OpensOrRefusesEveryDamagedFont) {
    SettingsFolder settings;
    FakeFeedback feedback;
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    std::vector<std::string> fonts;
    // Makes four fonts, so the damage reaches plain and RLE bitmaps, with and without a mask. The
    // shadow mask is set just in the font that has both a mask and RLE.
    for (const bool masked : {false, true}) {
        for (const bool rle : {false, true}) {
            Lettrix font;
            font.SetChars("Ag");
            font.Masked = masked;
            font.ShadowMask = masked && rle;
            font.MaskWidthInc = masked ? 2 : 0;
            QtSurface picTemp;
            fonts.push_back(EncodeProject(font, picTemp, {}, rle).Bytes);
        }
    }
    frmViewer viewer;
    viewer.SetFeedback(&feedback);
    const std::string path = settings.Dir().File("damaged.qeb");
    size_t opened = 0;
    size_t refused = 0;
    for (const std::string& good : fonts) {
        // The step grows with the offset to limit the number of files: each byte up to 64, then
        // every second one up to 128, then every third one, and so on.
        for (size_t at = 0; at < good.size(); at += 1 + at / 64) {
            for (const int change : {0, 1, 2}) {
                std::string bad = good;
                if (change == 0) {
                    // Cuts the file to its first at bytes. At offset 0 this gives an empty file,
                    // which the viewer has to handle too.
                    bad.resize(at);
                } else {
                    // Change 1 sets the byte to 0xFF and change 2 flips a single bit, so 0x41
                    // becomes 0x61. A byte that was already 0xFF stays the same under change 1.
                    bad[at] = static_cast<char>(change == 1 ? 0xFF : bad[at] ^ 0x20);
                }
                WriteFile(path, bad);
                // One feedback object serves the whole run, so the count before each file is what
                // shows whether this file added a message: none when it opens, exactly one when it
                // is refused.
                const size_t errors = feedback.messages.size();
                if (viewer.OpenFile(path)) {
                    ++opened;
                    EXPECT_EQ(feedback.messages.size(), errors);
                } else {
                    ++refused;
                    ASSERT_EQ(feedback.messages.size(), errors + 1);
                    EXPECT_NE(feedback.messages.back().text.find("Invalid QEB file"),
                              std::string::npos)
                        << feedback.messages.back().text;
                }
            }
        }
    }
    // Both outcomes must occur; otherwise one branch of the loop would have gone unchecked.
    EXPECT_GT(opened, 0u);
    EXPECT_GT(refused, 0u);
}

// A font's name is outside input: it shows escaped in the caption and the header table.
TEST(QebViewer, HostileFontNamesShowEscaped) {
    SettingsFolder settings;
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    Lettrix font;
    font.SetChars("A");
    // Holds four control characters, 0x07, 0x1B, carriage return and line feed, and then a piece
    // that looks like a path.
    font.SetName("bell\x07\x1b[2J\r\n../x");
    QtSurface picTemp;
    const std::string path = settings.Dir().File("hostile.qeb");
    WriteFile(path, EncodeProject(font, picTemp, {}, true).Bytes);
    FakeFeedback feedback;
    frmViewer viewer;
    viewer.SetFeedback(&feedback);
    ASSERT_TRUE(viewer.OpenFile(path));
    QString name;
    auto* header = viewer.findChild<QTableWidget*>(QStringLiteral("tblHeader"));
    for (int row = 0; row < header->rowCount(); ++row) {
        if (header->item(row, 0)->text() == QStringLiteral("Font name")) {
            name = header->item(row, 1)->text();
        }
    }
    // Each control character shows as four visible ones, a backslash, an x and two hexadecimal
    // digits, while the printable characters stay as they are.
    EXPECT_EQ(name, QStringLiteral("bell\\x07\\x1b[2J\\x0d\\x0a../x"));
    // Checks the caption together with the table, as the two show the name separately. Codes below
    // 0x20 are the control characters.
    for (const QChar c : viewer.windowTitle() + name) {
        EXPECT_GE(c.unicode(), 0x20);
    }
}

// Puts a font inside a larger file, lets the extractor find it, and opens the row it lists.
TEST(QebViewer, ExtractorRowOpensInAViewer) {
    SettingsFolder settings;
    FakeFeedback feedback;
    QtSurface measuring;
    MeasuringSurfaceScope scope(measuring);
    Lettrix font;
    font.SetChars("xyz");
    QtSurface picTemp;
    const std::string qeb = EncodeProject(font, picTemp, {}, true).Bytes;
    const std::string game = settings.Dir().File("game.fxe");
    // The font starts at offset 100, after filler, and 50 zero bytes follow it, so it can be found
    // neither by assuming the start of the file nor by reading to its end.
    WriteFile(game, std::string(100, 'M') + qeb + std::string(50, '\0'));

    frmExtractor dialog;
    dialog.SetFeedback(&feedback);
    dialog.findChild<QLineEdit*>(QStringLiteral("txtFilename"))
        ->setText(QString::fromStdString(game));
    FakeFileChooser chooser;
    chooser.answers.push_back(game);
    dialog.SetFileChooser(&chooser);
    // Acts as a click on the browse picture. The chooser must be set and its answer queued before
    // this, as the click asks for the file.
    dialog.findChild<BrowsePicture*>()->Clicked();
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lvwFonts"));
    // Exactly one row: the bytes around the font must not be listed as fonts of their own.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    frmViewer* viewer = dialog.ViewFont(list->topLevelItem(0));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Font().Chars, "xyz");
    EXPECT_TRUE(viewer->isVisible());
}

}  // namespace

// Opening another project whose font cannot be encoded leaves nothing of the one shown before:
// its caption, strip, tables and screen go, and the failure is what shows.
TEST_F(ConsolePreview, AnotherProjectThatCannotBeEncodedShowsOnlyItsFailure) {
    frmViewer* viewer = Preview();
    // There has to be a font on show first, or the checks for an emptied viewer would prove
    // nothing.
    ASSERT_TRUE(viewer->HasFont());
    const QString before = viewer->windowTitle();

    Lettrix broken;
    broken.SetName("Broken");
    broken.LineSepExtra = 300;  // a line separation no QEB header can hold
    const std::string path = settings_.Dir().File("broken.gwp");
    broken.SetFilename(path);
    // Saving succeeds although the line separation cannot be encoded, so the failure comes when
    // the preview encodes the opened project.
    ASSERT_TRUE(broken.Save(feedback_));
    window_->OpenArgument(path);
    // Makes sure the broken project really was opened, so that an empty viewer is the result of
    // its failed encoding.
    ASSERT_EQ(window_->Lettrix().Filename(), path);

    // Unlike a failed change within one project, which keeps the last font, opening another
    // project must drop it, since that font belongs to something else.
    EXPECT_FALSE(viewer->HasFont());
    EXPECT_EQ(viewer->Font().Chars, "");
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("QEB Font Viewer - project Broken"));
    EXPECT_NE(viewer->windowTitle(), before);
    auto* problem = viewer->findChild<QLabel*>(QStringLiteral("lblProblem"));
    EXPECT_TRUE(problem->isVisibleTo(viewer));
    EXPECT_TRUE(problem->text().startsWith(QStringLiteral("The font cannot be encoded: ")))
        << problem->text().toStdString();
    for (const char* name : {"tblChars", "tblHeader", "tblBytes"}) {
        EXPECT_EQ(viewer->findChild<QTableWidget*>(QString::fromLatin1(name))->rowCount(), 0)
            << name;
    }
    EXPECT_TRUE(viewer->findChild<ZoomView*>(QStringLiteral("picStrip"))->Image().isNull());
    const GpCanvas& screen = viewer->Screen();
    // Each word equals the first one, so the screen is a single colour and no text is left on it,
    // whatever the background is.
    EXPECT_TRUE(std::all_of(screen.Words.begin(), screen.Words.end(),
                            [&](uint16_t word) { return word == screen.Words.front(); }));

    // A project that can be encoded shows again, whole.
    Lettrix good;
    good.SetFilename(settings_.Dir().File("good.gwp"));
    ASSERT_TRUE(good.Save(feedback_));
    window_->OpenArgument(good.Filename());
    EXPECT_TRUE(viewer->HasFont());
    // The label found earlier is still the right one, because the same viewer shows both projects.
    EXPECT_FALSE(problem->isVisibleTo(viewer));
    EXPECT_GT(viewer->findChild<QTableWidget*>(QStringLiteral("tblHeader"))->rowCount(), 0);
}
