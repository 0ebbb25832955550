#pragma once

#include <optional>
#include <string>

#include "model/Effects.h"

// Effects given on the command line, each overriding the project's own (from its effects file):
//   outline  W,#RRGGBB[,square|round]   width 1-4; square corners unless round
//   gradient #RRGGBB,#RRGGBB[,#RRGGBB]  top to bottom of the cell; "none" for the text colour
//   shadow   X,Y,#RRGGBB[,S]            offset -16..16, softness 0-3 (0 unless given)
//   glow     R,#RRGGBB                  radius 1-6
// "none" turns an effect off.
struct EffectOverrides {
    std::optional<OutlineEffect> Outline;
    std::optional<FillEffect> Fill;
    std::optional<ShadowEffect> Shadow;
    std::optional<GlowEffect> Glow;

    void ApplyTo(EffectSettings& effects) const;
};

// Each reads its option's text into overrides; false, with the reason in why, when the text is
// not valid.
namespace EffectOptions {
bool ParseOutline(const std::string& text, EffectOverrides& overrides, std::string& why);
bool ParseGradient(const std::string& text, EffectOverrides& overrides, std::string& why);
bool ParseShadow(const std::string& text, EffectOverrides& overrides, std::string& why);
bool ParseGlow(const std::string& text, EffectOverrides& overrides, std::string& why);
}  // namespace EffectOptions
