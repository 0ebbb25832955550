/*
 * Reads and writes effect settings as a small text file: a heading with a version, then one line
 * for each effect that is on. Read fetches the text and hands it to Decode, which checks the
 * heading and passes each further line, split into words, to DecodeLine. DecodeSetting opens that
 * same line reader to callers with words from elsewhere. Encode goes the other way through
 * Setting, so the order of words there has to match what DecodeLine expects.
 */
#include "model/EffectsFile.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "model/AppError.h"
#include "model/ColorText.h"
#include "model/InputFile.h"
#include "model/SmallTextFile.h"

namespace {

constexpr const char* kHeading = "Glyphwright effects";
// Far more than the five lines the file ever holds; a longer file is not one of ours.
constexpr size_t kMaxBytes = 4096;

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// A whole decimal number in [low, high], nothing else.
bool Number(const std::string& text, int low, int high, int& out) {
    // Six characters at most keep the sum below far from overflowing an int. Leading zeros pass,
    // so "007" is 7, while "+3" and a lone "-" are refused. The result is stored only when the
    // whole text is valid.
    if (text.empty() || text.size() > 6) {
        return false;
    }
    size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size()) {
        return false;
    }
    int value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return false;
        }
        value = value * 10 + (text[at] - '0');
    }
    value = text[0] == '-' ? -value : value;
    if (value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool Color(const std::string& text, int32_t& out) {
    const auto color = ParseColorText(text);
    if (!color) {
        return false;
    }
    out = *color;
    return true;
}

// One effect line into effects; false with the reason when it is not valid.
bool DecodeLine(const std::vector<std::string>& w, EffectSettings& effects, std::string& why) {
    // Needs at least one word. Numbers and colours go straight into effects as they are read, so a
    // line that fails late can leave earlier values behind: a width of 3 followed by a bad colour
    // still sets the width. Callers should therefore pass settings they can throw away on failure.
    const std::string& key = w[0];
    if (key == "outline") {
        OutlineEffect& o = effects.Outline;
        // The count is tested first, which keeps the later conditions from reading words that are
        // not there.
        if (w.size() != 4 ||
            !Number(w[1], OutlineEffect::kMinWidth, OutlineEffect::kMaxWidth, o.Width) ||
            !Color(w[2], o.Color) || (w[3] != "square" && w[3] != "round")) {
            why = "an outline is a width of 1 to 4, a colour #RRGGBB and square or round";
            return false;
        }
        o.Round = w[3] == "round";
        o.On = true;
        return true;
    }
    if (key == "fill") {
        if (w.size() == 2 && w[1] == "text") {
            effects.Fill.Gradient.clear();
            return true;
        }
        // A line with only the key has one word, and subtracting 2 from that unsigned size would
        // wrap round to a huge number.
        std::vector<int32_t> colors(w.size() > 2 ? w.size() - 2 : 0);
        bool ok = w.size() >= 2 && w[1] == "gradient" && colors.size() >= FillEffect::kMinColors &&
                  colors.size() <= FillEffect::kMaxColors;
        for (size_t i = 0; ok && i < colors.size(); ++i) {
            ok = Color(w[i + 2], colors[i]);
        }
        if (!ok) {
            why = "a fill is text, or gradient with two or three colours #RRGGBB";
            return false;
        }
        // The colours were collected separately, so a bad one leaves the old gradient whole.
        effects.Fill.Gradient = colors;
        return true;
    }
    if (key == "shadow") {
        ShadowEffect& s = effects.Shadow;
        const int range = ShadowEffect::kMaxOffset;
        if (w.size() != 5 || !Number(w[1], -range, range, s.X) ||
            !Number(w[2], -range, range, s.Y) || !Color(w[3], s.Color) ||
            !Number(w[4], 0, ShadowEffect::kMaxSoftness, s.Softness)) {
            why =
                "a shadow is an offset x and y of -16 to 16, a colour #RRGGBB and a softness "
                "of 0 to 3";
            return false;
        }
        s.On = true;
        return true;
    }
    if (key == "glow") {
        GlowEffect& g = effects.Glow;
        if (w.size() != 3 ||
            !Number(w[1], GlowEffect::kMinRadius, GlowEffect::kMaxRadius, g.Radius) ||
            !Color(w[2], g.Color)) {
            why = "a glow is a radius of 1 to 6 and a colour #RRGGBB";
            return false;
        }
        g.On = true;
        return true;
    }
    why = "unknown setting";
    return false;
}

}  // namespace

namespace EffectsFile {

bool DecodeSetting(const std::vector<std::string>& words, EffectSettings& effects,
                   std::string& why) {
    // DecodeLine reads the first word without looking whether there is one.
    if (words.empty()) {
        why = "nothing given";
        return false;
    }
    return DecodeLine(words, effects, why);
}

std::string PathFor(const std::string& projectPath) {
    std::filesystem::path path(projectPath);
    if (path.extension() == Extension) {
        // A project that already carries the extension must not have itself as effects file.
        return projectPath + Extension;
    }
    // Only the last extension is replaced, so a name with several dots keeps the earlier parts.
    path.replace_extension(Extension);
    return path.string();
}

// Gives the words that follow the key on its line. There are none for an effect that is off, for a
// fill in the text colour or for an unknown key.
std::optional<std::string> Setting(const EffectSettings& e, const std::string& key) {
    if (key == "outline" && e.Outline.On) {
        return std::to_string(e.Outline.Width) + " " + ColorText(e.Outline.Color) +
               (e.Outline.Round ? " round" : " square");
    }
    if (key == "fill" && e.Fill.IsGradient()) {
        std::string words = "gradient";
        for (const int32_t color : e.Fill.Gradient) {
            words += " " + ColorText(color);
        }
        return words;
    }
    if (key == "shadow" && e.Shadow.On) {
        return std::to_string(e.Shadow.X) + " " + std::to_string(e.Shadow.Y) + " " +
               ColorText(e.Shadow.Color) + " " + std::to_string(e.Shadow.Softness);
    }
    if (key == "glow" && e.Glow.On) {
        return std::to_string(e.Glow.Radius) + " " + ColorText(e.Glow.Color);
    }
    return std::nullopt;
}

std::string Encode(const EffectSettings& e) {
    std::string out = std::string(kHeading) + " " + std::to_string(Version) + "\r\n";
    // An effect that is off gets no line, so its width, radius or colour is not kept and comes
    // back as the default. With all effects off the file is just the heading, which Decode
    // accepts.
    for (const char* key : Keys) {
        if (const auto words = Setting(e, key)) {
            out += std::string(key) + " " + *words + "\r\n";
        }
    }
    return out;
}

bool Decode(const std::string& text, EffectSettings& effects, std::string& problem) {
    // Lines are collected here and handed over only at the end, so a damaged file leaves the
    // caller's settings as they were.
    EffectSettings read;
    std::set<std::string> seen;
    bool headed = false;
    const bool lines = ForEachTextLine(text, problem, [&](size_t number, const std::string& line) {
        const std::vector<std::string> words = Words(line);
        // The heading must be the very first line; even a blank line before it is refused. Extra
        // spaces between its words do no harm, as they are joined again with one.
        if (!headed) {
            int version = 0;
            if (words.size() != 3 || words[0] + " " + words[1] != kHeading ||
                !Number(words[2], 1, 9999, version)) {
                problem = "it does not start with \"" + std::string(kHeading) + " " +
                          std::to_string(Version) + "\"";
                return false;
            }
            // Older versions are read by the same rules; a newer one is refused before its
            // settings are looked at.
            if (version > Version) {
                problem = "it was written by a newer version of Glyphwright";
                return false;
            }
            headed = true;
            return true;
        }
        // Blank lines are allowed after the heading, and have to be skipped before the first word
        // is used.
        if (words.empty()) {
            return true;
        }
        // A key may appear once, so a second line cannot silently replace the first.
        if (!seen.insert(words[0]).second) {
            problem = LineProblem(number, words[0] == "outline" || words[0] == "fill" ||
                                                  words[0] == "shadow" || words[0] == "glow"
                                              ? "the " + words[0] + " is given twice"
                                              : "unknown setting");
            return false;
        }
        std::string why;
        if (!DecodeLine(words, read, why)) {
            problem = LineProblem(number, why);
            return false;
        }
        return true;
    });
    // The reason is already in problem by now, for instance from a line refused above.
    if (!lines) {
        return false;
    }
    if (!headed) {
        problem = "it is empty";
        return false;
    }
    effects = read;
    return true;
}

ReadResult Read(const std::string& path, EffectSettings& effects, std::string& problem) {
    std::string text;
    switch (ReadSmallTextFile(path, kMaxBytes, "EffectsFile.Read",
                              "it is far longer than an effects file", text, problem)) {
        case SmallTextRead::Missing:
            return ReadResult::Missing;
        case SmallTextRead::Damaged:
            return ReadResult::Damaged;
        case SmallTextRead::Read:
            break;
    }
    // A file that can be read but not decoded counts as damaged, just like one that is too long;
    // effects changes only when the result is Read.
    return Decode(text, effects, problem) ? ReadResult::Read : ReadResult::Damaged;
}

}  // namespace EffectsFile
