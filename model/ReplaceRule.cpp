/*
 * Decides whether an output file may take the place of what is at its path, and words the refusal.
 * CheckReplace looks at the file system and changes nothing; RefuseUnreplaceable turns its answer
 * into an exception for callers that just want to stop. The answer holds for the moment of the
 * check, so it belongs right before the writing.
 */
#include "model/ReplaceRule.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "model/AppError.h"

namespace {

int32_t NumberOf(ReplaceProblem problem) {
    switch (problem) {
        case ReplaceProblem::ReadOnly:
            return ErrorNumber::PermissionDenied;
        case ReplaceProblem::DanglingLink:
            return ErrorNumber::PathNotFound;
        // Folder, NotAFile and OwnInput share this number; their texts tell them apart.
        default:
            return ErrorNumber::PathFileAccess;
    }
}

}  // namespace

ReplaceProblem CheckReplace(const std::string& target, const std::vector<std::string>& inputs) {
    struct stat link {};
    // lstat looks at a link itself, so a link to nothing is not mistaken for a free name.
    if (lstat(target.c_str(), &link) != 0) {
        return ReplaceProblem::None;  // nothing there; whether it can be created shows later
    }
    struct stat info {};
    if (stat(target.c_str(), &info) != 0) {
        return S_ISLNK(link.st_mode) ? ReplaceProblem::DanglingLink : ReplaceProblem::None;
    }
    if (S_ISDIR(info.st_mode)) {
        return ReplaceProblem::Folder;
    }
    if (!S_ISREG(info.st_mode)) {
        return ReplaceProblem::NotAFile;
    }
    // Tested before write protection, so a protected input is still reported as OwnInput.
    for (const std::string& input : inputs) {
        if (!input.empty() && SameFile(target, input)) {
            return ReplaceProblem::OwnInput;
        }
    }
    // access can succeed for root on a file of mode 0444, so the mode bits are tested as well.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(target.c_str(), W_OK) != 0) {
        return ReplaceProblem::ReadOnly;
    }
    return ReplaceProblem::None;
}

std::string ReplaceProblemText(ReplaceProblem problem, const std::string& path) {
    switch (problem) {
        case ReplaceProblem::None:
            return std::string();
        case ReplaceProblem::Folder:
            return "Path/File access error: " + path;
        case ReplaceProblem::NotAFile:
            return "Path/File access error (not a regular file): " + path;
        case ReplaceProblem::ReadOnly:
            return "Permission denied (the file is write-protected): " + path;
        case ReplaceProblem::OwnInput:
            return "Path/File access error (the output would replace its own input): " + path;
        case ReplaceProblem::DanglingLink:
            return "Path not found (the symbolic link points to nothing): " + path;
    }
    return std::string();
}

AppError ReplaceError(ReplaceProblem problem, const std::string& path, const std::string& source) {
    return AppError(NumberOf(problem), source, ReplaceProblemText(problem, path));
}

void RefuseUnreplaceable(const std::string& target, const std::vector<std::string>& inputs,
                         const std::string& source) {
    const ReplaceProblem problem = CheckReplace(target, inputs);
    if (problem != ReplaceProblem::None) {
        throw ReplaceError(problem, target, source);
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat left {};
    struct stat right {};
    // Device and inode also match hard links and symbolic links to one file, which differ as
    // paths.
    if (stat(a.c_str(), &left) == 0 && stat(b.c_str(), &right) == 0) {
        return left.st_dev == right.st_dev && left.st_ino == right.st_ino;
    }
    // When either path cannot be examined, for example because it does not exist yet, the resolved
    // paths are compared instead.
    std::error_code ec;
    const auto key = [&ec](const std::string& path) {
        auto full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
        return ec ? std::filesystem::path(path).lexically_normal() : full;
    };
    return key(a) == key(b);
}
