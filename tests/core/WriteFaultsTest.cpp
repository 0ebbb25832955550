// Every writer of the program meets the same file-system failures: a folder that is not there,
// a full disk, and a target it may not replace. Each must say so clearly, keep the file it was to
// replace byte for byte and leave no temporary file behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/Lettrix.h"
#include "output/CSourceGenerator.h"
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

enum class Fault { MissingFolder, FullDisk, FolderInTheWay, ReadOnlyFolder };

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
    bool alsoCSource = false;
};

Outcome SaveProject(const std::string& target, const Inputs&) {
    Lettrix project;
    project.SetFilename(target);
    FakeFeedback feedback;
    const bool saved = project.Save(feedback);
    return FromFeedback(saved, feedback);
}

Outcome ExportQeb(const std::string& target, const Inputs&) {
    MeasuringFake measure;
    FakeSurface picTemp;
    Lettrix font;
    font.Masked = true;  // strip and mask both reach the file
    QebWriteOptions options;
    options.Path = target;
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

std::string AppTitle(Fault) {
    return "Glyphwright";
}
std::string NoTitle(Fault) {
    return "";
}

// Files the converters cannot create are reported under the program's title, failures while
// writing under the caption of the window at work.
std::string ConverterTitle(Fault fault) {
    return fault == Fault::FullDisk ? ConverterCaption : "Glyphwright";
}

std::string SystemMessage(Fault fault, const std::string& path) {
    switch (fault) {
        case Fault::MissingFolder:
            return "76: Path not found: " + path;
        case Fault::FullDisk:
            return "61: Disk full: " + path;
        case Fault::FolderInTheWay:
            return "75: Path/File access error: " + path;
        case Fault::ReadOnlyFolder:
            return "70: Permission denied: " + path;
    }
    return "";
}

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"project save", "font.gwp", SaveProject,
         [](Fault fault, const std::string& path) {
             // A folder at the target is refused before anything is written.
             return fault == Fault::FolderInTheWay
                        ? "-2147221501: File " + path + " could not be saved."
                        : SystemMessage(fault, path);
         },
         AppTitle},
        {"QEB export", "font.qeb", ExportQeb, SystemMessage, NoTitle},
        {"QEB to C", "font.h",
         [](const std::string& target, const Inputs& inputs) {
             return ConvertToC(true, false, target, inputs);
         },
         [](Fault fault, const std::string& path) {
             // Files it cannot create are named; failures while writing get the general message.
             return fault == Fault::FullDisk ? SystemMessage(fault, path)
                                             : "Can't create .H file " + path;
         },
         ConverterTitle},
        {"file to split C", "font.h",
         [](const std::string& target, const Inputs& inputs) {
             return ConvertToC(false, true, target, inputs);
         },
         [](Fault fault, const std::string& path) {
             // The C source is completed first, so a full disk is met there.
             return fault == Fault::FullDisk ? SystemMessage(fault, Project::CSourcePath(path))
                                             : "Can't create .H file " + path;
         },
         ConverterTitle, true},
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
    if (writer.alsoCSource) {
        WriteBytes(Project::CSourcePath(target), OldBytes + " (C)");
    }
}

void ExpectOldFilesKept(const Writer& writer, const std::string& target) {
    EXPECT_EQ(ReadBytes(target), OldBytes);
    if (writer.alsoCSource) {
        EXPECT_EQ(ReadBytes(Project::CSourcePath(target)), OldBytes + " (C)");
    }
}

std::vector<std::string> OldFileNames(const Writer& writer, const std::string& target) {
    std::vector<std::string> names{fs::path(target).filename().string()};
    if (writer.alsoCSource) {
        names.push_back(fs::path(Project::CSourcePath(target)).filename().string());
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

TEST(WriteFaults, AFullDiskSeenThroughTheFileSizeLimit) {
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
        ExpectFailure(writer, Fault::FullDisk, outcome, target);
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

}  // namespace
