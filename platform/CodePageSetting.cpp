/*
 * Keeps a code page number as decimal text, once for the whole program and once beside each recent
 * project. Both readers go through PageOf, which answers 0 for text it does not accept; Stored
 * then falls back to the default page, while ForProject hands the 0 on to its caller.
 */
#include "platform/CodePageSetting.h"

#include <cstdlib>

#include "model/Version.h"
#include "platform/CodePages.h"
#include "platform/RecentFiles.h"
#include "platform/SettingsStore.h"

namespace {

constexpr const char* Section = "Options";
constexpr const char* Key = "CodePage";

// A supported page number in text, or 0.
int PageOf(const std::string& text) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // Nothing may follow the digits: "1251" gives 1251, but "1251x" stops at the x and gives 0.
    return !text.empty() && *end == '\0' && CodePages::IsSupported(static_cast<int>(number))
               ? static_cast<int>(number)
               : 0;
}

}  // namespace

namespace CodePageSetting {

int Stored() {
    const int number = PageOf(SettingsStore::GetSetting(Version::ProductName, Section, Key));
    return number != 0 ? number : CodePages::Default;
}

void Store(int number) {
    SettingsStore::SaveSetting(Version::ProductName, Section, Key, std::to_string(number));
}

int ForProject(const RecentFiles& recent, const std::string& path) {
    return PageOf(recent.Value(path, Key));
}

void RememberForProject(RecentFiles& recent, const std::string& path, int number) {
    recent.SetValue(path, Key, std::to_string(number));
}

}  // namespace CodePageSetting
