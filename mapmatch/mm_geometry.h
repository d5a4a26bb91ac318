// Plane and sphere geometry of the map matcher: bearings, course
// differences, distances, the perpendicular foot on a polyline and the
// buffer width.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>
#include <vector>

// Fixed constants of the bearing arithmetic.
constexpr double MM_HALF_TURN_ANGLE = 1.5714285714285714;  // 11/7: a quarter turn
constexpr double MM_PI_ANGLE = 3.142857142857143;          // 22/7
constexpr double MM_FULL_TURN_ANGLE = 6.285714285714286;   // 44/7
constexpr double MM_BEARING_WRAP = 7.853975;
constexpr double MM_RADIANS_TO_DEGREES = 57.29577951;
constexpr double MM_DEGREES_TO_RADIANS = 0.0175;  // heading conversion of the weights

// Course differences of travel against a segment in the road program's
// rules (its search and the one-way rule).
constexpr int16_t MM_AGAINST_FROM = 160;
constexpr int16_t MM_AGAINST_TO = 200;

// Bearing from (x1, y1) to (x2, y2) in radians clockwise from +y, 0 to about
// 6.283, in single precision. Whole degrees come out as east 90, south 179,
// west 269 and north 359.
float MMCalcAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same bearing computed in double precision and given in degrees.
double MMCalcAngleInDegrees(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Difference of two angles in degrees, folded at 360: 0..180.
int16_t GetCourseDifference(int16_t a, int16_t b);

// True when the point lies in the extent, bounds included.
bool IsPtInExtent(const tagVERTEX& point, const tagMAPRECT& extent);
// True when both coordinates are equal.
bool CmpSimilarPts(const tagVERTEX& a, const tagVERTEX& b);

// Planar distance.
float GetDistance(const tagVERTEX& a, const tagVERTEX& b);
// Great-circle distance in metres of two points whose coordinates plus the
// extent's left and bottom, divided by the scale, are degrees; 0 when a
// latitude or longitude is out of range.
float GetDistanceBetweenPoints(const int32_t& y1, const int32_t& y2, const int32_t& x1, const int32_t& x2,
                               double scale, tagMAPRECT extent);

// Largest perpendicular distance a candidate may have: the buffer, scaled by
// speed / 30 above speed 30, and for a highway (class 0 or 10) doubled but at
// least the highway buffer.
float GetBufferDist(float speed, float buffer, float highwayBuffer, int16_t roadClass);

// Foot of the perpendicular from `point` on the polyline: over each
// sub-segment k whose projection parameter lies in -0.05..1.05, the foot
// (truncated) nearest to the point, the earlier k on equal distances. Gives
// the foot, k, the distance and the length from the foot along the polyline
// to its last vertex. False, with remaining -1, when no sub-segment
// qualifies. The distance is truncated to whole units here; the float
// overload (the road program's build) keeps it exact and takes feet closer
// than 1e8 only.
bool GetPerpendicular(const std::vector<tagVERTEX>& shape, const tagVERTEX& point, tagVERTEX& foot, int16_t& index,
                      uint32_t& distance, bool geographic, double scale, const tagMAPRECT& extent, float& remaining);
bool GetPerpendicular(const std::vector<tagVERTEX>& shape, const tagVERTEX& point, tagVERTEX& foot, int16_t& index,
                      float& distance, bool geographic, double scale, const tagMAPRECT& extent, float& remaining);

// True when a shares its first or last vertex with b's first or last.
bool SharesEndVertex(const std::vector<tagVERTEX>& a, const std::vector<tagVERTEX>& b);
