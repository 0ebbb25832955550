#pragma once

#include <string>
#include <vector>

// What one run made and what it read, for build tools that rerun it when an input changes: one
// rule "OUT1 OUT2: IN1 IN2" and an empty rule per input, the form gcc writes for -MD -MP, so a
// removed input stops no build. Make and Ninja read it as it stands.
namespace DepFile {

// A path as a make rule names it: a space or tab as "\ " (the backslashes before it doubled),
// "#" as "\#", "$" as "$$". A path holding a line break cannot be named; false then.
bool Quote(const std::string& path, std::string& quoted);

// The whole file. False, with the path that cannot be named in why, when one holds a line
// break.
bool Text(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
          std::string& text, std::string& why);

// Writes the file at path whole or not at all (SafeFile); throws AppError on failure.
void Write(const std::string& path, const std::vector<std::string>& outputs,
           const std::vector<std::string>& inputs);

}  // namespace DepFile
