#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
    // Every character the step changes, Character() first; chosen together when it is undone
    // or redone, so a command given to several characters can be given to them again.
    virtual std::vector<size_t> Characters() const { return {Character()}; }
    // What the step did, for the Edit menu ("Undo Pencil").
    virtual std::string Name() const = 0;
};
