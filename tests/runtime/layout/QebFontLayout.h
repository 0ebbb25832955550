#pragma once

/* The drawing code's header offsets, sizes and flag bits, in the order of
 * QebFontLayoutTest's table. */
#define QEB_LAYOUT_COUNT 30

#ifdef __cplusplus
extern "C" {
#endif
extern const unsigned long qeb_layout_names[QEB_LAYOUT_COUNT];
#ifdef __cplusplus
}
#endif
