#pragma once

#include <string>
#include <vector>

// The one rule for whether a writer may put a file at a target, called by every writer before
// it writes anything. A symbolic link stands for the file it points to.
enum class ReplaceProblem {
    None,          // nothing there, or a regular file that may be replaced
    Folder,        // a folder stands at the target
    NotAFile,      // a device, pipe or socket: renaming over it would replace the node itself
    ReadOnly,      // a file protected from writing (no write bit, or no write access)
    OwnInput,      // one of the files the operation reads
    DanglingLink,  // a symbolic link that points to nothing
};

// What keeps target from being written, given the files the operation reads (empty names
// in inputs are ignored). Write protection is judged from the mode bits as well as by an
// access check, so a protected file is kept even for root, whom access checks always pass.
ReplaceProblem CheckReplace(const std::string& target, const std::vector<std::string>& inputs = {});

// The same, thrown as an AppError naming the file, for writers without a message of their own.
void RefuseUnreplaceable(const std::string& target, const std::vector<std::string>& inputs,
                         const std::string& source);

// The description of a problem (for its AppError), naming path.
std::string ReplaceProblemText(ReplaceProblem problem, const std::string& path);

// True when two paths name the same file: existing files by identity (links followed), others
// by their absolute, normalised path.
bool SameFile(const std::string& a, const std::string& b);

class AppError;
// The AppError RefuseUnreplaceable throws for a problem at path (not for None).
AppError ReplaceError(ReplaceProblem problem, const std::string& path, const std::string& source);
