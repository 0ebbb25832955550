// The window on a scaled screen (run with QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS set, the
// scale the screen must then report in GW_SCREEN_SCALE): its console preview shows the font
// glyphwright-cli exports on an unscaled screen, pixel for pixel, since glyphs are drawn at
// 96 dpi whatever the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <filesystem>
#include <memory>
#include <string>

#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/QebReader.h"
#include "support/FakeFeedback.h"
#include "ui/MainWindowSetUp.h"
#include "ui/ProjectPreview.h"
#include "ui/SettingsFolder.h"
#include "ui/SurfaceWidget.h"
#include "ui/frmViewer.h"

namespace {

namespace fs = std::filesystem;

// The QEB file glyphwright-cli exports of project on a screen without scaling.
QebFont ExportedUnscaled(const fs::path& project, const fs::path& qeb) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    QProcess cli;
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(GW_CLI_PATH),
              {QStringLiteral("export"), QString::fromStdString(project.string()),
               QStringLiteral("-o"), QString::fromStdString(qeb.string())});
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return ReadQebFile(qeb.string());
}

TEST(ScaledScreen, ConsolePreviewShowsTheUnscaledExport) {
    SettingsFolder settings;
    FakeFeedback feedback;
    FakeFileChooser* file = nullptr;
    std::unique_ptr<frmMain> window = MakeMainWindow(feedback, &file);
    MeasuringSurfaceScope measuring(window->picTemp()->Surface());
    window->show();
    QApplication::processEvents();
    // The screen really is scaled, or this test shows nothing.
    EXPECT_EQ(window->devicePixelRatioF(), qEnvironmentVariable("GW_SCREEN_SCALE").toDouble());
    ASSERT_NE(window->devicePixelRatioF(), 1.0);

    struct Case {
        const char* name;
        const char* face;
        float size;
        bool bold;
        const char* chars;
    } cases[] = {
        {"defaults", nullptr, 0, false, nullptr},
        {"serif", "DejaVu Serif", 10.5f, false, "JTfi@\xE9Wg"},
        {"bold", "DejaVu Sans", 9.0f, true, "JT1lmw"},
    };
    const fs::path folder = settings.Dir().Path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lettrix project;
        if (c.face != nullptr) {
            project.SetTTFName(c.face);
            project.SetSize(c.size);
            project.SetBold(c.bold);
            project.SetChars(c.chars);
        }
        const fs::path path = folder / (std::string(c.name) + ".gwp");
        project.SetFilename(path.string());
        ASSERT_TRUE(project.Save(feedback));

        window->OpenArgument(path.string());
        window->findChild<QAction*>(QStringLiteral("mnuFontPreview"))->trigger();
        frmViewer* viewer = window->Preview().Viewer();
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(viewer->HasFont());
        const QebFont exported = ExportedUnscaled(path, folder / (std::string(c.name) + ".qeb"));
        EXPECT_EQ(viewer->Font().Width, exported.Width);
        EXPECT_TRUE(viewer->Font().Pixels == exported.Pixels);
        EXPECT_EQ(viewer->Font().Widths, exported.Widths);
        EXPECT_EQ(viewer->Font().LeftIndents, exported.LeftIndents);
    }
}

}  // namespace
