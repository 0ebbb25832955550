/*
 * Keeps a font's strip and mask bitmaps, and a second pair holding the glyphs before their
 * effects, in step between memory and disk. Read and ReadPlain return cells and remember the
 * pixels and stamps they found; Write compares new cells and fresh stamps with that memory,
 * replaces what differs, then renews the memory. ChangedOnDisk looks at the stamps alone, and
 * KeepOwn accepts the present files while making the next Write replace them. The Surface passed
 * around is scratch space that each drawing, reading or encoding step overwrites, so pixels are
 * copied out before the next step begins.
 */
#include "output/GlyphFiles.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "model/AppError.h"
#include "model/GlyphColors.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
#include "model/Paths.h"
#include "model/ReplaceRule.h"
#include "model/SafeFile.h"
#include "model/StripEffects.h"
#include "model/Surface.h"
#include "output/RetouchedPicture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSource = "GlyphFiles";
// The export offers up to four part bitmaps; a few more are read the same way.
constexpr int kMaxParts = 16;

int32_t MaskBackground(const Lettrix& font) {
    return font.InvertMask ? 0xFFFFFF : 0x000000;
}

PixelImage ReadPicture(Surface& picTemp, const std::string& path, int16_t width, int16_t height,
                       int32_t background) {
    // Constructing picture puts the file's pixels on picTemp, so it has to come before ReadPixels,
    // which copies them from there.
    RetouchedPicture picture(picTemp, path, width, height, background, kSource);
    PixelImage image(width, height);
    picTemp.ReadPixels(image.Pixels);
    return image;
}

PixelImage ReadSurface(const Surface& picTemp) {
    PixelImage image(picTemp.Width(), picTemp.Height());
    picTemp.ReadPixels(image.Pixels);
    return image;
}

// Gives a file's whole contents as a string, so that Write can have every file ready before it
// opens one. Whatever picTemp held is lost.
std::string BytesOf(Surface& picTemp, const PixelImage& image, int32_t background,
                    const std::string& path) {
    picTemp.LoadPicture("");
    picTemp.SetBackColor(background);
    picTemp.SetSize(image.Width, image.Height);
    for (int y = 0; y < image.Height; ++y) {
        // Rows lie one after another without padding: at width 256, row 2 starts at pixel 512. The
        // cast makes the product a size_t instead of an int.
        picTemp.WriteRow(y, image.Pixels.data() + static_cast<size_t>(y) * image.Width);
    }
    return picTemp.ImageBytes(path);
}

// Part bitmap `part` of `count`: the cells of characters part, part + count, ... (counted from
// 1), the others background, as the bitmaps for retouching are drawn.
PixelImage PartOf(const PixelImage& whole, const std::vector<CellSpan>& spans, int part, int count,
                  uint32_t background) {
    PixelImage image(whole.Width, whole.Height, background);
    for (size_t k = 1; k <= spans.size(); ++k) {
        // Part 2 of 3 takes characters 2, 5, 8 and so on. The first test must stay: the
        // subtraction is unsigned, so character 1 would wrap to a huge number that happens to
        // divide by 3 and be drawn too.
        if (k < static_cast<size_t>(part) || (k - static_cast<size_t>(part)) % count != 0) {
            continue;
        }
        const CellSpan& span = spans[k - 1];
        for (int y = 0; y < whole.Height; ++y) {
            for (int x = span.X; x < span.X + span.Width; ++x) {
                // A cell may reach past the edge of the image; its outside pixels are skipped.
                if (whole.Contains(x, y)) {
                    image.Set(x, y, whole.At(x, y));
                }
            }
        }
    }
    return image;
}

// Counts upward from part 1 and stops at the first gap, so parts 1, 2 and 4 on disk give 2. The
// limit kMaxParts bounds the search.
int PartsBeside(const std::string& strip) {
    int parts = 0;
    while (parts < kMaxParts && StampOf(PartBitmapName(strip, parts + 1)).Exists) {
        ++parts;
    }
    // A single part counts as none, so Write then leaves that file alone.
    return parts >= 2 ? parts : 0;
}

}  // namespace

// Two stamps of missing files are equal, since their other fields all keep their defaults.
bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.Exists == b.Exists && a.Size == b.Size && a.Time == b.Time && a.Digest == b.Digest;
}

// Reads the whole file for its digest, so a call costs as much as the file is long. An empty path,
// a folder or a missing file gives the default stamp, and a file that exists but cannot be opened
// keeps Digest 0.
FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        return stamp;
    }
    stamp.Exists = true;
    stamp.Size = fs::file_size(path, ec);
    stamp.Time = static_cast<long long>(fs::last_write_time(path, ec).time_since_epoch().count());
    InputFile file(kSource);
    if (file.Open(path)) {
        // FNV-1a: a changed byte shows even when size and time are kept.
        uint64_t digest = 0xcbf29ce484222325ULL;
        char buffer[65536];
        size_t got = 0;
        while ((got = file.Read(buffer, sizeof buffer)) > 0) {
            for (size_t i = 0; i < got; ++i) {
                // Without the unsigned cast, a byte from 0x80 up could be sign-extended and flip
                // the upper bits of the digest as well.
                digest = (digest ^ static_cast<unsigned char>(buffer[i])) * 0x100000001b3ULL;
            }
        }
        stamp.Digest = digest;
    }
    return stamp;
}

GlyphFiles::GlyphFiles(ExportNames names) : names_(std::move(names)) {}

bool GlyphFiles::Exist() const {
    return StampOf(names_.Bitmap).Exists;
}

GlyphCells GlyphFiles::Draw(Lettrix& font, Surface& picTemp, bool antialiased, bool effects) {
    picTemp.LoadPicture("");
    font.QebGenerateBitmap(picTemp, 1, 1, antialiased);
    if (effects) {
        ApplyStripEffects(font, font.Effects, picTemp);
    }
    // The strip has to be copied out here, because the mask is drawn on the same surface. For a
    // font without a mask, the mask image stays empty.
    PixelImage strip = ReadSurface(picTemp);
    PixelImage mask;
    if (font.Masked) {
        font.QebGenerateMask(picTemp, 1, 1, antialiased);
        if (effects) {
            ApplyMaskEffects(font, font.Effects, picTemp);
        }
        mask = ReadSurface(picTemp);
    }
    return GlyphCells(LayoutOf(font), std::move(strip), std::move(mask));
}

GlyphCells GlyphFiles::Read(Lettrix& font, Surface& picTemp, bool antialiased) {
    CellLayout layout = LayoutOf(font);
    // The stamps are taken before the pixels are read, so a file changed in between later shows as
    // changed instead of passing for what was read.
    const FileStamp strip = StampOf(names_.Bitmap);
    const FileStamp mask = StampOf(names_.Mask);
    PixelImage stripPixels;
    PixelImage maskPixels;
    if (strip.Exists) {
        stripPixels = ReadPicture(picTemp, names_.Bitmap, font.QebGetBitmapWidth(),
                                  font.QebGetBitmapHeight(false), font.TransColor);
    }
    if (font.Masked && mask.Exists) {
        maskPixels = ReadPicture(picTemp, names_.Mask, font.QebGetMaskWidth(),
                                 font.QebGetMaskHeight(), MaskBackground(font));
    }
    // Draws afresh only when a needed file is missing. The file pixels are already copied out, so
    // Draw may reuse picTemp.
    GlyphCells drawn = (strip.Exists && (!font.Masked || mask.Exists))
                           ? GlyphCells(layout, stripPixels, maskPixels)
                           : Draw(font, picTemp, antialiased);
    // Each bitmap is chosen on its own: with a strip file but no mask file, the strip comes from
    // disk and the mask from the drawing.
    PixelImage cellsStrip = strip.Exists ? stripPixels : drawn.Strip();
    PixelImage cellsMask = !font.Masked ? PixelImage() : mask.Exists ? maskPixels : drawn.Mask();
    GlyphCells cells(layout, cellsStrip, cellsMask);
    // The members change only after all reading and drawing is done, so an exception before this
    // leaves the earlier state whole. The remembered pixels are those of the files: for a missing
    // file they stay empty, even though the returned cells hold drawn ones.
    strip_ = strip;
    mask_ = mask;
    stripPixels_ = std::move(stripPixels);
    maskPixels_ = std::move(maskPixels);
    parts_ = PartsBeside(names_.Bitmap);
    overwrite_ = false;
    return cells;
}

GlyphCells GlyphFiles::ReadPlain(Lettrix& font, Surface& picTemp, bool antialiased) {
    const PlainGlyphFiles& record = font.Settings.PlainGlyphs;
    const std::string folder = Global::GetFolder(names_.Bitmap);
    ExportNames names;
    // With no recorded strip both names stay empty, which StampOf reports as missing, and the
    // glyphs are drawn below.
    if (!record.Strip.empty()) {
        // Names only: the record never leads out of the bitmaps' folder.
        names.Bitmap = folder + record.Strip;
        names.Mask = record.Mask.empty() || !font.Masked ? "" : folder + record.Mask;
    }
    const FileStamp strip = StampOf(names.Bitmap);
    const FileStamp mask = StampOf(names.Mask);
    PixelImage stripPixels;
    PixelImage maskPixels;
    if (!strip.Exists || (font.Masked && !mask.Exists)) {
        // Drawn only when a file is missing: it takes as long as reading the pair.
        const GlyphCells drawn = Draw(font, picTemp, antialiased, false);
        stripPixels = drawn.Strip();
        maskPixels = drawn.Mask();
    }
    // A file that exists takes precedence over the drawing, so if just one of the pair is missing,
    // only that one remains drawn.
    if (strip.Exists) {
        stripPixels = ReadPicture(picTemp, names.Bitmap, font.QebGetBitmapWidth(),
                                  font.QebGetBitmapHeight(false), font.TransColor);
    }
    if (font.Masked && mask.Exists) {
        maskPixels = ReadPicture(picTemp, names.Mask, font.QebGetMaskWidth(),
                                 font.QebGetMaskHeight(), MaskBackground(font));
    }
    GlyphCells plain(LayoutOf(font), stripPixels, maskPixels);
    plainNames_ = strip.Exists ? names : ExportNames();
    plainStrip_ = strip;
    plainMask_ = mask;
    // Unlike in Read, drawn pixels are remembered too. Glyphs that were drawn here and never
    // edited therefore compare as equal, and Write creates no files for them.
    plainStripPixels_ = std::move(stripPixels);
    plainMaskPixels_ = std::move(maskPixels);
    plainRead_ = true;
    return plain;
}

// Pixels and stamps come along with the names, so later comparisons still refer to the files other
// read. The strip, the mask, the part count and a pending KeepOwn are left as they are.
void GlyphFiles::TakePlainFrom(const GlyphFiles& other) {
    plainNames_ = other.plainNames_;
    plainStrip_ = other.plainStrip_;
    plainMask_ = other.plainMask_;
    plainStripPixels_ = other.plainStripPixels_;
    plainMaskPixels_ = other.plainMaskPixels_;
    plainRead_ = other.plainRead_;
}

namespace {

// The mask counts only when the plain cells have one.
bool PlainDiffers(const GlyphCells& plain, const PixelImage& strip, const PixelImage& mask) {
    return plain.Strip() != strip || (plain.Masked() && plain.Mask() != mask);
}

std::string FileNameOf(const std::string& path) {
    return path.empty() ? std::string() : Global::GetFileName(path);
}

}  // namespace

// Edited glyphs get the names Write will give them, derived from the strip's name; otherwise the
// present names are returned. Folders are dropped because ReadPlain looks in the strip's folder.
PlainGlyphFiles GlyphFiles::PlainRecord(const GlyphCells* plain, const Lettrix& font) const {
    PlainGlyphFiles record;
    if (plain != nullptr && plainRead_ &&
        PlainDiffers(*plain, plainStripPixels_, plainMaskPixels_)) {
        const std::string strip = PlainNameAfter(names_.Bitmap);
        record.Strip = FileNameOf(strip);
        record.Mask = font.Masked ? FileNameOf(MaskNameAfter(strip)) : "";
        return record;
    }
    record.Strip = FileNameOf(plainNames_.Bitmap);
    record.Mask = FileNameOf(plainNames_.Mask);
    return record;
}

std::vector<std::string> GlyphFiles::PlainTargetsTaken(const GlyphCells* plain,
                                                       const Lettrix& font) const {
    std::vector<std::string> taken;
    if (plain == nullptr || !plainRead_ ||
        !PlainDiffers(*plain, plainStripPixels_, plainMaskPixels_)) {
        return taken;  // Write leaves the pair where it is
    }
    const std::string strip = PlainNameAfter(names_.Bitmap);
    const std::string mask = font.Masked ? MaskNameAfter(strip) : std::string();
    const auto known = [](const std::string& target, const std::string& name) {
        return !name.empty() && SameFile(target, name);
    };
    // For a font without a mask the second target is empty and is skipped.
    for (const std::string& target : {strip, mask}) {
        // The pair's own files are noticed as changed on disk like the bitmaps.
        if (!target.empty() && !known(target, plainNames_.Bitmap) &&
            !known(target, plainNames_.Mask) && StampOf(target).Exists) {
            taken.push_back(target);
        }
    }
    return taken;
}

void GlyphFiles::Write(const GlyphCells& cells, const Lettrix& font, Surface& picTemp,
                       const GlyphCells* plain) {
    struct Planned {
        std::string path;
        std::string bytes;
    };
    std::vector<Planned> files;
    // Queues the part bitmaps first and then the whole one: with parts_ at 3 that makes four
    // files, with 0 just one. Nothing is written to disk yet.
    const auto plan = [&](const std::string& name, const PixelImage& pixels,
                          const std::vector<CellSpan>& spans, int32_t background) {
        for (int part = 1; part <= parts_; ++part) {
            const std::string path = PartBitmapName(name, part);
            const PixelImage image =
                PartOf(pixels, spans, part, parts_, static_cast<uint32_t>(background));
            files.push_back({path, BytesOf(picTemp, image, background, path)});
        }
        files.push_back({name, BytesOf(picTemp, pixels, background, name)});
    };
    // The last test is needed because a file missing both then and now has equal stamps, and would
    // otherwise not be created.
    const bool stripChanged = overwrite_ || cells.Strip() != stripPixels_ ||
                              StampOf(names_.Bitmap) != strip_ || !strip_.Exists;
    const bool maskChanged = font.Masked && (overwrite_ || cells.Mask() != maskPixels_ ||
                                             StampOf(names_.Mask) != mask_ || !mask_.Exists);
    if (stripChanged) {
        plan(names_.Bitmap, cells.Strip(), cells.Layout().Strip, font.TransColor);
    }
    if (maskChanged) {
        plan(names_.Mask, cells.Mask(), cells.Layout().Mask, MaskBackground(font));
    }
    // The glyphs before effects go as a pair, beside the strip under the names it proposes,
    // whenever either changed: the two always belong to each other.
    const bool plainOnDisk = !plainNames_.Bitmap.empty();
    // Glyphs that have no files yet are written only once edited; a pending KeepOwn alone does not
    // create them.
    const bool plainChanged =
        plain != nullptr && plainRead_ &&
        (PlainDiffers(*plain, plainStripPixels_, plainMaskPixels_) ||
         (plainOnDisk && (overwrite_ || StampOf(plainNames_.Bitmap) != plainStrip_ ||
                          StampOf(plainNames_.Mask) != plainMask_)));
    ExportNames plainTargets;
    if (plainChanged) {
        plainTargets.Bitmap = PlainNameAfter(names_.Bitmap);
        files.push_back({plainTargets.Bitmap,
                         BytesOf(picTemp, plain->Strip(), font.TransColor, plainTargets.Bitmap)});
        if (font.Masked) {
            plainTargets.Mask = MaskNameAfter(plainTargets.Bitmap);
            files.push_back({plainTargets.Mask, BytesOf(picTemp, plain->Mask(),
                                                        MaskBackground(font), plainTargets.Mask)});
        }
    }
    picTemp.LoadPicture("");
    // Every target is checked before the first SafeFile is made, so a refusal comes before any
    // writing.
    for (const Planned& file : files) {
        RefuseUnreplaceable(file.path, {font.Filename()}, kSource);
    }
    // The files stay open in this list between the two loops. Committing starts only when all of
    // them are written and finished, so an error while writing comes before the first replacement.
    std::vector<std::unique_ptr<SafeFile>> written;
    for (const Planned& file : files) {
        written.push_back(std::make_unique<SafeFile>(file.path, kSource));
        written.back()->Write(file.bytes);
        written.back()->Finish();
    }
    for (const auto& file : written) {
        file->Commit();
    }
    // Stamps are taken again after the commit; with the old ones, ChangedOnDisk would report this
    // object's own writing as an outside change.
    if (stripChanged) {
        stripPixels_ = cells.Strip();
        strip_ = StampOf(names_.Bitmap);
    }
    if (maskChanged) {
        maskPixels_ = cells.Mask();
        mask_ = StampOf(names_.Mask);
    }
    if (plainChanged) {
        plainNames_ = plainTargets;
        plainStrip_ = StampOf(plainNames_.Bitmap);
        plainMask_ = StampOf(plainNames_.Mask);
        plainStripPixels_ = plain->Strip();
        plainMaskPixels_ = plain->Mask();
    }
    overwrite_ = false;
}

// Renewing the stamps silences ChangedOnDisk but also hides the outside change from Write, and the
// remembered pixels still show the older contents. With unedited cells Write would then skip the
// file, so overwrite_ forces it until the next Write or Read.
void GlyphFiles::KeepOwn() {
    strip_ = StampOf(names_.Bitmap);
    mask_ = StampOf(names_.Mask);
    plainStrip_ = StampOf(plainNames_.Bitmap);
    plainMask_ = StampOf(plainNames_.Mask);
    overwrite_ = true;
}

// Files that appeared or vanished count as changed. Each call reads the existing files in full,
// stopping at the first difference.
bool GlyphFiles::ChangedOnDisk() const {
    return StampOf(names_.Bitmap) != strip_ || StampOf(names_.Mask) != mask_ ||
           (plainRead_ && (StampOf(plainNames_.Bitmap) != plainStrip_ ||
                           StampOf(plainNames_.Mask) != plainMask_));
}
