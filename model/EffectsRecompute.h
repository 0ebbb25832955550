#pragma once

#include <optional>
#include <string>

#include "model/CellChange.h"
#include "model/EditCommand.h"
#include "model/Effects.h"

// Every character's effects worked out again from its glyph before them (after the font's
// effects changed): the results changed, and the effects they now hold.
class EffectsRecompute : public EditCommand {
  public:
    EffectsRecompute(size_t current, CellChange cells, std::optional<EffectSettings> before,
                     EffectSettings after)
        : current_(current),
          cells_(std::move(cells)),
          before_(std::move(before)),
          after_(std::move(after)) {}

    void Undo(GlyphDocument& document) override;
    void Redo(GlyphDocument& document) override;
    size_t Character() const override { return current_; }
    std::string Name() const override { return cells_.Name(); }

  private:
    size_t current_;
    CellChange cells_;
    std::optional<EffectSettings> before_;
    EffectSettings after_;
};
