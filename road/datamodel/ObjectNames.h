// Where a map object lies, its end points and the end two roads share, what
// an object or the road under a position is called, the text of an unnamed
// road in the travel mode, and whether a road may be used in that mode.
// Results 1 true, 0 false.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"

#include <cstdint>
#include <vector>

// The object's position: a point object's position, the first point of a
// line's or polygon's shape. 0 for an id not above 0 (no query), an empty
// theme name or an absent object.
int32_t GetObjectLocation(int32_t id, const MYSTRING& theme, tagVERTEX* point);
// Appends the first and then the last point of the object's shape. 0 for a
// negative id, an empty theme name, an absent object or a shape without
// points.
int32_t GetObjectEndPoints(int32_t id, const MYSTRING& theme, std::vector<tagVERTEX>* points);
// 1 when the two objects share an end: the common point, and the far point
// is the other end of the first object (its first point is tried before its
// last). 0, both outputs untouched, otherwise.
int32_t GetCommonPoint(const MYSTRING& theme, int32_t firstId, int32_t secondId, tagVERTEX* common, tagVERTEX* far);
// The object's trimmed name into *name when it is not empty (callers preset
// an unnamed text); the name query's result. Registers no use case.
int32_t GetObjectNameById(int32_t id, const MYSTRING& theme, MYSTRING* name);
// The name of the road the router places the position on: *name first gets
// the unnamed text of the travel mode; 0 when no road lies there.
int32_t GetNearestRoadName(int32_t x, int32_t y, MYSTRING* name);
// The language text of an unnamed road in the travel mode (the language
// texts' shared buffer, valid until their next call).
const char* GetUnnamedObjectText();
// Whether the road may be used in the travel mode (every object of another
// theme than the routing theme, and every one of map data below version 4).
int32_t IsRoadAllowedForMode(int32_t id, const MYSTRING& theme);
