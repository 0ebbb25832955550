/*
 * Turns a project's settings into the text of its settings file and back without knowing a key by
 * name: the rows of SettingsKeys() do the converting. Encode walks those rows in table order and
 * then adds the unknown lines. Read finds the file through PathFor, loads it and hands the text to
 * Decode, which passes each known line to its row's Read. The project's record has to be in place
 * first, since a row may check its value against it.
 */
#include "model/ProjectSettingsFile.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>

#include "model/AppError.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
#include "model/ProjectSettingsKeys.h"
#include "model/SmallTextFile.h"

namespace {

constexpr const char* kHeading = "Glyphwright project settings";
// Far more than any project's settings; a longer file is not one of ours.
constexpr size_t kMaxBytes = 256 * 1024;

// Without a space, find gives npos and the whole line is the key; "codepage 1250" gives
// "codepage".
std::string KeyOf(const std::string& line) {
    return line.substr(0, line.find(' '));
}

std::string Folder(const std::string& projectPath) {
    return std::filesystem::path(projectPath).parent_path().string();
}

}  // namespace

namespace ProjectSettingsFile {

// a/P.gwp gives a/P.gwx, while a/P.gwx gives a/P.gwx.gwx.
std::string PathFor(const std::string& projectPath) {
    std::filesystem::path path(projectPath);
    if (path.extension() == Extension) {
        // A project that already carries the extension must not have itself as settings file.
        return projectPath + Extension;
    }
    path.replace_extension(Extension);
    return path.string();
}

std::string Encode(const Lettrix& project, const std::string& projectPath) {
    const std::string folder = Folder(projectPath);
    std::string out = std::string(kHeading) + " " + std::to_string(Version) + "\r\n";
    for (const SettingsKey& key : SettingsKeys()) {
        // Such a row may leave Write null, as spacing does, so it must be dealt with before the
        // call to Write below.
        if (key.WriteLines != nullptr) {
            for (const std::string& value : key.WriteLines(project, folder)) {
                out += std::string(key.Name) + " " + value + "\r\n";
            }
            continue;
        }
        if (const auto value = key.Write(project, folder)) {
            out += std::string(key.Name) + " " + *value + "\r\n";
        }
    }
    for (const std::string& line : project.Settings.Unknown) {
        out += line + "\r\n";
    }
    return out;
}

bool Decode(const std::string& text, const std::string& projectPath, Lettrix& project,
            std::string& problem) {
    const std::string folder = Folder(projectPath);
    // Lines are read into a copy, so a bad line halfway leaves project untouched. The copy keeps
    // what the record gave, such as the face name, but its settings and effects are reset: a
    // setting without a line ends up at its default.
    Lettrix read(project);
    read.Settings = ProjectSettings{};
    read.Effects = EffectSettings{};
    std::set<std::string> seen;
    bool headed = false;
    const bool lines = ForEachTextLine(text, problem, [&](size_t number, const std::string& line) {
        if (!headed) {
            const std::string expected = std::string(kHeading) + " " + std::to_string(Version);
            // The space after the heading is part of the test. An unrelated file fails here, while
            // the right heading with a different number passes and is reported below as another
            // version's.
            if (line.compare(0, std::strlen(kHeading) + 1, std::string(kHeading) + " ") != 0) {
                problem = "it does not start with \"" + expected + "\"";
                return false;
            }
            if (line != expected) {
                problem = "it was written by another version of Glyphwright";
                return false;
            }
            headed = true;
            return true;
        }
        if (line.empty()) {
            return true;
        }
        const std::string key = KeyOf(line);
        const SettingsKey* row = FindSettingsKey(key);
        if (row == nullptr) {
            // A newer version's setting: kept for it, written back as it came.
            read.Settings.Unknown.push_back(line);
            return true;
        }
        // A key alone on its line gets an empty value, which the row's Read then judges.
        const std::string value = key.size() < line.size() ? line.substr(key.size() + 1) : "";
        // A key of many lines names its item first: each item once.
        std::string item = key;
        if (row->WriteLines != nullptr) {
            std::string first = value.substr(0, value.find(' '));
            // Lower case makes 0x4A and 0x4a the same item, so a second spacing line for that byte
            // is refused.
            for (char& c : first) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            item += " " + first;
        }
        if (!seen.insert(item).second) {
            problem = LineProblem(number, "the " + item + " is given twice");
            return false;
        }
        std::string why;
        if (!row->Read(value, folder, read, why)) {
            problem = LineProblem(number, why);
            return false;
        }
        return true;
    });
    if (!lines) {
        return false;
    }
    if (!headed) {
        problem = "it is empty";
        return false;
    }
    project = std::move(read);
    return true;
}

ReadResult Read(const std::string& projectPath, Lettrix& project, std::string& problem) {
    std::string text;
    switch (ReadSmallTextFile(PathFor(projectPath), kMaxBytes, "ProjectSettingsFile.Read",
                              "it is far longer than a settings file", text, problem)) {
        case SmallTextRead::Missing:
            return ReadResult::Missing;
        case SmallTextRead::Damaged:
            return ReadResult::Damaged;
        case SmallTextRead::Read:
            break;
    }
    // A text that loads but does not decode counts as Damaged too, with problem set by Decode.
    return Decode(text, projectPath, project, problem) ? ReadResult::Read : ReadResult::Damaged;
}

std::vector<std::string> UnknownKeys(const Lettrix& project) {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const std::string& line : project.Settings.Unknown) {
        if (seen.insert(KeyOf(line)).second) {
            keys.push_back(KeyOf(line));
        }
    }
    return keys;
}

}  // namespace ProjectSettingsFile
