// The file types the program installs, as a desktop program sees them: a Qt MIME database
// with the installed types file, recognising projects and QEB fonts by their first bytes.
#include <gtest/gtest.h>

#include <QMimeDatabase>
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/Lettrix.h"
#include "support/FakeFeedback.h"
#include "support/TempDir.h"

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(MimeTypes, ProjectsAndFontsAreKnownByContentAndByName) {
    TempDir dir;
    const std::filesystem::path packages = dir.Path() / "share/mime/packages";
    std::filesystem::create_directories(packages);
    std::filesystem::copy_file(
        std::filesystem::path(GW_SOURCE_DIR) / "packaging/glyphwright-mime.xml",
        packages / "glyphwright.xml");
    // Before the database is first used: the test's types beside the system's.
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString((dir.Path() / "share").string()) +
                                 ":/usr/local/share:/usr/share");

    Lettrix project;
    project.SetFilename(dir.File("project"));
    FakeFeedback quiet;
    ASSERT_TRUE(project.Save(quiet));
    // A version 1 record starts the same way, with 1 at byte 20.
    std::string old(1261, ' ');
    old.replace(0, 20, "Glyphwright v1.0.0  ");
    old[20] = 1;
    WriteBytes(dir.File("old"), old);
    // The 76-byte header of a QEB font with no characters, then nothing.
    std::string qeb(76, '\0');
    qeb.replace(0, 4, std::string("QEB\0", 4));
    qeb[4] = 1;
    qeb[5] = 0x21;
    qeb[44] = 76;
    WriteBytes(dir.File("font"), qeb);
    WriteBytes(dir.File("readme"), "Glyphwright is a font tool.\nIt makes QEB fonts.\n");
    std::string qeb2 = qeb;
    qeb2[4] = 2;
    WriteBytes(dir.File("font2"), qeb2);
    WriteBytes(dir.File("named.gwp"), "");
    WriteBytes(dir.File("named.qeb"), "");

    const struct {
        const char* file;
        QMimeDatabase::MatchMode mode;
        const char* type;
    } cases[] = {
        {"project", QMimeDatabase::MatchContent, "application/x-glyphwright-project"},
        {"old", QMimeDatabase::MatchContent, "application/x-glyphwright-project"},
        {"font", QMimeDatabase::MatchContent, "application/x-qeb-font"},
        // Text that merely starts with the name, and a header of another version, are not.
        {"readme", QMimeDatabase::MatchContent, "text/plain"},
        {"font2", QMimeDatabase::MatchContent, "application/octet-stream"},
        {"named.gwp", QMimeDatabase::MatchExtension, "application/x-glyphwright-project"},
        {"named.qeb", QMimeDatabase::MatchExtension, "application/x-qeb-font"},
    };
    const QMimeDatabase db;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = QString::fromStdString(dir.File(c.file));
        EXPECT_EQ(db.mimeTypeForFile(path, c.mode).name().toStdString(), c.type);
    }
    EXPECT_EQ(db.mimeTypeForName("application/x-qeb-font").comment().toStdString(),
              "QEB bitmap font");
}

}  // namespace
