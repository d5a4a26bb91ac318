// How each build keeps the document's buffers: the outdoor build
// (ht_store_outdoor.cpp) allocates and grows them, the road program's build
// (ht_store_road.cpp) keeps fixed buffers inside the document.
#pragma once

#include "marine/html/htmlr.h"

// Attribute values, comments and the title are cut to this many characters
// before they are stored (the road build: 256).
extern const int32_t HT_VALUE_CHARS;

// Sets up the text and attribute buffers and the element list unless they
// exist; false when they cannot be had.
bool ht_allocateBuffers(HtmlDocument* doc);
// Gives the three back and leaves their records empty.
void ht_releaseBuffers(HtmlDocument* doc);
// Room for needed bytes in all; false when the buffer cannot hold them.
bool ht_resizeData(HtmlBuffer* buffer, int32_t needed);
// Room for one more element; false when there is none.
bool ht_growElements(HtmlElementList* list);
