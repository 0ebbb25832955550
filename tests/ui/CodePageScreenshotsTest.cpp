// Pictures for the documentation of the code pages, taken only when GW_SCREENSHOT_DIR names a
// folder (scripts/screenshot-codepages.sh runs this under Xvfb): the main window with Cyrillic,
// Greek and Polish character sets under their pages, the charset import dialog, and the viewer
// marking the lines of a translation that do not fit.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <memory>

#include "Screenshot.h"
#include "SettingsFolder.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/ExportEncoding.h"
#include "platform/Ansi.h"
#include "platform/QtSurface.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"
#include "ui/FakeChoosers.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmCharsetImport.h"
#include "ui/frmMain.h"
#include "ui/frmViewer.h"

namespace {

// One picture of the main window. Both chars and sample are raw bytes of the page, not UTF-8, so
// they read as the intended letters only while that page is in use.
struct Sample {
    int page;
    const char* file;
    const char* chars;  // bytes of the page
    const char* sample;
};

// Takes three kinds of picture in turn: one main window per page, then the import dialog, then the
// viewer. Each block builds its own window, so nothing set for one picture carries into the next
// except the code page, which is global.
TEST(CodePageScreenshots, PagesImportAndFitMarks) {
    const QString folder = ScreenshotFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "GW_SCREENSHOT_DIR not set";
    }
    TempDir dir;
    SettingsFolder settings;
    FakeFeedback feedback;
    const Sample samples[] = {
        {1251, "codepage-1251.png",
         "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4"
         "\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF\r\n\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8"
         "\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD"
         "\xFE\xFF",
         "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!"},
        {1253, "codepage-1253.png",
         "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD3\xD4\xD5\xD6"
         "\xD7\xD8\xD9\r\n\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1"
         "\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9",
         "\xC3\xE5\xE9\xDC \xF3\xEF\xF5, \xEA\xFC\xF3\xEC\xE5!"},
        {1250, "codepage-1250.png",
         "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\r\n\xC8\xCF\xCC"
         "\xD2\xD8\x8A\x8D\xD9\x8E\xE8\xEF\xEC\xF2\xF8\x9A\x9D\xF9\x9E",
         "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"},
    };
    for (const Sample& s : samples) {
        frmMain window(feedback, Choosers{std::make_unique<FakeFileChooser>(),
                                          std::make_unique<FakeFontChooser>(), nullptr, nullptr});
        // Declared after the window because it uses a surface that belongs to it; the scope then
        // ends before the window is destroyed.
        MeasuringSurfaceScope measuring(window.picTemp()->Surface());
        ShowForScreenshot(window);
        // Chosen as the user does, in Font > Code page.
        const int item = s.page == 1250 ? 0 : s.page == 1251 ? 1 : 3;
        // Menu items are numbered by position, not by page: 0 is 1250, 1 is 1251 and 3 is 1253.
        // Item 2, Windows-1252, has no sample here.
        window.findChild<QAction*>(QStringLiteral("mnuFontCPItem(%1)").arg(item))->trigger();
        // Stops here if the menu did not switch the page, since the bytes set below would then be
        // drawn as other letters.
        ASSERT_EQ(Ansi::PageNumber(), s.page);
        window.findChild<QComboBox*>(QStringLiteral("cbxFonts"))->setCurrentText("DejaVu Sans");
        window.Lettrix().SetTTFName("DejaVu Sans");
        window.Lettrix().SetName("DejaVu Sans");
        window.Lettrix().SetSize(12.0f);
        window.Lettrix().SetChars(s.chars);
        window.Lettrix().SampleText = s.sample;
        // The project was changed directly, not through the controls, so the controls and the
        // drawing have to be brought up to date before the picture is taken.
        window.UpdateFontControls(true, true);
        window.Redraw();
        ShowForScreenshot(window);
        SaveScreenshot(window, folder + "/" + s.file);
    }

    // Set explicitly so that the import dialog's picture does not depend on which sample the loop
    // ended with.
    ASSERT_TRUE(Ansi::UsePage(1250));
    {
        Lettrix font;
        frmCharsetImport dialog;
        dialog.SetLettrix(&font);
        dialog.SetFeedback(&feedback);
        // These paths are just text for the list. The dialog is not accepted here, so the picture
        // needs no such files.
        for (const char* name : {"/home/me/game/lang/pl.txt", "/home/me/game/lang/cs.txt"}) {
            dialog.lstFiles->addItem(QString::fromLatin1(name));
        }
        dialog.txtRanges->setText("ascii");
        ShowForScreenshot(dialog);
        SaveScreenshot(dialog, folder + "/charset-import.png");
    }
    {
        Lettrix font;
        font.SetTTFName("DejaVu Sans");
        font.SetSize(12.0f);
        // ASCII and the Polish letters of Windows-1250 but one, the "ł".
        std::string chars;
        // Adds 0x20 to 0x7E, the 95 printable ASCII characters; 0x7F is a control character and
        // stays out.
        for (int b = 0x20; b < 0x7F; ++b) {
            chars += static_cast<char>(b);
        }
        font.SetChars(chars + "\r\n\xB9\xE6\xEA\xF1\xF3\x9C\x9F\xBF");
        QtSurface measuring;
        MeasuringSurfaceScope scope(measuring);
        QtSurface picTemp;
        EncodedProject encoded = EncodeProject(font, picTemp, ExportNames(), true);
        frmViewer viewer;
        viewer.SetFeedback(&feedback);
        // UTF-8 text with one line of each kind: the third uses the "ł" that the font lacks, and
        // the fourth is too wide for the screen, so the fit check has both problems to mark.
        viewer.SetSampleText(QString::fromUtf8(
            "Start game\nOptions\nZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 "
            "ja\xC5\xBA\xC5\x84\nThis menu line is far too long for the screen of the GP32\nQuit"));
        // Moving Font leaves Bytes untouched, so its size can still be read in the same call.
        viewer.SetFont(std::move(encoded.Font), encoded.Bytes.size(), "DejaVu Sans 12",
                       std::nullopt);
        viewer.findChild<QCheckBox*>(QStringLiteral("chkFit"))->setChecked(true);
        ShowForScreenshot(viewer);
        SaveScreenshot(viewer, folder + "/viewer-fit.png");
    }
    // The page is shared by the whole process; tests that run later in this binary expect
    // Windows-1252.
    Ansi::UsePage(1252);
}

}  // namespace
