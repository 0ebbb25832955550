// The desktop program's command line, run as a user would: help and version without any
// display, wrong usage, and a project named on the command line opened in the window.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <string>

#include "model/Lettrix.h"
#include "model/Version.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"

namespace {

struct AppRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the built glyphwright in folder on the given platform; "none" leaves no display at all.
AppRun RunApp(const QStringList& args, const std::filesystem::path& folder, const QString& platform,
              const QString& program = QStringLiteral(GW_APP_PATH)) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", platform == "none" ? QStringLiteral("xcb") : platform);
    // The settings and the recent list of this run stay in the test's folder.
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((folder / "config").string()));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(program, args);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    AppRun run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

const std::string kVersionLine = std::string("glyphwright ") + Version::Number + "\n";

TEST(AppCommandLine, HelpAndVersionAnswerWithoutADisplay) {
    TempDir dir;
    const struct {
        QStringList args;
        std::string starts;
    } cases[] = {
        {{"--help"}, "Usage: glyphwright [options] [file]\n"},
        {{"-h"}, "Usage: glyphwright [options] [file]\n"},
        {{"some.gwp", "--help"}, "Usage: glyphwright [options] [file]\n"},
        {{"--version"}, kVersionLine},
        {{"-v"}, kVersionLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const AppRun run = RunApp(c.args, dir.Path(), "none");
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out.rfind(c.starts, 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(RunApp({"--version"}, dir.Path(), "none").out, kVersionLine);
}

TEST(AppCommandLine, WrongUsageIsRefusedWithExitCode2) {
    TempDir dir;
    const struct {
        QStringList args;
        std::string message;
    } cases[] = {
        {{"--frobnicate"}, "glyphwright: unknown option '--frobnicate'\n"},
        {{"a.gwp", "b.gwp"}, "glyphwright: only one file can be opened\n"},
        {{"--bad\x1b[2Jname\xc2\x9b"}, "glyphwright: unknown option '--bad\\x1b[2Jname\\x9b'\n"},
    };
    // Told the same where no display can be found, before the toolkit would need one.
    for (const char* platform : {"offscreen", "none"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(platform) + ": " + c.message);
            const AppRun run = RunApp(c.args, dir.Path(), platform);
            EXPECT_EQ(run.code, 2);
            EXPECT_NE(run.err.find(c.message + "Try 'glyphwright --help'."), std::string::npos)
                << run.err;
            EXPECT_EQ(run.out, "");
        }
    }
}

TEST(AppCommandLine, WithoutADisplayTheWindowFailsWithAClearError) {
    TempDir dir;
    // The toolkit's own options, in each of their spellings, are no wrong usage: these runs get
    // as far as looking for the display.
    const QStringList cases[] = {
        {},
        {"p.gwp"},
        {"-style", "fusion", "p.gwp"},
        {"-style=fusion"},
        {"--display", ":99", "-reverse"},
        {"-qwindowtitle", "--not-an-option-but-a-title"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const AppRun run = RunApp(args, dir.Path(), "none");
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_NE(run.err.find("glyphwright: no window can be opened: "), std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
    }
    // A platform named on the command line is the toolkit's, and the window then starts.
    const AppRun run =
        RunApp({"-platform", "offscreen", "--gw-quit-after-first-draw"}, dir.Path(), "none");
    EXPECT_EQ(run.code, 0) << run.err;
}

TEST(AppCommandLine, AProjectOnTheCommandLineOpensInTheWindow) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "fonts");
    Lettrix project;
    project.SetFilename(dir.File("fonts/p.gwp"));
    FakeFeedback quiet;
    ASSERT_TRUE(project.Save(quiet));

    // A relative path, and one after "--" that looks like an option.
    std::filesystem::copy_file(dir.Path() / "fonts/p.gwp", dir.Path() / "fonts/-p.gwp");
    const struct {
        QStringList args;
        std::string file;
    } cases[] = {
        {{"--gw-print-caption", "fonts/p.gwp"}, "fonts/p.gwp"},
        {{"--gw-print-caption", "--", "fonts/-p.gwp"}, "fonts/ p.gwp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const AppRun run = RunApp(c.args, dir.Path(), "offscreen");
        EXPECT_EQ(run.code, 0) << run.err;
        // The caption names the project by its full path, with the caption's replacements.
        std::string folder = dir.Path().string();
        for (char& ch : folder) {
            ch = ch == '-' ? ' ' : ch;
        }
        EXPECT_EQ(run.out, Version::Title() + " - " + folder + "/" + c.file + "\n");
    }

    // A name whose bytes are no UTF-8 still opens, and the toolkit's own options are taken
    // by the toolkit, not read as files. (The shell passes the bytes as they are.)
    std::filesystem::copy_file(dir.Path() / "fonts/p.gwp", dir.Path() / "fonts/caf\xE9.gwp");
    const AppRun run = RunApp(
        {"-c", "exec \"$0\" -style fusion --gw-print-caption \"$(printf 'fonts/caf\\351.gwp')\"",
         QStringLiteral(GW_APP_PATH)},
        dir.Path(), "offscreen", QStringLiteral("/bin/sh"));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.rfind(Version::Title() + " - ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("/fonts/caf"), std::string::npos) << run.out;
}

TEST(AppCommandLine, AQebFontOnTheCommandLineOpensInTheViewer) {
    TempDir dir;
    Lettrix project;
    project.SetFilename(dir.File("p.gwp"));
    FakeFeedback quiet;
    ASSERT_TRUE(project.Save(quiet));
    QProcess cli;
    cli.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
    cli.start(QStringLiteral(GW_CLI_PATH), {"export", "p.gwp", "-o", "font.qeb"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    const AppRun run = RunApp({"--gw-print-caption", "font.qeb"}, dir.Path(), "offscreen");
    EXPECT_EQ(run.code, 0) << run.err;
    std::string folder = dir.Path().string();
    // The main window with its empty project, then the viewer naming the font's file.
    EXPECT_EQ(run.out, Version::Title() + "\nQEB Font Viewer - " + folder + "/font.qeb\n");
}

}  // namespace
