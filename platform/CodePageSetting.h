#pragma once

#include <string>

class RecentFiles;

// The code page the program uses, kept in the settings store ("Options", "CodePage"), and the
// page remembered with each recent project ("CodePage" beside its entry), since a project file
// does not record the page its bytes belong to.
namespace CodePageSetting {

// The stored page, or Windows-1252 when none or an unsupported one is stored.
int Stored();
void Store(int number);

// The page remembered for a recent project, or 0 when it has none.
int ForProject(const RecentFiles& recent, const std::string& path);
void RememberForProject(RecentFiles& recent, const std::string& path, int number);

}  // namespace CodePageSetting
