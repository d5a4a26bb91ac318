// Route progress: distances to the manoeuvre and to the route's end, the
// remaining time, the end of a leg and a position projected onto a leg's
// edge shape.
#include "road/advice/RouteProgress.h"
#include "road/advice/tests/drive_route.h"

#include <gtest/gtest.h>

namespace {

// Links 1, 2, 3 | 3, 4, 5: a via point on link 3.
class AdviceDistances : public ::testing::Test {
protected:
    // The plan keeps raw pointers to the fixture's arrays, so these have to live as long as the
    // generator uses them. Three route points make two legs, and the repeated id 3 is where one
    // leg ends and the next begins.
    void SetUp() override
    {
        plan.linkIds = ids;
        plan.linkLengths = lengths;
        plan.linkTravelTimes = times;
        plan.linkCount = 6;
        plan.routePointCount = 3;
        ASSERT_EQ(generator->InitPathPlans(&plan), 1);
    }

    drive::SampleGenerator generator;
    const int32_t ids[6] = {1, 2, 3, 3, 4, 5};
    // Link 3 is split by the via point into 300 m before it and 50 m after it. The totals run on
    // over both legs, so index 3 stands at 650 and the whole route at 1550.
    const int32_t lengths[6] = {100, 200, 300, 50, 400, 500};  // totals 100 300 600 650 1050 1550
    const int32_t times[6] = {10, 20, 30, 5, 40, 50};          // totals 10 30 60 65 105 155
    PATHPLAN plan;
};

TEST_F(AdviceDistances, DistancesAndTimeLeft)
{
    struct Case {
        const char* what;
        int leg;
        int16_t planLink;
        int16_t lastLink;  // the record's, over the route
        int32_t metresLeft;
        int16_t speed;
        int32_t distance;
        int32_t remainingDistance;
        int32_t remainingTime;
    };
    // The expected remainder is the route's total plus the metres to the manoeuvre, less the total
    // up to the record's last link: 1550 + 537 - 600 = 1487 m. Time follows the same pattern, but
    // the links ahead count at the current speed: 500 m at 10 m/s is 50 s, so 155 + 50 - 60 = 145
    // s.
    const Case cases[] = {
        // 37 + 200 + 300 m, rounded; the links ahead at 10 m/s take 50 s.
        {"two links ahead at 36 km/h", 0, 0, 2, 37, 36, 540, 1550 + 537 - 600, 155 + 50 - 60},
        {"on the manoeuvre's own link", 0, 2, 2, 44, 0, 40, 1550 + 44 - 600, 155 - 60},
        {"at least 5 m, the remaining distance unrounded", 0, 2, 2, 2, 50, 5, 1550 + 2 - 600, 155 - 60},
        {"3 km/h is 0 m/s: no time for the links ahead", 0, 0, 1, 50, 3, 250, 1550 + 250 - 300, 155 - 30},
        {"a negative speed adds no time either", 0, 0, 1, 50, -40, 250, 1550 + 250 - 300, 155 - 30},
        // Route links 4 and 5 are links 1 and 2 of the second leg.
        {"on the second leg at 72 km/h", 1, 0, 5, 20, 72, 920, 920, 900 / 20},
    };
    for (const Case& c : cases) {
        // Ids 1 and 4 each occur in one leg only, unlike id 3, so looking one up settles which leg
        // is current. The two indexes are then set by hand to the link the case wants.
        generator->LocatePlanLink(c.leg == 0 ? 1 : 4);
        generator->planLinkIndex = c.planLink;
        // The plan index starts again at 0 on each leg while the route index runs on, so the
        // second leg is shifted by the first leg's three links.
        generator->routeLinkIndex = static_cast<int16_t>(c.planLink + (c.leg == 0 ? 0 : 3));
        ROUTESECTION record;
        record.lastLinkIndex = c.lastLink;
        ADVICEINFO advice;
        generator->GetAdviceDistances(record, c.metresLeft, advice, c.speed);
        EXPECT_EQ(advice.distance, c.distance) << c.what;
        EXPECT_EQ(advice.remainingDistance, c.remainingDistance) << c.what;
        EXPECT_EQ(advice.remainingTime, c.remainingTime) << c.what;
    }
}

// A leg of the given links whose start and end parts are given.
class LegEnd : public ::testing::Test {
protected:
    // Builds a single-leg plan from the two shapes and places the position on its first link. It
    // may be called again within a test, which replaces the shapes and initialises the plan anew.
    void Use(int32_t links, std::vector<POINT> startPart, std::vector<POINT> endPart)
    {
        // The plan stores only pointers to the points, so the vectors are moved into members first
        // and their addresses taken afterwards. Pointers to the parameters would dangle once this
        // method returns.
        start = std::move(startPart);
        end = std::move(endPart);
        starts[0] = start.data();
        ends[0] = end.data();
        startCounts[0] = static_cast<int16_t>(start.size());
        endCounts[0] = static_cast<int16_t>(end.size());
        plan.linkIds = ids;
        plan.linkLengths = lengths;
        // The lengths stand in as travel times because the test for the leg's end depends on
        // position and speed alone.
        plan.linkTravelTimes = lengths;
        plan.linkCount = links;
        plan.startShapes = starts;
        plan.endShapes = ends;
        plan.startShapeCounts = startCounts;
        plan.endShapeCounts = endCounts;
        plan.routePointCount = 2;
        ASSERT_EQ(generator->InitPathPlans(&plan), 1);
        generator->planLinkIndex = 0;
    }

    drive::SampleGenerator generator;
    const int32_t ids[2] = {1, 2};
    const int32_t lengths[2] = {100, 100};
    std::vector<POINT> start;
    std::vector<POINT> end;
    const POINT* starts[1] = {};
    const POINT* ends[1] = {};
    int16_t startCounts[1] = {};
    int16_t endCounts[1] = {};
    PATHPLAN plan;
};

TEST_F(LegEnd, ReachedWithinOneSecondOfTravel)
{
    // The end part's last point, (1000, 0), is the leg's end, so a position at x = 1000 - n lies n
    // metres before it.
    Use(2, {{0, 0}, {100, 0}}, {{100, 0}, {1000, 0}});
    struct Case {
        int32_t metresBefore;
        float speed;
        int32_t reached;
        int32_t near;
    };
    // 90 km/h is 25 m/s, so 25 m before the end counts as reached and 26 m does not. The near flag
    // ignores speed: it holds up to 50 m and drops at 51 m. At standstill only the end point
    // itself counts as reached.
    const Case cases[] = {
        {25, 90.0F, 1, 1}, {26, 90.0F, 0, 1}, {50, 90.0F, 0, 1}, {51, 90.0F, 0, 0},
        {0, 0.0F, 1, 1},   {1, 0.0F, 0, 1},   {0, 90.0F, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(generator->IsLegEndReached(c.speed, POINT{1000 - c.metresBefore, 0}), c.reached)
            << c.metresBefore << " m at " << c.speed << " km/h";
        EXPECT_EQ(generator->nearLegEnd, c.near) << c.metresBefore << " m";
    }
    // Off the leg the last test's near zone answers.
    generator->IsLegEndReached(90.0F, POINT{1000 - 30, 0});
    // The call before left the position 30 m from the end: not reached at 25 m/s, but near. With
    // no plan link the position is ignored and that stored flag is returned, so even (0, 0)
    // answers 1.
    generator->planLinkIndex = -1;
    EXPECT_EQ(generator->IsLegEndReached(90.0F, POINT{0, 0}), 1);
    // The reset clears the near flag, so the same call now answers 0 although the position is
    // exactly on the leg's end.
    generator->ResetAdviceState();
    EXPECT_EQ(generator->IsLegEndReached(90.0F, POINT{1000, 0}), 0);
}

TEST_F(LegEnd, WithoutAnEndPart)
{
    // One link: its start part's last point is the leg's end.
    Use(1, {{0, 0}, {100, 0}}, {});
    // The leg ends at (100, 0), and 5 m is within the 10 m covered in one second at 36 km/h.
    EXPECT_EQ(generator->IsLegEndReached(36.0F, POINT{95, 0}), 1);
    EXPECT_EQ(generator->nearLegEnd, 1);
    // Two links: no end known; nothing changes.
    Use(2, {{0, 0}, {100, 0}}, {});
    // The flag is set beforehand to show that an unknown end leaves it as it was instead of
    // clearing it.
    generator->nearLegEnd = 1;
    EXPECT_EQ(generator->IsLegEndReached(36.0F, POINT{2000, 0}), 0);
    EXPECT_EQ(generator->nearLegEnd, 1);
}

struct Projection {
    int32_t result;
    POINT projection;
    int16_t segment;
    float distance;
    float remaining;
};

// The outputs start at -1 and -9, values no successful case expects, so a case can tell an output
// that was written from one left alone.
Projection project(const std::vector<POINT>& shape, POINT point)
{
    Projection p{-1, {-9, -9}, -9, -9.0F, -9.0F};
    p.result = ProjectOntoShape(shape, point, p.projection, p.segment, p.distance, p.remaining);
    return p;
}

TEST(ProjectOntoShape, NearestSegmentWithinFivePercent)
{
    // Three segments of 100 units with a right-angled bend at (200, 0), so a point near the bend
    // can be matched to either neighbour.
    const std::vector<POINT> line = {{0, 0}, {100, 0}, {200, 0}, {200, 100}};
    struct Case {
        const char* what;
        std::vector<POINT> shape;
        POINT point;
        Projection expected;
    };
    // Remaining length is measured from the projection to the shape's end: (150, 7) has 50 + 100 =
    // 150 left. In the tie at (102, 0) the first segment gives 2 + 100 + 100 = 202, where the
    // second would have given 198. Skipped equal points still count in the segment index. When no
    // segment fits, only the remaining length is written, as -1; with fewer than two points
    // nothing is written.
    const Case cases[] = {
        {"on the second segment", line, {150, 7}, {1, {150, 0}, 1, 7.0F, 150.0F}},
        {"nearer to the third", line, {190, 60}, {1, {200, 60}, 2, 10.0F, 40.0F}},
        {"beyond the end within 5 %", line, {196, 104}, {1, {200, 104}, 2, 4.0F, 4.0F}},
        {"before the start within 5 %", line, {-5, 2}, {1, {-5, 0}, 0, 2.0F, 205.0F + 100.0F}},
        // Past the first segment's end within 5 % both segments take it at
        // the same distance: the first wins, and the length back to its end
        // counts.
        {"a tie: the earlier segment", line, {102, 0}, {1, {102, 0}, 0, 0.0F, 2.0F + 100.0F + 100.0F}},
        {"equal points are skipped", {{0, 0}, {0, 0}, {0, 100}}, {3, 50}, {1, {0, 50}, 1, 3.0F, 50.0F}},
        {"beyond 5 %", {{0, 0}, {100, 0}}, {106, 0}, {0, {-9, -9}, -9, -9.0F, -1.0F}},
        {"two equal points", {{5, 5}, {5, 5}}, {5, 5}, {0, {-9, -9}, -9, -9.0F, -1.0F}},
        {"one point", {{5, 5}}, {5, 5}, {0, {-9, -9}, -9, -9.0F, -9.0F}},
        {"no point", {}, {5, 5}, {0, {-9, -9}, -9, -9.0F, -9.0F}},
    };
    for (const Case& c : cases) {
        const Projection p = project(c.shape, c.point);
        EXPECT_EQ(p.result, c.expected.result) << c.what;
        EXPECT_EQ(p.projection, c.expected.projection) << c.what;
        EXPECT_EQ(p.segment, c.expected.segment) << c.what;
        EXPECT_FLOAT_EQ(p.distance, c.expected.distance) << c.what;
        EXPECT_FLOAT_EQ(p.remaining, c.expected.remaining) << c.what;
    }
}

TEST(ProjectOntoShape, LongSegments)
{
    // Squares and products far beyond 32 bits.
    const std::vector<POINT> shape = {{-1000000, -1000000}, {1000000, 1000000}, {1000000, 2000000}};
    const Projection p = project(shape, POINT{10, -10});
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.segment, 0);
    EXPECT_NEAR(p.projection.x, 0, 1);
    EXPECT_NEAR(p.projection.y, 0, 1);
    EXPECT_NEAR(p.distance, 14.142, 1.5);
    EXPECT_NEAR(p.remaining, 1414213.6F + 1000000.0F, 2.0F);
    // The x values differ by 4294967295, which overflows a 32-bit subtraction, so the difference
    // has to be taken in a wider type.
    EXPECT_FLOAT_EQ(PointDistance(POINT{INT32_MIN, INT32_MIN}, POINT{INT32_MAX, INT32_MIN}), 4294967295.0F);
}

TEST(ProjectOntoShape, RemainingShapeLength)
{
    drive::SampleGenerator generator;
    // A start value of -9 shows that the length is written even when the call answers 0.
    int16_t remaining = -9;
    EXPECT_EQ(generator->GetRemainingShapeLength(5, 5, {{5, 5}, {5, 5}}, remaining), 0);
    EXPECT_EQ(remaining, 0) << "no projection counts as 0";
    remaining = -9;
    EXPECT_EQ(generator->GetRemainingShapeLength(5, 5, {{5, 5}}, remaining), 0);
    EXPECT_EQ(remaining, 0);
    // The point projects to (30, 0), which leaves 70 + 50 = 120.
    EXPECT_EQ(generator->GetRemainingShapeLength(30, 1, {{0, 0}, {100, 0}, {100, 50}}, remaining), 1);
    EXPECT_EQ(remaining, 120);
    // A shape of 32768 m and more ahead counts as 32767 m, not as a
    // negative 16-bit length.
    EXPECT_EQ(generator->GetRemainingShapeLength(0, 0, {{0, 0}, {40000, 0}}, remaining), 1);
    EXPECT_EQ(remaining, 32767);
    // From 7233 exactly 32767 m remain, the largest value that fits; one metre further on gives
    // 32766, so the limit no longer applies.
    EXPECT_EQ(generator->GetRemainingShapeLength(7233, 0, {{0, 0}, {40000, 0}}, remaining), 1);
    EXPECT_EQ(remaining, 32767);
    EXPECT_EQ(generator->GetRemainingShapeLength(7234, 0, {{0, 0}, {40000, 0}}, remaining), 1);
    EXPECT_EQ(remaining, 32766);
}

} // namespace
