#include "output/GlyphFiles.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "model/AppError.h"
#include "model/GlyphColors.h"
#include "model/InputFile.h"
#include "model/Lettrix.h"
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

std::string BytesOf(Surface& picTemp, const PixelImage& image, int32_t background,
                    const std::string& path) {
    picTemp.LoadPicture("");
    picTemp.SetBackColor(background);
    picTemp.SetSize(image.Width, image.Height);
    for (int y = 0; y < image.Height; ++y) {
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
        if (k < static_cast<size_t>(part) || (k - static_cast<size_t>(part)) % count != 0) {
            continue;
        }
        const CellSpan& span = spans[k - 1];
        for (int y = 0; y < whole.Height; ++y) {
            for (int x = span.X; x < span.X + span.Width; ++x) {
                if (whole.Contains(x, y)) {
                    image.Set(x, y, whole.At(x, y));
                }
            }
        }
    }
    return image;
}

int PartsBeside(const std::string& strip) {
    int parts = 0;
    while (parts < kMaxParts && StampOf(PartBitmapName(strip, parts + 1)).Exists) {
        ++parts;
    }
    return parts >= 2 ? parts : 0;
}

}  // namespace

bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.Exists == b.Exists && a.Size == b.Size && a.Time == b.Time && a.Digest == b.Digest;
}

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
    GlyphCells drawn = (strip.Exists && (!font.Masked || mask.Exists))
                           ? GlyphCells(layout, stripPixels, maskPixels)
                           : Draw(font, picTemp, antialiased);
    PixelImage cellsStrip = strip.Exists ? stripPixels : drawn.Strip();
    PixelImage cellsMask = !font.Masked ? PixelImage() : mask.Exists ? maskPixels : drawn.Mask();
    GlyphCells cells(layout, cellsStrip, cellsMask);
    strip_ = strip;
    mask_ = mask;
    stripPixels_ = std::move(stripPixels);
    maskPixels_ = std::move(maskPixels);
    parts_ = PartsBeside(names_.Bitmap);
    overwrite_ = false;
    return cells;
}

void GlyphFiles::Write(const GlyphCells& cells, const Lettrix& font, Surface& picTemp) {
    struct Planned {
        std::string path;
        std::string bytes;
    };
    std::vector<Planned> files;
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
    picTemp.LoadPicture("");
    for (const Planned& file : files) {
        RefuseUnreplaceable(file.path, {font.Filename()}, kSource);
    }
    std::vector<std::unique_ptr<SafeFile>> written;
    for (const Planned& file : files) {
        written.push_back(std::make_unique<SafeFile>(file.path, kSource));
        written.back()->Write(file.bytes);
        written.back()->Finish();
    }
    for (const auto& file : written) {
        file->Commit();
    }
    if (stripChanged) {
        stripPixels_ = cells.Strip();
        strip_ = StampOf(names_.Bitmap);
    }
    if (maskChanged) {
        maskPixels_ = cells.Mask();
        mask_ = StampOf(names_.Mask);
    }
    overwrite_ = false;
}

void GlyphFiles::KeepOwn() {
    strip_ = StampOf(names_.Bitmap);
    mask_ = StampOf(names_.Mask);
    overwrite_ = true;
}

bool GlyphFiles::ChangedOnDisk() const {
    return StampOf(names_.Bitmap) != strip_ || StampOf(names_.Mask) != mask_;
}
