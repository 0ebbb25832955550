#pragma once

#include <optional>
#include <string>
#include <vector>

class Lettrix;

// The keys of the project's settings file, one row each: the value a project gives its line,
// and how a line's value goes back into a project. A new setting is a new row here; the file
// itself (ProjectSettingsFile.h) knows no key by name.
struct SettingsKey {
    const char* Name;
    // The value of this key's line for project, or nothing when the project holds the
    // default. folder is the project's folder ("" for the current one), for paths.
    std::optional<std::string> (*Write)(const Lettrix& project, const std::string& folder);
    // Takes a line's value into project; false, with the reason in why, when it is not valid.
    // Runs after the record is in place, so a key may check the value against it.
    bool (*Read)(const std::string& value, const std::string& folder, Lettrix& project,
                 std::string& why);
    // For a key given once per item (one line per character, say): the values of all its
    // lines, in order, and Write is not used. Such a key may appear on many lines, each naming
    // its item by the first word of its value; the file gives each item once, and a Read of an
    // item already there replaces it (as `set` does).
    std::vector<std::string> (*WriteLines)(const Lettrix& project,
                                           const std::string& folder) = nullptr;
};

// In the order their lines are written.
const std::vector<SettingsKey>& SettingsKeys();
// The row of a key, or nullptr for a key this version does not know.
const SettingsKey* FindSettingsKey(const std::string& name);

// Texts in the file are bytes: a byte outside printable ASCII, and the backslash, is written
// \xNN, so every line stays one line of plain text whatever the code page.
std::string EscapeSettingText(const std::string& bytes);
// False when the text holds a backslash that is not a \xNN escape.
bool UnescapeSettingText(const std::string& text, std::string& bytes);
