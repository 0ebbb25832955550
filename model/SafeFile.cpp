#include "model/SafeFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "model/AppError.h"

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SafeFile::SafeFile(std::string target, std::string source)
    : target_(std::move(target)), source_(std::move(source)) {
    const auto slash = target_.find_last_of('/');
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::random_device random;
    // "x" refuses an existing file, so two writers never share a temporary name.
    for (int attempt = 0; attempt < 100 && file_ == nullptr; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        std::string candidate = FolderOf(target_) + "." + name + ".part-" + suffix;
        errno = 0;
        file_ = std::fopen(candidate.c_str(), "w+bx");
        if (file_ != nullptr) {
            temp_ = candidate;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (file_ == nullptr) {
        // Report the target, which is the name the user gave.
        throw AppError::FromErrno(errno != 0 ? errno : EIO, source_, target_);
    }
}

SafeFile::~SafeFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (!committed_ && !temp_.empty()) {
        std::remove(temp_.c_str());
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
    if (std::fwrite(data, 1, size, file_) != size) {
        Fail(errno != 0 ? errno : EIO);
    }
}

void SafeFile::WriteInt16(int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    const uint8_t bytes[2] = {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
    Write(bytes, 2);
}

void SafeFile::WriteInt32(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF),
                              static_cast<uint8_t>((v >> 16) & 0xFF),
                              static_cast<uint8_t>(v >> 24)};
    Write(bytes, 4);
}

void SafeFile::WriteFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    WriteInt32(static_cast<int32_t>(bits));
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
    if (std::fflush(file_) != 0) {
        const int err = errno;
        std::fclose(file_);
        file_ = nullptr;
        Fail(err);
    }
    std::FILE* f = file_;
    file_ = nullptr;
    if (std::fclose(f) != 0) {
        Fail(errno);
    }
}

void SafeFile::Commit() {
    Finish();
    // A replaced file keeps its permissions.
    std::error_code ec;
    const auto old = std::filesystem::status(target_, ec);
    if (!ec && std::filesystem::is_regular_file(old)) {
        std::filesystem::permissions(temp_, old.permissions(), ec);
    }
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
        Fail(errno);
    }
    committed_ = true;
}
