// --depfile: after a run that succeeded, a make rule naming what the run wrote and every file it
// read or looked for; after a failed run, no rule at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CliRun.h"
#include "model/DepFile.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Saves small projects in a temporary folder, runs the command-line tool on them with --depfile,
// and compares the rule it writes with one that DepFile::Text builds in this process from outputs
// and inputs listed by hand. The lists are compared as finished text, so the order of the names
// counts as well as the names. The cases of the first test share one folder and run in order, as a
// later one reads a picture an earlier one wrote. The second test runs commands that must fail and
// checks that a rule from before keeps its bytes and that no new output appears beside it.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A small project on a face every machine of the project has, saved under name in folder.
void SaveProject(const fs::path& folder, const std::string& name, bool postprocessed) {
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetSize(10.0f);
    font.SetChars("AbQ");
    // Strip and mask are switched together: for a project saved with true the cases expect both
    // bitmaps among the inputs of export and render, for one saved with false neither.
    font.Postprocessed = postprocessed;
    font.Masked = postprocessed;
    // The names are fixed, so they do not follow the project's file name: the cases for "my
    // font.gwp" look for pf.bmp and pf_mask.bmp.
    font.SetVariableName("pf");
    font.CustomVariableName = true;
    font.SetGP32FileName("pf");
    font.CustomGP32FileName = true;
    FakeFeedback feedback;
    font.SetFilename((folder / name).string());
    // A failed ASSERT leaves this helper alone, not the test that called it, and it can stand here
    // because the function returns void.
    ASSERT_TRUE(font.Save(feedback));
}

// What the project's own files add to the inputs: the settings file, and the effects file while
// there is no settings file (only then is it looked for).
std::vector<std::string> ProjectFiles(const fs::path& folder, const std::string& title) {
    // The settings file is listed even when it does not exist, since looking for it is enough to
    // make it an input. With no "my font.gwx" in the folder the result is my font.gwp, my
    // font.gwx, my font.gwfx, in this order. Call it after the project is saved, as it looks at
    // the folder.
    std::vector<std::string> files{title + ".gwp", title + ".gwx"};
    if (!fs::exists(folder / (title + ".gwx"))) {
        files.push_back(title + ".gwfx");
    }
    return files;
}

// The expected text comes from DepFile::Text itself, so the cases state plain names and leave to
// it how the space in "my font.gwp" and the # in "out/f#1.qeb" are written.
std::string Rule(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs) {
    std::string text;
    std::string why;
    EXPECT_TRUE(DepFile::Text(outputs, inputs, text, why));
    return text;
}

class CliDepFileTest : public testing::Test {
  protected:
    TempDir dir;
    fs::path Folder() const { return dir.Path(); }
};

TEST_F(CliDepFileTest, NamesEveryOutputAndEveryInputOfTheRun) {
    SaveProject(Folder(), "my font.gwp", true);
    SaveProject(Folder(), "plain.gwp", false);
    std::ofstream(Folder() / "lines.txt") << "Ab";
    SaveProject(Folder(), "ff.gwp", false);
    const fs::path face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";  // from the set-up
    // The skip ends the whole test, also the cases that do not need this file.
    if (!fs::exists(face)) {
        GTEST_SKIP() << face << " is missing";
    }
    fs::create_directory(Folder() / "fonts");
    fs::copy_file(face, Folder() / "fonts" / "Face.ttf");
    // The font file is named relative to the project's folder, and the rule is expected to name it
    // the same way. As ff.gwx now exists, ff.gwfx is not among the inputs of that case.
    std::ofstream(Folder() / "ff.gwx", std::ios::binary)
        << "Glyphwright project settings 1\r\nfont-file fonts/Face.ttf\r\n";
    // Made without a rule, only to serve as the input of the last case.
    ASSERT_EQ(RunCli({"export", "plain.gwp", "-o", "plain.qeb"}, Folder()).code, 0);
    // The first list is taken by value, so myFont stays as it is for the cases that follow.
    auto with = [](std::vector<std::string> list, const std::vector<std::string>& more) {
        list.insert(list.end(), more.begin(), more.end());
        return list;
    };
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> outputs;
        std::vector<std::string> inputs;
    };
    const std::vector<std::string> myFont = ProjectFiles(Folder(), "my font");
    const std::vector<std::string> plain = ProjectFiles(Folder(), "plain");
    // The bitmaps are expected beside the output, not beside the project: -o out/f#1.qeb looks for
    // out/pf.bmp, -o a.png for pf.bmp. No case writes either of them, as the bitmaps case names
    // its own files s*.bmp, so they are named here while absent.
    const Case cases[] = {
        {"export of a postprocessed project: the retouched bitmaps, also absent ones",
         {"export", "my font.gwp", "-o", "out/f#1.qeb", "--c", "out/f.h", "--split"},
         {"out/f#1.qeb", "out/f.h", "out/f.c"},
         with(myFont, {"out/pf.bmp", "out/pf_mask.bmp"})},
        {"export of a plain project reads no bitmap",
         {"export", "plain.gwp", "-o", "p.qeb"},
         {"p.qeb"},
         plain},
        {"bitmaps: every part, strip and mask",
         {"bitmaps", "my font.gwp", "--count", "2", "-o", "s.bmp"},
         {"s1.bmp", "s2.bmp", "s.bmp", "s_mask1.bmp", "s_mask2.bmp", "s_mask.bmp"},
         myFont},
        {"render of a project: as export reads it",
         {"render", "my font.gwp", "--text", "Ab", "-o", "a.png"},
         {"a.png"},
         with(myFont, {"pf.bmp", "pf_mask.bmp"})},
        {"export of a project drawn from a font file: the file, as the settings resolve it",
         {"export", "ff.gwp", "-o", "ff.qeb"},
         {"ff.qeb"},
         {"ff.gwp", "ff.gwx", "fonts/Face.ttf"}},
        {"render of a QEB font with a text file and a picture",
         {"render", "plain.qeb", "--text-file", "lines.txt", "--background-picture", "a.png", "-o",
          "b.png"},
         {"b.png"},
         {"plain.qeb", "lines.txt", "a.png"}},
    };
    fs::create_directory(Folder() / "out");
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // All cases write the same run.d. Their outputs differ, so a rule left over from the case
        // before would not match.
        args.insert(args.end(), {"--depfile", "run.d"});
        const CliResult result = RunCli(args, Folder());
        // ASSERT rather than EXPECT: the last case needs the a.png that the render case leaves
        // behind.
        ASSERT_EQ(result.code, 0) << c.what << ": " << result.err;
        EXPECT_EQ(ReadFile(Folder() / "run.d"), Rule(c.outputs, c.inputs)) << c.what;
        for (const std::string& output : c.outputs) {
            EXPECT_TRUE(fs::exists(Folder() / output)) << c.what << ": " << output;
        }
    }
}

TEST_F(CliDepFileTest, AFailedRunLeavesTheOldRuleAlone) {
    SaveProject(Folder(), "p.gwp", true);
    std::ofstream(Folder() / "run.d") << "old rule\n";
    // A folder under the output's name makes writing that output fail.
    fs::create_directory(Folder() / "folder.qeb");
    const struct {
        const char* what;
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {"missing project", {"export", "gone.gwp"}, 1},
        {"output refused", {"export", "p.gwp", "-o", "folder.qeb"}, 1},
        {"bitmaps of a missing project", {"bitmaps", "gone.gwp"}, 1},
        {"render of a missing font", {"render", "gone.qeb", "--text", "A", "-o", "a.png"}, 1},
        {"wrong usage", {"render", "p.gwp", "-o", "a.png"}, 2},
        {"the rule would replace the project", {"export", "p.gwp", "--depfile", "p.gwp"}, 1},
        {"the rule would replace an output",
         {"export", "p.gwp", "-o", "x.qeb", "--depfile", "x.qeb"},
         1},
        // Found before anything is written: a new output beside a failed run would pass for
        // up to date in the next build.
        {"the rule's folder is missing",
         {"export", "p.gwp", "-o", "x.qeb", "--depfile", "gone/run.d"},
         1},
        {"a file stands for the rule's folder",
         {"render", "p.gwp", "--text", "A", "-o", "x.png", "--depfile", "p.gwp/run.d"},
         1},
        {"bitmaps, the rule's folder missing", {"bitmaps", "p.gwp", "--depfile", "gone/run.d"}, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Cases that bring their own --depfile keep it; run.d must stay untouched for them too, so
        // the check below serves both kinds.
        if (std::find(args.begin(), args.end(), "--depfile") == args.end()) {
            args.insert(args.end(), {"--depfile", "run.d"});
        }
        const CliResult result = RunCli(args, Folder());
        EXPECT_EQ(result.code, c.code) << c.what << ": " << result.err;
        EXPECT_EQ(ReadFile(Folder() / "run.d"), "old rule\n") << c.what;
    }
    EXPECT_FALSE(fs::exists(Folder() / "x.qeb"));
    EXPECT_FALSE(fs::exists(Folder() / "x.png"));
    EXPECT_FALSE(fs::exists(Folder() / "pf.bmp")) << "no bitmaps for a run that failed";
    // Two cases aim the rule at p.gwp or at a path below it. A rule for this project would be a
    // line of a few names, so a size above 1000 bytes shows that the project is still there.
    EXPECT_GT(fs::file_size(Folder() / "p.gwp"), 1000u);
}

}  // namespace
