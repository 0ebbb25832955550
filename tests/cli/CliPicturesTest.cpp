// Pictures the command line reads (retouched bitmaps, background pictures): a cut one fails,
// and nothing the heap happened to hold reaches an output. Each command runs twice with the
// allocator filling fresh memory with different bytes (glibc's MALLOC_PERTURB_); a byte that
// was never written would come out different.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CliRun.h"
#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A path that cannot be opened gives an empty string, not a failure: the stream is already at its
// end. The checks on outputs below count on this, since a refused run leaves no file to read.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncates, so a cut picture written over a whole one keeps none of the old tail. The stream is a
// temporary and closes at the end of the statement, so the bytes are on disk before the next
// command starts.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(CliPictures, ACutPictureFailsAndNoOutputHoldsUnwrittenMemory) {
    TempDir dir;
    const fs::path folder = dir.Path();
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetName("DejaVu Sans");
    font.SetSize(12.0f);
    font.SetChars("AbgQ");
    // With both flags set the project works from two bitmaps, the strip and its mask, so either
    // can be damaged on its own.
    font.Postprocessed = true;
    font.Masked = true;
    font.UpdateDerivedNames();
    font.SetFilename((folder / "pp.gwp").string());
    FakeFeedback feedback;
    ASSERT_TRUE(font.Save(feedback));
    // Run without -o, this writes the good bitmaps under the project's variable name, the same
    // names the cases later overwrite.
    ASSERT_EQ(RunCli({"bitmaps", "pp.gwp"}, folder).code, 0);
    const fs::path strip = folder / (font.VariableName() + ".bmp");
    const fs::path mask = folder / (font.VariableName() + "_mask.bmp");
    const std::string goodStrip = ReadFile(strip);
    const std::string goodMask = ReadFile(mask);
    ASSERT_FALSE(goodStrip.empty());
    const std::string background = goodStrip;  // any whole bitmap will do
    // A BMP file header of 14 bytes and an info header of 40. A cut at 54 leaves the headers
    // alone; one at 54 + 30 = 84 leaves 30 bytes after them.
    constexpr size_t kBmpHeader = 54;

    const std::vector<std::string> exportFont = {"export", "pp.gwp", "-o", "out.qeb"};
    const std::vector<std::string> renderFont = {"render", "pp.gwp", "--text",
                                                 "Abg",    "-o",     "out.png"};
    std::vector<std::string> renderOver = renderFont;
    renderOver.insert(renderOver.end(), {"--background-picture", "back.bmp"});
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string strip, mask, background;
        // Chooses the expected outcome: exit code 0 and an output, or 1, "Invalid picture" and no
        // output.
        bool works;
    } cases[] = {
        {"export, whole bitmaps", exportFont, goodStrip, goodMask, background, true},
        {"export, strip cut halfway", exportFont, goodStrip.substr(0, goodStrip.size() / 2),
         goodMask, background, false},
        {"export, mask cut after its header", exportFont, goodStrip, goodMask.substr(0, kBmpHeader),
         background, false},
        {"render, strip one byte short", renderFont, goodStrip.substr(0, goodStrip.size() - 1),
         goodMask, background, false},
        {"render over a whole picture", renderOver, goodStrip, goodMask, background, true},
        {"render over a cut picture", renderOver, goodStrip, goodMask,
         background.substr(0, kBmpHeader + 30), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three pictures are written anew for each case, so damage done by an earlier one does
        // not carry over.
        WriteFile(strip, c.strip);
        WriteFile(mask, c.mask);
        WriteFile(folder / "back.bmp", c.background);
        const fs::path out = folder / (c.args[0] == "export" ? "out.qeb" : "out.png");
        std::string written[2];
        int pass = 0;
        // 17 is 0x11 and 238 is 0xEE, each the bitwise complement of the other, so a byte left
        // unwritten differs in every bit between the two passes.
        for (const char* perturb : {"17", "238"}) {
            // Without this, the output of the previous pass or case could be taken for this run's.
            fs::remove(out);
            const CliResult r = RunCli(c.args, folder, {{"MALLOC_PERTURB_", perturb}});
            EXPECT_EQ(r.code, c.works ? 0 : 1) << r.err;
            if (!c.works) {
                EXPECT_NE(r.err.find("Invalid picture"), std::string::npos) << r.err;
                EXPECT_FALSE(fs::exists(out));
            }
            written[pass++] = ReadFile(out);
        }
        EXPECT_EQ(written[0], written[1]);
        // Two missing outputs also compare equal, so the line above proves nothing by itself; this
        // one requires bytes exactly where the case should work.
        EXPECT_EQ(written[0].empty(), !c.works);
    }
}

// A bitmap missing is drawn afresh, with a note; anything else in its place (a folder, a FIFO)
// is read as the retouched bitmap and refused, with no note that it was not found.
TEST(CliPictures, OnlyAMissingBitmapIsDrawnAfresh) {
    TempDir dir;
    const fs::path folder = dir.Path();
    Lettrix font;
    font.SetTTFName("DejaVu Sans");
    font.SetName("DejaVu Sans");
    font.SetChars("Ab");
    // Masked stays unset here, so the strip is the bitmap each case replaces.
    font.Postprocessed = true;
    font.UpdateDerivedNames();
    font.SetFilename((folder / "pp.gwp").string());
    FakeFeedback feedback;
    ASSERT_TRUE(font.Save(feedback));
    const fs::path strip = folder / (font.VariableName() + ".bmp");
    const struct {
        const char* what;
        // Puts something at the strip's path, or nothing; the lambdas capture nothing and so
        // convert to a plain function pointer.
        void (*make)(const fs::path&);
        int code;
        const char* says;
    } cases[] = {
        {"nothing", [](const fs::path&) {}, 0, "not found; it is drawn afresh"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, 1,
         "75: Path/File access error"},
        {"a FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, 1, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case made, whether a folder or a FIFO, neither of which is
        // opened by removing it.
        fs::remove_all(strip);
        c.make(strip);
        const CliResult r = RunCli({"export", "pp.gwp", "-o", "out.qeb"}, folder);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        if (c.code != 0) {
            EXPECT_EQ(r.err.find("not found"), std::string::npos) << r.err;
        }
    }
}

}  // namespace
