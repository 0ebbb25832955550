#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/GlyphCells.h"
#include "model/ProjectSettings.h"
#include "output/ExportNames.h"

class Lettrix;
class Surface;

// What a file was when it was last read or written, to notice a change made by another program.
struct FileStamp {
    bool Exists = false;
    uintmax_t Size = 0;
    long long Time = 0;
    uint64_t Digest = 0;
};
bool operator==(const FileStamp& a, const FileStamp& b);
inline bool operator!=(const FileStamp& a, const FileStamp& b) {
    return !(a == b);
}
FileStamp StampOf(const std::string& path);

// The strip and mask bitmaps the glyph editor works on: the retouched bitmaps Export reads back
// (names.Bitmap and names.Mask), and the part bitmaps beside them when there are any.
class GlyphFiles {
  public:
    explicit GlyphFiles(ExportNames names);

    const ExportNames& Names() const { return names_; }
    // The strip bitmap is there (the mask, when missing, is drawn afresh as Export would).
    bool Exist() const;

    // The cells as Export reads them back; a bitmap of the wrong size is refused as Export
    // refuses it. Throws AppError.
    GlyphCells Read(Lettrix& font, Surface& picTemp, bool antialiased);
    // The cells drawn afresh as the bitmaps for retouching are drawn, effects built in (or,
    // effects false, the glyphs before them).
    static GlyphCells Draw(Lettrix& font, Surface& picTemp, bool antialiased, bool effects = true);

    // The glyphs before their effects: read from the files the project records
    // (font.Settings.PlainGlyphs, in the folder of the strip), or drawn afresh where it records
    // none or they are missing. A bitmap of the wrong size is refused. Throws AppError.
    GlyphCells ReadPlain(Lettrix& font, Surface& picTemp, bool antialiased);
    // Takes what other knows of the glyphs before effects (where they are, what they held),
    // for a GlyphFiles under new names: edited, they go beside this strip at the next Write;
    // unchanged, they stay where they are and the project goes on naming them there.
    void TakePlainFrom(const GlyphFiles& other);
    // Where the glyphs before their effects are on disk now (empty names: nowhere).
    const ExportNames& PlainNames() const { return plainNames_; }
    // The file names the project is to record for them once written: where they are, or
    // where Write puts them when plain differs from what was read.
    PlainGlyphFiles PlainRecord(const GlyphCells* plain, const Lettrix& font) const;
    // The files the next Write would replace with the glyphs before effects although they are
    // not the ones read or written here (a renamed font's new pair name finds other files).
    std::vector<std::string> PlainTargetsTaken(const GlyphCells* plain, const Lettrix& font) const;

    // Writes the bitmaps whose pixels differ from what the files hold (a file changed by another
    // program counts as differing), and the part bitmaps that go with them, each from the edited
    // strip or mask; with plain, the glyphs before effects too, when they changed, as a pair
    // beside the strip (PlainNameAfter). All are complete before the first replaces its old
    // version, so a failure leaves every file as it was: all or none. Throws AppError.
    void Write(const GlyphCells& cells, const Lettrix& font, Surface& picTemp,
               const GlyphCells* plain = nullptr);

    // A bitmap (or one of the glyphs before effects) differs on disk from what was read or
    // written last.
    bool ChangedOnDisk() const;
    // The edits stay over an outside change: it is no longer reported, and the next Write
    // replaces both bitmaps whatever they hold.
    void KeepOwn();
    // The number of part bitmaps found beside the strip (0 for none).
    int Parts() const { return parts_; }

  private:
    ExportNames names_;
    FileStamp strip_;
    FileStamp mask_;
    PixelImage stripPixels_;
    PixelImage maskPixels_;
    int parts_ = 0;
    bool overwrite_ = false;
    // The glyphs before effects: where they were read from, and what they were then.
    ExportNames plainNames_;
    FileStamp plainStrip_;
    FileStamp plainMask_;
    PixelImage plainStripPixels_;
    PixelImage plainMaskPixels_;
    bool plainRead_ = false;
};
