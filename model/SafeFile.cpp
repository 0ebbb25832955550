#include "model/SafeFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "model/AppError.h"
#include "model/InterruptCleanup.h"
#include "model/Paths.h"
#include "model/ReplaceRule.h"
#include "model/SafeFileName.h"

namespace {

// The temporaries a signal handler must remove. A handler may neither lock nor allocate, so
// this is a fixed table of pointers into the live SafeFile objects' names; a slot is emptied
// before its name goes away. Operations keep at most a handful of files open at once.
constexpr int kSlots = 64;
std::atomic<const char*> g_temporaries[kSlots];

int Register(const char* path) {
    for (int i = 0; i < kSlots; ++i) {
        const char* expected = nullptr;
        if (g_temporaries[i].compare_exchange_strong(expected, path)) {
            return i;
        }
    }
    return -1;
}

// Holds back the interrupting signals while a temporary file and its entry in the table come
// into being together, so a signal never finds a file it does not know of.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kCleanupSignals) {
            sigaddset(&held, signal);
        }
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

void Unregister(int& slot) {
    if (slot >= 0) {
        g_temporaries[slot].store(nullptr);
        slot = -1;
    }
}

// The file a target stands for: a symbolic link's final destination, anything else itself.
std::string Replaced(const std::string& target, const std::string& source) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(target, ec)) {
        return target;
    }
    const auto resolved = std::filesystem::canonical(target, ec);
    if (ec) {
        throw AppError(ErrorNumber::PathNotFound, source,
                       ReplaceProblemText(ReplaceProblem::DanglingLink, target));
    }
    return resolved.string();
}

constexpr size_t kRandomDigits = 8;

// "." + name + mark, the name shortened so that with the random digits after it a legal long
// target name still gives a legal temporary name.
std::string TempPrefix(const std::string& name) {
    const std::string mark = SafeFile::kTempMark;
    const size_t room = kMaxFileNameBytes - 1 - mark.size() - kRandomDigits;
    return "." + (name.size() > room ? name.substr(0, room) : name) + mark;
}

std::string TempName(const std::string& name, unsigned random) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", random);
    return TempPrefix(name) + suffix;
}

bool SameFile(const std::string& path, int fd) {
    struct stat byName {};
    struct stat open {};
    return lstat(path.c_str(), &byName) == 0 && fstat(fd, &open) == 0 &&
           byName.st_dev == open.st_dev && byName.st_ino == open.st_ino;
}

// Removes the temporaries of earlier writers of name in folder that no live process holds: each
// writer keeps an exclusive lock on its temporary, so one that can be locked was left by a run
// that was killed outright. Temporaries of other names, and anything but regular files, stay.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    const std::string prefix = TempPrefix(name);
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const std::string entry = entries->path().filename().string();
        if (entry.size() != prefix.size() + kRandomDigits ||
            entry.compare(0, prefix.size(), prefix) != 0 ||
            entry.find_first_not_of("0123456789abcdef", prefix.size()) != std::string::npos) {
            continue;
        }
        const std::string path = folder + entry;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            SameFile(path, fd)) {
            unlink(path.c_str());
        }
        close(fd);
    }
}

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // Some file systems cannot sync a folder; the file itself is on disk by now.
        fsync(fd);
        close(fd);
    }
}

}  // namespace

SafeFile::SafeFile(std::string target, std::string source, Durability durability)
    : target_(std::move(target)), source_(std::move(source)), durability_(durability) {
    RefuseUnreplaceable(target_, {}, source_);
    replaced_ = Replaced(target_, source_);

    // A replaced file's mode (and owner, where allowed) is given before any byte is written.
    struct stat old {};
    const bool replacing = stat(replaced_.c_str(), &old) == 0;
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;

    const std::string folder = Global::GetFolder(replaced_);
    const std::string name = Global::GetFileName(replaced_);
    RemoveStaleTemporaries(folder, name);
    std::random_device random;
    int fd = -1;
    int err = 0;
    // O_EXCL refuses an existing file, so two writers never share a temporary name.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        const std::string candidate = folder + TempName(name, static_cast<unsigned>(random()));
        const SignalsHeld held;
        // Entered in the table before the file exists: a signal taken by another thread, which
        // the held mask does not cover, then still finds the name to remove.
        temp_ = candidate;
        slot_ = Register(temp_.c_str());
        fd = open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                  replacing ? S_IRUSR | S_IWUSR : mode);
        err = fd < 0 ? errno : 0;
        // Locked while this object lives, so another writer never takes it for a leftover.
        // Another writer may have locked it first, taking it for a leftover just before the
        // lock; then the name no longer leads to it and another name is tried.
        // A file system without locks (some network shares) writes as before, unguarded.
        if (fd >= 0 && flock(fd, LOCK_EX) == 0 && !SameFile(temp_, fd)) {
            close(fd);
            fd = -1;
            err = EEXIST;
        }
        if (fd < 0) {
            // Not ours: an existing file of that name is left alone.
            Unregister(slot_);
            temp_.clear();
            if (err != EEXIST) {
                break;
            }
        }
    }
    if (fd < 0) {
        if (err == ENOENT && std::filesystem::is_directory(folder.empty() ? "." : folder)) {
            // The folder is there but takes no new file (a system folder such as /proc).
            throw AppError(
                ErrorNumber::PathFileAccess, source_,
                "Path/File access error (no file can be created in this folder): " + target_);
        }
        // Report the target, which is the name the user gave.
        throw AppError::FromErrno(err != 0 ? err : EIO, source_, target_);
    }
    // The lock stays with this descriptor after the stream is closed by Finish.
    lockFd_ = dup(fd);
    if (replacing) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only root may give a file away; the file stays the writer's.
        }
        fchmod(fd, mode);
    }
    file_ = fdopen(fd, "w+b");
    if (file_ == nullptr) {
        // A constructor that throws runs no destructor: the temporary goes here.
        err = errno;
        close(fd);
        unlink(temp_.c_str());
        Unregister(slot_);
        ReleaseLock();
        Fail(err);
    }
}

SafeFile::~SafeFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (!committed_ && !temp_.empty()) {
        // Removed before it leaves the table, so a signal in between finds nothing left over.
        unlink(temp_.c_str());
        Unregister(slot_);
    }
    ReleaseLock();
}

void SafeFile::ReleaseLock() {
    if (lockFd_ >= 0) {
        close(lockFd_);
        lockFd_ = -1;
    }
}

void SafeFile::RemoveTemporaries() {
    for (auto& slot : g_temporaries) {
        if (const char* path = slot.exchange(nullptr)) {
            unlink(path);
        }
    }
}

void SafeFile::Fail(int err) {
    throw AppError::FromErrno(err, source_, target_);
}

void SafeFile::Write(const void* data, size_t size) {
    if (size == 0) {
        return;
    }
    if (file_ == nullptr) {
        Fail(EBADF);  // written after Finish
    }
    errno = 0;
    if (std::fwrite(data, 1, size, file_) != size) {
        Fail(errno != 0 ? errno : EIO);
    }
}

int64_t SafeFile::Tell() {
    const long pos = std::ftell(file_);
    if (pos < 0) {
        Fail(errno);
    }
    return pos;
}

void SafeFile::Seek(int64_t position) {
    if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) {
        Fail(errno);
    }
}

void SafeFile::Finish() {
    if (file_ == nullptr) {
        return;
    }
    std::FILE* f = file_;
    file_ = nullptr;
    errno = 0;
    if (std::fflush(f) != 0 ||
        (durability_ == Durability::Synced && fsync(fileno(f)) != 0 && errno != EINVAL)) {
        const int err = errno != 0 ? errno : EIO;
        std::fclose(f);
        Fail(err);
    }
    if (std::fclose(f) != 0) {
        Fail(errno);
    }
}

void SafeFile::Commit() {
    Finish();
    if (std::rename(temp_.c_str(), replaced_.c_str()) != 0) {
        Fail(errno);
    }
    committed_ = true;
    Unregister(slot_);
    ReleaseLock();
    if (durability_ == Durability::Synced) {
        SyncFolder(Global::GetFolder(replaced_));
    }
}
