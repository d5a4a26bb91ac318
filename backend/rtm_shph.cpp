// Points of routes and marker groups by handle, and the walks that find them.
#include "backend/rtm_internal.h"

using namespace rtm_internal;

// Reaches points through handles, which are byte offsets of records within the page. The walks
// start at the header's first link and follow next, limited by the point count and by a test that
// each offset is a whole record. Handle operations go through pointByHandle, which walks the line
// to prove that the handle belongs to it, so their cost grows with the point's position. Reads get
// a copy of the record; changes alter the copy and store it back.
KtxStatus rtm_internal::pointLine(void* page, RtmPageHeader* h)
{
    KtxStatus result = rtm_SUB_GetCheckPageContent(page, RTM_LINE_ROUTE, RTM_LINE_MARKERS, h);
    return result == KTX_SUCCESS ? rtm_SUB_CheckLinksAccordance(*h) : result;
}

bool rtm_internal::isRecord(const RtmPageHeader& h, uint32_t offset)
{
    // The first test keeps the subtraction from wrapping, and the 64-bit sum does the same for
    // offsets near the 32-bit limit. With a 60-byte header and 44-byte records, 60, 104 and 148
    // qualify while the record still ends within the page.
    return offset >= RTM_HEADER_BYTES && (offset - RTM_HEADER_BYTES) % RTM_POINT_BYTES == 0 &&
           static_cast<uint64_t>(offset) + RTM_POINT_BYTES <= h.size;
}

uint32_t rtm_internal::pointAt(const void* page, const RtmPageHeader& h, int32_t index)
{
    // This also covers an empty line, where a count of 0 leaves no valid index.
    if (index < 0 || index >= h.count) {
        return RTM_NO_HANDLE;
    }
    uint32_t at = h.first;
    // Index 2 follows two links. A bad link stops the walk early, and the test after the loop
    // turns it into RTM_NO_HANDLE.
    for (int32_t i = 0; i < index && isRecord(h, at); ++i) {
        at = load<RtmPoint>(page, at).next;
    }
    return isRecord(h, at) ? at : RTM_NO_HANDLE;
}

int32_t rtm_internal::indexOf(const void* page, const RtmPageHeader& h, uint32_t handle)
{
    uint32_t at = h.first;
    // Bounding the walk by count ends it even if the links form a ring. A free record is not
    // linked into the line, so its offset yields -1.
    for (int32_t i = 0; i < h.count && isRecord(h, at); ++i) {
        if (at == handle) {
            return i;
        }
        at = load<RtmPoint>(page, at).next;
    }
    return -1;
}

KtxStatus rtm_internal::pointByHandle(void* page, uint32_t handle, RtmPageHeader* h, RtmPoint* point)
{
    KtxStatus result = pointLine(page, h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // Keeps an empty line apart from a handle that is not in the line, which gives RTM_ERR_INDEX.
    if (h->first == RTM_NO_HANDLE) {
        return RTM_ERR_EMPTY_LINE;
    }
    // Membership is proved before the record is loaded, so an arbitrary offset is never read as a
    // point.
    if (indexOf(page, *h, handle) < 0) {
        return RTM_ERR_INDEX;
    }
    *point = load<RtmPoint>(page, handle);
    return KTX_SUCCESS;
}

namespace {

// A handle operation that reads the point, and one that changes it.
template <class Read>
KtxStatus readPoint(void* page, uint32_t handle, Read read)
{
    RtmPageHeader h;
    RtmPoint point;
    KtxStatus result = pointByHandle(page, handle, &h, &point);
    if (result == KTX_SUCCESS) {
        read(point);
    }
    return result;
}

// The change runs once the handle is known to be in the line; on an error the page stays as it
// was.
template <class Change>
KtxStatus changePoint(void* page, uint32_t handle, Change change)
{
    RtmPageHeader h;
    RtmPoint point;
    KtxStatus result = pointByHandle(page, handle, &h, &point);
    if (result == KTX_SUCCESS) {
        change(point);
        // The whole record goes back, links included, so a change must leave next, previous and
        // freeLink alone.
        store(page, handle, point);
    }
    return result;
}

} // namespace

KtxStatus rtm_SHPH_GetSequentialIndex(void* page, uint32_t handle, int16_t* index)
{
    RtmPageHeader h;
    RtmPoint point;
    // After success the second walk cannot return -1, since this call has just found the handle.
    KtxStatus result = pointByHandle(page, handle, &h, &point);
    if (result == KTX_SUCCESS && index) {
        *index = static_cast<int16_t>(indexOf(page, h, handle));
    }
    return result;
}

KtxStatus rtm_SHPH_GetNext(void* page, uint32_t handle, uint32_t* next)
{
    // The link is handed out as stored, so a missing neighbour appears as 0 together with
    // KTX_SUCCESS.
    return readPoint(page, handle, [&](const RtmPoint& p) {
        if (next) {
            *next = p.next;
        }
    });
}

KtxStatus rtm_SHPH_GetPrev(void* page, uint32_t handle, uint32_t* previous)
{
    return readPoint(page, handle, [&](const RtmPoint& p) {
        if (previous) {
            *previous = p.previous;
        }
    });
}

KtxStatus rtm_SHPH_GetPosition(void* page, uint32_t handle, NvMeterPos* position)
{
    return readPoint(page, handle, [&](const RtmPoint& p) {
        if (position) {
            *position = NvMeterPos{p.x, p.y};
        }
    });
}

KtxStatus rtm_SHPH_SetPosition(void* page, uint32_t handle, int32_t x, int32_t y)
{
    return changePoint(page, handle, [&](RtmPoint& p) {
        p.x = x;
        p.y = y;
    });
}

KtxStatus rtm_SHPH_GetTimeDate(void* page, uint32_t handle, uint8_t* time, uint8_t* date)
{
    return readPoint(page, handle, [&](const RtmPoint& p) {
        copy3(time, p.time);
        copy3(date, p.date);
    });
}

// Both words are packed lowest byte first: hours and day sit in the low byte, seconds and year in
// the third.
KtxStatus rtm_SHPH_SetTimeDate(void* page, uint32_t handle, uint32_t time, uint32_t date)
{
    return changePoint(page, handle, [&](RtmPoint& p) {
        putBytes3(p.time, time);
        putBytes3(p.date, date);
    });
}

KtxStatus rtm_SHPH_GetProperties(void* page, uint32_t handle, uint8_t* kind, uint16_t* attributes)
{
    return readPoint(page, handle, [&](const RtmPoint& p) {
        if (kind) {
            *kind = p.kind;
        }
        if (attributes) {
            *attributes = p.attributes;
        }
    });
}

KtxStatus rtm_SHPH_SetProperties(void* page, uint32_t handle, uint8_t kind, uint16_t attributes)
{
    return changePoint(page, handle, [&](RtmPoint& p) {
        p.kind = kind;
        p.attributes = attributes;
    });
}

KtxStatus rtm_SHPH_GetComment(void* page, uint32_t handle, char* name)
{
    return readPoint(page, handle, [&](const RtmPoint& p) {
        if (name) {
            // The buffer must hold RTM_POINT_NAME_CHARS characters plus the closing zero.
            getName(name, p.name, RTM_POINT_NAME_CHARS);
        }
    });
}

// A null name clears the stored one.
KtxStatus rtm_SHPH_SetComment(void* page, uint32_t handle, const char* name)
{
    return changePoint(page, handle,
                       [&](RtmPoint& p) { putName(p.name, sizeof p.name, name, RTM_POINT_NAME_CHARS); });
}
