// The README's example, taken from the README itself, compiles with the system's C compiler
// against an exported font's C files (one header, or a split header and source, with plain or
// const arrays) and the drawing code as the program writes them, and draws the text centred on
// a GP32 screen: from the generator's array exactly what the core renderer draws from the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/Lettrix.h"
#include "output/CSourceGenerator.h"
#include "output/GpCanvas.h"
#include "output/QebReader.h"
#include "output/QebRenderer.h"
#include "output/QebWriter.h"
#include "output/RuntimeFiles.h"
#include "support/FakeFeedback.h"
#include "support/FakeProgress.h"
#include "support/FakeSurface.h"
#include "support/FileBytes.h"
#include "support/MeasuringFake.h"
#include "support/TempDir.h"

namespace {

// The first C block of the README section on GP32 programs.
std::string ReadmeExample() {
    const char* root = std::getenv("GW_TEST_SOURCE_DIR");
    if (root == nullptr) {
        return "";
    }
    const std::string readme = ReadBytes(std::string(root) + "/README.md");
    const size_t section = readme.find("### Drawing the fonts in GP32 programs");
    const size_t begin = readme.find("```c\n", section);
    const size_t end = readme.find("```\n", begin + 5);
    if (section == std::string::npos || begin == std::string::npos || end == std::string::npos) {
        return "";
    }
    return readme.substr(begin + 5, end - begin - 5);
}

// Runs the example on a white screen and checks the text's ink lies where it was centred.
const char* const kMain = R"(
#include <stdio.h>

static unsigned short screen[320 * 240];

int main(void)
{
    int i, x, y, changed = 0, left = 320, right = -1, width;
    for (i = 0; i < 320 * 240; ++i) {
        screen[i] = 0xFFFF;
    }
    open_fonts();
    draw_hello(screen);
    for (x = 0; x < 320; ++x) {
        for (y = 0; y < 240; ++y) {
            if (screen[x * 240 + 239 - y] != 0xFFFF) {
                ++changed;
                if (y < 100 || y >= 100 + qeb_text_height(&font, "H")) {
                    return 3;
                }
                left = x < left ? x : left;
                right = x > right ? x : right;
            }
        }
    }
    width = qeb_text_width(&font, "Hello, GP32!");
    printf("%d pixels, columns %d to %d, text width %d\n", changed, left, right, width);
    {
        /* The screen row after row, for the comparison with the core renderer. */
        FILE* out = fopen("screen.bin", "wb");
        for (y = 0; y < 240; ++y) {
            for (x = 0; x < 320; ++x) {
                unsigned short word = screen[x * 240 + 239 - y];
                fputc(word & 0xFF, out);
                fputc(word >> 8, out);
            }
        }
        fclose(out);
    }
    return changed > 0 && left >= (320 - width) / 2 - 2 && right <= (320 + width) / 2 + 2 ? 0 : 4;
}
)";

TEST(ReadmeExample, CompilesAndDrawsOnTheScreen) {
    const std::string example = ReadmeExample();
    ASSERT_NE(example.find("draw_hello"), std::string::npos) << "no example in the README";

    TempDir dir;
    {
        MeasuringFake measure;
        FakeSurface picTemp;
        Lettrix project;
        QebWriteOptions options;
        options.Path = dir.File("arial10.qeb");
        WriteQebFont(project, picTemp, options, nullptr);
    }
    WriteRuntimeFiles(dir.Path().string());
    WriteBytes(dir.File("example.c"), example + kMain);

    // One header, a header and a source file, each with plain and with const arrays.
    std::string screen;
    for (const bool split : {false, true}) {
        for (const bool constArray : {false, true}) {
            SCOPED_TRACE(std::string(split ? "split" : "one header") +
                         (constArray ? ", const" : ""));
            FakeFeedback feedback;
            FakeProgress progress;
            ASSERT_TRUE(Project::ConvertQebToC(dir.File("arial10.qeb"), dir.File("arial10.h"),
                                               "arial10", split, progress, feedback, constArray));
            ASSERT_EQ(ReadBytes(dir.File("arial10.h")).find("const ") != std::string::npos,
                      constArray);
            std::filesystem::remove(dir.File("screen.bin"));
            const std::string build =
                "cd '" + dir.Path().string() +
                "' && cc -std=c99 -Wall -Wextra -Wpedantic -Werror example.c qebfont.c" +
                (split ? " arial10.c" : "") + " -o example && ./example";
            ASSERT_EQ(std::system(build.c_str()), 0) << build;
            const std::string drawn = ReadBytes(dir.File("screen.bin"));
            if (!screen.empty()) {
                EXPECT_TRUE(drawn == screen);
            }
            screen = drawn;
            std::filesystem::remove(dir.File("arial10.c"));
        }
    }

    // What the program drew from the generated array is what the core renderer draws.
    const QebFont font = ReadQebFile(dir.File("arial10.qeb"));
    const QebRenderer renderer(font);
    GpCanvas expected(320, 240, 0xFFFF);
    renderer.DrawText(expected, (320 - renderer.TextWidth("Hello, GP32!")) / 2, 100,
                      "Hello, GP32!");
    ASSERT_EQ(screen.size(), 2u * 320 * 240);
    int differing = 0;
    for (size_t i = 0; i < expected.Words.size(); ++i) {
        const auto word = static_cast<uint16_t>(static_cast<unsigned char>(screen[2 * i]) |
                                                static_cast<unsigned char>(screen[2 * i + 1]) << 8);
        differing += word != expected.Words[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
