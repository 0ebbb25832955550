// The renderer draws any text with any font the reader accepts, on canvases of any size, at
// any position: nothing is written outside the canvas and the measures stay consistent.
// Input: canvas width and height, x, y, shadow x and y (one byte each, the positions signed),
// the text's length and the text, then the font file.
#include <algorithm>
#include <cstdlib>

#include "FuzzInput.h"
#include "model/AppError.h"
#include "output/GpCanvas.h"
#include "output/QebReader.h"
#include "output/QebRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kParameters = 7;
    if (size < kParameters) {
        return 0;
    }
    const int width = 1 + data[0] % 96;
    const int height = 1 + data[1] % 96;
    // Positions well outside the canvas on every side.
    const int x = static_cast<int8_t>(data[2]) * 2;
    const int y = static_cast<int8_t>(data[3]) * 2;
    const int shadowX = static_cast<int8_t>(data[4]);
    const int shadowY = static_cast<int8_t>(data[5]);
    const size_t length = std::min<size_t>(data[6], size - kParameters);
    const std::string text(reinterpret_cast<const char*>(data + kParameters), length);
    const uint8_t* fontBytes = data + kParameters + length;
    const size_t fontSize = size - kParameters - length;

    QebFont font;
    try {
        font = ReadQeb(fontBytes, fontSize);
    } catch (const AppError&) {
        return 0;
    }
    QebRenderer renderer(font);
    if (shadowX != 0 || shadowY != 0) {
        renderer.SetShadow(shadowX, shadowY);
    }
    GpCanvas canvas(width, height, 0x1234);
    renderer.DrawText(canvas, x, y, text);
    FUZZ_CHECK(canvas.Words.size() == static_cast<size_t>(width) * height, "canvas resized");

    // Clipping is exact: the same text on a larger canvas, moved by the margin, shows the
    // small canvas in its middle.
    constexpr int kMargin = 24;
    GpCanvas large(width + 2 * kMargin, height + 2 * kMargin, 0x1234);
    renderer.DrawText(large, x + kMargin, y + kMargin, text);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            FUZZ_CHECK(canvas.At(column, row) == large.At(column + kMargin, row + kMargin),
                       "clipping changes what is drawn");
        }
    }

    FUZZ_CHECK(!text.empty() || renderer.TextHeight(text) == 0, "height of an empty text");
    FUZZ_CHECK(renderer.LineWidth(text) <= renderer.TextWidth(text), "a line wider than its text");
    return 0;
}
