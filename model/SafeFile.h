#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// A binary file written beside its target under a temporary name and renamed over the target
// only by Commit(), so a failure never leaves a half-written file, nor loses the old one.
// Without Commit() the temporary file is removed. Failures throw AppError.
//
// The target must pass the replace rule (ReplaceRule.h). A symbolic link keeps pointing where
// it did: the file it points to is the one replaced, beside which the temporary file is made.
// The temporary file has the replaced file's mode from its creation (a new file gets the
// usual mode), so nothing is ever readable by more people than the old file was.
//
// The temporary is locked (flock) while its object lives. A leftover of a run killed outright
// holds no lock: the next writer of the same target removes it, and leaves alone the temporary
// of a writer still at work.
class SafeFile {
  public:
    // Synced files reach the disk before they replace the old ones, so a power loss leaves
    // the old file or the new one, never an empty one: for what the user made or cannot make
    // again. Generated text that is simply made again from its source is Unsynced.
    enum class Durability { Synced, Unsynced };

    // Creates the temporary file in the target's folder; throws when it cannot be created.
    SafeFile(std::string target, std::string source, Durability durability = Durability::Synced);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    void Write(const void* data, size_t size);
    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }

    // Position for positioned writes (a header completed at the end, say).
    int64_t Tell();
    void Seek(int64_t position);

    // Flushes and closes the temporary file; nothing can be written afterwards. Files that must
    // be replaced together are all finished before the first is committed, so a full disk
    // stops them all while every old file is still in place.
    void Finish();
    // Finishes the file and renames it over the target.
    void Commit();

    const std::string& Target() const { return target_; }
    const std::string& TempPath() const { return temp_; }

    // Removes every temporary file still open in this process. Safe to call from a signal
    // handler: it only unlinks, so an interrupted run leaves nothing behind.
    static void RemoveTemporaries();

    // The mark every temporary name carries, so a leftover of a killed run can be recognised.
    static constexpr const char* kTempMark = ".gw-part-";

  private:
    [[noreturn]] void Fail(int err);
    void ReleaseLock();

    std::string target_;    // the name the user gave, for messages
    std::string replaced_;  // the file actually replaced: the target, or where its link points
    std::string source_;
    std::string temp_;
    Durability durability_;
    std::FILE* file_ = nullptr;
    int slot_ = -1;    // entry in the table of temporaries to remove on a signal
    int lockFd_ = -1;  // holds the temporary's lock until it is renamed or removed
    bool committed_ = false;
};
