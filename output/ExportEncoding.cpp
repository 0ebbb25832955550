/*
 * Chooses the export's options, encodes the font and reads the bytes back. EncodeProject gets its
 * options from ExportOptions, which asks ExportAntialiased about the antialiasing.
 */
#include "output/ExportEncoding.h"

#include "model/Lettrix.h"
#include "output/Antialiasing.h"

bool ExportAntialiased(Lettrix& font, Surface& picTemp) {
    // Detection runs only when both flags are set; otherwise the answer is false.
    return font.Postprocessed && font.Masked && DetectAntialiasing(font, picTemp);
}

QebWriteOptions ExportOptions(Lettrix& font, Surface& picTemp, const ExportNames& names, bool rle) {
    QebWriteOptions options;
    options.Path = names.Qeb;
    options.RLE = rle;
    options.Antialiased = ExportAntialiased(font, picTemp);
    options.BitmapFilename = names.Bitmap;
    options.MaskFilename = names.Mask;
    return options;
}

EncodedProject EncodeProject(Lettrix& font, Surface& picTemp, const ExportNames& names, bool rle,
                             Progress* progress) {
    EncodedProject encoded;
    encoded.Bytes =
        EncodeQebFont(font, picTemp, ExportOptions(font, picTemp, names, rle), progress);
    // Font is parsed from the finished bytes, so it reflects what was encoded.
    encoded.Font = ReadQeb(encoded.Bytes);
    return encoded;
}
