#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/Effects.h"

// The effects of a project live beside its project file, whose layout is fixed: a small text
// file of the same name with its own extension. It holds settings only, no names or paths:
//
//   Glyphwright effects 1
//   outline 2 #000000 round
//   fill gradient #FFFFFF #8080FF
//   shadow 1 1 #000000 1
//   glow 2 #FFFF00
//
// One line per effect that is on (a missing line is an effect that is off); "fill text" is the
// text colour. Lines end with CR LF; LF alone is read as well.
namespace EffectsFile {

constexpr const char* Extension = ".gwfx";
constexpr int Version = 1;

// The effects file of the project file path: the same path with Extension instead of its own.
std::string PathFor(const std::string& projectPath);

std::string Encode(const EffectSettings& effects);

// The setting names of the lines, in the order they are written.
constexpr std::array<const char*, 4> Keys = {"outline", "fill", "shadow", "glow"};
// The words after the name on that setting's line ("2 #000000 round" for "outline"), or
// nothing when the line is left out (the effect is off, the fill is the text colour).
std::optional<std::string> Setting(const EffectSettings& effects, const std::string& key);

// False when the text is not a valid effects file; problem then says where and why, in words a
// user can act on.
bool Decode(const std::string& text, EffectSettings& effects, std::string& problem);

// One setting given as words, as a line of the file holds them ("glow", "2", "#FFFF00"): sets
// that effect in effects. False, with the reason in why, when the words are not valid.
bool DecodeSetting(const std::vector<std::string>& words, EffectSettings& effects,
                   std::string& why);

enum class ReadResult { Read, Missing, Damaged };
// Reads the file at path; a file that does not exist is Missing and leaves effects as they are.
// Damaged (unreadable, too long, not valid) sets problem and leaves effects as they are.
ReadResult Read(const std::string& path, EffectSettings& effects, std::string& problem);

}  // namespace EffectsFile
