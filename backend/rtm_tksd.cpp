// Track segments by index: pen-down fields, length, state and points.
#include "backend/rtm_internal.h"

using namespace rtm_internal;

namespace {

// A segment operation on the segment's copy; a change is stored back.
template <class Read>
KtxStatus readSegment(void* page, int32_t index, Read read)
{
    RtmPageHeader h;
    KtxStatus result = trackWithHeader(page, &h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    Segment segment;
    // The segment is found by walking from the oldest one, so the cost grows with the index. The
    // track check must come first, because the walk starts from the offsets in h.
    if (!segmentAt(page, h, index, &segment)) {
        return RTM_ERR_INDEX;
    }
    return read(segment);
}

template <class Change>
KtxStatus changeSegment(void* page, int32_t index, Change change)
{
    // Works on the copy that readSegment loaded, so a failed check or a bad index returns before
    // anything is written.
    return readSegment(page, index, [&](Segment& segment) {
        change(segment.record);
        // Only the fixed-size record goes back, to the offset it came from. The displacements
        // behind it and the page header stay as they are.
        store(page, segment.offset, segment.record);
        return KTX_SUCCESS;
    });
}

} // namespace

KtxStatus rtm_TKSD_GetPenDownCount(void* page, int32_t segment, int16_t* count)
{
    // The count leaves out the pen-down itself: a segment with count 3 has four points, at places
    // 0 to 3.
    return readSegment(page, segment, [&](const Segment& s) {
        // A null output is skipped and the call still succeeds, so it can serve as a test that the
        // segment exists.
        if (count) {
            *count = s.record.count;
        }
        return KTX_SUCCESS;
    });
}

KtxStatus rtm_TKSD_GetPenDownPos(void* page, int32_t segment, NvMeterPos* position)
{
    return readSegment(page, segment, [&](const Segment& s) {
        if (position) {
            *position = NvMeterPos{s.record.x, s.record.y};
        }
        return KTX_SUCCESS;
    });
}

KtxStatus rtm_TKSD_GetPenDownProps(void* page, int32_t segment, int16_t* properties)
{
    return readSegment(page, segment, [&](const Segment& s) {
        if (properties) {
            *properties = s.record.properties;
        }
        return KTX_SUCCESS;
    });
}

KtxStatus rtm_TKSD_SetPenDownProps(void* page, int32_t segment, int16_t properties)
{
    return changeSegment(page, segment, [&](TrackSegment& record) { record.properties = properties; });
}

KtxStatus rtm_TKSD_GetPenDownTimeDate(void* page, int32_t segment, uint8_t* time, uint8_t* date)
{
    return readSegment(page, segment, [&](const Segment& s) {
        copy3(time, s.record.time);
        copy3(date, s.record.date);
        return KTX_SUCCESS;
    });
}

// Unlike the getter, which fills byte arrays, this takes the time and the date each packed in one
// integer, of which putBytes3 stores three bytes.
KtxStatus rtm_TKSD_SetPenDownTimeDate(void* page, int32_t segment, uint32_t time, uint32_t date)
{
    return changeSegment(page, segment, [&](TrackSegment& record) {
        putBytes3(record.time, time);
        putBytes3(record.date, date);
    });
}

KtxStatus rtm_TKSD_GetSegmentLength(void* page, int32_t segment, double* length)
{
    return readSegment(page, segment, [&](const Segment& s) {
        // The length is read through rtm_SegmentLength, the counterpart of the
        // rtm_SetSegmentLength that recording uses when it adds each leg.
        if (length) {
            *length = rtm_SegmentLength(s.record);
        }
        return KTX_SUCCESS;
    });
}

KtxStatus rtm_TKSD_IsSegmentFrozen(void* page, int32_t segment, int32_t* frozen)
{
    return readSegment(page, segment, [&](const Segment& s) {
        if (frozen) {
            *frozen = s.record.state == RTM_SEGMENT_STATE_FROZEN ? 1 : 0;
        }
        return KTX_SUCCESS;
    });
}

// Takes the address of a segment record instead of a page and an index, so no track check or walk
// happens here and the caller must pass a whole record. Null is reported as a bad index.
KtxStatus rtm_TKSD_GetSegmentStatus(const void* segment, int32_t* state)
{
    if (!segment) {
        return RTM_ERR_INDEX;
    }
    if (state) {
        *state = load<TrackSegment>(segment, 0).state;
    }
    return KTX_SUCCESS;
}

KtxStatus rtm_TKSD_GetTrkPointPos(void* page, int32_t segment, int32_t k, NvMeterPos* position)
{
    return readSegment(page, segment, [&](const Segment& s) {
        // k equal to the count is valid, since place 0 is the pen-down and places 1 to count are
        // the displaced points.
        if (k < 0 || k > s.record.count) {
            return RTM_ERR_INDEX;
        }
        if (position) {
            *position = pointOf(page, s, k);
        }
        return KTX_SUCCESS;
    });
}

KtxStatus rtm_TKSD_GetLastTrkPointPos(void* page, int32_t segment, NvMeterPos* position)
{
    return readSegment(page, segment, [&](const Segment& s) {
        // The count is itself the place of the last point; with count 0 this gives the pen-down
        // position.
        if (position) {
            *position = pointOf(page, s, s.record.count);
        }
        return KTX_SUCCESS;
    });
}
