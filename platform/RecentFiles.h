#pragma once

#include <map>
#include <string>
#include <vector>

// The projects opened or saved last, newest first, as desktop programs keep them: in the
// per-user settings store (section "Recent"), so the list survives the session. Paths are the
// file system's bytes, kept exactly. Each entry can carry values of its own (a code page, say)
// that move with it to the top and go with it when it drops off or is removed.
class RecentFiles {
  public:
    static constexpr int Capacity = 4;

    explicit RecentFiles(std::string application);

    // Newest first, at most Capacity entries.
    std::vector<std::string> Paths() const;

    // Puts path first: a listed one moves up with its values, a new one starts without any,
    // and the oldest beyond Capacity drops off. An empty path is ignored.
    void Add(const std::string& path);
    // Takes path and its values off the list; an unlisted path changes nothing.
    void Remove(const std::string& path);

    // A value stored with a listed entry, or def when the entry or the key is absent.
    std::string Value(const std::string& path, const std::string& key,
                      const std::string& def = std::string()) const;
    // Stores a value with a listed entry; an unlisted path, or the key "Path" (the entry's
    // own), changes nothing.
    void SetValue(const std::string& path, const std::string& key, const std::string& value);

  private:
    struct Entry {
        std::string Path;
        std::map<std::string, std::string> Values;
    };
    std::vector<Entry> Read() const;
    void Write(const std::vector<Entry>& entries) const;

    std::string application_;
};
