// The router's free functions: directed ids, distances (the great circle
// against GeographicLib's geodesic on the router's sphere), the projection
// onto a link's shape, rectangles and polygons, the corridor of long legs,
// tile-list sets, angles and headings, the via-point order against a brute
// force, and the zlib block readers on good and damaged blocks.
#include "road/router/tests/router_test_support.h"
#include "road/router/utilities.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

namespace {

// Two directed ids belong to each link, an even one and the odd one after it, so the link is id /
// 2 + 1: ids 2 and 3 both give 2, and 2000001 gives 1000001. Link numbers start at 1, directed ids
// at 0.
TEST(RouterUtilities, EdgeToLinkAndComparisons)
{
    const int32_t links[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {2000001, 1000001}};
    for (const auto& c : links) {
        EXPECT_EQ(EdgeToLink(c[0]), c[1]) << c[0];
    }
    EXPECT_EQ(CompareInts(1, 2), -1);
    EXPECT_EQ(CompareInts(2, 1), 1);
    // The difference of these two does not fit in 32 bits, so a comparison done by subtracting
    // would give the wrong sign here.
    EXPECT_EQ(CompareInts(INT32_MIN, INT32_MAX), -1);
    EXPECT_EQ(CompareInts(7, 7), 0);
    const POINT a = {1, 2};
    const POINT b = {3, 4};
    EXPECT_TRUE(SamePoint(a, POINT{1, 2}));
    EXPECT_FALSE(SamePoint(a, POINT{1, 3}));
    EXPECT_EQ(SameSegment(a, b, a, b), 1);
    // A segment equals itself in either direction, but one shared end is not enough, as the next
    // check shows.
    EXPECT_EQ(SameSegment(a, b, b, a), 1);
    EXPECT_EQ(SameSegment(a, b, a, a), 0);
}

// Plane coordinates give the straight-line distance cut to whole units; geographic ones are
// millionths of a degree with x as longitude and y as latitude. Coordinates out of range give 0,
// the same answer as equal points, so a caller cannot tell the two apart by the result.
TEST(RouterUtilities, PointDistances)
{
    struct Case {
        POINT a, b;
        uint8_t geographic;
        int32_t metres;
    } cases[] = {
        {{0, 0}, {3, 4}, 0, 5},
        {{0, 0}, {-3, -4}, 0, 5},
        {{10, 10}, {11, 11}, 0, 1},  // truncated
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, 0, INT32_MAX},
        {{0, 0}, {0, 1000000}, 1, 111319},  // one degree of latitude
        {{0, 0}, {0, 91000000}, 1, 0},      // outside the latitudes
        {{181000000, 0}, {0, 0}, 1, 0},     // outside the longitudes
        {{-64308660, -176654329}, {-64308660, -176654329}, 1, 0},
    };
    // The corner-to-corner case spans 4294967295 on each axis, more than an int32_t holds, so the
    // differences need a wider type and the result has to stop at INT32_MAX.
    for (const Case& c : cases) {
        EXPECT_EQ(PointDistance(c.a, c.b, c.geographic), c.metres)
            << c.a.x << " " << c.a.y << " to " << c.b.x << " " << c.b.y;
    }
}

// Equal and nearly equal points: rounding takes the cosine sum above 1 at
// places like 64.3 S, and the distance must stay a number.
TEST(RouterUtilities, GreatCircleOfEqualPointsIsZero)
{
    // The uneven steps keep the samples off round degrees, so many different sine and cosine
    // values are tried. Both loops stop short of the poles and the date line, which keeps lon + 1
    // a valid longitude.
    for (int32_t lat = -89000000; lat < 89000000; lat += 1234567) {
        for (int32_t lon = -179000000; lon < 179000000; lon += 2345671) {
            const POINT p = {lon, lat};
            ASSERT_EQ(GreatCircleDistance(p, p), 0.0f) << lat << " " << lon;
            const float near = GreatCircleDistance(p, POINT{lon + 1, lat});
            // A millionth of a degree is at most about 0.11 m. The test is written as two
            // comparisons joined by "and" because a NaN makes both false and so fails it.
            ASSERT_TRUE(near >= 0.0f && near < 1.0f) << lat << " " << lon;
        }
    }
}

// Runs GeodSolve on the inputs when it is installed; its distances, or an
// empty list.
std::vector<double> geodSolve(const std::string& input)
{
    if (std::system("command -v GeodSolve >/dev/null 2>&1") != 0) {
        return {};
    }
    RouterTempDir dir;
    const std::string file = dir / "pairs.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before GeodSolve opens it.
    std::ofstream(file) << input;
    std::vector<double> metres;
    // The options set a sphere (radius 6378150 m, flattening 0), ask for the inverse problem and
    // print extra digits. Each output line holds the two azimuths and then the distance, and only
    // the distance is kept.
    if (FILE* pipe = popen(("GeodSolve -e 6378150 0 -i -p 6 < " + file).c_str(), "r")) {
        double azi1 = 0.0;
        double azi2 = 0.0;
        double s12 = 0.0;
        // Reading ends at the first output that is not three numbers, so an error message from the
        // tool leaves the list short. The caller's size check catches a short list, while an empty
        // one is taken as "not installed".
        while (std::fscanf(pipe, "%lf %lf %lf", &azi1, &azi2, &s12) == 3) {
            metres.push_back(s12);
        }
        pclose(pipe);
    }
    return metres;
}

// 300 pairs up to 1,000 km apart (equal and centimetres apart among them)
// against the geodesic on the sphere of radius 6378150 m: within 1 m. The
// recorded distances are GeodSolve's; an installed GeodSolve must still
// give them.
TEST(RouterUtilities, GreatCircleAgreesWithGeodSolve)
{
    std::ifstream in(std::string(K5_TEST_SOURCE_DIR) + "/data/geodsolve_sphere.txt");
    ASSERT_TRUE(in);
    std::vector<std::pair<POINT, POINT>> pairs;
    std::vector<double> recorded;
    std::ostringstream input;
    // Together with std::fixed this writes nine decimals, more than the six that a millionth of a
    // degree needs, so GeodSolve gets the same points as GreatCircleDistance.
    input.precision(9);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int32_t lat1 = 0;
        int32_t lon1 = 0;
        int32_t lat2 = 0;
        int32_t lon2 = 0;
        double metres = 0.0;
        ASSERT_TRUE(fields >> lat1 >> lon1 >> lat2 >> lon2 >> metres) << line;
        // The file puts latitude first, but a POINT holds longitude in x, so the pairs are swapped
        // here. The text for GeodSolve keeps latitude first.
        pairs.push_back({{lon1, lat1}, {lon2, lat2}});
        recorded.push_back(metres);
        input << std::fixed << lat1 / 1e6 << " " << lon1 / 1e6 << " " << lat2 / 1e6 << " " << lon2 / 1e6 << "\n";
    }
    // Guards against a data file that was cut short or lost lines, which would otherwise pass with
    // fewer comparisons.
    ASSERT_EQ(pairs.size(), 300u);
    std::vector<double> metres = geodSolve(input.str());
    if (metres.empty()) {
        metres = recorded;
    }
    ASSERT_EQ(metres.size(), recorded.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        // This compares two sources only when GeodSolve ran; with the recorded list standing in,
        // both sides are the same numbers.
        EXPECT_NEAR(metres[i], recorded[i], 1e-3) << "GeodSolve no longer gives the recorded distance " << i;
        const float d = GreatCircleDistance(pairs[i].first, pairs[i].second);
        EXPECT_NEAR(d, metres[i], 1.0) << "pair " << i;
        // For equal points the 1 m tolerance is not enough: the distance has to be exactly zero.
        if (metres[i] == 0.0) {
            EXPECT_EQ(d, 0.0f) << "pair " << i;
        }
    }
}

// The foot splits the shape in two: it ends shapeBefore and starts shapeAfter, and is not doubled
// when it falls on a shape point. The index is that of the last shape point at or before the foot.
// For (120, 50) the foot is (100, 50) on the segment from point 2 to point 3, so the index is 2,
// the length before is 0 + 100 + 50 = 150 and the length after is 50.
TEST(RouterUtilities, ProjectOntoPolyline)
{
    struct Case {
        const char* what;
        POLYLINE shape;
        POINT p;
        uint8_t geographic;
        POINT foot;
        float before, after;
        int16_t index;
        POLYLINE shapeBefore, shapeAfter;
    } cases[] = {
        {"beside the middle", {{0, 0}, {1000, 0}}, {400, 30}, 0, {400, 0}, 400, 600, 0,
         {{0, 0}, {400, 0}}, {{400, 0}, {1000, 0}}},
        {"beyond the end", {{0, 0}, {1000, 0}}, {1100, 10}, 0, {1000, 0}, 1000, 0, 1,
         {{0, 0}, {1000, 0}}, {{1000, 0}}},
        {"before the start", {{0, 0}, {1000, 0}}, {-50, 5}, 0, {0, 0}, 0, 1000, 0, {{0, 0}}, {{0, 0}, {1000, 0}}},
        {"on a later segment past a repeated point", {{0, 0}, {0, 0}, {100, 0}, {100, 100}}, {120, 50}, 0,
         {100, 50}, 150, 50, 2, {{0, 0}, {0, 0}, {100, 0}, {100, 50}}, {{100, 50}, {100, 100}}},
        {"outside a corner", {{0, 0}, {100, 0}, {100, 100}}, {150, -50}, 0, {100, 0}, 100, 100, 1,
         {{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}},
        {"a shape point nearer than every foot", {{0, 0}, {100, 0}, {100, 100}}, {110, -2}, 0, {100, 0}, 100, 100, 1,
         {{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}},
    };
    // In the two corner cases no perpendicular lands within a segment. For (110, -2) the feet
    // would be (110, 0), past the end of the first segment, and (100, -2), before the start of the
    // second, so the corner itself is the nearest place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outputs start with values that no case expects, so one left unwritten shows up. The
        // stray point in shapeBefore shows that the function replaces the list and does not append
        // to it.
        POINT foot = {-1, -1};
        float before = -1.0f;
        float after = -1.0f;
        int16_t index = -1;
        POLYLINE shapeBefore = {{9, 9}};
        POLYLINE shapeAfter;
        EXPECT_EQ(ProjectOntoPolyline(c.shape, c.p, c.geographic, &foot, &before, &after, &index, &shapeBefore,
                                      &shapeAfter),
                  1);
        EXPECT_EQ(foot.x, c.foot.x);
        EXPECT_EQ(foot.y, c.foot.y);
        EXPECT_FLOAT_EQ(before, c.before);
        EXPECT_FLOAT_EQ(after, c.after);
        EXPECT_EQ(index, c.index);
        ASSERT_EQ(shapeBefore.size(), c.shapeBefore.size());
        for (size_t i = 0; i < shapeBefore.size(); ++i) {
            EXPECT_TRUE(SamePoint(shapeBefore[i], c.shapeBefore[i])) << i;
        }
        ASSERT_EQ(shapeAfter.size(), c.shapeAfter.size());
        for (size_t i = 0; i < shapeAfter.size(); ++i) {
            EXPECT_TRUE(SamePoint(shapeAfter[i], c.shapeAfter[i])) << i;
        }
    }

    // On a geographic network the lengths are great-circle metres and add
    // up to the link's length.
    const POLYLINE equator = {{0, 0}, {1000000, 0}};
    POINT foot = {};
    float before = 0.0f;
    float after = 0.0f;
    int16_t index = 0;
    POLYLINE shapeBefore;
    POLYLINE shapeAfter;
    // A quarter of the way along one degree of the equator: 111319.5 / 4 is about 27830 m. The
    // point lies 1000 millionths north, so its foot drops to y = 0.
    ProjectOntoPolyline(equator, POINT{250000, 1000}, 1, &foot, &before, &after, &index, &shapeBefore, &shapeAfter);
    EXPECT_EQ(foot.x, 250000);
    EXPECT_EQ(foot.y, 0);
    EXPECT_NEAR(before, 111319.5 / 4, 1.0);
    EXPECT_NEAR(before + after, GreatCircleDistance(equator[0], equator[1]), 0.1);
}

// DirectedRect reaches 1.5 r from q towards the side where p lies and 0.5 r the other way, on each
// axis. With r = 100 and p to the north-east that is -50 to 150 on both axes. Rectangles list
// left, right, top, bottom, with top the larger y.
TEST(RouterUtilities, RectanglesAroundPoints)
{
    const POINT q = {0, 0};
    struct Case {
        POINT p;
        int32_t r;
        NETRECT rect;
    } cases[] = {
        {{10, 10}, 100, {-50, 150, 150, -50}},   // north-east
        {{-10, 10}, 100, {-150, 50, 150, -50}},  // north-west
        {{10, -10}, 100, {-50, 150, 50, -150}},  // south-east
        {{-10, -10}, 100, {-150, 50, 50, -150}},
        {{0, 10}, 100, {-50, 150, 150, -50}},    // due north counts as east
        {{0, -10}, 100, {-150, 50, 50, -150}},   // due south as west
        {{10, 0}, 101, {-50, 151, 151, -50}},    // level counts as north; halves truncate
    };
    // Only the side on which p lies matters, not how far away it is. For r = 101 the half is 50,
    // so the far edges are at 101 + 50 = 151 and the near ones at -50.
    for (const Case& c : cases) {
        NETRECT rect = {};
        EXPECT_EQ(DirectedRect(q, c.p, c.r, &rect), 1);
        EXPECT_EQ(rect.left, c.rect.left) << c.p.x << " " << c.p.y;
        EXPECT_EQ(rect.right, c.rect.right) << c.p.x << " " << c.p.y;
        EXPECT_EQ(rect.top, c.rect.top) << c.p.x << " " << c.p.y;
        EXPECT_EQ(rect.bottom, c.rect.bottom) << c.p.x << " " << c.p.y;
    }
    const NETRECT square = SquareAround(POINT{-5, 7}, 10);
    EXPECT_EQ(square.left, -15);
    EXPECT_EQ(square.right, 5);
    EXPECT_EQ(square.top, 17);
    EXPECT_EQ(square.bottom, -3);
    // Adding 10 to INT32_MAX - 1 would overflow, as would the subtraction at the bottom, so the
    // square is clipped to the int32_t range.
    const NETRECT edge = SquareAround(POINT{INT32_MAX - 1, INT32_MIN + 1}, 10);
    EXPECT_EQ(edge.right, INT32_MAX);
    EXPECT_EQ(edge.bottom, INT32_MIN);
    // The two x values add up to more than INT32_MAX, so the sum has to be formed in a wider type
    // before it is halved.
    const POINT m = Midpoint(POINT{INT32_MAX, -3}, POINT{INT32_MAX - 2, 0});
    EXPECT_EQ(m.x, INT32_MAX - 1);
    EXPECT_EQ(m.y, -1);  // truncated toward zero
}

// RectRelation answers 1 when the first rectangle lies within the second, borders included, -1
// when they are apart and 2 for any other overlap. Touching at x = 100 counts as overlap, and so
// does a first rectangle that surrounds the second, so the order of the arguments matters.
TEST(RouterUtilities, RectanglesAndPolygons)
{
    const NETRECT b = {0, 100, 100, 0};
    struct Case {
        NETRECT a;
        int32_t relation;
    } cases[] = {
        {{10, 20, 30, 10}, 1},   {{0, 100, 100, 0}, 1},    {{101, 120, 50, 40}, -1}, {{-20, -1, 50, 40}, -1},
        {{10, 20, -1, -9}, -1},  {{10, 20, 130, 101}, -1}, {{50, 150, 50, 40}, 2},   {{100, 120, 50, 40}, 2},
        {{-50, 150, 150, -50}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectRelation(c.a, b), c.relation) << c.a.left << " " << c.a.right << " " << c.a.top;
    }

    const POINT points[] = {{5, -2}, {-3, 8}, {9, 1}};
    const NETRECT box = BoundingRect(points, 3);
    EXPECT_EQ(box.left, -3);
    EXPECT_EQ(box.right, 9);
    EXPECT_EQ(box.top, 8);
    EXPECT_EQ(box.bottom, -2);

    const POINT square[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const struct {
        POINT p;
        int32_t inside;
    } probes[] = {{{5, 5}, 1}, {{15, 5}, 0}, {{-1, 5}, 0}, {{5, 0}, 1}, {{5, 10}, 0}, {{0, 5}, 1}, {{10, 5}, 0}};
    // The left and bottom edges of the square count as inside, the right and top edges as outside.
    // Squares laid side by side therefore do not both claim a point on their common edge.
    for (const auto& probe : probes) {
        EXPECT_EQ(PointInPolygon(square, 4, probe.p), probe.inside) << probe.p.x << " " << probe.p.y;
    }
}

// The corridor follows the leg: W along it and H across, by the leg's
// length band, so that both ends lie inside whatever the direction.
TEST(RouterUtilities, CorridorAlongTheLeg)
{
    POINT polygon[5] = {};
    // A 50 km leg has factors 2.0 and 2.0, so the corridor is 100 km each way, centred on the
    // midpoint (25000, 0): x runs from -25000 to 75000 and y from -50000 to 50000.
    calculateAClassNet(polygon, 4, POINT{0, 0}, POINT{50000, 0});
    const POINT expected[] = {{75000, 50000}, {75000, -50000}, {-25000, -50000}, {-25000, 50000}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(polygon[i].x, expected[i].x) << i;
        EXPECT_EQ(polygon[i].y, expected[i].y) << i;
    }

    struct Case {
        POINT a, b;
        double width, height;  // factors of the length band
    } cases[] = {
        {{0, 0}, {0, 900000}, 1.2, 0.5},         // north-south, 900 km
        {{0, 900000}, {0, 0}, 1.2, 0.5},
        {{100000, 0}, {-536000, -636000}, 1.2, 0.5},
        {{0, 0}, {-400000, 300000}, 1.5, 1.2},   // 500 km
        {{5000, 5000}, {5000 + 120000, 5000 - 160000}, 1.5, 1.5},  // 200 km
        {{0, 0}, {-30000, -40000}, 2.0, 2.0},    // 50 km
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.x << " " << c.b.y);
        calculateAClassNet(polygon, 4, c.a, c.b);
        EXPECT_EQ(PointInPolygon(polygon, 4, c.a), 1);
        EXPECT_EQ(PointInPolygon(polygon, 4, c.b), 1);
        // The corridor is sized from whole kilometres. The diagonal leg is about 899.4 km long, so
        // k is 899 and the length along it is 899 * 1.2 = 1078.8 km. The tolerance of 2 covers the
        // rounding of the corners to integers.
        const int32_t k = PointDistance(c.a, c.b, 0) / 1000;
        EXPECT_NEAR(PointDistance(polygon[1], polygon[2], 0), k * c.width * 1000.0, 2.0);   // along
        // Corners 0 and 1 are the two at one end of the leg, and 1 and 2 lie along one side, so
        // these two distances are the height and the width.
        EXPECT_NEAR(PointDistance(polygon[0], polygon[1], 0), k * c.height * 1000.0, 2.0);  // across
    }
    // A fourth corner written despite the count of 3 would land here, because the call below
    // starts at polygon + 1.
    polygon[4] = {7, 7};
    calculateAClassNet(polygon + 1, 3, POINT{0, 0}, POINT{50000, 0});  // too few corners: nothing written
    EXPECT_EQ(polygon[4].x, 7);
}

// TileIntersection keeps the tiles of the first list that are not in the second, so it subtracts.
// Repeats and order stay, as {3, 5, 3, -1} without 5 gives {3, 3}, and tile numbers outside 0 to
// maxTiles - 1 are dropped from the first list and ignored in the second.
TEST(RouterUtilities, TileLists)
{
    struct Case {
        std::vector<int32_t> a, b;
        int32_t maxTiles;
        std::vector<int32_t> result;
        const char* lines;
    } cases[] = {
        {{3, 5, 3, -1}, {5}, 10, {3, 3}, "intersection max_tiles 10\nsize 2\n"},
        {{3, 10, 12, 9}, {}, 10, {3, 9}, "intersection max_tiles 10\nsize 2\n"},  // beyond the tiles: dropped
        {{1, 2}, {-1, 99, 2}, 5, {1}, "intersection max_tiles 5\nsize 1\n"},
        {{0, 1}, {}, 0, {}, "intersection max_tiles 0\nsize 1\n"},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> a = c.a;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(TileIntersection(a, c.b, c.maxTiles));
        // The printed size is not the length of the result: the last case prints 1 for an empty
        // list. In these cases it equals maxTiles / 8 + 1, so 10 gives 2, while 5 and 0 give 1.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.lines);
        EXPECT_EQ(a, c.result);
    }

    std::vector<int32_t> listed = {1, -1, 2, 3, 2, -1};
    // Here -1 is an ordinary value that can be listed and removed, and each occurrence goes, not
    // just the first.
    EXPECT_EQ(RemoveListed(listed, {2, -1}), 1);
    EXPECT_EQ(listed, (std::vector<int32_t>{1, 3}));

    std::vector<int32_t> list0 = {1, 2, 3, 4, 6};
    std::vector<int32_t> list1 = {3, 4, 5};
    std::vector<int32_t> list2 = {4, 6};
    testing::internal::CaptureStdout();
    // The later list wins: a tile in list2 is taken out of the other two, and one in list1 out of
    // list0. So 4 leaves list1, and 3, 4 and 6 leave list0. The output is captured only to keep it
    // out of the test log.
    SeparateTileLists(list0, list1, list2, 8);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(list2, (std::vector<int32_t>{4, 6}));
    EXPECT_EQ(list1, (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(list0, (std::vector<int32_t>{1, 2}));
}

// LineAngle turns counter-clockwise from east and LineBearing clockwise from north, so (1, -1) is
// 315 in the first and about 135 in the second.
TEST(RouterUtilities, AnglesAndBearings)
{
    struct Case {
        double dx, dy;
        double angle, bearing;
    } cases[] = {
        {1, 0, 0.0, 90.0},      {0, 1, 90.0, 359.9996},   {-1, 0, 180.0, 269.9996}, {0, -1, 270.0, 179.9996},
        {1, 1, 45.0, 45.0},     {-1, -1, 225.0, 224.9996}, {1, -1, 315.0, 134.9996},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LineAngle(10, 20, 10 + c.dx, 20 + c.dy), c.angle, 1e-3) << c.dx << " " << c.dy;
        EXPECT_NEAR(LineBearing(10, 20, 10 + c.dx, 20 + c.dy), c.bearing, 1e-3) << c.dx << " " << c.dy;
    }
    // The constants as written put due east and due north just below 90 and 360.
    EXPECT_EQ(static_cast<int>(LineBearing(0, 0, 5, 0)), 89);
    // Due north comes out as 359 and not 0 once cut to an integer. The expected headings of the
    // LinkHeadings test carry the same shortfall.
    EXPECT_EQ(static_cast<int>(LineBearing(0, 0, 0, 5)), 359);
    // An angle a hair below zero has to wrap without rounding up to 360, or the range of 0 to
    // below 360 is broken.
    EXPECT_LT(LineAngle(0, 0, 5, -1e-9), 360.0);
    const int16_t differences[][3] = {{350, 10, 20}, {10, 350, 20}, {0, 180, 180}, {90, 90, 0}, {0, 360, 0},
                                      {270, 0, 90}};
    // The difference is the shorter way round the circle: 350 and 10 are 20 apart, 0 and 360 are
    // equal, and 180 is the most it can be.
    for (const auto& d : differences) {
        EXPECT_EQ(AngleDifference(d[0], d[1]), d[2]) << d[0] << " " << d[1];
    }
}

// Builds a point on a link from the two halves of its shape, which meet at the point itself. The
// distance to the end is stored as given and not worked out from the shape, so each case has to
// pass one that fits.
LocatedPoint located(POLYLINE before, POLYLINE after, float toEnd)
{
    LocatedPoint p;
    // The coordinates have to be read before the vectors are moved from below. With an empty
    // second half, the first half must hold at least one point.
    p.attachX = after.empty() ? before.back().x : after.front().x;
    p.attachY = after.empty() ? before.back().y : after.front().y;
    p.shapeBefore = std::move(before);
    p.shapeAfter = std::move(after);
    p.distanceToEnd = toEnd;
    return p;
}

// The heading is always that of the digitised direction: near the link's
// end it is measured backward and turned round.
TEST(RouterUtilities, LinkHeadings)
{
    struct Case {
        const char* what;
        LocatedPoint point;
        int16_t heading;
    } cases[] = {
        {"east, forward", located({{0, 0}, {100, 0}}, {{100, 0}, {200, 0}, {300, 0}}, 200.0f), 89},
        {"east, near the end", located({{0, 0}, {100, 0}}, {{100, 0}, {130, 0}}, 30.0f), 89},
        {"north, forward", located({{0, 0}, {0, 100}}, {{0, 100}, {0, 300}}, 200.0f), 359},
        {"north, near the end", located({{0, 0}, {0, 100}}, {{0, 100}, {0, 120}}, 20.0f), 359},
        {"to the first point beyond 50 m", located({{0, 0}, {100, 0}}, {{100, 0}, {120, 0}, {140, 100}, {200, 0}}, 300),
         21},
        {"back past 50 m", located({{-100, 100}, {60, 0}, {80, 0}, {100, 0}}, {{100, 0}, {110, 0}}, 10.0f), 116},
        {"at the first point near the end", located({{0, 0}}, {{0, 0}, {0, -30}}, 30.0f), 179},
    };
    // In the 21 degree case (120, 0) is only 20 m away, so the heading is taken to (140, 100): 40
    // east and 100 north give 21.8, cut to 21. In the 116 degree case it is taken from (-100,
    // 100), since the nearer points are within 50 m. The last case has nothing behind the point,
    // so it looks forward although the end is near.
    for (const Case& c : cases) {
        EXPECT_EQ(LinkHeadingAtPoint(c.point, 0), c.heading) << c.what;
    }
}

// Sums the legs of an open tour, with no leg back to the start. The distance from a to b is at d[a
// + n * b], and the 64-bit sum cannot overflow for the short tours used here.
int64_t tourLength(const std::vector<int16_t>& order, const std::vector<int32_t>& d, int n)
{
    int64_t sum = 0;
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        sum += d[static_cast<size_t>(order[i] + n * order[i + 1])];
    }
    return sum;
}

TEST(RouterUtilities, OrderTourOfFewPoints)
{
    // Points on a line at 0, 20, 10, 30: the two middle ones swap.
    const auto line = [](std::vector<int32_t> xs) {
        // The outer loop runs over the destination, so the entries land in the a + n * b layout
        // that OrderTour and tourLength use.
        std::vector<int32_t> d;
        for (int32_t b : xs) {
            for (int32_t a : xs) {
                d.push_back(std::abs(a - b));
            }
        }
        return d;
    };
    std::vector<int16_t> order = {0, 1, 2};
    // With three points only one lies between the fixed ends, so there is nothing to reorder. The
    // return value is 0 here and also when the order does change, as the next call shows.
    EXPECT_EQ(OrderTour(3, line({0, 20, 10}).data(), order.data()), 0);
    EXPECT_EQ(order, (std::vector<int16_t>{0, 1, 2}));
    order = {0, 1, 2, 3};
    // The given order costs 20 + 10 + 20 = 50; swapping the middle two brings it down to 30.
    EXPECT_EQ(OrderTour(4, line({0, 20, 10, 30}).data(), order.data()), 0);
    EXPECT_EQ(order, (std::vector<int16_t>{0, 2, 1, 3}));
    order = {0, 1, 2, 3};
    OrderTour(4, line({0, 10, 20, 30}).data(), order.data());
    EXPECT_EQ(order, (std::vector<int16_t>{0, 1, 2, 3}));
    // The entries are places at 30, 10, 0 and 20. Both inner orders cost 50, so only the ends are
    // checked.
    order = {3, 1, 0, 2};  // the first and last entries never move
    OrderTour(4, line({0, 10, 20, 30}).data(), order.data());
    EXPECT_EQ(order.front(), 3);
    EXPECT_EQ(order.back(), 2);
}

// Random points, n up to 8: the tour is never longer than the order given
// nor shorter than the brute-force optimum, keeps its ends, and no 2-opt
// move shortens it further.
TEST(RouterUtilities, OrderTourAgainstBruteForce)
{
    // A fixed seed makes the generator give the same numbers on each run, so a failing round can
    // be repeated.
    std::mt19937 random(990);
    for (int round = 0; round < 200; ++round) {
        // The sizes 4 to 8 take turns, 40 rounds each. Four is the smallest size with two inner
        // points to swap, and at eight the brute force still has only 6! = 720 orders to try.
        const int n = 4 + round % 5;
        std::vector<POINT> points;
        for (int i = 0; i < n; ++i) {
            points.push_back({static_cast<int32_t>(random() % 100000), static_cast<int32_t>(random() % 100000)});
        }
        std::vector<int32_t> d(static_cast<size_t>(n * n));
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b) {
                d[static_cast<size_t>(a + n * b)] = PointDistance(points[static_cast<size_t>(a)],
                                                                   points[static_cast<size_t>(b)], 0);
            }
        }
        std::vector<int16_t> given(static_cast<size_t>(n));
        std::iota(given.begin(), given.end(), int16_t{0});
        std::shuffle(given.begin(), given.end(), random);
        std::vector<int16_t> order = given;
        OrderTour(static_cast<int16_t>(n), d.data(), order.data());

        SCOPED_TRACE(testing::Message() << "round " << round << " n " << n);
        EXPECT_EQ(order.front(), given.front());
        EXPECT_EQ(order.back(), given.back());
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), given.begin()));
        EXPECT_LE(tourLength(order, d, n), tourLength(given, d, n));
        std::vector<int16_t> inner(given.begin() + 1, given.end() - 1);
        // next_permutation stops after the last order in sorted sequence, so the loop has to start
        // from the sorted one to visit them all.
        std::sort(inner.begin(), inner.end());
        int64_t best = INT64_MAX;
        do {
            std::vector<int16_t> tour = {given.front()};
            tour.insert(tour.end(), inner.begin(), inner.end());
            tour.push_back(given.back());
            best = std::min(best, tourLength(tour, d, n));
        } while (std::next_permutation(inner.begin(), inner.end()));
        // The best tour is only a lower bound: OrderTour may stop at a longer one, provided no
        // single reversal improves it.
        EXPECT_GE(tourLength(order, d, n), best);
        for (int i = 1; i <= n - 3; ++i) {
            for (int j = i + 1; j <= n - 2; ++j) {
                std::vector<int16_t> moved = order;
                // Reversing positions i to j is the 2-opt move. Both stay between 1 and n - 2, so
                // the fixed ends are never touched.
                std::reverse(moved.begin() + i, moved.begin() + j + 1);
                EXPECT_GE(tourLength(moved, d, n), tourLength(order, d, n)) << i << " " << j;
            }
        }
    }
}

// Fills n bytes with repeatable noise that zlib cannot shrink. The state wraps at 32 bits, and the
// top byte is used because the low bits of such a generator repeat after short cycles.
std::vector<uint8_t> plainBytes(size_t n, uint32_t seed)
{
    std::vector<uint8_t> out(n);
    uint32_t state = seed;
    for (uint8_t& b : out) {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 24);
    }
    return out;
}

// Blocks in one file: a small one, one whose packed bytes pass the fixed
// buffer, and damaged headers and streams.
class CompressedBlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The leading filler moves the first block away from offset 0, so a reader that ignored
        // its offset would fail.
        std::vector<uint8_t> file(10, 0xAB);
        const auto add = [&](const std::vector<uint8_t>& block) {
            const int32_t at = static_cast<int32_t>(file.size());
            file.insert(file.end(), block.begin(), block.end());
            return at;
        };
        small_ = plainBytes(5000, 1);
        // A run of 3000 equal bytes makes the small block compress well, while the last 2000 bytes
        // stay noise.
        std::fill(small_.begin(), small_.begin() + 3000, 7);
        smallAt_ = add(router_Block(small_));
        large_ = plainBytes(300000, 2);  // incompressible: packed above 262144
        largeAt_ = add(router_Block(large_));
        // A block is two little-endian 32-bit sizes, unpacked then packed, followed by the zlib
        // stream at byte 8. The damaged copies below each change bytes at known places in that
        // layout.
        std::vector<uint8_t> zero;
        router_Put32(zero, 0);
        router_Put32(zero, 10);
        zeroAt_ = add(zero);
        std::vector<uint8_t> broken = router_Block(small_);
        // Overwrites the two bytes of the zlib header, so inflating fails at the very start.
        broken[8] = broken[9] = 0xFF;
        brokenAt_ = add(broken);
        std::vector<uint8_t> longer = router_Block(small_);
        longer[0] = 0x10;  // says 4,880 bytes: the stream holds more
        longer[1] = 0x13;
        longerAt_ = add(longer);
        std::vector<uint8_t> huge = router_Block(small_);
        // The top byte of the unpacked size turns 5000 into more than two thousand million, while
        // deflate reaches about 1032 to 1 at best.
        huge[3] = 0x7F;  // an unpacked size no stream of its packed size reaches
        hugeAt_ = add(huge);
        std::vector<uint8_t> past = router_Block(small_);
        // Adds 1048576 to the packed size, which is more than the whole file holds.
        past[6] = 0x10;  // a packed size past the file's end
        pastAt_ = add(past);
        router_WriteFile(dir_ / "blocks.bin", file);
        ASSERT_TRUE(entry_.file.Open((dir_ / "blocks.bin").c_str(), STDFILE_READ));
        // The readers refuse an entry whose flag is 0, so it has to be set by hand after opening
        // the file directly.
        entry_.isOpen = 1;
    }

    // Members are destroyed in reverse order, so the entry with its open file goes before the
    // folder the file lies in.
    RouterTempDir dir_;
    NETFILEENTRY entry_;
    std::vector<uint8_t> small_, large_;
    int32_t smallAt_ = 0, largeAt_ = 0, zeroAt_ = 0, brokenAt_ = 0, longerAt_ = 0, hugeAt_ = 0, pastAt_ = 0;
};

TEST_F(CompressedBlocks, AllocatedForTheCaller)
{
    for (const auto* plain : {&small_, &large_}) {
        const int32_t at = plain == &small_ ? smallAt_ : largeAt_;
        uint8_t* data = nullptr;
        uint32_t unpacked = 0;
        uint32_t packed = 0;
        // With the last argument 1 the reader allocates the buffer and the capacity of 0 does not
        // matter. The caller then owns the buffer and frees it with delete[].
        ASSERT_EQ(ReadCompressedBlock(&entry_, at, &data, 0, &unpacked, &packed, 1), 1);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(unpacked, plain->size());
        EXPECT_EQ(std::vector<uint8_t>(data, data + unpacked), *plain);
        delete[] data;

        // The same stream with the sizes from the caller.
        uint32_t givenUnpacked = unpacked;
        uint32_t givenPacked = packed;
        data = nullptr;
        // This variant starts at the stream itself, past the 8 header bytes, and takes both sizes
        // as input.
        ASSERT_EQ(ReadCompressedBlockAt(&entry_, at + 8, &data, 0, &givenUnpacked, &givenPacked, 1), 1);
        EXPECT_EQ(std::vector<uint8_t>(data, data + givenUnpacked), *plain);
        delete[] data;
    }
}

TEST_F(CompressedBlocks, IntoTheCallersBufferWithinItsCapacity)
{
    // The ten spare bytes hold a marker value, so a write past the stated capacity can be seen.
    std::vector<uint8_t> buffer(small_.size() + 10, 0xCC);
    uint8_t* data = buffer.data();
    uint32_t unpacked = 0;
    uint32_t packed = 0;
    // With the last argument 0 the caller's buffer is filled, its pointer stays as it was, and a
    // capacity of exactly the unpacked size is enough.
    EXPECT_EQ(ReadCompressedBlock(&entry_, smallAt_, &data, static_cast<uint32_t>(small_.size()), &unpacked, &packed,
                                  0),
              1);
    EXPECT_EQ(data, buffer.data());
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 5000), small_);
    EXPECT_EQ(buffer[5000], 0xCC);

    // One byte too small: refused, nothing written.
    std::vector<uint8_t> tight(small_.size() - 1, 0xCC);
    data = tight.data();
    unpacked = packed = 0;
    EXPECT_EQ(ReadCompressedBlock(&entry_, smallAt_, &data, static_cast<uint32_t>(tight.size()), &unpacked, &packed,
                                  0),
              0);
    EXPECT_TRUE(std::all_of(tight.begin(), tight.end(), [](uint8_t b) { return b == 0xCC; }));
    EXPECT_EQ(unpacked, 0u);
    uint32_t givenUnpacked = 5000;
    uint32_t givenPacked = 4000;
    // The capacity of 4999 is one below the stated 5000, so the call is refused. The file has to
    // stay usable after such a refusal.
    EXPECT_EQ(ReadCompressedBlockAt(&entry_, smallAt_ + 8, &data, 4999, &givenUnpacked, &givenPacked, 0), 0);
    EXPECT_EQ(entry_.file.IsGood(), 1);
}

// An unpacked size that the packed bytes could just reach but the memory of
// the 32-bit device cannot hold: zlib's memory error with nothing
// allocated, not the end of the program. (A 64-bit machine would reserve
// the 4 GB, and the sanitizers would map their shadow for it.)
TEST(CompressedBlockSizes, AnUnpackedSizeBeyondTheMemory)
{
    if (sizeof(void*) > 4) {
        GTEST_SKIP() << "a 64-bit address space holds the buffer";
    }
    // The size has to pass the ratio check first: 4200000 * 1032 is about 4334 million, just above
    // the claimed 4294963200, so the failure comes from the allocation.
    const std::vector<uint8_t> plain = plainBytes(4200000, 3);  // incompressible: 4.2 MB packed
    std::vector<uint8_t> block = router_Block(plain);
    block[0] = 0x00;  // says 0xFFFFF000 bytes: below 1032 x the packed size
    block[1] = 0xF0;
    block[2] = 0xFF;
    block[3] = 0xFF;
    RouterTempDir dir;
    router_WriteFile(dir / "huge.bin", block);
    NETFILEENTRY entry;
    ASSERT_TRUE(entry.file.Open((dir / "huge.bin").c_str(), STDFILE_READ));
    entry.isOpen = 1;
    // Starts non-null so that the check for null below proves the reader cleared it.
    uint8_t* data = reinterpret_cast<uint8_t*>(&entry);
    uint32_t unpacked = 0;
    uint32_t packed = 0;
    EXPECT_EQ(ReadCompressedBlock(&entry, 0, &data, 0, &unpacked, &packed, 1), Z_MEM_ERROR);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(unpacked, 0u);
}

// Two kinds of failure come back: 0 when the sizes or the offset are refused, and a negative zlib
// code when the stream itself fails. Callers have to test for 1, because the zlib codes are
// non-zero too.
TEST_F(CompressedBlocks, DamagedBlocks)
{
    struct Case {
        const char* what;
        int32_t offset;
        int32_t result;
    } cases[] = {
        {"a zero size", zeroAt_, 0},
        {"a broken stream", brokenAt_, Z_DATA_ERROR},
        {"a stream longer than its size", longerAt_, Z_BUF_ERROR},
        {"an unpacked size beyond any stream of its packed size", hugeAt_, 0},
        {"a packed size past the end", pastAt_, 0},
        {"an offset before the file", -4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint8_t* data = reinterpret_cast<uint8_t*>(&entry_);  // must be cleared on a zlib error
        uint32_t unpacked = 77;
        uint32_t packed = 77;
        EXPECT_EQ(ReadCompressedBlock(&entry_, c.offset, &data, 0, &unpacked, &packed, 1), c.result);
        if (c.result < 0) {
            EXPECT_EQ(data, nullptr);
        }
        // On failure the sizes keep the caller's values, so they mean nothing unless the result
        // was 1.
        EXPECT_EQ(unpacked, 77u);
        // The entry is shared by all the cases, so a refused block must not leave the file in a
        // failed state for the next one.
        EXPECT_EQ(entry_.file.IsGood(), 1);
    }
    uint8_t* data = nullptr;
    uint32_t unpacked = 0;
    uint32_t packed = 0;
    uint32_t none = 0;
    uint32_t some = 10;
    // A zero in either size is refused, even though the offset points at a good stream.
    EXPECT_EQ(ReadCompressedBlockAt(&entry_, smallAt_ + 8, &data, 0, &none, &some, 1), 0);
    EXPECT_EQ(ReadCompressedBlockAt(&entry_, smallAt_ + 8, &data, 0, &some, &none, 1), 0);

    // A closed entry and a failed file read nothing.
    entry_.isOpen = 0;
    EXPECT_EQ(ReadCompressedBlock(&entry_, smallAt_, &data, 0, &unpacked, &packed, 1), 0);
    entry_.isOpen = 1;
    // Reading far past the end puts the file into its failed state, after which even the good
    // small block is refused.
    entry_.file.Seek(1000000000, STDFILE_SEEK_BEGIN);
    uint8_t byte = 0;
    entry_.file.Read(&byte, 1);
    EXPECT_EQ(ReadCompressedBlock(&entry_, smallAt_, &data, 0, &unpacked, &packed, 1), 0);
    EXPECT_EQ(ReadCompressedBlock(nullptr, smallAt_, &data, 0, &unpacked, &packed, 1), 0);
    EXPECT_EQ(data, nullptr);
}

}  // namespace
