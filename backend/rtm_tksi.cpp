// Track points by sequential index, and the conversions between a
// sequential index and a segment's place.
#include "backend/rtm_internal.h"

using namespace rtm_internal;

namespace {

// The segment holding a point, with the point's place in it.
template <class Read>
KtxStatus readPoint(void* page, int32_t index, Read read)
{
    RtmPageHeader h;
    KtxStatus result = trackWithHeader(page, &h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    Segment segment;
    int32_t k = 0;
    // On success k is the point's place within its segment, 0 for the pen-down. An index at or
    // past the header's point count is refused.
    if (!segmentOfPoint(page, h, index, &segment, &k)) {
        return RTM_ERR_INDEX;
    }
    return read(segment, k);
}

} // namespace

KtxStatus rtm_TKSI_GetTrkPointPos(void* page, int32_t index, NvMeterPos* position)
{
    return readPoint(page, index, [&](const Segment& s, int32_t k) {
        if (position) {
            *position = pointOf(page, s, k);
        }
        return KTX_SUCCESS;
    });
}

KtxStatus rtm_TKSI_GetPenDownPos(void* page, int32_t index, NvMeterPos* position)
{
    return readPoint(page, index, [&](const Segment& s, int32_t k) {
        // The position is filled in for a point that is not a pen-down too; it is then the
        // pen-down of the segment holding that point, and the status tells the two cases apart.
        if (position) {
            *position = NvMeterPos{s.record.x, s.record.y};
        }
        return k == 0 ? KTX_SUCCESS : RTM_NOT_PEN_DOWN;
    });
}

KtxStatus rtm_TKSI_GetPenDownCount(void* page, int32_t index, int16_t* count)
{
    // A negative index is answered from the first segment: its count is delivered, but the status
    // is RTM_NOT_PEN_DOWN. A failure of the read itself is passed on.
    if (index < 0) {
        KtxStatus result = rtm_TKSD_GetPenDownCount(page, 0, count);
        return result == KTX_SUCCESS ? RTM_NOT_PEN_DOWN : result;
    }
    return readPoint(page, index, [&](const Segment& s, int32_t) {
        if (count) {
            *count = s.record.count;
        }
        return KTX_SUCCESS;
    });
}

KtxStatus rtm_TK_GetSequentialIndex(void* page, int32_t segment, int32_t k, int16_t* index)
{
    RtmPageHeader h;
    KtxStatus result = trackWithHeader(page, &h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    Segment s;
    if (h.count == 0 || !segmentAt(page, h, segment, &s) || k < 0 || k > s.record.count) {
        return RTM_ERR_INDEX;
    }
    // With segments of counts 2 and 3 the first points are 0 and 3, so segment 1 with k = 2 gives
    // 5. The cast fits because recording refuses a new point once the count is INT16_MAX.
    if (index) {
        *index = static_cast<int16_t>(s.firstPoint + k);
    }
    return KTX_SUCCESS;
}

// The inverse of rtm_TK_GetSequentialIndex: in a track with counts 2 and 3, index 5 lies past
// point 2, so it gives segment 1 and k = 2.
KtxStatus rtm_TK_GetSegmentIndex(void* page, int32_t index, int16_t* segment, int16_t* k)
{
    return readPoint(page, index, [&](const Segment& s, int32_t place) {
        if (segment) {
            *segment = static_cast<int16_t>(s.index);
        }
        if (k) {
            *k = static_cast<int16_t>(place);
        }
        return KTX_SUCCESS;
    });
}
