// The stored layouts of an RTM page: the page header, the points of routes
// and marker groups, and the packed track (track header, pen-down segments,
// 4-byte displacements). Links are 32-bit offsets from the page start, 0 for
// none, so a page keeps its widths on every host. The records are byte
// images: they are copied in and out of the page with memcpy (the page and
// its records need no alignment), and the doubles that do not sit on an
// 8-byte boundary are kept as bytes with accessors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr char RTM_MAGIC[4] = {'R', 'T', '0', '0'};

// Page states.
constexpr uint32_t RTM_STATE_UNFORMATTED = 0;
constexpr uint32_t RTM_STATE_FORMATTED = 1;
constexpr uint32_t RTM_STATE_LINE = 2;

struct RtmPageHeader {
    uint32_t size;         // page bytes, header included
    uint32_t freeBytes;
    char magic[4];         // "RT00"; all ones once scratched
    uint32_t state;
    int32_t lineType;
    uint16_t properties;   // the caller's word
    char name[22];         // at most 19 characters and a zero
    uint32_t first;        // first point, or the track header
    uint32_t last;         // last point, or the newest segment
    int16_t count;         // points of the line
    uint8_t padding[2];
    uint32_t freePointer;  // free-list head, or a track's first free byte
};
static_assert(sizeof(RtmPageHeader) == 60);
static_assert(offsetof(RtmPageHeader, lineType) == 16);
static_assert(offsetof(RtmPageHeader, properties) == 20);
static_assert(offsetof(RtmPageHeader, name) == 22);
static_assert(offsetof(RtmPageHeader, first) == 44);
static_assert(offsetof(RtmPageHeader, last) == 48);
static_assert(offsetof(RtmPageHeader, count) == 52);
static_assert(offsetof(RtmPageHeader, freePointer) == 56);

// One point of a route or marker group.
struct RtmPoint {
    int32_t x;
    int32_t y;
    uint8_t kind;
    uint8_t padding1;
    uint16_t attributes;
    char name[12];         // at most 11 characters and a zero
    uint8_t time[3];       // hours, minutes, seconds
    uint8_t padding2;
    uint8_t date[3];       // day, month, year of the century
    uint8_t padding3;
    uint32_t next;
    uint32_t previous;
    uint32_t freeLink;     // next free record; 0 while in the line
};
static_assert(sizeof(RtmPoint) == 44);
static_assert(offsetof(RtmPoint, name) == 12);
static_assert(offsetof(RtmPoint, time) == 24);
static_assert(offsetof(RtmPoint, date) == 28);
static_assert(offsetof(RtmPoint, next) == 32);
static_assert(offsetof(RtmPoint, previous) == 36);
static_assert(offsetof(RtmPoint, freeLink) == 40);

constexpr int RTM_THRESHOLD_PAIRS = 5;

// The track header, directly after the page header.
struct TrackHeader {
    int32_t givenX;        // newest stored point as it was given
    int32_t givenY;
    int32_t rebuiltX;      // newest point as the displacements give it
    int32_t rebuiltY;
    int16_t remainderX;    // metres not yet carried into a displacement
    int16_t remainderY;
    char filter[4];        // "SMTH", "FTIM" or "FDIS"
    int32_t pendingX;      // pending point, RTM_NONE when none
    int32_t pendingY;
    uint8_t pendingTime[3];
    uint8_t padding1;
    uint8_t pendingDate[3];
    uint8_t padding2;
    uint8_t referenceTime[3];
    uint8_t padding3;
    uint8_t referenceDate[3];
    uint8_t padding4;
    int32_t scale;
    int32_t minimumStep;   // metres, or seconds for the time filter
    int32_t thresholds[RTM_THRESHOLD_PAIRS];
    uint8_t cosines[RTM_THRESHOLD_PAIRS][8];  // f64 cosines of the turn angles
    int32_t pairs;         // pairs given (at most 5 are used)
};
static_assert(sizeof(TrackHeader) == 120);
static_assert(offsetof(TrackHeader, filter) == 20);
static_assert(offsetof(TrackHeader, pendingX) == 24);
static_assert(offsetof(TrackHeader, referenceDate) == 44);
static_assert(offsetof(TrackHeader, scale) == 48);
static_assert(offsetof(TrackHeader, thresholds) == 56);
static_assert(offsetof(TrackHeader, cosines) == 76);
static_assert(offsetof(TrackHeader, pairs) == 116);

inline double rtm_HeaderCosine(const TrackHeader& header, int i)
{
    double value;
    std::memcpy(&value, header.cosines[i], sizeof value);
    return value;
}
inline void rtm_SetHeaderCosine(TrackHeader& header, int i, double value)
{
    std::memcpy(header.cosines[i], &value, sizeof value);
}

// Segment states.
constexpr int32_t RTM_SEGMENT_STATE_OPEN = 0;
constexpr int32_t RTM_SEGMENT_STATE_FROZEN = 1;

// One pen-down segment; its displacements follow it.
struct TrackSegment {
    int32_t x;             // pen-down point
    int32_t y;
    int16_t count;         // displacements that follow
    uint8_t padding1[2];
    uint8_t length[8];     // f64 nautical miles
    int32_t state;
    uint8_t time[3];
    uint8_t padding2;
    uint8_t date[3];
    uint8_t padding3;
    int16_t properties;
    uint8_t padding4[2];
};
static_assert(sizeof(TrackSegment) == 36);
static_assert(offsetof(TrackSegment, length) == 12);
static_assert(offsetof(TrackSegment, state) == 20);
static_assert(offsetof(TrackSegment, time) == 24);
static_assert(offsetof(TrackSegment, date) == 28);
static_assert(offsetof(TrackSegment, properties) == 32);

inline double rtm_SegmentLength(const TrackSegment& segment)
{
    double value;
    std::memcpy(&value, segment.length, sizeof value);
    return value;
}
inline void rtm_SetSegmentLength(TrackSegment& segment, double value)
{
    std::memcpy(segment.length, &value, sizeof value);
}

// One further point of a segment, in units of 5 metres.
struct TrackDisplacement {
    int16_t dx;
    int16_t dy;
};
static_assert(sizeof(TrackDisplacement) == 4);
