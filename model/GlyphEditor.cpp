/*
 * Edits the cells of a font with tools, a selection and whole-cell operations, and records the
 * changes for undo. Edits go either straight into the result or, under effects, into the plain
 * glyphs; Edited picks the target and notes the touched cell, and Settle later works out its
 * result again. Tools bracket their painting with BeginStroke and EndStroke, which compare the
 * cell before and after and record one history entry if it changed. Operations on several
 * characters go through ChangeCells, which does the same for each of them. Undo, redo, tool
 * changes and switching the edited layer are refused while a stroke is open.
 */
#include "model/GlyphEditor.h"

#include <algorithm>

#include "model/AppError.h"
#include "model/CellChange.h"
#include "model/CellEffects.h"
#include "model/EffectsRecompute.h"
#include "model/GlyphColors.h"
#include "model/GlyphTools.h"
#include "model/Lettrix.h"
#include "model/SpacingChange.h"

namespace {

// In the order the constructor fills tools_: ToolForKey turns a position there into its kind
// through this table, so a new tool has to be added at the same place in both.
constexpr ToolKind kKinds[] = {ToolKind::Pencil,    ToolKind::Eraser, ToolKind::Line,
                               ToolKind::Rectangle, ToolKind::Fill,   ToolKind::Picker,
                               ToolKind::Selection};

}  // namespace

// The second colour starts as the transparent one and is read from document_, because cells has
// already been moved from.
GlyphEditor::GlyphEditor(GlyphCells cells, ProjectSettings* settings)
    : document_(std::move(cells), settings),
      primary_(0),
      secondary_(document_.Cells.Transparent()) {
    tools_.push_back(std::make_unique<PencilTool>());
    tools_.push_back(std::make_unique<EraserTool>());
    tools_.push_back(std::make_unique<LineTool>());
    tools_.push_back(std::make_unique<RectangleTool>());
    tools_.push_back(std::make_unique<FillTool>());
    tools_.push_back(std::make_unique<PickerTool>());
    tools_.push_back(std::make_unique<SelectionTool>());
}

GlyphEditor::~GlyphEditor() = default;

// The selection and the last point are positions in the old cell, so they go with it. Naming the
// current character again keeps both, and an index past the last is ignored.
void GlyphEditor::SetCurrent(size_t k) {
    if (k < Cells().Count() && k != current_) {
        current_ = k;
        selection_.reset();
        lastPoint_.reset();
    }
}

// Other colours are snapped as the cells will store them, but the transparent colour must stay
// exact to be recognised: 0x0000FE would snap to 0x0000FF and no longer equal it.
void GlyphEditor::SetPrimary(uint32_t color) {
    primary_ = color == Cells().Transparent() ? color : GlyphColors::Snap(color);
}

void GlyphEditor::SetSecondary(uint32_t color) {
    secondary_ = color == Cells().Transparent() ? color : GlyphColors::Snap(color);
}

void GlyphEditor::SwapColors() {
    std::swap(primary_, secondary_);
}

void GlyphEditor::SetLevel(int level) {
    level_ = std::clamp(level, 0, GlyphColors::kMaxLevel);
}

// Stops at the ends through SetLevel: level 30 stepped by 5 becomes 31.
void GlyphEditor::StepLevel(int by) {
    SetLevel(level_ + by);
}

// A font without a mask has one layer to paint, so any choice becomes the strip.
void GlyphEditor::SetTarget(PaintTarget target) {
    target_ = Cells().Masked() ? target : PaintTarget::Strip;
}

// Lists the font's colours first, then the transparent colour, then the strip's pixels in the
// order they are first met. Comparing snapped values merges colours that look alike: 0x000001 and
// 0x000007 both become 0.
std::vector<uint32_t> GlyphEditor::StripColors(const std::vector<uint32_t>& fontColors) const {
    std::vector<uint32_t> colors;
    const auto add = [&](uint32_t color) {
        const uint32_t snapped = GlyphColors::Snap(color);
        if (std::find(colors.begin(), colors.end(), snapped) == colors.end()) {
            colors.push_back(snapped);
        }
    };
    for (uint32_t color : fontColors) {
        add(color);
    }
    add(Cells().Transparent());
    for (uint32_t pixel : Cells().Strip().Pixels) {
        add(pixel);
    }
    return colors;
}

// Refused during a stroke, so that Drag and Release reach the same tool that got the Press.
void GlyphEditor::SetTool(ToolKind tool) {
    if (!InStroke()) {
        tool_ = tool;
    }
}

// The value of the kind is the index into tools_, which ties the enum's order to the
// constructor's.
GlyphTool& GlyphEditor::ToolOf(ToolKind tool) {
    return *tools_[static_cast<size_t>(tool)];
}

// Folds ASCII lower case letters, so 'p' finds the tool whose key is 'P'; other characters are
// compared as they are.
std::optional<ToolKind> GlyphEditor::ToolForKey(char key) const {
    const char upper = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
    for (size_t i = 0; i < tools_.size(); ++i) {
        if (tools_[i]->Key() == upper) {
            return kKinds[i];
        }
    }
    return std::nullopt;
}

// The tool gets the editor itself and does its work by calling back into it.
void GlyphEditor::Press(CellPoint p, MouseButton button, bool shift) {
    ToolOf(tool_).Press(*this, p, button, shift);
}

void GlyphEditor::Drag(CellPoint p) {
    ToolOf(tool_).Drag(*this, p);
}

void GlyphEditor::Release(CellPoint p) {
    ToolOf(tool_).Release(*this, p);
}

// Takes the colour, the level or both, by the layers being painted. A layer that does not cover
// the point leaves its setting alone, so a pick in the mask's margin changes at most the level.
void GlyphEditor::Pick(CellPoint p) {
    const GlyphCells& cells = Cells();
    if (target_ != PaintTarget::Mask && cells.InStrip(current_, p.X, p.Y)) {
        SetPrimary(cells.Color(current_, p.X, p.Y));
    }
    if (target_ != PaintTarget::Strip && cells.InMask(current_, p.X, p.Y)) {
        SetLevel(cells.Level(current_, p.X, p.Y));
    }
}

// The results that an edit of k's plain glyph can alter. Must be taken before the edit is settled,
// since Settle overwrites them.
std::vector<std::pair<size_t, CellPixels>> GlyphEditor::ResultsAround(size_t k) const {
    std::vector<std::pair<size_t, CellPixels>> results;
    for (size_t j : CellsSharingColumns(document_.Cells.Layout(), k)) {
        results.emplace_back(j, document_.Cells.Take(j));
    }
    return results;
}

// Pairs each earlier result with what the result holds now, so Settle must have run before this.
// The plain pixels go with k's own entry alone, because the neighbours' plain glyphs were not
// edited.
void GlyphEditor::RecordResults(size_t k, std::vector<std::pair<size_t, CellPixels>> before,
                                CellPixels plainBefore, CellPixels plainAfter,
                                std::vector<CellChange::Cell>& cells) const {
    for (auto& [j, pixels] : before) {
        if (j == k) {
            cells.push_back({j, std::move(pixels), document_.Cells.Take(j), std::move(plainBefore),
                             std::move(plainAfter)});
        } else {
            // A neighbour sharing columns with k: its result is worked out again with k's.
            cells.push_back(
                {j, std::move(pixels), document_.Cells.Take(j), std::nullopt, std::nullopt});
        }
    }
}

// Keeps the cell as it is before painting, for RestoreStroke and for the comparison in EndStroke.
// Under effects the results around it are kept as well, because settling changes more than the
// painted cell.
void GlyphEditor::BeginStroke() {
    stroke_ = Cells().Take(current_);
    if (underEffects_) {
        resultStroke_ = ResultsAround(current_);
    }
}

// Puts the cell back but leaves the stroke open, so a shape can be drawn afresh at each drag
// position without traces of the last one.
void GlyphEditor::RestoreStroke() {
    if (stroke_) {
        Edited(current_).Put(current_, *stroke_);
    }
}

// Closes the stroke and records it under name, if the cell differs from the snapshot. Without an
// open stroke it does nothing, so callers may end one that never began.
void GlyphEditor::EndStroke(const std::string& name) {
    if (!stroke_) {
        return;
    }
    CellPixels before = std::move(*stroke_);
    // A moved-from optional still holds a value, so without the reset the stroke would stay open.
    stroke_.reset();
    std::optional<std::vector<std::pair<size_t, CellPixels>>> resultBefore =
        std::move(resultStroke_);
    resultStroke_.reset();
    // Has to come before the results are read below; until then they show the cell as it was
    // before the stroke.
    Settle();
    CellPixels after = Cells().Take(current_);
    if (after == before) {
        if (resultBefore) {
            // Nothing changed under the effects: the result stays as it was, even where it
            // was painted over by hand.
            for (const auto& [j, pixels] : *resultBefore) {
                document_.Cells.Put(j, pixels);
            }
        }
        return;
    }
    std::vector<CellChange::Cell> cells;
    if (resultBefore) {
        RecordResults(current_, std::move(*resultBefore), std::move(before), std::move(after),
                      cells);
    } else {
        // Painted straight into the result, so there are no plain pixels to record and no
        // neighbours to work out.
        cells.push_back(
            {current_, std::move(before), std::move(after), std::nullopt, std::nullopt});
    }
    history_.Record(std::make_unique<CellChange>(name, std::move(cells)));
}

// The way to the cells for writing: it notes k once in dirty_, and an edit made past it would not
// reach the result. Plain is set whenever underEffects_ is, which SetUnderEffects and Replace see
// to.
GlyphCells& GlyphEditor::Edited(size_t k) {
    if (!underEffects_) {
        return document_.Cells;
    }
    if (std::find(dirty_.begin(), dirty_.end(), k) == dirty_.end()) {
        dirty_.push_back(k);
    }
    return *document_.Plain;
}

// Works out the noted cells from the plain glyphs and writes all the cells WithEffects returns,
// which can include neighbours. Without plain glyphs or a font there is nothing to work from, and
// the notes are dropped.
void GlyphEditor::Settle() {
    if (!document_.Plain || font_ == nullptr) {
        dirty_.clear();
        return;
    }
    for (size_t k : dirty_) {
        for (const auto& [j, pixels] : WithEffects(*font_, *document_.Plain, k)) {
            document_.Cells.Put(j, pixels);
        }
    }
    dirty_.clear();
}

// Settles first, so edits under the effects that are still pending show in what the caller reads.
const GlyphCells& GlyphEditor::Result() {
    Settle();
    return document_.Cells;
}

// Takes the glyphs before their effects and the font whose effects apply. The layout is checked
// before anything changes, so a throw leaves the editor as it was. The font is kept by address and
// read later, so it must outlive its use here.
void GlyphEditor::SetPlain(GlyphCells plain, const Lettrix& font) {
    if (!SameLayout(plain.Layout(), document_.Cells.Layout())) {
        throw AppError(ErrorNumber::InvalidPicture, "GlyphEditor",
                       "Invalid picture: the glyphs before their effects do not have the "
                       "font's cells; generate the bitmaps again");
    }
    stroke_.reset();
    resultStroke_.reset();
    dirty_.clear();
    document_.Plain = std::move(plain);
    font_ = &font;
    // Needs both Plain and font_ in place, since it compares results worked out from them.
    document_.PlainEffects = EffectsShown();
}

// Edits under the effects need plain glyphs, so turning this on without them is refused, as is any
// switch during a stroke, whose snapshot belongs to the layer it began on.
void GlyphEditor::SetUnderEffects(bool under) {
    if (InStroke() || (under && !document_.Plain)) {
        return;
    }
    if (under != underEffects_) {
        underEffects_ = under;
        selection_.reset();
        lastPoint_.reset();
    }
}

// Works k out afresh and compares it with the stored result without changing either; with nothing
// to compare it answers true. Relies on the first entry from WithEffects being k's own cell.
bool GlyphEditor::ResultAgrees(size_t k) const {
    if (!document_.Plain || font_ == nullptr || k >= document_.Cells.Count()) {
        return true;
    }
    return WithEffects(*font_, *document_.Plain, k).front().second == document_.Cells.Take(k);
}

// Looks for one cell that the font's effects alter and whose stored result is exactly what they
// give; that is enough to name them. If no such cell is found, the answer is nothing, meaning
// unknown.
std::optional<EffectSettings> GlyphEditor::EffectsShown() const {
    if (!document_.Plain || font_ == nullptr) {
        return std::nullopt;
    }
    for (size_t k = 0; k < document_.Plain->Count(); ++k) {
        const CellPixels plain = document_.Plain->Take(k);
        const CellPixels worked = WithEffects(*font_, *document_.Plain, k).front().second;
        // A cell the effects leave alone says nothing of which effects made the result.
        if (worked != plain) {
            // A mismatch does not end the search: that cell may have been painted over by hand
            // while others still agree.
            if (worked == document_.Cells.Take(k)) {
                return font_->Effects;
            }
        }
    }
    return std::nullopt;
}

bool GlyphEditor::EffectsDiffer() const {
    if (!document_.Plain || font_ == nullptr) {
        return false;
    }
    // An empty optional is unequal to any settings, so unknown effects count as different.
    return document_.PlainEffects != font_->Effects;
}

// Works out all results with the font's present effects and records the cells that changed as one
// step. Painting done by hand on a result is replaced by this, and undo brings it back.
void GlyphEditor::WorkOutEffectsAgain() {
    if (!document_.Plain || font_ == nullptr || InStroke()) {
        return;
    }
    // Pending edits go into the result first, so they are part of the state before and not of this
    // change.
    Settle();
    std::vector<CellChange::Cell> changed;
    const size_t count = document_.Cells.Count();
    std::vector<CellPixels> before;
    before.reserve(count);
    // All cells are kept before the first is written, because working out one cell can write its
    // neighbours too.
    for (size_t k = 0; k < count; ++k) {
        before.push_back(document_.Cells.Take(k));
    }
    for (size_t k = 0; k < count; ++k) {
        for (const auto& [j, pixels] : WithEffects(*font_, *document_.Plain, k)) {
            document_.Cells.Put(j, pixels);
        }
    }
    // Compared in a pass of its own, since a later cell may still have written into an earlier one
    // above.
    for (size_t k = 0; k < count; ++k) {
        CellPixels after = document_.Cells.Take(k);
        if (after != before[k]) {
            changed.push_back(
                {k, std::move(before[k]), std::move(after), std::nullopt, std::nullopt});
        }
    }
    const std::optional<EffectSettings> effectsBefore = document_.PlainEffects;
    // Set even if no pixel changes, so that EffectsDiffer stops reporting a difference.
    document_.PlainEffects = font_->Effects;
    if (changed.empty()) {
        return;  // the results already were what the effects give: nothing to undo
    }
    history_.Record(std::make_unique<EffectsRecompute>(
        current_, CellChange("Work out the effects again", std::move(changed)), effectsBefore,
        font_->Effects));
}

// Tells whether painting reaches the mask (true) or the strip (false); a target that is neither
// Strip nor Mask reaches both.
bool GlyphEditor::Paints(bool mask) const {
    if (mask) {
        return Cells().Masked() && target_ != PaintTarget::Strip;
    }
    return target_ != PaintTarget::Mask;
}

// Writes one point to the layers being painted, and each layer ignores a point outside its own
// cell. On both layers a transparent colour also sets level 0: with level 31, black writes black
// and 31, while the transparent colour writes itself and 0.
void GlyphEditor::Plot(CellPoint p, bool secondary) {
    const uint32_t color = secondary ? secondary_ : primary_;
    // Both sides are snapped, so a colour differing only in the bits the console drops counts as
    // transparent.
    const bool transparent = GlyphColors::Snap(color) == GlyphColors::Snap(Cells().Transparent());
    if (Paints(false)) {
        Edited(current_).SetColor(current_, p.X, p.Y, color);
    }
    if (Paints(true)) {
        // Painting the mask alone, the right button clears.
        const int level =
            target_ == PaintTarget::Mask ? (secondary ? 0 : level_) : (transparent ? 0 : level_);
        Edited(current_).SetLevel(current_, p.X, p.Y, level);
    }
}

void GlyphEditor::Erase(CellPoint p) {
    if (Paints(false)) {
        Edited(current_).SetColor(current_, p.X, p.Y, Cells().Transparent());
    }
    if (Paints(true)) {
        Edited(current_).SetLevel(current_, p.X, p.Y, 0);
    }
}

// Fills the area of equal value connected to start through the four sides, not diagonally. The
// mask's levels bound it when the mask alone is painted, otherwise the strip's colours do, and
// then the fill stays inside the strip cell even if Plot also writes the mask.
void GlyphEditor::Fill(CellPoint start, bool secondary) {
    const GlyphCells& cells = Cells();
    const size_t k = current_;
    const bool onMask = target_ == PaintTarget::Mask;
    const auto inside = [&](CellPoint p) {
        return onMask ? cells.InMask(k, p.X, p.Y) : cells.InStrip(k, p.X, p.Y);
    };
    if (!inside(start)) {
        return;
    }
    const auto value = [&](CellPoint p) -> int64_t {
        // Snapped so that strip pixels which look the same join one area even if their stored
        // values differ.
        return onMask ? cells.Level(k, p.X, p.Y) : GlyphColors::Snap(cells.Color(k, p.X, p.Y));
    };
    const int64_t from = value(start);
    const CellRect area = CellArea(k);
    std::vector<char> seen(static_cast<size_t>(area.Width) * area.Height, 0);
    const auto seenAt = [&](CellPoint p) -> char& {
        // The area can start at negative positions, so its origin is taken off: with X -2, Y -1
        // and width 14, point (0, 0) has index 1 * 14 + 2 = 16.
        return seen[static_cast<size_t>(p.Y - area.Y) * area.Width + (p.X - area.X)];
    };
    std::vector<CellPoint> region;
    std::vector<CellPoint> todo{start};
    seenAt(start) = 1;
    while (!todo.empty()) {
        const CellPoint p = todo.back();
        todo.pop_back();
        region.push_back(p);
        const CellPoint next[] = {{p.X + 1, p.Y}, {p.X - 1, p.Y}, {p.X, p.Y + 1}, {p.X, p.Y - 1}};
        for (CellPoint n : next) {
            // The bounds test has to come first, because seenAt indexes the vector unchecked.
            if (area.Contains(n) && !seenAt(n) && inside(n) && value(n) == from) {
                // Marked when queued, not when taken out, so a pixel reached from two sides is
                // queued once. The marks also end the walk when the fill colour equals the old
                // one.
                seenAt(n) = 1;
                todo.push_back(n);
            }
        }
    }
    for (CellPoint p : region) {
        Plot(p, secondary);
    }
}

// Covers strip and mask cell together: a left edge of -2 and a right edge of 12 give X -2 and
// width 14.
CellRect GlyphEditor::CellArea(size_t k) const {
    const GlyphCells& cells = Cells();
    return {cells.Left(k), cells.Top(), cells.Right(k) - cells.Left(k),
            cells.Bottom() - cells.Top()};
}

// Cuts the rectangle to the cell's area; one that lies wholly outside clears the selection.
void GlyphEditor::Select(const CellRect& rect) {
    const CellRect cut = rect.Intersected(CellArea(current_));
    if (cut.Empty()) {
        selection_.reset();
    } else {
        selection_ = cut;
    }
}

void GlyphEditor::SelectAll() {
    Select(CellArea(current_));
}

// Takes the selection, or the whole cell area without one. Points a layer does not cover, and
// layers not being painted, keep the clip's -1, so pasting leaves those pixels alone.
GlyphClip GlyphEditor::Copy() const {
    const CellRect rect = selection_ ? *selection_ : CellArea(current_);
    const GlyphCells& cells = Cells();
    GlyphClip clip(rect.Width, rect.Height);
    clip.X = rect.X;
    clip.Y = rect.Y;
    for (int y = 0; y < rect.Height; ++y) {
        for (int x = 0; x < rect.Width; ++x) {
            const int cx = rect.X + x;
            const int cy = rect.Y + y;
            if (Paints(false) && cells.InStrip(current_, cx, cy)) {
                clip.Colors[clip.Index(x, y)] = cells.Color(current_, cx, cy);
            }
            if (Paints(true) && cells.InMask(current_, cx, cy)) {
                clip.Levels[clip.Index(x, y)] = cells.Level(current_, cx, cy);
            }
        }
    }
    return clip;
}

void GlyphEditor::ClearArea(size_t k, const CellRect& rect) {
    for (int y = rect.Y; y < rect.Y + rect.Height; ++y) {
        for (int x = rect.X; x < rect.X + rect.Width; ++x) {
            if (Paints(false)) {
                Edited(k).SetColor(k, x, y, Cells().Transparent());
            }
            if (Paints(true)) {
                Edited(k).SetLevel(k, x, y, 0);
            }
        }
    }
}

// Puts the clip's top-left corner at (left, top), which may be negative. What falls outside the
// cell is dropped by the setters.
void GlyphEditor::PutClip(size_t k, const GlyphClip& clip, int left, int top) {
    for (int y = 0; y < clip.Height; ++y) {
        for (int x = 0; x < clip.Width; ++x) {
            const int64_t color = clip.Colors[clip.Index(x, y)];
            const int level = clip.Levels[clip.Index(x, y)];
            if (color >= 0 && Paints(false)) {
                Edited(k).SetColor(k, left + x, top + y, static_cast<uint32_t>(color));
            }
            if (level >= 0 && Paints(true)) {
                Edited(k).SetLevel(k, left + x, top + y, level);
            }
        }
    }
}

GlyphClip GlyphEditor::Cut() {
    // Copied first, since the deletion blanks the same pixels.
    GlyphClip clip = Copy();
    DeleteSelection();
    return clip;
}

// Blanks the selection, or the whole cell area without one, in the layers being painted. Being one
// stroke, it is one undo step, and none if the area was already blank.
void GlyphEditor::DeleteSelection() {
    const CellRect rect = selection_ ? *selection_ : CellArea(current_);
    BeginStroke();
    ClearArea(current_, rect);
    EndStroke("Delete");
}

// Lifts the selected pixels before the stroke starts. Without a selection no stroke opens, and the
// drag and end calls that follow do nothing.
void GlyphEditor::BeginSelectionDrag() {
    if (!selection_) {
        return;
    }
    lifted_ = Copy();
    liftedFrom_ = *selection_;
    BeginStroke();
}

// The offset counts from where the drag began, not from the last call: (1, 0) followed by (3, 0)
// leaves the pixels 3 to the right, not 4.
void GlyphEditor::DragSelection(int dx, int dy) {
    if (!InStroke() || lifted_.Empty()) {
        return;
    }
    // Starts again from the untouched cell, which brings back what the last position covered.
    // Clearing must come before putting, or an overlap of old and new place would be wiped.
    RestoreStroke();
    ClearArea(current_, liftedFrom_);
    PutClip(current_, lifted_, liftedFrom_.X + dx, liftedFrom_.Y + dy);
    selection_ =
        CellRect{liftedFrom_.X + dx, liftedFrom_.Y + dy, liftedFrom_.Width, liftedFrom_.Height};
}

void GlyphEditor::EndSelectionDrag() {
    // Emptied so that DragSelection does nothing during a later stroke of another kind.
    lifted_ = GlyphClip();
    EndStroke("Move selection");
}

void GlyphEditor::MoveSelection(int dx, int dy) {
    if (!selection_ || InStroke()) {
        return;
    }
    BeginSelectionDrag();
    DragSelection(dx, dy);
    EndSelectionDrag();
}

// With a selection the clip goes to its top-left corner in the current character, and characters
// is not used; the selection's size does not crop the clip. Without one it goes to the place it
// was copied from, in each of the given characters.
void GlyphEditor::Paste(const GlyphClip& clip, const std::vector<size_t>& characters) {
    if (clip.Empty()) {
        return;
    }
    if (selection_) {
        const CellRect at = *selection_;
        BeginStroke();
        PutClip(current_, clip, at.X, at.Y);
        EndStroke("Paste");
        // The selection now frames what was pasted: a 4x3 clip pasted at (2, 1) selects {2, 1, 4,
        // 3}.
        selection_ = CellRect{at.X, at.Y, clip.Width, clip.Height};
        return;
    }
    ChangeCells(characters, "Paste", [&](size_t k) { PutClip(k, clip, clip.X, clip.Y); });
}

// Turns a picture into a clip that starts at (0, 0). For a masked font, pixels of the transparent
// colour get level 0 and all others the current level; without a mask the levels stay -1.
GlyphClip GlyphEditor::ClipOfImage(const PixelImage& image) const {
    GlyphClip clip(image.Width, image.Height);
    const uint32_t transparent = GlyphColors::Snap(Cells().Transparent());
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            const uint32_t color = GlyphColors::Snap(image.At(x, y));
            clip.Colors[clip.Index(x, y)] = color;
            if (Cells().Masked()) {
                clip.Levels[clip.Index(x, y)] = color == transparent ? 0 : level_;
            }
        }
    }
    return clip;
}

PixelImage GlyphEditor::CellImage() const {
    return Cells().Take(current_).Strip;
}

// Runs change on each character and records all that differ as one history entry. Indexes past the
// last are skipped. Each character is settled before the next, so a shared neighbour can appear
// more than once, each time starting from its latest result. An index given twice is changed
// twice, so a flip would cancel itself.
template <class Change>
void GlyphEditor::ChangeCells(const std::vector<size_t>& characters, const std::string& name,
                              Change change) {
    std::vector<CellChange::Cell> changed;
    for (size_t k : characters) {
        if (k >= Cells().Count()) {
            continue;
        }
        CellPixels before = Cells().Take(k);
        std::vector<std::pair<size_t, CellPixels>> resultBefore;
        if (underEffects_) {
            resultBefore = ResultsAround(k);
        }
        change(k);
        CellPixels after = Cells().Take(k);
        if (after == before) {
            // Nothing to work out again: the result keeps what it holds.
            dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), k), dirty_.end());
            continue;
        }
        if (underEffects_) {
            // The results must be worked out before RecordResults reads them as the state after.
            Settle();
            RecordResults(k, std::move(resultBefore), std::move(before), std::move(after), changed);
        } else {
            changed.push_back({k, std::move(before), std::move(after), std::nullopt, std::nullopt});
        }
    }
    if (!changed.empty()) {
        history_.Record(std::make_unique<CellChange>(name, std::move(changed)));
    }
}

namespace {

// Moves an image's pixels, filling what is uncovered; what leaves it is cut off.
PixelImage Shifted(const PixelImage& image, int dx, int dy, uint32_t fill) {
    PixelImage out(image.Width, image.Height, fill);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            // Shifted by 1, column 3 of a 4 wide image falls outside and is lost, while column 0
            // keeps the fill.
            if (out.Contains(x + dx, y + dy)) {
                out.Set(x + dx, y + dy, image.At(x, y));
            }
        }
    }
    return out;
}

// Mirrors about the image's own middle: in a width of 5, column 0 goes to 4 and column 2 stays. An
// empty image, such as the mask of an unmasked font, stays empty.
PixelImage Flipped(const PixelImage& image, bool horizontal) {
    PixelImage out(image.Width, image.Height);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            out.Set(horizontal ? image.Width - 1 - x : x, horizontal ? y : image.Height - 1 - y,
                    image.At(x, y));
        }
    }
    return out;
}

}  // namespace

// Moves strip and mask by the same amount, whatever layer is being painted, so they stay aligned.
void GlyphEditor::Shift(const std::vector<size_t>& characters, int dx, int dy) {
    ChangeCells(characters, "Shift", [&](size_t k) {
        const CellPixels blank = Cells().Blank(k);
        CellPixels pixels = Cells().Take(k);
        pixels.Strip = Shifted(pixels.Strip, dx, dy, Cells().Transparent());
        if (Cells().Masked()) {
            // The uncovered part gets the blank cell's grey, as level 0 depends on InvertMask; a
            // mask cell without pixels has none to read.
            pixels.Mask =
                Shifted(pixels.Mask, dx, dy, blank.Mask.Pixels.empty() ? 0 : blank.Mask.At(0, 0));
        }
        Edited(k).Put(k, pixels);
    });
}

void GlyphEditor::FlipHorizontal(const std::vector<size_t>& characters) {
    ChangeCells(characters, "Flip horizontally", [&](size_t k) {
        CellPixels pixels = Cells().Take(k);
        pixels.Strip = Flipped(pixels.Strip, true);
        pixels.Mask = Flipped(pixels.Mask, true);
        Edited(k).Put(k, pixels);
    });
}

void GlyphEditor::FlipVertical(const std::vector<size_t>& characters) {
    ChangeCells(characters, "Flip vertically", [&](size_t k) {
        CellPixels pixels = Cells().Take(k);
        pixels.Strip = Flipped(pixels.Strip, false);
        pixels.Mask = Flipped(pixels.Mask, false);
        Edited(k).Put(k, pixels);
    });
}

// Blanks both layers whatever the paint target is, unlike DeleteSelection.
void GlyphEditor::Clear(const std::vector<size_t>& characters) {
    ChangeCells(characters, "Clear", [&](size_t k) { Edited(k).Put(k, Cells().Blank(k)); });
}

// A character that other does not have stays as it is and is not recorded; cells of another size
// are cut to fit by Put.
void GlyphEditor::TakeFrom(const GlyphCells& other, const std::vector<size_t>& characters,
                           const std::string& name) {
    ChangeCells(characters, name, [&](size_t k) {
        if (k < other.Count()) {
            Edited(k).Put(k, other.Take(k));
        }
    });
}

std::optional<CharSpacing> GlyphEditor::Spacing(unsigned char byte) const {
    if (document_.Settings == nullptr) {
        return std::nullopt;
    }
    const auto found = document_.Settings->Spacing.find(byte);
    if (found == document_.Settings->Spacing.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Does nothing without a project or when the value stays the same, so no empty undo step arises.
// The setting is changed first and then recorded, as with pixel edits.
void GlyphEditor::SetSpacing(size_t k, unsigned char byte, std::optional<CharSpacing> spacing) {
    const std::optional<CharSpacing> before = Spacing(byte);
    if (document_.Settings == nullptr || before == spacing) {
        return;
    }
    SpacingChange::Apply(*document_.Settings, byte, spacing);
    history_.Record(std::make_unique<SpacingChange>(k, byte, before, spacing));
}

FixedWidth GlyphEditor::Fixed() const {
    return document_.Settings == nullptr ? FixedWidth::None : document_.Settings->Fixed;
}

void GlyphEditor::SetFixed(FixedWidth fixed) {
    const FixedWidth before = Fixed();
    if (document_.Settings == nullptr || before == fixed) {
        return;
    }
    document_.Settings->Fixed = fixed;
    history_.Record(std::make_unique<FixedWidthChange>(current_, before, fixed));
}

// Refused during a stroke, whose snapshot would no longer fit the cell. Otherwise the editor moves
// to the character the step belongs to, so the user sees what changed.
std::optional<size_t> GlyphEditor::Undo() {
    if (InStroke()) {
        return std::nullopt;
    }
    const std::optional<size_t> k = history_.Undo(document_);
    if (k) {
        SetCurrent(*k);
    }
    return k;
}

std::optional<size_t> GlyphEditor::Redo() {
    if (InStroke()) {
        return std::nullopt;
    }
    const std::optional<size_t> k = history_.Redo(document_);
    if (k) {
        SetCurrent(*k);
    }
    return k;
}

// Swaps in new cells and plain glyphs, dropping an open stroke and the selection, which belong to
// the old ones.
void GlyphEditor::Replace(GlyphCells cells, std::optional<GlyphCells> plain) {
    stroke_.reset();
    resultStroke_.reset();
    dirty_.clear();
    selection_.reset();
    document_.Cells = std::move(cells);
    document_.Plain = std::move(plain);
    // Comes after both assignments, because it compares the new result with the new plain glyphs.
    document_.PlainEffects = EffectsShown();
    // Without plain glyphs, editing falls back to the result; Edited relies on this.
    underEffects_ = underEffects_ && document_.Plain.has_value();
    if (current_ >= Cells().Count()) {
        current_ = 0;
    }
}
