#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/EditCommand.h"
#include "model/GlyphCells.h"

// A change to the pixels of one or more cells, kept as their pixels before and after: the
// result's and, for a cell edited under its effects, the plain glyph's too, so one step takes
// both back together.
class CellChange : public EditCommand {
  public:
    struct Cell {
        size_t Index = 0;
        CellPixels Before;
        CellPixels After;
        std::optional<CellPixels> PlainBefore;
        std::optional<CellPixels> PlainAfter;
    };

    CellChange(std::string name, std::vector<Cell> cells)
        : name_(std::move(name)), cells_(std::move(cells)) {}

    void Undo(GlyphDocument& document) override;
    void Redo(GlyphDocument& document) override;
    size_t Character() const override { return cells_.empty() ? 0 : cells_.front().Index; }
    std::vector<size_t> Characters() const override;
    std::string Name() const override { return name_; }

  private:
    std::string name_;
    std::vector<Cell> cells_;
};
