// The QEB reader takes any bytes: a refusal, or a font whose tables and decoded pixels agree
// with its header.
#include "FuzzInput.h"
#include "model/AppError.h"
#include "output/Project.h"
#include "output/QebReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QebFont font;
    try {
        // Only AppError counts as a refusal; any other exception leaves this function and ends the
        // run as a failure.
        font = ReadQeb(data, size);
    } catch (const AppError& e) {
        FUZZ_CHECK(!e.Description.empty(), "a refusal without a description");
        return 0;
    }
    FUZZ_CHECK(Project::IsValidQebHeader(data, size), "a font whose header is not valid");
    const size_t n = font.CharCount;
    FUZZ_CHECK(font.Chars.size() == n && font.Widths.size() == n, "character tables");
    // Left indents may be missing, but the next check then requires the right ones to be missing
    // too: both tables hold n entries or none.
    FUZZ_CHECK(font.LeftIndents.empty() || font.LeftIndents.size() == n, "left indents");
    FUZZ_CHECK(font.RightIndents.size() == font.LeftIndents.size(), "right indents");
    FUZZ_CHECK(font.Width >= 0 && font.Height >= 0, "strip size");
    // Negative sizes are ruled out first, since a negative Width would become a huge size_t in
    // this cast.
    FUZZ_CHECK(font.Pixels.size() == static_cast<size_t>(font.Width) * font.Height, "strip pixels");
    FUZZ_CHECK(font.BitmapDataSize <= size, "strip data beyond the file");
    FUZZ_CHECK(font.MaskWidth >= 0 && font.MaskHeight >= 0, "mask size");
    FUZZ_CHECK(font.MaskLevels.size() == static_cast<size_t>(font.MaskWidth) * font.MaskHeight,
               "mask levels");
    FUZZ_CHECK(font.MaskDataSize <= size, "mask data beyond the file");
    for (uint8_t level : font.MaskLevels) {
        FUZZ_CHECK(level <= 31, "a mask level above 31");
    }

    // The file reader agrees with the memory reader.
    static FuzzInput input(".qeb");
    // No try block here: the memory reader took these same bytes, so a refusal by the file reader
    // escapes as an exception and fails the run.
    const QebFont again = ReadQebFile(input.Write(data, size));
    FUZZ_CHECK(again.Pixels == font.Pixels && again.MaskLevels == font.MaskLevels &&
                   again.Chars == font.Chars,
               "file and memory readers differ");
    return 0;
}
