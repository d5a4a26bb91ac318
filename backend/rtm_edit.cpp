// Adding, taking out and reversing the points of routes and marker groups:
// records come from the page's free list and go back to it.
#include "backend/rtm_internal.h"

#include <cstdint>
#include <utility>

using namespace rtm_internal;

namespace {

// A link that is null or names a record of the page.
bool isLink(const RtmPageHeader& h, uint32_t link) { return link == RTM_NO_HANDLE || isRecord(h, link); }

// Sets the payload fields only. The three links are left alone because linkIn has already written
// them into the same record. Kind and attributes become 0 when their pointer is null.
void fill(RtmPoint& point, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time, const uint8_t* kind,
          const uint16_t* attributes, const char* name)
{
    point.x = x;
    point.y = y;
    copy3(point.date, date);
    copy3(point.time, time);
    point.kind = kind ? *kind : 0;
    point.attributes = attributes ? *attributes : 0;
    putName(point.name, sizeof point.name, name, RTM_POINT_NAME_CHARS);
}

// Each output is optional, and a null pointer skips that field. The record is passed by reference
// to a local copy, so the values survive the unlinking done around this call.
void copyOut(const RtmPoint& point, NvMeterPos* position, uint8_t* date, uint8_t* time, uint8_t* kind,
             uint16_t* attributes, char* name)
{
    if (position) {
        *position = NvMeterPos{point.x, point.y};
    }
    copy3(date, point.date);
    copy3(time, point.time);
    if (kind) {
        *kind = point.kind;
    }
    if (attributes) {
        *attributes = point.attributes;
    }
    if (name) {
        getName(name, point.name, RTM_POINT_NAME_CHARS);
    }
}

// Points a link of `at` (its next or its previous) to `to`; a null `at`
// stands for the line's own link at that end.
void relink(void* page, uint32_t& lineEnd, uint32_t at, uint32_t RtmPoint::*link, uint32_t to)
{
    // With no neighbour on this side the point sits at the end of the line, so the header's first
    // or last changes instead. That is only the caller's header copy, which reaches the page with
    // putHeader.
    if (at == RTM_NO_HANDLE) {
        lineEnd = to;
        return;
    }
    RtmPoint point = load<RtmPoint>(page, at);
    point.*link = to;
    store(page, at, point);
}

// Takes the free-list head and links it in before `before` (after the last
// point when null). The page has room.
template <class Fill>
KtxStatus linkIn(void* page, RtmPageHeader& h, uint32_t before, Fill fillRecord, uint32_t* handle)
{
    const uint32_t taken = h.freePointer;
    // For an append the new point follows the current last one, which is null on an empty line.
    // Otherwise it goes between `before` and that point's previous.
    const uint32_t after = before == RTM_NO_HANDLE ? h.last : load<RtmPoint>(page, before).previous;
    if (!isLink(h, after)) {
        return RTM_ERR_LINKS;
    }
    // The taken record and its free link are both checked before anything is written, so every
    // error return here leaves the page as it was.
    if (!isRecord(h, taken)) {
        return RTM_ERR_NO_ROOM;
    }
    RtmPoint record = load<RtmPoint>(page, taken);
    if (!isLink(h, record.freeLink)) {
        return RTM_ERR_NO_ROOM;
    }
    // Pops the record: the next free one becomes the head.
    h.freePointer = record.freeLink;
    record.freeLink = RTM_NO_HANDLE;
    record.previous = after;
    record.next = before;
    fillRecord(record);
    store(page, taken, record);
    // Inserting N between A and B sets A.next and B.previous to N. On an empty line both
    // neighbours are null, so h.first and h.last both become N.
    relink(page, h.first, after, &RtmPoint::next, taken);
    relink(page, h.last, before, &RtmPoint::previous, taken);
    ++h.count;
    // Free bytes move in step with the count, because insert decides from them whether there is
    // room.
    h.freeBytes -= RTM_POINT_BYTES;
    putHeader(page, h);
    if (handle) {
        *handle = taken;
    }
    return KTX_SUCCESS;
}

// Unlinks a point of the line, hands back its fields and pushes its record
// onto the free list.
KtxStatus linkOut(void* page, RtmPageHeader& h, uint32_t handle, NvMeterPos* position, uint8_t* date,
                  uint8_t* time, uint8_t* kind, uint16_t* attributes, char* name)
{
    // The handle is loaded unchecked, so callers must pass one that names a record. Both
    // neighbours are tested before the first write.
    RtmPoint record = load<RtmPoint>(page, handle);
    if (!isLink(h, record.previous) || !isLink(h, record.next)) {
        return RTM_ERR_LINKS;
    }
    // The neighbours are joined to each other across the point. When the only point goes, both its
    // links are null, so h.first and h.last become null and the line reads as empty.
    relink(page, h.first, record.previous, &RtmPoint::next, record.next);
    relink(page, h.last, record.next, &RtmPoint::previous, record.previous);
    copyOut(record, position, date, time, kind, attributes, name);
    record.next = record.previous = RTM_NO_HANDLE;
    // The free list is last in, first out: the handle released here is the one the next insertion
    // takes, so an old handle may come to name a different point.
    record.freeLink = h.freePointer;
    store(page, handle, record);
    h.freePointer = handle;
    --h.count;
    h.freeBytes += RTM_POINT_BYTES;
    putHeader(page, h);
    return KTX_SUCCESS;
}

// Shared by append and insert. Valid indexes run from 0 to the count inclusive: with 3 points,
// index 3 appends and index 4 gives RTM_ERR_INDEX. With `append` set, the index passed in is
// ignored.
KtxStatus insert(void* page, bool append, int32_t index, int32_t x, int32_t y, const uint8_t* date,
                 const uint8_t* time, const uint8_t* kind, const uint16_t* attributes, const char* name,
                 uint32_t* handle)
{
    RtmPageHeader h;
    KtxStatus result = pointLine(page, &h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // The count is a 16-bit signed field, so a full one must be refused before linkIn increments
    // it.
    if (h.freeBytes < RTM_POINT_BYTES || h.count == INT16_MAX) {
        return RTM_ERR_NO_ROOM;
    }
    if (append) {
        index = h.count;
    } else if (index < 0 || index > h.count) {
        return RTM_ERR_INDEX;
    }
    const uint32_t before = index == h.count ? RTM_NO_HANDLE : pointAt(page, h, index);
    // A null `before` is legitimate only when appending. For an index inside the line it means the
    // walk could not reach the point, so the chain disagrees with the count.
    if (index < h.count && before == RTM_NO_HANDLE) {
        return RTM_ERR_LINKS;
    }
    return linkIn(
        page, h, before, [&](RtmPoint& p) { fill(p, x, y, date, time, kind, attributes, name); }, handle);
}

// The checks of an operation that takes points out: RTM_EMPTY on an empty
// line.
KtxStatus pointsToTake(void* page, RtmPageHeader* h)
{
    KtxStatus result = pointLine(page, h);
    // An error from the page checks takes precedence; the header is examined for an empty line
    // only after they succeed.
    return result == KTX_SUCCESS && h->first == RTM_NO_HANDLE ? RTM_EMPTY : result;
}

} // namespace

KtxStatus rtm_SHPH_AppendPoint(void* page, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time,
                               const uint8_t* kind, const uint16_t* attributes, const char* name, uint32_t* handle)
{
    return insert(page, true, 0, x, y, date, time, kind, attributes, name, handle);
}

KtxStatus rtm_SHPH_InsertPoint(void* page, int32_t index, int32_t x, int32_t y, const uint8_t* date,
                               const uint8_t* time, const uint8_t* kind, const uint16_t* attributes,
                               const char* name, uint32_t* handle)
{
    return insert(page, false, index, x, y, date, time, kind, attributes, name, handle);
}

KtxStatus rtm_SHPH_CutPoint(void* page, NvMeterPos* position, uint8_t* date, uint8_t* time, uint8_t* kind,
                            uint16_t* attributes, char* name)
{
    RtmPageHeader h;
    KtxStatus result = pointsToTake(page, &h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // linkOut loads the record without checking it, so the stored last link has to be tested
    // first.
    if (!isRecord(h, h.last)) {
        return RTM_ERR_LINKS;
    }
    return linkOut(page, h, h.last, position, date, time, kind, attributes, name);
}

KtxStatus rtm_SHPH_RemovePoint(void* page, int32_t index, NvMeterPos* position, uint8_t* date, uint8_t* time,
                               uint8_t* kind, uint16_t* attributes, char* name)
{
    RtmPageHeader h;
    KtxStatus result = pointsToTake(page, &h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // The index has no range test of its own here; one that pointAt cannot resolve comes back as
    // the null handle.
    const uint32_t handle = pointAt(page, h, index);
    if (handle == RTM_NO_HANDLE) {
        return RTM_ERR_INDEX;
    }
    return linkOut(page, h, handle, position, date, time, kind, attributes, name);
}

// Points keep their records and handles, and only the order changes: in a line of 5, index 1
// becomes index 3. The free list is not touched.
KtxStatus rtm_SHPH_ReverseLine(void* page)
{
    RtmPageHeader h;
    KtxStatus result = pointsToTake(page, &h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    uint32_t at = h.last;
    // The count bounds the walk, so links that form a loop cannot keep it running.
    for (int32_t i = 0; i < h.count && isRecord(h, at); ++i) {
        RtmPoint record = load<RtmPoint>(page, at);
        std::swap(record.next, record.previous);
        store(page, at, record);
        // After the swap, next holds the former previous, so this steps towards the old first
        // point. For A, B, C the visits are C, B, A.
        at = record.next;
    }
    std::swap(h.first, h.last);
    putHeader(page, h);
    return KTX_SUCCESS;
}
