/*
 * Draws every case of a case file (written by runtime_cases from the core renderer) with
 * qebfont and compares every pixel, the text width and the text height. Plain hosted C99, so it
 * builds with the system's cc and with an ARM cross compiler alike.
 * Usage: compare_cases CASE_FILE
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qebfont.h"

/* Walks the case file once from front to back: take moves file_at forward, and main pulls the
   fonts and then the cases in the order they were written. For each case main opens the font,
   fills a guarded buffer with a known background, draws, and checks measurements, pixels and
   guards against the numbers stored with the case. A font is found again by its remembered offset.
   The exit code is 0 when all cases agree, 1 when some differ and 2 when the file cannot be read
   through. */
#define GUARD 0xBEEFu
#define GUARD_WORDS 16L
#define PADDING 3L

static unsigned char* file_bytes;
static unsigned long file_size;
static unsigned long file_at;

/* Copies the next size bytes, or skips them when out is null; returns 0 without moving when fewer
   are left. As file_at never passes file_size, the subtraction cannot wrap, while file_at + size
   could. */
static int take(void* out, unsigned long size) {
    if (file_size - file_at < size) {
        return 0;
    }
    if (out != 0) {
        memcpy(out, file_bytes + file_at, size);
    }
    file_at += size;
    return 1;
}

/* Joins the four bytes by shifts, so the result does not depend on the host's byte order and stays
   within 32 bits where unsigned long has 64. */
static int take32(unsigned long* out) {
    unsigned char b[4];
    if (!take(b, 4)) {
        return 0;
    }
    *out = (unsigned long)b[0] | (unsigned long)b[1] << 8 | (unsigned long)b[2] << 16 |
           (unsigned long)b[3] << 24;
    return 1;
}

/* Reads a 32-bit two's complement value without converting a number that long may not hold:
   0xFFFFFFFF gives 0 - 1 = -1, and 0x80000000 gives -2147483647 - 1, which fits even a 32-bit
   long. */
static long as_signed(unsigned long v) {
    return v >= 0x80000000UL ? -(long)(0xFFFFFFFFUL - v) - 1 : (long)v;
}

/* Index 0 gives 12345 and index 1 gives 52848; the odd multiplier keeps 65536 neighbouring indices
   apart. Pixels the text leaves alone are compared too, so this must give the background the
   expected words were drawn on. */
static unsigned short background_word(unsigned long index) {
    return (unsigned short)((index * 40503UL + 12345UL) & 0xFFFFUL);
}

static int read_file(const char* path) {
    FILE* f = fopen(path, "rb");
    long size;
    if (f == 0 || fseek(f, 0, SEEK_END) != 0 || (size = ftell(f)) < 0 ||
        fseek(f, 0, SEEK_SET) != 0) {
        return 0;
    }
    file_size = (unsigned long)size;
    /* The extra byte keeps the request above zero for an empty file, where malloc may return null. */
    file_bytes = (unsigned char*)malloc(file_size + 1);
    if (file_bytes == 0 || fread(file_bytes, 1, file_size, f) != file_size) {
        fclose(f);
        return 0;
    }
    fclose(f);
    return 1;
}

int main(int argc, char** argv) {
    unsigned long font_count, case_count, i, n;
    unsigned long* font_at;
    unsigned long* font_size;
    unsigned long failures = 0, pixels = 0;
    char magic[8];
    if (argc != 2 || !read_file(argv[1])) {
        fprintf(stderr, "compare_cases: cannot read the case file\n");
        return 2;
    }
    if (!take(magic, 8) || memcmp(magic, "QEBCASE2", 8) != 0 || !take32(&font_count)) {
        fprintf(stderr, "compare_cases: not a case file\n");
        return 2;
    }
    font_at = (unsigned long*)malloc((font_count + 1) * sizeof *font_at);
    font_size = (unsigned long*)malloc((font_count + 1) * sizeof *font_size);
    for (i = 0; i < font_count; ++i) {
        if (!take32(&font_size[i])) {
            return 2;
        }
        /* The font's bytes stay in file_bytes; its start is noted before take steps over them. */
        font_at[i] = file_at;
        if (!take(0, font_size[i])) {
            return 2;
        }
    }
    if (!take32(&case_count)) {
        return 2;
    }
    for (n = 0; n < case_count; ++n) {
        unsigned long font, flags, ux, uy, usx, usy, width, height, text_size, uw, uh;
        unsigned long ulength, ucolor, ushadow, uopacity, upen, uwidth_n, uink[4];
        unsigned long need, count, k, area, x, y, wrong = 0, odd;
        unsigned char *data, *work;
        unsigned long* words = 0;
        unsigned short* buffer;
        char* text;
        qeb_font f;
        qeb_target t;
        int opened;
        if (!take32(&font) || !take32(&flags) || !take32(&ux) || !take32(&uy) || !take32(&usx) ||
            !take32(&usy) || !take32(&width) || !take32(&height) || !take32(&ulength) ||
            !take32(&ucolor) || !take32(&ushadow) || !take32(&uopacity) || !take32(&text_size) ||
            font >= font_count) {
            fprintf(stderr, "compare_cases: case %lu is damaged\n", n);
            return 2;
        }
        text = (char*)malloc(text_size + 1);
        if (!take(text, text_size) || !take32(&uw) || !take32(&uh) || !take32(&upen) ||
            !take32(&uwidth_n) || !take32(&uink[0]) || !take32(&uink[1]) || !take32(&uink[2]) ||
            !take32(&uink[3])) {
            return 2;
        }
        /* The file stores the text by its length, but the calls that take no length stop at a zero
           byte. */
        text[text_size] = 0;

        /* The font and work at odd addresses in every other case, else aligned for any type;
         * or the font as the C generator's words. */
        odd = n % 2 == 0 ? 1u : 0u;
        data = (unsigned char*)malloc(font_size[font] + 2);
        memcpy(data + odd, file_bytes + font_at[font], font_size[font]);
        if (flags & 1u) {
            /* Rounds up to whole words: 5 bytes make 2 words, and byte 4 goes to the low bits of
               the second. The words start at zero because bytes are ORed in, which also leaves the
               unused end of the last word zero. */
            count = (font_size[font] + 3) / 4;
            words = (unsigned long*)calloc(count + 1, sizeof *words);
            for (k = 0; k < font_size[font]; ++k) {
                words[k / 4] |= (unsigned long)data[odd + k] << (8 * (k % 4));
            }
            need = qeb_work_size_words(words, count);
            work = (unsigned char*)malloc(need + 2);
            opened = qeb_open_words(&f, words, count, work + odd, need);
        } else {
            need = qeb_work_size(data + odd, font_size[font]);
            work = (unsigned char*)malloc(need + 2);
            opened = qeb_open(&f, data + odd, font_size[font], work + odd, need);
        }
        if (opened != QEB_OK) {
            printf("case %lu: font %lu does not open: %s\n", n, font, qeb_error_text(opened));
            ++failures;
            continue;
        }
        if (flags & 4u) {
            qeb_set_shadow(&f, (int)as_signed(usx), (int)as_signed(usy));
        }

        /* Only the row layout has padding: a 10 x 4 target takes 13 * 4 = 52 words in rows and 40
           in columns, plus 16 guard words at each end. */
        area = (flags & 2u) ? width * height : (width + PADDING) * height;
        buffer = (unsigned short*)malloc((area + 2 * GUARD_WORDS) * sizeof *buffer);
        for (k = 0; k < area + 2 * GUARD_WORDS; ++k) {
            buffer[k] = GUARD;
        }
        t.width = (int)width;
        t.height = (int)height;
        if (flags & 2u) {
            /* Pixel 0,0 is the last word of the first column. With a height of 4 it lies at word 3
               after the guard, pixel 0,3 at word 0 and pixel 1,0 at word 7. */
            t.pixels = buffer + GUARD_WORDS + (height - 1);
            t.x_step = (long)height;
            t.y_step = -1;
        } else {
            t.pixels = buffer + GUARD_WORDS;
            t.x_step = 1;
            t.y_step = (long)(width + PADDING);
        }
        for (y = 0; y < height; ++y) {
            for (x = 0; x < width; ++x) {
                /* The casts keep the sum signed, as y_step is negative for columns. The background
                   index counts along rows in both layouts, so both start with the same picture. */
                t.pixels[(long)x * t.x_step + (long)y * t.y_step] = background_word(y * width + x);
            }
        }
        if (flags & 8u) {
            qeb_style style;
            qeb_rect ink;
            /* Going through as_signed turns a stored 0xFFFFFFFF into the largest unsigned long,
               whatever its width, not into 4294967295. */
            unsigned long length = (unsigned long)as_signed(ulength);
            int pen, width_n;
            style.color = as_signed(ucolor);
            style.shadow_color = as_signed(ushadow);
            style.opacity = (int)as_signed(uopacity);
            pen = qeb_draw(&f, &t, (int)as_signed(ux), (int)as_signed(uy), text, length,
                           (flags & 16u) ? &style : 0);
            width_n = qeb_text_width_n(&f, text, length);
            qeb_text_bounds(&f, (int)as_signed(ux), (int)as_signed(uy), text, length, &ink);
            if (pen != (int)as_signed(upen) || width_n != (int)as_signed(uwidth_n) ||
                ink.left != (int)as_signed(uink[0]) || ink.top != (int)as_signed(uink[1]) ||
                ink.right != (int)as_signed(uink[2]) || ink.bottom != (int)as_signed(uink[3])) {
                printf(
                    "case %lu (font %lu): pen %d, width %d, ink %d,%d-%d,%d; not %ld, %ld, "
                    "%ld,%ld-%ld,%ld\n",
                    n, font, pen, width_n, ink.left, ink.top, ink.right, ink.bottom,
                    as_signed(upen), as_signed(uwidth_n), as_signed(uink[0]), as_signed(uink[1]),
                    as_signed(uink[2]), as_signed(uink[3]));
                ++wrong;
            }
        } else {
            qeb_draw_text(&f, &t, (int)as_signed(ux), (int)as_signed(uy), text);
        }

        /* Expected words come row after row for either layout. The loop reads on after a
           difference, since file_at must end at the next case. */
        for (y = 0; y < height; ++y) {
            for (x = 0; x < width; ++x) {
                unsigned char b[2];
                unsigned expected, got;
                if (!take(b, 2)) {
                    return 2;
                }
                expected = (unsigned)b[0] | (unsigned)b[1] << 8;
                got = t.pixels[(long)x * t.x_step + (long)y * t.y_step];
                ++pixels;
                /* At most three pixels are printed per case, though wrong counts them all; a pen,
                   width or ink difference found before uses up one of the three. */
                if (got != expected && wrong++ < 3) {
                    printf("case %lu (font %lu): pixel %lu,%lu is %04X, not %04X\n", n, font, x, y,
                           got, expected);
                }
            }
        }
        for (k = 0; k < area + 2 * GUARD_WORDS; ++k) {
            /* The first test also keeps k - GUARD_WORDS from wrapping. In rows of width 10 the
               remainder by 13 is 0 to 9 for pixels and 10 to 12 for padding, which must still hold
               the guard word. */
            int inside = k >= (unsigned long)GUARD_WORDS && k < area + GUARD_WORDS &&
                         ((flags & 2u) || (k - GUARD_WORDS) % (width + PADDING) < width);
            if (!inside && buffer[k] != GUARD) {
                printf("case %lu (font %lu): wrote outside the target\n", n, font);
                ++wrong;
                break;
            }
        }
        /* These calls take no length, so a case drawn with qeb_draw is measured here on its text
           up to the zero byte, beyond the length drawn if there is more. */
        if (qeb_text_width(&f, text) != (int)as_signed(uw) ||
            qeb_text_height(&f, text) != (int)as_signed(uh)) {
            printf("case %lu (font %lu): text measures %d x %d, not %ld x %ld\n", n, font,
                   qeb_text_width(&f, text), qeb_text_height(&f, text), as_signed(uw),
                   as_signed(uh));
            ++wrong;
        }
        /* Counts cases, not differences, to match the total in the summary. */
        failures += wrong > 0 ? 1 : 0;
        free(buffer);
        free(work);
        free(words);
        free(data);
        free(text);
    }
    if (failures > 0) {
        printf("compare_cases: %lu of %lu cases differ\n", failures, case_count);
        return 1;
    }
    printf("compare_cases: %lu fonts, %lu cases, %lu pixels, widths and heights all equal\n",
           font_count, case_count, pixels);
    free(font_at);
    free(font_size);
    free(file_bytes);
    return 0;
}
