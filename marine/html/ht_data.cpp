// The document's buffers: text and values appended, elements and pairs.
#include "marine/html/ht_internal.h"
#include "marine/html/ht_store.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

// Appends to a document's growing arrays: bytes to the text and attribute buffers, elements and
// pairs to their lists. Stored bytes and pairs are referred to by offset or index, so these
// references survive when an array moves. ht_addData returns the start offset and sets count to
// the bytes written, which can be fewer than given because a run of bytes below 0x20 becomes one
// space.
int32_t ht_addData(HtmlBuffer* buffer, const char* text, int32_t* count)
{
    const int32_t n = std::max(*count, 0);
    const int64_t needed = int64_t{buffer->length} + n;
    if (buffer->data == nullptr || needed > std::numeric_limits<int32_t>::max() ||
        (needed >= buffer->capacity && !ht_resizeData(buffer, static_cast<int32_t>(needed)))) {
        *count = 0;
        return -1;
    }
    const int32_t start = buffer->length;
    char* out = buffer->data + start;
    int32_t written = 0;
    for (int32_t i = 0; i < n; ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (byte < 0x20) {
            // Looks at the source, not at the output, so a run split over two calls leaves two
            // spaces.
            if (i > 0 && static_cast<uint8_t>(text[i - 1]) < 0x20) {
                continue;
            }
            out[written++] = ' ';
        } else {
            out[written++] = static_cast<char>(byte);
        }
    }
    buffer->length += written;
    *count = written;
    return start;
}

bool ht_appendElement(HtmlDocument* doc, uint32_t flags, uint32_t data, uint32_t extra)
{
    HtmlElementList& list = doc->elements;
    if (list.data == nullptr || !ht_growElements(&list)) {
        return false;
    }
    // While elements are appended, current is the write position, the same field the navigation
    // functions use as the cursor.
    list.data[list.current++] = {flags, data, extra};
    return true;
}

bool ht_storeValue(HtmlDocument* doc, const char* value, int32_t length, HtmlAttrPair* pair)
{
    // A longer value is cut to HT_VALUE_CHARS and still counts as stored.
    int32_t count = std::min(length, HT_VALUE_CHARS);
    const int32_t offset = ht_addData(&doc->attributes, value, &count);
    if (offset < 0) {
        return false;
    }
    *pair = {offset, count};
    return true;
}

int32_t ht_addPairs(HtmlDocument* doc, const HtmlAttrPair* pairs, int32_t count)
{
    HtmlPairList& list = doc->pairs;
    if (int64_t{list.count} + count > list.capacity) {
        // Grows by half plus the request, to at least 64: one pair added to an empty list makes
        // 64, and one more on a full list of 64 makes 97.
        const int64_t capacity = std::max<int64_t>(int64_t{list.capacity} * 3 / 2 + count, 64);
        if (capacity > std::numeric_limits<int32_t>::max() / int64_t{sizeof(HtmlAttrPair)}) {
            return -1;
        }
        // A failed realloc leaves the old block in place, so list.data is replaced only on
        // success.
        auto* data = static_cast<HtmlAttrPair*>(std::realloc(list.data, static_cast<size_t>(capacity) * sizeof(HtmlAttrPair)));
        if (data == nullptr) {
            return -1;
        }
        list.data = data;
        list.capacity = static_cast<int32_t>(capacity);
    }
    const int32_t first = list.count;
    std::copy(pairs, pairs + count, list.data + first);
    list.count += count;
    return first;
}

// The cleared fields let ht_addPairs start a new list, and a second call only frees nullptr.
void ht_releasePairs(HtmlDocument* doc)
{
    std::free(doc->pairs.data);
    doc->pairs = {};
}

void ht_PElementTerminator(HtmlDocument* doc)
{
    const int32_t n = doc->elements.current;
    const HtmlElement* e = doc->elements.data;
    int breaks = 2;
    if (n == 1) {
        breaks = ht_isLineBreak(e[0].flags) ? 1 : 2;
    } else if (n >= 2) {
        if (ht_isLineBreak(e[n - 2].flags)) {
            breaks = ht_isLineBreak(e[n - 1].flags) ? 0 : 1;
        }
    }
    for (int i = 0; i < breaks; ++i) {
        ht_appendElement(doc, HT_LINE_BREAK_WORD, 0, 0);
    }
}
