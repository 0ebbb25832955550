// The program carries the drawing code in itself and writes it out whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/AppError.h"
#include "output/RuntimeFiles.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

TEST(RuntimeFiles, CarryTheSourceTreeFiles) {
    const char* root = std::getenv("GW_TEST_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const auto& files = RuntimeFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_STREQ(files[0].Name, "qebfont.h");
    EXPECT_STREQ(files[1].Name, "qebfont.c");
    for (const RuntimeFile& file : files) {
        SCOPED_TRACE(file.Name);
        EXPECT_EQ(file.Bytes(), ReadBytes(std::string(root) + "/runtime/" + file.Name));
    }
}

TEST(RuntimeFiles, AreWrittenAsCarriedOverOldOnes) {
    TempDir dir;
    WriteBytes(dir.File("qebfont.h"), "old");
    const std::vector<std::string> paths = WriteRuntimeFiles(dir.Path().string());
    ASSERT_EQ(paths.size(), 2u);
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string written = ReadBytes(paths[i]);
        // Byte for byte, LF line ends as in the repository.
        EXPECT_EQ(written, RuntimeFiles()[i].Bytes());
        EXPECT_EQ(written.find('\r'), std::string::npos);
        EXPECT_GT(std::count(written.begin(), written.end(), '\n'), 50);
    }
    // Nothing but the two files is left behind.
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"qebfont.c", "qebfont.h"}));
}

TEST(RuntimeFiles, AMissingFolderIsReportedAndNothingWritten) {
    TempDir dir;
    try {
        WriteRuntimeFiles(dir.File("missing"));
        FAIL() << "wrote into a missing folder";
    } catch (const AppError& error) {
        EXPECT_NE(error.Message().find("missing"), std::string::npos) << error.Message();
    }
    EXPECT_TRUE(FolderEntries(dir.Path()).empty());
}

// Both files pass the replace rule before either is replaced: a folder or a write-protected file
// at one name keeps the other as it was.
TEST(RuntimeFiles, OneUnreplaceableNameKeepsBoth) {
    for (const bool folderAtSource : {true, false}) {
        SCOPED_TRACE(folderAtSource ? "folder named qebfont.c" : "write-protected qebfont.c");
        TempDir dir;
        WriteBytes(dir.File("qebfont.h"), "old header");
        if (folderAtSource) {
            std::filesystem::create_directory(dir.File("qebfont.c"));
        } else {
            WriteBytes(dir.File("qebfont.c"), "old source");
            std::filesystem::permissions(dir.File("qebfont.c"), std::filesystem::perms::owner_read);
        }
        EXPECT_THROW(WriteRuntimeFiles(dir.Path().string()), AppError);
        EXPECT_EQ(ReadBytes(dir.File("qebfont.h")), "old header");
        EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"qebfont.c", "qebfont.h"}));
        std::filesystem::permissions(dir.File("qebfont.c"), std::filesystem::perms::owner_all);
    }
}

}  // namespace
