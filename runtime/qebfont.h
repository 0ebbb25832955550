/*
 * qebfont - draws QEB bitmap fonts on GP32 screens and other 16-bit pixel buffers.
 *
 * Part of Glyphwright (written by `glyphwright-cli runtime`). Plain C99 for freestanding
 * targets: it includes only <stddef.h>, allocates nothing, uses no stdio and no floating point,
 * calls no library function but memset and no division helper of the compiler's runtime. It
 * draws exactly as Glyphwright's console preview does.
 *
 * Use (open once at start-up, draw in the loop):
 *   qeb_font font;
 *   static unsigned char work[...];  qeb_work_size_words() bytes at least; none for a RAW font
 *   if (qeb_open_words(&font, arial10_qeb, QEB_SIZE_UNKNOWN, work, sizeof work) == 0)
 *       qeb_draw_text(&font, &screen, 10, 20, "Hello");
 * QEB_SIZE_UNKNOWN suits the split C export, whose header declares the array without its size;
 * with the single header, sizeof arial10_qeb / sizeof arial10_qeb[0] may be given instead.
 *
 * The font keeps pointers to the data and the work memory: both must outlive it. Neither needs
 * any alignment; the font is read byte by byte. The library keeps no state of its own, so fonts
 * may be used from several threads as long as each target is drawn by one at a time.
 *
 * The drawing rules, in short (Glyphwright's README has them in full):
 * - Text is bytes ending with a zero byte, each taken as unsigned char. CR LF, a lone CR and a
 *   lone LF each start a new line: the pen returns to the start x and the line's top moves down
 *   by the default height plus the line separation.
 * - A byte of the character table (its first occurrence, index k) draws cell k with its left
 *   edge at pen x + left indent k and its top at the line's top; the pen then advances by left
 *   indent + width + right indent + character separation. Any other byte draws nothing and
 *   advances by default width + character separation.
 * - Without a mask, strip pixels of the transparent colour are skipped and the others written.
 *   A generic mask blends the strip through its levels a (0..31) per 5-bit component:
 *   out = (src * a + dst * (31 - a) + 15) div 31. A shadow mask is first blended in the shadow
 *   colour under the whole text, then the strip is drawn over it without mask.
 * - The rules use floor division where C's `/` truncates towards zero: a mask cell is centred
 *   on its strip cell by floor(increment / 2), so an increment of -1 moves it by -1, not 0.
 * - Everything is clipped to the target. Positions saturate at +-2^28 pixels, far beyond any
 *   screen.
 */
#ifndef QEBFONT_H
#define QEBFONT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Results of qeb_open and qeb_open_words: 0, or one of these. */
#define QEB_OK 0
#define QEB_E_ARGUMENT (-1)    /* a null font or data pointer */
#define QEB_E_SIGNATURE (-2)   /* the data does not start with "QEB" and a zero byte */
#define QEB_E_VERSION (-3)     /* a format version other than 1 */
#define QEB_E_UNSUPPORTED (-4) /* an 8-bit colour font */
#define QEB_E_TRUNCATED (-5)   /* the data ends before the font does */
#define QEB_E_LAYOUT (-6)      /* inconsistent sizes or offsets, or bytes beyond the pixels */
#define QEB_E_RLE (-7)         /* a run of length 0, or one crossing the end of its row */
#define QEB_E_MASK_LEVEL (-8)  /* a mask level above 31 */
#define QEB_E_WORK (-9)        /* less work memory than qeb_work_size asks for */
#define QEB_E_SIZE (-10)       /* the size given is smaller than the header's length */

/*
 * A size or count for qeb_open, qeb_open_words and the work sizes when the caller does not know
 * it: the header's length is trusted, and the caller vouches that the data holds that many
 * bytes (a C array the generator wrote does).
 */
#define QEB_SIZE_UNKNOWN ((unsigned long)-1)

/*
 * Where text is drawn: pixel (x, y), 0 <= x < width, 0 <= y < height, is
 * pixels[x * x_step + y * y_step]. A row-major buffer has x_step 1 and y_step its pitch; the
 * GP32 screen (columns of 240 pixels, bottom row first) has pixels = screen + 239, x_step 240,
 * y_step -1. Pixels are GP32 colour words: red in bits 15-11, green 10-6, blue 5-1 and the
 * intensity bit 0.
 */
typedef struct {
    unsigned short* pixels;
    int width, height;
    long x_step, y_step;
} qeb_target;

/*
 * An opened font. The caller allocates it; qeb_open fills it. The fields may be read after a
 * successful open (ready is non-zero) and are never to be written but through the functions.
 */
typedef struct {
    int ready;                   /* non-zero after a successful open */
    unsigned short flags;        /* header flags: 0x0002 RLE strip, 0x0004 mask, 0x0010 shadow */
    unsigned char font_size;     /* points */
    unsigned char name[33];      /* font name, zero-terminated (bytes of the file) */
    int count;                   /* characters in the table */
    int width, height;           /* the strip, W x H */
    int mask_width, mask_height; /* the mask, when the font has one */
    int default_width, default_height;
    int line_separation, char_separation;
    int mask_width_inc, mask_height_inc;
    int shadow_ox, shadow_oy;       /* neutral shadow position */
    int shadow_x, shadow_y;         /* shadow position relative to the neutral one */
    unsigned short transparent;     /* transparent colour */
    unsigned short transparent_cmp; /* bits compared with it: all (RAW) or the components (RLE) */
    unsigned short shadow_color;
    /* Pixel sources: bytes (the file, or work memory for RLE data) or the C array's words. */
    const unsigned char* strip_bytes;
    const unsigned char* mask_bytes;
    const unsigned long* words;
    unsigned long strip_at, mask_at; /* offsets into words for RAW data read from the array */
    unsigned char index[256];        /* table index of each byte, 255 when absent */
    unsigned char chars[255];
    unsigned char widths[255];
    signed char left[255], right[255];
    unsigned short start[255]; /* first strip column of each cell */
    short advance[255];        /* left + width + right + character separation */
    /* Rows of each strip cell holding a pixel that is not transparent, [top, bottom), and
     * rows of each mask cell holding a level above 0 where it is drawn: what drawing visits. */
    unsigned char ink_top[255], ink_bottom[255];
    unsigned short mask_top[255], mask_bottom[255];
} qeb_font;

/*
 * The length the font's header gives (read from its first 76 bytes), or 0 when they are not a
 * QEB header. On the console the generator's array of words is the file's bytes too.
 */
unsigned long qeb_file_size(const void* data);

/*
 * Bytes of work memory the font needs: its RLE strip decoded (2 bytes a pixel) plus its RLE
 * mask decoded (1 byte a pixel); 0 for a RAW font. Computed from the header and the tables
 * alone. 0 also when they are invalid, which qeb_open then reports.
 */
unsigned long qeb_work_size(const void* data, unsigned long size);
/* The same for the array of 32-bit words the C generator writes (count words). */
unsigned long qeb_work_size_words(const unsigned long* words, unsigned long count);

/*
 * Opens the QEB file at data, checking every field, table and run, and decodes its RLE data
 * into work. size is the bytes the data holds: the header's length is read, so more is fine,
 * less is QEB_E_SIZE, and QEB_SIZE_UNKNOWN trusts the header. Returns QEB_OK or a QEB_E_ code; a
 * font whose open failed draws nothing and measures 0. A damaged font never makes the library read
 * or write outside data, work or the target.
 */
int qeb_open(qeb_font* font, const void* data, unsigned long size, void* work,
             unsigned long work_size);
/*
 * The same for the C generator's array of count words (or QEB_SIZE_UNKNOWN): byte i of the
 * file is (words[i / 4] >> (8 * (i % 4))) & 0xFF, whatever the size of unsigned long.
 */
int qeb_open_words(qeb_font* font, const unsigned long* words, unsigned long count, void* work,
                   unsigned long work_size);

/* A short English description of a result code. */
const char* qeb_error_text(int code);

/* Shadow position relative to the neutral one; the font's default after opening. Drawing never
 * writes the font, so one font may be shared; this is the one call that changes it. */
void qeb_set_shadow(qeb_font* font, int x, int y);

/* Index of the byte c in the character table, or -1 when it is drawn as a gap. */
int qeb_char_index(const qeb_font* font, unsigned char c);

/*
 * Width of a text: its widest line, a line measuring the sum of its bytes' advances less one
 * character separation when it holds any byte (never less than 0: an empty line). Height of L lines
 * (L = 1 + line breaks, 0 for an empty text): L * default height + (L - 1) * line separation.
 */
int qeb_text_width(const qeb_font* font, const char* text);
int qeb_text_height(const qeb_font* font, const char* text);
/* The width of the text's first length bytes (fewer when a zero byte comes first). */
int qeb_text_width_n(const qeb_font* font, const char* text, unsigned long length);
/* How far the pen moves for the byte: left + width + right + character separation for a byte
 * of the table, default width + character separation for any other, 0 for CR and LF. */
int qeb_char_advance(const qeb_font* font, unsigned char c);

/*
 * How one call draws. color -1 keeps the strip's colours; any other value is a GP32 colour word
 * (its low 16 bits) every strip pixel that would be drawn takes, for one-colour fonts: mask
 * levels still blend it. shadow_color -1 keeps the font's. opacity, 0 to 31, scales every mask
 * level a to (a * opacity + 15) div 31; a font without mask, and the strip of a shadow-mask
 * font, are blended at level opacity (31 writes the pixels as stored, 0 draws nothing). A blend
 * always gives intensity bit 1.
 */
typedef struct {
    long color;
    long shadow_color;
    int opacity;
} qeb_style;
#define QEB_STYLE_DEFAULT \
    { -1, -1, 31 }

/*
 * Draws at most length bytes of the text (fewer when a zero byte comes first) with its first
 * line's top-left corner at (x, y), clipped to the target; style may be NULL (the default).
 * Returns the pen x after the last byte drawn, where a text in another font may continue: x
 * itself after a line break, for an empty text and for a font that is not open. On one line
 * the result less x is qeb_text_width_n plus the character separation.
 */
int qeb_draw(const qeb_font* font, const qeb_target* target, int x, int y, const char* text,
             unsigned long length, const qeb_style* style);
/* qeb_draw of the whole text, without style. */
void qeb_draw_text(const qeb_font* font, const qeb_target* target, int x, int y, const char* text);

/* A rectangle of the target's pixels: right and bottom are exclusive. */
typedef struct {
    int left, top, right, bottom;
} qeb_rect;

/*
 * The smallest rectangle, not clipped to any target, holding every pixel qeb_draw with the
 * same arguments and no style may write: without a mask the strip pixels that are not
 * transparent; with a generic mask the mask pixels of level > 0 over their strip cell; with a
 * shadow mask the mask pixels of level > 0 at the current shadow position and the strip pixels
 * that are not transparent. When there are none, left = right = x and top = bottom = y.
 */
void qeb_text_bounds(const qeb_font* font, int x, int y, const char* text, unsigned long length,
                     qeb_rect* ink);

#ifdef __cplusplus
}
#endif

#endif /* QEBFONT_H */
