// Every writer of the program meets the same file-system failures: a folder that is not there,
// a full disk, and a target it may not replace. Each must say so clearly, keep the file it was to
// replace byte for byte and leave no temporary file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/Lettrix.h"
#include "model/ProjectSettingsFile.h"
#include "model/SafeFile.h"
#include "output/CSourceGenerator.h"
#include "output/ExportNames.h"
#include "output/FontExtractor.h"
#include "output/PostprocessBitmaps.h"
#include "output/QebWriter.h"
#include "support/FakeFeedback.h"
#include "support/FakeProgress.h"
#include "support/FakeSurface.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/MeasuringFake.h"
#include "support/QebBytes.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string OldBytes = "old bytes, to be kept";
const char* const ConverterCaption = "QEB to C Converter";

// What a writer reported: the message a user sees, or the error it threw.
struct Outcome {
    bool written = false;
    std::string message;
    FakeFeedback::Kind kind = FakeFeedback::Kind::Error;
    std::string title;
    int waitDepth = 0;  // wait cursors still shown when the message came
};

Outcome FromFeedback(bool written, const FakeFeedback& feedback) {
    Outcome outcome;
    outcome.written = written;
    if (feedback.messages.size() == 1) {
        outcome.message = feedback.messages[0].text;
        outcome.kind = feedback.messages[0].kind;
        outcome.title = feedback.messages[0].title;
        outcome.waitDepth = feedback.messages[0].waitDepth;
    } else if (!feedback.messages.empty()) {
        outcome.message = "<" + std::to_string(feedback.messages.size()) + " messages>";
    }
    return outcome;
}

// The files the converters read, made before any limit is set and away from the target.
class Inputs {
  public:
    Inputs() {
        WriteBytes(File("source.qeb"), QebBytes().Build());
        WriteBytes(File("source.bin"), std::string(300, '\x5A'));
    }
    std::string File(const std::string& name) const { return dir_.File(name); }

  private:
    TempDir dir_;
};

enum class Fault {
    MissingFolder,
    FullDisk,
    SizeLimit,  // the file-size limit (ulimit -f)
    FolderInTheWay,
    ReadOnlyFolder,
    ReadOnlyFile,
    DanglingLink,
    OwnInput
};

struct Writer {
    const char* name;
    const char* fileName;
    // Writes to target; the files it reads live in `inputs`, never beside the target.
    std::function<Outcome(const std::string& target, const Inputs& inputs)> write;
    // The message for a fault at target path.
    std::function<std::string(Fault, const std::string& path)> expected;
    // The message box's title for a fault; empty for a writer that throws.
    std::function<std::string(Fault)> title;
    // Another file the writer replaces at the same time, kept just as the target is.
    std::function<std::string(const std::string& target)> companion;
    // Writes to target with target being one of the files it reads; null when it reads none
    // that a user could name as its output.
    std::function<Outcome(const std::string& target, const Inputs& inputs)> writeOverInput;
    // Bytes a companion's name is longer than the target's, so a long target name leaves room.
    size_t companionGrowth = 0;
};

std::string CSourceOf(const std::string& target) {
    return Project::CSourcePath(target);
}

Outcome SaveProject(const std::string& target, const Inputs&) {
    Lettrix project;
    project.SetFilename(target);
    FakeFeedback feedback;
    const bool saved = project.Save(feedback);
    return FromFeedback(saved, feedback);
}

Outcome Thrown(const std::function<void()>& write) {
    Outcome outcome;
    try {
        write();
        outcome.written = true;
    } catch (const AppError& error) {
        outcome.message = error.Message();
    }
    return outcome;
}

Outcome ExportQeb(const std::string& target, const Inputs&, const std::string& project = "",
                  const std::string& retouched = "") {
    MeasuringFake measure;
    FakeSurface picTemp;
    Lettrix font;
    font.Masked = true;  // strip and mask both reach the file
    font.SetFilename(project);
    QebWriteOptions options;
    options.Path = target;
    if (!retouched.empty()) {
        font.Postprocessed = true;
        options.BitmapFilename = retouched;
    }
    Outcome outcome;
    try {
        WriteQebFont(font, picTemp, options, nullptr);
        outcome.written = true;
    } catch (const AppError& error) {
        outcome.message = error.Message();
    }
    return outcome;
}

Outcome ConvertToC(bool qeb, bool split, const std::string& target, const Inputs& inputs) {
    const std::string source = inputs.File(qeb ? "source.qeb" : "source.bin");
    FakeFeedback feedback;
    feedback.activeCaption = ConverterCaption;
    FakeProgress bar;
    const bool done = qeb ? Project::ConvertQebToC(source, target, "v", split, bar, feedback)
                          : Project::ConvertRawToC(source, target, "v", split, bar, feedback);
    return FromFeedback(done, feedback);
}

// A masked font's strip and mask, one bitmap each.
Outcome WriteBitmaps(const std::string& target, const std::string& project = "") {
    MeasuringFake measure;
    FakeSurface picTemp;
    Lettrix font;
    font.Postprocessed = true;
    font.Masked = true;
    font.SetFilename(project);
    ExportNames names;
    names.Bitmap = target;
    names.Mask = MaskNameAfter(target);
    return Thrown([&] { GeneratePostprocessBitmaps(font, picTemp, names, 1, false); });
}

Outcome Extract(const std::string& source, const std::string& target) {
    return Thrown([&] { ExtractQebFont(source, 0, 200, target); });
}

std::string AppTitle(Fault) {
    return "Glyphwright";
}
std::string NoTitle(Fault) {
    return "";
}

// Faults met while the bytes are written, after the files were created.
bool WhileWriting(Fault fault) {
    return fault == Fault::FullDisk || fault == Fault::SizeLimit;
}

// Files the converters cannot create are reported under the program's title, failures while
// writing under the caption of the window at work.
std::string ConverterTitle(Fault fault) {
    return WhileWriting(fault) ? ConverterCaption : "Glyphwright";
}

std::string SystemMessage(Fault fault, const std::string& path) {
    switch (fault) {
        case Fault::MissingFolder:
            return "76: Path not found: " + path;
        case Fault::FullDisk:
            return "61: Disk full: " + path;
        case Fault::SizeLimit:
            return "61: File too large: " + path;
        case Fault::FolderInTheWay:
            return "75: Path/File access error: " + path;
        case Fault::ReadOnlyFolder:
            return "70: Permission denied: " + path;
        case Fault::ReadOnlyFile:
            return "70: Permission denied (the file is write-protected): " + path;
        case Fault::DanglingLink:
            return "76: Path not found (the symbolic link points to nothing): " + path;
        case Fault::OwnInput:
            return "75: Path/File access error (the output would replace its own input): " + path;
    }
    return "";
}

// Files the converters cannot create, or may not replace, are named; failures while writing
// get the general message.
std::string ConverterMessage(Fault fault, const std::string& path) {
    return WhileWriting(fault) ? SystemMessage(fault, path) : "Can't create .H file " + path;
}

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"project save", "font.gwp", SaveProject,
         [](Fault fault, const std::string& path) {
             // What the save refuses before anything is written has the save's own message.
             const bool refused = fault == Fault::FolderInTheWay || fault == Fault::ReadOnlyFile ||
                                  fault == Fault::DanglingLink;
             return refused ? "-2147221501: File " + path + " could not be saved."
                            : SystemMessage(fault, path);
         },
         AppTitle, [](const std::string& target) { return ProjectSettingsFile::PathFor(target); },
         nullptr},
        {"QEB export", "font.qeb",
         [](const std::string& target, const Inputs& inputs) { return ExportQeb(target, inputs); },
         SystemMessage, NoTitle, nullptr,
         [](const std::string& target, const Inputs& inputs) {
             return ExportQeb(target, inputs, target);
         }},
        {"QEB to C", "font.h",
         [](const std::string& target, const Inputs& inputs) {
             return ConvertToC(true, false, target, inputs);
         },
         ConverterMessage, ConverterTitle, nullptr,
         [](const std::string& target, const Inputs&) {
             FakeFeedback feedback;
             FakeProgress bar;
             const bool done = Project::ConvertQebToC(target, target, "v", false, bar, feedback);
             return FromFeedback(done, feedback);
         }},
        {"file to split C", "font.h",
         [](const std::string& target, const Inputs& inputs) {
             return ConvertToC(false, true, target, inputs);
         },
         [](Fault fault, const std::string& path) {
             // The C source is completed first, so a full disk is met there.
             return ConverterMessage(fault, WhileWriting(fault) ? CSourceOf(path) : path);
         },
         ConverterTitle, CSourceOf,
         [](const std::string& target, const Inputs&) {
             FakeFeedback feedback;
             FakeProgress bar;
             const bool done = Project::ConvertRawToC(target, target, "v", true, bar, feedback);
             return FromFeedback(done, feedback);
         }},
        {"bitmaps for postprocessing", "font.bmp",
         [](const std::string& target, const Inputs&) { return WriteBitmaps(target); },
         SystemMessage, NoTitle, MaskNameAfter,
         [](const std::string& target, const Inputs&) { return WriteBitmaps(target, target); }, 5},
        {"font extraction", "font.qeb",
         [](const std::string& target, const Inputs& inputs) {
             return Extract(inputs.File("source.bin"), target);
         },
         SystemMessage, NoTitle, nullptr,
         [](const std::string& target, const Inputs&) { return Extract(target, target); }},
    };
    return writers;
}

void ExpectFailure(const Writer& writer, Fault fault, const Outcome& outcome,
                   const std::string& path) {
    const std::string message = writer.expected(fault, path);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.message, message);
    if (!writer.title(fault).empty()) {
        EXPECT_EQ(outcome.kind, FakeFeedback::Kind::Error);
        EXPECT_EQ(outcome.title, writer.title(fault));
        EXPECT_EQ(outcome.waitDepth, 0);
    }
}

// Old files at the target (and at its C source, for a split conversion) to be kept.
void PlaceOldFiles(const Writer& writer, const std::string& target) {
    WriteBytes(target, OldBytes);
    if (writer.companion) {
        WriteBytes(writer.companion(target), OldBytes + " (2)");
    }
}

void ExpectOldFilesKept(const Writer& writer, const std::string& target) {
    EXPECT_EQ(ReadBytes(target), OldBytes);
    if (writer.companion) {
        EXPECT_EQ(ReadBytes(writer.companion(target)), OldBytes + " (2)");
    }
}

std::vector<std::string> OldFileNames(const Writer& writer, const std::string& target) {
    std::vector<std::string> names{fs::path(target).filename().string()};
    if (writer.companion) {
        names.push_back(fs::path(writer.companion(target)).filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteFaults, EveryWriterSucceedsWhereNothingIsInTheWay) {
    // The failures below are the writers' own, not of a set-up that could never work.
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        TempDir out;
        const std::string target = out.File(writer.fileName);
        PlaceOldFiles(writer, target);
        const Outcome outcome = writer.write(target, inputs);
        EXPECT_TRUE(outcome.written) << outcome.message;
        EXPECT_NE(ReadBytes(target), OldBytes);
        EXPECT_EQ(FolderEntries(out.Path()), OldFileNames(writer, target));
    }
}

TEST(WriteFaults, AFolderThatIsNotThere) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        TempDir out;
        const std::string target = out.File("missing/" + std::string(writer.fileName));
        ExpectFailure(writer, Fault::MissingFolder, writer.write(target, inputs), target);
        EXPECT_TRUE(FolderEntries(out.Path()).empty());
    }
}

TEST(WriteFaults, TheFileSizeLimit) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        TempDir out;
        const std::string target = out.File(writer.fileName);
        PlaceOldFiles(writer, target);
        Outcome outcome;
        {
            // Every writer's output is longer than this; the old files are shorter.
            FileSizeLimit limit(64);
            outcome = writer.write(target, inputs);
        }
        ExpectFailure(writer, Fault::SizeLimit, outcome, target);
        ExpectOldFilesKept(writer, target);
        EXPECT_EQ(FolderEntries(out.Path()), OldFileNames(writer, target));
    }
}

TEST(WriteFaults, AFullFileSystem) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        TempDir out;
        SmallDisk disk(out.Path() / "disk", "64k");
        if (!disk.Mounted()) {
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        }
        const std::string target = out.File("disk/" + std::string(writer.fileName));
        PlaceOldFiles(writer, target);
        disk.FillUp("filler");
        const Outcome outcome = writer.write(target, inputs);
        ExpectFailure(writer, Fault::FullDisk, outcome, target);
        ExpectOldFilesKept(writer, target);
        std::vector<std::string> expected = OldFileNames(writer, target);
        expected.push_back("filler");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FolderEntries(out.Path() / "disk"), expected);
    }
}

TEST(WriteFaults, AFolderStandingAtTheTarget) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        TempDir out;
        const std::string target = out.File(writer.fileName);
        fs::create_directory(target);
        WriteBytes(target + "/inside", OldBytes);
        ExpectFailure(writer, Fault::FolderInTheWay, writer.write(target, inputs), target);
        EXPECT_TRUE(fs::is_directory(target));
        EXPECT_EQ(FolderEntries(target), std::vector<std::string>{"inside"});
        EXPECT_EQ(ReadBytes(target + "/inside"), OldBytes);
        EXPECT_EQ(FolderEntries(out.Path()), std::vector<std::string>{writer.fileName});
    }
}

TEST(WriteFaults, AFileInAReadOnlyFolder) {
    // None of the writers looks at the folder's permission bits, so for root, whom they do
    // not stop, the files would simply be replaced.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        TempDir out;
        const fs::path folder = out.Path() / "locked";
        fs::create_directory(folder);
        const std::string target = (folder / writer.fileName).string();
        PlaceOldFiles(writer, target);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        const Outcome outcome = writer.write(target, inputs);
        fs::permissions(folder, fs::perms::owner_all);
        ExpectFailure(writer, Fault::ReadOnlyFolder, outcome, target);
        ExpectOldFilesKept(writer, target);
        EXPECT_EQ(FolderEntries(folder), OldFileNames(writer, target));
    }
}

// A split conversion completes both files before it renames either, so a full disk met by the
// header never leaves a new C source beside the old header.
TEST(WriteFaults, ASplitConversionReplacesBothFilesOrNeither) {
    Inputs inputs;
    TempDir out;
    const std::string header = out.File("font.h");
    const std::string source = Project::CSourcePath(header);
    // An empty file makes the C source shorter than the header, so the header can fail alone.
    const std::string empty = inputs.File("empty.bin");
    WriteBytes(empty, "");
    // Every limit from below the smaller file to above the larger one.
    for (rlim_t limit = 32; limit < 1024; limit += 8) {
        SCOPED_TRACE(limit);
        WriteBytes(header, OldBytes);
        WriteBytes(source, OldBytes);
        FakeFeedback feedback;
        FakeProgress bar;
        bool done;
        {
            FileSizeLimit small(limit);
            done = Project::ConvertRawToC(empty, header, "v", true, bar, feedback);
        }
        const bool headerKept = ReadBytes(header) == OldBytes;
        const bool sourceKept = ReadBytes(source) == OldBytes;
        EXPECT_EQ(headerKept, sourceKept);
        EXPECT_EQ(done, !headerKept);
        EXPECT_EQ(FolderEntries(out.Path()), (std::vector<std::string>{"font.c", "font.h"}));
    }
}

// A write-protected file is kept, judged by its mode bits, so root (whom the system's access
// checks let through) is stopped as well.
TEST(WriteFaults, AWriteProtectedFile) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        TempDir out;
        const std::string target = out.File(writer.fileName);
        PlaceOldFiles(writer, target);
        fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
        const Outcome outcome = writer.write(target, inputs);
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
        ExpectFailure(writer, Fault::ReadOnlyFile, outcome, target);
        ExpectOldFilesKept(writer, target);
        EXPECT_EQ(FolderEntries(out.Path()), OldFileNames(writer, target));
    }
}

TEST(WriteFaults, ADanglingSymbolicLink) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        TempDir out;
        const std::string target = out.File(writer.fileName);
        fs::create_symlink(out.File("gone"), target);
        ExpectFailure(writer, Fault::DanglingLink, writer.write(target, inputs), target);
        EXPECT_TRUE(fs::is_symlink(target));
        EXPECT_EQ(FolderEntries(out.Path()), std::vector<std::string>{writer.fileName});
    }
}

// The file the operation reads is never replaced by its output: the font by its own project
// or by its C, a bitmap by the project it is drawn from, a font by the file it is cut from.
TEST(WriteFaults, TheOperationsOwnInput) {
    for (const Writer& writer : Writers()) {
        if (!writer.writeOverInput) {
            continue;
        }
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        TempDir out;
        const std::string target = out.File(writer.fileName);
        PlaceOldFiles(writer, target);
        const std::string before = ReadBytes(target);
        ExpectFailure(writer, Fault::OwnInput, writer.writeOverInput(target, inputs), target);
        EXPECT_EQ(ReadBytes(target), before);
        EXPECT_EQ(FolderEntries(out.Path()), OldFileNames(writer, target));
    }
    // A retouched strip read back is an input of the export too.
    Inputs inputs;
    TempDir out;
    const std::string target = out.File("strip.bmp");
    WriteBytes(target, OldBytes);
    const Outcome outcome = ExportQeb(target, inputs, "", target);
    EXPECT_EQ(outcome.message, SystemMessage(Fault::OwnInput, target));
    EXPECT_EQ(ReadBytes(target), OldBytes);
}

// A symbolic link keeps pointing where it did: the file it points to is replaced, atomically
// beside itself, and nothing is left in either folder.
TEST(WriteFaults, ASymbolicLinkToAFileReplacesThatFile) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        TempDir out;
        fs::create_directory(out.Path() / "real");
        const std::string real = out.File("real/" + std::string(writer.fileName));
        WriteBytes(real, OldBytes);
        fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
        const std::string target = out.File(writer.fileName);
        fs::create_symlink(real, target);
        const Outcome outcome = writer.write(target, inputs);
        EXPECT_TRUE(outcome.written) << outcome.message;
        EXPECT_TRUE(fs::is_symlink(target));
        EXPECT_EQ(fs::read_symlink(target), real);
        EXPECT_NE(ReadBytes(real), OldBytes);
        EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(FolderEntries(out.Path() / "real"), std::vector<std::string>{writer.fileName});
    }
}

// The longest legal name still gets a legal temporary name beside it.
TEST(WriteFaults, ALongLegalName) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        TempDir out;
        const std::string name =
            std::string(255 - writer.companionGrowth - std::string(writer.fileName).size(), 'n') +
            writer.fileName;
        const std::string target = out.File(name);
        PlaceOldFiles(writer, target);
        const Outcome outcome = writer.write(target, inputs);
        EXPECT_TRUE(outcome.written) << outcome.message;
        EXPECT_NE(ReadBytes(target), OldBytes);
        EXPECT_EQ(FolderEntries(out.Path()), OldFileNames(writer, target));
    }
}

// A folder that is there but takes no new file (a system folder such as /proc) is said to be
// so; "File not found" would send the user looking for a file that was never there.
TEST(WriteFaults, AFolderThatTakesNoNewFile) {
    if (!fs::is_directory("/proc/self")) {
        GTEST_SKIP() << "no /proc here";
    }
    const std::string message =
        "75: Path/File access error (no file can be created in this folder): ";
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        Inputs inputs;
        const std::string target = "/proc/" + std::string(writer.fileName);
        const Outcome outcome = writer.write(target, inputs);
        EXPECT_FALSE(outcome.written);
        const bool converter = std::string(writer.fileName) == "font.h";
        EXPECT_EQ(outcome.message, converter ? "Can't create .H file " + target : message + target);
    }
}

// A replaced file's new contents are never readable by more people than the old ones were,
// not even while they are being written.
TEST(WriteFaults, TheTemporaryFileHasTheFinalModeFromTheStart) {
    TempDir out;
    const std::string target = out.File("secret.gwp");
    for (const fs::perms mode :
         {fs::perms::owner_read | fs::perms::owner_write,
          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        WriteBytes(target, OldBytes);
        fs::permissions(target, mode);
        SafeFile file(target, "test");
        EXPECT_EQ(fs::status(file.TempPath()).permissions() & fs::perms::all, mode);
        file.Write("new");
        file.Commit();
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, mode);
        EXPECT_EQ(ReadBytes(target), "new");
    }
    // A new file gets the usual mode, as the system's umask makes it.
    const mode_t mask = umask(022);
    umask(mask);
    SafeFile fresh(out.File("fresh.qeb"), "test");
    EXPECT_EQ(static_cast<mode_t>(fs::status(fresh.TempPath()).permissions() & fs::perms::all),
              0666 & ~mask);
    // The temporary name carries a mark a later run can recognise.
    EXPECT_NE(fresh.TempPath().find(SafeFile::kTempMark), std::string::npos);
}

// The target checked when the file was opened can be a folder by the time it is renamed over:
// the save fails, says so, and leaves the folder and nothing else.
TEST(WriteFaults, AFinalRenameThatFailsLeavesNoTemporary) {
    TempDir out;
    const std::string target = out.File("font.gwp");
    {
        SafeFile file(target, "test");
        file.Write("new");
        fs::create_directory(target);  // meanwhile
        EXPECT_THROW(file.Commit(), AppError);
    }
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(FolderEntries(out.Path()), std::vector<std::string>{"font.gwp"});
}

TEST(WriteFaults, RemovingTemporariesAsASignalWouldLeavesTheFolderClean) {
    TempDir out;
    {
        SafeFile a(out.File("a.h"), "test");
        SafeFile b(out.File("b.c"), "test");
        a.Write("unfinished");
        EXPECT_EQ(FolderEntries(out.Path()).size(), 2u);
        SafeFile::RemoveTemporaries();
        EXPECT_TRUE(FolderEntries(out.Path()).empty());
    }
    EXPECT_TRUE(FolderEntries(out.Path()).empty());
}

// A temporary left by a run killed outright (no lock held) goes with the next writer of the same
// file; one a live writer holds, and those of other files, stay.
TEST(WriteFaults, ALeftoverOfAKilledRunGoesWithTheNextWriterOfThatFile) {
    TempDir out;
    const std::string leftover = ".a.h.gw-part-0000abcd";
    const std::string held = ".a.h.gw-part-1111abcd";
    const std::vector<std::string> kept = {".a.h.gw-part-1111abcd", ".a.h.gw-part-99",
                                           ".b.h.gw-part-2222abcd", "a.h"};
    for (const std::string& name :
         {leftover, held, std::string(".a.h.gw-part-99"), std::string(".b.h.gw-part-2222abcd")}) {
        WriteBytes(out.File(name), "left over");
    }
    const int holder = open(out.File(held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    {
        SafeFile other(out.File("a.h"), "test");  // a writer at work on the same file
        SafeFile file(out.File("a.h"), "test");
        EXPECT_TRUE(std::filesystem::exists(other.TempPath()));
        file.Write("new");
        file.Commit();
    }
    close(holder);
    EXPECT_EQ(FolderEntries(out.Path()), kept);
    EXPECT_EQ(ReadBytes(out.File("a.h")), "new");
}

}  // namespace
