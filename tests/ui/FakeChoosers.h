#pragma once

// Choosers that answer from a script instead of opening dialogs, and remember how they were
// asked.
#include <deque>
#include <string>
#include <vector>

#include "ui/Choosers.h"

class FakeFileChooser : public FileChooser {
  public:
    struct Call {
        bool save;
        std::string fileName;  // as proposed
        std::string filter;
        std::string defaultExt;
        int32_t flags;
        std::string initDir;
    };
    // Each show takes the next answer: a path, or "" read as a cancel. No answer cancels.
    // Paths separated by new lines answer a multiple choice.
    std::deque<std::string> answers;
    std::vector<Call> calls;

  protected:
    bool Show(bool save) override {
        calls.push_back({save, FileName, Filter, DefaultExt, Flags, InitDir});
        if (answers.empty() || answers.front().empty()) {
            if (!answers.empty()) {
                answers.pop_front();
            }
            return false;
        }
        FileNames.clear();
        std::string rest = answers.front();
        answers.pop_front();
        for (size_t end; (end = rest.find('\n')) != std::string::npos; rest.erase(0, end + 1)) {
            FileNames.push_back(rest.substr(0, end));
        }
        FileNames.push_back(rest);
        FileName = FileNames.front();
        return true;
    }
};

class FakeFontChooser : public FontChooserPort {
  public:
    // What the user picks; without it the chooser is cancelled.
    bool pick = false;
    std::string name;
    float size = 0.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int32_t color = 0;
    int shown = 0;
    std::string shownName;  // the face it was given
    int32_t shownFlags = 0;

    bool ShowFont() override {
        ++shown;
        shownName = FontName;
        shownFlags = Flags;
        if (!pick) {
            return false;
        }
        FontName = name;
        FontSize = size;
        FontBold = bold;
        FontItalic = italic;
        FontUnderline = underline;
        FontStrikethru = strikethrough;
        Color = color;
        return true;
    }
};
