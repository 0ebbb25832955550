#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include <cerrno>
#include <string>

#include "model/AppError.h"
#include "model/InputFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

TEST(InputFile, ReadsSeeksAndRefusesWhatIsNoFile) {
    TempDir dir;
    const std::string path = dir.File("data.bin");
    WriteBytes(path, "0123456789");

    InputFile file("Test");
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.Length(), 10);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    ASSERT_TRUE(file.Seek(8));
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");
    // Past the end is a place to be, with nothing to read.
    ASSERT_TRUE(file.Seek(100));
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    EXPECT_FALSE(file.Seek(-1));
    file.Rewind();
    EXPECT_EQ(file.Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], '0');

    InputFile folder;
    EXPECT_FALSE(folder.Open(dir.Path().string()));
    EXPECT_EQ(folder.Errno(), EISDIR);
    InputFile missing;
    EXPECT_FALSE(missing.Open(dir.File("none")));
    EXPECT_EQ(missing.Errno(), ENOENT);
}

// Only regular files open as files: a FIFO would wait for a writer for ever and neither it nor a
// device can be measured or read twice. Text read once from its start takes any of them.
TEST(InputFile, OpenTakesRegularFilesAndOpenStreamAnythingReadable) {
    TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/null")}) {
        InputFile file;
        EXPECT_FALSE(file.Open(path)) << path;
        EXPECT_EQ(file.Errno(), FileErrno::NotRegular) << path;
        EXPECT_NE(AppError::FromErrno(file.Errno(), "Test", path).Message().find("not a regular"),
                  std::string::npos);
    }

    std::thread writer([&] { std::ofstream(fifo) << "through a FIFO"; });
    InputFile stream;
    ASSERT_TRUE(stream.OpenStream(fifo));
    char buffer[32] = {};
    EXPECT_EQ(std::string(buffer, stream.Read(buffer, sizeof buffer)), "through a FIFO");
    writer.join();
    InputFile folder;
    EXPECT_FALSE(folder.OpenStream(dir.Path().string()));
    EXPECT_EQ(folder.Errno(), EISDIR);
}

}  // namespace
