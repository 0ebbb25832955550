/*
 * Builds the core's failures, with fixed wording for bad arguments, overflow and memory, and a
 * switch from errno values to classic numbers for file operations. Each factory returns the
 * AppError instead of throwing it, so the throw is left to the caller.
 */
#include "model/AppError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

// The base class is initialised before the members, so description is still whole when the what()
// text is built from it, and only then is it moved into its field.
AppError::AppError(int32_t number, std::string source, std::string description)
    : std::runtime_error(std::to_string(number) + ": " + description),
      Number(number),
      Source(std::move(source)),
      Description(std::move(description)) {}

// Composed anew from the public fields, so a later change to Number or Description shows here but
// not in what().
std::string AppError::Message() const {
    return std::to_string(Number) + ": " + Description;
}

AppError AppError::InvalidArgument(const std::string& source) {
    return AppError(ErrorNumber::InvalidArgument, source, "Invalid procedure call or argument");
}

AppError AppError::Overflow(const std::string& source) {
    return AppError(ErrorNumber::Overflow, source, "Overflow");
}

AppError AppError::OutOfMemory(const std::string& source, const std::string& detail) {
    return AppError(ErrorNumber::OutOfMemory, source,
                    detail.empty() ? "Out of memory" : "Out of memory: " + detail);
}

AppError AppError::FromErrno(int err, const std::string& source, const std::string& path) {
    // The classic numbers and words, with the path so the user knows which file it was.
    int32_t number = ErrorNumber::PathFileAccess;
    std::string what;
    switch (err) {
        case ENOENT: {
            // Missing file in an existing folder, or a folder that is not there.
            std::error_code ec;
            const auto parent = std::filesystem::path(path).parent_path();
            // ENOENT does not tell which part of the path is missing, so the parent is looked up:
            // "a/b.txt" gives 53 when a is a folder and 76 when it is not. A bare "b.txt" has an
            // empty parent, meaning the current folder, and gives 53; an empty path gives 76. With
            // ec a failed lookup does not throw but counts as no folder.
            if (!path.empty() && (parent.empty() || std::filesystem::is_directory(parent, ec))) {
                number = ErrorNumber::FileNotFound;
                what = "File not found";
            } else {
                number = ErrorNumber::PathNotFound;
                what = "Path not found";
            }
            break;
        }
        case ENOTDIR:
            number = ErrorNumber::PathNotFound;
            what = "Path not found";
            break;
        case ENOSPC:
        case EDQUOT:
            number = ErrorNumber::DiskFull;
            what = "Disk full";
            break;
        case EFBIG:
            // Past the file-size limit (ulimit -f) or what the file system takes for one file.
            number = ErrorNumber::DiskFull;
            what = "File too large";
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            number = ErrorNumber::PermissionDenied;
            what = "Permission denied";
            break;
        case EISDIR:
            number = ErrorNumber::PathFileAccess;
            what = "Path/File access error";
            break;
        case FileErrno::NotRegular:
            number = ErrorNumber::PathFileAccess;
            what = "Path/File access error (not a regular file)";
            break;
        case EMFILE:
        case ENFILE:
            number = ErrorNumber::TooManyFiles;
            what = "Too many files";
            break;
        case ENAMETOOLONG:
            number = ErrorNumber::BadFileName;
            what = "Bad file name or number";
            break;
        case EIO:
            number = ErrorNumber::DeviceIO;
            what = "Device I/O error";
            break;
        default:
            // number keeps its starting value, 75, so only the system's own words tell these
            // errors apart.
            what = std::string("Path/File access error (") + std::strerror(err) + ")";
            break;
    }
    if (!path.empty()) {
        what += ": " + path;
    }
    return AppError(number, source, what);
}
