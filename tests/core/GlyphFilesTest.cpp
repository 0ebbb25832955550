/*
 * Checks that a project's glyph bitmaps survive the trip from disk through the editor and back,
 * and that the cost of a cell agrees with the encoder. A typical test generates a strip and a mask
 * in a temporary folder, reads them into cells through GlyphFiles, paints with a GlyphEditor,
 * writes the cells back and compares bytes, pixels or error numbers. The fixture's project,
 * surface and file names are shared by these steps, so a test that changes the project midway also
 * changes the layout the next read expects. The last test stands apart and builds its cells by
 * hand.
 */
#include "output/GlyphFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/GlyphColors.h"
#include "model/GlyphEditor.h"
#include "model/Lettrix.h"
#include "model/MeasuringSurface.h"
#include "output/CellCost.h"
#include "output/PixelEncoder.h"
#include "output/PostprocessBitmaps.h"
#include "output/QebReader.h"
#include "output/QebWriter.h"
#include "support/ErrorNumberOf.h"
#include "support/FakeSurface.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Colours keep red in the low byte here, while the exported 16-bit pixel has it in the top five
// bits, which is why the tests look for 0xF801 after painting with 0x0000FF.
constexpr uint32_t kRed = 0x0000FF;

class GlyphFilesTest : public ::testing::Test {
  protected:
    GlyphFilesTest() : scope_(measure_) {
        project.SetChars("ABC");
        project.Color = 0x102030;
        project.TransColor = 0x00FF00;
        project.Postprocessed = true;
        project.Masked = true;
        project.MaskWidthInc = 2;
        project.MaskHeightInc = 2;
        names.Bitmap = dir.File("strip.bmp");
        names.Mask = dir.File("strip_mask.bmp");
    }

    // The order matters: the painting test picks out the two part 1 files by their positions 2 and
    // 4 in this list.
    std::vector<std::string> AllFiles() const {
        return {names.Bitmap,
                names.Mask,
                dir.File("strip1.bmp"),
                dir.File("strip2.bmp"),
                dir.File("strip_mask1.bmp"),
                dir.File("strip_mask2.bmp")};
    }
    std::vector<std::string> Bytes() const {
        std::vector<std::string> bytes;
        for (const std::string& path : AllFiles()) {
            bytes.push_back(ReadBytes(path));
        }
        return bytes;
    }
    // Goes through the files on disk, not through cells in memory: the font is encoded from the
    // named strip and mask and then decoded, so an edit shows up here after Write has saved it and
    // not before.
    QebFont Exported() {
        QebWriteOptions options;
        options.BitmapFilename = names.Bitmap;
        options.MaskFilename = names.Mask;
        return ReadQeb(EncodeQebFont(project, picTemp, options, nullptr));
    }

    TempDir dir;
    Lettrix project;
    FakeSurface picTemp;
    ExportNames names;

  private:
    // Must be declared before scope_. Members are built in this order, so the scope gets a
    // finished surface, and destroyed in reverse, so the scope ends while the surface still
    // exists.
    FakeSurface measure_;
    MeasuringSurfaceScope scope_;
};

TEST_F(GlyphFilesTest, RoundTripWithoutAChangeLeavesEveryFileByteIdentical) {
    GeneratePostprocessBitmaps(project, picTemp, names, 2, false);
    const std::vector<std::string> before = Bytes();
    // Equal bytes would also result from rewriting the file with the same content, so the time
    // stamp is compared as well to show that Write left it alone.
    const auto time = fs::last_write_time(names.Bitmap);

    GlyphFiles files(names);
    GlyphEditor editor(files.Read(project, picTemp, false));
    // The number of parts is not handed to GlyphFiles; it has to come out as the 2 that the
    // bitmaps were generated with.
    EXPECT_EQ(files.Parts(), 2);
    editor.SetPrimary(kRed);
    editor.Press({0, 0}, MouseButton::Left, false);
    editor.Release({0, 0});
    editor.Undo();  // changed and changed back
    files.Write(editor.Cells(), project, picTemp);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(fs::last_write_time(names.Bitmap), time);
    EXPECT_FALSE(files.ChangedOnDisk());
}

TEST_F(GlyphFilesTest, PaintedPixelReachesStripPartsAndTheExportedFont) {
    GeneratePostprocessBitmaps(project, picTemp, names, 2, false);
    const std::vector<std::string> before = Bytes();
    GlyphFiles files(names);
    GlyphEditor editor(files.Read(project, picTemp, false));
    editor.SetCurrent(1);  // 'B': part 2 holds it
    editor.SetPrimary(kRed);
    // The primary colour goes to the strip and the level to the mask, so a single press changes
    // both bitmaps and the part of each that holds the cell.
    editor.SetLevel(17);
    editor.Press({0, 0}, MouseButton::Left, false);
    editor.Release({0, 0});
    files.Write(editor.Cells(), project, picTemp);

    const std::vector<std::string> after = Bytes();
    for (size_t i = 0; i < after.size(); ++i) {
        // strip, mask and both parts 2 change; parts 1 do not hold 'B'
        const bool part1 = i == 2 || i == 4;
        EXPECT_EQ(after[i] == before[i], part1) << AllFiles()[i];
    }
    // A cell coordinate becomes a strip coordinate by adding the cell's X, so the press at {0, 0}
    // in cell 1 is looked up at column Strip[1].X, row 0.
    const int x = editor.Cells().Layout().Strip[1].X;
    const QebFont font = Exported();
    EXPECT_EQ(font.Pixel(x, 0), 0xF801);
    // Mask cells are larger than strip cells by the two increments. The glyph's corner therefore
    // lies MaskDX and MaskDY inside the mask cell, and both offsets are needed to reach the pixel
    // that was painted.
    const int mx = editor.Cells().Layout().Mask[1].X + editor.Cells().Layout().MaskDX;
    EXPECT_EQ(font.MaskLevel(mx, editor.Cells().Layout().MaskDY), 17);

    // The preview encodes the edits held in memory to the same bytes Export writes from files.
    QebWriteOptions memory;
    // The options hold pointers into the editor's cells, so the editor has to stay alive and
    // unedited until the font is encoded.
    memory.Strip = &editor.Cells().Strip();
    memory.Mask = &editor.Cells().Mask();
    QebWriteOptions fromFiles;
    fromFiles.BitmapFilename = names.Bitmap;
    fromFiles.MaskFilename = names.Mask;
    EXPECT_EQ(EncodeQebFont(project, picTemp, memory, nullptr),
              EncodeQebFont(project, picTemp, fromFiles, nullptr));

    // Read back, the files give the edited cells.
    GlyphFiles again(names);
    EXPECT_EQ(again.Read(project, picTemp, false).Strip(), editor.Cells().Strip());
}

TEST_F(GlyphFilesTest, OutsideChangeIsNoticedAndWrongSizesAreRefused) {
    GeneratePostprocessBitmaps(project, picTemp, names, 1, false);
    GlyphFiles files(names);
    GlyphCells cells = files.Read(project, picTemp, false);
    EXPECT_FALSE(files.ChangedOnDisk());
    std::string bytes = ReadBytes(names.Mask);
    // Flipping one bit keeps the length as it was, so a comparison of file sizes would miss this
    // change.
    bytes[bytes.size() - 1] ^= 0x40;
    WriteBytes(names.Mask, bytes);
    EXPECT_TRUE(files.ChangedOnDisk());

    // Keeping its own edits writes them over the outside change, though they are unchanged.
    files.KeepOwn();
    EXPECT_FALSE(files.ChangedOnDisk());
    // KeepOwn has to come first. The cells are unedited, and for unedited cells Write normally
    // leaves the files as they are, which would keep the outside change.
    files.Write(cells, project, picTemp);
    EXPECT_FALSE(files.ChangedOnDisk());
    EXPECT_NE(ReadBytes(names.Mask), bytes);

    project.CharWidthInc = 1;  // the layout now needs wider bitmaps
    GlyphFiles other(names);
    EXPECT_EQ(ErrorNumberOf([&] { other.Read(project, picTemp, false); }),
              ErrorNumber::InvalidPicture);
}

TEST_F(GlyphFilesTest, AFileThatCannotBeReplacedKeepsBothOldFiles) {
    GeneratePostprocessBitmaps(project, picTemp, names, 1, false);
    GlyphFiles files(names);
    GlyphEditor editor(files.Read(project, picTemp, false));
    editor.SetPrimary(kRed);
    editor.SetLevel(5);  // a level the glyph's mask does not hold: both files change
    editor.Press({1, 1}, MouseButton::Left, false);
    editor.Release({1, 1});
    const std::string strip = ReadBytes(names.Bitmap);
    const std::string mask = ReadBytes(names.Mask);
    // The mask is read-only but the strip is still writable. Replacing them one after the other
    // could leave a new strip beside an old mask, which the two comparisons below rule out.
    fs::permissions(names.Mask, fs::perms::owner_read);
    EXPECT_NE(ErrorNumberOf([&] { files.Write(editor.Cells(), project, picTemp); }), 0);
    EXPECT_EQ(ReadBytes(names.Bitmap), strip);
    EXPECT_EQ(ReadBytes(names.Mask), mask);
    // The two entries are the strip and the mask: with one part there are no numbered part files
    // to add to the count.
    EXPECT_EQ(FolderEntries(dir.Path()).size(), 2u);  // no temporary left behind
}

TEST_F(GlyphFilesTest, MissingBitmapsAreDrawnAfreshAndWrittenOnSave) {
    GlyphFiles files(names);
    EXPECT_FALSE(files.Exist());
    // With neither file present Read does not fail but returns the cells that Draw would give.
    // Write then has to create the files although nothing was edited.
    const GlyphCells cells = files.Read(project, picTemp, false);
    EXPECT_EQ(cells.Strip(), GlyphFiles::Draw(project, picTemp, false).Strip());
    files.Write(cells, project, picTemp);
    EXPECT_TRUE(files.Exist());
    // This second pair comes straight from the generator under other names, so the comparison
    // shows that drawing and then saving gives the same bytes as generating.
    GeneratePostprocessBitmaps(project, picTemp,
                               {"", "", dir.File("g.bmp"), dir.File("g_mask.bmp")}, 1, false);
    EXPECT_EQ(ReadBytes(names.Bitmap), ReadBytes(dir.File("g.bmp")));
    EXPECT_EQ(ReadBytes(names.Mask), ReadBytes(dir.File("g_mask.bmp")));
}

// The glyphs before effects go beside the bitmaps as their own pair, written with them (all or
// none), named in the project's settings and read back from there.
TEST_F(GlyphFilesTest, GlyphsBeforeEffectsAreAPairWrittenWithTheBitmapsAndReadBack) {
    project.Effects.Outline.On = true;
    project.Effects.Outline.Color = 0x000080;
    project.CharWidthInc = 2;
    project.CharHeightInc = 2;
    GeneratePostprocessBitmaps(project, picTemp, names, 1, false);
    // Both names are built on the strip's name: the second is strip_plain_mask.bmp, not
    // strip_mask_plain.bmp.
    const std::string plainStrip = dir.File("strip_plain.bmp");
    const std::string plainMask = dir.File("strip_plain_mask.bmp");

    GlyphFiles files(names);
    GlyphEditor editor(files.Read(project, picTemp, false));
    editor.SetPlain(files.ReadPlain(project, picTemp, false), project);
    // The last argument turns the effects off, so the plain cells must equal a drawing without the
    // outline.
    EXPECT_EQ(editor.Plain()->Strip(), GlyphFiles::Draw(project, picTemp, false, false).Strip());
    EXPECT_TRUE(files.PlainNames().Bitmap.empty());
    // Nothing edited under the effects: nothing to record, and Save writes no pair.
    EXPECT_EQ(files.PlainRecord(editor.Plain(), project), PlainGlyphFiles{});
    files.Write(editor.Result(), project, picTemp, editor.Plain());
    EXPECT_FALSE(fs::exists(plainStrip));

    // Painting now goes to the plain cells, and Result is derived from them with the outline
    // applied.
    editor.SetUnderEffects(true);
    editor.SetCurrent(1);
    editor.SetPrimary(kRed);
    editor.Press({0, 0}, MouseButton::Left, false);
    editor.Release({0, 0});
    // The record holds bare file names, while PlainNames gives full paths. The strip's folder is
    // supplied when the pair is read back.
    const PlainGlyphFiles record = files.PlainRecord(editor.Plain(), project);
    EXPECT_EQ(record, (PlainGlyphFiles{"strip_plain.bmp", "strip_plain_mask.bmp"}));

    // All or none: a pair that cannot be written leaves the bitmaps as they were.
    const std::vector<std::string> before = {ReadBytes(names.Bitmap), ReadBytes(names.Mask)};
    // A read-only file under the plain mask's name blocks one of the four targets; the other three
    // could still be written, and must not be.
    WriteBytes(plainMask, "");
    fs::permissions(plainMask, fs::perms::owner_read);
    EXPECT_NE(
        ErrorNumberOf([&] { files.Write(editor.Result(), project, picTemp, editor.Plain()); }), 0);
    EXPECT_EQ((std::vector<std::string>{ReadBytes(names.Bitmap), ReadBytes(names.Mask)}), before);
    EXPECT_FALSE(fs::exists(plainStrip));
    // The file is made writable before it is removed because some platforms refuse to delete a
    // read-only file.
    fs::permissions(plainMask, fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(plainMask);

    files.Write(editor.Result(), project, picTemp, editor.Plain());
    ASSERT_TRUE(fs::exists(plainStrip));
    ASSERT_TRUE(fs::exists(plainMask));
    EXPECT_EQ(files.PlainNames().Bitmap, plainStrip);
    EXPECT_FALSE(files.ChangedOnDisk());
    // Export reads the result: the outline worked out again around the painted pixel.
    const int x = editor.Result().Layout().Strip[1].X;
    EXPECT_EQ(Exported().Pixel(x, 0), 0xF801);
    EXPECT_EQ(GlyphFiles(names).Read(project, picTemp, false).Strip(), editor.Result().Strip());

    // Read back from the names the settings record, in the strip's folder.
    project.Settings.PlainGlyphs = record;
    GlyphFiles again(names);
    again.Read(project, picTemp, false);
    const GlyphCells plain = again.ReadPlain(project, picTemp, false);
    EXPECT_EQ(plain.Strip(), editor.Plain()->Strip());
    EXPECT_EQ(plain.Mask(), editor.Plain()->Mask());
    // The record must stay even though nothing was edited since this object read the pair; an
    // empty one would make the project lose track of it.
    EXPECT_EQ(again.PlainRecord(&plain, project), record);

    // Unchanged, nothing is written again; a pair changed by another program is noticed.
    const std::string pairBytes = ReadBytes(plainStrip);
    const auto time = fs::last_write_time(plainStrip);
    again.Write(editor.Result(), project, picTemp, &plain);
    EXPECT_EQ(fs::last_write_time(plainStrip), time);
    std::string changed = pairBytes;
    changed[changed.size() - 1] ^= 0x40;
    WriteBytes(plainStrip, changed);
    EXPECT_TRUE(again.ChangedOnDisk());

    // A wrong-sized pair is refused as the bitmaps are.
    project.CharWidthInc = 3;
    // This object goes straight to ReadPlain, so the size check cannot depend on an earlier Read.
    GlyphFiles wider(names);
    EXPECT_EQ(ErrorNumberOf([&] { wider.ReadPlain(project, picTemp, false); }),
              ErrorNumber::InvalidPicture);
}

// The cost of a cell is what the encoder writes for that cell alone.
TEST(CellCostTest, MatchesTheEncoderOnTheCellAlone) {
    // Each pair is a cell's X and width: cell 0 covers columns 0 to 299 and cell 1 columns 300 to
    // 308, which adds up to the 309 of the images. Cell 0 is wide enough for the long mask run,
    // while cell 1 has a mask of one colour.
    CellLayout layout;
    layout.Strip = {{0, 300}, {300, 9}};
    layout.StripHeight = 3;
    layout.Masked = true;
    layout.Mask = {{0, 300}, {300, 9}};
    layout.MaskHeight = 3;
    PixelImage strip(309, 3, 0x00FF00);
    for (int x = 0; x < 309; x += 3) {
        strip.Set(x, 1, 0x0000FF);  // runs of one and two
    }
    PixelImage mask(309, 3, 0xFFFFFF);
    for (int x = 0; x < 260; ++x) {
        mask.Set(x, 2, 0x000000);  // a run longer than 255
    }
    const GlyphCells cells(layout, strip, mask);
    for (size_t k = 0; k < 2; ++k) {
        const CellPixels pixels = cells.Take(k);
        FakeSurface surface;
        std::string bytes;
        // One string is passed to both encoder calls, the strip with 3 planes and then the mask
        // with 1, and its size is compared after the second.
        for (const auto& [image, planes] :
             {std::pair{&pixels.Strip, 3}, std::pair{&pixels.Mask, 1}}) {
            surface.SetSize(image->Width, image->Height);
            for (int y = 0; y < image->Height; ++y) {
                // Pixels are stored row by row, so row y starts at y * Width. The cast comes
                // before the product so that it is computed in size_t.
                surface.WriteRow(y, image->Pixels.data() + static_cast<size_t>(y) * image->Width);
            }
            RLEEncodeBitmap16(bytes, surface, static_cast<int16_t>(planes), false, nullptr);
        }
        EXPECT_EQ(CellRleBytes(cells, k), bytes.size()) << k;
    }
}

}  // namespace
