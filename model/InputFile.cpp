/*
 * Opens files, streams and standard input for binary reading, then reads, measures and repositions
 * them. Each opening method records the path, drops the file held before, gets a descriptor and
 * hands it to Adopt, which wraps it for file_. Open and OpenStream return false and leave the
 * reason in errno_, while OpenStandardInput, Length, Read and Rewind throw AppError. Read, Seek
 * and Rewind use file_ unchecked, so an open must have succeeded first.
 */
#include "model/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "model/AppError.h"

int InputFile::OpenRegular(const std::string& path, int& err) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer; the kind is known only once open.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        err = errno != 0 ? errno : ENOENT;
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        err = S_ISDIR(st.st_mode) ? EISDIR : FileErrno::NotRegular;
        close(fd);
        return -1;
    }
    // Non-blocking mode was needed for the open alone; clearing it gives callers ordinary blocking
    // reads.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    err = 0;
    return fd;
}

// Takes over fd either way: file_ closes it later, or it is closed here on failure, so callers
// must not close it.
bool InputFile::Adopt(int fd, const char* mode) {
    file_.reset(fdopen(fd, mode));
    if (!file_) {
        errno_ = errno != 0 ? errno : EIO;
        close(fd);
        return false;
    }
    errno_ = 0;
    return true;
}

bool InputFile::Open(const std::string& path) {
    path_ = path;
    file_.reset();
    const int fd = OpenRegular(path, errno_);
    return fd >= 0 && Adopt(fd, "rb");
}

bool InputFile::OpenStream(const std::string& path) {
    path_ = path;
    file_.reset();
    errno = 0;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        errno_ = errno != 0 ? errno : ENOENT;
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        // A folder opens on some systems but never reads.
        errno_ = EISDIR;
        close(fd);
        return false;
    }
    return Adopt(fd, "rb");
}

void InputFile::HoldClosedStandardInput() {
    if (fcntl(STDIN_FILENO, F_GETFD) == -1 && errno == EBADF) {
        // Left open for the whole run: it is the placeholder. A failure leaves 0 closed, which
        // OpenStandardInput reports the same way.
        const int fd = open("/", O_RDONLY | O_DIRECTORY);
        // open returns the lowest free descriptor, so the folder normally lands on 0 and stays
        // there; a higher one is not the placeholder.
        if (fd > STDIN_FILENO) {
            close(fd);
        }
    }
}

void InputFile::OpenStandardInput() {
    path_ = "-";
    file_.reset();
    const AppError closed(
        ErrorNumber::PathFileAccess, source_,
        "Path/File access error: the standard input (-) is closed (or a folder), so "
        "there is nothing to read");
    // Wrapping a duplicate lets file_ be closed while descriptor 0 stays open; both share one read
    // position.
    const int fd = dup(STDIN_FILENO);
    if (fd < 0) {
        if (errno == EBADF) {
            throw closed;
        }
        throw AppError::FromErrno(errno != 0 ? errno : EBADF, source_, "standard input");
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        throw closed;
    }
    if (!Adopt(fd, "rb")) {
        throw AppError::FromErrno(errno_, source_, "standard input");
    }
}

int64_t InputFile::Length() const {
    struct stat st {};
    if (!file_ || fstat(fileno(file_.get()), &st) != 0) {
        throw AppError::FromErrno(errno != 0 ? errno : EBADF, source_, path_);
    }
    return static_cast<int64_t>(st.st_size);
}

size_t InputFile::Read(void* data, size_t size) {
    auto* bytes = static_cast<unsigned char*>(data);
    size_t got = 0;
    while (got < size) {
        errno = 0;
        const size_t n = std::fread(bytes + got, 1, size - got, file_.get());
        got += n;
        // A short count does not end the loop, only a read of nothing does; ferror then tells a
        // failure from the end.
        if (n == 0) {
            if (std::ferror(file_.get())) {
                throw AppError::FromErrno(errno != 0 ? errno : EIO, source_, path_);
            }
            break;
        }
    }
    return got;
}

bool InputFile::Seek(int64_t offset) {
    // fseek takes a long, so an offset beyond its range is refused instead of being cut.
    if (offset < 0 || offset > std::numeric_limits<long>::max()) {
        return false;
    }
    std::clearerr(file_.get());
    return std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) == 0;
}

void InputFile::Rewind() {
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0) {
        throw AppError::FromErrno(errno != 0 ? errno : EIO, source_, path_);
    }
    std::clearerr(file_.get());
}
