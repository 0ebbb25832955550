/*
 * qebfont - draws QEB bitmap fonts on GP32 screens and other 16-bit pixel buffers.
 * See qebfont.h for the interface and the drawing rules.
 *
 * Every division below is by a constant, which compilers turn into shifts and multiplications,
 * so nothing calls the runtime's division helpers (ARMv4T has no divide instruction).
 */
#include "qebfont.h"

#include <stddef.h>

/* The one library function used; a freestanding program provides it. */
void* memset(void* s, int c, size_t n);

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

/* True where unsigned long is 32 bits and little-endian, so that the array's bytes in memory
 * are the file's bytes: the open then reads the array as bytes, so that a font is never read
 * through its words there (and compilers leave that reading out). */
static int words_are_bytes(void) {
    const unsigned long one = 1;
    return sizeof one == 4 && *(const unsigned char*)&one == 1;
}

/* Whether the file is read as bytes. */
static int source_is_bytes(const qeb_source* s) {
    return s->bytes != 0 || words_are_bytes();
}

static unsigned source_byte(const qeb_source* s, unsigned long i) {
    return source_is_bytes(s) ? s->bytes[i] : word_byte(s->words, i);
}

/* The header's little-endian fields, from its bytes. */
static unsigned long header_u16(const unsigned char* h, unsigned long i) {
    return (unsigned long)h[i] | (unsigned long)h[i + 1] << 8;
}

static unsigned long header_u32(const unsigned char* h, unsigned long i) {
    unsigned long v = 0, j;
    for (j = 4; j > 0; --j) {
        v = v << 8 | h[i + j - 1];
    }
    return v;
}

/* Small helpers called from many places, none in a pixel loop: where the compiler is asked
 * for small code, one copy and a call at each place is smaller than a copy at each. */
#if defined(__GNUC__) && defined(__OPTIMIZE_SIZE__)
#define QEB_SMALL __attribute__((__noinline__))
#else
#define QEB_SMALL
#endif

/* A byte b read as a signed one: two instructions, so no call. */
static int signed_byte(unsigned b) {
    return (int)(b ^ 128u) - 128;
}

/* Where everything lies, from the header and the tables; nothing decoded yet. */
typedef struct {
    /* The header's bytes: the file's, or a copy of the array's where it is read as words. */
    const unsigned char* header;
    unsigned char copy[QEB_HEADER_SIZE];
    unsigned flags;
    int count, width, height, mask_width, mask_height;
    unsigned long bitmap_at, bitmap_end, mask_end;
    unsigned long strip_work, mask_work;
} qeb_layout;

/* The mask's place and size, and the work memory an RLE strip and mask need. */
static int read_mask_layout(qeb_layout* l, unsigned long size) {
    const unsigned char* h = l->header;
    unsigned long field = header_u32(h, QEB_AT_MASK);
    int mask_inc;
    if ((l->flags & QEB_FLAG_MASK) != 0) {
        /* size is at most 0x7FFFFFFF: a negative field is beyond it. bitmap_at <= size, so
         * one unsigned test takes both ends. */
        if (field - l->bitmap_at > size - l->bitmap_at) {
            return QEB_E_LAYOUT;
        }
        l->bitmap_end = field;
        mask_inc = signed_byte(h[QEB_AT_MASK_WIDTH_INC]);
        l->mask_width = l->width + l->count * mask_inc;
        l->mask_height = l->height + signed_byte(h[QEB_AT_MASK_HEIGHT_INC]);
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
    /* A font without mask has a mask of 0 x 0 pixels. */
    l->strip_work = (l->flags & QEB_FLAG_BITMAP_RLE) != 0
                        ? 2UL * (unsigned long)l->width * (unsigned long)l->height
                        : 0;
    l->mask_work = (l->flags & QEB_FLAG_MASK_RLE) != 0
                       ? (unsigned long)l->mask_width * (unsigned long)l->mask_height
                       : 0;
    return QEB_OK;
}

/* The header's bytes at *header, when they are there (copied into copy from the array's words),
 * and its signature ("QEB" and a zero byte) and version checked. */
static int read_header(const qeb_source* s, unsigned char* copy, const unsigned char** header) {
    const unsigned char* h = s->bytes;
    unsigned long i;
    if (s->size < QEB_HEADER_SIZE) {
        return QEB_E_TRUNCATED;
    }
    if (!source_is_bytes(s)) {
        for (i = 0; i < QEB_HEADER_SIZE; ++i) {
            copy[i] = (unsigned char)word_byte(s->words, i);
        }
        h = copy;
    }
    *header = h;
    if (header_u32(h, 0) != 0x00424551UL) {
        return QEB_E_SIGNATURE;
    }
    return h[QEB_AT_VERSION] != 1 ? QEB_E_VERSION : QEB_OK;
}

static int read_layout(const qeb_source* s, qeb_layout* l) {
    const unsigned char* h;
    unsigned long expected, field, width_sum, i, size;
    int n = read_header(s, l->copy, &l->header);
    if (n != QEB_OK) {
        return n;
    }
    h = l->header;
    l->flags = (unsigned)header_u16(h, QEB_AT_FLAGS);
    if ((l->flags & QEB_FLAG_COLOR16) == 0) {
        return QEB_E_UNSUPPORTED;
    }
    n = (int)h[QEB_AT_COUNT];
    l->count = n;
    expected = QEB_HEADER_SIZE + 2UL * (unsigned long)n;
    if ((l->flags & QEB_FLAG_INDENTS) != 0) {
        expected += 2UL * (unsigned long)n;
    }
    if (header_u32(h, QEB_AT_BITMAP) != expected) {
        return QEB_E_LAYOUT;
    }
    /* The file size field is signed: a negative one never matches. */
    field = header_u32(h, QEB_AT_FILE_SIZE);
    if (field > 0x7FFFFFFFUL) {
        return QEB_E_LAYOUT;
    }
    /* Only the header's length is read: the caller may give more, or vouch for it. */
    if (field > s->size) {
        return QEB_E_SIZE;
    }
    size = field;
    if (expected > size) {
        return QEB_E_TRUNCATED;
    }
    l->bitmap_at = expected;
    field = header_u16(h, QEB_AT_BITMAP_WIDTH);
    if (field > 0x7FFFUL) {
        return QEB_E_LAYOUT;
    }
    l->width = (int)field;
    l->height = (int)h[QEB_AT_BITMAP_HEIGHT];
    width_sum = 0;
    for (i = 0; i < (unsigned long)n; ++i) {
        width_sum += source_byte(s, QEB_HEADER_SIZE + (unsigned long)n + i);
    }
    if (width_sum != (unsigned long)l->width) {
        return QEB_E_LAYOUT;
    }
    l->bitmap_end = size;
    l->mask_end = size;
    return read_mask_layout(l, size);
}

/* Work memory and strips read and written as halfwords where they lie at an even address; the
 * compilers' alias analysis must not assume the bytes are not reached through them. */
#if defined(__GNUC__)
typedef unsigned short __attribute__((__may_alias__)) qeb_u16;
#else
typedef unsigned short qeb_u16;
#endif

#if defined(__GNUC__)
typedef unsigned int __attribute__((__may_alias__)) qeb_u32;
#else
typedef unsigned int qeb_u32;
#endif

/* A test that is rarely true: the common case then runs straight through, without a taken
 * branch (three cycles on the console's ARM9). */
#if defined(__GNUC__)
#define QEB_RARELY(c) __builtin_expect((c) != 0, 0)
#else
#define QEB_RARELY(c) (c)
#endif

/* Loops over run codes take two codes a turn, short runs are stored without a call and the
 * strip's green codes are checked while stored, unless the compiler is asked for small code. */
#if defined(__OPTIMIZE_SIZE__)
#define QEB_UNROLL 0
#else
#define QEB_UNROLL 1
#endif

/* n bytes from p set to w, a word of four equal bytes or of two equal halfwords (p and n are
 * then even), a word at a time where they can be. No byte loop where words can be stored:
 * compilers make those a call of memset, which costs more than most runs. */
static void fill_words(unsigned char* p, qeb_u32 w, long n) {
    if (n > 0 && ((unsigned long)(void*)p & 1u) != 0) {
        *p++ = (unsigned char)w;
        --n;
    }
    if (sizeof(qeb_u32) == 4) {
        if (n >= 2 && ((unsigned long)(void*)p & 2u) != 0) {
            *(qeb_u16*)(void*)p = (unsigned short)w;
            p += 2;
            n -= 2;
        }
#if QEB_UNROLL
        /* Four words a turn for the long runs of the mask's background. */
        for (; n >= 16; n -= 16, p += 16) {
            ((qeb_u32*)(void*)p)[0] = ((qeb_u32*)(void*)p)[1] = ((qeb_u32*)(void*)p)[2] =
                ((qeb_u32*)(void*)p)[3] = w;
        }
        if ((n & 8) != 0) {
            ((qeb_u32*)(void*)p)[0] = ((qeb_u32*)(void*)p)[1] = w;
            p += 8;
        }
        if ((n & 4) != 0) {
            *(qeb_u32*)(void*)p = w;
            p += 4;
        }
#else
        for (; n >= 4; n -= 4, p += 4) {
            *(qeb_u32*)(void*)p = w;
        }
#endif
        if ((n & 2) != 0) {
            *(qeb_u16*)(void*)p = (unsigned short)w;
            p += 2;
        }
        if ((n & 1) != 0) {
            *p = (unsigned char)w;
        }
        return;
    }
    for (; n >= 2; n -= 2, p += 2) {
        *(qeb_u16*)(void*)p = (unsigned short)w;
    }
    if (n > 0) {
        *p = (unsigned char)w;
    }
}

/* Bytes set to a value. */
static QEB_SMALL void fill_bytes(unsigned char* p, unsigned value, long n) {
    fill_words(p, (qeb_u32)(value * 0x01010101UL), n);
}

/* Fills or ORs length pixels of a decoded strip row with a component, a byte at a time (for
 * work memory at an odd address): plane 0 stores value << 11 with intensity 1, planes 1 and 2
 * add theirs. */
static void strip_run(unsigned char* p, int length, unsigned bits, int plane) {
    unsigned word;
    for (; length > 0; --length, p += 2) {
        word = plane == 0 ? bits : (unsigned)(p[0] | p[1] << 8) | bits;
        p[0] = (unsigned char)(word & 0xFFu);
        p[1] = (unsigned char)(word >> 8);
    }
}

/* A code of one byte whose run is one or two pixels, the common case: 0x20 to 0x5F. */
#define QEB_SHORT_RUN(code) ((code)-32u < 64u)

/*
 * The unchecked decoders below read one plane of a row from column x while x < lim. The caller
 * has made sure that every code they may start has its two bytes, and that a store one pixel
 * past a run stays in the work memory (the next run or row overwrites it). They return the
 * column where they stopped, beyond width when a short run crossed the row's end, or -1 for
 * a damaged run; *cp moves past the codes read.
 */
/* One code's step of mask_codes: false for a damaged run. */
static inline int mask_code(const unsigned char** cp, unsigned* code, unsigned char** pp,
                            const unsigned char* end) {
    unsigned char* p = *pp;
    unsigned value = *code & 31u;
    long length;
    if (QEB_RARELY(!QEB_SHORT_RUN(*code))) {
        length = (long)(**cp >> 5); /* read again: the common case adds the shifted code */
        if (length == 0 && (length = (long)*++*cp) == 0) {
            return 0;
        }
        if (length > end - p) {
            return 0;
        }
        if (QEB_UNROLL && length <= 7 && end - p >= 7) {
            /* Seven stored, no call: the runs after this one overwrite the rest. */
            p[0] = p[1] = p[2] = p[3] = p[4] = p[5] = p[6] = (unsigned char)value;
        } else {
            fill_bytes(p, value, (int)length);
        }
        *pp = p + length;
    } else {
        /* Both pixels stored, no test. */
        p[0] = (unsigned char)value;
        p[1] = (unsigned char)value;
        *pp = p + (*code >> 5);
    }
    /* The next code's byte is read before the test, so its load costs no wait. */
    *code = *++*cp;
    return 1;
}

static long mask_codes(const unsigned char** cp, unsigned char* row, long x, long lim, long width) {
    unsigned char *p = row + x, *stop = row + lim;
    const unsigned char* c = *cp;
    unsigned code = *c;
    for (;;) {
#if QEB_UNROLL
        /* Two short codes a turn where speed counts more than size: both bytes and the next
         * one read from one pointer, stepped once. */
        unsigned next;
        if (QEB_SHORT_RUN(code)) {
            next = c[1];
            p[0] = (unsigned char)(code & 31u);
            p[1] = (unsigned char)(code & 31u);
            p += code >> 5;
            code = next;
            if (QEB_RARELY(p >= stop)) {
                ++c;
                break;
            }
            if (QEB_SHORT_RUN(code)) {
                next = c[2];
                p[0] = (unsigned char)(code & 31u);
                p[1] = (unsigned char)(code & 31u);
                p += code >> 5;
                code = next;
                c += 2;
                if (QEB_RARELY(p >= stop)) {
                    break;
                }
                continue;
            }
            ++c;
        }
#endif
        if (!mask_code(&c, &code, &p, row + width)) {
            return -1;
        }
        if (QEB_RARELY(p >= stop)) {
            break;
        }
    }
    *cp = c;
    return p - row;
}

/* The same for a strip plane, only to check its runs and find where the next plane's codes
 * begin: a strip row is stored once all three planes are known to be sound. */
/* One code's step of skip_codes: false for a run of length 0. */
static inline int skip_code(const unsigned char** cp, unsigned* code, long* x) {
    unsigned length;
    if (QEB_RARELY(*code < 32u)) {
        length = *++*cp;
        if (length == 0) {
            return 0;
        }
        *x += (long)length;
    } else {
        *x += (long)(*code >> 5);
    }
    *code = *++*cp;
    return 1;
}

static long skip_codes(const unsigned char** cp, long x, long lim) {
    unsigned code = **cp;
    /* Two codes a turn where speed counts more than size: a taken branch fewer a code. */
    for (;;) {
        if (!skip_code(cp, &code, &x)) {
            return -1;
        }
        if (QEB_RARELY(x >= lim)) {
            break;
        }
#if QEB_UNROLL
        if (!skip_code(cp, &code, &x)) {
            return -1;
        }
        if (QEB_RARELY(x >= lim)) {
            break;
        }
#endif
    }
    return x;
}

/* n halfwords from h, at an even address, set to v. */
static QEB_SMALL void fill_halves(qeb_u16* h, unsigned v, long n) {
    fill_words((unsigned char*)(void*)h, (qeb_u32)(v | v << 16), 2 * n);
}

/* A sound run code at c: its value and length; returns the code after it. */
static const unsigned char* run_code(const unsigned char* c, unsigned* value, long* length) {
    unsigned code = *c++;
    *value = code & 31u;
    if (code < 32u) {
        *length = *c++;
    } else {
        *length = (long)(code >> 5);
    }
    return c;
}

/* One green code of store_strip_row, over red and blue bits rb, stored from *hp (at most up
 * to stop, or one pixel past a run when spare); the code after it is read ahead. */
static inline int green_code(const unsigned char** cp, unsigned* code, qeb_u16** hp,
                             const qeb_u16* stop, unsigned short rb, int spare) {
    qeb_u16* h = *hp;
    unsigned short pixel = (unsigned short)(rb | (*code & 31u) * 64u);
    long length;
    if (QEB_RARELY(!QEB_SHORT_RUN(*code))) {
        length = (long)(*code >> 5);
        if (length == 0 && (length = *++*cp) == 0) {
            return 0;
        }
        if (QEB_UNROLL && length <= 7 && stop - h >= 7) {
            /* Seven stored, no call: the runs after this one overwrite the rest. */
            h[0] = h[1] = h[2] = h[3] = h[4] = h[5] = h[6] = pixel;
        } else {
            fill_halves(h, pixel, length < stop - h ? length : stop - h);
        }
        *hp = h + length;
    } else {
        h[0] = pixel;
        if (spare || *code >= 64u) {
            h[1] = pixel;
        }
        *hp = h + (*code >> 5);
    }
    *code = *++*cp;
    return 1;
}

/* The green codes of store_strip_row up to stop: false after a run of length 0. */
static inline int green_codes(const unsigned char** cp, unsigned* code, qeb_u16** hp,
                              const qeb_u16* stop, unsigned short rb, int spare) {
    for (;;) {
        if (!green_code(cp, code, hp, stop, rb, spare)) {
            return 0;
        }
        if (*hp >= stop) {
            return 1;
        }
#if QEB_UNROLL
        if (!green_code(cp, code, hp, stop, rb, spare)) {
            return 0;
        }
        if (*hp >= stop) {
            return 1;
        }
#endif
    }
}

/*
 * Stores a strip row at an even address from the codes of its three planes, each pixel once.
 * The green plane's runs are the short ones in most fonts (the glyphs' edges in one of a
 * colour's components), so they are the inner loop; red and blue are read where their runs end.
 * The red codes are known to be sound, and so are the others when end is 0; else the row is
 * stored without blue (blue is not read) and the green codes are checked, read only while two
 * bytes are left before end (with one read ahead). Returns the column reached: width, beyond it
 * after a green run crossed the row's end, less where the data ended; -1 after a run of length 0.
 * *gp moves past the green codes read.
 */
static long store_strip_row(const unsigned char* red, const unsigned char** gp,
                            const unsigned char* blue, qeb_u16* row, long width,
                            const unsigned char* end) {
    const unsigned char* green = *gp;
    long x = 0, end_r = 0, end_g = 0, end_b = end == 0 ? 0 : width, lim, length;
    unsigned value, code, bits_r = 0, bits_b = 0;
    /* A halfword, so the compiler needs no extension before storing it. */
    unsigned short rb;
    qeb_u16 *h, *stop;
    do {
        if (x == end_r) {
            red = run_code(red, &value, &length);
            bits_r = value << 11 | 1u;
            end_r += length;
        }
        if (x == end_b) {
            blue = run_code(blue, &value, &length);
            bits_b = value << 1;
            end_b += length;
        }
        lim = end_r < end_b ? end_r : end_b;
        /* Each green code is at least one pixel and at most two bytes. */
        if (end != 0 && end_g < lim) {
            length = end - green < 3 ? 0 : (long)((end - green - 1) / 2);
            if (length < lim - end_g) {
                lim = end_g + length;
                if (lim <= x) {
                    break;
                }
            }
        }
        rb = (unsigned short)(bits_r | bits_b);
        h = row + x;
        if (end_g > x) {
            /* A green run going on from the last piece (so x > 0), over this piece or up to
             * where it ends: its green is in that piece's last pixel, which nothing after the
             * run overwrites. */
            fill_halves(h, (h[-1] & 0x7C0u) | rb, (end_g < lim ? end_g : lim) - x);
            h = row + end_g;
        }
        if (end_g < lim) {
            stop = row + lim;
            /* Read ahead (a blue code follows the last green one); two codes a turn where
             * speed counts more than size. */
            code = *green;
#if QEB_UNROLL
            /* A row that is not the strip's last may take a store one pixel past a run (the
             * next code, piece or row overwrites it), with no test of the run's length. */
            if (end != 0) {
                if (!green_codes(&green, &code, &h, stop, rb, 1)) {
                    return -1;
                }
            } else
#endif
                if (!green_codes(&green, &code, &h, stop, rb, 0)) {
                return -1;
            }
            end_g = h - row;
        }
        x = lim;
    } while (x < width);
    *gp = green;
    return end_g > width ? end_g : x;
}

/* Adds the sound blue codes of a strip row at an even address to the row. */
static void add_blue(const unsigned char* blue, qeb_u16* h, long width) {
    unsigned value;
    long length, i;
    for (; width > 0; width -= length, h += length) {
        blue = run_code(blue, &value, &length);
        for (i = 0; value != 0 && i < length; ++i) {
            h[i] = (unsigned short)(h[i] | value << 1);
        }
    }
}

/*
 * Decodes rows of run codes from [at, end) into out: with planes 3 the red, green and blue
 * codes of each row into little-endian GP32 words with intensity bit 1, with planes 1 the levels
 * of a mask row into bytes. A run may not cross the end of its row.
 */
static int decode_rle(const qeb_source* s, unsigned long at, unsigned long end, int width,
                      unsigned char* out, int rows, int planes) {
    static const unsigned char shifts[3] = {11, 6, 1};
    const unsigned char *c, *green;
    unsigned long starts[3];
    int y, k, length, blue_after;
    long x, lim, room;
    unsigned code, value;
    unsigned char* row;
    /* The strip's halfword stores need an even address. */
    const int fast = source_is_bytes(s) && (planes == 1 || ((unsigned long)(void*)out & 1u) == 0);
    if (width == 0) {
        /* No pixels, and maybe no work memory to point at: no codes either. */
        rows = 0;
    }
    for (y = 0, row = out; y < rows; ++y, row += (planes == 3 ? 2 : 1) * width) {
        /* The mask's last pixel is decoded the checked way: nothing is stored past it. */
        room = planes == 1 && y == rows - 1 ? width - 1 : width;
        blue_after = 0;
        for (k = 0; k < planes; ++k) {
            starts[k] = at;
            x = 0;
            if (QEB_UNROLL && k == 1 && fast && y < rows - 1) {
                /* Green stored with red and checked on the way, blue added after, when the
                 * data's end is far enough (and a short run crossing the row's end stores its
                 * second pixel in the next row); else the row is stored once all three planes
                 * are known to be sound. */
                green = s->bytes + at;
                x = store_strip_row(s->bytes + starts[0], &green, 0, (qeb_u16*)(void*)row, width,
                                    s->bytes + end);
                if ((unsigned long)x > (unsigned long)width) {
                    return QEB_E_RLE;
                }
                if (x == width) {
                    at = (unsigned long)(green - s->bytes);
                    blue_after = 1;
                    continue;
                }
                x = 0;
            }
            while (x < width) {
                /* Each code is at least one pixel and at most two bytes (one more is read
                 * ahead): this many columns need no end test. */
                if (fast && end - at >= 3u) {
                    lim = (long)((end - at - 1u) / 2u) < room - x ? x + (long)((end - at - 1u) / 2u)
                                                                  : room;
                    if (lim > x) {
                        c = s->bytes + at;
                        x = planes == 1 ? mask_codes(&c, row, x, lim, width)
                                        : skip_codes(&c, x, lim);
                        /* A damaged run's -1 is beyond width too. */
                        if ((unsigned long)x > (unsigned long)width) {
                            return QEB_E_RLE;
                        }
                        at = (unsigned long)(c - s->bytes);
                        continue;
                    }
                }
                if (at >= end) {
                    return QEB_E_TRUNCATED;
                }
                code = source_byte(s, at++);
                value = code & 31u;
                length = (int)(code >> 5);
                if (length == 0) {
                    if (at >= end) {
                        return QEB_E_TRUNCATED;
                    }
                    length = (int)source_byte(s, at++);
                    if (length == 0) {
                        return QEB_E_RLE;
                    }
                }
                if (length > width - x) {
                    return QEB_E_RLE;
                }
                if (planes == 1) {
                    fill_bytes(row + x, value, length);
                } else if (!fast) {
                    strip_run(row + 2 * x, length, value << shifts[k] | (k == 0 ? 1u : 0u), k);
                }
                x += length;
            }
        }
        if (planes == 3 && fast) {
            green = s->bytes + starts[1];
            if (blue_after) {
                add_blue(s->bytes + starts[2], (qeb_u16*)(void*)row, width);
            } else {
                store_strip_row(s->bytes + starts[0], &green, s->bytes + starts[2],
                                (qeb_u16*)(void*)row, width, 0);
            }
        }
    }
    return at == end ? QEB_OK : QEB_E_LAYOUT;
}

/*
 * The file at data (size bytes) or in the C generator's array of count words, whichever is
 * given; false when neither is. The array holds its header's length when it is that long, or
 * when the caller vouches for it with QEB_SIZE_UNKNOWN; else every byte of the array (and the
 * open then tells what is wrong).
 */
static int set_source(qeb_source* s, const void* data, unsigned long n,
                      const unsigned long* words) {
    unsigned long field;
    s->bytes = (const unsigned char*)data;
    s->words = words;
    s->size = n;
    if (words != 0) {
        /* QEB_SIZE_UNKNOWN too gives 0xFFFFFFFF, which every header's length fits. */
        s->size = n > 0xFFFFFFFFUL / 4u ? 0xFFFFFFFFUL : 4u * n;
        if (s->size >= QEB_HEADER_SIZE) {
            /* Bytes 40 to 43 of the file are the low 32 bits of word 10. */
            field = words[QEB_AT_FILE_SIZE / 4u] & 0xFFFFFFFFUL;
            if (field <= s->size) {
                s->size = field;
            }
        }
        if (words_are_bytes()) {
            /* As on the console: the array in memory is the file, and is read as bytes. */
            s->bytes = (const unsigned char*)words;
            s->words = 0;
        }
    }
    return data != 0 || words != 0;
}

unsigned long qeb_file_size(const void* data) {
    qeb_source s;
    unsigned char copy[QEB_HEADER_SIZE];
    const unsigned char* h;
    unsigned long field;
    if (!set_source(&s, data, QEB_HEADER_SIZE, 0) || read_header(&s, copy, &h) != QEB_OK) {
        return 0;
    }
    field = header_u32(h, QEB_AT_FILE_SIZE);
    return field >= QEB_HEADER_SIZE && field <= 0x7FFFFFFFUL ? field : 0;
}

/* The layout of either form of the file. */
static int read_source(qeb_source* s, qeb_layout* l, const void* data, unsigned long n,
                       const unsigned long* words) {
    return set_source(s, data, n, words) ? read_layout(s, l) : QEB_E_ARGUMENT;
}

static QEB_SMALL unsigned long work_size(const void* data, unsigned long n,
                                         const unsigned long* words) {
    qeb_source s;
    qeb_layout l;
    return read_source(&s, &l, data, n, words) == QEB_OK ? l.strip_work + l.mask_work : 0;
}

unsigned long qeb_work_size(const void* data, unsigned long size) {
    return work_size(data, size, 0);
}

unsigned long qeb_work_size_words(const unsigned long* words, unsigned long count) {
    return work_size(0, count, words);
}

static void cell_ink_rows(qeb_font* font, int k);

/* The strip (plane 0) or the mask (plane 1): decoded into work memory after the strip's, or
 * read where it lies, a mask once every level is known to be at most 31. */
static int open_plane(qeb_font* font, const qeb_source* s, const qeb_layout* l, unsigned char* work,
                      int plane) {
    const unsigned long at = plane == 0 ? l->bitmap_at : l->bitmap_end;
    const unsigned long end = plane == 0 ? l->bitmap_end : l->mask_end;
    const int width = plane == 0 ? l->width : l->mask_width;
    const int height = plane == 0 ? l->height : l->mask_height;
    const unsigned long raw = (unsigned long)width * (unsigned long)height * (plane == 0 ? 2u : 1u);
    const unsigned char** bytes = plane == 0 ? &font->strip_bytes : &font->mask_bytes;
    unsigned long i;
    if ((l->flags & (plane == 0 ? QEB_FLAG_BITMAP_RLE : QEB_FLAG_MASK_RLE)) != 0) {
        /* Work memory only where there is some: none may be given. */
        *bytes = (plane == 0 ? l->strip_work : l->mask_work) > 0
                     ? work + (plane == 0 ? 0 : l->strip_work)
                     : 0;
        return decode_rle(s, at, end, width, (unsigned char*)*bytes, height, plane == 0 ? 3 : 1);
    }
    if (end - at != raw) {
        return end - at < raw ? QEB_E_TRUNCATED : QEB_E_LAYOUT;
    }
    for (i = 0; plane != 0 && i < raw; ++i) {
        if (source_byte(s, at + i) > 31u) {
            return QEB_E_MASK_LEVEL;
        }
    }
    *bytes = source_is_bytes(s) ? s->bytes + at : 0;
    *(plane == 0 ? &font->strip_at : &font->mask_at) = at;
    return QEB_OK;
}

/* The header's signed bytes from the mask's increments on, in the file's order: one loop is
 * smaller than a read of each. */
static const unsigned char signed_fields[] = {
    offsetof(qeb_font, mask_width_inc),  offsetof(qeb_font, mask_height_inc),
    offsetof(qeb_font, shadow_ox),       offsetof(qeb_font, shadow_oy),
    offsetof(qeb_font, shadow_x),        offsetof(qeb_font, shadow_y),
    offsetof(qeb_font, line_separation), offsetof(qeb_font, char_separation)};

/* The header's fields the drawing needs. */
static void read_fields(qeb_font* font, const qeb_layout* l) {
    const unsigned char* h = l->header;
    unsigned long i;
    font->flags = (unsigned short)l->flags;
    font->font_size = h[QEB_AT_FONT_SIZE];
    /* Its terminator is there already: the whole font is 0 before. */
    for (i = 0; i < QEB_NAME_SIZE && h[QEB_AT_NAME + i] != 0; ++i) {
        font->name[i] = h[QEB_AT_NAME + i];
    }
    font->count = l->count;
    font->width = l->width;
    font->height = l->height;
    font->mask_width = l->mask_width;
    font->mask_height = l->mask_height;
    font->transparent = (unsigned short)header_u16(h, QEB_AT_TRANSPARENT);
    font->shadow_color = (unsigned short)header_u16(h, QEB_AT_SHADOW_COLOR);
    font->default_width = (int)h[QEB_AT_DEFAULT_WIDTH];
    font->default_height = (int)h[QEB_AT_DEFAULT_HEIGHT];
    for (i = 0; i < sizeof signed_fields; ++i) {
        *(int*)(void*)((unsigned char*)font + signed_fields[i]) =
            signed_byte(h[QEB_AT_MASK_WIDTH_INC + i]);
    }
}

/* The character tables: bytes, widths and indents, with each character's start in the strip,
 * its advance, its ink rows and the byte-to-index table (the first occurrence of a byte wins).
 * The rest of the font is read by then. */
static void read_tables(qeb_font* font, const qeb_source* s, const qeb_layout* l) {
    const unsigned long n = (unsigned long)l->count;
    unsigned long start = 0, at;
    unsigned width, b;
    int k, left, right;
    memset(font->index, (int)QEB_NO_CHAR, sizeof font->index);
    for (k = 0, at = QEB_HEADER_SIZE; k < l->count; ++k, ++at) {
        b = source_byte(s, at);
        width = source_byte(s, at + n);
        left = 0;
        right = 0;
        if ((l->flags & QEB_FLAG_INDENTS) != 0) {
            left = signed_byte(source_byte(s, at + 2u * n));
            right = signed_byte(source_byte(s, at + 3u * n));
        }
        font->chars[k] = (unsigned char)b;
        if (font->index[b] == QEB_NO_CHAR) {
            font->index[b] = (unsigned char)k;
        }
        font->widths[k] = (unsigned char)width;
        font->left[k] = (signed char)left;
        font->right[k] = (signed char)right;
        font->start[k] = (unsigned short)start;
        font->advance[k] = (short)(left + (int)width + right + font->char_separation);
        start += width;
        cell_ink_rows(font, k);
    }
}

static int open_source(qeb_font* font, const void* data, unsigned long n, unsigned char* work,
                       unsigned long work_size, const unsigned long* words) {
    qeb_source source;
    const qeb_source* s = &source;
    qeb_layout l;
    int result = read_source(&source, &l, data, n, words);
    if (result != QEB_OK) {
        return result;
    }
    /* No work memory given is none at all, whatever its size. */
    if (l.strip_work + l.mask_work > (work != 0 ? work_size : 0)) {
        return QEB_E_WORK;
    }
    result = open_plane(font, s, &l, work, 0);
    if (result != QEB_OK) {
        return result;
    }
    font->transparent_cmp = (l.flags & QEB_FLAG_BITMAP_RLE) != 0 ? 0xFFFEu : 0xFFFFu;
    if ((l.flags & QEB_FLAG_MASK) != 0) {
        result = open_plane(font, s, &l, work, 1);
        if (result != QEB_OK) {
            return result;
        }
    }
    read_fields(font, &l);
    /* 0 when the file is read as bytes. */
    font->words = s->words;
    read_tables(font, s, &l);
    font->ready = 1;
    return QEB_OK;
}

/* The open of either form of the file: a font whose open failed is all zero. */
static int open_any(qeb_font* font, const void* data, unsigned long n, void* work,
                    unsigned long work_size, const unsigned long* words) {
    int result;
    if (font == 0) {
        return QEB_E_ARGUMENT;
    }
    memset(font, 0, sizeof *font);
    result = open_source(font, data, n, (unsigned char*)work, work_size, words);
    if (result != QEB_OK) {
        memset(font, 0, sizeof *font);
    }
    return result;
}

int qeb_open(qeb_font* font, const void* data, unsigned long size, void* work,
             unsigned long work_size) {
    return open_any(font, data, size, work, work_size, 0);
}

int qeb_open_words(qeb_font* font, const unsigned long* words, unsigned long count, void* work,
                   unsigned long work_size) {
    return open_any(font, 0, count, work, work_size, words);
}

/* Each code's text in turn from QEB_OK down, then the text for any other code: one string
 * walked to its text is smaller than a table of pointers. */
static const char error_texts[] =
    "no error\0"
    "no font or no data given\0"
    "not a QEB font\0"
    "unsupported QEB format version\0"
    "8-bit colour fonts are not supported\0"
    "the font data ends too early\0"
    "inconsistent sizes or offsets\0"
    "damaged RLE data\0"
    "a mask level above 31\0"
    "too little work memory\0"
    "the size given is smaller than the font's; qeb_file_size tells it\0"
    "unknown error";

const char* qeb_error_text(int code) {
    const char* p = error_texts;
    /* -code, and beyond the last code's for every code that is none. */
    unsigned n = 0u - (unsigned)code;
    if (n > (unsigned)-QEB_E_SIZE) {
        n = (unsigned)-QEB_E_SIZE + 1u;
    }
    for (; n > 0; --n) {
        while (*p++ != 0) {
        }
    }
    return p;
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

static QEB_SMALL long saturate(long v) {
    return v > QEB_LIMIT ? QEB_LIMIT : v < -QEB_LIMIT ? -QEB_LIMIT : v;
}

static int byte_advance(const qeb_font* font, unsigned c) {
    unsigned k = font->index[c];
    return k == QEB_NO_CHAR ? font->default_width + font->char_separation : font->advance[k];
}

/* The bytes of a text that count: at most length, up to its zero byte. */
static unsigned long text_length(const char* text, unsigned long length) {
    unsigned long n = 0;
    while (n < length && text[n] != 0) {
        ++n;
    }
    return n;
}

/* Steps over the line break at p (p < end holds CR or LF): CR LF is one. */
static const unsigned char* after_break(const unsigned char* p, const unsigned char* end) {
    return (*p == '\r' && p + 1 < end && p[1] == '\n') ? p + 2 : p + 1;
}

int qeb_char_advance(const qeb_font* font, unsigned char c) {
    if (font == 0 || !font->ready || c == '\r' || c == '\n') {
        return 0;
    }
    return byte_advance(font, c);
}

int qeb_text_height(const qeb_font* font, const char* text) {
    const unsigned char* p = (const unsigned char*)text;
    long lines = 1, height;
    if (font == 0 || !font->ready || text == 0 || *p == 0) {
        return 0;
    }
    for (; *p != 0; ++p) {
        /* A line break is an LF, or a CR without an LF after it. */
        if ((*p == '\n' || (*p == '\r' && p[1] != '\n')) && lines < QEB_LIMIT) {
            ++lines;
        }
    }
    height = lines * font->default_height + (lines - 1) * font->line_separation;
    return (int)saturate(height);
}

/* ---- Drawing ---- */

/* (v + 15) div 31 for the blend sums, 0..976: exact there. */
static unsigned long div31(unsigned long v) {
    return ((v + 15u) * 529u) >> 14;
}

/* A colour word's three components 10 bits apart, so one multiplication weighs them all: blue
 * and red stay at bits 1 and 11, green moves from bit 6 to bit 21. */
static unsigned long spread(unsigned w) {
    return (unsigned long)(w & 0xF83Eu) | (unsigned long)(w & 0x7C0u) << 15;
}

#define QEB_FIELDS(v) \
    ((unsigned long)(v) << 1 | (unsigned long)(v) << 11 | (unsigned long)(v) << 21)

/* Each row loop, and the blend beside the loops, stands alone: compilers then give every loop
 * all the registers, so that nothing in it is kept in memory. */
#if defined(__GNUC__)
#define QEB_UNLIKELY(c) __builtin_expect((c), 0)
#define QEB_APART __attribute__((__noinline__))
/* Loads before it are issued before loads after it: the console then has a byte loaded by
 * the time the next instruction but one uses it. */
#define QEB_IN_ORDER() __asm__ volatile("" ::: "memory")
#else
#define QEB_IN_ORDER()
#define QEB_UNLIKELY(c) (c)
#define QEB_APART
#endif
/* The row loops and the blends beside them stand alone where the compiler is asked for speed;
 * asked for small code, it may put each in its one caller instead. */
#if defined(__OPTIMIZE_SIZE__)
#define QEB_LOOP
#else
#define QEB_LOOP QEB_APART
#endif

/* A strip pixel and a mask level by the font's readers. Where the file is read as bytes (see
 * words_are_bytes) a font is never read through its words, so the bytes are read there. The
 * strip's reader stands alone as the row loops do, so that the loops that call it keep their
 * registers. */
static QEB_LOOP unsigned strip_pixel(const qeb_font* font, unsigned long i) {
    const unsigned char* p;
    if (font->strip_bytes != 0 || words_are_bytes()) {
        p = font->strip_bytes + 2u * i;
        return (unsigned)p[0] | (unsigned)p[1] << 8;
    }
    i = font->strip_at + 2u * i;
    return word_byte(font->words, i) | word_byte(font->words, i + 1) << 8;
}

static unsigned mask_level(const qeb_font* font, unsigned long i) {
    return font->mask_bytes != 0 || words_are_bytes() ? font->mask_bytes[i]
                                                      : word_byte(font->words, font->mask_at + i);
}

/* Per component (src * a + dst * (31 - a) + 15) div 31, intensity 1. A field's sum is at most
 * 31 * 31 + 15 = 976 and v div 31 = (v + (v >> 5) + 1) >> 5 for v up to 1007, so no field
 * carries into the next. */
static inline unsigned short blend_weighted(unsigned long weighted, unsigned dst, unsigned a) {
    unsigned long v = weighted + spread(dst) * (31u - a);
    v = ((v + ((v >> 5) & QEB_FIELDS(31)) + QEB_FIELDS(1)) >> 5) & QEB_FIELDS(31);
    return (unsigned short)((v & 0xF83Eu) | (v >> 15 & 0x7C0u) | 1u);
}

static QEB_LOOP unsigned short blend(unsigned src, unsigned dst, unsigned a) {
    return blend_weighted(spread(src) * a + QEB_FIELDS(15), dst, a);
}

static long floor_half(int v) {
    return (long)((v - (v < 0)) / 2); /* C's division truncates: one less first when v < 0 */
}

static long max_long(long a, long b) {
    return a > b ? a : b;
}

static long min_long(long a, long b) {
    return a < b ? a : b;
}

/* The passes over a text; QEB_PASS_INK plus a pass measures what that pass would draw. */
enum { QEB_PASS_NONE, QEB_PASS_PLAIN, QEB_PASS_MASKED, QEB_PASS_SHADOW, QEB_PASS_INK };

/* The levels a call draws mask levels at, and the one colour (fill) it blends through them:
 * apart from qeb_paint and the memo first, so that the loops reach it and qeb_paint's fields
 * with short offsets. */
typedef struct {
    /* The last blend of fill for each mask level as stored, the target pixel it met in the
     * high 16 bits and the result below them: text mostly lies on plain backgrounds, where
     * most of a soft shadow's pixels blend the same colour at the same level. One word, so
     * one load tells a hit. */
    unsigned long last[32];
    /* fill weighed by each level, plus 15, ready for blend_weighted. */
    unsigned long weighted[32];
    /* Mask level a is drawn as level[a] = (a * opacity + 15) div 31, so level[31] is the
     * opacity. */
    unsigned char level[32];
    /* The shadow's colour, or color through a generic mask. */
    unsigned fill;
    /* Pixels looked up in last, and the look-ups that missed. */
    unsigned long looked, missed;
} qeb_levels;

/* What one call draws with: the font, the target and the style's colours and levels; the
 * tables last, so that Thumb code reaches every other field with a short offset. */
typedef struct {
    const qeb_font* font;
    qeb_target t;               /* the target; no pixels when none is given */
    int recolor;                /* strip pixels take color */
    qeb_u16 color;              /* when recolor */
    const qeb_u16* strip;       /* the strip as halfwords, when it lies at an even address */
    const qeb_u16* plain_strip; /* strip, when cells without mask copy from it as stored */
    unsigned opaque;            /* the word of a transparent pixel read from strip */
    qeb_rect* ink;              /* when only measuring: the bounds grown */
    /* The font's cell starts, where Thumb code reaches them in one load. */
    const unsigned short* start;
    /* Whether each pass reads the strip and the mask in place, not a piece at a time. */
    unsigned char direct[4];
    qeb_levels* lv;
    /* The start of the line being laid out, and the widest line so far less one character
     * separation (lines without a byte left out). */
    const unsigned char* line;
    long widest;
} qeb_paint;

/* Whether the call draws anything: an opacity above 0 and a target with pixels. */
static int paint_init(qeb_paint* pt, const qeb_font* font, const qeb_target* t,
                      const qeb_style* style, qeb_levels* lv) {
    static const qeb_style none = QEB_STYLE_DEFAULT;
    unsigned a, opacity, fill = font->shadow_color;
    memset(pt, 0, sizeof *pt);
    if (t != 0) {
        pt->t = *t;
    }
    if (style == 0) {
        style = &none;
    }
    pt->font = font;
    pt->lv = lv;
    pt->start = font->start;
    pt->recolor = style->color != -1;
    if (pt->recolor) {
        pt->color = (qeb_u16)(unsigned long)style->color;
    }
    if (style->shadow_color != -1) {
        fill = (unsigned)((unsigned long)style->shadow_color & 0xFFFFu);
    }
    if ((font->flags & QEB_FLAG_SHADOW) == 0) {
        fill = pt->color;
    }
    lv->fill = fill;
    opacity = style->opacity < 0 ? 0u : style->opacity > 31 ? 31u : (unsigned)style->opacity;
    if (font->strip_bytes != 0 && ((unsigned long)(const void*)font->strip_bytes & 1u) == 0) {
        pt->strip = (const qeb_u16*)(const void*)font->strip_bytes;
        /* Unless recoloured or below full opacity, where they blend. */
        if (!pt->recolor && opacity == 31u) {
            pt->plain_strip = pt->strip;
        }
    }
    pt->direct[QEB_PASS_SHADOW] = font->mask_bytes != 0;
    pt->direct[QEB_PASS_MASKED] = pt->direct[QEB_PASS_SHADOW] & ((pt->strip != 0) | pt->recolor);
    /* Decoded RLE pixels carry intensity 1 (their comparison leaves bit 0 out), so one
     * comparison of the whole word does. */
    pt->opaque = font->transparent | (~font->transparent_cmp & 1u);
    lv->looked = lv->missed = 0;
    for (a = 0; a < 32u; ++a) {
        lv->level[a] = (unsigned char)div31(a * opacity);
        lv->weighted[a] = spread(fill) * a + QEB_FIELDS(15);
        /* The colour blended over itself stays itself at every level: a true first entry. */
        lv->last[a] = (unsigned long)fill << 16 | fill | (lv->level[a] != 0);
    }
    return opacity != 0 && pt->t.pixels != 0 && pt->t.width > 0 && pt->t.height > 0;
}

/* Rows of target pixels to draw, n a row: the mask levels m, the strip pixels s and the target
 * d. From one row to the next they move by the mask's, the strip's and the target's row
 * steps. */
typedef struct {
    const unsigned char* m;
    const qeb_u16* s;
    unsigned short* d;
    long n, rows;
    long x, y; /* when measuring, the position of the first pixel */
} qeb_walk;

/* Rows of strip pixels through levels: level 0 leaves the target, level 31 copies, the
 * others blend. Laid out as draw_plain's copy, with a copy (most of a mask at full opacity)
 * on the straight path before any look-up of the level. */
static QEB_LOOP void level_rows(qeb_paint* pt, const qeb_walk* w) {
    const unsigned char *m = w->m, *level = pt->lv->level;
    const qeb_u16* s = w->s;
    unsigned short* d = w->d;
    long n = w->n, step = pt->t.x_step;
    long m_skip = pt->font->mask_width - n, s_skip = pt->font->width - n;
    long d_skip = pt->t.y_step - n * step;
    unsigned long rows = (unsigned long)w->rows, i = (unsigned long)n;
    unsigned a, src, full = level[31] == 31u ? 31u : 32u;
    for (;;) {
        a = m[0];
        src = s[0];
        if (QEB_UNLIKELY(a != full)) {
            if (a != 0 && (a = level[a]) != 0) {
                *d = blend(src, *d, a);
            }
        } else {
            *d = (unsigned short)(src | 1u);
        }
        d += step;
        ++m;
        ++s;
        if (--i == 0) {
            if (--rows == 0) {
                return;
            }
            i = (unsigned long)n;
            m += m_skip;
            s += s_skip;
            d += d_skip;
        }
    }
}

/* The memo's entry for a pixel dst under mask byte v that the memo did not hold: the blend's
 * result, or at level 0 the pixel itself (the target stays as it is). */
static QEB_LOOP unsigned long fill_miss(qeb_levels* lv, unsigned v, unsigned dst) {
    unsigned a = lv->level[v];
    unsigned long e;
    ++lv->missed;
    e = a == 0 ? dst : a == 31u ? lv->fill | 1u : blend_weighted(lv->weighted[a], dst, a);
    return lv->last[v] = (unsigned long)dst << 16 | e;
}

/* Rows of one colour through levels (a shadow, or a recoloured generic mask): level 0 leaves
 * the target, level 31 copies, the others blend. */
static QEB_LOOP void fill_rows(qeb_paint* pt, const qeb_walk* w) {
    const unsigned char *m = w->m, *end = m + w->n;
    unsigned short* d = w->d;
    long n = w->n, step = pt->t.x_step, m_next = pt->font->mask_width;
    long m_skip = m_next - n, d_skip = pt->t.y_step - n * step;
    unsigned long rows = (unsigned long)w->rows, e;
    qeb_levels* lv = pt->lv;
    unsigned v, dst;
    /* The row's end pointer rather than a count: Thumb code then keeps the memo in a low
     * register. */
    for (;;) {
        v = m[0];
        dst = *d;
        QEB_IN_ORDER();
        e = lv->last[v];
        if (QEB_UNLIKELY((e >> 16) != dst)) {
            e = fill_miss(lv, v, dst);
        }
        *d = (unsigned short)e;
        d += step;
        if (++m == end) {
            if (--rows == 0) {
                return;
            }
            m += m_skip;
            end += m_next;
            d += d_skip;
        }
    }
}

/* Rows of one colour through levels, each pixel blended: over a picture, where the memo
 * misses at most pixels, this is the cheaper loop. */
static QEB_LOOP void blend_rows(qeb_paint* pt, const qeb_walk* w) {
    const unsigned char *m = w->m, *end = m + w->n;
    unsigned short* d = w->d;
    long n = w->n, step = pt->t.x_step, m_next = pt->font->mask_width;
    long m_skip = m_next - n, d_skip = pt->t.y_step - n * step;
    unsigned long rows = (unsigned long)w->rows;
    const qeb_levels* lv = pt->lv;
    unsigned a;
    for (;;) {
        a = lv->level[m[0]];
        if (a == 31u) {
            *d = (unsigned short)(lv->fill | 1u);
        } else if (a != 0) {
            *d = blend_weighted(lv->weighted[a], *d, a);
        }
        d += step;
        if (++m == end) {
            if (--rows == 0) {
                return;
            }
            m += m_skip;
            end += m_next;
            d += d_skip;
        }
    }
}

static void draw_rows(qeb_paint* pt, const qeb_walk* w, int pass) {
    qeb_levels* lv = pt->lv;
    if (pass == QEB_PASS_SHADOW || (pass == QEB_PASS_MASKED && pt->recolor)) {
        /* The memo while it pays: once more than half of a call's first thousand look-ups
         * or more have missed, the rest of the call blends every pixel. */
        if (lv->looked >= 1024u && lv->missed * 2u > lv->looked) {
            blend_rows(pt, w);
        } else {
            lv->looked += (unsigned long)(w->n * w->rows);
            fill_rows(pt, w);
        }
    } else {
        level_rows(pt, w);
    }
}

/* First column of cell k's mask cell; it may lie outside the mask when an increment is < 0. */
static long mask_start(const qeb_font* font, int k) {
    return (long)font->start[k] + (long)k * font->mask_width_inc;
}

/* The columns i and rows j of a mask cell that drawing reads, with the mask cell's top-left
 * corner (mx, my) relative to the strip cell's. */
typedef struct {
    long i0, i1, j0, j1, mx, my;
} qeb_mask_part;

/* Cell k's mask cell: the columns and rows that lie in the mask and, when over is set (a
 * generic mask, centred on its strip cell), over the strip cell; else the cell lies at the
 * shadow position. */
static inline void mask_part(const qeb_font* font, int k, int over, qeb_mask_part* m) {
    long mcol = mask_start(font, k), w = font->widths[k];
    long i0 = max_long(0, -mcol), i1 = min_long(w + font->mask_width_inc, font->mask_width - mcol);
    long j0 = 0, j1 = font->mask_height, mx, my;
    if (!over) {
        mx = font->shadow_ox + font->shadow_x;
        my = font->shadow_oy + font->shadow_y;
    } else {
        mx = -floor_half(font->mask_width_inc);
        my = -floor_half(font->mask_height_inc);
        i0 = max_long(i0, -mx);
        i1 = min_long(i1, -mx + w);
        j0 = max_long(0, -my);
        j1 = min_long(j1, -my + font->height);
    }
    m->i0 = i0;
    m->i1 = i1;
    m->j0 = j0;
    m->j1 = j1;
    m->mx = mx;
    m->my = my;
}

/* A generic mask's cell k over its strip cell. */
static inline void masked_part(const qeb_font* font, int k, qeb_mask_part* m) {
    mask_part(font, k, 1, m);
}

/* A shadow mask's cell k at the shadow position. */
static inline void shadow_part(const qeb_font* font, int k, qeb_mask_part* m) {
    mask_part(font, k, 0, m);
}

/* How many rows of n > 0 halfwords from h, step halfwords apart, hold only v (at most rows):
 * two at a time with no test per word, as most rows looked at are empty. */
static long empty_rows16(const qeb_u16* h, long step, long rows, long n, unsigned v) {
    const qeb_u32 pair = (qeb_u32)(v | v << 16);
    const qeb_u32 *w, *e;
    const qeb_u16* p;
    qeb_u32 diff;
    long y, i;
    for (y = 0; y < rows; ++y, h += step) {
        p = h;
        i = n;
        diff = 0;
        if (((unsigned long)(const void*)p & 2u) != 0) {
            diff = *p++ ^ v;
            --i;
        }
        w = (const qeb_u32*)(const void*)p;
#if QEB_UNROLL
        if ((i & 2) != 0) {
            diff |= *w++ ^ pair;
        }
        /* Two words a turn, both loaded before either is used: no wait for a load. */
        for (e = w + (i >> 2) * 2; w != e; w += 2) {
            diff |= (w[0] ^ pair) | (w[1] ^ pair);
        }
#else
        for (e = w + (i >> 1); w != e; ++w) {
            diff |= *w ^ pair;
        }
#endif
        if ((i & 1) != 0) {
            diff |= *(const qeb_u16*)(const void*)w ^ v;
        }
        if (diff != 0) {
            break;
        }
    }
    return y;
}

/* The same for n > 0 bytes of 0. */
static long empty_rows8(const unsigned char* b, long step, long rows, long n) {
    const qeb_u32 *w, *e;
    const unsigned char* p;
    qeb_u32 any;
    long y, i;
    for (y = 0; y < rows; ++y, b += step) {
        p = b;
        i = n;
        any = 0;
        /* A byte and a halfword at most on either side of the words, with no loop. */
        if (((unsigned long)(const void*)p & 1u) != 0) {
            any = *p++;
            --i;
        }
        if (((unsigned long)(const void*)p & 2u) != 0 && i >= 2) {
            any |= *(const qeb_u16*)(const void*)p;
            p += 2;
            i -= 2;
        }
        w = (const qeb_u32*)(const void*)p;
#if QEB_UNROLL
        if ((i & 4) != 0) {
            any |= *w++;
        }
        for (e = w + (i >> 3) * 2; w != e; w += 2) {
            any |= w[0] | w[1];
        }
#else
        for (e = w + (i >> 2); w != e; ++w) {
            any |= *w;
        }
#endif
        p = (const unsigned char*)(const void*)w;
        if ((i & 2) != 0) {
            any |= *(const qeb_u16*)(const void*)p;
            p += 2;
        }
        if ((i & 1) != 0) {
            any |= *p;
        }
        if (any != 0) {
            break;
        }
    }
    return y;
}

/* How many rows of n strip pixels from pixel at, step pixels apart, hold only transparent
 * pixels (at most rows). */
static long empty_strip_rows(const qeb_font* font, long at, long step, long rows, long n) {
    unsigned trans = font->transparent, cmp = font->transparent_cmp, diff;
    long y, i;
    if (n == 0) {
        return rows;
    }
    /* A strip is read as bytes where the file is: only a strip of no pixels has none. */
    if (sizeof(qeb_u32) == 4 && (font->strip_bytes != 0 || words_are_bytes()) &&
        ((unsigned long)(const void*)font->strip_bytes & 1u) == 0) {
        /* Where only the components are compared (cmp 0xFFFE), the pixels have intensity 1. */
        return empty_rows16((const qeb_u16*)(const void*)font->strip_bytes + at, step, rows, n,
                            trans | (~cmp & 1u));
    }
    for (y = 0; y < rows; ++y, at += step) {
        for (diff = 0, i = 0; i < n; ++i) {
            diff |= (strip_pixel(font, (unsigned long)(at + i)) ^ trans) & cmp;
        }
        if (diff != 0) {
            break;
        }
    }
    return y;
}

/* The same for the mask: rows of n > 0 levels of 0. */
static long empty_mask_rows(const qeb_font* font, long at, long step, long rows, long n) {
    unsigned any;
    long y, i;
    /* A mask is read as bytes where the file is: only a mask of no pixels has none. */
    if (sizeof(qeb_u32) == 4 && (font->mask_bytes != 0 || words_are_bytes())) {
        return empty_rows8(font->mask_bytes + at, step, rows, n);
    }
    for (y = 0; y < rows; ++y, at += step) {
        for (any = 0, i = 0; i < n; ++i) {
            any |= mask_level(font, (unsigned long)(at + i));
        }
        if (any != 0) {
            break;
        }
    }
    return y;
}

/* The same for the strip (plane 0) or the mask (plane 1); none when rows <= 0 (no row's place
 * is computed then: it may lie outside the plane). */
static long empty_rows(const qeb_font* font, int plane, long at, long step, long rows, long n) {
    return rows <= 0    ? 0
           : plane == 0 ? empty_strip_rows(font, at, step, rows, n)
                        : empty_mask_rows(font, at, step, rows, n);
}

/* Of the rows j0 to j1 of the columns i0 to i1 of the strip (plane 0) or the mask (plane 1) from
 * pixel at, step pixels a row, the first and the last + 1 that hold something to draw, as
 * first << 16 | last + 1 (both below 1 << 16); 0 when none do. */
static unsigned long ink_rows(const qeb_font* font, int plane, long at, long step,
                              const qeb_mask_part* part) {
    long n = part->i1 - part->i0, top = part->j0, bottom = part->j1;
    at += part->i0;
    if (n <= 0) {
        return 0;
    }
    top += empty_rows(font, plane, at + top * step, step, bottom - top, n);
    if (top >= bottom) {
        return 0;
    }
    return (unsigned long)top << 16 |
           (unsigned long)(bottom - empty_rows(font, plane, at + (bottom - 1) * step, -step,
                                               bottom - top, n));
}

/* The rows of cell k that drawing visits, found as the tables are read (its start and width
 * are known then): rows with nothing to draw at a cell's top and bottom are many in a font's
 * cells (the line height holds every accent and descender). */
static void cell_ink_rows(qeb_font* font, int k) {
    qeb_mask_part part;
    unsigned long rows;
    part.i0 = part.j0 = 0;
    part.i1 = font->widths[k];
    part.j1 = font->height;
    rows = ink_rows(font, 0, font->start[k], font->width, &part);
    font->ink_top[k] = (unsigned char)(rows >> 16);
    font->ink_bottom[k] = (unsigned char)rows;
    if ((font->flags & QEB_FLAG_MASK) == 0) {
        return;
    }
    if ((font->flags & QEB_FLAG_SHADOW) == 0) {
        masked_part(font, k, &part);
    } else {
        shadow_part(font, k, &part);
    }
    rows = ink_rows(font, 1, mask_start(font, k), font->mask_width, &part);
    font->mask_top[k] = (unsigned short)(rows >> 16);
    font->mask_bottom[k] = (unsigned short)rows;
}

/* A rectangle being grown; empty while left >= right. */
static void grow(qeb_rect* r, long left, long top, long right, long bottom) {
    if (r->left < r->right) {
        left = min_long(r->left, left);
        top = min_long(r->top, top);
        right = max_long(r->right, right);
        bottom = max_long(r->bottom, bottom);
    }
    r->left = (int)left;
    r->top = (int)top;
    r->right = (int)right;
    r->bottom = (int)bottom;
}

/* Pixels copied a piece of a row at a time where the strip or the mask cannot be read in
 * place (an odd address, or the C array's words on a host whose long is not 32-bit). */
#define QEB_PIECE 32

/* The rows from the font's readers, a piece at a time: strip pixels, and mask levels or, for
 * a cell without mask, level 31 where the strip pixel is not transparent. When measuring, it
 * draws nothing and grows pt->ink by every pixel of a level above 0. */
static void draw_pieces(qeb_paint* pt, const qeb_walk* w, int pass, unsigned long src,
                        unsigned long m) {
    const qeb_font* font = pt->font;
    qeb_u16 pixels[QEB_PIECE];
    unsigned char levels[QEB_PIECE];
    qeb_walk piece;
    unsigned p;
    long i, j, q;
    piece.m = levels;
    piece.s = pixels;
    piece.rows = 1;
    for (j = 0; j < w->rows; ++j) {
        for (i = 0; i < w->n; i += piece.n) {
            piece.n = min_long(w->n - i, QEB_PIECE);
            for (q = 0; q < piece.n; ++q) {
                if (pass != QEB_PASS_SHADOW) {
                    p = strip_pixel(font, src + (unsigned long)(j * font->width + i + q));
                    pixels[q] = pt->recolor ? pt->color : (qeb_u16)p;
                    levels[q] = ((p ^ font->transparent) & font->transparent_cmp) != 0 ? 31u : 0u;
                }
                if (pass != QEB_PASS_PLAIN) {
                    levels[q] = (unsigned char)mask_level(
                        font, m + (unsigned long)(j * font->mask_width + i + q));
                }
                if (pt->ink != 0 && levels[q] != 0) {
                    grow(pt->ink, w->x + i + q, w->y + j, w->x + i + q + 1, w->y + j + 1);
                }
            }
            if (pt->ink != 0) {
                continue;
            }
            piece.d = w->d + j * pt->t.y_step + i * pt->t.x_step;
            if (pass == QEB_PASS_PLAIN && pt->lv->level[31] == 31u) {
                /* At full opacity a strip pixel, or the colour, stands as given. */
                for (q = 0; q < piece.n; ++q) {
                    if (levels[q] != 0) {
                        piece.d[q * pt->t.x_step] = pixels[q];
                    }
                }
                continue;
            }
            draw_rows(pt, &piece, pass);
        }
    }
}

/* Cell k without mask, its top-left corner at (left, top), as stored: every pixel but the
 * transparent ones. Most cells are drawn here; the clipping is draw_cell's, spelt out. */
static QEB_APART void draw_plain(qeb_paint* pt, int k, long left, long top) {
    const qeb_font* font = pt->font;
    long x0 = left > 0 ? left : 0, y0 = top + font->ink_top[k], n;
    unsigned long src, rows;
    const qeb_u16* s;
    unsigned short* d;
    const qeb_u16 *c, *end;
    unsigned short* e;
    long step = pt->t.x_step, s_next = font->width, d_next = pt->t.y_step;
    long s_skip, d_skip;
    unsigned long i;
    unsigned p, q, opaque = pt->opaque;
    qeb_walk w;
    /* Each extent tested as soon as it is known: far-off positions stay out of the index
     * arithmetic. */
    n = min_long(left + font->widths[k], pt->t.width) - x0;
    if (n <= 0) {
        return;
    }
    y0 = y0 > 0 ? y0 : 0;
    if (min_long(top + font->ink_bottom[k], pt->t.height) <= y0) {
        return;
    }
    rows = (unsigned long)(min_long(top + font->ink_bottom[k], pt->t.height) - y0);
    src = (unsigned long)(y0 - top) * (unsigned long)font->width + pt->start[k] +
          (unsigned long)(x0 - left);
    d = pt->t.pixels + x0 * step + y0 * d_next;
    if (pt->plain_strip == 0) {
        w.n = n;
        w.rows = (long)rows;
        w.d = d;
        /* Not measuring here, but every field set: the reader then never reads one unset. */
        w.x = x0;
        w.y = y0;
        draw_pieces(pt, &w, QEB_PASS_PLAIN, src, 0);
        return;
    }
    s = pt->plain_strip + src;
    if ((n & 1) != 0) {
        /* An odd first column alone, so that the rows take whole pairs. */
        for (c = s, e = d, i = rows; i != 0; --i, c += s_next, e += d_next) {
            if ((p = *c) != opaque) {
                *e = (unsigned short)p;
            }
        }
        if (--n == 0) {
            return;
        }
        ++s;
        d += step;
    }
    s_skip = s_next - n;
    d_skip = d_next - n * step;
    end = s + n;
    /* One loop over the pairs, with the step to the next row inside it and the row's end as a
     * pointer: both builds then keep every count and pointer in a register. Both pixels are
     * read before either is tested, so that the console's loads need no wait. */
    for (;;) {
        p = s[0];
        q = s[1];
        s += 2;
        if (p != opaque) {
            d[0] = (unsigned short)p;
        }
        if (q != opaque) {
            d[step] = (unsigned short)q;
        }
        d += 2 * step;
        if (s == end) {
            if (--rows == 0) {
                return;
            }
            s += s_skip;
            end += s_next;
            d += d_skip;
        }
    }
}

/* Cell k in the pass, the strip cell's top-left corner at (left, top). When measuring, nothing
 * is clipped or drawn: pt->ink grows by the part's pixels that hold ink. */
static QEB_APART void draw_cell(qeb_paint* pt, int k, long left, long top, int pass) {
    const qeb_font* font = pt->font;
    qeb_mask_part part;
    qeb_walk w;
    long x0, y0, i0 = 0, i1 = font->widths[k], j0 = font->ink_top[k], j1 = font->ink_bottom[k];
    unsigned long src, m = 0;
    pass = (int)((unsigned)pass % QEB_PASS_INK); /* the pass a measuring pass measures */
    /* The columns i and rows j the pass draws, relative to the corner (mx, my) of the strip or
     * mask cell it draws from (the strip cell's corner is (0, 0)): the rows with ink only. */
    part.mx = part.my = 0;
    if (pass != QEB_PASS_PLAIN) {
        mask_part(font, k, pass == QEB_PASS_MASKED, &part);
        i0 = part.i0;
        i1 = part.i1;
        j0 = font->mask_top[k];
        j1 = font->mask_bottom[k];
    }
    x0 = left + part.mx;
    y0 = top + part.my;
    if (pt->ink == 0) {
        /* Of those, the ones in the target; every other pixel leaves the target as it is. */
        i0 = max_long(i0, -x0);
        i1 = min_long(i1, pt->t.width - x0);
        j0 = max_long(j0, -y0);
        j1 = min_long(j1, pt->t.height - y0);
    }
    if (i0 >= i1 || j0 >= j1) {
        return; /* also keeps far-off positions out of the index arithmetic */
    }
    w.n = i1 - i0;
    w.rows = j1 - j0;
    src = (unsigned long)(part.my + j0) * (unsigned long)font->width + font->start[k] +
          (unsigned long)(part.mx + i0);
    if (pass != QEB_PASS_PLAIN) {
        m = (unsigned long)j0 * (unsigned long)font->mask_width +
            (unsigned long)(mask_start(font, k) + i0);
    }
    if (pt->ink != 0) {
        w.x = x0 + i0;
        w.y = y0 + j0;
        draw_pieces(pt, &w, pass, src, m);
        return;
    }
    w.d = pt->t.pixels + (x0 + i0) * pt->t.x_step + (y0 + j0) * pt->t.y_step;
    if (!pt->direct[pass]) {
        draw_pieces(pt, &w, pass, src, m);
        return;
    }
    w.m = font->mask_bytes + m;
    w.s = pt->recolor || pass == QEB_PASS_SHADOW ? &pt->color : pt->strip + src;
    draw_rows(pt, &w, pass);
}

/* The end p of a line that moved the pen by width. */
static QEB_SMALL void end_line(qeb_paint* pt, const unsigned char* p, long width) {
    /* A line of negative width leaves the text as wide as an empty line. */
    width -= pt->font->char_separation;
    if (p != pt->line && width > pt->widest) {
        pt->widest = width;
    }
}

/* Lays the text out from (x, y), drawing each cell in the pass, or growing pt->ink by what it
 * would draw; returns the pen x at the end. */
static long draw_pass(qeb_paint* pt, long x, long y, const unsigned char* p,
                      const unsigned char* end, int pass) {
    const qeb_font* font = pt->font;
    /* The tables each character reads, as pointers: Thumb code then reaches each in one load. */
    const unsigned char* index = font->index;
    const signed char* indent = font->left;
    const short* advance = font->advance;
    long pen = x, top = y;
    long line_step = (long)font->default_height + font->line_separation;
    unsigned c, k;
    while (p < end) {
        c = *p;
        if (c == '\r' || c == '\n') {
            end_line(pt, p, pen - x);
            pt->line = p = after_break(p, end);
            pen = x;
            top = saturate(top + line_step);
            continue;
        }
        ++p;
        k = index[c];
        if (k == QEB_NO_CHAR) {
            pen = saturate(pen + font->default_width + font->char_separation);
            continue;
        }
        if (pass == QEB_PASS_PLAIN) {
            draw_plain(pt, (int)k, pen + indent[k], top);
        } else if (pass != QEB_PASS_NONE) {
            draw_cell(pt, (int)k, pen + indent[k], top, pass);
        }
        pen = saturate(pen + advance[k]);
    }
    end_line(pt, p, pen - x);
    return pen;
}

/* The text's passes, the shadow under the strip for a shadow mask, drawn in the style or, with
 * ink given, measured into ink; returns the pen x at the end, or with width set the widest
 * line (x where the font is not open). */
static int draw_passes(const qeb_font* font, const qeb_target* target, int x, int y,
                       const char* text, unsigned long length, const qeb_style* style,
                       qeb_rect* ink, int width) {
    qeb_paint pt;
    qeb_levels lv;
    const unsigned char *p = (const unsigned char*)text, *end;
    long px = saturate(x), py = saturate(y);
    int pass = QEB_PASS_PLAIN, measure = ink != 0 ? QEB_PASS_INK : 0, drawable;
    if (font == 0 || !font->ready || text == 0) {
        return x;
    }
    end = p + text_length(text, length);
    if (width) {
        /* A width reads only the font and the lines: the style's tables would cost more than
         * laying out a short text. */
        pt.font = font;
        pt.widest = 0;
        drawable = 0;
    } else {
        drawable = paint_init(&pt, font, target, style, &lv);
    }
    pt.ink = ink;
    pt.line = p;
    if (!drawable && ink == 0) {
        pass = QEB_PASS_NONE;
    } else if ((font->flags & QEB_FLAG_MASK) == 0) {
        pass = QEB_PASS_PLAIN;
    } else if ((font->flags & QEB_FLAG_SHADOW) == 0) {
        pass = QEB_PASS_MASKED;
    } else {
        draw_pass(&pt, px, py, p, end, QEB_PASS_SHADOW + measure);
    }
    x = (int)draw_pass(&pt, px, py, p, end, pass + measure);
    return width ? (int)pt.widest : x;
}

int qeb_draw(const qeb_font* font, const qeb_target* target, int x, int y, const char* text,
             unsigned long length, const qeb_style* style) {
    return draw_passes(font, target, x, y, text, length, style, 0, 0);
}

void qeb_draw_text(const qeb_font* font, const qeb_target* target, int x, int y, const char* text) {
    qeb_draw(font, target, x, y, text, QEB_SIZE_UNKNOWN, 0);
}

void qeb_text_bounds(const qeb_font* font, int x, int y, const char* text, unsigned long length,
                     qeb_rect* ink) {
    qeb_rect empty;
    if (ink == 0) {
        return;
    }
    /* Empty: the first cell with ink replaces it, and every later one grows it. */
    empty.left = empty.right = x;
    empty.top = empty.bottom = y;
    *ink = empty;
    draw_passes(font, 0, x, y, text, length, 0, ink, 0);
}

int qeb_text_width_n(const qeb_font* font, const char* text, unsigned long length) {
    return draw_passes(font, 0, 0, 0, text, length, 0, 0, 1);
}

int qeb_text_width(const qeb_font* font, const char* text) {
    return qeb_text_width_n(font, text, QEB_SIZE_UNKNOWN);
}
