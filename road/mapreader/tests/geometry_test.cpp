// The geometry functions: searches, rectangles and outcodes, rotation with
// the sine table, headings, angles, distances to segments and shapes (also
// at offsets that overflow 32-bit products) and crossings.
#include "road/mapreader/Geometry.h"
#include "road/mapreader/tests/shape_blob_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using shapeblob::Part;

// Entries are 8192 times the sine, rounded to nearest: sin 30 gives 4096 exactly, sin 1 gives
// 142.97 and so 143. The 90 entries past a full turn let a cosine be read as entry d + 90 for d up
// to 359 without wrapping the index.
TEST(Geometry, SineTableIsRoundedSines)
{
    for (int32_t i = 0; i < SINE_TABLE_SIZE; ++i) {
        EXPECT_EQ(SINE_TABLE_8192[i], std::lround(8192.0 * std::sin(i * M_PI / 180.0))) << i;
    }
    EXPECT_EQ(SINE_TABLE_8192[1], 143);
    EXPECT_EQ(SINE_TABLE_8192[30], 4096);
    EXPECT_EQ(SINE_TABLE_8192[45], 5793);
    EXPECT_EQ(SINE_TABLE_8192[60], 7094);
    EXPECT_EQ(SINE_TABLE_8192[270], -8192);
    EXPECT_EQ(SINE_TABLE_8192[359], -143);
    EXPECT_EQ(SINE_TABLE_8192[360], 0);
    EXPECT_EQ(SINE_TABLE_8192[449], 8191) << "entries 360..449 repeat 0..89";
}

// The two searches differ in what they return. The binary search gives a matching index or -1;
// among equal keys it is the one the halving meets first, so 5 is found at 2 of five entries and
// at 3 of seven. The lower bound gives the first entry not below the key: 4 lands on index 1. Past
// the last entry it gives -1, not the count as std::lower_bound would. An empty or null array
// gives -1 from both.
TEST(Geometry, SearchesInSortedArrays)
{
    const int32_t runs[] = {3, 5, 5, 5, 9};
    const int32_t wide[] = {1, 5, 5, 5, 5, 5, 9};
    struct Case {
        const int32_t* array;
        int32_t count, key, found, lowerBound;
    } cases[] = {
        {runs, 5, 5, 2, 1},   {runs, 5, 4, -1, 1},  {runs, 5, 10, -1, -1}, {runs, 5, 1, -1, 0},
        {runs, 5, 9, 4, 4},   {runs, 5, 3, 0, 0},   {wide, 7, 5, 3, 1},    {wide, 7, 1, 0, 0},
        {runs, 0, 5, -1, -1}, {runs, 1, 3, 0, 0},   {nullptr, 5, 5, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "count " << c.count << " key " << c.key);
        EXPECT_EQ(binary_search_long(c.key, c.array, c.count), c.found);
        EXPECT_EQ(lower_bound_long(c.key, c.array, c.count), c.lowerBound);
    }
}

// Fields run left, top, right, bottom, with top the larger y. Sharing an edge (x = 10) or just the
// corner (10, 10) counts as intersecting; one unit apart does not.
TEST(Geometry, RectanglesIncludeTheirEdges)
{
    const tagMAPRECT a = {0, 10, 10, 0};
    const tagMAPRECT edge = {10, 5, 20, -5};
    const tagMAPRECT corner = {10, 20, 20, 10};
    const tagMAPRECT apart = {11, 10, 20, 0};
    const tagMAPRECT above = {0, 30, 10, 11};
    const tagMAPRECT inside = {2, 8, 8, 2};
    EXPECT_TRUE(rect_intersects(&a, &edge));
    EXPECT_TRUE(rect_intersects(&a, &corner));
    EXPECT_TRUE(rect_intersects(&a, &inside));
    EXPECT_TRUE(rect_intersects(&inside, &a));
    EXPECT_FALSE(rect_intersects(&a, &apart));
    EXPECT_FALSE(rect_intersects(&a, &above));
    EXPECT_FALSE(rect_intersects(&a, nullptr));

    // The corners and edges count as inside for both functions, so they must agree on outcode 0
    // here.
    for (tagVERTEX p : {tagVERTEX{0, 0}, {10, 10}, {0, 5}, {10, 5}, {5, 0}, {5, 10}, {5, 5}}) {
        EXPECT_TRUE(point_in_rect(&a, &p)) << p.x << "," << p.y;
        EXPECT_EQ(clip_outcode(0, 0, 10, 10, p.x, p.y), 0) << p.x << "," << p.y;
    }
    for (tagVERTEX p : {tagVERTEX{-1, 5}, {11, 5}, {5, -1}, {5, 11}}) {
        EXPECT_FALSE(point_in_rect(&a, &p)) << p.x << "," << p.y;
    }
    EXPECT_FALSE(point_in_rect(nullptr, nullptr));

    // The code is a sum of bits: 1 above, 2 below, 4 right, 8 left. The point (11, 11) is right
    // and above, 4 + 1 = 5.
    struct Outcode {
        int32_t x, y, code;
    } outcodes[] = {
        {5, 11, 1}, {5, -1, 2}, {11, 5, 4}, {-1, 5, 8}, {11, 11, 5}, {-1, 11, 9}, {11, -1, 6}, {-1, -1, 10},
    };
    for (const Outcode& o : outcodes) {
        EXPECT_EQ(clip_outcode(0, 0, 10, 10, o.x, o.y), o.code) << o.x << "," << o.y;
    }
}

TEST(Geometry, PointsNearAndExtent)
{
    // The tolerance is 5 units on each axis, inclusive, not a straight-line distance: (5, -5) is
    // near although it is 7.07 away.
    EXPECT_TRUE(points_near(0, 0, 5, -5));
    EXPECT_TRUE(points_near(-5, 5, 0, 0));
    EXPECT_FALSE(points_near(0, 0, 6, 0));
    EXPECT_FALSE(points_near(0, 0, 0, -6));
    // This difference does not fit 32 bits; wrapped around it would be 1 or -1 and the points
    // would count as near.
    EXPECT_FALSE(points_near(INT32_MIN, 0, INT32_MAX, 0));

    const tagVERTEX points[] = {{3, -4}, {-7, 2}, {5, 9}, {0, 0}};
    tagMAPRECT extent = {1, 1, 1, 1};
    get_points_extent(points, 4, &extent);
    EXPECT_EQ(extent.left, -7);
    EXPECT_EQ(extent.top, 9);
    EXPECT_EQ(extent.right, 5);
    EXPECT_EQ(extent.bottom, -4);
    tagMAPRECT untouched = {1, 2, 3, 4};
    // With no points or a null array the caller's rectangle keeps its values, so it must hold
    // something meaningful beforehand.
    get_points_extent(points, 0, &untouched);
    get_points_extent(nullptr, 4, &untouched);
    EXPECT_EQ(untouched.left, 1);
    EXPECT_EQ(untouched.bottom, 4);
}

// Positions west of Greenwich and south of the equator are negative map
// coordinates: a rectangle around them is a rectangle like any other.
TEST(Geometry, RectangleAroundAPoint)
{
    // The sides are x - r, y + r, x + r and y - r, and a radius of zero or less is refused. Sides
    // that leave the 32-bit range stop at its ends: INT32_MAX - 1 + 10 becomes INT32_MAX, while
    // the opposite side is still moved by the full 10.
    struct Case {
        int32_t x, y, r;
        bool made;
        tagMAPRECT rect;
    } cases[] = {
        {100, 200, 10, true, {90, 210, 110, 190}},
        {-1000, -4000000, 50, true, {-1050, -3999950, -950, -4000050}},
        {-5, 5, 1, true, {-6, 6, -4, 4}},
        {100, 200, 0, false, {}},
        {100, 200, -3, false, {}},
        {INT32_MAX - 1, INT32_MIN + 1, 10, true, {INT32_MAX - 11, INT32_MIN + 11, INT32_MAX, INT32_MIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " r " << c.r);
        // The sevens show that a refused radius leaves the output as it was.
        tagMAPRECT rect = {7, 7, 7, 7};
        EXPECT_EQ(rect_around_point(c.x, c.y, c.r, &rect), c.made);
        const tagMAPRECT expected = c.made ? c.rect : tagMAPRECT{7, 7, 7, 7};
        EXPECT_EQ(rect.left, expected.left);
        EXPECT_EQ(rect.top, expected.top);
        EXPECT_EQ(rect.right, expected.right);
        EXPECT_EQ(rect.bottom, expected.bottom);
    }
}

TEST(Geometry, DistancesAndHeadings)
{
    // The integer distance drops its fraction (1.41 becomes 1) and stops at INT32_MAX, as the true
    // value of the last call, about 6.07e9, does not fit.
    EXPECT_EQ(distance(0, 0, 1, 1), 1);
    EXPECT_EQ(distance(0, 0, 3, 4), 5);
    EXPECT_EQ(distance(-3, -4, 0, 0), 5);
    EXPECT_EQ(distance(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), INT32_MAX);
    EXPECT_EQ(point_distance(0, 3, 0, 4), 5.0f) << "both x coordinates come first";
    EXPECT_EQ(point_distance(0, 0, 3, 4), 1.0f);

    // The difference is the shorter way round: 10 and 350 are 340 apart, so 360 - 340 = 20. It
    // stays within 0 to 180, whichever heading comes first.
    struct Heading {
        int16_t a, b, difference;
    } headings[] = {
        {10, 350, 20}, {350, 10, 20}, {0, 180, 180}, {90, 90, 0}, {0, 359, 1}, {270, 90, 180}, {45, 100, 55},
    };
    for (const Heading& h : headings) {
        EXPECT_EQ(heading_difference(h.a, h.b), h.difference) << h.a << " " << h.b;
    }
}

// Positive angles turn the x axis towards the y axis, and angles beyond a full turn wrap. The
// offset from the centre is what gets turned: (110, 20) about (10, 20) is (100, 0), turned by 90
// it is (0, 100), and adding the centre gives (10, 120). The offset 8192 cancels the table's
// scale, so its result shows the table entries themselves.
TEST(Geometry, RotationByWholeDegrees)
{
    struct Case {
        int32_t x, y, angle, cx, cy, rx, ry;
    } cases[] = {
        {100, 0, 90, 0, 0, 0, 100},      {100, 0, -90, 0, 0, 0, -100},     {100, 0, 450, 0, 0, 0, 100},
        {100, 0, -450, 0, 0, 0, -100},   {123, -45, 0, 9, 9, 123, -45},    {8192, 0, 30, 0, 0, 7094, 4096},
        {110, 20, 90, 10, 20, 10, 120},  {100, 0, 180, 0, 0, -100, 0},     {100, 0, 360, 0, 0, 100, 0},
        {-100, 0, 1, 0, 0, -99, -1},  // truncation toward zero: -99.98, -1.7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " by " << c.angle);
        tagVERTEX out = {};
        rotate_point(&out, c.x, c.y, c.angle, c.cx, c.cy);
        EXPECT_EQ(out.x, c.rx);
        EXPECT_EQ(out.y, c.ry);
    }
    rotate_point(nullptr, 1, 2, 30, 0, 0);
}

// Offsets past 262144 units overflowed 32-bit products; the rotation stays
// within the table's rounding of the exact one.
TEST(Geometry, RotationFarFromTheCentre)
{
    // The extreme angles reduce to -128 and 127 degrees. INT32_MIN has no positive counterpart in
    // 32 bits, so negating it before the reduction would overflow.
    for (int32_t angle : {1, 30, 45, 89, 135, -60, -179, 271, INT32_MIN, INT32_MAX}) {
        for (int32_t offset : {300000, 4000000, 40000000}) {
            SCOPED_TRACE(::testing::Message() << "offset " << offset << " by " << angle);
            const int32_t cx = -2000000;
            const int32_t cy = 5000000;
            tagVERTEX out = {};
            rotate_point(&out, cx + offset, cy - offset / 2, angle, cx, cy);
            const double radians = (angle % 360) * M_PI / 180.0;
            const double dx = offset;
            const double dy = -offset / 2;
            // A table entry is off by at most half a unit in 8192, so each product errs by that
            // share of its offset; the 2.0 leaves room for truncation. At offset 300000 this
            // allows 450000 * 0.5 / 8192 + 2, about 29.5 units.
            const double tolerance = (std::fabs(dx) + std::fabs(dy)) * 0.5 / 8192.0 + 2.0;
            EXPECT_NEAR(out.x, cx + dx * std::cos(radians) - dy * std::sin(radians), tolerance);
            EXPECT_NEAR(out.y, cy + dx * std::sin(radians) + dy * std::cos(radians), tolerance);
        }
    }
}

TEST(Geometry, LineAngleIsTheArctangentOfTheSlope)
{
    // A zero dx has no slope, so 1000000.0 is returned in place of an angle, even when both points
    // coincide. Callers must check for it before using the result as radians.
    EXPECT_EQ(line_angle(5, 0, 5, 100, 0), 1000000.0);
    EXPECT_EQ(line_angle(5, 7, 5, 7, 1), 1000000.0);
    EXPECT_DOUBLE_EQ(line_angle(0, 0, 10, 10, 0), M_PI / 4);
    EXPECT_DOUBLE_EQ(line_angle(0, 0, -10, -10, 0), M_PI / 4) << "atan, not atan2";
    EXPECT_DOUBLE_EQ(line_angle(0, 0, 10, -10, 0), -M_PI / 4);
    // The last argument turns the scaling on: dx shrinks from 10 to about 4.98, which raises the
    // slope from 6 to about 12.06.
    EXPECT_NEAR(line_angle(0, 0, 10, 60, 1), 1.4880571418, 1e-9) << "dx scaled by cos(60 * 0.0175)";
    EXPECT_DOUBLE_EQ(line_angle(0, 0, 10, 0, 1), 0.0);
}

// The nearest point of the segment is cut to whole units before the distance is taken, so results
// can differ from the exact ones. For (1, 2) the foot (1.5, 0.5) becomes (1, 0) and the distance
// 2, where the exact value is 1.58. Beyond either end the distance is to that end.
TEST(Geometry, SegmentDistance)
{
    struct Case {
        tagVERTEX p, a, b;
        float distance;
    } cases[] = {
        {{3, 4}, {0, 0}, {0, 0}, 5.0f},           // coinciding ends
        {{5, 7}, {0, 0}, {10, 0}, 7.0f},          // foot inside
        {{1, 2}, {0, 0}, {3, 1}, 2.0f},           // foot (1.5, 0.5) truncated to (1, 0)
        {{-1, -2}, {0, 0}, {-3, -1}, 2.0f},       // foot (-1.5, -0.5) truncated toward zero
        {{-3, 4}, {0, 0}, {10, 0}, 5.0f},         // before the first end
        {{13, -4}, {0, 0}, {10, 0}, 5.0f},        // past the second end
        {{0, 0}, {10, 0}, {0, 0}, 0.0f},          // on an end
        // 32-bit dot products and squared lengths overflow here.
        {{50000, 3}, {0, 0}, {100000, 0}, 3.0f},
        {{0, 1000}, {-20000000, 0}, {20000000, 0}, 1000.0f},
        {{100000, 100000}, {0, 0}, {0, 0}, 141421.356f},
        {{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MAX}, 4294967295.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "P " << c.p.x << "," << c.p.y << " A " << c.a.x << "," << c.a.y << " B "
                                          << c.b.x << "," << c.b.y);
        EXPECT_FLOAT_EQ(segment_distance(&c.p, &c.a, &c.b), c.distance);
    }
}

// Independent double-precision distance from a point to a segment.
double referenceSegment(double px, double py, shapeblob::Point a, shapeblob::Point b)
{
    const double vx = static_cast<double>(b.x) - a.x;
    const double vy = static_cast<double>(b.y) - a.y;
    const double wx = px - a.x;
    const double wy = py - a.y;
    const double len2 = vx * vx + vy * vy;
    // The clamp holds the foot between the ends, and a segment of zero length takes t = 0, which
    // avoids dividing by zero and measures to its point.
    const double t = len2 == 0.0 ? 0.0 : std::clamp((vx * wx + vy * wy) / len2, 0.0, 1.0);
    return std::hypot(wx - t * vx, wy - t * vy);
}

double referenceShape(tagVERTEX p, const std::vector<Part>& parts)
{
    // Starts at the value distance_to_shape returns when it finds nothing nearer, so both agree on
    // shapes without a segment.
    double best = 1000000.0;
    for (const Part& part : parts) {
        // Starting at 1 gives a one-point part no segment, and pairs stay within their part, so
        // gaps between parts are not measured.
        for (size_t i = 1; i < part.size(); ++i) {
            best = std::min(best, referenceSegment(p.x, p.y, part[i - 1], part[i]));
        }
    }
    return best;
}

// Random shapes within 60 km of an origin anywhere in the Mercator plane
// (products past 32 bits), against the double-precision distance: the
// foot and the result are truncated in single precision.
TEST(Geometry, DistanceToShapeAgreesWithDoublePrecision)
{
    // A fixed seed draws the same numbers on each run, so a failing shape index can be reproduced
    // with the same standard library.
    std::mt19937 random(8911);
    std::uniform_int_distribution<int32_t> origin(-4000000, 4000000);
    // Two points can lie 120000 apart on an axis, whose square, 1.44e10, is well past 32 bits.
    std::uniform_int_distribution<int32_t> spread(-60000, 60000);
    std::uniform_int_distribution<int> partCount(1, 4);
    std::uniform_int_distribution<int> pointCount(1, 12);
    int measured = 0;
    for (int shape = 0; shape < 4000; ++shape) {
        const int32_t ox = origin(random);
        const int32_t oy = origin(random);
        std::vector<Part> parts(partCount(random));
        for (Part& part : parts) {
            part.resize(pointCount(random));
            for (shapeblob::Point& q : part) {
                // Braces evaluate their initialisers left to right, so x is drawn before y; a
                // function call's arguments would leave that order open.
                q = {ox + spread(random), oy + spread(random)};
            }
        }
        const tagVERTEX p = {ox + spread(random), oy + spread(random)};
        const std::vector<uint8_t> blob = shapeblob::shape(parts);
        const double expected = referenceShape(p, parts);
        const int32_t got = distance_to_shape(&p, blob.data());
        // Cutting the foot moves it by less than 1 on each axis and cutting the result loses less
        // than 1, together under 2.42; the rest is for single-precision rounding.
        ASSERT_NEAR(got, expected, 3.0) << "shape " << shape;
        // Shapes made of one-point parts compare 1000000 with 1000000 and prove little. The count
        // makes sure that over 3000 of the 4000 shapes had a segment to measure.
        measured += expected < 1000000.0;
    }
    EXPECT_GT(measured, 3000);
}

TEST(Geometry, DistanceToShapeMeasuresEachPartAlone)
{
    const tagVERTEX origin = {0, 0};
    // The gap between the parts runs through the point.
    const std::vector<Part> split = {{{-300, 40}, {-100, 0}}, {{100, 0}, {300, -40}}};
    // Joining (-100, 0) to (100, 0) across the gap would give 0; the nearest real ends are 100
    // away.
    EXPECT_EQ(distance_to_shape(&origin, shapeblob::shape(split).data()), 100);
    // A part of one point has no segment; the next part is measured.
    const std::vector<Part> single = {{{0, 1}}, {{-50, 30}, {50, 30}}, {{7, 7}}};
    // The lone point (0, 1) is just 1 away, yet the answer is 30, from the segment in the second
    // part.
    EXPECT_EQ(distance_to_shape(&origin, shapeblob::shape(single).data()), 30);
    // Nothing nearer than the no-distance value.
    const std::vector<Part> far = {{{0, 2000000}, {10, 2000000}}};
    // 1000000 is both the upper limit and the answer for nothing to measure: a shape 2000000 away,
    // no parts, a lone point and a null argument all give it, so callers cannot tell these apart.
    EXPECT_EQ(distance_to_shape(&origin, shapeblob::shape(far).data()), 1000000);
    EXPECT_EQ(distance_to_shape(&origin, shapeblob::shape({}).data()), 1000000);
    const std::vector<Part> dot = {Part{shapeblob::Point{5, 5}}};
    EXPECT_EQ(distance_to_shape(&origin, shapeblob::shape(dot).data()), 1000000);
    EXPECT_EQ(distance_to_shape(&origin, nullptr), 1000000);
    EXPECT_EQ(distance_to_shape(nullptr, shapeblob::shape(split).data()), 1000000);
}

// The point lies the given distance from the first end towards the second, and the result tells
// whether that is still within the segment. From (1, 1) to (4, 5) the length is 5, so distance 5
// reaches the end and still counts.
TEST(Geometry, PointAlongSegment)
{
    double x = 0;
    double y = 0;
    EXPECT_TRUE(point_along_segment(0, 0, 10, 0, 4, &x, &y));
    EXPECT_DOUBLE_EQ(x, 4.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    EXPECT_TRUE(point_along_segment(1, 1, 4, 5, 5, &x, &y));
    EXPECT_DOUBLE_EQ(x, 4.0);
    EXPECT_DOUBLE_EQ(y, 5.0);
    // The point is written even when the result is false: 12 along a segment of 10 gives (0, -12),
    // on the line past its end.
    EXPECT_FALSE(point_along_segment(0, 0, 0, -10, 12, &x, &y)) << "beyond the second end";
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, -12.0);
    EXPECT_FALSE(point_along_segment(0, 0, 10, 0, 4, nullptr, &y));
}

// Two conditions must hold: the point is in the segment's bounding box, edges included, and close
// enough to its line. The cases put the limit between 8.6 and 14.1 units. The box makes flat
// segments strict: one unit off a horizontal one fails, while 8.6 units off a sloping one passes.
TEST(Geometry, PointOnSegment)
{
    struct Case {
        int32_t x1, y1, x2, y2, x, y;
        bool on;
    } cases[] = {
        {0, 0, 100, 100, 50, 60, true},    // 7.1 off the line
        {0, 0, 100, 100, 40, 60, false},   // 14.1 off
        {100, 100, 0, 0, 50, 60, true},
        {0, 0, 100, 100, 100, 100, true},  // the end, on the box's corner
        {0, 0, 100, 100, 101, 101, false},  // outside the box
        {0, 0, 100, 100, -3, 3, false},
        {0, 0, 100, 0, 50, 0, true},
        {0, 0, 100, 0, 50, 1, false},      // a horizontal segment's box has no height
        {0, 0, 100, 0, 50, -1, false},
        {0, 0, 0, 100, 0, 100, true},
        {0, 0, 100, 30, 70, 30, true},     // on the box's edge, 8.6 off the line
    };
    for (const Case& c : cases) {
        EXPECT_EQ(point_on_segment(c.x1, c.y1, c.x2, c.y2, c.x, c.y), c.on)
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " " << c.x << "," << c.y;
    }
}

// The projection is b scaled by a.b / b.b, here 6 / 4 = 1.5, which gives (3, 0); the rejection is
// what remains of a, (0, 4).
TEST(Geometry, VectorProjection)
{
    const float a[2] = {3.0f, 4.0f};
    const float b[2] = {2.0f, 0.0f};
    VECPROJECTION v = {};
    vec_project(a, b, &v);
    EXPECT_FLOAT_EQ(v.projectionX, 3.0f);
    EXPECT_FLOAT_EQ(v.projectionY, 0.0f);
    EXPECT_FLOAT_EQ(v.rejectionX, 0.0f);
    EXPECT_FLOAT_EQ(v.rejectionY, 4.0f);
    EXPECT_FLOAT_EQ(v.projectionLength, 3.0f);
    EXPECT_FLOAT_EQ(v.rejectionLength, 4.0f);
    // Perpendicular vectors have a dot product of 0, so the projection vanishes and the rejection
    // keeps the full length of c.
    const float c[2] = {-1.0f, 1.0f};
    const float d[2] = {1.0f, 1.0f};
    vec_project(c, d, &v);
    EXPECT_FLOAT_EQ(v.projectionLength, 0.0f);
    EXPECT_FLOAT_EQ(v.rejectionLength, std::sqrt(2.0f));
    // There is nothing to compare without an output; the call just has to return.
    vec_project(a, b, nullptr);
}

// The first two points stand for an endless line, the last two for a bounded segment. The line
// through (0, 0) and (10, 10) meets the one through (8, 6) and (10, 4) at (7, 7), left of x = 8,
// so there is no crossing. Parallel input has no single meeting point and is decided by whether an
// end of the second segment lies on the first, which is where the first segment's extent does
// matter.
TEST(Geometry, LineCrossesSegment)
{
    struct Case {
        int32_t x1, y1, x2, y2, x3, y3, x4, y4;
        bool crosses;
    } cases[] = {
        {0, 4, 10, 4, 5, 0, 5, 10, true},      // vertical second segment
        {0, 4, 10, 4, 5, 10, 5, 0, true},      // its ends swapped
        {0, 14, 10, 14, 5, 0, 5, 10, false},   // the line passes above it
        {0, 0, 1, 0, 5, -1, 5, 1, true},       // the first segment's extent is not tested
        {0, 0, 10, 10, 0, 10, 10, 0, true},
        {0, 0, 10, 10, 6, 10, 10, 6, true},
        {0, 0, 10, 10, 8, 6, 10, 4, false},    // the line meets it beyond x4
        {0, 0, 10, 10, 10, 4, 8, 6, false},
        {0, 0, 10, 0, 3, 0, 20, 0, true},      // collinear, an end on the first segment
        {0, 0, 10, 0, 12, 0, 20, 0, false},    // collinear, apart
        {0, 0, 10, 0, 2, 5, 8, 5, false},      // parallel
        {0, 0, 10, 10, 3, 4, 19, 20, true},    // parallel, (3, 4) within truncation of the segment
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_crosses_segment(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.crosses)
            << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " x " << c.x3 << "," << c.y3 << "-" << c.x4
            << "," << c.y4;
    }
}

}  // namespace
