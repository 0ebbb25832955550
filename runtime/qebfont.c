/*
 * qebfont - draws QEB bitmap fonts on GP32 screens and other 16-bit pixel buffers.
 * See qebfont.h for the interface and the drawing rules.
 *
 * Every division below is by a constant, which compilers turn into shifts and multiplications,
 * so nothing calls the runtime's division helpers (ARMv4T has no divide instruction).
 */
#include "qebfont.h"

#include <string.h>

#define QEB_HEADER_SIZE 76UL
/* Where the header's fields lie, in bytes from the file's first byte. */
#define QEB_AT_VERSION 4UL
#define QEB_AT_FLAGS 5UL
#define QEB_AT_FONT_SIZE 7UL
#define QEB_AT_NAME 8UL
#define QEB_NAME_SIZE 32UL
#define QEB_AT_FILE_SIZE 40UL
#define QEB_AT_BITMAP 44UL
#define QEB_AT_MASK 48UL
#define QEB_AT_TRANSPARENT 52UL
#define QEB_AT_SHADOW_COLOR 54UL
#define QEB_AT_BITMAP_WIDTH 58UL
#define QEB_AT_BITMAP_HEIGHT 60UL
#define QEB_AT_DEFAULT_WIDTH 61UL
#define QEB_AT_DEFAULT_HEIGHT 62UL
#define QEB_AT_MASK_WIDTH_INC 65UL
#define QEB_AT_MASK_HEIGHT_INC 66UL
#define QEB_AT_SHADOW_OX 67UL
#define QEB_AT_SHADOW_OY 68UL
#define QEB_AT_SHADOW_X 69UL
#define QEB_AT_SHADOW_Y 70UL
#define QEB_AT_LINE_SEPARATION 71UL
#define QEB_AT_CHAR_SEPARATION 72UL
#define QEB_AT_COUNT 73UL
#define QEB_FLAG_COLOR16 0x0001u
#define QEB_FLAG_BITMAP_RLE 0x0002u
#define QEB_FLAG_MASK 0x0004u
#define QEB_FLAG_MASK_RLE 0x0008u
#define QEB_FLAG_SHADOW 0x0010u
#define QEB_FLAG_INDENTS 0x0020u
#define QEB_NO_CHAR 255u

/* Pen positions saturate here, so no sum of positions, indents and sizes can overflow. */
#define QEB_LIMIT (1L << 28)
#define QEB_SHADOW_LIMIT (1L << 24)

/* ---- Reading the font's bytes ---- */

/* The file's bytes, as a byte array or as the C generator's words. */
typedef struct {
    const unsigned char* bytes;
    const unsigned long* words;
    unsigned long size;
} qeb_source;

static unsigned word_byte(const unsigned long* words, unsigned long i) {
    return (unsigned)(words[i >> 2] >> ((i & 3u) << 3)) & 0xFFu;
}

static unsigned source_byte(const qeb_source* s, unsigned long i) {
    return s->bytes != 0 ? s->bytes[i] : word_byte(s->words, i);
}

static unsigned long source_u16(const qeb_source* s, unsigned long i) {
    return (unsigned long)source_byte(s, i) | (unsigned long)source_byte(s, i + 1) << 8;
}

static unsigned long source_u32(const qeb_source* s, unsigned long i) {
    return source_u16(s, i) | source_u16(s, i + 2) << 16;
}

static int signed_byte(unsigned b) {
    return b < 128u ? (int)b : (int)b - 256;
}

/* Where everything lies, from the header and the tables; nothing decoded yet. */
typedef struct {
    unsigned flags;
    int count, width, height, mask_width, mask_height;
    unsigned long bitmap_at, bitmap_end, mask_end;
    unsigned long strip_work, mask_work;
} qeb_layout;

static int read_layout(const qeb_source* s, qeb_layout* l) {
    unsigned long expected, field, width_sum, i;
    int n, mask_inc;
    if (s->size < QEB_HEADER_SIZE) {
        return QEB_E_TRUNCATED;
    }
    if (source_byte(s, 0) != 'Q' || source_byte(s, 1) != 'E' || source_byte(s, 2) != 'B' ||
        source_byte(s, 3) != 0) {
        return QEB_E_SIGNATURE;
    }
    if (source_byte(s, QEB_AT_VERSION) != 1) {
        return QEB_E_VERSION;
    }
    l->flags = (unsigned)source_u16(s, QEB_AT_FLAGS);
    if ((l->flags & QEB_FLAG_COLOR16) == 0) {
        return QEB_E_UNSUPPORTED;
    }
    n = (int)source_byte(s, QEB_AT_COUNT);
    l->count = n;
    expected = QEB_HEADER_SIZE + 2UL * (unsigned long)n;
    if ((l->flags & QEB_FLAG_INDENTS) != 0) {
        expected += 2UL * (unsigned long)n;
    }
    if (source_u32(s, QEB_AT_BITMAP) != expected) {
        return QEB_E_LAYOUT;
    }
    /* The file size field is signed: a negative one never matches. */
    field = source_u32(s, QEB_AT_FILE_SIZE);
    if (field > 0x7FFFFFFFUL || field < s->size) {
        return QEB_E_LAYOUT;
    }
    if (field > s->size) {
        return QEB_E_TRUNCATED;
    }
    if (expected > s->size) {
        return QEB_E_TRUNCATED;
    }
    l->bitmap_at = expected;
    field = source_u16(s, QEB_AT_BITMAP_WIDTH);
    if (field > 0x7FFFUL) {
        return QEB_E_LAYOUT;
    }
    l->width = (int)field;
    l->height = (int)source_byte(s, QEB_AT_BITMAP_HEIGHT);
    width_sum = 0;
    for (i = 0; i < (unsigned long)n; ++i) {
        width_sum += source_byte(s, QEB_HEADER_SIZE + (unsigned long)n + i);
    }
    if (width_sum != (unsigned long)l->width) {
        return QEB_E_LAYOUT;
    }
    l->bitmap_end = s->size;
    l->mask_end = s->size;
    field = source_u32(s, QEB_AT_MASK);
    if ((l->flags & QEB_FLAG_MASK) != 0) {
        if (field > 0x7FFFFFFFUL || field < l->bitmap_at || field > s->size) {
            return QEB_E_LAYOUT;
        }
        l->bitmap_end = field;
        mask_inc = signed_byte(source_byte(s, QEB_AT_MASK_WIDTH_INC));
        l->mask_width = l->width + n * mask_inc;
        l->mask_height = l->height + signed_byte(source_byte(s, QEB_AT_MASK_HEIGHT_INC));
        if (l->mask_width < 0 || l->mask_height < 0) {
            return QEB_E_LAYOUT;
        }
    } else {
        if (field != 0) {
            return QEB_E_LAYOUT;
        }
        l->mask_width = 0;
        l->mask_height = 0;
    }
    l->strip_work = 0;
    l->mask_work = 0;
    if ((l->flags & QEB_FLAG_BITMAP_RLE) != 0) {
        l->strip_work = 2UL * (unsigned long)l->width * (unsigned long)l->height;
    }
    if ((l->flags & QEB_FLAG_MASK) != 0 && (l->flags & QEB_FLAG_MASK_RLE) != 0) {
        l->mask_work = (unsigned long)l->mask_width * (unsigned long)l->mask_height;
    }
    return QEB_OK;
}

/*
 * Decodes rows of run codes from [*at, end) into out: with planes 3 the red, green and blue
 * codes of each row into little-endian GP32 words with intensity bit 1, with planes 1 the levels
 * of a mask row into bytes. A run may not cross the end of its row.
 */
static int decode_rle(const qeb_source* s, unsigned long at, unsigned long end, unsigned char* out,
                      int width, int rows, int planes) {
    static const unsigned char shifts[3] = {11, 6, 1};
    int y, k, x, length, i;
    unsigned code, value, word;
    unsigned char *row, *p;
    if (width == 0 || rows == 0) {
        /* No pixels, and maybe no work memory to point at: no codes either. */
        return at == end ? QEB_OK : QEB_E_LAYOUT;
    }
    for (y = 0; y < rows; ++y) {
        row = out + (unsigned long)y * (unsigned long)width * (unsigned long)(planes == 3 ? 2 : 1);
        for (k = 0; k < planes; ++k) {
            x = 0;
            while (x < width) {
                if (at >= end) {
                    return QEB_E_TRUNCATED;
                }
                code = source_byte(s, at++);
                if (code >= 32u) {
                    length = (int)(code >> 5);
                    value = code & 31u;
                } else {
                    if (at >= end) {
                        return QEB_E_TRUNCATED;
                    }
                    value = code;
                    length = (int)source_byte(s, at++);
                    if (length == 0) {
                        return QEB_E_RLE;
                    }
                }
                if (length > width - x) {
                    return QEB_E_RLE;
                }
                if (planes == 1) {
                    memset(row + x, (int)value, (size_t)length);
                } else {
                    p = row + 2 * x;
                    for (i = 0; i < length; ++i, p += 2) {
                        word = k == 0 ? 1u : (unsigned)(p[0] | p[1] << 8);
                        word |= value << shifts[k];
                        p[0] = (unsigned char)(word & 0xFFu);
                        p[1] = (unsigned char)(word >> 8);
                    }
                }
                x += length;
            }
        }
    }
    return at == end ? QEB_OK : QEB_E_LAYOUT;
}

/* True where unsigned long is 32 bits and little-endian, so that the array's bytes in memory
 * are the file's bytes. */
static int words_are_bytes(void) {
    const unsigned long one = 1;
    return sizeof one == 4 && *(const unsigned char*)&one == 1;
}

static unsigned long words_size(const unsigned long* words, unsigned long count) {
    qeb_source s;
    unsigned long size, field;
    if (words == 0 || count > 0xFFFFFFFFUL / 4u) {
        return 0;
    }
    size = 4u * count;
    if (size >= QEB_HEADER_SIZE) {
        /* The array ends with the file's last bytes and up to three bytes of padding. */
        s.bytes = 0;
        s.words = words;
        s.size = size;
        field = source_u32(&s, QEB_AT_FILE_SIZE);
        if (field <= size && size - field < 4u) {
            size = field;
        }
    }
    return size;
}

unsigned long qeb_work_size(const void* data, unsigned long size) {
    qeb_source s;
    qeb_layout l;
    if (data == 0) {
        return 0;
    }
    s.bytes = (const unsigned char*)data;
    s.words = 0;
    s.size = size;
    return read_layout(&s, &l) == QEB_OK ? l.strip_work + l.mask_work : 0;
}

unsigned long qeb_work_size_words(const unsigned long* words, unsigned long count) {
    qeb_source s;
    qeb_layout l;
    if (words == 0) {
        return 0;
    }
    s.bytes = 0;
    s.words = words;
    s.size = words_size(words, count);
    return read_layout(&s, &l) == QEB_OK ? l.strip_work + l.mask_work : 0;
}

static int open_source(qeb_font* font, const qeb_source* s, unsigned char* work,
                       unsigned long work_size) {
    qeb_layout l;
    unsigned long i, n, tables, start, raw;
    int result, k;
    unsigned left, right, width, b;
    unsigned char* mask_work;

    result = read_layout(s, &l);
    if (result != QEB_OK) {
        return result;
    }
    if (l.strip_work + l.mask_work > work_size || (l.strip_work + l.mask_work > 0 && work == 0)) {
        return QEB_E_WORK;
    }
    n = (unsigned long)l.count;
    tables = QEB_HEADER_SIZE;

    /* The strip. */
    raw = 2UL * (unsigned long)l.width * (unsigned long)l.height;
    if ((l.flags & QEB_FLAG_BITMAP_RLE) != 0) {
        result = decode_rle(s, l.bitmap_at, l.bitmap_end, work, l.width, l.height, 3);
        if (result != QEB_OK) {
            return result;
        }
        font->strip_bytes = l.strip_work > 0 ? work : 0;
        font->transparent_cmp = 0xFFFEu;
    } else {
        if (l.bitmap_end - l.bitmap_at != raw) {
            return l.bitmap_end - l.bitmap_at < raw ? QEB_E_TRUNCATED : QEB_E_LAYOUT;
        }
        font->strip_bytes = s->bytes != 0 ? s->bytes + l.bitmap_at : 0;
        font->strip_at = l.bitmap_at;
        font->transparent_cmp = 0xFFFFu;
    }

    /* The mask. */
    if ((l.flags & QEB_FLAG_MASK) != 0) {
        raw = (unsigned long)l.mask_width * (unsigned long)l.mask_height;
        if ((l.flags & QEB_FLAG_MASK_RLE) != 0) {
            mask_work = l.mask_work > 0 ? work + l.strip_work : 0;
            result =
                decode_rle(s, l.bitmap_end, l.mask_end, mask_work, l.mask_width, l.mask_height, 1);
            if (result != QEB_OK) {
                return result;
            }
            font->mask_bytes = mask_work;
        } else {
            if (l.mask_end - l.bitmap_end != raw) {
                return l.mask_end - l.bitmap_end < raw ? QEB_E_TRUNCATED : QEB_E_LAYOUT;
            }
            for (i = 0; i < raw; ++i) {
                if (source_byte(s, l.bitmap_end + i) > 31u) {
                    return QEB_E_MASK_LEVEL;
                }
            }
            font->mask_bytes = s->bytes != 0 ? s->bytes + l.bitmap_end : 0;
            font->mask_at = l.bitmap_end;
        }
    }

    /* Header fields and tables. */
    font->flags = (unsigned short)l.flags;
    font->font_size = (unsigned char)source_byte(s, QEB_AT_FONT_SIZE);
    for (i = 0; i < QEB_NAME_SIZE && source_byte(s, QEB_AT_NAME + i) != 0; ++i) {
        font->name[i] = (unsigned char)source_byte(s, QEB_AT_NAME + i);
    }
    font->name[i] = 0;
    font->count = l.count;
    font->width = l.width;
    font->height = l.height;
    font->mask_width = l.mask_width;
    font->mask_height = l.mask_height;
    font->transparent = (unsigned short)source_u16(s, QEB_AT_TRANSPARENT);
    font->shadow_color = (unsigned short)source_u16(s, QEB_AT_SHADOW_COLOR);
    font->default_width = (int)source_byte(s, QEB_AT_DEFAULT_WIDTH);
    font->default_height = (int)source_byte(s, QEB_AT_DEFAULT_HEIGHT);
    font->mask_width_inc = signed_byte(source_byte(s, QEB_AT_MASK_WIDTH_INC));
    font->mask_height_inc = signed_byte(source_byte(s, QEB_AT_MASK_HEIGHT_INC));
    font->shadow_ox = signed_byte(source_byte(s, QEB_AT_SHADOW_OX));
    font->shadow_oy = signed_byte(source_byte(s, QEB_AT_SHADOW_OY));
    font->shadow_x = signed_byte(source_byte(s, QEB_AT_SHADOW_X));
    font->shadow_y = signed_byte(source_byte(s, QEB_AT_SHADOW_Y));
    font->line_separation = signed_byte(source_byte(s, QEB_AT_LINE_SEPARATION));
    font->char_separation = signed_byte(source_byte(s, QEB_AT_CHAR_SEPARATION));
    memset(font->index, (int)QEB_NO_CHAR, sizeof font->index);
    start = 0;
    for (k = 0; k < l.count; ++k) {
        b = source_byte(s, tables + (unsigned long)k);
        width = source_byte(s, tables + n + (unsigned long)k);
        left = 0;
        right = 0;
        if ((l.flags & QEB_FLAG_INDENTS) != 0) {
            left = source_byte(s, tables + 2u * n + (unsigned long)k);
            right = source_byte(s, tables + 3u * n + (unsigned long)k);
        }
        font->chars[k] = (unsigned char)b;
        if (font->index[b] == QEB_NO_CHAR) {
            font->index[b] = (unsigned char)k;
        }
        font->widths[k] = (unsigned char)width;
        font->left[k] = (signed char)signed_byte(left);
        font->right[k] = (signed char)signed_byte(right);
        font->start[k] = (unsigned short)start;
        font->advance[k] =
            (short)(signed_byte(left) + (int)width + signed_byte(right) + font->char_separation);
        start += width;
    }
    font->words = s->bytes != 0 ? 0 : s->words;
    font->ready = 1;
    return QEB_OK;
}

static int open_checked(qeb_font* font, const qeb_source* s, void* work, unsigned long work_size) {
    int result = open_source(font, s, (unsigned char*)work, work_size);
    if (result != QEB_OK) {
        memset(font, 0, sizeof *font);
    }
    return result;
}

int qeb_open(qeb_font* font, const void* data, unsigned long size, void* work,
             unsigned long work_size) {
    qeb_source s;
    if (font == 0) {
        return QEB_E_ARGUMENT;
    }
    memset(font, 0, sizeof *font);
    if (data == 0) {
        return QEB_E_ARGUMENT;
    }
    s.bytes = (const unsigned char*)data;
    s.words = 0;
    s.size = size;
    return open_checked(font, &s, work, work_size);
}

int qeb_open_words(qeb_font* font, const unsigned long* words, unsigned long count, void* work,
                   unsigned long work_size) {
    qeb_source s;
    if (font == 0) {
        return QEB_E_ARGUMENT;
    }
    memset(font, 0, sizeof *font);
    if (words == 0) {
        return QEB_E_ARGUMENT;
    }
    s.bytes = 0;
    s.words = words;
    s.size = words_size(words, count);
    if (words_are_bytes()) {
        /* As on the console: the array in memory is the file, and is read as bytes. */
        s.bytes = (const unsigned char*)words;
        s.words = 0;
    }
    return open_checked(font, &s, work, work_size);
}

const char* qeb_error_text(int code) {
    switch (code) {
        case QEB_OK:
            return "no error";
        case QEB_E_ARGUMENT:
            return "no font or no data given";
        case QEB_E_SIGNATURE:
            return "not a QEB font";
        case QEB_E_VERSION:
            return "unsupported QEB format version";
        case QEB_E_UNSUPPORTED:
            return "8-bit colour fonts are not supported";
        case QEB_E_TRUNCATED:
            return "the font data ends too early";
        case QEB_E_LAYOUT:
            return "inconsistent sizes or offsets";
        case QEB_E_RLE:
            return "damaged RLE data";
        case QEB_E_MASK_LEVEL:
            return "a mask level above 31";
        case QEB_E_WORK:
            return "too little work memory";
        default:
            return "unknown error";
    }
}

void qeb_set_shadow(qeb_font* font, int x, int y) {
    if (font == 0 || !font->ready) {
        return;
    }
    font->shadow_x = x > QEB_SHADOW_LIMIT    ? (int)QEB_SHADOW_LIMIT
                     : x < -QEB_SHADOW_LIMIT ? (int)-QEB_SHADOW_LIMIT
                                             : x;
    font->shadow_y = y > QEB_SHADOW_LIMIT    ? (int)QEB_SHADOW_LIMIT
                     : y < -QEB_SHADOW_LIMIT ? (int)-QEB_SHADOW_LIMIT
                                             : y;
}

int qeb_char_index(const qeb_font* font, unsigned char c) {
    if (font == 0 || !font->ready || font->index[c] == QEB_NO_CHAR) {
        return -1;
    }
    return font->index[c];
}

/* ---- Measuring ---- */

static long saturate(long v) {
    return v > QEB_LIMIT ? QEB_LIMIT : v < -QEB_LIMIT ? -QEB_LIMIT : v;
}

static int byte_advance(const qeb_font* font, unsigned c) {
    unsigned k = font->index[c];
    return k == QEB_NO_CHAR ? font->default_width + font->char_separation : font->advance[k];
}

int qeb_text_width(const qeb_font* font, const char* text) {
    const unsigned char* p = (const unsigned char*)text;
    long line = 0, widest = 0;
    int any = 0;
    unsigned c;
    if (font == 0 || !font->ready || text == 0) {
        return 0;
    }
    for (;;) {
        c = *p++;
        if (c == 0 || c == '\r' || c == '\n') {
            /* A line of negative width leaves the text as wide as an empty line. */
            if (any && line - font->char_separation > widest) {
                widest = line - font->char_separation;
            }
            if (c == 0) {
                return (int)widest;
            }
            if (c == '\r' && *p == '\n') {
                ++p;
            }
            line = 0;
            any = 0;
            continue;
        }
        line = saturate(line + byte_advance(font, c));
        any = 1;
    }
}

int qeb_text_height(const qeb_font* font, const char* text) {
    const unsigned char* p = (const unsigned char*)text;
    long lines = 1, height;
    if (font == 0 || !font->ready || text == 0 || *p == 0) {
        return 0;
    }
    for (; *p != 0; ++p) {
        if (*p == '\r' || *p == '\n') {
            if (*p == '\r' && p[1] == '\n') {
                ++p;
            }
            if (lines < QEB_LIMIT) {
                ++lines;
            }
        }
    }
    height = lines * font->default_height + (lines - 1) * font->line_separation;
    return (int)saturate(height);
}

/* ---- Drawing ---- */

static unsigned strip_pixel(const qeb_font* font, unsigned long i) {
    const unsigned char* p;
    if (font->strip_bytes != 0) {
        p = font->strip_bytes + 2u * i;
        return (unsigned)p[0] | (unsigned)p[1] << 8;
    }
    i = font->strip_at + 2u * i;
    return word_byte(font->words, i) | word_byte(font->words, i + 1) << 8;
}

static unsigned mask_level(const qeb_font* font, unsigned long i) {
    return font->mask_bytes != 0 ? font->mask_bytes[i] : word_byte(font->words, font->mask_at + i);
}

/* (v + 15) div 31 for the blend sums, 0..976: exact there. */
static unsigned long div31(unsigned long v) {
    return ((v + 15u) * 529u) >> 14;
}

static unsigned short blend(unsigned src, unsigned dst, unsigned a) {
    unsigned long b = 31u - a;
    unsigned long r = div31(((src >> 11) & 31u) * a + ((dst >> 11) & 31u) * b);
    unsigned long g = div31(((src >> 6) & 31u) * a + ((dst >> 6) & 31u) * b);
    unsigned long u = div31(((src >> 1) & 31u) * a + ((dst >> 1) & 31u) * b);
    return (unsigned short)(r << 11 | g << 6 | u << 1 | 1u);
}

static long floor_half(int v) {
    return v >= 0 ? (long)(v / 2) : -(long)((1 - v) / 2);
}

static long max_long(long a, long b) {
    return a > b ? a : b;
}

static long min_long(long a, long b) {
    return a < b ? a : b;
}

/* Cell k without mask, its top-left corner at (left, top). */
static void draw_plain(const qeb_font* font, const qeb_target* t, int k, long left, long top) {
    long x0 = max_long(left, 0), x1 = min_long(left + font->widths[k], t->width);
    long y0 = max_long(top, 0), y1 = min_long(top + font->height, t->height);
    unsigned trans = font->transparent, cmp = font->transparent_cmp, p;
    unsigned long src;
    long x, y, at;
    if (x0 >= x1 || y0 >= y1) {
        return; /* also keeps far-off positions out of the index arithmetic */
    }
    for (y = y0; y < y1; ++y) {
        src = (unsigned long)(y - top) * (unsigned long)font->width + font->start[k] +
              (unsigned long)(x0 - left);
        at = x0 * t->x_step + y * t->y_step;
        if (font->strip_bytes != 0) {
            const unsigned char* s = font->strip_bytes + 2u * src;
            for (x = x0; x < x1; ++x, s += 2, at += t->x_step) {
                p = (unsigned)s[0] | (unsigned)s[1] << 8;
                if (((p ^ trans) & cmp) != 0) {
                    t->pixels[at] = (unsigned short)p;
                }
            }
        } else {
            for (x = x0; x < x1; ++x, ++src, at += t->x_step) {
                p = strip_pixel(font, src);
                if (((p ^ trans) & cmp) != 0) {
                    t->pixels[at] = (unsigned short)p;
                }
            }
        }
    }
}

/* First column of cell k's mask cell; it may lie outside the mask when an increment is < 0. */
static long mask_start(const qeb_font* font, int k) {
    return (long)font->start[k] + (long)k * font->mask_width_inc;
}

/* Cell k through the generic mask, the strip cell's top-left corner at (left, top). */
static void draw_masked(const qeb_font* font, const qeb_target* t, int k, long left, long top) {
    long mcol = mask_start(font, k);
    long mx = left - floor_half(font->mask_width_inc);
    long my = top - floor_half(font->mask_height_inc);
    /* Columns i and rows j of the mask cell that lie in the mask, the strip cell and the
     * target; every other mask pixel leaves the target as it is. */
    long i0 = max_long(max_long(0, -mcol), max_long(left - mx, -mx));
    long i1 = min_long(
        min_long((long)font->widths[k] + font->mask_width_inc, (long)font->mask_width - mcol),
        min_long(left - mx + font->widths[k], (long)t->width - mx));
    long j0 = max_long(0, max_long(top - my, -my));
    long j1 =
        min_long((long)font->mask_height, min_long(top - my + font->height, (long)t->height - my));
    long i, j, at;
    unsigned a;
    unsigned long m, src;
    if (i0 >= i1 || j0 >= j1) {
        return;
    }
    for (j = j0; j < j1; ++j) {
        m = (unsigned long)j * (unsigned long)font->mask_width + (unsigned long)(mcol + i0);
        src = (unsigned long)(my + j - top) * (unsigned long)font->width + font->start[k] +
              (unsigned long)(mx + i0 - left);
        at = (mx + i0) * t->x_step + (my + j) * t->y_step;
        for (i = i0; i < i1; ++i, ++m, ++src, at += t->x_step) {
            a = mask_level(font, m);
            if (a != 0) {
                t->pixels[at] = blend(strip_pixel(font, src), t->pixels[at], a);
            }
        }
    }
}

/* Cell k's mask cell in the shadow colour, its top-left corner at (left, top). */
static void draw_shadow(const qeb_font* font, const qeb_target* t, int k, long left, long top) {
    long mcol = mask_start(font, k);
    long i0 = max_long(max_long(0, -mcol), -left);
    long i1 = min_long(
        min_long((long)font->widths[k] + font->mask_width_inc, (long)font->mask_width - mcol),
        (long)t->width - left);
    long j0 = max_long(0, -top);
    long j1 = min_long((long)font->mask_height, (long)t->height - top);
    long i, j, at;
    unsigned a;
    unsigned long m;
    if (i0 >= i1 || j0 >= j1) {
        return;
    }
    for (j = j0; j < j1; ++j) {
        m = (unsigned long)j * (unsigned long)font->mask_width + (unsigned long)(mcol + i0);
        at = (left + i0) * t->x_step + (top + j) * t->y_step;
        for (i = i0; i < i1; ++i, ++m, at += t->x_step) {
            a = mask_level(font, m);
            if (a != 0) {
                t->pixels[at] = blend(font->shadow_color, t->pixels[at], a);
            }
        }
    }
}

enum { QEB_PASS_PLAIN, QEB_PASS_MASKED, QEB_PASS_SHADOW };

static void draw_pass(const qeb_font* font, const qeb_target* t, long x, long y,
                      const unsigned char* p, int pass) {
    long pen = x, top = y, left;
    long line_step = (long)font->default_height + font->line_separation;
    unsigned c, k;
    while ((c = *p++) != 0) {
        if (c == '\r' || c == '\n') {
            if (c == '\r' && *p == '\n') {
                ++p;
            }
            pen = x;
            top = saturate(top + line_step);
            continue;
        }
        k = font->index[c];
        if (k == QEB_NO_CHAR) {
            pen = saturate(pen + font->default_width + font->char_separation);
            continue;
        }
        left = pen + font->left[k];
        if (pass == QEB_PASS_PLAIN) {
            draw_plain(font, t, (int)k, left, top);
        } else if (pass == QEB_PASS_MASKED) {
            draw_masked(font, t, (int)k, left, top);
        } else {
            draw_shadow(font, t, (int)k, left + font->shadow_ox + font->shadow_x,
                        top + font->shadow_oy + font->shadow_y);
        }
        pen = saturate(pen + font->advance[k]);
    }
}

void qeb_draw_text(const qeb_font* font, const qeb_target* target, int x, int y, const char* text) {
    const unsigned char* p = (const unsigned char*)text;
    long px, py;
    if (font == 0 || !font->ready || target == 0 || target->pixels == 0 || target->width <= 0 ||
        target->height <= 0 || text == 0) {
        return;
    }
    px = saturate(x);
    py = saturate(y);
    if ((font->flags & QEB_FLAG_MASK) == 0) {
        draw_pass(font, target, px, py, p, QEB_PASS_PLAIN);
    } else if ((font->flags & QEB_FLAG_SHADOW) == 0) {
        draw_pass(font, target, px, py, p, QEB_PASS_MASKED);
    } else {
        draw_pass(font, target, px, py, p, QEB_PASS_SHADOW);
        draw_pass(font, target, px, py, p, QEB_PASS_PLAIN);
    }
}
