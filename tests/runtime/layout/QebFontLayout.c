/* The header layout the drawing code reads, taken from qebfont.c itself (its names are
 * private to it), for the test that holds them to the core's. */
#include "qebfont.c"

#include "QebFontLayout.h"

/* Compiles the drawing code into this file, where its macros can be seen, and exports their values
   as an array that the C++ test reads by index. Position is the only link between the two tables:
   a new name goes to the same place in both, and QEB_LAYOUT_COUNT grows with them. Too many
   entries do not compile, while too few leave zeros at the end, to be compared like the rest.
   Since the include also brings in the functions of qebfont.c, a program that links this file must
   not link a separately compiled qebfont.c too, or its public functions are defined twice. */
const unsigned long qeb_layout_names[QEB_LAYOUT_COUNT] = {QEB_HEADER_SIZE,
                                                          QEB_AT_VERSION,
                                                          QEB_AT_FLAGS,
                                                          QEB_AT_FONT_SIZE,
                                                          QEB_AT_NAME,
                                                          QEB_NAME_SIZE,
                                                          QEB_AT_FILE_SIZE,
                                                          QEB_AT_BITMAP,
                                                          QEB_AT_MASK,
                                                          QEB_AT_TRANSPARENT,
                                                          QEB_AT_SHADOW_COLOR,
                                                          QEB_AT_BITMAP_WIDTH,
                                                          QEB_AT_BITMAP_HEIGHT,
                                                          QEB_AT_DEFAULT_WIDTH,
                                                          QEB_AT_DEFAULT_HEIGHT,
                                                          QEB_AT_MASK_WIDTH_INC,
                                                          QEB_AT_MASK_HEIGHT_INC,
                                                          QEB_AT_SHADOW_OX,
                                                          QEB_AT_SHADOW_OY,
                                                          QEB_AT_SHADOW_X,
                                                          QEB_AT_SHADOW_Y,
                                                          QEB_AT_LINE_SEPARATION,
                                                          QEB_AT_CHAR_SEPARATION,
                                                          QEB_AT_COUNT,
                                                          QEB_FLAG_COLOR16,
                                                          QEB_FLAG_BITMAP_RLE,
                                                          QEB_FLAG_MASK,
                                                          QEB_FLAG_MASK_RLE,
                                                          QEB_FLAG_SHADOW,
                                                          QEB_FLAG_INDENTS};
