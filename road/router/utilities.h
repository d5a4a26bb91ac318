// The router's shared free functions: distances on planar and geographic
// networks, the projection of a point onto a link's shape, rectangles and
// polygons, the corridor of long legs, tile-list sets, angles and headings,
// the ordering of via points, directed ids and the zlib block readers of
// the network files. None keeps state.
#pragma once

#include "road/router/CNetworkFiles.h"
#include "road/router/LocatedPoint.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <vector>

// Integer metres: the great-circle distance truncated on a geographic
// network, else the planar one (saturated at INT32_MAX).
int32_t PointDistance(const POINT& a, const POINT& b, uint8_t geographic);
// Metres on the sphere of radius 6378150 between two points in millionths
// of a degree; 0 when a latitude lies outside -90..90 or a longitude
// outside -180..180.
float GreatCircleDistance(const POINT& a, const POINT& b);

// The point F of the polyline nearest to p (the foot of a perpendicular on
// a segment, or a shape point), the lengths along the polyline before and
// after it, the segment or point index and the two pieces of the shape:
// the points up to F followed by F, and F followed by the points after it.
// Always 1.
int32_t ProjectOntoPolyline(const POLYLINE& shape, const POINT& p, uint8_t geographic, POINT* foot,
                            float* lengthBefore, float* lengthAfter, int16_t* index, POLYLINE* before,
                            POLYLINE* after);

POINT Midpoint(const POINT& a, const POINT& b);
// The square of half side a around p (edges kept within 32 bits).
NETRECT SquareAround(const POINT& p, int32_t a);
// The rectangle around q that reaches 3r/2 toward p and r/2 away from it on
// each axis. Returns 1.
int32_t DirectedRect(const POINT& q, const POINT& p, int32_t r, NETRECT* rect);
// 1 when a lies inside b, -1 when they are disjoint, 2 when they overlap
// (touching included).
int32_t RectRelation(const NETRECT& a, const NETRECT& b);
// The smallest rectangle holding the points (all zero without points).
NETRECT BoundingRect(const POINT* points, int32_t count);
// 1 when the point lies inside the polygon by the even-odd rule.
int32_t PointInPolygon(const POINT* polygon, int32_t count, const POINT& p);
// The four corners of the corridor around the leg from a to b: W long along
// the leg and H wide across it, centred on the midpoint, by the leg's
// length in kilometres; for a leg running east the corners are (+W/2,
// +H/2), (+W/2, -H/2), (-W/2, -H/2), (-W/2, +H/2) about the midpoint. A
// count below 4 writes nothing.
void calculateAClassNet(POINT* polygon, int32_t count, const POINT& a, const POINT& b);

// Removes from a every tile that b holds, and every entry that is negative
// or not below maxTiles; the rest keep their order and repeats. Writes
// "intersection max_tiles %d".
bool TileIntersection(std::vector<int32_t>& a, const std::vector<int32_t>& b, int32_t maxTiles);
// Removes from a every value b holds and every -1. Returns 1.
int32_t RemoveListed(std::vector<int32_t>& a, const std::vector<int32_t>& b);
// Makes the leg planner's three tile lists disjoint: list 2 keeps its
// tiles, list 1 loses those of list 2, list 0 those of lists 2 and 1.
void SeparateTileLists(std::vector<int32_t>& list0, std::vector<int32_t>& list1, std::vector<int32_t>& list2,
                       int32_t tileCount);

// The link of a directed id: e / 2 + 1.
int32_t EdgeToLink(int32_t e);

// Degrees counter-clockwise from the x axis, 0 to below 360.
double LineAngle(double x1, double y1, double x2, double y2);
// Degrees clockwise from north.
double LineBearing(double x1, double y1, double x2, double y2);
// The heading of the located point's link at its attachment point, in the
// link's digitised direction, whole degrees.
int16_t LinkHeadingAtPoint(const LocatedPoint& point, uint8_t geographic);
// The smaller angle between two headings, 0..180.
int16_t AngleDifference(int16_t a, int16_t b);

bool SamePoint(const POINT& a, const POINT& b);
// 1 when the segments are equal in either direction.
int32_t SameSegment(const POINT& a1, const POINT& a2, const POINT& b1, const POINT& b2);
// -1, 0 or 1: the ascending order for sorting and bisection.
int32_t CompareInts(const int32_t& a, const int32_t& b);

// Shortens the tour through n points by 2-opt moves (the first and last
// entries stay); distances[a + n * b] runs from point a to point b.
// Returns 0.
int32_t OrderTour(int16_t n, const int32_t* distances, int16_t* order);

// count bytes at a position of an open network file: false, reading
// nothing, when they do not lie inside the file (a read past its end would
// fail the stream for good) or the stream has failed.
bool ReadFileBytes(NETFILEENTRY* entry, int64_t at, void* out, int64_t count);

// A zlib block of a network file: its unpacked and packed sizes (4 bytes
// each) at the offset, then the packed bytes. With allocate 1 the output is
// allocated for the caller (new[], released with delete[]); else it is the
// caller's buffer of capacity bytes. 1, with the sizes; 0 when nothing
// could be read: a missing, closed or failed file, a zero size, a block
// running past the file, an unpacked size that the packed bytes cannot
// reach, or one the caller's buffer cannot hold (nothing is written then);
// -3 or -5 for damaged data and -4 when the memory cannot be had (an
// allocated output is released and *data set to null).
int32_t ReadCompressedBlock(NETFILEENTRY* entry, int32_t offset, uint8_t** data, uint32_t capacity,
                            uint32_t* unpacked, uint32_t* packed, uint8_t allocate);
// The same with the sizes given by the caller: the packed bytes start at
// the offset.
int32_t ReadCompressedBlockAt(NETFILEENTRY* entry, int32_t offset, uint8_t** data, uint32_t capacity,
                              uint32_t* unpacked, uint32_t* packed, uint8_t allocate);
