// The recent-projects list: order, capacity, values that travel with their entry, and paths
// kept byte for byte, in a settings store of its own.
#include <gtest/gtest.h>

#include <QSettings>
#include <string>
#include <vector>

#include "platform/RecentFiles.h"
#include "ui/SettingsFolder.h"

namespace {

using Paths = std::vector<std::string>;

TEST(RecentFiles, KeepsTheLastFourNewestFirst) {
    SettingsFolder folder;
    const struct {
        const char* what;
        Paths added;
        Paths expected;
    } cases[] = {
        {"nothing yet", {}, {}},
        {"one", {"/a.gwp"}, {"/a.gwp"}},
        {"newest first", {"/a.gwp", "/b.gwp", "/c.gwp"}, {"/c.gwp", "/b.gwp", "/a.gwp"}},
        {"the fifth drops the oldest",
         {"/a.gwp", "/b.gwp", "/c.gwp", "/d.gwp", "/e.gwp"},
         {"/e.gwp", "/d.gwp", "/c.gwp", "/b.gwp"}},
        {"a listed one moves up, once", {"/a.gwp", "/b.gwp", "/a.gwp"}, {"/a.gwp", "/b.gwp"}},
        {"empty paths are no entries", {"", "/a.gwp", ""}, {"/a.gwp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Glyphwright", "Test").clear();
        RecentFiles recent("Test");
        for (const std::string& path : c.added) {
            recent.Add(path);
        }
        EXPECT_EQ(recent.Paths(), c.expected);
        // Another reader of the store, as at the next start, sees the same list.
        EXPECT_EQ(RecentFiles("Test").Paths(), c.expected);
    }
}

TEST(RecentFiles, RemoveTakesOnlyTheNamedEntry) {
    SettingsFolder folder;
    RecentFiles recent("Test");
    for (const char* path : {"/a.gwp", "/b.gwp", "/c.gwp"}) {
        recent.Add(path);
    }
    recent.Remove("/b.gwp");
    EXPECT_EQ(recent.Paths(), (Paths{"/c.gwp", "/a.gwp"}));
    recent.Remove("/not/listed.gwp");
    EXPECT_EQ(recent.Paths(), (Paths{"/c.gwp", "/a.gwp"}));
}

TEST(RecentFiles, ValuesTravelWithTheirEntryAndGoWithIt) {
    SettingsFolder folder;
    RecentFiles recent("Test");
    recent.Add("/a.gwp");
    recent.Add("/b.gwp");
    recent.SetValue("/a.gwp", "CodePage", "1250");
    recent.SetValue("/b.gwp", "CodePage", "1252");
    recent.SetValue("/unlisted.gwp", "CodePage", "1251");
    recent.SetValue("/a.gwp", "Path", "/elsewhere.gwp");

    recent.Add("/a.gwp");  // moves to the top with its value
    EXPECT_EQ(recent.Paths(), (Paths{"/a.gwp", "/b.gwp"}));
    EXPECT_EQ(RecentFiles("Test").Value("/a.gwp", "CodePage"), "1250");
    EXPECT_EQ(recent.Value("/b.gwp", "CodePage"), "1252");
    EXPECT_EQ(recent.Value("/unlisted.gwp", "CodePage", "none"), "none");
    EXPECT_EQ(recent.Value("/a.gwp", "Other", "none"), "none");

    // An entry that drops off or is removed takes its values along: listed again, it has none.
    recent.Remove("/b.gwp");
    for (const char* path : {"/c.gwp", "/d.gwp", "/e.gwp", "/f.gwp"}) {
        recent.Add(path);
    }
    recent.Add("/a.gwp");
    recent.Add("/b.gwp");
    EXPECT_EQ(recent.Value("/a.gwp", "CodePage", "none"), "none");
    EXPECT_EQ(recent.Value("/b.gwp", "CodePage", "none"), "none");
}

TEST(RecentFiles, PathsComeBackByteForByte) {
    SettingsFolder folder;
    // UTF-8 text, bytes that are no UTF-8 at all, and characters the store file treats
    // specially.
    const Paths paths = {"/fonts/\xC3\xA9t\xC3\xA9.gwp", "/fonts/\xE9t\xE9.gwp",
                         "/fonts/a=b;c,d\\e \"f\".gwp", "/fonts/[Recent]/size.gwp"};
    RecentFiles recent("Test");
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        recent.Add(*path);
    }
    EXPECT_EQ(RecentFiles("Test").Paths(), paths);
}

TEST(RecentFiles, AHandEditedStoreShowsEachFileOnceAndAtMostFour) {
    SettingsFolder folder;
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Glyphwright", "Test");
        settings.beginGroup("Recent");
        settings.beginWriteArray("Files", 7);
        const char* stored[] = {"/a.gwp", "", "/a.gwp", "/b.gwp", "/c.gwp", "/d.gwp", "/e.gwp"};
        for (int i = 0; i < 7; ++i) {
            settings.setArrayIndex(i);
            settings.setValue("Path", stored[i]);
        }
        settings.endArray();
    }
    EXPECT_EQ(RecentFiles("Test").Paths(), (Paths{"/a.gwp", "/b.gwp", "/c.gwp", "/d.gwp"}));

    // A size far beyond the entries held (the window would walk 2^31 indexes at start-up).
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Glyphwright", "Test");
        settings.remove("Recent");
        settings.setValue("Recent/Files/size", 2147483647);
        settings.setValue("Recent/Files/2/Path", "/b.gwp");
        settings.setValue("Recent/Files/10/Path", "/c.gwp");
        settings.setValue("Recent/Files/x/Path", "/not-an-entry.gwp");
    }
    EXPECT_EQ(RecentFiles("Test").Paths(), (Paths{"/b.gwp", "/c.gwp"}));
}

}  // namespace
