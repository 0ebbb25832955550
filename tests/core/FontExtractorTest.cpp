/*
 * Copies byte ranges out of a larger file with ExtractQebFont and compares the target with the
 * same range of the source. The fixture gives each test its own temporary folder with a source and
 * a target path; a test writes the source itself before extracting. Failing calls must throw
 * AppError with the expected number and leave the target as it was, whether it held an older font
 * or did not exist.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/AppError.h"
#include "output/FontExtractor.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file is closed before the code under test opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes that differ at every position, so a shifted or repeated copy shows.
std::string Pattern(size_t size) {
    std::string s(size, '\0');
    // i * 7 alone would repeat every 256 bytes and hide a copy displaced by such a block. The i /
    // 251 term breaks that: byte 0 is 0, byte 256 is 1.
    for (size_t i = 0; i < size; ++i) {
        s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return s;
}

class FontExtractorTest : public ::testing::Test {
  protected:
    // Must stay declared before the two paths, which are initialised from it in declaration order.
    TempDir dir;
    const std::string source = dir.File("game.fxe");
    const std::string target = dir.File("Arial 12.qeb");
};

TEST_F(FontExtractorTest, CopiesExactlySizeBytesFromTheSource) {
    // Several MiB so the copy crosses its buffer more than once.
    const std::string bytes = Pattern(3 * 1024 * 1024 + 123);
    WriteFile(source, bytes);
    const int64_t end = static_cast<int64_t>(bytes.size());
    struct {
        const char* what;
        int64_t offset;
        int32_t size;
        std::string expected;
    } cases[] = {
        {"inside", 1000, 500, bytes.substr(1000, 500)},
        {"a header from the start", 0, 76, bytes.substr(0, 76)},
        {"across the buffer", 7, static_cast<int32_t>(end - 8), bytes.substr(7, bytes.size() - 8)},
        {"exactly to the end", end - 100, 100, bytes.substr(bytes.size() - 100)},
    };
    // All cases write the same target, so the last one also shrinks a file of about 3 MiB to 100
    // bytes.
    for (const auto& c : cases) {
        ExtractQebFont(source, c.offset, c.size, target);
        const std::string got = ReadAll(target);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        // A plain comparison keeps a mismatch from printing megabytes of binary data.
        EXPECT_TRUE(got == c.expected) << c.what;
    }
}

// The old target has 10000 bytes and the new one 90. The two directory entries counted at the end
// are source and target, so a leftover temporary file would fail the test.
TEST_F(FontExtractorTest, ReplacesALongerFileWithoutLeavingItsTail) {
    const std::string bytes = Pattern(300);
    WriteFile(source, bytes);
    WriteFile(target, std::string(10000, 'o'));
    ExtractQebFont(source, 4, 90, target);
    EXPECT_EQ(ReadAll(target), bytes.substr(4, 90));
    // Nothing but the target is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 2);
}

// The source has 380 bytes: offset 305 plus 76 is 381, one too many. The accepted minimum of 76 is
// a QEB header. The three entries counted after each case are source, target and FIFO.
TEST_F(FontExtractorTest, RefusesBeforeCreatingAnything) {
    WriteFile(source, Pattern(380));
    WriteFile(target, "old font");
    const std::string fifo = dir.File("pipe.fxe");
    // No process writes to this FIFO, so an ordinary blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct {
        const char* what;
        std::string from;
        int64_t offset;
        int32_t size;
        int32_t number;
    } cases[] = {
        {"negative size", source, 0, -1, ErrorNumber::InvalidArgument},
        {"most negative size", source, 0, INT32_MIN, ErrorNumber::InvalidArgument},
        {"size 0", source, 0, 0, ErrorNumber::InvalidArgument},
        {"size below a header", source, 0, 75, ErrorNumber::InvalidArgument},
        {"negative offset", source, -4, 76, ErrorNumber::InvalidArgument},
        // Nothing is padded: bytes the source lacks are a damaged size field.
        {"one byte past the end", source, 305, 76, ErrorNumber::InputPastEnd},
        {"a 2 GiB size field", source, 0, INT32_MAX, ErrorNumber::InputPastEnd},
        {"starting past the end", source, 1000, 76, ErrorNumber::InputPastEnd},
        {"missing source", dir.File("gone.fxe"), 0, 76, ErrorNumber::FileNotFound},
        {"a FIFO", fifo, 0, 76, ErrorNumber::PathFileAccess},
        {"a device", "/dev/zero", 0, 76, ErrorNumber::PathFileAccess},
    };
    for (const auto& c : cases) {
        try {
            ExtractQebFont(c.from, c.offset, c.size, target);
            ADD_FAILURE() << c.what << " extracted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Number, c.number) << c.what << ": " << e.Message();
            EXPECT_FALSE(e.Description.empty());
        }
        EXPECT_EQ(ReadAll(target), "old font") << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 3) << c.what;
    }
}

// Offset 0 and size 76 fit the 100-byte source, so only the paths can cause these failures. The
// target is never written beforehand, so its absence shows that nothing was created.
TEST_F(FontExtractorTest, UnreadableSourceOrTargetFolderFails) {
    WriteFile(source, Pattern(100));
    struct {
        const char* what;
        std::string from;
        std::string to;
        int32_t number;
    } cases[] = {
        {"target folder missing", source, dir.File("none/x.qeb"), ErrorNumber::PathNotFound},
        {"source is a folder", dir.Path().string(), target, ErrorNumber::PathFileAccess},
    };
    for (const auto& c : cases) {
        try {
            ExtractQebFont(c.from, 0, 76, c.to);
            ADD_FAILURE() << c.what << " extracted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Number, c.number) << c.what << ": " << e.Message();
        }
        EXPECT_FALSE(fs::exists(c.to)) << c.what;
    }
}

}  // namespace
