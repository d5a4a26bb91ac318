// Records that cross the map matcher's boundary, and the callbacks through
// which the host supplies its road or trail network.
//
// Coordinates, distances, buffers and radii are the host's signed 32-bit map
// units; angles are whole degrees 0..359, clockwise from +y (north).
#pragma once

#include <cstddef>
#include <cstdint>

// One point of a segment's vertex list.
struct tagVERTEX {
    int32_t x;
    int32_t y;
};

// The map extent; a point is inside when left <= x <= right and
// bottom <= y <= top.
struct tagMAPRECT {
    int32_t left;    // smallest x
    int32_t top;     // largest y
    int32_t right;   // largest x
    int32_t bottom;  // smallest y
};

// One fix, passed by value.
struct tagGPSSIGNAL {
    int32_t x;
    int32_t y;
    int32_t heading;  // course over ground, degrees
    int32_t aux;      // carried with the fix, never evaluated
    int32_t speed;    // host's speed word (mm_speed.h); 0 or less is stationary
};

// The matched position, filled by the library.
struct tagGPSMATCHEDINFO {
    int32_t segmentId;  // -1: free matching confirmed the previously matched segment
    int32_t x;          // foot of the perpendicular from the fix on the segment
    int32_t y;
    tagVERTEX start;    // the sub-segment holding the foot, in travel direction
    tagVERTEX end;
    int32_t speed;      // copied from the fix
    int16_t heading;    // copied from the fix
    int16_t bearing;    // of start to end, whole degrees, truncated
    int16_t reversed;   // 1 when travelled against the vertex list's order
    float remaining;    // along the segment from the foot to its last vertex in travel direction
};

static_assert(sizeof(tagVERTEX) == 8);
static_assert(sizeof(tagMAPRECT) == 16);
static_assert(offsetof(tagMAPRECT, top) == 4 && offsetof(tagMAPRECT, right) == 8 &&
              offsetof(tagMAPRECT, bottom) == 12);
static_assert(sizeof(tagGPSSIGNAL) == 20);
static_assert(offsetof(tagGPSSIGNAL, heading) == 8 && offsetof(tagGPSSIGNAL, aux) == 12 &&
              offsetof(tagGPSSIGNAL, speed) == 16);
static_assert(sizeof(tagGPSMATCHEDINFO) == 44);
static_assert(offsetof(tagGPSMATCHEDINFO, x) == 4 && offsetof(tagGPSMATCHEDINFO, start) == 12 &&
              offsetof(tagGPSMATCHEDINFO, end) == 20 && offsetof(tagGPSMATCHEDINFO, speed) == 28 &&
              offsetof(tagGPSMATCHEDINFO, heading) == 32 && offsetof(tagGPSMATCHEDINFO, bearing) == 34 &&
              offsetof(tagGPSMATCHEDINFO, reversed) == 36 && offsetof(tagGPSMATCHEDINFO, remaining) == 40);

// The host's callbacks. Each answers nonzero for success. They run inside
// the library's lock on the caller's thread and must never call the library.

// Points `vertices` at `*count` vertices of the segment in digitised order;
// the array only has to last until the callback returns.
typedef int16_t (*MMShapeCallback)(int32_t segmentId, int16_t* count, tagVERTEX*& vertices);
// Writes the ids of the segments within `radius` of (x, y) (the fix's
// coordinates as unsigned words: cast back to signed), at most the capacity
// passed in `*count`, and sets the count.
typedef int16_t (*MMSegmentsInRectCallback)(uint32_t x, uint32_t y, uint32_t radius, int16_t* count, uint32_t* ids);
// Points `ids` at `*count` ids of the segments joined to the given one.
// Stored, never called by the matching.
typedef int16_t (*MMConnectivityCallback)(int32_t segmentId, int16_t* count, uint32_t*& ids);
// Writes the travel restriction (MM_ONEWAY_*).
typedef int16_t (*MMOneWayCallback)(int32_t segmentId, int16_t* restriction);
// Answers 1 and writes 1 when the segment is of the kind the host wants matched.
typedef int16_t (*MMTypeRoadCallback)(int32_t segmentId, int16_t* wanted);
