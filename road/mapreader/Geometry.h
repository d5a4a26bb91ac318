// Stateless geometry on map points (tagVERTEX), map rectangles (tagMAPRECT,
// edges included in every test), segments, shape blobs and headings. Map
// units are signed 32-bit with y growing upward.
#pragma once

#include "mapmatch/mm_records.h"

#include <cstdint>

// Where no distance or slope exists.
constexpr int32_t NO_DISTANCE = 1000000;
constexpr double NO_DISTANCE_F = 1000000.0;

// Entry i = round(8192 sin(i degrees)), i = 0..449: entry i + 90 is the cosine.
constexpr int32_t SINE_TABLE_SIZE = 450;
extern const int32_t SINE_TABLE_8192[SINE_TABLE_SIZE];

// The projection of a onto b and the rejection, with their lengths.
struct VECPROJECTION {
    float projectionX;
    float projectionY;
    float rejectionX;
    float rejectionY;
    float projectionLength;
    float rejectionLength;
};

// Index of an element equal to the key in the ascending array (the first
// the bisection meets), or -1.
int32_t binary_search_long(int32_t key, const int32_t* array, int32_t count);
// Index of the first element not below the key, or -1 when every element is
// below it or the count is 0.
int32_t lower_bound_long(int32_t key, const int32_t* array, int32_t count);

// Within 5 units in both axes.
bool points_near(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Bounding rectangle of the points; nothing is written without points.
void get_points_extent(const tagVERTEX* points, int32_t count, tagMAPRECT* extent);
// Overlapping or touching rectangles.
bool rect_intersects(const tagMAPRECT* a, const tagMAPRECT* b);
bool point_in_rect(const tagMAPRECT* rect, const tagVERTEX* point);
// 1 above y max, else 2 below y min; plus 4 right of x max, else 8 left of
// x min; 0 inside or on an edge.
int32_t clip_outcode(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, int32_t x, int32_t y);
// The square of half-size r around the point (edges clamped to the 32-bit
// range); false, with the rectangle untouched, when r <= 0.
bool rect_around_point(int32_t x, int32_t y, int32_t r, tagMAPRECT* rect);

// Euclidean distance truncated toward zero (saturated at INT32_MAX).
int32_t distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same distance in single precision; both x coordinates come first.
float point_distance(int32_t x1, int32_t x2, int32_t y1, int32_t y2);
// Smaller difference of two headings in degrees, 0..180 for 0..359.
int16_t heading_difference(int16_t a, int16_t b);
// The point turned about the centre by whole degrees (counter-clockwise for
// a positive angle) with the 8192-scaled sine table.
void rotate_point(tagVERTEX* out, int32_t x, int32_t y, int32_t angle, int32_t centreX, int32_t centreY);
// atan(dy / dx) in radians, dx first scaled by cos(y2 degrees) when scale is
// set; NO_DISTANCE_F for a vertical line.
double line_angle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t scale);
// Single-precision distance from p to the segment a-b.
float segment_distance(const tagVERTEX* p, const tagVERTEX* a, const tagVERTEX* b);
// Smallest whole distance from p to the segments of each part of a shape
// blob; NO_DISTANCE for a missing or empty shape.
int32_t distance_to_shape(const tagVERTEX* p, const uint8_t* shape);
// The point at distance d from (x0, y0) towards (x1, y1); true when it lies
// on the segment. The ends must differ.
bool point_along_segment(double x0, double y0, double x1, double y1, double d, double* x, double* y);
// Within the segment's bounding box and at most 10 units off its line.
bool point_on_segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y);
// Projection and rejection of the vector a (two floats) on b.
void vec_project(const float* a, const float* b, VECPROJECTION* out);
// Whether the line through the first segment crosses the second segment.
bool line_crosses_segment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                          int32_t y4);
