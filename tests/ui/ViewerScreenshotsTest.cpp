// Pictures of the QEB font viewer for the documentation, taken only when GW_SCREENSHOT_DIR
// names a folder (scripts/screenshot-viewer.sh runs this under Xvfb): a plain font, a retouched
// font with a shadow mask, and a strip zoomed with cell borders and fringe marks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>

#include "Screenshot.h"
#include "SettingsFolder.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/ExportEncoding.h"
#include "output/PostprocessBitmaps.h"
#include "output/Project.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"
#include "ui/frmViewer.h"

namespace {

// Each picture comes from one block of the test that runs the same chain: Face makes a Lettrix,
// EncodeProject turns it into a QebFont and its bytes, a frmViewer receives them, and Show and
// SaveScreenshot bring the window up and write it to the folder. The measuring surface, the
// settings folder and the feedback are set up once, before the first project, and serve all three
// blocks. Viewer and picTemp are made anew in each block, so no font, check box or zoom carries
// over. The test holds no expected pictures to compare with.
Lettrix Face(const char* face, float size) {
    Lettrix font;
    font.SetTTFName(face);
    font.SetName(face);
    font.SetSize(size);
    font.UpdateDerivedNames();
    return font;
}

// Tab 0 is zoomed by cbxZoom and any other tab by cbxStripZoom. The zoom counts from 1 but the
// list from 0, so 2 selects entry 1 and 4 selects entry 3. Tab and zoom are set before the window
// is shown, so the picture has them from the start.
void Show(frmViewer& viewer, int tab, int zoom) {
    viewer.findChild<QTabWidget*>(QStringLiteral("tabViewer"))->setCurrentIndex(tab);
    viewer
        .findChild<QComboBox*>(tab == 0 ? QStringLiteral("cbxZoom")
                                        : QStringLiteral("cbxStripZoom"))
        ->setCurrentIndex(zoom - 1);
    ShowForScreenshot(viewer);
}

TEST(ViewerScreenshots, PlainShadowedAndZoomed) {
    const QString folder = ScreenshotFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "GW_SCREENSHOT_DIR not set";
    }
    TempDir dir;
    SettingsFolder settings;
    FakeFeedback feedback;
    QtSurface measuring;
    measuring.SetTextSmoothing(TextSmoothing::Off);
    // Declared after the surface it is given, so it is destroyed before that surface.
    MeasuringSurfaceScope scope(measuring);
    const QString sample = QStringLiteral(
        "Hello, GP32!\nThe quick brown fox\njumps over the lazy dog.\n0123456789 "
        "\u00E9\u00E8\u00E0");

    {
        Lettrix font = Face("DejaVu Sans", 12.0f);
        QtSurface picTemp;
        picTemp.SetTextSmoothing(TextSmoothing::Off);
        EncodedProject encoded = EncodeProject(font, picTemp, ExportNames(), true);
        frmViewer viewer;
        viewer.SetFeedback(&feedback);
        viewer.SetSampleText(sample);
        // Only Font is moved from. Bytes is a separate member, so its size can be read in the same
        // call whichever argument is evaluated first.
        viewer.SetFont(std::move(encoded.Font), encoded.Bytes.size(), "DejaVu Sans 12.qeb",
                       std::nullopt);
        Show(viewer, 0, 2);
        SaveScreenshot(viewer, folder + "/viewer-plain.png");
    }

    {
        // Bitmaps written for retouching, the text recoloured in ImageMagick, read back.
        Lettrix font = Face("DejaVu Serif", 14.25f);
        font.SetBold(true);
        font.Postprocessed = true;
        font.Masked = true;
        font.ShadowMask = true;
        // Cells and mask cells grow by the same 2, which is more than the shadow's offset of 1.
        font.MaskWidthInc = 2;
        font.MaskHeightInc = 2;
        font.CharWidthInc = 2;
        font.CharHeightInc = 2;
        font.ShadowXPos = 1;
        font.ShadowYPos = 1;
        font.ShadowColor = 0x303030;
        font.InvertMask = false;
        ExportNames names;
        names.Bitmap = dir.File("strip.bmp");
        names.Mask = dir.File("strip_mask.bmp");
        QtSurface picTemp;
        picTemp.SetTextSmoothing(TextSmoothing::On);
        GeneratePostprocessBitmaps(font, picTemp, names, 1, true);
        // Without ImageMagick the strip keeps its own colours and the picture is still taken.
        if (!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
            const QString strip = QString::fromStdString(names.Bitmap);
            // The call waits for the program to end, so the strip is rewritten in place before
            // EncodeProject gets the same names. With no -fuzz, -opaque replaces exact black only;
            // the blended edge pixels of the smoothed text keep their shades.
            QProcess::execute(QStringLiteral("convert"),
                              {strip, QStringLiteral("-fill"), QStringLiteral("#F0A020"),
                               QStringLiteral("-opaque"), QStringLiteral("#000000"),
                               QStringLiteral("BMP3:") + strip});
        }
        EncodedProject encoded = EncodeProject(font, picTemp, names, true);
        frmViewer viewer;
        viewer.SetFeedback(&feedback);
        viewer.SetSampleText(sample);
        viewer.SetFont(std::move(encoded.Font), encoded.Bytes.size(), "project DejaVu Serif 14",
                       static_cast<uint16_t>(Project::ColorToGP32(0xF0A020, 1)));
        Show(viewer, 0, 2);
        SaveScreenshot(viewer, folder + "/viewer-shadow.png");
    }

    {
        Lettrix font = Face("DejaVu Sans", 12.0f);
        QtSurface picTemp;
        // Smoothing is on here, unlike in the plain picture of the same face and size, so the
        // zoomed strip has blended edges to show.
        picTemp.SetTextSmoothing(TextSmoothing::On);
        EncodedProject encoded = EncodeProject(font, picTemp, ExportNames(), true);
        frmViewer viewer;
        viewer.SetFeedback(&feedback);
        viewer.SetFont(std::move(encoded.Font), encoded.Bytes.size(), "smoothed DejaVu Sans 12",
                       static_cast<uint16_t>(Project::ColorToGP32(font.Color, 1)));
        viewer.findChild<QCheckBox*>(QStringLiteral("chkBorders"))->setChecked(true);
        viewer.findChild<QCheckBox*>(QStringLiteral("chkFringe"))->setChecked(true);
        Show(viewer, 1, 4);
        SaveScreenshot(viewer, folder + "/viewer-zoomed.png");
    }
}

}  // namespace
