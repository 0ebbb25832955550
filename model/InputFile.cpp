#include "model/InputFile.h"

#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>

#include "model/AppError.h"

bool InputFile::Open(const std::string& path) {
    path_ = path;
    file_.reset();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::is_directory(status)) {
        // A folder opens on some systems but never reads.
        errno_ = EISDIR;
        return false;
    }
    errno = 0;
    file_.reset(std::fopen(path.c_str(), "rb"));
    errno_ = file_ ? 0 : (errno != 0 ? errno : ENOENT);
    return file_ != nullptr;
}

int64_t InputFile::Length() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    if (ec) {
        throw AppError::FromErrno(ec.value(), source_, path_);
    }
    return static_cast<int64_t>(size);
}

size_t InputFile::Read(void* data, size_t size) {
    auto* bytes = static_cast<unsigned char*>(data);
    size_t got = 0;
    while (got < size) {
        errno = 0;
        const size_t n = std::fread(bytes + got, 1, size - got, file_.get());
        got += n;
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
