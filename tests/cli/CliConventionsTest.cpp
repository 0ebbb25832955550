// The conventions build scripts rely on: standard output used for what was asked and failures
// to write it reported, exit codes as documented.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string SaveProject(const fs::path& folder) {
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetSize(10.0f);
    font.SetChars("AbQ");
    font.UpdateDerivedNames();
    FakeFeedback feedback;
    font.SetFilename((folder / "p.gwp").string());
    EXPECT_TRUE(font.Save(feedback));
    return "p.gwp";
}

// Runs glyphwright-cli in folder with its standard output going to outFile.
CliResult RunCliInto(const std::vector<std::string>& args, const fs::path& folder,
                     const std::string& outFile) {
    QStringList list;
    for (const auto& arg : args) {
        list.append(QString::fromStdString(arg));
    }
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.setStandardOutputFile(QString::fromStdString(outFile));
    process.start(QStringLiteral(GW_CLI_PATH), list);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    CliResult result;
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.err = process.readAllStandardError().toStdString();
    return result;
}

TEST(CliConventions, AFailedWriteToStandardOutputIsAnError) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    TempDir dir;
    const std::string project = SaveProject(dir.Path());
    ASSERT_EQ(RunCli({"export", project, "-o", "f.qeb"}, dir.Path()).code, 0);
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"info", {"info", project}},
        {"info --json", {"info", "f.qeb", "--json"}},
        {"extract --list", {"extract", "f.qeb", "--list"}},
        {"charset", {"charset", "--range", "ascii"}},
        {"help", {"--help"}},
        {"a verb's help", {"export", "--help"}},
        {"version", {"--version"}},
    };
    for (const auto& c : cases) {
        const CliResult ok = RunCliInto(c.args, dir.Path(), "/dev/null");
        EXPECT_EQ(ok.code, 0) << c.what << ": " << ok.err;
        const CliResult full = RunCliInto(c.args, dir.Path(), "/dev/full");
        EXPECT_EQ(full.code, 1) << c.what;
        EXPECT_NE(full.err.find("cannot write to the standard output"), std::string::npos)
            << c.what << ": " << full.err;
    }
}

}  // namespace
