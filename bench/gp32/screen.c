/*
 * One full GP32 screen (320 x 240, columns of 240 pixels, bottom row first) of text drawn with
 * a QEB font, or one qeb_open of it, for the instruction trace of gp32-cycles.sh. The work to
 * be counted lies between the calls of gw_mark_start and gw_mark_stop. draw paints on a white
 * screen; picture on a screen of noise, where neighbouring pixels never repeat (the worst case
 * for anything that remembers the last blend).
 * Usage: screen draw|picture|open FONT.qeb
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qebfont.h"

#define SCREEN_W 320
#define SCREEN_H 240

/* Kept out of line so that the trace shows where the counted work begins and ends. */
__attribute__((noinline)) void gw_mark_start(void) {
    __asm__ volatile("" ::: "memory");
}
__attribute__((noinline)) void gw_mark_stop(void) {
    __asm__ volatile("" ::: "memory");
}

static unsigned short screen[SCREEN_W * SCREEN_H];
static char text[8192];

static unsigned char* read_font(const char* path, unsigned long* size) {
    FILE* f = fopen(path, "rb");
    unsigned char* data;
    long n;
    if (f == 0 || fseek(f, 0, SEEK_END) != 0 || (n = ftell(f)) < 0 || fseek(f, 0, SEEK_SET) != 0) {
        return 0;
    }
    /* Word-aligned, as a C array of the generator's words is. */
    data = (unsigned char*)malloc((size_t)n + 4);
    if (data == 0 || fread(data, 1, (size_t)n, f) != (size_t)n) {
        return 0;
    }
    fclose(f);
    *size = (unsigned long)n;
    return data;
}

/* Every pixel of the screen from a xorshift generator, fixed seed. */
static void noise(void) {
    unsigned long x = 2463534242UL, i;
    for (i = 0; i < SCREEN_W * SCREEN_H; ++i) {
        x ^= (x << 13) & 0xFFFFFFFFUL;
        x ^= x >> 17;
        x ^= (x << 5) & 0xFFFFFFFFUL;
        screen[i] = (unsigned short)x;
    }
}

/* Lines of the sample, each at least as wide as the screen, until the screen is full. */
static void screen_text(const qeb_font* font) {
    static const char sample[] = "The quick brown fox jumps over the lazy dog. 0123456789 ";
    unsigned long next = 0, at = 0, line_at;
    int lines = 0;
    while (lines * (font->default_height + font->line_separation) < SCREEN_H) {
        line_at = at;
        text[at] = 0;
        while (qeb_text_width(font, text + line_at) < SCREEN_W && at + 3 < sizeof text) {
            text[at++] = sample[next++ % (sizeof sample - 1)];
            text[at] = 0;
        }
        text[at++] = '\r';
        text[at++] = '\n';
        text[at] = 0;
        ++lines;
    }
}

int main(int argc, char** argv) {
    unsigned long size, need;
    unsigned char *data, *work;
    qeb_font font;
    qeb_target target;
    int result;
    if (argc != 3 || (data = read_font(argv[2], &size)) == 0) {
        fprintf(stderr, "usage: screen draw|picture|open FONT.qeb\n");
        return 2;
    }
    need = qeb_work_size(data, size);
    work = (unsigned char*)malloc(need + 4);
    if (strcmp(argv[1], "open") == 0) {
        gw_mark_start();
        result = qeb_open(&font, data, size, work, need);
        gw_mark_stop();
    } else {
        result = qeb_open(&font, data, size, work, need);
    }
    if (result != QEB_OK) {
        fprintf(stderr, "screen: %s\n", qeb_error_text(result));
        return 1;
    }
    if (strcmp(argv[1], "draw") == 0 || strcmp(argv[1], "picture") == 0) {
        memset(screen, 0xFF, sizeof screen);
        if (strcmp(argv[1], "picture") == 0) {
            noise();
        }
        screen_text(&font);
        target.pixels = screen + SCREEN_H - 1;
        target.width = SCREEN_W;
        target.height = SCREEN_H;
        target.x_step = SCREEN_H;
        target.y_step = -1;
        gw_mark_start();
        qeb_draw_text(&font, &target, 0, 0, text);
        gw_mark_stop();
    }
    return 0;
}
