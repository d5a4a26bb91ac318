// Room in a full FIFO track: its oldest points go, and everything after
// them moves down.
#include "backend/rtm_internal.h"

#include <cmath>

using namespace rtm_internal;

namespace {

// A segment with at least 10 displacements still has one left after losing 9 points, so it never
// runs out during the loop that drops them.
constexpr int32_t kWholeSegmentBelow = 10;  // displacements
constexpr int32_t kPointsForPenDown = RTM_SEGMENT_BYTES / RTM_DISPLACEMENT_BYTES;

// Drops the pen-down of a segment with displacements: its first point
// becomes the pen-down, and the first leg leaves the length.
void dropPenDown(void* page, const Segment& segment, int32_t* discardedCount, NvMeterPos* discarded)
{
    // Needs at least one displacement. The segment is a copy, and the changed record is written
    // back before the bytes behind it move.
    TrackSegment record = segment.record;
    const NvMeterPos from{record.x, record.y};
    const NvMeterPos to = step(from, load<TrackDisplacement>(page, segment.displacement(0)));
    report(discardedCount, discarded, from);
    NvRngBrg leg = {};
    // If the range cannot be calculated, the leg counts as 0 and the length stays unchanged.
    const double range = nv_CalcRngBrg(&from, &to, 0.0, &leg) == KTX_SUCCESS ? std::fabs(leg.range) : 0.0;
    const double length = rtm_SegmentLength(record) - range;
    // Keeps the length from going negative when the leg comes out longer than the stored total.
    rtm_SetSegmentLength(record, length > 0.0 ? length : 0.0);
    record.x = to.x;
    record.y = to.y;
    --record.count;
    store(page, segment.offset, record);
    // Closing the gap right behind the segment record slides the old second displacement into
    // first place. It is relative to the point that has just become the pen-down, so it needs no
    // change.
    rtm_SUB_DeflatTrack(page, segment.displacement(0), RTM_DISPLACEMENT_BYTES, 1);
}

// Drops the whole segment.
void dropSegment(void* page, const Segment& segment, int32_t* discardedCount, NvMeterPos* discarded)
{
    // Displacements are relative, so positions are rebuilt one after another from the pen-down.
    // This has to happen before the bytes are overwritten below.
    NvMeterPos position{segment.record.x, segment.record.y};
    report(discardedCount, discarded, position);
    for (int32_t i = 0; i < segment.record.count; ++i) {
        position = step(position, load<TrackDisplacement>(page, segment.displacement(i)));
        report(discardedCount, discarded, position);
    }
    rtm_SUB_DeflatTrack(page, segment.offset, segment.end() - segment.offset, segment.record.count + 1);
}

} // namespace

void rtm_SUB_ShiftDownTheWholeTrack(void* page, uint32_t from, uint32_t bytes)
{
    const RtmPageHeader h = header(page);
    uint8_t* base = static_cast<uint8_t*>(page);
    // The ranges can overlap, hence memmove. The length comes from the free pointer in the page,
    // which must still hold its old value.
    std::memmove(base + from - bytes, base + from, h.freePointer - from);
}

void rtm_SUB_DeflatTrack(void* page, uint32_t gap, uint32_t bytes, int32_t points)
{
    // The move comes first because it reads the header that is updated afterwards.
    rtm_SUB_ShiftDownTheWholeTrack(page, gap + bytes, bytes);
    RtmPageHeader h = header(page);
    // With a gap of 50 bytes at 200, a last segment at 300 moves to 250, one at 210 was inside the
    // gap and becomes null, and one at 100 stays.
    if (h.last >= gap + bytes) {
        h.last -= bytes;
    } else if (h.last >= gap) {
        h.last = RTM_NO_HANDLE;  // the newest segment itself went
    }
    h.freePointer -= bytes;
    h.freeBytes += bytes;
    h.count = static_cast<int16_t>(h.count - points);
    putHeader(page, h);
}

KtxStatus rtm_SUB_ShiftFifoTrackByDispl(void* page, int32_t* discardedCount, NvMeterPos* discarded)
{
    Segment oldest;
    if (!firstSegment(page, header(page), &oldest)) {
        return RTM_ERR_NO_ROOM;
    }
    // A lone pen-down has no following point to take its place, so that segment goes whole.
    if (oldest.record.count > 0) {
        dropPenDown(page, oldest, discardedCount, discarded);
        return RTM_POINTS_DISCARDED;
    }
    dropSegment(page, oldest, discardedCount, discarded);
    return RTM_SEGMENT_DISCARDED;
}

KtxStatus rtm_SUB_ShiftFifoTrackByPenDown(void* page, int32_t* discardedCount, NvMeterPos* discarded)
{
    Segment oldest;
    if (!firstSegment(page, header(page), &oldest)) {
        return RTM_ERR_NO_ROOM;
    }
    if (oldest.record.count < kWholeSegmentBelow) {
        dropSegment(page, oldest, discardedCount, discarded);
        return RTM_SEGMENT_DISCARDED;
    }
    for (int32_t i = 0; i < kPointsForPenDown; ++i) {
        // Read again each round, since the previous drop changed the pen-down, count and length; a
        // stale copy would write the old values back.
        firstSegment(page, header(page), &oldest);
        dropPenDown(page, oldest, discardedCount, discarded);
    }
    return RTM_POINTS_DISCARDED;
}
