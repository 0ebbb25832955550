// glyphwright-cli runtime writes the drawing code for GP32 programs, ready to compile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CliRun.h"
#include "output/RuntimeFiles.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(CliRuntime, WritesFilesThatCompile) {
    TempDir dir;
    const CliResult made = RunCli({"runtime", "-o", "gp32/lib"}, dir.Path());
    ASSERT_EQ(made.code, 0) << made.err;
    const fs::path lib = dir.Path() / "gp32" / "lib";
    EXPECT_EQ(FolderEntries(lib), (std::vector<std::string>{"qebfont.c", "qebfont.h"}));
    // The header is found beside the source, as a program's build finds it.
    const std::string compile = "cc -std=c99 -Wall -Wextra -Wpedantic -Werror -c '" +
                                (lib / "qebfont.c").string() + "' -o '" +
                                (dir.Path() / "qebfont.o").string() + "'";
    EXPECT_EQ(std::system(compile.c_str()), 0) << compile;

    // Run again over the old files: replaced, nothing else left.
    WriteBytes((lib / "qebfont.h").string(), "stale");
    const CliResult again = RunCli({"runtime", "--output", lib.string()}, dir.Path());
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_NE(ReadBytes((lib / "qebfont.h").string()), "stale");
    EXPECT_EQ(FolderEntries(lib).size(), 2u);

    // Without -o: the current folder.
    const CliResult here = RunCli({"runtime"}, lib);
    EXPECT_EQ(here.code, 0) << here.err;
}

TEST(CliRuntime, FailuresAndWrongUsage) {
    TempDir dir;
    WriteBytes(dir.File("file"), "x");
    const CliResult onFile = RunCli({"runtime", "-o", "file"}, dir.Path());
    EXPECT_EQ(onFile.code, 1);
    EXPECT_NE(onFile.err.find("(not a folder): file"), std::string::npos) << onFile.err;
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"file"});

    EXPECT_EQ(RunCli({"runtime", "extra"}, dir.Path()).code, 2);
    EXPECT_EQ(RunCli({"runtime", "-o", ""}, dir.Path()).code, 2);
    const CliResult help = RunCli({"runtime", "--help"}, dir.Path());
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("qebfont.h"), std::string::npos);
}

}  // namespace
