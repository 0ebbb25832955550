#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/CellChange.h"
#include "model/EditHistory.h"
#include "model/GlyphCells.h"
#include "model/GlyphClip.h"
#include "model/GlyphDocument.h"
#include "model/GlyphGeometry.h"
#include "model/GlyphTool.h"
#include "model/PixelImage.h"
#include "model/ProjectSettings.h"

class Lettrix;

// Which layer painting changes. In a masked font the mask decides what shows, so by default a
// stroke paints the colour and its mask level together.
enum class PaintTarget { Both, Strip, Mask };

enum class ToolKind { Pencil, Eraser, Line, Rectangle, Fill, Picker, Selection };

// The glyph editor's model: the cells being edited, the current character, the colours and level
// painted with, the tools, the selection inside the cell and the one history of every change.
// It lives as long as the project is open, so the history outlasts the editor's window.
class GlyphEditor {
  public:
    // settings (may be null) holds the spacing set by hand; it must outlive the editor.
    explicit GlyphEditor(GlyphCells cells, ProjectSettings* settings = nullptr);
    ~GlyphEditor();
    GlyphEditor(const GlyphEditor&) = delete;
    GlyphEditor& operator=(const GlyphEditor&) = delete;

    // The cells being edited: the result, or under effects the glyphs before them.
    const GlyphCells& Cells() const { return underEffects_ ? *document_.Plain : document_.Cells; }
    // The result, effects included, as Export is to read it: the cells edited under their
    // effects worked out again first.
    const GlyphCells& Result();
    // The glyphs before their effects, or null when the editor has none.
    const GlyphCells* Plain() const { return document_.Plain ? &*document_.Plain : nullptr; }

    // --- Editing under effects ------------------------------------------------------------
    // Gives the editor the glyphs before the font's effects (same layout as the result, else
    // AppError InvalidPicture); font (which must outlive the editor) holds the effects, read
    // anew at each recompute.
    void SetPlain(GlyphCells plain, const Lettrix& font);
    // Under effects, tools and commands change the plain glyphs and each changed cell of the
    // result is worked out again from them; otherwise they paint over the result. Only with
    // plain glyphs; not during a stroke.
    bool UnderEffects() const { return underEffects_; }
    void SetUnderEffects(bool under);
    // The result of cell k is what its plain glyph gives with the effects (it was not painted
    // over by hand since); true without plain glyphs.
    bool ResultAgrees(size_t k) const;
    // The font's effects are not the ones the result was worked out with (they were changed
    // since, or the bitmaps were made with others): characters not edited since keep the
    // effects they had. False without plain glyphs.
    bool EffectsDiffer() const;
    // Works every character's result out again from its plain glyph with the font's effects,
    // as generating the bitmaps would, as one step (painting on the results is replaced; Undo
    // brings it back). Only with plain glyphs; not during a stroke.
    void WorkOutEffectsAgain();
    EditHistory& History() { return history_; }
    const EditHistory& History() const { return history_; }

    // The character being edited; choosing another drops the selection.
    size_t Current() const { return current_; }
    void SetCurrent(size_t k);

    // --- Colours and level --------------------------------------------------------------
    // Colours are kept as the console holds them. The first colour is painted by the left
    // button, the second (the transparent colour at first) by the right one.
    uint32_t Primary() const { return primary_; }
    uint32_t Secondary() const { return secondary_; }
    void SetPrimary(uint32_t color);
    void SetSecondary(uint32_t color);
    void SwapColors();
    int Level() const { return level_; }
    void SetLevel(int level);  // clamped to 0..31
    void StepLevel(int by);
    PaintTarget Target() const { return target_; }
    void SetTarget(PaintTarget target);
    // The strip's own colours: the font's (its text colour, then its effects' colours), the
    // transparent colour and every colour in the strip, snapped, each once, in that order (then
    // by first appearance).
    std::vector<uint32_t> StripColors(const std::vector<uint32_t>& fontColors) const;

    // --- Tools --------------------------------------------------------------------------
    ToolKind Tool() const { return tool_; }
    void SetTool(ToolKind tool);
    GlyphTool& ToolOf(ToolKind tool);
    // The tool a key chooses ('B', 'E', ...), if any.
    std::optional<ToolKind> ToolForKey(char key) const;
    void Press(CellPoint p, MouseButton button, bool shift);
    void Drag(CellPoint p);
    void Release(CellPoint p);
    // What Ctrl+click does with any tool, and the picker.
    void Pick(CellPoint p);

    // --- Strokes: how tools change pixels ---------------------------------------------------
    void BeginStroke();
    // Back to the pixels the stroke started from (a shape being dragged is redrawn).
    void RestoreStroke();
    // Records the stroke as one step when it changed anything.
    void EndStroke(const std::string& name);
    bool InStroke() const { return stroke_.has_value(); }
    // Paints one pixel with the first or second colour; the transparent colour goes with
    // level 0, any other with the chosen level.
    void Plot(CellPoint p, bool secondary);
    // Transparent colour and level 0.
    void Erase(CellPoint p);
    void Fill(CellPoint p, bool secondary);
    std::optional<CellPoint> LastPoint() const { return lastPoint_; }
    void SetLastPoint(CellPoint p) { lastPoint_ = p; }

    // --- Selection inside the cell ------------------------------------------------------
    const std::optional<CellRect>& Selection() const { return selection_; }
    void Select(const CellRect& rect);  // cut to the cell
    void SelectAll();
    void ClearSelection() { selection_.reset(); }
    // Moves the selected pixels, leaving the transparent colour and level 0 behind; what
    // leaves the cell is cut off. One step.
    void MoveSelection(int dx, int dy);
    // The drag of a selection: shown moved by (dx, dy) from where the drag began.
    void BeginSelectionDrag();
    void DragSelection(int dx, int dy);
    void EndSelectionDrag();
    // The selection, or the whole cell when nothing is selected.
    GlyphClip Copy() const;
    GlyphClip Cut();
    void DeleteSelection();
    // At the selection's corner in the current cell (which becomes the selection), or where it
    // was copied from in each character given when nothing is selected (a picture: the strip
    // cell's top-left). One step.
    void Paste(const GlyphClip& clip, const std::vector<size_t>& characters);
    // A picture as a clip: colours snapped, and in a masked font the chosen level under every
    // pixel that is not the transparent colour.
    GlyphClip ClipOfImage(const PixelImage& image) const;
    // The current cell's strip as a picture.
    PixelImage CellImage() const;

    // --- Commands on characters, each one step for all characters given -----------------
    void Shift(const std::vector<size_t>& characters, int dx, int dy);
    void FlipHorizontal(const std::vector<size_t>& characters);
    void FlipVertical(const std::vector<size_t>& characters);
    void Clear(const std::vector<size_t>& characters);
    // Back to the pixels of another drawing of the same layout (the typeface's own).
    void TakeFrom(const GlyphCells& other, const std::vector<size_t>& characters,
                  const std::string& name);

    // --- Spacing ----------------------------------------------------------------------------
    // The indents set by hand for character k (whose byte is given), or nothing for the
    // measured ones; setting them is one step.
    std::optional<CharSpacing> Spacing(unsigned char byte) const;
    void SetSpacing(size_t k, unsigned char byte, std::optional<CharSpacing> spacing);
    FixedWidth Fixed() const;
    void SetFixed(FixedWidth fixed);

    // --- History --------------------------------------------------------------------------
    std::optional<size_t> Undo();
    std::optional<size_t> Redo();
    // The cells as loaded again from the files (history kept: undo still works on them), with
    // the plain glyphs read with them (none: the editor paints on the result).
    void Replace(GlyphCells cells, std::optional<GlyphCells> plain = std::nullopt);

  private:
    template <class Change>
    void ChangeCells(const std::vector<size_t>& characters, const std::string& name, Change change);
    bool Paints(bool mask) const;
    void PutClip(size_t k, const GlyphClip& clip, int x, int y);
    void ClearArea(size_t k, const CellRect& rect);
    CellRect CellArea(size_t k) const;
    // The layer tools change for cell k; under effects it marks the cell to work out again.
    GlyphCells& Edited(size_t k);
    // The font's effects when a character whose glyph they change has the result they give
    // (the result was made with them), else nothing.
    std::optional<EffectSettings> EffectsShown() const;
    // Works out the result of every marked cell from its plain glyph (with the neighbours
    // sharing columns with it).
    void Settle();
    // The result of cell k and of the cells sharing columns with it, as they are now.
    std::vector<std::pair<size_t, CellPixels>> ResultsAround(size_t k) const;
    // Cell k's step under effects: its plain glyph and result, and the neighbours' results.
    void RecordResults(size_t k, std::vector<std::pair<size_t, CellPixels>> before,
                       CellPixels plainBefore, CellPixels plainAfter,
                       std::vector<CellChange::Cell>& cells) const;

    GlyphDocument document_;
    EditHistory history_;
    size_t current_ = 0;
    uint32_t primary_;
    uint32_t secondary_;
    int level_ = 31;
    PaintTarget target_ = PaintTarget::Both;
    ToolKind tool_ = ToolKind::Pencil;
    std::vector<std::unique_ptr<GlyphTool>> tools_;
    std::optional<CellPixels> stroke_;  // the current cell as the stroke found it
    // and under effects its result and its neighbours' sharing columns with it
    std::optional<std::vector<std::pair<size_t, CellPixels>>> resultStroke_;
    const Lettrix* font_ = nullptr;  // the effects of the plain glyphs
    bool underEffects_ = false;
    std::vector<size_t> dirty_;  // cells whose result is to be worked out again
    std::optional<CellPoint> lastPoint_;
    std::optional<CellRect> selection_;
    GlyphClip lifted_;  // the selection's pixels while it is dragged
    CellRect liftedFrom_;
};
