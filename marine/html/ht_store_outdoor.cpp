// The outdoor build's buffers: allocated, and grown by half as they fill.
#include "marine/html/ht_store.h"

#include <cstdlib>
#include <cstring>
#include <limits>

// Keeps the text, attribute and element storage on the heap, zero-filled, and enlarges it while a
// page is parsed. ht_allocateBuffers has to run first, because growth starts from the existing
// capacity and is refused from 0. Growing may move a block, so pointers into it do not survive a
// resize. The limit here is the largest int32_t, so values are in effect not cut.
const int32_t HT_VALUE_CHARS = std::numeric_limits<int32_t>::max();

namespace {

bool allocateBuffer(HtmlBuffer* buffer, int32_t capacity)
{
    if (buffer->data != nullptr) {
        return true;
    }
    buffer->data = static_cast<char*>(std::calloc(static_cast<size_t>(capacity), 1));
    if (buffer->data == nullptr) {
        return false;
    }
    buffer->capacity = capacity;
    buffer->length = 0;
    return true;
}

} // namespace

// Existing buffers keep their contents and lengths; ht_parseFile resets the lengths itself. After
// a failure, the buffers already obtained stay in the document for a later call or
// ht_releaseBuffers.
bool ht_allocateBuffers(HtmlDocument* doc)
{
    if (!allocateBuffer(&doc->attributes, HT_ATTRIBUTES_FIRST) || !allocateBuffer(&doc->text, HT_TEXT_FIRST)) {
        return false;
    }
    HtmlElementList& list = doc->elements;
    if (list.data == nullptr) {
        list.data = static_cast<HtmlElement*>(std::calloc(HT_ELEMENTS_FIRST, sizeof(HtmlElement)));
        if (list.data == nullptr) {
            return false;
        }
        list.capacity = HT_ELEMENTS_FIRST;
        list.count = 0;
        list.current = 0;
    }
    return true;
}

// The pairs are not released here: ht_resetHTContext does that beforehand.
void ht_releaseBuffers(HtmlDocument* doc)
{
    std::free(doc->elements.data);
    std::free(doc->text.data);
    std::free(doc->attributes.data);
    doc->elements = {};
    doc->text = {};
    doc->attributes = {};
}

bool ht_resizeData(HtmlBuffer* buffer, int32_t needed)
{
    // Strictly less, so a byte beyond the needed ones remains.
    if (needed < buffer->capacity) {
        return true;
    }
    const int64_t old = buffer->capacity;
    const int64_t missing = int64_t{needed} - old;
    int64_t capacity = old * 3 / 2;
    // From 1000, a need of 1200 gives 1500; a need of 1800 is 800 short, so it gives 1500 + 800 =
    // 2300.
    if (missing >= old / 2) {
        capacity += missing;
    }
    if (capacity <= needed || capacity > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    char* data = static_cast<char*>(std::realloc(buffer->data, static_cast<size_t>(capacity)));
    if (data == nullptr) {
        return false;
    }
    // realloc leaves the added part undefined; this keeps unused bytes zero, as calloc left them.
    std::memset(data + old, 0, static_cast<size_t>(capacity - old));
    buffer->data = data;
    buffer->capacity = static_cast<int32_t>(capacity);
    return true;
}

bool ht_growElements(HtmlElementList* list)
{
    if (list->current < list->capacity) {
        return true;
    }
    const int64_t capacity = int64_t{list->capacity} * 3 / 2;
    // Growing by half gets nowhere from a capacity of 0 or 1. The second test keeps the size in
    // bytes within int32_t.
    if (capacity <= list->capacity || capacity > std::numeric_limits<int32_t>::max() / int64_t{sizeof(HtmlElement)}) {
        return false;
    }
    auto* data = static_cast<HtmlElement*>(std::realloc(list->data, static_cast<size_t>(capacity) * sizeof(HtmlElement)));
    if (data == nullptr) {
        return false;
    }
    std::memset(data + list->capacity, 0, static_cast<size_t>(capacity - list->capacity) * sizeof(HtmlElement));
    list->data = data;
    list->capacity = static_cast<int32_t>(capacity);
    return true;
}
