// The drawing code for GP32 programs takes any bytes as a font and any text: it opens exactly
// what the program's reader accepts, with the work size it asks for, and then draws and
// measures exactly as the core renderer does, never outside its data, work or target.
// Input: options (1 words, 2 column layout, 4 moved shadow, 8 qeb_draw, 16 with a style, 32
// colour -1, 64 shadow colour -1), x, y, text length, the text, for qeb_draw a length, colour
// (2 bytes), shadow colour (2 bytes) and opacity (signed), and the rest is the font.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "model/AppError.h"
#include "output/GpCanvas.h"
#include "output/QebReader.h"
#include "output/QebRenderer.h"
#include "qebfont.h"

namespace {

const int kWidth = 40;
const int kHeight = 30;

bool ReaderAccepts(const uint8_t* data, size_t size, QebFont& font) {
    try {
        font = ReadQeb(data, size);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    const unsigned options = data[0];
    const int x = static_cast<int8_t>(data[1]);
    const int y = static_cast<int8_t>(data[2]);
    const size_t textSize = std::min<size_t>(data[3], size - 4);
    std::string text(reinterpret_cast<const char*>(data + 4), textSize);
    text = text.substr(0, text.find('\0'));  // the library's text ends at a zero byte
    size_t at = 4 + textSize;
    const bool draw = (options & 8) != 0 && size - at >= 6;
    unsigned long length = 0;
    qeb_style style = QEB_STYLE_DEFAULT;
    QebStyle coreStyle;
    if (draw) {
        length = data[at];
        style.color = (options & 32) != 0 ? -1 : data[at + 1] | data[at + 2] << 8;
        style.shadow_color = (options & 64) != 0 ? -1 : data[at + 3] | data[at + 4] << 8;
        style.opacity = static_cast<int8_t>(data[at + 5]);
        if ((options & 16) != 0) {
            coreStyle = {style.color, style.shadow_color, style.opacity};
        }
        at += 6;
    }
    // Copies of exactly their size, so the address sanitizer sees any read beyond them.
    const std::vector<uint8_t> file(data + at, data + size);
    std::vector<unsigned long> words((file.size() + 3) / 4, 0);
    for (size_t i = 0; i < file.size(); ++i) {
        words[i / 4] |= static_cast<unsigned long>(file[i]) << (8 * (i % 4));
    }
    const bool fromWords = (options & 1) != 0 && file.size() % 4 == 0;

    // The library reads the file its header's length gives when the data holds it; the
    // program's reader of files takes the whole file.
    size_t fileSize = file.size();
    if (fileSize >= 44) {
        const size_t header = file[40] | file[41] << 8 | static_cast<size_t>(file[42]) << 16 |
                              static_cast<size_t>(file[43]) << 24;
        if (header <= fileSize) {
            fileSize = header;
        }
    }

    QebFont decoded;
    const bool accepted = ReaderAccepts(file.data(), fileSize, decoded);
    const unsigned long need = fromWords ? qeb_work_size_words(words.data(), words.size())
                                         : qeb_work_size(file.data(), file.size());
    FUZZ_CHECK(need <= 2 * 32767UL * 255 + 65535UL * 383, "an absurd work size");
    std::vector<unsigned char> work(need);
    qeb_font font;
    const int opened = fromWords
                           ? qeb_open_words(&font, words.data(), words.size(), work.data(), need)
                           : qeb_open(&font, file.data(), file.size(), work.data(), need);
    FUZZ_CHECK((opened == QEB_OK) == accepted, "the library and the reader disagree");
    if (need > 0 && file.size() % 4 == 0) {
        // The same file with RLE data the other way: words are decoded a byte at a time where
        // long is not 32 bits, bytes by the faster paths; both must find the same first fault.
        std::vector<unsigned char> otherWork(need);
        qeb_font other;
        const int code =
            fromWords ? qeb_open(&other, file.data(), file.size(), otherWork.data(), need)
                      : qeb_open_words(&other, words.data(), words.size(), otherWork.data(), need);
        FUZZ_CHECK(code == opened, "bytes and words open with different codes");
    }

    GpCanvas canvas(kWidth, kHeight);
    for (size_t i = 0; i < canvas.Words.size(); ++i) {
        canvas.Words[i] = static_cast<uint16_t>(i * 40503u + 12345u);
    }
    std::vector<unsigned short> screen(canvas.Words.size());
    qeb_target target;
    target.width = kWidth;
    target.height = kHeight;
    const bool columns = (options & 2) != 0;
    target.pixels = screen.data() + (columns ? kHeight - 1 : 0);
    target.x_step = columns ? kHeight : 1;
    target.y_step = columns ? -1 : kWidth;
    for (int v = 0; v < kHeight; ++v) {
        for (int u = 0; u < kWidth; ++u) {
            target.pixels[u * target.x_step + v * target.y_step] = canvas.At(u, v);
        }
    }
    if ((options & 4) != 0) {
        qeb_set_shadow(&font, x / 8, y / 8);
    }
    int pen = x;
    if (draw) {
        pen = qeb_draw(&font, &target, x, y, text.c_str(), length,
                       (options & 16) != 0 ? &style : nullptr);
    } else {
        qeb_draw_text(&font, &target, x, y, text.c_str());
    }
    const std::string drawn = draw ? text.substr(0, length) : text;
    qeb_rect ink;
    qeb_text_bounds(&font, x, y, text.c_str(), draw ? length : text.size(), &ink);
    const int width = qeb_text_width(&font, text.c_str());
    const int height = qeb_text_height(&font, text.c_str());
    if (!accepted) {
        for (int v = 0; v < kHeight; ++v) {
            for (int u = 0; u < kWidth; ++u) {
                FUZZ_CHECK(target.pixels[u * target.x_step + v * target.y_step] == canvas.At(u, v),
                           "a font that did not open drew");
            }
        }
        FUZZ_CHECK(width == 0 && height == 0, "a font that did not open measured");
        FUZZ_CHECK(pen == x, "a font that did not open moved the pen");
        return 0;
    }

    QebRenderer renderer(decoded);
    if ((options & 4) != 0) {
        renderer.SetShadow(x / 8, y / 8);
    }
    renderer.SetStyle(coreStyle);
    const GpCanvas before = canvas;
    const long long corePen = renderer.DrawText(canvas, x, y, drawn);
    for (int v = 0; v < kHeight; ++v) {
        for (int u = 0; u < kWidth; ++u) {
            FUZZ_CHECK(target.pixels[u * target.x_step + v * target.y_step] == canvas.At(u, v),
                       "a pixel differs from the core renderer");
            FUZZ_CHECK(canvas.At(u, v) == before.At(u, v) ||
                           (u >= ink.left && u < ink.right && v >= ink.top && v < ink.bottom),
                       "a pixel drawn lies outside the text's bounds");
        }
    }
    if (draw) {
        // Far from the saturation, as x and y are small.
        FUZZ_CHECK(pen == corePen, "the pen after the text differs");
        FUZZ_CHECK(qeb_text_width_n(&font, text.c_str(), length) == renderer.TextWidth(drawn),
                   "the width of the bytes drawn differs");
    }
    FUZZ_CHECK(width == renderer.TextWidth(text), "the text width differs");
    FUZZ_CHECK(height == renderer.TextHeight(text), "the text height differs");
    return 0;
}
