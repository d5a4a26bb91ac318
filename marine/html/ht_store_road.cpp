// The road program's build: fixed buffers inside the document. A piece that
// does not fit is dropped, and elements beyond the 2000 records are too.
#include "marine/html/ht_store.h"

#include <cstring>

const int32_t HT_VALUE_CHARS = 256;

bool ht_allocateBuffers(HtmlDocument* doc)
{
    if (doc->attributes.data == nullptr) {
        doc->attributes = {doc->fixed.attributes, HT_FIXED_ATTRIBUTES, 0};
    }
    if (doc->text.data == nullptr) {
        doc->text = {doc->fixed.text, HT_FIXED_TEXT, 0};
    }
    if (doc->elements.data == nullptr) {
        std::memset(doc->fixed.elements, 0, sizeof doc->fixed.elements);
        doc->elements = {doc->fixed.elements, HT_FIXED_ELEMENTS, 0, 0};
    }
    return true;
}

void ht_releaseBuffers(HtmlDocument* doc)
{
    doc->elements = {};
    doc->text = {};
    doc->attributes = {};
}

bool ht_resizeData(HtmlBuffer* buffer, int32_t needed) { return needed <= buffer->capacity; }

bool ht_growElements(HtmlElementList* list) { return list->current < list->capacity; }
