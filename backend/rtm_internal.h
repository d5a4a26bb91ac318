// Shared by the point store's sources: record access through memcpy, the
// page and line checks, walks over points and track segments, the FIFO
// discards and the filter steps.
#pragma once

#include "backend/rtm.h"
#include "backend/rtm_records.h"

#include <cstdint>
#include <cstring>

// ---- Page checks ----

// Magic "RT00" (else RTM_ERR_NO_LINE), state not 0 (RTM_ERR_NOT_FORMATTED),
// state 2 (RTM_ERR_NO_LINE). A null page has no magic.
KtxStatus rtm_SUB_CheckPage(void* page);
// The type must be one of the two allowed ones (0 allows none).
KtxStatus rtm_SUB_CheckLineType(int32_t type, int32_t allowed, int32_t other);
// Both checks; hands back a copy of the header.
KtxStatus rtm_SUB_GetCheckPageContent(void* page, int32_t allowed, int32_t other, RtmPageHeader* header);
// First and last are both null or both set (else RTM_ERR_LINKS).
KtxStatus rtm_SUB_CheckLinksAccordance(const RtmPageHeader& header);

// ---- FIFO discards (the page has passed the track checks) ----

// Room for one point: the oldest segment loses its pen-down, or goes whole
// when it is a lone pen-down. RTM_POINTS_DISCARDED or RTM_SEGMENT_DISCARDED.
KtxStatus rtm_SUB_ShiftFifoTrackByDispl(void* page, int32_t* discardedCount, NvMeterPos* discarded);
// Room for a segment record: the oldest segment goes whole when it has
// fewer than 10 displacements, else loses its first 9 points.
KtxStatus rtm_SUB_ShiftFifoTrackByPenDown(void* page, int32_t* discardedCount, NvMeterPos* discarded);
// Moves the track bytes from `from` up to the free pointer down by `bytes`.
void rtm_SUB_ShiftDownTheWholeTrack(void* page, uint32_t from, uint32_t bytes);
// Closes a gap of `bytes` at `gap` in the track area, which held `points`
// points: the rest moves down and the header follows.
void rtm_SUB_DeflatTrack(void* page, uint32_t gap, uint32_t bytes, int32_t points);

// ---- Filters ----

// Whole metres between two positions along their rhumb line.
KtxStatus rtm_SUB_GetDistanceBetween(const NvMeterPos& from, const NvMeterPos& to, int32_t* metres);
// Identifier "SMTH", no pending point, its time and date cleared.
void rtm_SUB_ResetFilterParameters(TrackHeader& header);
// The filter set-up after a started segment: the identifier, no pending
// point, and the reference time and date when both are given.
void rtm_SUB_StartTrackingCore(void* page, const char* filter, const uint8_t* date, const uint8_t* time);
// Seconds from the first date and time to the second (3 bytes each); -1
// when the second year is before the first or more than one year after it.
int32_t rtm_SUB_GetIntervalOfTime(const uint8_t* fromDate, const uint8_t* fromTime, const uint8_t* toDate,
                                  const uint8_t* toTime);
// The time filter's steps, without and with a pending point: as
// rtm_SMDS_TRAK_SmoothPoint with the fix's time and date.
KtxStatus rtm_SUB_SmoothOnTwoPointsByTime(void* page, int32_t x, int32_t y, const uint8_t* time,
                                          const uint8_t* date, NvMeterPos* position, int32_t* released);
KtxStatus rtm_SUB_SmoothOnThreePointsByTime(void* page, int32_t x, int32_t y, const uint8_t* time,
                                            const uint8_t* date, NvMeterPos* position, int32_t* released);

namespace rtm_internal {

constexpr int32_t kMaxX = 20038300;
constexpr int32_t kMaxY = 15433198;  // the navigation maths turn no y beyond into degrees
constexpr int64_t kCircumference = 40076600;
constexpr char kSmoothFilter[4] = {'S', 'M', 'T', 'H'};

template <class T>
T load(const void* page, uint32_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const uint8_t*>(page) + offset, sizeof value);
    return value;
}

template <class T>
void store(void* page, uint32_t offset, const T& value)
{
    std::memcpy(static_cast<uint8_t*>(page) + offset, &value, sizeof value);
}

inline RtmPageHeader header(const void* page) { return load<RtmPageHeader>(page, 0); }
inline void putHeader(void* page, const RtmPageHeader& value) { store(page, 0, value); }

// Copies a name of at most `chars` characters into a field of chars + 1 or
// more bytes, zero-filling the rest; null stores an empty name.
void putName(char* field, size_t fieldBytes, const char* text, int chars);
// Copies a stored name out with at most `chars` characters and a zero.
void getName(char* text, const char* field, int chars);
void putBytes3(uint8_t* field, uint32_t packed);
// Copies a 3-byte time or date when both sides are given.
inline void copy3(uint8_t* to, const uint8_t* from)
{
    if (to && from) {
        std::memcpy(to, from, 3);
    }
}

inline bool isNone(const NvMeterPos& p) { return p.x == RTM_NONE && p.y == RTM_NONE; }
constexpr NvMeterPos kNone = {RTM_NONE, RTM_NONE};

// ---- Routes and marker groups ----

// The page and line checks of the point operations (types 1 and 2).
KtxStatus pointLine(void* page, RtmPageHeader* header);
// A point record that lies inside the page.
bool isRecord(const RtmPageHeader& header, uint32_t offset);
// The line's point at an index, or 0.
uint32_t pointAt(const void* page, const RtmPageHeader& header, int32_t index);
// The index of a handle in the line, or -1.
int32_t indexOf(const void* page, const RtmPageHeader& header, uint32_t handle);
// A handle operation's checks: RTM_ERR_EMPTY_LINE, RTM_ERR_INDEX.
KtxStatus pointByHandle(void* page, uint32_t handle, RtmPageHeader* header, RtmPoint* point);

// ---- Tracks ----

// The page and line checks of the track operations (types 4 and 5), with
// the track header (RTM_ERR_NO_TRACK_HEADER).
KtxStatus trackLine(void* page, RtmPageHeader* header);
KtxStatus trackWithHeader(void* page, RtmPageHeader* header, TrackHeader* track = nullptr);
// The entry of a store: the pairs started, then the track checks.
KtxStatus trackStore(void* page, int32_t* storedCount, NvMeterPos* stored, int32_t* discardedCount,
                     NvMeterPos* discarded, RtmPageHeader* header, TrackHeader* track);

inline TrackHeader trackHeader(const void* page, const RtmPageHeader& header)
{
    return load<TrackHeader>(page, header.first);
}
inline void putTrackHeader(void* page, const RtmPageHeader& header, const TrackHeader& track)
{
    store(page, header.first, track);
}

// x brought back into -20038300 .. 20038300 after a step.
int32_t wrapX(int64_t x);

// A segment found in the track area.
struct Segment {
    uint32_t offset;
    int32_t index;       // 0 = oldest
    int32_t firstPoint;  // sequential index of its pen-down
    TrackSegment record;
    uint32_t displacement(int32_t k) const  // offset of displacement k (0-based)
    {
        return offset + RTM_SEGMENT_BYTES + static_cast<uint32_t>(k) * RTM_DISPLACEMENT_BYTES;
    }
    uint32_t end() const { return displacement(record.count); }
};

// The oldest segment, or false on a track without one.
bool firstSegment(const void* page, const RtmPageHeader& header, Segment* segment);
// The segment after `segment`, or false past the newest.
bool nextSegment(const void* page, const RtmPageHeader& header, Segment* segment);
bool segmentAt(const void* page, const RtmPageHeader& header, int32_t index, Segment* segment);
// The segment holding a sequential index, and the point's place in it.
bool segmentOfPoint(const void* page, const RtmPageHeader& header, int32_t index, Segment* segment, int32_t* k);
// Point k of a segment, as the displacements rebuild it.
NvMeterPos pointOf(const void* page, const Segment& segment, int32_t k);
// One displacement added to a position.
NvMeterPos step(const NvMeterPos& from, const TrackDisplacement& d);

// The stored and discarded pairs: both halves or none (RTM_ERR_HALF_PAIR);
// filled with 0 and none.
KtxStatus startPairs(int32_t* storedCount, NvMeterPos* stored, int32_t* discardedCount, NvMeterPos* discarded);
// Adds a position to a pair; beyond its 8 positions only the count grows.
void report(int32_t* count, NvMeterPos* positions, const NvMeterPos& position);

// ---- Filters ----

// The cosine of the turn at p between the legs from l and to n, in plane
// metres (x the short way round), 0 when a leg has no length.
double turnCosine(const NvMeterPos& l, const NvMeterPos& p, const NvMeterPos& n);
// The last step of a filter with a pending point that the fix did not
// drop: the fix becomes pending, and the pending point is released
// (KTX_SUCCESS, *released = 1 and *position, each when given) unless it
// lies d2 from the reference (the last stored point, or the start time) on
// a straight-enough stretch (RTM_NOT_STORED).
KtxStatus settlePending(TrackHeader& track, int64_t d2, const NvMeterPos& fix, NvMeterPos* position,
                        int32_t* released);
inline NvMeterPos pendingOf(const TrackHeader& t) { return NvMeterPos{t.pendingX, t.pendingY}; }
inline NvMeterPos givenOf(const TrackHeader& t) { return NvMeterPos{t.givenX, t.givenY}; }
inline void setPending(TrackHeader& t, const NvMeterPos& p)
{
    t.pendingX = p.x;
    t.pendingY = p.y;
}
inline void clearPending(TrackHeader& t)
{
    setPending(t, kNone);
    std::memset(t.pendingTime, 0, sizeof t.pendingTime);
    std::memset(t.pendingDate, 0, sizeof t.pendingDate);
}

} // namespace rtm_internal
