// Wrong-way detection: the course against the bearing of the route's
// segment under the matched position, counted over positions in a row.
#include "road/advice/WrongWay.h"
#include "road/advice/tests/drive_route.h"
#include "road/advice/tests/dynamic/fake_map_reader.h"

#include <gtest/gtest.h>

namespace {

TEST(WrongWay, Bearings)
{
    struct Case {
        const char* what;
        double dx;
        double dy;
        double bearing;
        int16_t truncated;
    };
    // Bearings run clockwise from north and differ from the exact angle by up to about 0.15
    // degrees. The cut to whole degrees therefore gives 359 for north and 179 for south, and the
    // heading comparisons work with such values.
    const Case cases[] = {
        {"east", 10, 0, 90.04, 90},        {"north", 0, 10, 359.96, 359},    {"west", -10, 0, 269.93, 269},
        {"south", 0, -10, 179.89, 179},    {"north-east", 7, 7, 45.04, 45},  {"south-west", -7, -7, 224.93, 224},
        {"south-east", 7, -7, 134.85, 134}, {"north-west", -7, 7, 314.93, 314},
    };
    for (const Case& c : cases) {
        const double b = SegmentBearing(1000, 2000, 1000 + c.dx, 2000 + c.dy);
        EXPECT_NEAR(b, c.bearing, 0.005) << c.what;
        EXPECT_EQ(static_cast<int16_t>(b), c.truncated) << c.what;
    }
}

TEST(WrongWay, HeadingDifferences)
{
    struct Case {
        int16_t a;
        int16_t b;
        int16_t difference;
    };
    // The difference is the shorter way round the circle, whichever heading comes first: 350 and
    // 10 are 20 apart, and 199 and 0 are 360 - 199 = 161 apart. The pairs giving 160 and 161 sit
    // on either side of the wrong-way limit.
    const Case cases[] = {{10, 190, 180}, {20, 180, 160}, {19, 180, 161}, {180, 19, 161},
                          {350, 10, 20},  {0, 359, 1},    {90, 90, 0},    {199, 0, 161}};
    for (const Case& c : cases) {
        EXPECT_EQ(HeadingDifference(c.a, c.b), c.difference) << c.a << " and " << c.b;
    }
}

// The wrong-way test on a leg's edge shape running east.
class WrongWayOnShape : public ::testing::Test {
protected:
    void SetUp() override { generator->shapePoints = {{0, 0}, {100, 0}, {200, 0}, {300, 0}}; }

    // A position on the second segment with the heading; the advice starts
    // at 400 m with code 3 and the text as "phrase".
    int32_t Check(int16_t heading, POINT from = {100, 0}, POINT to = {200, 0})
    {
        advice = ADVICEINFO{};
        advice.distance = 400;
        advice.adviceCode = 3;
        text = "phrase";
        // The final 1 selects the generator's own shape points; the link fixture below passes 0 to
        // have the current link's shape read from the map.
        return generator->CheckWrongWay(heading, from, to, advice, text, 1);
    }

    drive::SampleGenerator generator;
    ADVICEINFO advice;
    std::string text;
};

TEST_F(WrongWayOnShape, OppositeRange)
{
    // Bearing 90: against the route from 161 to 199 degrees apart.
    const std::pair<int16_t, int32_t> cases[] = {{270, 1}, {251, 1}, {250, 0}, {289, 1}, {290, 0},
                                                 {90, 0},  {0, 0},   {180, 0}};
    // With bearing 90, heading 251 is 161 degrees off and counts, while 250 is 160 off and does
    // not. On the other side 289 is 199 off, or 161 the shorter way, and 290 falls back to 160.
    for (const auto& [heading, against] : cases) {
        generator->wrongWayCount = 0;
        EXPECT_EQ(Check(heading), against) << heading;
        EXPECT_EQ(generator->wrongWayCount, against) << heading;
    }
    // The matched ends in either order.
    generator->wrongWayCount = 0;
    // The bearing follows the order of the shape's points, not that of the two arguments. Taken
    // from the swapped arguments it would be 270, and heading 270 would look right.
    EXPECT_EQ(Check(270, {200, 0}, {100, 0}), 1);
}

TEST_F(WrongWayOnShape, PromptEveryFifthUTurnFromTheSixth)
{
    generator->currentAdviceCode = 3;
    // Text and code follow separate rules. The fifth position changes only the text, the sixth
    // sets code 34 and distance 0 but leaves the text, and the tenth does both.
    for (int n = 1; n <= 10; ++n) {
        ASSERT_EQ(Check(270), 1) << n;
        EXPECT_EQ(generator->wrongWayCount, n);
        EXPECT_EQ(text, n % 5 == 0 ? "1095" : "phrase") << n;
        EXPECT_EQ(advice.adviceCode, n > 5 ? 34 : 3) << n;
        EXPECT_EQ(advice.distance, n > 5 ? 0 : 400) << n;
        EXPECT_EQ(generator->currentAdviceCode, n > 5 ? 34 : 3) << n;
    }
}

TEST_F(WrongWayOnShape, APositionAlongTheRouteStartsTheCountAgain)
{
    for (int n = 0; n < 4; ++n) {
        Check(270);
    }
    // One position along the route sets the count back to 0. Had the four earlier ones been kept,
    // the five that follow would end at 9 and the text would still be "phrase".
    EXPECT_EQ(Check(90), 0);
    EXPECT_EQ(generator->wrongWayCount, 0);
    for (int n = 1; n <= 5; ++n) {
        Check(270);
    }
    EXPECT_EQ(generator->wrongWayCount, 5);
    EXPECT_EQ(text, "1095");
}

TEST_F(WrongWayOnShape, DrivingSide)
{
    const std::pair<const char*, int16_t> cases[] = {{"right", 34}, {"LEFT", 35}, {"Left", 35}, {"Both", 3}};
    for (const auto& [side, code] : cases) {
        generator->drivingSide = side;
        // Starting at 5 makes this check the sixth in a row, the first that turns the advice into
        // a U-turn.
        generator->wrongWayCount = 5;
        generator->currentAdviceCode = 3;
        EXPECT_EQ(Check(270), 1);
        // The side is compared without regard to case. Any other word leaves the code at 3, yet
        // the distance still becomes 0.
        EXPECT_EQ(advice.adviceCode, code) << side;
        EXPECT_EQ(generator->currentAdviceCode, code) << side;
        EXPECT_EQ(advice.distance, 0) << side;
    }
}

TEST_F(WrongWayOnShape, PositionsNotTested)
{
    // A position that cannot be tested must leave the count alone, neither raising it nor starting
    // it again, so 3 has to survive all three calls.
    generator->wrongWayCount = 3;
    EXPECT_EQ(Check(270, {150, 5}, {170, 5}), 0) << "ends that are no points of the shape";
    // No segment begins at the last point, so there is no bearing to compare with.
    EXPECT_EQ(Check(270, {300, 0}, {400, 0}), 0) << "a match at the last point";
    generator->shapePoints = {{0, 0}, {2, 0}, {300, 0}};
    EXPECT_EQ(Check(270, {0, 0}, {2, 0}), 0) << "a segment of 2 units";
    EXPECT_EQ(generator->wrongWayCount, 3);
    generator->shapePoints = {{0, 0}, {3, 0}, {300, 0}};
    EXPECT_EQ(Check(270, {0, 0}, {3, 0}), 1) << "a segment of 3 units";
    EXPECT_EQ(generator->wrongWayCount, 4);
}

// The current link's shape from the map: links 21 (east), 22 (north, stored
// from its far end) and 23 (east); the plan runs over them in that order.
class WrongWayOnLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakemap_Clear();
        fakemap_AddLink(drive::kTheme, 21, "", {{{0, 0}, {100, 0}}});
        // Stored from (100, 200) down to (100, 0), this link runs against the drive, which enters
        // it at (100, 0) and leaves for link 23 at (100, 200).
        fakemap_AddLink(drive::kTheme, 22, "", {{{100, 200}, {100, 100}, {100, 0}}});
        fakemap_AddLink(drive::kTheme, 23, "", {{{100, 200}, {300, 200}}});
        generator->currentPlan.linkIds = ids;
        generator->currentPlan.linkCount = 3;
        generator->planLinkIndex = 1;
    }

    int32_t Check(int16_t heading, POINT from, POINT to)
    {
        ADVICEINFO advice;
        std::string text;
        return generator->CheckWrongWay(heading, from, to, advice, text, 0);
    }

    drive::SampleGenerator generator;
    // Not const, so that a test can exchange an id in place; the generator's plan points to this
    // array and sees the change at once.
    int32_t ids[3] = {21, 22, 23};
};

TEST_F(WrongWayOnLink, InTheDrivingDirection)
{
    std::vector<POINT> points;
    EXPECT_EQ(generator->GetCurrentLinkShape(points), 1);
    EXPECT_EQ(points, std::vector<POINT>({{100, 0}, {100, 100}, {100, 200}})) << "reversed to run from the junction";
    EXPECT_EQ(Check(0, {100, 0}, {100, 100}), 0) << "northwards along the route";
    // The reversed shape gives a bearing of 359, so heading 180 is 179 degrees off. In the stored
    // order the bearing would be 179 and both answers would swap.
    EXPECT_EQ(Check(180, {100, 100}, {100, 0}), 1) << "southwards against it";
    EXPECT_EQ(generator->wrongWayCount, 1);
    EXPECT_EQ(fakemap_HeldUseCases(), 0);
    // The direct shape call and the two checks make three lookups, each reading the current link
    // and the one after it.
    EXPECT_EQ(fakemap_Registrations(), 6) << "one use case for each of two links, each time";

    // On the plan's last link the stored order stays.
    generator->planLinkIndex = 2;
    EXPECT_EQ(generator->GetCurrentLinkShape(points), 1);
    EXPECT_EQ(points, std::vector<POINT>({{100, 200}, {300, 200}}));
    // A link stored in the driving order stays so.
    generator->planLinkIndex = 0;
    EXPECT_EQ(generator->GetCurrentLinkShape(points), 1);
    EXPECT_EQ(points, std::vector<POINT>({{0, 0}, {100, 0}}));
}

TEST_F(WrongWayOnLink, AMissingShapeTestsNothing)
{
    // One more counted position would make 5, a start would make 0, so 4 shows that nothing was
    // counted.
    generator->wrongWayCount = 4;
    ids[1] = 99;  // the current link is not in the map
    EXPECT_EQ(Check(180, {100, 100}, {100, 0}), 0);
    EXPECT_EQ(generator->wrongWayCount, 4);
    ids[1] = 22;
    // The current link is found again, but without the following link's shape its driving
    // direction cannot be settled, and the position is not tested.
    ids[2] = 98;  // nor the following one
    EXPECT_EQ(Check(180, {100, 100}, {100, 0}), 0);
    EXPECT_EQ(generator->wrongWayCount, 4);
    generator->planLinkIndex = 5;  // outside the plan
    EXPECT_EQ(Check(180, {100, 100}, {100, 0}), 0);
    EXPECT_EQ(generator->wrongWayCount, 4);
    EXPECT_EQ(fakemap_HeldUseCases(), 0);
}

} // namespace
