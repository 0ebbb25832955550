// glyphwright-cli with files received from others: names taken from their contents stay one
// file name in the folder the run writes to, text from them cannot steer the terminal, the
// replace rule holds for every verb, and an interrupted run leaves no temporary file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CliRun.h"
#include "model/Lettrix.h"
#include "model/SafeFileName.h"
#include "support/FakeFeedback.h"
#include "support/QebBytes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file under folder (relative name) with its bytes, to show that nothing changed.
std::set<std::pair<std::string, std::string>> Tree(const fs::path& folder) {
    std::set<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        files.insert({fs::relative(entry.path(), folder).string(),
                      entry.is_regular_file() ? ReadFile(entry.path()) : std::string("<dir>")});
    }
    return files;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A project whose VariableName and GP32FileName fields hold exactly the given bytes, as a file
// made by someone else may; the program itself would never write them.
std::string HostileProject(const fs::path& path, const std::string& variable,
                           const std::string& gp32, bool postprocessed = false) {
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetName("DejaVu Sans");
    font.SetSize(10.0f);
    font.SetChars("AB");
    font.Postprocessed = postprocessed;
    font.SetVariableName("vvvvvvvv");
    font.SetGP32FileName("gggggggg");
    font.SetFilename(path.string());
    FakeFeedback feedback;
    EXPECT_TRUE(font.Save(feedback));
    std::string bytes = ReadFile(path);
    const auto put = [&](const std::string& mark, const std::string& value, size_t width) {
        const size_t at = bytes.find(mark);
        EXPECT_NE(at, std::string::npos);
        bytes.replace(at, width, (value + std::string(width, ' ')).substr(0, width));
    };
    put("vvvvvvvv", variable, 64);
    put("gggggggg", gp32, 8);
    WriteFile(path, bytes);
    return path.string();
}

// The run's folder and a sibling that nothing may touch.
class CliSafetyTest : public ::testing::Test {
  protected:
    CliSafetyTest() {
        fs::create_directories(work());
        fs::create_directories(outside());
        WriteFile(outside() / "victim", "keep me");
        WriteFile(outside() / "victim.qeb", "keep me");
        WriteFile(outside() / "victim.h", "keep me");
    }
    fs::path work() const { return dir.Path() / "work"; }
    fs::path outside() const { return dir.Path() / "outside"; }
    TempDir dir;
};

// A name from a file is one harmless file name in the folder of the run, whatever it holds.
TEST_F(CliSafetyTest, NamesFromAProjectStayOneFileInTheRunsFolder) {
    const std::string absolute = (outside() / "victim").string();
    const struct {
        std::string variable, gp32;
        std::string qeb, header;  // the names the files get
    } cases[] = {
        {"../outside/victim", "../victm", "_._victm.qeb", "_._outside_victim.h"},
        {absolute, "/tmp/x", "_tmp_x.qeb", SafeFileName(absolute, ".h")},
        {"..", ".", "_.qeb", "_..h"},
        {"-rf", "-o", "_o.qeb", "_rf.h"},
        {"Makefile\0junk"s, "a\0b"s, "a_b.qeb", "makefile_junk.h"},
        {"bell\x07\x1b[2J", "\r\n", "__.qeb", "bell__[2J.h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        fs::remove_all(work());
        fs::create_directories(work());
        const std::string project = HostileProject(work() / "p.gwp", c.variable, c.gp32);
        const auto before = Tree(outside());
        const CliResult result = RunCli({"export", "p.gwp", "--with-c"}, work());
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(Names(work()), (std::set<std::string>{"p.gwp", "p.gwx", c.qeb, c.header}))
            << result.err;
        EXPECT_EQ(Tree(outside()), before);
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
        EXPECT_EQ(result.err.find('\x07'), std::string::npos);
    }
}

TEST_F(CliSafetyTest, BitmapsAndToCNameTheirFilesTheSameWay) {
    HostileProject(work() / "p.gwp", "../outside/victim", "../victm", true);
    const auto before = Tree(outside());
    const CliResult bitmaps = RunCli({"bitmaps", "p.gwp"}, work());
    EXPECT_EQ(bitmaps.code, 0) << bitmaps.err;
    const CliResult qeb = RunCli({"export", "p.gwp", "-o", "font.qeb"}, work());
    EXPECT_EQ(qeb.code, 0) << qeb.err;
    // The QEB font's stored name is "DejaVu Sans"; the converter's proposal is its identifier.
    const CliResult toC = RunCli({"to-c", "font.qeb"}, work());
    EXPECT_EQ(toC.code, 0) << toC.err;
    EXPECT_EQ(Names(work()), (std::set<std::string>{"p.gwp", "p.gwx", "_._outside_victim.bmp",
                                                    "font.qeb", "dejaVuSans10_p.h"}));
    EXPECT_EQ(Tree(outside()), before);
}

// Fonts stored under hostile names are saved under one safe name each, in the folder given.
TEST_F(CliSafetyTest, ExtractedFontsAreNamedByTheRuleWhateverTheyAreCalled) {
    std::string program = "junk";
    for (const std::string& name : {"../../victim"s, "/abs/x"s, ".."s, "-rf"s, "a\x1b[2J"s}) {
        QebBytes font;
        font.Name = name;
        font.FontSize = 12;
        program += font.Build() + "junk";
    }
    WriteFile(work() / "prog.fxe", program);
    fs::create_directories(work() / "out");
    const auto before = Tree(outside());
    const CliResult result = RunCli({"extract", "prog.fxe", "-o", "out"}, work());
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(Names(work() / "out"),
              (std::set<std::string>{"_._.._victim 12.qeb", "_abs_x 12.qeb", "_. 12.qeb",
                                     "_rf 12.qeb", "a_[2J 12.qeb"}));
    EXPECT_EQ(Names(work()), (std::set<std::string>{"prog.fxe", "out"}));
    EXPECT_EQ(Tree(outside()), before);
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
}

// Text from a file reaches the terminal with its controls escaped: no cursor moves, no forged
// lines, in text and in JSON.
TEST_F(CliSafetyTest, TextFromFilesCannotSteerTheTerminal) {
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetName(
        "A\x1b[2J\x07"
        "B\r\nforged\x81"
        "C");
    font.SetSize(10.0f);
    font.SetChars("AB");
    font.SetFilename((work() / "p.gwp").string());
    FakeFeedback feedback;
    ASSERT_TRUE(font.Save(feedback));
    ASSERT_EQ(RunCli({"export", "p.gwp", "-o", "f.qeb"}, work()).code, 0);
    WriteFile(work() / "prog.fxe", "junk" + ReadFile(work() / "f.qeb") + "junk");

    for (const std::vector<std::string>& args : {std::vector<std::string>{"info", "p.gwp"},
                                                 {"info", "f.qeb"},
                                                 {"info", "f.qeb", "--json"},
                                                 {"extract", "prog.fxe", "--list"},
                                                 {"extract", "prog.fxe", "--list", "--json"}}) {
        SCOPED_TRACE(args[0] + " " + args[1] + (args.size() > 2 ? " " + args.back() : ""));
        const CliResult result = RunCli(args, work());
        ASSERT_EQ(result.code, 0) << result.err;
        for (const std::string& stream : {result.out, result.err}) {
            for (const char control : {'\x1b', '\x07', '\r'}) {
                EXPECT_EQ(stream.find(control), std::string::npos) << stream;
            }
            EXPECT_EQ(stream.find("\xC2\x81"), std::string::npos) << stream;  // U+0081
            EXPECT_EQ(stream.find("\nforged"), std::string::npos) << stream;
        }
        const bool json = args.back() == "--json";
        EXPECT_NE(result.out.find(json ? "A\\u001b[2J" : "A\\x1b[2J"), std::string::npos)
            << result.out;
    }
}

// The replace rule holds for every verb: the command's own input, a write-protected file and a
// dangling link are refused, naming the file, and nothing is written.
TEST_F(CliSafetyTest, EveryVerbRefusesWhatItMayNotReplace) {
    HostileProject(work() / "p.gwp", "font", "font", true);
    ASSERT_EQ(RunCli({"bitmaps", "p.gwp", "-o", "strip.bmp"}, work()).code, 0);
    ASSERT_EQ(RunCli({"export", "p.gwp", "-o", "font.qeb"}, work()).code, 0);
    WriteFile(work() / "locked.qeb", "locked");
    fs::permissions(work() / "locked.qeb", fs::perms::owner_read);
    WriteFile(work() / "locked.bmp", "locked");
    fs::permissions(work() / "locked.bmp", fs::perms::owner_read);
    WriteFile(work() / "prog.fxe", "junk" + ReadFile(work() / "font.qeb"));
    fs::create_symlink(work() / "nowhere", work() / "dangling.qeb");
    fs::create_directories(work() / "x");
    WriteFile(work() / "x" / "DejaVu Sans 10.qeb", "locked");
    fs::permissions(work() / "x" / "DejaVu Sans 10.qeb", fs::perms::owner_read);

    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"export", "p.gwp", "-o", "p.gwp"}, "replace its own input): p.gwp"},
        {{"export", "p.gwp", "-o", "strip.bmp", "--bitmap", "strip.bmp"},
         "replace its own input): strip.bmp"},
        {{"export", "p.gwp", "-o", "locked.qeb"},
         "70: Permission denied (the file is "
         "write-protected): locked.qeb"},
        {{"export", "p.gwp", "-o", "dangling.qeb"},
         "76: Path not found (the symbolic link "
         "points to nothing): dangling.qeb"},
        {{"export", "p.gwp", "-o", "new.qeb", "--c", "locked.qeb"}, "write-protected"},
        {{"bitmaps", "p.gwp", "-o", "p.gwp"}, "replace its own input): p.gwp"},
        {{"bitmaps", "p.gwp", "-o", "locked.bmp"}, "write-protected): locked.bmp"},
        {{"extract", "prog.fxe", "-o", "x", "--force"}, "write-protected): x/DejaVu Sans 10.qeb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const auto before = Tree(work());
        const CliResult result = RunCli(c.args, work());
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(Tree(work()), before);
    }

    // bitmaps writes all its files or none: a protected second part stops the first as well.
    WriteFile(work() / "new2.bmp", "locked");
    fs::permissions(work() / "new2.bmp", fs::perms::owner_read);
    const auto before = Tree(work());
    const CliResult parts = RunCli({"bitmaps", "p.gwp", "-o", "new.bmp", "--count", "2"}, work());
    EXPECT_EQ(parts.code, 1);
    EXPECT_NE(parts.err.find("write-protected): new2.bmp"), std::string::npos) << parts.err;
    EXPECT_EQ(Tree(work()), before);
}

// Runs glyphwright-cli with argument bytes exactly as given (no text conversion on the way),
// under a file-size limit when one is given.
struct RawRun {
    int status = -1;
    std::string err;
};

RawRun RunRaw(const std::vector<std::string>& args, const fs::path& folder,
              rlim_t sizeLimit = RLIM_INFINITY) {
    const fs::path errFile = folder / ".stderr";
    std::vector<std::string> words{GW_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, 2);
        const rlimit size{sizeLimit, sizeLimit};
        setrlimit(RLIMIT_FSIZE, &size);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    RawRun run;
    waitpid(pid, &run.status, 0);
    run.err = ReadFile(errFile);
    fs::remove(errFile);
    return run;
}

// A file name that is not UTF-8 is opened under its own bytes, and an output keeps the exact
// bytes asked for.
TEST_F(CliSafetyTest, FileNamesThatAreNotUtf8KeepTheirBytes) {
    const std::string input = "caf\xE9.bin";
    const std::string output = "out\xFF\xFE.h";
    WriteFile(work() / input, "\x01\x02\x03\x04");
    const RawRun run = RunRaw({"to-c", input, "-o", output, "--name", "v"}, work());
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.err;
    EXPECT_EQ(Names(work()), (std::set<std::string>{input, output}));
    EXPECT_NE(ReadFile(work() / output).find("0x04030201"), std::string::npos);
    // Without -o the header is named after the variable the title gives, here a C identifier.
    const RawRun proposed = RunRaw({"to-c", input}, work());
    EXPECT_EQ(WEXITSTATUS(proposed.status), 0) << proposed.err;
    EXPECT_TRUE(fs::exists(work() / "caf_.h"));
    // A missing one is named in the message with its bytes shown, not replaced by U+FFFD.
    const RawRun missing = RunRaw({"info", "gone\xE9.qeb"}, work());
    EXPECT_EQ(WEXITSTATUS(missing.status), 1);
    EXPECT_NE(missing.err.find("gone"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.err.find("\xEF\xBF\xBD"), std::string::npos) << missing.err;
}

// Starts glyphwright-cli to-c big.bin --split in folder, its output streams on /dev/null, with
// no core file for the signals that dump one, and the signal ignored (as nohup does) when one is
// given.
pid_t StartBigConversion(const fs::path& folder, int ignored = 0) {
    std::string path = GW_CLI_PATH;
    std::string verb = "to-c";
    std::string source = "big.bin";
    std::string split = "--split";
    char* argv[] = {path.data(), verb.data(), source.data(), split.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (ignored != 0) {
            signal(ignored, SIG_IGN);
        }
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv);
        _exit(127);
    }
    return pid;
}

bool Writing(const fs::path& folder) {
    for (int wait = 0; wait < 20000; ++wait) {
        for (const std::string& name : Names(folder)) {
            if (name.find(".gw-part-") != std::string::npos) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void WriteBig(const fs::path& path) {
    std::ofstream big(path, std::ios::binary);
    const std::string block(1 << 20, '\x5A');
    for (int i = 0; i < 192; ++i) {
        big << block;
    }
}

// An interrupted conversion of a large file leaves neither the header nor a temporary, and ends
// as the signal ends a process.
TEST_F(CliSafetyTest, AnInterruptedConversionLeavesNoTemporary) {
    WriteBig(work() / "big.bin");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
                             SIGVTALRM, SIGPROF, SIGPIPE}) {
        SCOPED_TRACE(strsignal(signal));
        const pid_t pid = StartBigConversion(work());
        ASSERT_TRUE(Writing(work()));
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(Names(work()), std::set<std::string>{"big.bin"});
    }
}

// `to-c -o -` read by a reader that stops early (`| head`) ends by SIGPIPE while it copies the
// C out, and leaves no folder with the C in the temporary folder.
TEST_F(CliSafetyTest, ToCToAReaderThatStopsEarlyLeavesNothingBehind) {
    std::ofstream(work() / "one.bin", std::ios::binary) << std::string(1 << 20, '\x5A');
    const fs::path temporary = dir.Path() / "tmp";
    fs::create_directories(temporary);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string path = GW_CLI_PATH;
    std::string verb = "to-c";
    std::string source = "one.bin";
    std::string output = "-o";
    std::string dash = "-";
    char* argv[] = {path.data(), verb.data(), source.data(), output.data(), dash.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(work().c_str()) != 0) {
            _exit(127);
        }
        setenv("TMPDIR", temporary.c_str(), 1);
        dup2(ends[1], 1);
        close(ends[0]);
        close(ends[1]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 2);
        execv(argv[0], argv);
        _exit(127);
    }
    close(ends[1]);
    char start[16];
    EXPECT_EQ(read(ends[0], start, sizeof start), static_cast<ssize_t>(sizeof start));
    close(ends[0]);  // about 3 MB of C are still to come
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
    EXPECT_EQ(Names(temporary), std::set<std::string>{});
    EXPECT_EQ(Names(work()), std::set<std::string>{"one.bin"});
}

// A signal ignored from the start (nohup's SIGHUP) stays ignored: the run goes on.
TEST_F(CliSafetyTest, ASignalIgnoredFromTheStartStaysIgnored) {
    WriteBig(work() / "big.bin");
    const pid_t pid = StartBigConversion(work(), SIGHUP);
    ASSERT_TRUE(Writing(work()));
    kill(pid, SIGHUP);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended by the ignored signal";
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(Names(work()), std::set<std::string>{"big.bin"});
}

// The file-size limit is a write error like a full disk: said, the temporary removed, exit 1.
TEST_F(CliSafetyTest, TheFileSizeLimitIsAWriteError) {
    WriteFile(work() / "data.bin", std::string(100000, '\x5A'));
    const RawRun run = RunRaw({"to-c", "data.bin", "-o", "data.h"}, work(), 20000);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_NE(run.err.find("61: File too large: data.h"), std::string::npos) << run.err;
    EXPECT_EQ(Names(work()), std::set<std::string>{"data.bin"});
}

// export writes the font and its C files all, or none of them: a write that fails on the C
// (a full disk, seen through the file-size limit) leaves the old font beside the old C.
TEST_F(CliSafetyTest, AnExportWritesTheFontAndItsCOrNeither) {
    HostileProject(work() / "p.gwp", "font", "font");
    const RawRun first =
        RunRaw({"export", "p.gwp", "-o", "f.qeb", "--c", "f.h", "--split"}, work());
    ASSERT_EQ(WEXITSTATUS(first.status), 0) << first.err;
    const size_t qeb = ReadFile(work() / "f.qeb").size();
    const size_t c = ReadFile(work() / "f.c").size();
    ASSERT_LT(qeb, c);
    for (const rlim_t limit : {qeb, (qeb + c) / 2, c - 1}) {
        SCOPED_TRACE(limit);
        for (const char* name : {"f.qeb", "f.h", "f.c"}) {
            WriteFile(work() / name, "old");
        }
        const std::set<std::string> before = Names(work());
        const RawRun cut =
            RunRaw({"export", "p.gwp", "-o", "f.qeb", "--c", "f.h", "--split"}, work(), limit);
        EXPECT_EQ(WEXITSTATUS(cut.status), 1) << cut.err;
        EXPECT_NE(cut.err.find("File too large"), std::string::npos) << cut.err;
        for (const char* name : {"f.qeb", "f.h", "f.c"}) {
            EXPECT_EQ(ReadFile(work() / name), "old") << name;
        }
        EXPECT_EQ(Names(work()), before);
    }
}

// A run killed outright leaves its temporaries; the next run that writes the same files removes
// them, as no live process holds them.
TEST_F(CliSafetyTest, TheNextRunRemovesWhatAKilledRunLeft) {
    WriteBig(work() / "big.bin");
    const pid_t pid = StartBigConversion(work());
    ASSERT_TRUE(Writing(work()));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_GT(Names(work()).size(), 1u);
    WriteFile(work() / "big.bin", "small now");
    const RawRun again = RunRaw({"to-c", "big.bin", "--split"}, work());
    EXPECT_EQ(WEXITSTATUS(again.status), 0) << again.err;
    EXPECT_EQ(Names(work()), (std::set<std::string>{"big.bin", "big.c", "big.h"}));
}

}  // namespace
