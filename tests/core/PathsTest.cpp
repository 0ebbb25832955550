/*
 * Checks how a path string is split into file name, title without extension and folder, by running
 * one table of paths through three Global functions.
 */
#include <gtest/gtest.h>

#include "model/Paths.h"

namespace {

struct PathCase {
    const char* path;
    const char* fileName;
    const char* fileTitle;
    const char* folder;
};

TEST(Paths, NameTitleAndFolder) {
    // The folder keeps its trailing slash, so folder plus file name gives the path back in every
    // row; a path ending in a slash has an empty name and title.
    const PathCase cases[] = {
        {"/home/me/fonts/arial10.qeb", "arial10.qeb", "arial10", "/home/me/fonts/"},
        {"arial10.qeb", "arial10.qeb", "arial10", ""},
        {"/a/b.c.data", "b.c.data", "b.c", "/a/"},
        {"/a/archive.tar.gz", "archive.tar.gz", "archive.tar", "/a/"},
        {"/a/readme.markdown", "readme.markdown", "readme.markdown", "/a/"},  // extension too long
        {"/a/noext", "noext", "noext", "/a/"},
        {"/a/dir/", "", "", "/a/dir/"},
        {"", "", "", ""},
        {"/a/.hidden", ".hidden", ".hidden", "/a/"},  // the dot is too far from the end
        {"/a/.git", ".git", "", "/a/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Global::GetFileName(c.path), c.fileName);
        EXPECT_EQ(Global::GetFileTitle(c.path), c.fileTitle);
        EXPECT_EQ(Global::GetFolder(c.path), c.folder);
    }
}

}  // namespace
