/*
 * Turns the effect options of the command line into overrides. Each parser splits its text at the
 * commas, fills in a part that may be left out, and has Decode pass the words to the reader of the
 * effects file, so both accept the same ranges. ApplyTo then replaces whole effects, not single
 * values.
 */
#include "model/EffectOptions.h"

#include <vector>

#include "model/ColorText.h"
#include "model/EffectsFile.h"

namespace {

std::vector<std::string> Parts(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        // Empty parts are kept, so "2,,round" gives three words and is refused later instead of
        // being read as two. Even an empty text gives one part.
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// The option's parts as a line of the effects file, read by the file's own rules.
bool Decode(const std::string& key, std::vector<std::string> words, EffectSettings& effects,
            std::string& why) {
    for (std::string& word : words) {
        // No number of an effect has six digits, so such a word is a colour.
        word = WithColorMark(word);
    }
    words.insert(words.begin(), key);
    return EffectsFile::DecodeSetting(words, effects, why);
}

}  // namespace

void EffectOverrides::ApplyTo(EffectSettings& effects) const {
    if (Outline) {
        effects.Outline = *Outline;
    }
    if (Fill) {
        effects.Fill = *Fill;
    }
    if (Shadow) {
        effects.Shadow = *Shadow;
    }
    if (Glow) {
        effects.Glow = *Glow;
    }
}

namespace EffectOptions {

bool ParseOutline(const std::string& text, EffectOverrides& overrides, std::string& why) {
    EffectSettings effects;
    // "none" leaves the fresh settings as they are, with the effect off. The override is still
    // set, and that is what turns off an effect of the project.
    if (text != "none") {
        std::vector<std::string> words = Parts(text);
        if (words.size() == 2) {
            words.push_back("square");
        }
        if (!Decode("outline", words, effects, why)) {
            return false;
        }
    }
    overrides.Outline = effects.Outline;
    return true;
}

bool ParseGradient(const std::string& text, EffectOverrides& overrides, std::string& why) {
    EffectSettings effects;
    if (text != "none") {
        std::vector<std::string> words = Parts(text);
        words.insert(words.begin(), "gradient");
        if (!Decode("fill", words, effects, why)) {
            // The file's own message speaks of the words text and gradient, which this option does
            // not take.
            why = "a gradient is two or three colours #RRGGBB, top to bottom";
            return false;
        }
    }
    overrides.Fill = effects.Fill;
    return true;
}

bool ParseShadow(const std::string& text, EffectOverrides& overrides, std::string& why) {
    EffectSettings effects;
    if (text != "none") {
        std::vector<std::string> words = Parts(text);
        // With the softness added, the key and its words make the five that a shadow line must
        // have.
        if (words.size() == 3) {
            words.push_back("0");
        }
        if (!Decode("shadow", words, effects, why)) {
            return false;
        }
    }
    overrides.Shadow = effects.Shadow;
    return true;
}

bool ParseGlow(const std::string& text, EffectOverrides& overrides, std::string& why) {
    EffectSettings effects;
    if (text != "none" && !Decode("glow", Parts(text), effects, why)) {
        return false;
    }
    overrides.Glow = effects.Glow;
    return true;
}

}  // namespace EffectOptions
