#pragma once

#include <cstddef>
#include <string>

class GlyphDocument;

// One step of the glyph editor's history: done once when it is recorded, then undone and
// redone any number of times, always in order.
class EditCommand {
  public:
    virtual ~EditCommand() = default;
    virtual void Undo(GlyphDocument& document) = 0;
    virtual void Redo(GlyphDocument& document) = 0;
    // The character the step changes (the first of several), selected when it is undone or
    // redone.
    virtual size_t Character() const = 0;
    // What the step did, for the Edit menu ("Undo Pencil").
    virtual std::string Name() const = 0;
};
