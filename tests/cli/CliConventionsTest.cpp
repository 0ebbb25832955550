// The conventions build scripts rely on: standard output used for what was asked and failures
// to write it reported, exit codes as documented.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string SaveProject(const fs::path& folder, bool postprocessed = false) {
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetSize(10.0f);
    font.SetChars("AbQ");
    font.Postprocessed = postprocessed;
    font.SetVariableName("pf");
    font.CustomVariableName = true;
    font.UpdateDerivedNames();
    FakeFeedback feedback;
    const std::string name = postprocessed ? "pp.gwp" : "p.gwp";
    font.SetFilename((folder / name).string());
    EXPECT_TRUE(font.Save(feedback));
    return name;
}

// Reads in binary mode, so comparisons are byte for byte. A file that cannot be opened yields an
// empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces a file already there. The temporary stream closes at the end of the statement, so the
// bytes are written out before the next command runs.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The verbs the program's help lists.
std::vector<std::string> Verbs(const fs::path& folder) {
    std::istringstream help(RunCli({"--help"}, folder).out);
    std::vector<std::string> verbs;
    bool inList = false;
    for (std::string line; std::getline(help, line);) {
        if (line == "Commands:") {
            inList = true;
        } else if (inList && line.empty()) {
            // The blank line after the list ends the search, which keeps indented lines of later
            // sections out of the result.
            break;
        } else if (inList && line.rfind("  ", 0) == 0 && line[2] != ' ') {
            // A verb's line has exactly two leading spaces; a third marks a continuation line,
            // skipped above. For "  fit  text" the next space is at 5, so 5 - 2 = 3 characters,
            // "fit", are taken. With no space after the verb, the huge count makes substr take the
            // rest of the line.
            verbs.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return verbs;
}

// GoogleTest builds a new fixture for each test, so every test has its own folder. Run starts the
// program there, which lets tests pass bare file names and look for the results under Folder().
class CliConventionsTest : public testing::Test {
  protected:
    TempDir dir;
    fs::path Folder() const { return dir.Path(); }
    CliResult Run(const std::vector<std::string>& args) { return RunCli(args, Folder()); }
};

// Runs glyphwright-cli in folder with its standard output going to outFile.
CliResult RunCliInto(const std::vector<std::string>& args, const fs::path& folder,
                     const std::string& outFile) {
    QStringList list;
    for (const auto& arg : args) {
        list.append(QString::fromStdString(arg));
    }
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    // Has to be set before start. The output then goes straight to the file and never passes
    // through this process, so result.out stays empty and callers can judge only the code and the
    // error text.
    process.setStandardOutputFile(QString::fromStdString(outFile));
    process.start(QStringLiteral(GW_CLI_PATH), list);
    // Ends the child's standard input, so a command that reads it meets the end of input and does
    // not wait.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    CliResult result;
    // A crash becomes -1, which matches none of the exit codes the tests expect.
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.err = process.readAllStandardError().toStdString();
    return result;
}

TEST(CliConventions, AFailedWriteToStandardOutputIsAnError) {
    // Linux's /dev/full accepts an open but fails each write as if the disk were full. Systems
    // without it cannot run this test.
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
        {"to-c -o -", {"to-c", "f.qeb", "-o", "-"}},
        {"render -o -", {"render", "f.qeb", "--text", "A", "-o", "-"}},
    };
    for (const auto& c : cases) {
        // The same command is first run into /dev/null, where writes succeed. That shows its
        // arguments and input files are good, so the 1 expected below comes from the failed write.
        const CliResult ok = RunCliInto(c.args, dir.Path(), "/dev/null");
        EXPECT_EQ(ok.code, 0) << c.what << ": " << ok.err;
        const CliResult full = RunCliInto(c.args, dir.Path(), "/dev/full");
        EXPECT_EQ(full.code, 1) << c.what;
        EXPECT_NE(full.err.find("cannot write to the standard output"), std::string::npos)
            << c.what << ": " << full.err;
        EXPECT_EQ(full.err.find("correctly"), std::string::npos) << c.what << ": " << full.err;
    }
}

// Runs glyphwright-cli in folder through the shell, with redirect (such as "<&-") applied.
CliResult RunCliRedirected(const std::vector<std::string>& args, const fs::path& folder,
                           const std::string& redirect) {
    // With sh -c, the first argument after the script becomes $0 and the others "$@". The
    // program's path and arguments thus arrive unchanged, without quoting here, while redirect is
    // pasted in as shell syntax. For charset - and "<&-" the shell runs: exec "$0" "$@" <&-.
    // Because exec replaces the shell, the exit status read below is the program's own.
    QStringList list = {QStringLiteral("-c"),
                        QStringLiteral("exec \"$0\" \"$@\" ") + QString::fromStdString(redirect),
                        QStringLiteral(GW_CLI_PATH)};
    for (const auto& arg : args) {
        list.append(QString::fromStdString(arg));
    }
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(QStringLiteral("/bin/sh"), list);
    EXPECT_TRUE(process.waitForFinished(60000));
    CliResult result;
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.err = process.readAllStandardError().toStdString();
    return result;
}

// "-" with no standard input to read says so, whatever the toolkit opened in its place, and
// writes nothing.
TEST(CliConventions, ReadingAClosedStandardInputSaysItIsClosed) {
    TempDir dir;
    const std::string project = SaveProject(dir.Path());
    // The same failure has two codes: fit answers 2, since its 1 means findings, while the other
    // verbs answer 1.
    const struct {
        std::vector<std::string> args;
        int code;
        const char* writes;  // "" when the run writes no file
    } cases[] = {
        {{"fit", project, "-"}, 2, ""},
        {{"charset", "-"}, 1, ""},
        {{"render", project, "--text-file", "-", "-o", "r.png"}, 1, "r.png"},
        {{"new", "q.gwp", "--charset-file", "-"}, 1, "q.gwp"},
    };
    // "<&-" closes descriptor 0. "</" opens the root folder on it, so the descriptor is valid but
    // reading from it fails. Both have to lead to the same message.
    for (const char* redirect : {"<&-", "</"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.args[0] + " " + redirect);
            const CliResult r = RunCliRedirected(c.args, dir.Path(), redirect);
            EXPECT_EQ(r.code, c.code) << r.err;
            EXPECT_NE(r.err.find("the standard input (-) is closed (or a folder), so there is "
                                 "nothing to read"),
                      std::string::npos)
                << r.err;
            if (*c.writes != '\0') {
                // The name was never written before this run, so its presence would mean that
                // output was created before the input was found unreadable.
                EXPECT_FALSE(fs::exists(dir.Path() / c.writes));
            }
        }
    }
}

TEST_F(CliConventionsTest, QuietShowsNothingButWhatWasAskedForAndErrors) {
    const std::string project = SaveProject(Folder());
    const std::string postprocessed = SaveProject(Folder(), true);
    WriteFile(Folder() / "lines.txt", "AbQz");
    ASSERT_EQ(Run({"export", project, "-o", "f.qeb"}).code, 0);
    fs::create_directory(Folder() / "fonts");
    const std::vector<std::vector<std::string>> runs = {
        {"export", project, "-o", "g.qeb", "--c", "g.h"},
        {"export", postprocessed, "-o", "h.qeb"},  // notes: no retouched bitmaps yet
        {"bitmaps", postprocessed},
        {"to-c", "f.qeb", "-o", "f.h"},
        {"extract", "f.qeb", "-o", "fonts", "--force"},
        {"charset", "lines.txt", "--add-to", project},
    };
    // Each command runs three times in the same folder: once plainly, to prove it has something to
    // say, then with -q at either end. The commands must therefore bear repeating. The charset
    // run, for example, adds z to p.gwp the first time and finds it there the next two.
    for (const auto& args : runs) {
        const CliResult told = Run(args);
        ASSERT_EQ(told.code, 0) << args[0] << ": " << told.err;
        EXPECT_FALSE(told.err.empty()) << args[0];
        for (const bool before : {false, true}) {
            std::vector<std::string> quiet = args;
            // Inserting at begin gives "-q export p.gwp ...", and at end "export p.gwp ... -q".
            quiet.insert(before ? quiet.begin() : quiet.end(), "-q");
            const CliResult result = Run(quiet);
            EXPECT_EQ(result.code, 0) << args[0] << ": " << result.err;
            EXPECT_EQ(result.err, "") << args[0];
            // Only the notes on standard error may vanish; standard output has to stay the same as
            // in the plain run.
            EXPECT_EQ(result.out, told.out) << args[0];
        }
    }
    // An error still has to be told under -q, with the name of the file it concerns.
    const CliResult failed = Run({"-q", "export", "gone.gwp"});
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.err.find("gone.gwp"), std::string::npos);
}

TEST_F(CliConventionsTest, TheProgramsOptionsWorkBeforeTheVerbToo) {
    WriteFile(Folder() / "cyr.txt", "\xD0\x96\xD0\xB8");  // Cyrillic, in UTF-8
    const CliResult after = Run({"charset", "cyr.txt", "--codepage", "1251"});
    ASSERT_EQ(after.code, 0) << after.err;
    // Covers the value as a separate argument and after an equals sign, alone and mixed with the
    // quiet option on either side. Each form has to print what the usual order printed.
    for (const auto& before : std::vector<std::vector<std::string>>{
             {"--codepage", "1251", "charset", "cyr.txt"},
             {"--codepage=1251", "-q", "charset", "cyr.txt"},
             {"--quiet", "--codepage", "1251", "charset", "cyr.txt"}}) {
        const CliResult result = Run(before);
        EXPECT_EQ(result.code, 0) << before[0] << ": " << result.err;
        EXPECT_EQ(result.out, after.out) << before[0];
    }
    // Being accepted before the verb does not loosen the checks: a code page the program does not
    // take, or options with no verb after them, is still wrong usage. Help needs no verb.
    EXPECT_EQ(Run({"--codepage", "9", "charset", "cyr.txt"}).code, 2);
    EXPECT_EQ(Run({"--codepage", "1251"}).code, 2);
    EXPECT_EQ(Run({"-q", "--help"}).code, 0);
}

TEST_F(CliConventionsTest, HelpAllIsNotOfferedAndDoesNothing) {
    const std::vector<std::string> verbs = Verbs(Folder());
    // Verbs returns an empty list if the help's layout changes and its heading is not found. The
    // loop below would then pass without checking anything.
    ASSERT_GE(verbs.size(), 9u);
    for (const std::string& verb : verbs) {
        const CliResult help = Run({verb, "--help"});
        EXPECT_EQ(help.code, 0) << verb;
        EXPECT_EQ(help.out.find("help-all"), std::string::npos) << verb;
        const CliResult all = Run({verb, "--help-all"});
        EXPECT_EQ(all.code, 2) << verb << ": " << all.err;
        EXPECT_NE(all.err.find("help-all"), std::string::npos) << verb;
    }
    // The test itself puts nothing in the folder, so any entry would come from a verb that went to
    // work despite the refused option.
    EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(CliConventionsTest, DashIsTheStandardOutputOnlyWhereItCanBe) {
    const std::string project = SaveProject(Folder());
    ASSERT_EQ(Run({"export", project, "-o", "f.qeb"}).code, 0);
    // to-c: one header, named after the variable as if written to a file of its name.
    ASSERT_EQ(Run({"to-c", "f.qeb", "--name", "menu", "-o", "menu.h"}).code, 0);
    const CliResult header = Run({"to-c", "f.qeb", "--name", "menu", "-o", "-"});
    ASSERT_EQ(header.code, 0) << header.err;
    EXPECT_EQ(header.out, ReadFile(Folder() / "menu.h"));
    EXPECT_NE(header.out.find("#ifndef __menu_h__"), std::string::npos);
    // render: the PNG file's bytes.
    ASSERT_EQ(Run({"render", "f.qeb", "--text", "Ab", "-o", "a.png"}).code, 0);
    const CliResult png = Run({"render", "f.qeb", "--text", "Ab", "-o", "-"});
    ASSERT_EQ(png.code, 0) << png.err;
    EXPECT_EQ(png.out, ReadFile(Folder() / "a.png"));
    // Standard input for the text, standard output for the picture: two streams, no file.
    WriteFile(Folder() / "ab.txt", "Ab");
    // Here standard input is a real file, while standard output stays a pipe this process can
    // read. ab.txt has no line end, so its text equals the --text "Ab" that made a.png and the two
    // pictures have to match.
    QProcess piped;
    piped.setWorkingDirectory(QString::fromStdString(Folder().string()));
    piped.setStandardInputFile(QString::fromStdString((Folder() / "ab.txt").string()));
    piped.start(QStringLiteral(GW_CLI_PATH), {"render", "f.qeb", "--text-file", "-", "-o", "-"});
    ASSERT_TRUE(piped.waitForFinished(60000));
    EXPECT_EQ(piped.exitCode(), 0) << piped.readAllStandardError().toStdString();
    EXPECT_EQ(piped.readAllStandardOutput().toStdString(), ReadFile(Folder() / "a.png"));

    // The first six are places where a dash is refused outright. The last two verbs do take it, as
    // shown above, but not together with --split or --depfile.
    const std::vector<std::vector<std::string>> refused = {
        {"export", project, "-o", "-"},
        {"export", project, "-o", "x.qeb", "--c", "-"},
        {"export", project, "-o", "x.qeb", "--depfile", "-"},
        {"bitmaps", project, "-o", "-"},
        {"runtime", "-o", "-"},
        {"extract", "f.qeb", "-o", "-"},
        {"to-c", "f.qeb", "-o", "-", "--split"},
        {"render", "f.qeb", "--text", "A", "-o", "-", "--depfile", "r.d"},
    };
    for (const auto& args : refused) {
        const CliResult result = Run(args);
        EXPECT_EQ(result.code, 2) << args[0] << ": " << result.err;
        EXPECT_EQ(result.out, "") << args[0];
        // A dash taken for an ordinary file name would leave a file called "-" in the folder.
        EXPECT_FALSE(fs::exists(Folder() / "-")) << args[0];
        EXPECT_FALSE(fs::exists(Folder() / "r.d")) << args[0];
    }
}

TEST_F(CliConventionsTest, FitAnswersAsACheckerDoes) {
    const std::string project = SaveProject(Folder());
    ASSERT_EQ(Run({"export", project, "-o", "f.qeb"}).code, 0);
    WriteFile(Folder() / "fits.txt", "Ab\n");
    WriteFile(Folder() / "lacks.txt", "Abz\n");
    WriteFile(Folder() / "wide.txt", "AbQAbQAbQAbQ\n");
    // For fit, 0 means all fits, 1 means a finding and 2 means the check could not be made. The
    // wide line's twelve characters overrun 20 pixels but not 320, so the same text gives both
    // answers. Giving both --size and --width is refused, even though the text itself would fit.
    const struct {
        const char* what;
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {"everything fits", {"fit", "f.qeb", "fits.txt"}, 0},
        {"a character is missing", {"fit", "f.qeb", "lacks.txt"}, 1},
        {"a line is too wide, --size", {"fit", "f.qeb", "wide.txt", "--size", "20x240"}, 1},
        {"it fits a wide screen", {"fit", "f.qeb", "wide.txt", "--size", "320x240"}, 0},
        {"--width as before", {"fit", "f.qeb", "wide.txt", "--width", "20"}, 1},
        {"a missing text", {"fit", "f.qeb", "gone.txt"}, 2},
        {"a missing font", {"fit", "gone.qeb", "fits.txt"}, 2},
        {"a missing project", {"fit", "gone.gwp", "fits.txt"}, 2},
        {"wrong usage", {"fit", "f.qeb"}, 2},
        {"--size and --width", {"fit", "f.qeb", "fits.txt", "--size", "9x9", "--width", "9"}, 2},
        {"a bad --size", {"fit", "f.qeb", "fits.txt", "--size", "9"}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args).code, c.code) << c.what;
    }
    if (fs::exists("/dev/full")) {
        // lacks.txt alone gives 1, but here the finding cannot be written, so the answer turns
        // into 2. Other verbs give 1 for the same write failure.
        EXPECT_EQ(RunCliInto({"fit", "f.qeb", "lacks.txt"}, Folder(), "/dev/full").code, 2);
    }
    EXPECT_NE(Run({"fit", "--help"}).out.find("2 wrong usage or an error"), std::string::npos);
}

TEST_F(CliConventionsTest, ColoursMayLeaveTheHashOut) {
    const std::string project = SaveProject(Folder(), true);
    ASSERT_EQ(Run({"export", project, "-o", "f.qeb"}).code, 0);
    // The bare forms also change the case of some digits, as in #FF8000 and ff8000, so case must
    // not matter either. In the second row each colour follows or sits between other values, so
    // the hash has to be optional inside a list too.
    const struct {
        std::vector<std::string> hash;
        std::vector<std::string> bare;
        const char* written;
    } cases[] = {
        {{"render", "f.qeb", "--text", "A", "--background", "#FF8000", "-o", "a.png"},
         {"render", "f.qeb", "--text", "A", "--background", "ff8000", "-o", "a.png"},
         "a.png"},
        {{"bitmaps", project, "--outline", "1,#000000", "--gradient", "#FFFFFF,#8080FF", "--glow",
          "2,#FFFF00", "--shadow", "1,1,#202020", "-o", "s.bmp"},
         {"bitmaps", project, "--outline", "1,000000", "--gradient", "FFFFFF,8080ff", "--glow",
          "2,FFFF00", "--shadow", "1,1,202020", "-o", "s.bmp"},
         "s.bmp"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Run(c.hash).code, 0) << c.hash[0];
        // Both commands of a pair write the same file, so the first result has to be read before
        // the second run replaces it.
        const std::string expected = ReadFile(Folder() / c.written);
        const CliResult bare = Run(c.bare);
        ASSERT_EQ(bare.code, 0) << c.bare[0] << ": " << bare.err;
        EXPECT_EQ(ReadFile(Folder() / c.written), expected) << c.bare[0];
    }
    // Leaving out the hash does not make shorter forms valid: four digits are wrong usage.
    EXPECT_EQ(Run({"render", "f.qeb", "--text", "A", "--background", "FF80", "-o", "b.png"}).code,
              2);
}

}  // namespace
