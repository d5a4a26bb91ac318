// Track recording: the track header, pen-downs, packed points, room and the
// segment scan.
#include "backend/rtm_internal.h"

#include <cmath>
#include <cstdlib>

using namespace rtm_internal;

namespace {

constexpr int64_t kMaxStep = 163840;  // metres in one displacement, either way
constexpr int32_t kFold = 4;          // a remainder beyond +-4 m is carried

// The newest segment, when the track has one.
bool newestSegment(const void* page, const RtmPageHeader& h, TrackSegment* segment)
{
    if (h.last == RTM_NO_HANDLE || h.last < h.first + RTM_TRACK_HEADER_BYTES ||
        static_cast<uint64_t>(h.last) + RTM_SEGMENT_BYTES > h.freePointer) {
        return false;
    }
    *segment = load<TrackSegment>(page, h.last);
    return true;
}

// *room = 1 when the free bytes hold `bytes` (0 until the checks pass).
KtxStatus roomFor(void* page, uint32_t bytes, bool needsHeader, int32_t* room)
{
    if (room) {
        *room = 0;
    }
    RtmPageHeader h;
    KtxStatus result = needsHeader ? trackWithHeader(page, &h) : trackLine(page, &h);
    if (result == KTX_SUCCESS && room) {
        *room = h.freeBytes >= bytes ? 1 : 0;
    }
    return result;
}

} // namespace

KtxStatus rtm_TRAK_InitTrack(void* page)
{
    RtmPageHeader h;
    KtxStatus result = trackLine(page, &h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    const bool present = h.first != RTM_NO_HANDLE;
    if (present && h.count == 0) {
        // A header without points is set up again where it is.
        h.last = RTM_NO_HANDLE;
        h.freeBytes += h.freePointer - (h.first + RTM_TRACK_HEADER_BYTES);
        h.freePointer = h.first + RTM_TRACK_HEADER_BYTES;
    } else {
        if (h.freeBytes < RTM_TRACK_HEADER_BYTES) {
            return RTM_ERR_NO_ROOM;
        }
        if (h.count > 0) {
            return RTM_TRACK_HOLDS_POINTS;
        }
        h.first = h.freePointer;
        h.freePointer += RTM_TRACK_HEADER_BYTES;
        h.freeBytes -= RTM_TRACK_HEADER_BYTES;
    }
    TrackHeader track = trackHeader(page, h);
    std::memset(&track, 0, offsetof(TrackHeader, filter));
    putTrackHeader(page, h, track);
    putHeader(page, h);
    return KTX_SUCCESS;
}

KtxStatus rtm_TRAK_StartTracking(void* page, int32_t x, int32_t y, const uint8_t* date, const uint8_t* time,
                                 const int16_t* properties, int16_t* index, int32_t* storedCount,
                                 NvMeterPos* storedPositions, int32_t* discardedCount, NvMeterPos* discarded)
{
    RtmPageHeader h;
    TrackHeader track;
    KtxStatus result = trackStore(page, storedCount, storedPositions, discardedCount, discarded, &h, &track);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // Refused before anything is discarded.
    TrackSegment newest;
    if (newestSegment(page, h, &newest) && newest.state != RTM_SEGMENT_STATE_FROZEN) {
        return RTM_SEGMENT_OPEN;
    }
    if (h.count == INT16_MAX) {
        return RTM_ERR_NO_ROOM;
    }
    KtxStatus discard = KTX_SUCCESS;
    if (h.freeBytes < RTM_SEGMENT_BYTES) {
        if (h.lineType != RTM_LINE_FIFO_TRACK || h.count == 0) {
            return RTM_ERR_NO_ROOM;
        }
        discard = rtm_SUB_ShiftFifoTrackByPenDown(page, discardedCount, discarded);
        h = header(page);
    }

    TrackSegment segment = {};
    segment.x = x;
    segment.y = y;
    segment.state = RTM_SEGMENT_STATE_OPEN;
    copy3(segment.time, time);
    copy3(segment.date, date);
    segment.properties = properties ? *properties : 0;
    rtm_SetSegmentLength(segment, 0.0);
    store(page, h.freePointer, segment);

    track.givenX = track.rebuiltX = x;
    track.givenY = track.rebuiltY = y;
    track.remainderX = track.remainderY = 0;
    putTrackHeader(page, h, track);

    if (index) {
        *index = h.count;
    }
    report(storedCount, storedPositions, NvMeterPos{x, y});
    h.last = h.freePointer;
    h.freePointer += RTM_SEGMENT_BYTES;
    h.freeBytes -= RTM_SEGMENT_BYTES;
    ++h.count;
    putHeader(page, h);
    return discard;
}

KtxStatus rtm_TRAK_AppendPoint(void* page, int32_t x, int32_t y, int16_t* index, int32_t* storedCount,
                               NvMeterPos* storedPositions, int32_t* discardedCount, NvMeterPos* discarded)
{
    RtmPageHeader h;
    TrackHeader track;
    KtxStatus result = trackStore(page, storedCount, storedPositions, discardedCount, discarded, &h, &track);
    if (result != KTX_SUCCESS) {
        return result;
    }
    TrackSegment newest;
    if (!newestSegment(page, h, &newest)) {
        return RTM_EMPTY;
    }

    // The step from the newest given point, the short way across the 180th
    // meridian, in whole displacements with the remainder carried.
    int64_t dx = static_cast<int64_t>(x) - track.givenX;
    if (std::llabs(dx) > kMaxX) {
        dx = static_cast<int64_t>(nv_AllAround(x)) - nv_AllAround(track.givenX);
    }
    const int64_t dy = static_cast<int64_t>(y) - track.givenY;
    if (std::llabs(dx) > kMaxStep || std::llabs(dy) > kMaxStep) {
        return RTM_TOO_FAR;
    }
    int64_t qx = dx / RTM_DISPLACEMENT_METRES;
    int64_t qy = dy / RTM_DISPLACEMENT_METRES;
    int64_t rx = track.remainderX + dx - RTM_DISPLACEMENT_METRES * qx;
    int64_t ry = track.remainderY + dy - RTM_DISPLACEMENT_METRES * qy;
    if (std::llabs(rx) > kFold || std::llabs(ry) > kFold) {
        qx += rx / RTM_DISPLACEMENT_METRES;
        rx -= RTM_DISPLACEMENT_METRES * (rx / RTM_DISPLACEMENT_METRES);
        qy += ry / RTM_DISPLACEMENT_METRES;
        ry -= RTM_DISPLACEMENT_METRES * (ry / RTM_DISPLACEMENT_METRES);
    }
    // The stored y stays within the bound of the navigation maths, so that
    // its legs can be measured and the track read back: a displacement that
    // would take it past the bound is one unit shorter, and the given point
    // stays within 4 m of the stored one (a given point beyond the bound is
    // refused below).
    const int64_t storedY = track.rebuiltY + RTM_DISPLACEMENT_METRES * qy;
    if (storedY > kMaxY) {
        --qy;
        ry += RTM_DISPLACEMENT_METRES;
    } else if (storedY < -kMaxY) {
        ++qy;
        ry -= RTM_DISPLACEMENT_METRES;
    }
    // A displacement must fit its 16 bits, after the fold as well.
    if (qx < INT16_MIN || qx > INT16_MAX || qy < INT16_MIN || qy > INT16_MAX) {
        return RTM_TOO_FAR;
    }
    if (newest.state == RTM_SEGMENT_STATE_FROZEN) {
        return RTM_SEGMENT_FROZEN;
    }
    // A point the navigation maths cannot reach from the given one is
    // refused. The segment grows by the leg as the track stores it, from
    // the newest stored point to this one: the length is that of the points
    // a reader sees, so a track written out and read back keeps it, and a
    // discard takes off exactly the leg it added.
    const NvMeterPos given{track.givenX, track.givenY};
    const NvMeterPos to{x, y};
    NvRngBrg leg = {};
    result = nv_CalcRngBrg(&given, &to, 0.0, &leg);
    const TrackDisplacement d{static_cast<int16_t>(qx), static_cast<int16_t>(qy)};
    const NvMeterPos from{track.rebuiltX, track.rebuiltY};
    const NvMeterPos rebuilt = step(from, d);
    if (!ktx_IsFatal(result)) {
        result = nv_CalcRngBrg(&from, &rebuilt, 0.0, &leg);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (h.count == INT16_MAX || newest.count == INT16_MAX) {
        return RTM_ERR_NO_ROOM;
    }

    KtxStatus discard = KTX_SUCCESS;
    if (h.freeBytes < RTM_DISPLACEMENT_BYTES) {
        Segment oldest;
        // The newest segment never goes to make room for its own point.
        if (h.lineType != RTM_LINE_FIFO_TRACK || !firstSegment(page, h, &oldest) ||
            (oldest.offset == h.last && oldest.record.count == 0)) {
            return RTM_ERR_NO_ROOM;
        }
        discard = rtm_SUB_ShiftFifoTrackByDispl(page, discardedCount, discarded);
        h = header(page);
        newest = load<TrackSegment>(page, h.last);
    }

    store(page, h.freePointer, d);
    track.rebuiltX = rebuilt.x;
    track.rebuiltY = rebuilt.y;
    track.remainderX = static_cast<int16_t>(rx);
    track.remainderY = static_cast<int16_t>(ry);
    track.givenX = x;
    track.givenY = y;
    putTrackHeader(page, h, track);

    rtm_SetSegmentLength(newest, rtm_SegmentLength(newest) + std::fabs(leg.range));
    ++newest.count;
    store(page, h.last, newest);

    if (index) {
        *index = h.count;
    }
    report(storedCount, storedPositions, rebuilt);
    ++h.count;
    h.freePointer += RTM_DISPLACEMENT_BYTES;
    h.freeBytes -= RTM_DISPLACEMENT_BYTES;
    putHeader(page, h);
    return discard;
}

KtxStatus rtm_TRAK_SettleOnStoredPoint(void* page)
{
    RtmPageHeader h;
    TrackHeader track;
    KtxStatus result = trackWithHeader(page, &h, &track);
    if (result != KTX_SUCCESS) {
        return result;
    }
    track.givenX = track.rebuiltX;
    track.givenY = track.rebuiltY;
    track.remainderX = track.remainderY = 0;
    putTrackHeader(page, h, track);
    return KTX_SUCCESS;
}

KtxStatus rtm_TRAK_CheckRoomForPenDown(void* page, int32_t* room)
{
    return roomFor(page, RTM_SEGMENT_BYTES, true, room);
}

KtxStatus rtm_TRAK_CheckRoomForTrackPoint(void* page, int32_t* room)
{
    return roomFor(page, RTM_DISPLACEMENT_BYTES, false, room);
}

KtxStatus rtm_TRAK_GetPercentUsed(void* page, int32_t* percent)
{
    RtmPageHeader h;
    KtxStatus result = trackWithHeader(page, &h);
    if (result != KTX_SUCCESS || !percent) {
        return result;
    }
    const int64_t usable = static_cast<int64_t>(h.size) - RTM_HEADER_BYTES - RTM_TRACK_HEADER_BYTES;
    *percent = 0;
    if (h.count > 0 && usable > 0) {
        *percent = static_cast<int32_t>((usable - h.freeBytes) * 100 / usable);
    }
    return KTX_SUCCESS;
}

KtxStatus rtm_TRAK_ScanTrackSegment(void* page, int32_t segment, uint32_t* cursor, int16_t* stepNumber,
                                    int16_t* count, NvMeterPos* position)
{
    if (!cursor || !stepNumber || !count || !position) {
        return KTX_ERR_NULL;
    }
    RtmPageHeader h;
    KtxStatus result = trackWithHeader(page, &h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    Segment s;
    if (!segmentAt(page, h, segment, &s)) {
        return RTM_ERR_INDEX;
    }
    if (*cursor == RTM_NO_HANDLE) {
        if (*stepNumber != 0) {
            return RTM_SCAN_END;
        }
        *position = NvMeterPos{s.record.x, s.record.y};
        *count = s.record.count;
        *stepNumber = 1;
        if (s.record.count == 0) {
            return RTM_SCAN_END;
        }
        *cursor = s.displacement(0);
        return KTX_SUCCESS;
    }
    if (*stepNumber > *count) {
        *cursor = RTM_NO_HANDLE;
        return RTM_SCAN_END;
    }
    // The cursor must still address this step's displacement.
    if (*stepNumber < 1 || *stepNumber > s.record.count || *cursor != s.displacement(*stepNumber - 1)) {
        return RTM_ERR_INDEX;
    }
    *position = step(*position, load<TrackDisplacement>(page, *cursor));
    *cursor += RTM_DISPLACEMENT_BYTES;
    ++*stepNumber;
    return KTX_SUCCESS;
}
