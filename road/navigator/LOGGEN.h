// The NMEA log generator's interface: positions along the road geometry of
// a route, handed out one by one for the route simulation or written as a
// log of RMC-style lines. Every function works on one process-wide
// generator (g_pLogGenerator) under one mutex (not recursive), held for
// the whole call, also while batches are generated and shapes are read.
//
// A route comes in one of two forms: the simple form (link ids with the
// partial shapes of the first and the last link) feeds the log file and
// LOGGEN_GetNextPosition; the via form (link ids, link lengths and the
// partial shapes at each leg's start and end) feeds
// LOGGEN_GetNextMatchedPosition. The generator copies no array, shape or
// text it is given: they must outlive its use of them.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/router/CLinkStore.h"

#include <cstdint>

// One position of the simple form.
struct LOGPOSITION {
    int32_t x;
    int32_t y;
    int16_t course;  // whole degrees toward the next position
    int16_t speed;   // whole units
};
static_assert(sizeof(LOGPOSITION) == 12);

// Shapes may come from a SHAPECALLBACK (the router's type, CLinkStore.h):
// it stores a link's point count and a pointer to its points in stored
// order, and its answer is not looked at. The generator copies the points
// at once. It runs inside the generator's lock and must not call the
// LOGGEN functions.

// The position functions' answers besides 1 (a record) and 0 (a failure or
// no generator): the route is finished and the generator reset.
constexpr int16_t LOGGEN_ROUTE_FINISHED = 10;

class CLogGenerator;
extern CLogGenerator* g_pLogGenerator;

// Create the generator with the route, or start the existing one afresh on
// it (empty batches, first link, first leg, no last point). 1.
int32_t LOGGEN_InitRoute(const int32_t* linkIds, int16_t linkCount, const tagVERTEX* startPoints,
                         int16_t startCount, const tagVERTEX* endPoints, int16_t endCount);
int32_t LOGGEN_InitViaRoute(const int32_t* linkIds, const int32_t* linkLengths, int16_t linkCount,
                            const tagVERTEX* const* startShapes, const int16_t* startCounts,
                            const tagVERTEX* const* endShapes, const int16_t* endCounts);
// Step between positions (map units, at least 1), three values kept for
// the caller, the speed of every position, and the texts kept as pointers:
// the log lines' first and last field, and the road network file's path,
// whose last three characters become "pts" to name the shape file. 1; 0
// without a generator or for a step below 1 (nothing stored).
int32_t LOGGEN_SetParameters(int16_t step, int16_t param1, int16_t param2, int16_t param3, int16_t speed,
                             const char* sentence, const char* trailer, const char* networkPath);
// Shapes from the callback (null: from the shape file). 1, 0 without a
// generator.
int32_t LOGGEN_SetShapeProvider(SHAPECALLBACK callback);
// The simple-form route as a log file at the path, created afresh: 1 when
// it was written whole, else 0.
int32_t LOGGEN_WriteLog(const char* path);
// The next position of the simple form: 1, LOGGEN_ROUTE_FINISHED, or 0.
int16_t LOGGEN_GetNextPosition(LOGPOSITION* position);
// The next matched position of the via form: 1, LOGGEN_ROUTE_FINISHED, or
// 0 (the record untouched).
int16_t LOGGEN_GetNextMatchedPosition(tagGPSMATCHEDINFO* matched);
// Forgets the route (positions then report the end). 1, 0 without a
// generator.
int32_t LOGGEN_Reset();
// Deletes the generator, if one exists. 1.
int32_t LOGGEN_Destroy();
