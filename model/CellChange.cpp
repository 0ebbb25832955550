/*
 * Moves one edit back and forth by putting stored pixels into the document; the plain glyph is
 * written only when both the step and the document have one.
 */
#include "model/CellChange.h"

#include "model/GlyphDocument.h"

void CellChange::Undo(GlyphDocument& document) {
    // Backwards, so a cell listed twice ends with its earliest Before.
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) {
        document.Cells.Put(it->Index, it->Before);
        if (it->PlainBefore && document.Plain) {
            document.Plain->Put(it->Index, *it->PlainBefore);
        }
    }
}

void CellChange::Redo(GlyphDocument& document) {
    for (const Cell& cell : cells_) {
        document.Cells.Put(cell.Index, cell.After);
        if (cell.PlainAfter && document.Plain) {
            document.Plain->Put(cell.Index, *cell.PlainAfter);
        }
    }
}

std::vector<size_t> CellChange::Characters() const {
    std::vector<size_t> characters;
    for (const Cell& cell : cells_) {
        characters.push_back(cell.Index);
    }
    // An empty step gives 0, as Character() does.
    return characters.empty() ? std::vector<size_t>{0} : characters;
}
