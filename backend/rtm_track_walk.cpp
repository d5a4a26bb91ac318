// The track checks, the walk over segments and displacements, and the
// stored and discarded pairs.
#include "backend/rtm_internal.h"

#include <utility>

using namespace rtm_internal;

KtxStatus rtm_internal::trackLine(void* page, RtmPageHeader* h)
{
    return rtm_SUB_GetCheckPageContent(page, RTM_LINE_TRACK, RTM_LINE_FIFO_TRACK, h);
}

KtxStatus rtm_internal::trackWithHeader(void* page, RtmPageHeader* h, TrackHeader* track)
{
    KtxStatus result = trackLine(page, h);
    if (result != KTX_SUCCESS) {
        return result;
    }
    // The sum is made in 64 bits so that a large first offset cannot wrap round and pass the size
    // check.
    if (h->first < RTM_HEADER_BYTES || static_cast<uint64_t>(h->first) + RTM_TRACK_HEADER_BYTES > h->size) {
        return RTM_ERR_NO_TRACK_HEADER;
    }
    if (track) {
        *track = trackHeader(page, *h);
    }
    return KTX_SUCCESS;
}

KtxStatus rtm_internal::trackStore(void* page, int32_t* storedCount, NvMeterPos* stored, int32_t* discardedCount,
                                   NvMeterPos* discarded, RtmPageHeader* h, TrackHeader* track)
{
    // The output pairs are checked and reset before the page is looked at, so their counts read 0
    // even when the page is then refused.
    KtxStatus result = startPairs(storedCount, stored, discardedCount, discarded);
    return result == KTX_SUCCESS ? trackWithHeader(page, h, track) : result;
}

int32_t rtm_internal::wrapX(int64_t x)
{
    if (x < -kMaxX || x > kMaxX) {
        // The second addition and remainder are needed because % keeps the sign of a negative
        // number. For x = -kMaxX - 1 the inner remainder is -1, and the result is kCircumference -
        // 1 - kMaxX, one step round from the other side.
        x = ((x + kMaxX) % kCircumference + kCircumference) % kCircumference - kMaxX;
    }
    return static_cast<int32_t>(x);
}

NvMeterPos rtm_internal::step(const NvMeterPos& from, const TrackDisplacement& d)
{
    // x wraps round the globe while y is only added up; rtm_TRAK_AppendPoint keeps the stored y
    // within its bound when it chooses the displacement.
    return NvMeterPos{wrapX(static_cast<int64_t>(from.x) + RTM_DISPLACEMENT_METRES * d.dx),
                      static_cast<int32_t>(static_cast<int64_t>(from.y) + RTM_DISPLACEMENT_METRES * d.dy)};
}

namespace {

// Loads the segment record at an offset when it and its displacements lie
// within the used track area.
bool loadSegment(const void* page, const RtmPageHeader& h, uint32_t offset, Segment* segment)
{
    // The smaller of the two limits is used, so a free pointer beyond the page size cannot lead a
    // read past the page.
    const uint32_t used = h.freePointer <= h.size ? h.freePointer : h.size;
    if (static_cast<uint64_t>(offset) + RTM_SEGMENT_BYTES > used) {
        return false;
    }
    segment->offset = offset;
    segment->record = load<TrackSegment>(page, offset);
    // The sign of the count is tested first because the end offset depends on it. A false return
    // may leave the segment already overwritten, so callers must not use it then.
    return segment->record.count >= 0 && segment->end() <= used;
}

} // namespace

bool rtm_internal::firstSegment(const void* page, const RtmPageHeader& h, Segment* segment)
{
    if (h.last == RTM_NO_HANDLE || !loadSegment(page, h, h.first + RTM_TRACK_HEADER_BYTES, segment)) {
        return false;
    }
    segment->index = 0;
    segment->firstPoint = 0;
    return true;
}

bool rtm_internal::nextSegment(const void* page, const RtmPageHeader& h, Segment* segment)
{
    if (segment->offset >= h.last) {
        return false;
    }
    // These two are worked out before loadSegment replaces the record they come from. The extra 1
    // is the pen-down: first point 0 with count 2 puts the next segment's first point at 3.
    const int32_t firstPoint = segment->firstPoint + segment->record.count + 1;
    const int32_t index = segment->index + 1;
    if (!loadSegment(page, h, segment->end(), segment)) {
        return false;
    }
    segment->index = index;
    segment->firstPoint = firstPoint;
    return true;
}

bool rtm_internal::segmentAt(const void* page, const RtmPageHeader& h, int32_t index, Segment* segment)
{
    if (index < 0 || !firstSegment(page, h, segment)) {
        return false;
    }
    while (segment->index < index) {
        if (!nextSegment(page, h, segment)) {
            return false;
        }
    }
    return true;
}

bool rtm_internal::segmentOfPoint(const void* page, const RtmPageHeader& h, int32_t index, Segment* segment,
                                  int32_t* k)
{
    if (index < 0 || index >= h.count || !firstSegment(page, h, segment)) {
        return false;
    }
    // The last point of a segment is its first point plus its count, so the walk moves on only
    // when the index lies beyond that.
    while (index > segment->firstPoint + segment->record.count) {
        if (!nextSegment(page, h, segment)) {
            return false;
        }
    }
    *k = index - segment->firstPoint;
    return true;
}

// Rebuilds the position by replaying the first k displacements from the pen-down. k is not checked
// here; callers must keep it between 0 and the segment's count.
NvMeterPos rtm_internal::pointOf(const void* page, const Segment& segment, int32_t k)
{
    NvMeterPos position{segment.record.x, segment.record.y};
    for (int32_t i = 0; i < k; ++i) {
        position = step(position, load<TrackDisplacement>(page, segment.displacement(i)));
    }
    return position;
}

KtxStatus rtm_internal::startPairs(int32_t* storedCount, NvMeterPos* stored, int32_t* discardedCount,
                                   NvMeterPos* discarded)
{
    // Comparing the negations refuses a count without its array or an array without its count;
    // leaving out both is allowed.
    if (!storedCount != !stored || !discardedCount != !discarded) {
        return RTM_ERR_HALF_PAIR;
    }
    for (auto [count, positions] : {std::pair{storedCount, stored}, std::pair{discardedCount, discarded}}) {
        if (count) {
            *count = 0;
            for (int i = 0; i < RTM_REPORTED_POSITIONS; ++i) {
                positions[i] = kNone;
            }
        }
    }
    return KTX_SUCCESS;
}

void rtm_internal::report(int32_t* count, NvMeterPos* positions, const NvMeterPos& position)
{
    if (count) {
        // The count goes on rising after the array is full, so it gives the true total while only
        // the first RTM_REPORTED_POSITIONS positions are kept. Readers must limit their loop to
        // that size.
        if (*count < RTM_REPORTED_POSITIONS) {
            positions[*count] = position;
        }
        ++*count;
    }
}
