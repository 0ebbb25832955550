/*
 * Writes the make rules for one run: Write has Text build the whole contents in memory, and Text
 * passes each path through Quote before joining them. A line break in a path ends this early,
 * since Quote and Text report it by returning false and Write turns that into an AppError.
 */
#include "model/DepFile.h"

#include "model/AppError.h"
#include "model/ReplaceRule.h"
#include "model/SafeFile.h"

namespace DepFile {
namespace {

constexpr const char* kSource = "depfile";

void AddRuleLine(std::string& text, const std::vector<std::string>& quoted) {
    for (size_t i = 0; i < quoted.size(); ++i) {
        text += i == 0 ? " " : " \\\n ";
        text += quoted[i];
    }
}

}  // namespace

// On false, quoted holds only the part before the line break and is not a usable name.
bool Quote(const std::string& path, std::string& quoted) {
    quoted.clear();
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        switch (c) {
            case '\n':
            case '\r':
                return false;
            case ' ':
            case '\t':
                // Make reads 2N+1 backslashes before a blank as N backslashes and the blank.
                for (size_t k = i; k > 0 && path[k - 1] == '\\'; --k) {
                    quoted += '\\';
                }
                // The loop above counts backslashes in path, which are already copied once, and
                // adds one more for each; this one then escapes the blank. One backslash and a
                // blank thus come out as three backslashes and the blank.
                quoted += '\\';
                break;
            case '#':
                quoted += '\\';
                break;
            case '$':
                quoted += '$';
                break;
            default:
                break;
        }
        quoted += c;
    }
    return true;
}

bool Text(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
          std::string& text, std::string& why) {
    std::vector<std::string> quotedOutputs;
    std::vector<std::string> quotedInputs;
    for (const auto* list : {&outputs, &inputs}) {
        auto& quotedList = list == &outputs ? quotedOutputs : quotedInputs;
        for (const std::string& path : *list) {
            std::string quoted;
            if (!Quote(path, quoted)) {
                why = path;
                return false;
            }
            quotedList.push_back(quoted);
        }
    }
    // Reached only when all paths could be quoted, so on failure text keeps what it held.
    text.clear();
    for (size_t i = 0; i < quotedOutputs.size(); ++i) {
        text += (i == 0 ? "" : " ") + quotedOutputs[i];
    }
    text += ':';
    AddRuleLine(text, quotedInputs);
    text += '\n';
    // An empty rule per input, so a build does not stop when one of them goes away.
    for (const std::string& path : quotedInputs) {
        text += '\n' + path + ":\n";
    }
    return true;
}

void Write(const std::string& path, const std::vector<std::string>& outputs,
           const std::vector<std::string>& inputs) {
    std::string text;
    std::string why;
    // Done before the SafeFile is made, so a name that cannot be written throws before the output
    // is begun.
    if (!Text(outputs, inputs, text, why)) {
        throw AppError(
            ErrorNumber::BadFileName, kSource,
            "The file name " + why + " holds a line break, which a dependency file cannot name.");
    }
    RefuseUnreplaceable(path, inputs, kSource);
    SafeFile file(path, kSource, SafeFile::Durability::Unsynced);
    file.Write(text);
    file.Commit();
}

}  // namespace DepFile
