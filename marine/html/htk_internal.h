// What the toolkit's sources share.
#pragma once

#include "marine/html/htk.h"

// The font entry of a flag word's level and style, its sizes at least 1.
struct HtkCharSize {
    const HtkFontDetail* font;
    int32_t width;
    int32_t height;
};
HtkCharSize htk_charSize(uint32_t flags);

// Lays the page's document out for its view size; the load's result.
KtxStatus htk_layoutPage(Html_Page_Info* page);

// The left edge, bottom and height of an item; an index past the laid-out
// items (a link or comment at the end of the page) stands at the end.
struct HtkItemPlace {
    int32_t x;
    int32_t y;
    int32_t height;
};
HtkItemPlace htk_itemPlace(const Html_Page_Info* page, int32_t item);

// Copies text into a field of size bytes, cut to fit, NUL-terminated.
void htk_copyCut(char* out, int32_t size, const char* text, int32_t length);
