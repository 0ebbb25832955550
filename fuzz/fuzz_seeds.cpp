// Writes the seed corpus of every fuzz target: a saved project, QEB fonts, a file with fonts
// inside and small bitmaps, each folder named after its target.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "QuietFeedback.h"
#include "model/Lettrix.h"
#include "output/PixelEncoder.h"
#include "output/SfntFace.h"
#include "support/FakeSurface.h"
#include "support/GifBytes.h"

namespace {

namespace fs = std::filesystem;

void PutLe(std::string& s, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// A surface of the strip's size whose pixels vary in runs, as glyphs on a background do.
void Paint(FakeSurface& surface, int w, int h) {
    surface.SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            surface.PSet(x, y, (x + y) % 3 == 0 ? 0x00FF00 : 0x000000 + 0x081018 * (x % 2));
        }
    }
}

// A font of the characters "ABC" with widths 2, 3 and 1, four rows high, with or without an
// alpha mask, RAW or RLE.
std::string Font(bool masked, bool rle) {
    const int n = 3, w = 6, h = 4;
    std::string f(76, '\0');
    f.replace(0, 3, "QEB");
    f[4] = 1;
    uint16_t flags = 0x0421;
    if (rle) {
        flags |= 0x0002;
    }
    if (masked) {
        flags |= rle ? 0x000C : 0x0004;
    }
    PutLe(f, 5, flags, 2);
    f[7] = 12;
    f.replace(8, 5, "Arial");
    f += "ABC";
    f += std::string{2, 3, 1};
    f += std::string{0, 1, 0};
    f += std::string{0, 0, 1};
    const uint32_t bitmap = static_cast<uint32_t>(f.size());
    FakeSurface surface;
    Paint(surface, w, h);
    if (rle) {
        RLEEncodeBitmap16(f, surface, 3, false, nullptr);
    } else {
        RAWEncodeBitmap16(f, surface, 3, false, nullptr);
    }
    uint32_t mask = 0;
    if (masked) {
        mask = static_cast<uint32_t>(f.size());
        if (rle) {
            RLEEncodeBitmap16(f, surface, 1, true, nullptr);
        } else {
            RAWEncodeBitmap16(f, surface, 1, true, nullptr);
        }
    }
    PutLe(f, 40, static_cast<uint32_t>(f.size()), 4);
    PutLe(f, 44, bitmap, 4);
    PutLe(f, 48, mask, 4);
    PutLe(f, 52, 0x07C1, 2);
    PutLe(f, 54, 0x0001, 2);
    PutLe(f, 58, w, 2);
    f[60] = h;
    f[61] = 2;
    f[62] = h;
    f[63] = 3;
    f[64] = h;
    f[73] = n;
    return f;
}

// An uncompressed bottom-up BMP of w x h pixels at 24 or 8 bits per pixel.
std::string Bitmap(int w, int h, int bits) {
    const int palette = bits == 8 ? 256 * 4 : 0;
    const int stride = ((w * bits / 8) + 3) & ~3;
    const uint32_t offset = 14 + 40 + palette;
    std::string b(offset + stride * h, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutLe(b, 2, static_cast<uint32_t>(b.size()), 4);
    PutLe(b, 10, offset, 4);
    PutLe(b, 14, 40, 4);
    PutLe(b, 18, w, 4);
    PutLe(b, 22, h, 4);
    PutLe(b, 26, 1, 2);
    PutLe(b, 28, bits, 2);
    PutLe(b, 34, stride * h, 4);
    for (int i = 0; i < palette / 4; ++i) {
        PutLe(b, 54 + 4 * i, i * 0x010203u & 0xFFFFFF, 4);
    }
    for (size_t i = offset; i < b.size(); ++i) {
        b[i] = static_cast<char>(i * 37);
    }
    return b;
}

void Save(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];

    QuietFeedback feedback;
    Lettrix project;
    const fs::path gwp = root / "fuzz_gwp_load";
    fs::create_directories(gwp);
    project.SetFilename((gwp / "default.gwp").string());
    if (!project.Save(feedback)) {
        std::fprintf(stderr, "cannot save the project seed: %s\n", feedback.lastError.c_str());
        return 1;
    }
    std::string v1(1261, ' ');
    v1.replace(0, 18, "Glyphwright v1.0.0");
    v1[20] = 1;
    Save(gwp, "version1.gwp", v1);

    // Texts: UTF-8 with and without a mark, UTF-16 both ways, code-page bytes, a late stray
    // byte, CR LF and lone CR line ends.
    const fs::path texts = root / "fuzz_text_file";
    Save(texts, "utf8.txt",
         "ab\r\nZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE2\x82\xAC\xF0\x9F\x98\x80\n");
    Save(texts, "utf8-mark.txt",
         "\xEF\xBB\xBF\xD0\x96"
         "a\rb");
    Save(texts, "utf16le.txt",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0\x16\x04\x3D\xD8\x00\xDE",
                     14));
    Save(texts, "utf16be.txt", std::string("\xFE\xFF\0a\x04\x16", 6));
    Save(texts, "page.txt", "caf\xE9\r\n\x81\x7F\x01");
    Save(texts, "late.txt", std::string(300, 'a') + "\xC3\xA9\xFF");

    const std::string raw = Font(false, false);
    const std::string masked = Font(true, false);
    for (const char* target : {"fuzz_qeb_reader", "fuzz_is_qeb_file", "fuzz_scan"}) {
        Save(root / target, "raw.qeb", raw);
        Save(root / target, "masked.qeb", masked);
        Save(root / target, "rle.qeb", Font(false, true));
        Save(root / target, "rle-masked.qeb", Font(true, true));
    }
    // The drawing code's input: options, x, y, text length, text, then the font.
    for (const bool rle : {false, true}) {
        for (const bool masked : {false, true}) {
            std::string font = Font(masked, rle);
            const std::string text = "AB\r\nCz\xE9\nA";
            Save(root / "fuzz_qebfont",
                 std::string(rle ? "rle" : "raw") + (masked ? "-masked" : ""),
                 std::string{3, 1, 2, static_cast<char>(text.size())} + text + font);
            if (masked) {
                font[5] = static_cast<char>(font[5] | 0x10);  // a shadow mask
                Save(root / "fuzz_qebfont", std::string(rle ? "rle" : "raw") + "-shadow",
                     std::string{4, static_cast<char>(-3), 1, static_cast<char>(text.size())} +
                         text + font);
                // qeb_draw of part of the text, recoloured, shadow recoloured, half opaque.
                Save(root / "fuzz_qebfont", std::string(rle ? "rle" : "raw") + "-styled",
                     std::string{8 | 16, 1, 2, static_cast<char>(text.size())} + text +
                         std::string{5, 0x21, 0x7C, 0x0E, static_cast<char>(0xF0), 16} + font);
            }
        }
    }
    Save(root / "fuzz_scan", "game.fxe", "MZ..QE.Q" + raw + std::string(40, '\0') + masked + "QEB");

    // Renderer: canvas 40 x 20, at (-2, 3), shadow (1, 1), a text with every kind of line
    // break and a byte missing from the table, then a font.
    const std::string text = "AB\r\nC\rA\nZC";
    const std::string parameters =
        std::string{40, 20, -1, 1, 1, 1} + static_cast<char>(text.size()) + text;
    std::string shadow = Font(true, true);
    shadow[5] = static_cast<char>(shadow[5] | 0x10);
    for (const auto& [name, font] : {std::pair<const char*, std::string>{"raw.qeb", raw},
                                     {"masked.qeb", masked},
                                     {"rle-masked.qeb", Font(true, true)},
                                     {"shadow.qeb", shadow}}) {
        Save(root / "fuzz_qeb_render", name, parameters + font);
    }

    // Hostile names, as files received from others may hold them: paths, "..", NUL, controls,
    // C1, option-like and empty names, for the name rule, the project loader and the readers.
    const std::pair<const char*, std::string> hostile[] = {
        {"parent", "../../victim"},
        {"absolute", "/etc/passwd"},
        {"dots", ".."},
        {"nul", std::string("Makefile\0.h", 11)},
        {"controls", "a\x1b[2J\x07\r\nforged"},
        {"c1",
         "c1\xC2\x9B"
         "31m\x81\x9D"},
        {"option", "-rf"},
        {"backslash", "..\\..\\x"},
        {"empty", ""},
        {"long", std::string(300, 'n')},
    };
    for (const auto& [name, value] : hostile) {
        for (const char extension : {'\x01', '\x04'}) {
            Save(root / "fuzz_file_names", std::string(name) + std::to_string(extension),
                 std::string(1, extension) + value);
        }
        Lettrix named;
        named.SetName(value.substr(0, 32));
        named.SetVariableName(value.substr(0, 64));
        named.SetGP32FileName(value.substr(0, 8));
        named.SetFilename((gwp / (std::string(name) + ".gwp")).string());
        if (!named.Save(feedback)) {
            std::fprintf(stderr, "cannot save a hostile seed: %s\n", feedback.lastError.c_str());
            return 1;
        }
        std::string font = Font(false, true);
        font.replace(8, 32, (value + std::string(32, '\0')).substr(0, 32));
        Save(root / "fuzz_qeb_reader", std::string(name) + ".qeb", font);
        Save(root / "fuzz_scan", std::string(name) + ".fxe", "junk" + font + "junk");
    }

    // Effects files behind their two bytes of font choices: none, all four, each alone.
    const std::string heading = "Glyphwright effects 1\r\n";
    const std::pair<const char*, std::string> effects[] = {
        {"none", ""},
        {"all",
         "outline 2 #000000 round\r\nfill gradient #FFFFFF #8080FF #000000\r\n"
         "shadow -1 2 #202020 2\r\nglow 3 #FFFF00\r\n"},
        {"outline", "outline 4 #FF0000 square\r\n"},
        {"shadow", "shadow 3 3 #000000 0\r\n"},
        {"glow", "glow 1 #00FF00\r\n"},
    };
    for (const auto& [name, lines] : effects) {
        Save(root / "fuzz_effects_file", name, std::string{1, 0} + heading + lines);
        Save(root / "fuzz_effects_file", std::string(name) + "-shadow-mask",
             std::string{3, 0} + heading + lines);
    }

    // Settings files: every key, and a key of a newer version.
    const std::string settings = "Glyphwright project settings 1\r\n";
    Save(root / "fuzz_project_settings", "none", settings);
    Save(root / "fuzz_project_settings", "all",
         settings +
             "codepage 1250\r\nface Averylongfamilyname Condensed Extra\\x5C\r\n"
             "font-file ../fonts/F\\xC3\\xA9.ttf\r\noutline 2 #000000 round\r\n"
             "fill gradient #FFFFFF #8080FF\r\nshadow -1 2 #202020 2\r\nglow 3 #FFFF00\r\n"
             "spacing 65 -1\r\n");

    // A font of one table (a head), and the same with the names the renaming gives it.
    std::string head(12 + 16, '\0');
    head[1] = 1;  // version 1.0
    head[5] = 1;  // one table
    head.replace(12, 4, "head");
    head[12 + 11] = 28;  // at offset 28
    head[12 + 15] = 54;  // 54 bytes
    head += std::string(54, '\0');
    Save(root / "fuzz_sfnt_face", "head-only.ttf", head);
    if (const auto named = SfntFace::FirstFaceNamed(head, "Seed Face")) {
        Save(root / "fuzz_sfnt_face", "named.ttf", *named);
    }

    Save(root / "fuzz_picture_load", "strip24.bmp", Bitmap(5, 3, 24));
    Save(root / "fuzz_picture_load", "strip8.bmp", Bitmap(4, 2, 8));
    Save(root / "fuzz_picture_load", "small.gif", GifBytes(6, 4));  // read by its content
    return 0;
}
