// The geometry both builds share.
#include "mapmatch/mm_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Truncates to whole degrees instead of rounding, so a bearing a hair below 90 would read as 89.
// The expected values in the tests depend on this.
int Degrees(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return static_cast<int>(MMCalcAngle(x1, y1, x2, y2) * MM_RADIANS_TO_DEGREES);
}

TEST(MapMatchGeometry, BearingsOfTheMixedConstants)
{
    // The constants leave several bearings just short of the exact angle, and truncation then
    // takes a whole degree: south reads 179, west 269, and north 359 instead of 0. East and
    // north-east keep their exact 90 and 45.
    struct Case {
        int32_t dx, dy;
        int degrees;
    } cases[] = {
        {0, 100, 359}, {100, 0, 90}, {0, -100, 179}, {-100, 0, 269},
        {100, 100, 45}, {100, -100, 134}, {-100, -100, 224}, {-100, 100, 314},
        {0, 0, 359},  // no direction reads as north
    };
    for (const Case& c : cases) {
        // The base point lies away from the origin and has a negative y, so only the differences
        // may decide the bearing.
        EXPECT_EQ(Degrees(5000, -7000, 5000 + c.dx, -7000 + c.dy), c.degrees) << c.dx << "," << c.dy;
        EXPECT_EQ(static_cast<int>(MMCalcAngleInDegrees(5000, -7000, 5000 + c.dx, -7000 + c.dy)), c.degrees)
            << c.dx << "," << c.dy;
    }
    EXPECT_FLOAT_EQ(MMCalcAngle(0, 0, 0, 1), static_cast<float>(MM_BEARING_WRAP - MM_HALF_TURN_ANGLE));
    // Differences beyond 32 bits.
    EXPECT_EQ(Degrees(-2000000000, 0, 2000000000, 0), 90);
    // The difference of 4200000000 does not fit a signed 32-bit integer; a subtraction in that
    // width would lose the direction.
    EXPECT_EQ(Degrees(0, 2100000000, 0, -2100000000), 179);
}

TEST(MapMatchGeometry, CourseDifferenceFoldsAt360)
{
    // A difference above 180 is taken the other way round: 359 and 2 are 357 apart and give 3, 270
    // and 80 are 190 apart and give 170. Exactly 180 stays.
    struct Case {
        int16_t a, b, d;
    } cases[] = {{359, 2, 3}, {2, 359, 3}, {10, 350, 20}, {0, 180, 180}, {90, 90, 0}, {270, 80, 170}, {45, 100, 55}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetCourseDifference(c.a, c.b), c.d) << c.a << " " << c.b;
    }
}

TEST(MapMatchGeometry, ExtentBoundsAreInclusive)
{
    // The order is left, top, right, bottom, with y growing upward, so the top of 20 is above the
    // bottom of -40. The two points that pass are opposite corners.
    const tagMAPRECT extent{-10, 20, 30, -40};
    EXPECT_TRUE(IsPtInExtent(tagVERTEX{-10, 20}, extent));
    EXPECT_TRUE(IsPtInExtent(tagVERTEX{30, -40}, extent));
    EXPECT_FALSE(IsPtInExtent(tagVERTEX{31, 0}, extent));
    EXPECT_FALSE(IsPtInExtent(tagVERTEX{0, 21}, extent));
    EXPECT_FALSE(IsPtInExtent(tagVERTEX{-11, 0}, extent));
    EXPECT_FALSE(IsPtInExtent(tagVERTEX{0, -41}, extent));
    EXPECT_TRUE(CmpSimilarPts(tagVERTEX{3, 4}, tagVERTEX{3, 4}));
    EXPECT_FALSE(CmpSimilarPts(tagVERTEX{3, 4}, tagVERTEX{4, 3}));
}

TEST(MapMatchGeometry, Distances)
{
    EXPECT_FLOAT_EQ(GetDistance(tagVERTEX{0, 0}, tagVERTEX{30, -40}), 50.0f);
    // The widest possible difference, 2^32 - 1, must be formed in more than 32 bits. As a float
    // both sides round to 2^32.
    EXPECT_FLOAT_EQ(GetDistance(tagVERTEX{-2147483647 - 1, 0}, tagVERTEX{2147483647, 0}), 4294967295.0f);

    const tagMAPRECT origin{0, 0, 0, 0};
    const int32_t zero = 0, one = 1, ninety = 90, hundred = 100;
    // A degree of longitude on the equator.
    EXPECT_NEAR(GetDistanceBetweenPoints(zero, zero, zero, one, 1.0, origin), 111319.7, 0.5);
    // Equal points: the rounded cosine above 1 must not give NaN.
    const int32_t y = 47, x = 11;
    // How the cosine rounds depends on the coordinates, so fifty positions are tried. A cosine
    // rounded slightly below 1 gives a small distance instead of 0, hence the bound of 0.5.
    for (int i = 0; i < 50; ++i) {
        const int32_t yi = y + i, xi = x + 2 * i;
        const float d = GetDistanceBetweenPoints(yi, yi, xi, xi, 1.0, origin);
        EXPECT_FALSE(std::isnan(d));
        EXPECT_LT(d, 0.5f);
    }
    // The extent's left and bottom are added before scaling; out of range gives 0.
    const tagMAPRECT shifted{-1000, 0, 0, -500};
    // The arguments are both y values, then both x values. Shifted, y is 500 - 500 = 0 and x runs
    // from 0 to 10; divided by the scale of 100 that is a tenth of a degree, or 11132.
    const int32_t y1 = 500, x1 = 1000, x2 = 1010;
    EXPECT_NEAR(GetDistanceBetweenPoints(y1, y1, x1, x2, 100.0, shifted), 11132.0, 0.5);
    // Dividing by 0.5 doubles the values: 90 becomes a latitude of 180, and the 100 below a
    // longitude of 200. Both are out of range, and a scale of 0 gives 0 as well.
    EXPECT_EQ(GetDistanceBetweenPoints(ninety, zero, zero, zero, 0.5, origin), 0.0f);
    EXPECT_EQ(GetDistanceBetweenPoints(zero, zero, hundred, zero, 0.5, origin), 0.0f);
    EXPECT_EQ(GetDistanceBetweenPoints(zero, zero, zero, zero, 0.0, origin), 0.0f);
}

TEST(MapMatchGeometry, BufferWidth)
{
    // The width grows with speed over 30 and never shrinks below that: 60 doubles it, 45 gives 100
    // * 1.5 = 150, while 10 and -5 leave it alone. Class 0 doubles the buffer, so 60 gives 120 * 2
    // * 2 = 480, and class 10 takes the highway buffer of 300.
    struct Case {
        float speed, buffer, highway;
        int16_t roadClass;
        float width;
    } cases[] = {
        {10, 120, 120, -1, 120}, {30, 120, 120, -1, 120}, {60, 120, 120, -1, 240}, {45, 100, 0, 5, 150},
        {60, 120, 120, 0, 480},  {10, 120, 300, 10, 300}, {10, 120, 200, 0, 240}, {-5, 120, 120, -1, 120},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GetBufferDist(c.speed, c.buffer, c.highway, c.roadClass), c.width) << c.speed;
    }
}

struct Projection {
    bool found;
    tagVERTEX foot;
    int16_t index;
    uint32_t distance;
    float remaining;
};

Projection Project(const std::vector<tagVERTEX>& shape, tagVERTEX point, bool geographic = false,
                   double scale = 1.0, tagMAPRECT extent = {})
{
    // The foot and index start at -1 so that a failed call can be seen to leave them. The
    // remaining length starts at 0 because a failure is expected to write -1 there.
    Projection p{false, {-1, -1}, -1, 0, 0.0f};
    p.found = GetPerpendicular(shape, point, p.foot, p.index, p.distance, geographic, scale, extent, p.remaining);
    return p;
}

TEST(MapMatchGeometry, PerpendicularFootWithinFivePercentBeyondTheEnds)
{
    // A length of 1024 keeps t exact in single precision.
    const std::vector<tagVERTEX> line{{0, 0}, {1024, 0}};
    // Beyond the end the remaining length is the plain distance back to it, 40 and not -40. The
    // limit falls between 40 / 1024 = 3.9 percent and 62 / 1024 = 6.05 percent, on either side of
    // the line.
    struct Case {
        tagVERTEX point;
        bool found;
        tagVERTEX foot;
        uint32_t distance;
        float remaining;
    } cases[] = {
        {{400, 30}, true, {400, 0}, 30, 624.0f},
        {{1064, 10}, true, {1064, 0}, 10, 40.0f},   // 4 % beyond the end
        {{1086, 10}, false, {-1, -1}, 0, -1.0f},    // 6 %
        {{-40, -10}, true, {-40, 0}, 10, 1064.0f},  // 4 % before the start
        {{-62, -10}, false, {-1, -1}, 0, -1.0f},
    };
    for (const Case& c : cases) {
        const Projection p = Project(line, c.point);
        EXPECT_EQ(p.found, c.found) << c.point.x;
        EXPECT_EQ(p.remaining, c.remaining) << c.point.x;
        if (c.found) {
            EXPECT_EQ(p.foot.x, c.foot.x);
            EXPECT_EQ(p.foot.y, c.foot.y);
            EXPECT_EQ(p.distance, c.distance);
            EXPECT_EQ(p.index, 0);
        }
    }
    // 6 % beyond one sub-segment, but on the next one.
    const Projection corner = Project({{0, 0}, {1024, 0}, {1024, 1024}}, tagVERTEX{1086, 16});
    ASSERT_TRUE(corner.found);
    EXPECT_EQ(corner.index, 1);
    EXPECT_EQ(corner.foot.x, 1024);
    EXPECT_EQ(corner.foot.y, 16);
    EXPECT_EQ(corner.distance, 62u);
    // The foot is 16 up the second sub-segment, which leaves 1024 - 16 = 1008.
    EXPECT_FLOAT_EQ(corner.remaining, 1008.0f);
}

TEST(MapMatchGeometry, PerpendicularSkipsRepeatedPointsAndKeepsTheEarlierOnTies)
{
    EXPECT_FALSE(Project({{5, 5}}, tagVERTEX{5, 5}).found);
    // A sub-segment without length has no direction to project on and would divide by zero, so it
    // is passed over.
    EXPECT_FALSE(Project({{5, 5}, {5, 5}}, tagVERTEX{5, 5}).found);
    const Projection repeated = Project({{0, 0}, {0, 0}, {100, 0}}, tagVERTEX{50, 10});
    ASSERT_TRUE(repeated.found);
    // The repeated point's sub-segment is skipped but still counted, so the index fits the shape
    // as it was given.
    EXPECT_EQ(repeated.index, 1);
    // Out and back: both sub-segments hold the same foot.
    const Projection tie = Project({{0, 0}, {100, 0}, {0, 0}}, tagVERTEX{50, 10});
    ASSERT_TRUE(tie.found);
    EXPECT_EQ(tie.index, 0);
    // From the foot on the way out there are 50 to the turn and 100 back. Taking the later
    // sub-segment would give 50.
    EXPECT_FLOAT_EQ(tie.remaining, 150.0f);
    // The foot (-50.5, -50.5) is truncated toward zero, the distance too.
    const Projection negative = Project({{0, 0}, {-100, -100}}, tagVERTEX{-51, -50});
    ASSERT_TRUE(negative.found);
    EXPECT_EQ(negative.foot.x, -50);
    EXPECT_EQ(negative.foot.y, -50);
    // The distance is measured to the truncated foot: from (-50, -50) to (-51, -50) it is 1,
    // although the exact foot lies only 0.71 away.
    EXPECT_EQ(negative.distance, 1u);
}

TEST(MapMatchGeometry, PerpendicularOnLongSubSegmentsDoesNotOverflow)
{
    // 32-bit products would overflow beyond about 46000 units.
    const Projection long1 = Project({{-50000000, 5800000}, {50000000, 5800000}}, tagVERTEX{12345, 5800050});
    ASSERT_TRUE(long1.found);
    // Just above 0.5, neighbouring floats are about 6e-8 apart, which is 6 units over this length;
    // rounding can move the foot by 3.
    EXPECT_NEAR(long1.foot.x, 12345, 4);  // t in single precision over 1e8 units
    EXPECT_EQ(long1.foot.y, 5800000);
    EXPECT_EQ(long1.distance, 50u);
    EXPECT_NEAR(long1.remaining, 50000000.0 - long1.foot.x, 4.0);
    // Across the whole coordinate range t keeps 24 bits: a foot within a
    // few hundred units, and nothing overflows.
    const Projection far = Project({{-2000000000, 5800000}, {2000000000, 5800000}}, tagVERTEX{12345, 5800050});
    ASSERT_TRUE(far.found);
    EXPECT_NEAR(far.foot.x, 12345, 300);
    EXPECT_EQ(far.foot.y, 5800000);
    // The error along the line enters the distance too, so it may exceed the true 50.
    EXPECT_LT(far.distance, 300u);
    const Projection diagonal = Project({{1000000, 5800000}, {1060000, 5860000}}, tagVERTEX{1030000, 5830100});
    ASSERT_TRUE(diagonal.found);
    EXPECT_NEAR(diagonal.foot.x, 1030050, 1);
    EXPECT_NEAR(diagonal.foot.y, 5830050, 1);
    // The point lies 30000 and 30100 from the start, so the foot is 30050 along each axis. It is
    // off by 50 in x and in y, and 70.7 is truncated to 70.
    EXPECT_EQ(diagonal.distance, 70u);
}

TEST(MapMatchGeometry, PerpendicularMeasuresSphericallyWhenGeographic)
{
    // Hundredths of a degree on the equator.
    const std::vector<tagVERTEX> line{{0, 0}, {100, 0}, {200, 0}};
    const Projection p = Project(line, tagVERTEX{50, 1}, true, 100.0, tagMAPRECT{0, 0, 0, 0});
    ASSERT_TRUE(p.found);
    EXPECT_EQ(p.foot.x, 50);
    // One unit of latitude is 0.01 degree, or 1113.2 metres. The remaining length is half of the
    // first sub-segment and all of the second, 1.5 degrees.
    EXPECT_EQ(p.distance, 1113u);
    EXPECT_NEAR(p.remaining, 1.5 * 111319.7, 2.0);
}

TEST(MapMatchGeometry, SharedEndVertices)
{
    const std::vector<tagVERTEX> a{{0, 0}, {10, 0}};
    EXPECT_TRUE(SharesEndVertex(a, {{10, 0}, {20, 0}}));
    EXPECT_TRUE(SharesEndVertex(a, {{5, 5}, {0, 0}}));
    // Touching the line between its ends does not count as joining it, and an empty shape joins
    // nothing.
    EXPECT_FALSE(SharesEndVertex(a, {{5, 0}, {6, 0}}));
    EXPECT_FALSE(SharesEndVertex(a, {}));
}

} // namespace
