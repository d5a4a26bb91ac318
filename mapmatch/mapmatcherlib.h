// The map matcher library's interface: plain functions over the single
// process-wide matcher. Each takes the library's lock for its whole run;
// the host's callbacks run inside it on the caller's thread and must never
// call these functions. Without a matcher (before MAPMATCHERLIB_Initialize,
// after MAPMATCHERLIB_Release) every function but those two answers 0.
//
// Calling order: Initialize; the callbacks (after every Initialize);
// SetWeightFactors; SetUseCase, and for use case 1 SetRouteInformation2
// whenever the route changes; MatchGPSPosition once per fix in time order;
// Release.
#pragma once

#include "mapmatch/mm_records.h"
#include "mapmatch/mm_result.h"

#include <cstdint>

// Replaces the matcher by a new one: the extent bounds plausible fixes, the
// scale and the geographic flag select how distances are measured, the two
// buffer distances are how far off a segment a fix may lie, the search
// radius is passed to the segments callback. 1.
int32_t MAPMATCHERLIB_Initialize(tagMAPRECT extent, double scale, bool geographic, int32_t bufferDistance,
                                 int32_t highwayBufferDistance, int32_t searchRadius);
// Heading, proximity and relative-proximity factors. 1.
int32_t MAPMATCHERLIB_SetWeightFactors(int16_t heading, int16_t proximity, int16_t relProximity);
// Clears the match and installs the route of `count` segment ids in driving
// order with their road classes (0 and 10 are highways). The values, the
// pointer table and the bytes are kept, not evaluated. Every array is
// borrowed: keep it alive and unchanged until the next route, Release or
// Initialize. 0 for a negative count or when the ids, the pointer table or
// the bytes are null (the previous route stays, the match is cleared all
// the same).
int32_t MAPMATCHERLIB_SetRouteInformation(int16_t count, const int32_t* ids, const int32_t* values,
                                          uint32_t* const* pointerTable, const uint8_t* bytes,
                                          const uint8_t* roadClasses);
// As MAPMATCHERLIB_SetRouteInformation, with the vertices (copied) of the
// part of the first segment that the route uses; 0 also for a negative
// vertex count or a positive one without vertices. Without them every fix
// on the first segment answers 0.
int32_t MAPMATCHERLIB_SetRouteInformation2(int16_t count, const int32_t* ids, const int32_t* values,
                                           uint32_t* const* pointerTable, const uint8_t* bytes,
                                           const uint8_t* roadClasses, int16_t vertexCount,
                                           const tagVERTEX* vertices);
// 0 free matching, 1 along the route; others match nothing and answer 1 for
// every valid fix. 0 clears the match but keeps the current segment. A
// negative use case answers 0 and changes nothing.
int32_t MAPMATCHERLIB_SetUseCase(int16_t useCase);
int32_t MAPMATCHERLIB_GetUseCase(int16_t* useCase);
// Matches one fix: 1 matched (free matching gives segmentId -1 while the
// segment of the previous match is confirmed), 0 rejected or not matched,
// 3 in use case 1 without a route.
int32_t MAPMATCHERLIB_MatchGPSPosition(tagGPSSIGNAL fix, tagGPSMATCHEDINFO* info);
// Destroys the matcher. Always 1.
int32_t MAPMATCHERLIB_Release();

// The shape, connectivity and segments callbacks: 0 for a null one, which
// leaves the previous one installed.
int32_t MAPMATCHERLIB_SetShapeFunctionPtr(MMShapeCallback callback);
int32_t MAPMATCHERLIB_SetConnectivityFunctionPtr(MMConnectivityCallback callback);
int32_t MAPMATCHERLIB_SetSegmentsInRectFunctionPtr(MMSegmentsInRectCallback callback);
// The one-way query, a null one too.
int32_t MAPMATCHERLIB_SetOneWayQueryFunctionPtr(MMOneWayCallback query);

// The library's lock: one non-recursive process mutex.
void lock_MapMatchLib();
void unlock_MapMatchLib();
