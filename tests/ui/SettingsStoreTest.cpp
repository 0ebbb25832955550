/*
 * Checks that settings written through the store come back unchanged, stay apart by application
 * and section, and land in a readable INI file. Each test first creates a SettingsFolder, which
 * must exist before the first store call so that nothing touches the user's own settings. Two
 * tests also go round the store, one reading the file it wrote and the other writing the file by
 * hand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SettingsFolder.h"
#include "platform/SettingsStore.h"

using SettingsStore::GetSetting;
using SettingsStore::SaveSetting;

namespace {

// Reads the bytes untranslated. A file that cannot be opened gives an empty string, so the
// searches made on the result then fail.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(SettingsStoreTest, AbsentKeyGivesTheDefaultAndWrittenValuesReadBackAsWritten) {
    SettingsFolder folder;
    EXPECT_EQ(GetSetting("Glyphwright", "Forms", "Main.Position", ""), "");
    EXPECT_EQ(GetSetting("Glyphwright", "Export", "RLEEncoding", "True"), "True");

    // Commas, spaces and Windows-1252 bytes all survive as plain text.
    const std::string values[] = {"1200,900,7590,5130", "0", " padded ", "caf\xE9 \x80", ""};
    // Each value overwrites the one before under the same key. The fallback is "default", so the
    // last value shows that a stored empty string is told apart from an absent key.
    for (const std::string& value : values) {
        SaveSetting("Glyphwright", "Forms", "Main.Position", value);
        EXPECT_EQ(GetSetting("Glyphwright", "Forms", "Main.Position", "default"), value);
    }
}

TEST(SettingsStoreTest, SectionsAndApplicationsAreSeparateAndKeysKeepTheirNames) {
    SettingsFolder folder;
    SaveSetting("Glyphwright", "Export", "SplitFiles", "1");
    SaveSetting("Glyphwright", "Convert", "SplitFiles", "0");
    SaveSetting("Other", "Export", "SplitFiles", "7");
    SaveSetting("Glyphwright", "Resizer", "frmMain.lblResizer.Position", "1500");
    SaveSetting("Glyphwright", "Export", "SplitFiles", "0");  // replaces

    EXPECT_EQ(GetSetting("Glyphwright", "Export", "SplitFiles", "x"), "0");
    EXPECT_EQ(GetSetting("Glyphwright", "Convert", "SplitFiles", "x"), "0");
    EXPECT_EQ(GetSetting("Other", "Export", "SplitFiles", "x"), "7");
    EXPECT_EQ(GetSetting("Glyphwright", "Resizer", "frmMain.lblResizer.Position", "x"), "1500");

    // One INI file (".conf" on Unix) per application under the organisation's folder, sections as
    // groups.
    const std::string ini = ReadFile(folder.Dir().File("Glyphwright/Glyphwright.conf"));
    EXPECT_NE(ini.find("[Export]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Resizer]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("frmMain.lblResizer.Position=1500"), std::string::npos) << ini;
}

TEST(SettingsStoreTest, AHandEditedListWithoutQuotesStillReadsAsItsText) {
    SettingsFolder folder;
    {
        // An output stream does not create folders, so this comes first. The enclosing block
        // closes the stream, which flushes the text before the store reads it.
        std::filesystem::create_directories(folder.Dir().Path() / "Glyphwright");
        std::ofstream out(folder.Dir().File("Glyphwright/Glyphwright.conf"));
        out << "[Forms]\nMain.Position=15, 30,4500,3000\n";
    }
    // QSettings splits an unquoted value at its commas into a list, so the text must be joined
    // again; the blank before 30 is not kept.
    EXPECT_EQ(GetSetting("Glyphwright", "Forms", "Main.Position", ""), "15,30,4500,3000");
}
