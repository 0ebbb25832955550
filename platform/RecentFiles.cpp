/*
 * Keeps a list of recently used files, newest first, each with its own named values, in a
 * QSettings array. Nothing is cached: every query reads the store afresh, and every change reads
 * the whole list, alters that copy and hands it to Write, without which the change is lost. Read
 * also tidies what it finds, so the next Write stores the cleaned list.
 */
#include "platform/RecentFiles.h"

#include <QByteArray>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <utility>

#include "model/Version.h"
#include "platform/PathText.h"

namespace {

// Together with application_ this selects the store, so Read and Write must open it with the same
// pair.
constexpr const char* kOrganisation = Version::ProductName;
constexpr const char* kSection = "Recent";
constexpr const char* kArray = "Files";
constexpr const char* kPathKey = "Path";

// A path is stored as readable text when the text gives back the same bytes, and as bytes
// otherwise, so a name in another encoding than the system's still opens.
QVariant StoredPath(const std::string& path) {
    const QString text = PathText::FromSystem(path);
    if (PathText::ToSystem(text) == path) {
        return text;
    }
    return QByteArray::fromStdString(path);
}

std::string ReadPath(const QVariant& value) {
    // The stored type tells which form StoredPath chose: raw bytes come back unchanged, text goes
    // through ToSystem.
    if (value.typeId() == QMetaType::QByteArray) {
        return value.toByteArray().toStdString();
    }
    return PathText::ToSystem(value.toString());
}

}  // namespace

RecentFiles::RecentFiles(std::string application) : application_(std::move(application)) {}

std::vector<RecentFiles::Entry> RecentFiles::Read() const {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation,
                       QString::fromStdString(application_));
    settings.beginGroup(kSection);
    std::vector<Entry> entries;
    // Only the entries the store holds are read: a hand-edited size (2147483647, say) is not a
    // count to walk through.
    settings.beginGroup(kArray);
    std::vector<int> held;
    for (const QString& group : settings.childGroups()) {
        bool number = false;
        const int index = group.toInt(&number);
        if (number && index >= 1) {
            held.push_back(index);
        }
    }
    // Back to the section before the array is opened, since beginReadArray takes its name relative
    // to the current group.
    settings.endGroup();
    // Sorted as numbers, because group names sort as text, with "10" before "2". The order is the
    // list's order, and the loop below relies on it to stop at the first index past the size.
    std::sort(held.begin(), held.end());
    const int size = settings.beginReadArray(kArray);
    for (const int index : held) {
        // Capacity counts the entries kept, so gaps and duplicates use up no place. A store
        // without a size gives 0 and thus an empty list.
        if (index > size || static_cast<int>(entries.size()) >= Capacity) {
            break;
        }
        // Groups are numbered from 1 but setArrayIndex counts from 0: group "3" is reached with 2.
        settings.setArrayIndex(index - 1);
        Entry entry;
        entry.Path = ReadPath(settings.value(kPathKey));
        // A hand-edited store may hold gaps or one file twice; the list shows each once.
        const bool listed = std::any_of(entries.begin(), entries.end(),
                                        [&](const Entry& e) { return e.Path == entry.Path; });
        // Of two entries with the same path the first, more recent one stays, with its values;
        // those of the later one are dropped.
        if (entry.Path.empty() || listed) {
            continue;
        }
        for (const QString& key : settings.childKeys()) {
            if (key != QLatin1String(kPathKey)) {
                entry.Values[key.toStdString()] = settings.value(key).toString().toStdString();
            }
        }
        entries.push_back(std::move(entry));
    }
    settings.endArray();
    return entries;
}

void RecentFiles::Write(const std::vector<Entry>& entries) const {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation,
                       QString::fromStdString(application_));
    settings.beginGroup(kSection);
    // Rewritten whole, so values of an entry that went do not linger under its old number.
    settings.remove(kArray);
    settings.beginWriteArray(kArray, static_cast<int>(entries.size()));
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kPathKey, StoredPath(entries[i].Path));
        // Values lie beside the path in the same group. A key must hold no slash: QSettings would
        // make a subgroup of it, which childKeys in Read does not list.
        for (const auto& [key, value] : entries[i].Values) {
            settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
        }
    }
    settings.endArray();
    settings.endGroup();
    settings.sync();
}

std::vector<std::string> RecentFiles::Paths() const {
    std::vector<std::string> paths;
    for (const Entry& entry : Read()) {
        paths.push_back(entry.Path);
    }
    return paths;
}

// Puts a path at the front: with a, b, c stored, adding c gives c, a, b. A file already listed
// keeps its values, while a new one starts with none. Paths are compared byte for byte, so two
// spellings of one file are two entries.
void RecentFiles::Add(const std::string& path) {
    if (path.empty()) {
        return;
    }
    std::vector<Entry> entries = Read();
    Entry moved{path, {}};
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& e) { return e.Path == path; });
    if (found != entries.end()) {
        moved = std::move(*found);
        entries.erase(found);
    }
    entries.insert(entries.begin(), std::move(moved));
    // The new entry is in front, so the cut takes the oldest.
    if (static_cast<int>(entries.size()) > Capacity) {
        entries.resize(Capacity);
    }
    Write(entries);
}

void RecentFiles::Remove(const std::string& path) {
    std::vector<Entry> entries = Read();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& e) { return e.Path == path; });
    if (found == entries.end()) {
        return;
    }
    entries.erase(found);
    Write(entries);
}

// The default covers both an unlisted path and a key that was not set; a value stored as an empty
// string is returned as it is.
std::string RecentFiles::Value(const std::string& path, const std::string& key,
                               const std::string& def) const {
    for (const Entry& entry : Read()) {
        if (entry.Path == path) {
            const auto value = entry.Values.find(key);
            return value == entry.Values.end() ? def : value->second;
        }
    }
    return def;
}

void RecentFiles::SetValue(const std::string& path, const std::string& key,
                           const std::string& value) {
    if (key == kPathKey) {
        return;  // the entry's own path is not one of its values
    }
    // Only a listed file can hold values: for another path nothing is written, so Add has to come
    // first. The entry keeps its place in the list.
    std::vector<Entry> entries = Read();
    for (Entry& entry : entries) {
        if (entry.Path == path) {
            entry.Values[key] = value;
            Write(entries);
            return;
        }
    }
}
