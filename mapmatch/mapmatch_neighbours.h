// Calls up: the activity log's map-matcher callbacks, which the outdoor
// program's build installs (INTMAPMATCHERLIB_Initialize and the adapters of
// mapmatch/intmapmatcherlib.h). The activity log defines them; a program
// links both, and the library's tests link small definitions of their own.
// They run inside the library's lock and must not call the library.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>

// Segments near the fix: the search radius, the capacity in and the count
// out, the segment numbers.
int16_t C_SegInRectFuncPtr(uint32_t x, uint32_t y, uint32_t radius, int16_t* count, uint32_t* ids);
// Shape of a segment: the vertex count and a pointer to the vertices.
int16_t C_ShapeFuncPtr(int32_t segmentId, int16_t* count, tagVERTEX** vertices);
// One-way rule of a segment (MM_ONEWAY_*).
int16_t C_OneWayFuncPtr(int32_t segmentId, int16_t* restriction);
// Whether a segment (for -1, the current class) is of the wanted type.
int16_t C_TypeRoadFuncPtr(int32_t segmentId, int16_t* wanted);
