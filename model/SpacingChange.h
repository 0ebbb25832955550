#pragma once

#include <optional>
#include <string>

#include "model/EditCommand.h"
#include "model/ProjectSettings.h"

// A character's indents set by hand, changed or dropped (nothing: the measured ones).
class SpacingChange : public EditCommand {
  public:
    SpacingChange(size_t index, unsigned char byte, std::optional<CharSpacing> before,
                  std::optional<CharSpacing> after)
        : index_(index), byte_(byte), before_(before), after_(after) {}

    void Undo(GlyphDocument& document) override;
    void Redo(GlyphDocument& document) override;
    size_t Character() const override { return index_; }
    std::string Name() const override { return "Spacing"; }

    // Puts a setting into the settings: a value, or none.
    static void Apply(ProjectSettings& settings, unsigned char byte,
                      const std::optional<CharSpacing>& spacing);

  private:
    size_t index_;
    unsigned char byte_;
    std::optional<CharSpacing> before_;
    std::optional<CharSpacing> after_;
};

// The project's fixed width changed.
class FixedWidthChange : public EditCommand {
  public:
    FixedWidthChange(size_t current, FixedWidth before, FixedWidth after)
        : current_(current), before_(before), after_(after) {}
    void Undo(GlyphDocument& document) override;
    void Redo(GlyphDocument& document) override;
    size_t Character() const override { return current_; }
    std::string Name() const override { return "Fixed width"; }

  private:
    size_t current_;
    FixedWidth before_;
    FixedWidth after_;
};
