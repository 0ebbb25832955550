#pragma once

#include <string>

// The per-user settings store: QSettings in the native (INI) format under the user's config
// folder, organisation "Glyphwright", one file per application name, one group per section.
// Values are text (bytes of the code page in use, like all core text). Nothing is deleted or
// enumerated. Tests move the store with QSettings::setPath(QSettings::NativeFormat, UserScope,
// folder).
namespace SettingsStore {

// The stored text, or def when the key is absent.
std::string GetSetting(const std::string& application, const std::string& section,
                       const std::string& key, const std::string& def = std::string());

// Creates or replaces the value and writes it to disk at once.
void SaveSetting(const std::string& application, const std::string& section, const std::string& key,
                 const std::string& value);

}  // namespace SettingsStore
