#include "output/QebWriter.h"

#include <memory>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include "model/AppError.h"
#include "model/Checked.h"
#include "model/Lettrix.h"
#include "model/ReplaceRule.h"
#include "model/SafeFile.h"
#include "model/StripEffects.h"
#include "model/Surface.h"
#include "output/ExportableSize.h"
#include "output/PixelEncoder.h"
#include "output/Project.h"
#include "output/QebFormat.h"
#include "output/RetouchedPicture.h"

namespace {

const char* const kSource = "WriteQebFont";

// A value its header field cannot hold is refused with the classic overflow, naming what it is
// and what the field holds, so the user knows which setting to change.
[[noreturn]] void Refuse(const std::string& what, long long value, int low, int high) {
    throw AppError(ErrorNumber::Overflow, kSource,
                   "Overflow: " + what + " is " + std::to_string(value) +
                       ", and the font file holds " + std::to_string(low) + " to " +
                       std::to_string(high));
}

uint8_t ToByte(long long value, const std::string& what) {
    if (value < 0 || value > 255) {
        Refuse(what, value, 0, 255);
    }
    return static_cast<uint8_t>(value);
}

uint16_t FlagsOf(Lettrix& font, bool rle) {
    const std::pair<bool, uint16_t> bits[] = {
        {true, QebFlag::Color16},
        {rle, QebFlag::BitmapRle},
        {font.Masked, QebFlag::Mask},
        {font.Masked && rle, QebFlag::MaskRle},
        {font.ShadowMask, QebFlag::ShadowMask},
        {true, QebFlag::Indents},
        {font.Postprocessed, QebFlag::Postprocessed},
        {font.Proportional, QebFlag::Proportional},
        {font.Serif, QebFlag::Serif},
        {font.Script, QebFlag::Script},
        {font.Bold(), QebFlag::Bold},
        {font.Italic(), QebFlag::Italic},
        {font.Underline(), QebFlag::Underline},
        {font.Strikethrough(), QebFlag::Strikethrough},
    };
    uint16_t flags = 0;
    for (const auto& [set, bit] : bits) {
        if (set) {
            flags |= bit;
        }
    }
    return flags;
}

// Signed one-byte fields are read back as -128..127 by every reader, so a value beyond that
// would come back as a different number; it is refused like any value that does not fit.
int8_t ToSignedByte(int32_t value, const std::string& what) {
    if (value < -128 || value > 127) {
        Refuse(what, value, -128, 127);
    }
    return static_cast<int8_t>(Project::SignedToByte(value));
}

// The header with every field but the three that are known only once the data is written.
QebHeader BuildHeader(Lettrix& font, bool rle, size_t count) {
    QebHeader header;
    header.Version = Qeb::FormatVersion;
    header.Flags = FlagsOf(font, rle);
    if (!(font.Size() > 0.0f)) {
        // The surfaces would draw it at their smallest pixel size, a font the project never
        // asked for; the window and the commands refuse such a size when it is set.
        throw ExportableSize::Refusal(font, ExportableSize::Problem(font, font.Size()));
    }
    const double size = std::floor(static_cast<double>(font.Size()) + 0.25);
    if (!(size >= 0 && size <= 255)) {
        Refuse("the size in whole points", static_cast<long long>(size), 0, 255);
    }
    header.FontSize = static_cast<uint8_t>(size);
    header.SetName(font.Name());
    header.TransparentColor =
        static_cast<uint16_t>(Project::WordToInteger(Project::ColorToGP32(font.TransColor, 1)));
    header.ShadowColor =
        static_cast<uint16_t>(Project::WordToInteger(Project::ColorToGP32(font.ShadowColor, 1)));
    header.BitmapWidth = font.QebGetBitmapWidth();
    if (header.BitmapWidth < 0) {
        Refuse("the strip width (the characters' widths, each plus CharWidthInc)",
               header.BitmapWidth, 0, 32767);
    }
    const std::string inc = " plus CharHeightInc " + std::to_string(font.CharHeightInc) + ")";
    header.BitmapHeight =
        ToByte(font.QebGetBitmapHeight(false), "the strip height (the font's height" + inc);
    header.DefaultWidth = ToByte(font.QebDefaultWidth(),
                                 "the default width (the widest character plus CharWidthInc " +
                                     std::to_string(font.CharWidthInc) + ")");
    header.DefaultHeight =
        ToByte(font.QebDefaultHeight(), "the default height (the font's height" + inc);
    header.MaxCharWidth = ToByte(font.QebMaxCharWidth(), "the widest character");
    header.MaxCharHeight = ToByte(font.QebMaxCharHeight(), "the tallest character");
    const std::pair<int8_t*, std::pair<int32_t, const char*>> fields[] = {
        {&header.MaskWidthInc, {font.MaskWidthInc, "MaskWidthInc"}},
        {&header.MaskHeightInc, {font.MaskHeightInc, "MaskHeightInc"}},
        {&header.ShadowOX, {font.ShadowOX, "ShadowOX"}},
        {&header.ShadowOY, {font.ShadowOY, "ShadowOY"}},
        {&header.ShadowXPos, {font.ShadowXPos, "ShadowXPos"}},
        {&header.ShadowYPos, {font.ShadowYPos, "ShadowYPos"}},
        {&header.CharSeparation, {font.CharSepExtra, "CharSepExtra"}},
    };
    for (const auto& [field, stored] : fields) {
        *field = ToSignedByte(stored.first, stored.second);
    }
    header.LineSeparation =
        ToSignedByte(font.LineSep() + font.LineSepExtra,
                     "the line separation (the font's " + std::to_string(font.LineSep()) +
                         " plus LineSepExtra " + std::to_string(font.LineSepExtra) + ")");
    header.CharCount = ToByte(static_cast<long long>(count), "the number of characters");
    if (font.Masked && (font.QebGetMaskWidth() < 0 || font.QebGetMaskHeight() < 0)) {
        // No reader could size such a mask; refuse it before the file is begun.
        throw AppError(ErrorNumber::InvalidArgument, kSource,
                       "The mask increments leave the mask with a negative size");
    }
    return header;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

// Pixels held in memory (the glyph editor's edits) put on picTemp in place of a retouched bitmap.
void ShowPixels(Surface& picTemp, const PixelImage& image, int16_t width, int16_t height,
                int32_t background) {
    if (image.Width != width || image.Height != height) {
        throw AppError(ErrorNumber::InvalidPicture, kSource,
                       "Invalid picture: the edited bitmap is " + std::to_string(image.Width) +
                           "x" + std::to_string(image.Height) +
                           " pixels, but the font's layout needs " + std::to_string(width) + "x" +
                           std::to_string(height));
    }
    picTemp.SetBackColor(background);
    picTemp.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        picTemp.WriteRow(y, image.Pixels.data() + static_cast<size_t>(y) * width);
    }
}

int32_t Position(const std::string& bytes) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw AppError::Overflow(kSource);
    }
    return static_cast<int32_t>(bytes.size());
}

// The model sums in 16 bits and refuses an overflow without saying of what; the sums the
// increments make are taken wide first, so an extreme increment is named.
void RefuseOverflowingIncrements(Lettrix& font) {
    const long long height = static_cast<long long>(font.DefaultHeight()) + font.CharHeightInc;
    ToByte(height, "the strip height (the font's height plus CharHeightInc " +
                       std::to_string(font.CharHeightInc) + ")");
    long long width = 0;
    bool overflows = false;  // a partial sum beyond 16 bits, as the model adds them up
    for (const Char& record : font.Characters()) {
        width += static_cast<long long>(record.Width) + font.CharWidthInc;
        overflows = overflows || width < std::numeric_limits<int16_t>::min() ||
                    width > std::numeric_limits<int16_t>::max();
    }
    if (overflows || width < 0) {
        Refuse("the strip width (the characters' widths, each plus CharWidthInc " +
                   std::to_string(font.CharWidthInc) + ")",
               width, 0, 32767);
    }
}

}  // namespace

void CheckQebFields(Lettrix& font) {
    RefuseOverflowingIncrements(font);
    font.QebGetBitmapWidth();
    BuildHeader(font, true, font.FontChars().size());
    font.QebCharWidths();
    font.CharLeftIndents();
    font.CharRightIndents();
}

std::string EncodeQebFont(Lettrix& font, Surface& picTemp, const QebWriteOptions& options,
                          Progress* progress) {
    if (font.Name().size() > Qeb::NameSize) {
        throw AppError(ErrorNumber::InvalidArgument, kSource,
                       "The font name is longer than 32 characters");
    }
    ExportableSize::RefuseTooLarge(font);
    // Measured by now, so every table and header value below is current.
    font.QebGetBitmapWidth();
    const std::string chars = font.FontChars();
    QebHeader header = BuildHeader(font, options.RLE, chars.size());
    std::string bytes = header.Bytes();
    bytes += chars;
    bytes += font.QebCharWidths();
    bytes += font.CharLeftIndents();
    bytes += font.CharRightIndents();

    const auto encode = [&](int16_t planes, bool invert) {
        if (options.RLE) {
            RLEEncodeBitmap16(bytes, picTemp, planes, invert, progress);
        } else {
            RAWEncodeBitmap16(bytes, picTemp, planes, invert, progress);
        }
    };

    // A picture left on the surface by an earlier use would show under the fresh drawing.
    picTemp.LoadPicture("");

    const int32_t bitmapOffset = Position(bytes);
    if (options.Strip != nullptr) {
        ShowPixels(picTemp, *options.Strip, font.QebGetBitmapWidth(),
                   font.QebGetBitmapHeight(false), font.TransColor);
        encode(3, false);
    } else if (font.Postprocessed && Exists(options.BitmapFilename)) {
        RetouchedPicture picture(picTemp, options.BitmapFilename, font.QebGetBitmapWidth(),
                                 font.QebGetBitmapHeight(false), font.TransColor, kSource);
        encode(3, false);
    } else {
        font.QebGenerateBitmap(picTemp, 1, 1, options.Antialiased);
        if (font.Postprocessed) {
            // Drawn afresh exactly as the bitmaps for retouching would be written.
            const EffectsOutcome outcome = ApplyStripEffects(font, font.Effects, picTemp);
            if (options.Cut != nullptr) {
                options.Cut->Strip = outcome;
            }
        }
        encode(3, false);
    }

    int32_t maskOffset = 0;
    if (font.Masked) {
        maskOffset = Position(bytes);
        if (options.Mask != nullptr) {
            ShowPixels(picTemp, *options.Mask, font.QebGetMaskWidth(), font.QebGetMaskHeight(),
                       font.InvertMask ? 0xFFFFFF : 0x000000);
            encode(1, font.InvertMask);
        } else if (font.Postprocessed && Exists(options.MaskFilename)) {
            RetouchedPicture picture(picTemp, options.MaskFilename, font.QebGetMaskWidth(),
                                     font.QebGetMaskHeight(), font.InvertMask ? 0xFFFFFF : 0x000000,
                                     kSource);
            encode(1, font.InvertMask);
        } else {
            font.QebGenerateMask(picTemp, 1, 1, options.Antialiased);
            if (font.Postprocessed) {
                const EffectsOutcome outcome = ApplyMaskEffects(font, font.Effects, picTemp);
                if (options.Cut != nullptr) {
                    options.Cut->Mask = outcome;
                }
            }
            encode(1, font.InvertMask);
        }
    }

    header.FileSize = Position(bytes);
    header.BitmapOffset = bitmapOffset;
    header.MaskOffset = maskOffset;
    header.Store(reinterpret_cast<uint8_t*>(&bytes[0]));
    return bytes;
}

std::unique_ptr<SafeFile> WriteQebFontUncommitted(Lettrix& font, Surface& picTemp,
                                                  const QebWriteOptions& options,
                                                  Progress* progress) {
    // Neither the project nor a retouched bitmap read for it may be replaced by the font, and
    // what cannot be replaced is refused before the work begins.
    std::vector<std::string> inputs{font.Filename()};
    if (font.Postprocessed) {
        inputs.push_back(options.BitmapFilename);
        if (font.Masked) {
            inputs.push_back(options.MaskFilename);
        }
    }
    RefuseUnreplaceable(options.Path, inputs, kSource);
    const std::string bytes = EncodeQebFont(font, picTemp, options, progress);
    auto file = std::make_unique<SafeFile>(options.Path, kSource);
    file->Write(bytes);
    file->Finish();
    return file;
}

void WriteQebFont(Lettrix& font, Surface& picTemp, const QebWriteOptions& options,
                  Progress* progress) {
    WriteQebFontUncommitted(font, picTemp, options, progress)->Commit();
}
