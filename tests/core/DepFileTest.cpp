// The dependency file of a run: the make rule build tools read to know when to run it again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/DepFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(DepFile, NamesAreQuotedAsMakeReadsThem) {
    const struct {
        const char* path;
        const char* quoted;
    } cases[] = {
        {"font.gwp", "font.gwp"},
        {"my font.gwp", "my\\ font.gwp"},
        {"tab\there", "tab\\\there"},
        {"take#2.bmp", "take\\#2.bmp"},
        {"$HOME.qeb", "$$HOME.qeb"},
        {"dir\\file", "dir\\file"},          // a backslash before anything else stays single
        {"end\\ space", "end\\\\\\ space"},  // before a blank, doubled, then the blank's own
        {"a:b/c%d", "a:b/c%d"},
    };
    for (const auto& c : cases) {
        std::string quoted;
        EXPECT_TRUE(DepFile::Quote(c.path, quoted)) << c.path;
        EXPECT_EQ(quoted, c.quoted) << c.path;
    }
    std::string quoted;
    EXPECT_FALSE(DepFile::Quote("two\nlines", quoted));
    EXPECT_FALSE(DepFile::Quote("cr\rhere", quoted));
}

TEST(DepFile, OneRuleThenAnEmptyRulePerInput) {
    std::string text;
    std::string why;
    ASSERT_TRUE(DepFile::Text({"f.qeb", "f.h"}, {"f.gwp", "my f.bmp"}, text, why));
    EXPECT_EQ(text,
              "f.qeb f.h: f.gwp \\\n"
              " my\\ f.bmp\n"
              "\n"
              "f.gwp:\n"
              "\n"
              "my\\ f.bmp:\n");
    EXPECT_FALSE(DepFile::Text({"f.qeb"}, {"bad\nname"}, text, why));
    EXPECT_EQ(why, "bad\nname");
}

TEST(DepFile, ANameWithALineBreakWritesNothing) {
    TempDir dir;
    const std::string target = dir.File("f.d");
    EXPECT_THROW(DepFile::Write(target, {"f.qeb"}, {"bad\nname"}), AppError);
    EXPECT_FALSE(fs::exists(target));
}

// GNU make, given the file, reruns the rule when any input is newer than the output and does
// not stop when an input is gone.
TEST(DepFile, MakeRerunsForEveryInputAndSurvivesARemovedOne) {
    if (std::system("make --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "make is not installed";
    }
    TempDir dir;
    const std::vector<std::string> inputs = {"plain.gwp", "with space.gwx", "take#2.bmp",
                                             "cost$5.gwfx", "back\\slash.png"};
    for (const std::string& name : inputs) {
        std::ofstream(dir.Path() / name) << name;
    }
    std::ofstream(dir.Path() / "Makefile") << "out.qeb:\n\ttouch out.qeb\n-include out.d\n";
    DepFile::Write(dir.File("out.d"), {"out.qeb"}, inputs);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& name : inputs) {
        fs::last_write_time(dir.Path() / name, old);
    }
    std::ofstream(dir.Path() / "out.qeb") << "qeb";
    // make -q: 0 up to date, 1 would run, 2 an error (such as an input it cannot make).
    const std::string question = "cd '" + dir.Path().string() + "' && make -q >/dev/null 2>&1";
    auto status = [&] { return WEXITSTATUS(std::system(question.c_str())); };
    ASSERT_EQ(status(), 0);
    for (const std::string& name : inputs) {
        fs::last_write_time(dir.Path() / name,
                            fs::file_time_type::clock::now() + std::chrono::hours(1));
        EXPECT_EQ(status(), 1) << name;
        fs::last_write_time(dir.Path() / name, old);
    }
    ASSERT_EQ(status(), 0);
    fs::remove(dir.Path() / "take#2.bmp");
    EXPECT_EQ(status(), 1);
}

}  // namespace
