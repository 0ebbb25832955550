#include "model/CellChange.h"

#include "model/GlyphDocument.h"

void CellChange::Undo(GlyphDocument& document) {
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) {
        document.Cells.Put(it->Index, it->Before);
    }
}

void CellChange::Redo(GlyphDocument& document) {
    for (const Cell& cell : cells_) {
        document.Cells.Put(cell.Index, cell.After);
    }
}
