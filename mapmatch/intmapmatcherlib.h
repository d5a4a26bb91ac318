// What only the outdoor program's build of the map matcher has: the
// road-type query, the plain wrappers through which the activity log calls
// the library, and the adapters that serve the library from the activity
// log's callbacks (mapmatch/mapmatch_neighbours.h).
#pragma once

#include "mapmatch/mapmatcherlib.h"

#include <cstdint>

// The road-type query, a null one too (it then halves every weight). 1.
int32_t MAPMATCHERLIB_SetTypeRoadQueryFunctionPtr(MMTypeRoadCallback query);

// MAPMATCHERLIB_Initialize, then the adapters as shape and segments
// callbacks and the activity log's one-way and road-type queries; the last
// setter's answer. No connectivity callback.
int32_t INTMAPMATCHERLIB_Initialize(tagMAPRECT extent, double scale, bool geographic, int32_t bufferDistance,
                                    int32_t highwayBufferDistance, int32_t searchRadius);
int32_t INTMAPMATCHERLIB_SetWeightFactors(int heading, int proximity, int relProximity);
int32_t INTMAPMATCHERLIB_SetUseCase(int useCase);
int32_t INTMAPMATCHERLIB_GetUseCase(int16_t* useCase);
int32_t INTMAPMATCHERLIB_Release();
// Matches the fix into a zeroed record of its own and copies every field to
// `info`, also when not matched.
int16_t INTMAPMATCHERLIB_MatchGPSPosition(int x, int y, int heading, int aux, int speed, tagGPSMATCHEDINFO* info);

// Most vertices of a shape that CPP_ShapeFuncPtr hands on.
constexpr int16_t MM_ADAPTER_VERTICES = 10000;

// C_SegInRectFuncPtr's answer, its arguments passed unchanged.
int16_t CPP_SegInRectFuncPtr(uint32_t x, uint32_t y, uint32_t radius, int16_t* count, uint32_t* ids);
// C_ShapeFuncPtr's shape, copied into a static array of MM_ADAPTER_VERTICES
// vertices (the first that many of a longer one) that the reference then
// points at. A negative count, or a count without vertices, gives no shape.
int16_t CPP_ShapeFuncPtr(int32_t segmentId, int16_t* count, tagVERTEX*& vertices);
