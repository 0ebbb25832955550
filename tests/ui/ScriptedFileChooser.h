#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/Choosers.h"

// A file chooser that records how each showing was set up and answers from a queue: a path is
// chosen, an empty optional cancels (as does an empty queue).
class ScriptedFileChooser : public FileChooser {
  public:
    struct Call {
        bool save;
        std::string filter;
        std::string defaultExt;
        std::string fileName;
        int32_t flags;
    };

    std::deque<std::optional<std::string>> answers;
    std::vector<Call> calls;

  protected:
    bool Show(bool save) override {
        calls.push_back({save, Filter, DefaultExt, FileName, Flags});
        if (answers.empty()) {
            return false;
        }
        const std::optional<std::string> answer = answers.front();
        answers.pop_front();
        if (!answer) {
            return false;
        }
        FileName = *answer;
        return true;
    }
};
