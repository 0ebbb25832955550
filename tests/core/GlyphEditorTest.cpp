/*
 * Drives a glyph editor with simulated mouse strokes and commands on a small two-character font,
 * then checks the pixels, mask levels, selection, history and spacing that result. Most cases
 * build blank cells from one layout, replay a gesture through Stroke, and compare the cells as
 * rows of characters, so a failure prints as a picture. Colour and mask level live in separate
 * bitmaps with separate geometry, and many tests read both after one action. The order of calls
 * matters, since tool, colours, level, target, selection and current character stay set in the
 * editor from one stroke to the next. The last tests check the five-bit colour helpers, the layout
 * computed from a font, and spacing edits made through a settings object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/AppError.h"
#include "model/GlyphCells.h"
#include "model/GlyphColors.h"
#include "model/GlyphEditor.h"
#include "model/Lettrix.h"
#include "support/ErrorNumberOf.h"
#include "support/MeasuringFake.h"

namespace {

using Picture = std::vector<std::string>;

constexpr uint32_t kTrans = 0x00FF00;
constexpr uint32_t kInk = 0x000000;
constexpr uint32_t kRed = 0x0000FF;

// Two characters 5 and 4 pixels wide, 5 rows high; with a mask, every mask cell is 2 pixels
// wider and 2 rows taller, its own pixel one column right and one row down of the strip's.
CellLayout TestLayout(bool masked) {
    // The strip is 9 pixels wide in all and the mask 13. Strip pixel (0, 0) of a character
    // therefore sits at column 1, row 1 of its mask cell, and the mask of the first one spans x
    // from -1 to 5.
    CellLayout layout;
    layout.Strip = {{0, 5}, {5, 4}};
    layout.StripHeight = 5;
    layout.TransColor = static_cast<int32_t>(kTrans);
    layout.Masked = masked;
    layout.InvertMask = true;
    if (masked) {
        layout.Mask = {{0, 7}, {7, 6}};
        layout.MaskHeight = 7;
        layout.MaskDX = 1;
        layout.MaskDY = 1;
    }
    return layout;
}

GlyphCells BlankCells(bool masked) {
    const CellLayout layout = TestLayout(masked);
    PixelImage strip(layout.StripWidth(), layout.StripHeight, kTrans);
    // With an inverted mask, level 0 is stored as white. A mask filled with zeros would read as
    // level 31 everywhere, so the blank value has to come from MaskPixelOf, with the same
    // inversion as TestLayout sets.
    PixelImage mask(layout.MaskWidth(), layout.MaskHeight,
                    masked ? GlyphColors::MaskPixelOf(0, true) : 0);
    return GlyphCells(layout, strip, mask);
}

// The strip cell: '.' transparent, '#' ink, 'r' red, '?' anything else.
Picture StripArt(const GlyphEditor& editor, size_t k) {
    const GlyphCells& cells = editor.Cells();
    Picture art;
    for (int y = 0; y < cells.Height(); ++y) {
        std::string row;
        for (int x = 0; x < cells.Width(k); ++x) {
            // Red is compared through Snap because painted colours are stored with five
            // significant bits a component. Ink and transparent are compared as they are.
            const uint32_t c = cells.Color(k, x, y);
            row += c == kTrans ? '.' : c == kInk ? '#' : c == GlyphColors::Snap(kRed) ? 'r' : '?';
        }
        art.push_back(row);
    }
    return art;
}

// The mask cell, in strip cell coordinates from (-1, -1): '.' level 0, '#' 31, 'a'+n level n.
Picture MaskArt(const GlyphEditor& editor, size_t k) {
    const GlyphCells& cells = editor.Cells();
    Picture art;
    // Row and column in the returned picture are one more than the strip coordinates: the pixel at
    // (4, 4) appears in row 5, column 5. The expectations below index rows this way.
    for (int y = cells.Top(); y < cells.Bottom(); ++y) {
        std::string row;
        for (int x = cells.Left(k); x < cells.Right(k); ++x) {
            const int level = cells.Level(k, x, y);
            // Level 12 prints as 'm'. Letters reach only to level 25 ('z'), so tests that need a
            // readable picture should stay at or below that, or use 31.
            row += level == 0 ? '.' : level == 31 ? '#' : static_cast<char>('a' + level);
        }
        art.push_back(row);
    }
    return art;
}

// Replays one gesture: the first point is the press, the last the release, those between are
// drags. The list must not be empty. A single point is pressed and released in place.
void Stroke(GlyphEditor& editor, std::vector<CellPoint> points,
            MouseButton button = MouseButton::Left, bool shift = false) {
    editor.Press(points.front(), button, shift);
    // The last point is left out of the drags, so with two points there is no drag at all and the
    // release itself has to carry the paint to the end.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        editor.Drag(points[i]);
    }
    editor.Release(points.back());
}

// One row of the table: a gesture run on a fresh editor and the picture expected in character 0.
// The name is printed when the row fails.
struct ToolCase {
    const char* name;
    std::function<void(GlyphEditor&)> act;
    Picture cell;
};

TEST(GlyphEditorTest, EveryToolOnAFixtureCell) {
    const auto use = [](GlyphEditor& e, ToolKind tool) { e.SetTool(tool); };
    const ToolCase cases[] = {
        {"pencil drag leaves no gaps",
         [&](GlyphEditor& e) {
             Stroke(e, {{0, 0}, {4, 0}});
         },
         {"#####", ".....", ".....", ".....", "....."}},
        {"pencil paints twice without toggling",
         [&](GlyphEditor& e) {
             Stroke(e, {{1, 1}, {1, 1}});
             Stroke(e, {{1, 1}, {1, 1}});
         },
         {".....", ".#...", ".....", ".....", "....."}},
        {"pencil right button paints the transparent colour",
         [&](GlyphEditor& e) {
             Stroke(e, {{0, 2}, {4, 2}});
             // The secondary colour is not set anywhere in this table, so this row also pins its
             // default to the transparent colour.
             Stroke(e, {{2, 2}, {2, 2}}, MouseButton::Right);
         },
         {".....", ".....", "##.##", ".....", "....."}},
        {"shift+click draws a line from the last point",
         [&](GlyphEditor& e) {
             Stroke(e, {{0, 0}, {0, 0}});
             // The line runs from (0, 0), where the previous stroke ended, to (4, 4). Without
             // shift only the two end pixels would be ink.
             Stroke(e, {{4, 4}, {4, 4}}, MouseButton::Left, true);
         },
         {"#....", ".#...", "..#..", "...#.", "....#"}},
        {"eraser clears with either button",
         [&](GlyphEditor& e) {
             Stroke(e, {{0, 1}, {4, 1}});
             use(e, ToolKind::Eraser);
             Stroke(e, {{1, 1}, {3, 1}});
         },
         {".....", "#...#", ".....", ".....", "....."}},
        {"line follows the pointer and keeps only its last shape",
         [&](GlyphEditor& e) {
             use(e, ToolKind::Line);
             // The drag to (4, 0) would give a diagonal. Releasing at (4, 4) replaces it with the
             // bottom row, so no pixel of the preview may remain.
             Stroke(e, {{0, 4}, {4, 0}, {4, 4}});
         },
         {".....", ".....", ".....", ".....", "#####"}},
        {"shift+click line starts at the last point",
         [&](GlyphEditor& e) {
             use(e, ToolKind::Line);
             Stroke(e, {{0, 0}, {0, 0}});
             Stroke(e, {{0, 3}, {0, 3}}, MouseButton::Left, true);
         },
         {"#....", "#....", "#....", "#....", "....."}},
        {"rectangle outline",
         [&](GlyphEditor& e) {
             use(e, ToolKind::Rectangle);
             // Pressed at the lower right and released at the upper left, which checks that the
             // corners are put in order. The centre (2, 2) stays transparent because only the
             // outline is drawn.
             Stroke(e, {{3, 3}, {1, 1}});
         },
         {".....", ".###.", ".#.#.", ".###.", "....."}},
        {"fill stops at another colour",
         [&](GlyphEditor& e) {
             Stroke(e, {{2, 0}, {2, 4}});
             use(e, ToolKind::Fill);
             // Column 2 is a wall of ink. The fill from (0, 0) takes columns 0 and 1 and must not
             // reach columns 3 and 4.
             Stroke(e, {{0, 0}, {0, 0}});
         },
         {"###..", "###..", "###..", "###..", "###.."}},
        {"fill with the right button",
         [&](GlyphEditor& e) {
             use(e, ToolKind::Fill);
             Stroke(e, {{0, 0}, {0, 0}});
             Stroke(e, {{0, 0}, {0, 0}}, MouseButton::Right);
         },
         {".....", ".....", ".....", ".....", "....."}},
        {"picker takes the colour painted next",
         [&](GlyphEditor& e) {
             e.SetPrimary(kRed);
             Stroke(e, {{0, 0}, {0, 0}});
             // Ink is set again before picking, so the last pixel can be red only if the picker
             // changed the primary colour.
             e.SetPrimary(kInk);
             use(e, ToolKind::Picker);
             Stroke(e, {{0, 0}, {0, 0}});
             use(e, ToolKind::Pencil);
             Stroke(e, {{4, 4}, {4, 4}});
         },
         {"r....", ".....", ".....", ".....", "....r"}},
        {"swapped colours",
         [&](GlyphEditor& e) {
             Stroke(e, {{0, 0}, {4, 0}});
             e.SwapColors();
             // After the swap the left button paints transparent and clears (1, 0). The right
             // button paints ink, so (3, 0) stays as it was.
             Stroke(e, {{1, 0}, {1, 0}});
             Stroke(e, {{3, 0}, {3, 0}}, MouseButton::Right);
         },
         {"#.###", ".....", ".....", ".....", "....."}},
        {"paint outside the cell is cut off",
         [&](GlyphEditor& e) {
             Stroke(e, {{-2, 2}, {6, 2}});
         },
         {".....", ".....", "#####", ".....", "....."}},
    };
    for (const ToolCase& c : cases) {
        // Each row gets its own editor, so a tool or swapped colours from one row cannot leak into
        // the next.
        GlyphEditor editor(BlankCells(false));
        editor.SetPrimary(kInk);
        c.act(editor);
        EXPECT_EQ(StripArt(editor, 0), c.cell) << c.name;
        // Character 1 starts at strip column 5, right beside character 0. An unclipped write at x
        // = 6 would land in its column 1, which this check would show.
        EXPECT_EQ(StripArt(editor, 1), Picture(5, "....")) << c.name << ": the neighbour";
    }
}

TEST(GlyphEditorTest, MaskedFontPaintsColourAndLevelTogether) {
    GlyphEditor editor(BlankCells(true));
    editor.SetPrimary(kInk);
    // No level has been set yet, so the '#' marks in the mask picture also pin the starting level
    // to 31.
    Stroke(editor, {{0, 0}, {1, 0}});
    editor.SetLevel(12);
    Stroke(editor, {{4, 4}, {4, 4}});
    EXPECT_EQ(StripArt(editor, 0), Picture({"##...", ".....", ".....", ".....", "....#"}));
    EXPECT_EQ(MaskArt(editor, 0), Picture({".......", ".##....", ".......", ".......", ".......",
                                           ".....m.", "......."}));

    editor.SetTool(ToolKind::Eraser);
    // The target is still the default, so the eraser clears the colour and the level of the pixel
    // together.
    Stroke(editor, {{0, 0}, {0, 0}});
    EXPECT_EQ(StripArt(editor, 0)[0], ".#...");
    EXPECT_EQ(MaskArt(editor, 0)[1], "..#....");

    // The mask alone: its margin outside the strip cell can be painted, the strip stays.
    editor.SetTool(ToolKind::Pencil);
    editor.SetTarget(PaintTarget::Mask);
    editor.SetLevel(31);
    // The point (-1, -1) exists only in the mask cell, in its top left corner. The strip has no
    // pixel there.
    Stroke(editor, {{-1, -1}, {-1, -1}});
    // With the mask as target the right button paints level 0, while the ink at (1, 0) in the
    // strip stays.
    Stroke(editor, {{1, 0}, {1, 0}}, MouseButton::Right);
    EXPECT_EQ(StripArt(editor, 0)[0], ".#...");
    EXPECT_EQ(MaskArt(editor, 0)[0], "#......");
    EXPECT_EQ(MaskArt(editor, 0)[1], ".......");

    // The picker reads the level; the strip alone keeps the mask.
    editor.SetLevel(3);
    // Level 3 was set just before, so reading 31 afterwards proves that it came from the mask
    // pixel.
    editor.Pick({-1, -1});
    EXPECT_EQ(editor.Level(), 31);
    editor.SetTarget(PaintTarget::Strip);
    editor.SetLevel(5);
    Stroke(editor, {{2, 2}, {2, 2}});
    EXPECT_EQ(StripArt(editor, 0)[2], "..#..");
    EXPECT_EQ(MaskArt(editor, 0)[3], ".......");
    EXPECT_EQ(editor.History().UndoName(), "Pencil");
}

TEST(GlyphEditorTest, SelectionMovesWithMouseAndArrowsAndIsCutAtTheEdge) {
    GlyphEditor editor(BlankCells(true));
    editor.SetPrimary(kInk);
    Stroke(editor, {{1, 1}, {2, 1}});
    editor.SetTool(ToolKind::Selection);
    // Both corners belong to the selection: from (1, 1) to (2, 2) gives a width and height of 2.
    Stroke(editor, {{1, 1}, {2, 2}});
    ASSERT_TRUE(editor.Selection());
    EXPECT_EQ(*editor.Selection(), (CellRect{1, 1, 2, 2}));

    // The offset is measured from the press to the release, not added up over the drags: (1, 1) to
    // (2, 3) is (1, 2), whatever (3, 3) did in between.
    Stroke(editor, {{1, 1}, {3, 3}, {2, 3}});  // dragged inside: moved by (1, 2)
    EXPECT_EQ(StripArt(editor, 0), Picture({".....", ".....", ".....", "..##.", "....."}));
    EXPECT_EQ(MaskArt(editor, 0)[4], "...##..");
    EXPECT_EQ(MaskArt(editor, 0)[2], ".......");
    EXPECT_EQ(*editor.Selection(), (CellRect{2, 3, 2, 2}));

    // The ink at x = 2 and 3 moves to 4 and 5. The strip cell ends at 4, but the mask cell reaches
    // 5.
    editor.MoveSelection(2, 0);  // the arrow keys: the right column leaves the cell
    EXPECT_EQ(StripArt(editor, 0)[3], "....#");
    EXPECT_EQ(MaskArt(editor, 0)[4], ".....##");  // the mask cell is wider and keeps it

    // One undo for the arrow move and one for the mouse move. Making the selection is no step of
    // its own, so the pencil stroke is next.
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(StripArt(editor, 0)[1], ".##..");
    EXPECT_EQ(editor.History().UndoName(), "Pencil");

    // Ctrl+A takes the whole area of both cells; delete clears it.
    editor.SelectAll();
    EXPECT_EQ(*editor.Selection(), (CellRect{-1, -1, 7, 7}));
    editor.DeleteSelection();
    EXPECT_EQ(StripArt(editor, 0)[1], ".....");
}

TEST(GlyphEditorTest, UndoAndRedoReturnTheSameBytesAndSelectTheCharacter) {
    GlyphEditor editor(BlankCells(true));
    const PixelImage strip = editor.Cells().Strip();
    const PixelImage mask = editor.Cells().Mask();
    editor.SetPrimary(kRed);
    // Three steps follow: a stroke on character 0, a fill on character 1 and a shift of both. The
    // undo checks below walk back through them in reverse.
    Stroke(editor, {{0, 0}, {3, 3}});
    editor.SetCurrent(1);
    editor.SetTool(ToolKind::Fill);
    Stroke(editor, {{0, 0}, {0, 0}});
    editor.Shift({0, 1}, 1, 0);
    const PixelImage editedStrip = editor.Cells().Strip();
    const PixelImage editedMask = editor.Cells().Mask();
    EXPECT_TRUE(editor.History().Modified());

    // The saved mark sits at the third step. Undoing away from it makes the font modified again,
    // and redoing back to it clears that.
    editor.History().MarkSaved();
    EXPECT_FALSE(editor.History().Modified());
    editor.SetCurrent(0);
    EXPECT_EQ(editor.Undo(), std::optional<size_t>(0));  // the shift, first of its two cells
    EXPECT_EQ(editor.Undo(), std::optional<size_t>(1));
    EXPECT_EQ(editor.Current(), 1u);
    EXPECT_EQ(editor.Undo(), std::optional<size_t>(0));
    EXPECT_EQ(editor.Undo(), std::nullopt);
    EXPECT_EQ(editor.Cells().Strip(), strip);
    EXPECT_EQ(editor.Cells().Mask(), mask);
    EXPECT_TRUE(editor.History().Modified());

    while (editor.Redo()) {
    }
    EXPECT_EQ(editor.Cells().Strip(), editedStrip);
    EXPECT_EQ(editor.Cells().Mask(), editedMask);
    EXPECT_FALSE(editor.History().Modified());

    // A new step after undoing drops the steps undone, and the saved state with them.
    editor.Undo();
    editor.SetCurrent(0);
    editor.SetTool(ToolKind::Pencil);
    Stroke(editor, {{4, 4}, {4, 4}});
    EXPECT_FALSE(editor.History().CanRedo());
    editor.Undo();
    // The history is three steps deep again, as it was when saved, but the third step is a
    // different one. Depth alone must not decide whether the font is modified.
    editor.Redo();
    EXPECT_TRUE(editor.History().Modified());

    // A stroke that changes nothing is no step.
    Stroke(editor, {{4, 4}, {4, 4}});
    // This has to take back the earlier stroke at (4, 4). Had the repeated stroke been recorded,
    // the pixel would still be red.
    editor.Undo();
    EXPECT_EQ(StripArt(editor, 0)[4], ".....");
}

TEST(GlyphEditorTest, CopyPasteBetweenCharactersAndClipboardImages) {
    GlyphEditor editor(BlankCells(true));
    editor.SetPrimary(kInk);
    Stroke(editor, {{0, 0}, {0, 4}});
    const GlyphClip cell = editor.Copy();  // nothing selected: the whole cell
    editor.SetCurrent(1);
    // The second argument lists the characters that receive the clip. The source cell is 5 wide
    // and this one 4, so the last column has no place here.
    editor.Paste(cell, {1});
    EXPECT_EQ(StripArt(editor, 1), Picture(5, "#..."));
    EXPECT_EQ(MaskArt(editor, 1)[1], ".#....");

    // A selection pasted at the selection's corner.
    editor.SetCurrent(0);
    editor.Select({0, 0, 1, 2});
    const GlyphClip piece = editor.Cut();
    EXPECT_EQ(StripArt(editor, 0)[0], ".....");
    // Only the corner of this selection counts. The piece is 1 by 2, so it fills (3, 3) and (3,
    // 4), and the selection takes its size.
    editor.Select({3, 3, 1, 1});
    editor.Paste(piece, {0});
    EXPECT_EQ(StripArt(editor, 0), Picture({".....", ".....", "#....", "#..#.", "#..#."}));
    EXPECT_EQ(*editor.Selection(), (CellRect{3, 3, 1, 2}));

    // A picture from the system clipboard: colours snapped, the chosen level under the ink.
    PixelImage image(2, 1, kTrans);
    image.Set(1, 0, 0x0703FF);
    // Without this the selection left at (3, 3) would decide where the picture goes. With none, it
    // lands at the cell's own corner.
    editor.ClearSelection();
    editor.SetLevel(20);
    editor.SetCurrent(1);
    editor.Paste(editor.ClipOfImage(image), {1});
    EXPECT_EQ(editor.Cells().Color(1, 1, 0), GlyphColors::Snap(0x0703FF));
    EXPECT_EQ(editor.Cells().Level(1, 1, 0), 20);
    // This pixel held level 31 from the first paste. The transparent pixel of the picture
    // overwrites it, so pasting does not let the old contents show through.
    EXPECT_EQ(editor.Cells().Level(1, 0, 0), 0);
    EXPECT_EQ(editor.CellImage().Width, 4);
    EXPECT_EQ(editor.CellImage().At(1, 0), GlyphColors::Snap(0x0703FF));
}

TEST(GlyphEditorTest, ShiftAndFlipAtTheEdgesMoveTheMaskAlong) {
    GlyphEditor editor(BlankCells(true));
    editor.SetPrimary(kInk);
    // Ink along the top row and down the right column gives a shape that differs under each flip
    // and loses a known edge under each shift.
    Stroke(editor, {{0, 0}, {4, 0}});
    Stroke(editor, {{4, 1}, {4, 4}});
    editor.SetCurrent(1);
    Stroke(editor, {{0, 0}, {0, 0}});

    editor.Shift({0, 1}, 1, 0);  // both characters, one step
    EXPECT_EQ(StripArt(editor, 0), Picture({".####", ".....", ".....", ".....", "....."}));
    EXPECT_EQ(StripArt(editor, 1)[0], ".#..");
    EXPECT_EQ(MaskArt(editor, 0)[1], "..#####");  // the mask cell still holds the fifth pixel
    EXPECT_EQ(editor.History().UndoCharacters(), (std::vector<size_t>{0, 1}));
    // One call restores both characters, because the shift was stored as a single step.
    editor.Undo();
    EXPECT_EQ(editor.History().RedoCharacters(), (std::vector<size_t>{0, 1}));
    EXPECT_EQ(StripArt(editor, 0)[1], "....#");
    EXPECT_EQ(StripArt(editor, 1)[0], "#...");

    // The top row leaves the strip cell, and the right column moves from rows 1 to 4 up to rows 0
    // to 3.
    editor.Shift({0}, 0, -1);
    EXPECT_EQ(StripArt(editor, 0), Picture({"....#", "....#", "....#", "....#", "....."}));
    editor.Undo();

    editor.FlipHorizontal({0});
    EXPECT_EQ(StripArt(editor, 0), Picture({"#####", "#....", "#....", "#....", "#...."}));
    editor.FlipVertical({0});
    EXPECT_EQ(StripArt(editor, 0), Picture({"#....", "#....", "#....", "#....", "#####"}));
    // The mask has a margin of one pixel on each side of this character, so a flip within the mask
    // cell keeps levels under their ink: strip row 4 is mask row 5.
    EXPECT_EQ(MaskArt(editor, 0)[5], ".#####.");
    editor.Clear({0, 1});
    EXPECT_EQ(StripArt(editor, 0), Picture(5, "....."));
    EXPECT_EQ(MaskArt(editor, 1), Picture(7, "......"));
}

TEST(GlyphEditorTest, RevertTakesTheOtherDrawingsPixels) {
    GlyphCells drawn = BlankCells(true);
    drawn.SetColor(0, 2, 2, kInk);
    drawn.SetLevel(0, 2, 2, 31);
    GlyphEditor editor(drawn);
    editor.SetPrimary(kRed);
    // The diagonal covers the ink at (2, 2) as well as blank pixels, so the revert has to bring
    // back both kinds.
    Stroke(editor, {{0, 0}, {4, 4}});
    editor.SetCurrent(1);
    Stroke(editor, {{0, 0}, {0, 0}});
    // Copies both characters from the other drawing as one step under the given name, so the
    // single undo below brings the red strokes back.
    editor.TakeFrom(drawn, {0, 1}, "Revert");
    EXPECT_EQ(editor.Cells().Strip(), drawn.Strip());
    EXPECT_EQ(editor.Cells().Mask(), drawn.Mask());
    EXPECT_EQ(editor.History().UndoName(), "Revert");
    editor.Undo();
    EXPECT_EQ(StripArt(editor, 0)[4], "....r");
}

TEST(GlyphEditorTest, AFontWithoutCharactersTakesEveryCommandQuietly) {
    CellLayout layout;
    layout.StripHeight = 5;
    // The layout holds no cells, so character 0, used by the strokes and commands below, does not
    // exist. Each call has to return without touching a pixel or adding a step.
    GlyphEditor editor(GlyphCells(layout, PixelImage(0, 5), PixelImage()));
    Stroke(editor, {{0, 0}, {3, 3}});
    editor.SetTool(ToolKind::Fill);
    Stroke(editor, {{0, 0}, {0, 0}});
    editor.SelectAll();
    editor.Paste(editor.Copy(), {0});
    editor.Shift({0}, 1, 0);
    editor.FlipHorizontal({0});
    EXPECT_EQ(editor.CellImage().Width, 0);
    EXPECT_FALSE(editor.History().CanUndo());
}

TEST(GlyphEditorTest, ToolKeysAreAsepritesLetters) {
    GlyphEditor editor(BlankCells(false));
    // The capital 'E' among small letters checks that case does not matter.
    const std::pair<char, ToolKind> keys[] = {{'b', ToolKind::Pencil},   {'E', ToolKind::Eraser},
                                              {'l', ToolKind::Line},     {'u', ToolKind::Rectangle},
                                              {'g', ToolKind::Fill},     {'i', ToolKind::Picker},
                                              {'m', ToolKind::Selection}};
    for (const auto& [key, tool] : keys) {
        EXPECT_EQ(editor.ToolForKey(key), std::optional<ToolKind>(tool)) << key;
    }
    EXPECT_EQ(editor.ToolForKey('x'), std::nullopt);  // X swaps colours
}

TEST(GlyphColorsTest, LevelsAndColoursKeepTheirFiveBits) {
    for (bool invert : {false, true}) {
        for (int level = 0; level <= 31; ++level) {
            EXPECT_EQ(GlyphColors::LevelOf(GlyphColors::MaskPixelOf(level, invert), invert), level);
        }
    }
    EXPECT_EQ(GlyphColors::MaskPixelOf(31, true), 0x000000u);
    EXPECT_EQ(GlyphColors::MaskPixelOf(0, true), 0xFFFFFFu);
    // Levels above 31 are clamped, not wrapped. Keeping only the low five bits of 40 would give
    // level 8 and a dark grey instead of white.
    EXPECT_EQ(GlyphColors::MaskPixelOf(40, false), 0xFFFFFFu);
    for (uint32_t c = 0; c < 256; ++c) {
        const uint32_t snapped = GlyphColors::Snap(c | c << 8 | c << 16);
        EXPECT_EQ(snapped & 0xFF, ((snapped >> 8) & 0xFF));
        // Snapping keeps the top five bits: 0x57 and its snapped value both give 10 when shifted
        // right by 3. Snapping again must change nothing, or repainting a pixel with its own
        // colour would count as an edit.
        EXPECT_EQ((snapped & 0xFF) >> 3, c >> 3) << c;
        EXPECT_EQ(GlyphColors::Snap(snapped), snapped) << c;
    }
    // Clearing the low three bits would turn 0xFF into 0xF8, and pixels painted transparent would
    // no longer match the transparent colour.
    EXPECT_EQ(GlyphColors::Snap(0x00FF00), 0x00FF00u);
}

TEST(GlyphCellsTest, LayoutFollowsTheStripDrawingAndRefusesOtherSizes) {
    // The fake has to exist, with its glyphs set, before the font is measured, since the layout
    // depends on the widths it reports.
    MeasuringFake surface;
    surface.SetGlyph('A', FakeSurface::Glyph::Box(5, 0, 1, 3, 4));
    surface.SetGlyph('B', FakeSurface::Glyph::Box(4, 1, 2, 2, 2));
    Lettrix font;
    font.SetChars("AB");
    font.CharWidthInc = 3;
    font.CharHeightInc = 1;
    font.Masked = true;
    font.MaskWidthInc = 2;
    font.MaskHeightInc = 3;
    const CellLayout layout = LayoutOf(font);
    EXPECT_EQ(layout.StripWidth(), font.QebGetBitmapWidth());
    EXPECT_EQ(layout.MaskWidth(), font.QebGetMaskWidth());
    EXPECT_EQ(layout.StripHeight, font.QebGetBitmapHeight(false));
    EXPECT_EQ(layout.MaskHeight, font.QebGetMaskHeight());
    EXPECT_EQ(layout.Strip[1].X, layout.Strip[0].Width);
    EXPECT_EQ(layout.MaskDX, 1);  // floor(5/2) - floor(3/2)
    EXPECT_EQ(layout.MaskDY, 2);  // floor(4/2) - floor(1/2)

    PixelImage wrong(layout.StripWidth() - 1, layout.StripHeight);
    // The mask has the right size, so the strip, one column too narrow, is the only cause of the
    // error.
    PixelImage mask(layout.MaskWidth(), layout.MaskHeight);
    EXPECT_EQ(ErrorNumberOf([&] { GlyphCells(layout, wrong, mask); }), ErrorNumber::InvalidPicture);
}

}  // namespace

namespace {

TEST(GlyphEditorTest, SpacingStepsShareTheHistory) {
    ProjectSettings settings;
    // An entry of zeros is not the same as no entry, which means the measured indents. The undo
    // below must bring this entry back with its zeros.
    settings.Spacing[0x42] = {0, 0};
    // The editor changes the settings through this pointer, so they are declared first and outlive
    // it.
    GlyphEditor editor(BlankCells(false), &settings);
    editor.SetSpacing(0, 0x41, CharSpacing{2, -1});
    editor.SetPrimary(kInk);
    Stroke(editor, {{0, 0}, {0, 0}});
    editor.SetSpacing(1, 0x42, std::nullopt);  // back to the measured indents
    EXPECT_EQ(settings.Spacing, (std::map<unsigned char, CharSpacing>{{0x41, {2, -1}}}));

    EXPECT_EQ(editor.Undo(), std::optional<size_t>(1));
    EXPECT_EQ(settings.Spacing.at(0x42), (CharSpacing{0, 0}));
    // Takes back the pencil stroke, which lies between the two spacing steps in the shared
    // history.
    editor.Undo();
    EXPECT_EQ(editor.Undo(), std::optional<size_t>(0));
    EXPECT_EQ(settings.Spacing.count(0x41), 0u);
    while (editor.Redo()) {
    }
    EXPECT_EQ(settings.Spacing, (std::map<unsigned char, CharSpacing>{{0x41, {2, -1}}}));
    EXPECT_EQ(editor.Cells().Color(0, 0, 0), kInk);
    // The same value again is no step.
    editor.SetSpacing(0, 0x41, CharSpacing{2, -1});
    EXPECT_EQ(editor.History().UndoName(), "Spacing");
    // One undo must be enough to reach the pencil stroke. If the repeated value had been recorded,
    // the name on top would still be "Spacing".
    editor.Undo();
    EXPECT_EQ(editor.History().UndoName(), "Pencil");

    editor.SetFixed(FixedWidth::Digits);
    EXPECT_EQ(settings.Fixed, FixedWidth::Digits);
    editor.Undo();
    EXPECT_EQ(settings.Fixed, FixedWidth::None);
}

}  // namespace
