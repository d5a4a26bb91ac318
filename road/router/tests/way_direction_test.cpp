// Directions of the way descriptions: the classification by the ten
// thresholds, the fork rule's keep and bear, the threshold setters, turn
// angles measured about 50 units from the junction, T-junctions and
// successors at equal angles.
#include "road/router/tests/way_desc_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr int16_t kConfigured[10] = {10, 68, 113, 158, 158, 203, 248, 248, 293, 350};

void configure(CWayDescLib& lib)
{
    for (int16_t k = 0; k < 10; ++k) {
        ASSERT_EQ(lib.SetDirectionAngle(k, kConfigured[k]), 1);
    }
}

TEST(WayDirection, ClassificationWithTheConfigurationDefaults)
{
    CWayDescLib lib;
    configure(lib);
    struct Case {
        int32_t angle;
        uint8_t direction;
        uint8_t dirClass;  // 99: left as it was
    };
    const Case cases[] = {{180, 6, 2}, {203, 6, 2}, {204, 7, 3},  {158, 4, 1},  {159, 6, 2},  {248, 7, 3},
                          {249, 9, 4}, {10, 11, 6}, {11, 12, 7},  {350, 10, 5}, {351, 11, 6}, {360, 11, 6},
                          {0, 11, 6},  {68, 12, 7}, {69, 3, 0},   {113, 3, 0},  {114, 4, 1},  {293, 9, 4},
                          {294, 10, 5}, {-1, 13, 99}, {361, 13, 99}};
    for (const Case& c : cases) {
        uint8_t cls = 99;
        EXPECT_EQ(lib.ClassifyAngle(c.angle, &cls), c.direction) << c.angle;
        EXPECT_EQ(cls, c.dirClass) << c.angle;
    }
    // Codes 5 and 8 come from no angle with these thresholds.
    for (int32_t a = -1; a <= 361; ++a) {
        const uint8_t d = lib.ClassifyAngle(a, nullptr);
        EXPECT_NE(d, 5) << a;
        EXPECT_NE(d, 8) << a;
    }
    // Non-ascending thresholds leave a gap with no direction.
    ASSERT_EQ(lib.SetDirectionAngle(3, 120), 1);
    ASSERT_EQ(lib.SetDirectionAngle(4, 100), 1);
    EXPECT_EQ(lib.ClassifyAngle(110, nullptr), 3);
    EXPECT_EQ(lib.ClassifyAngle(130, nullptr), 6);
}

TEST(WayDirection, ObjectDefaultsAndSetters)
{
    CWayDescLib lib;
    const int16_t defaults[10] = {10, 68, 113, 158, 158, 190, 248, 248, 293, 350};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(lib.GetDirectionAngles()[k], defaults[k]) << k;
    }
    EXPECT_EQ(lib.GetSplitAngles()[0], 113);
    EXPECT_EQ(lib.GetSplitAngles()[1], 248);
    struct Angle {
        int16_t index, angle;
        int32_t result;
    };
    for (const Angle& c : {Angle{10, 90, 0}, Angle{0, 361, 0}, Angle{0, -5, 0}, Angle{-1, 90, 0}, Angle{9, 360, 1},
                           Angle{0, 0, 1}}) {
        EXPECT_EQ(lib.SetDirectionAngle(c.index, c.angle), c.result) << c.index << " " << c.angle;
    }
    EXPECT_EQ(lib.GetDirectionAngles()[9], 360);
    EXPECT_EQ(lib.GetDirectionAngles()[0], 0);
    struct Split {
        uint16_t first;
        int16_t second;
        int32_t result;
    };
    for (const Split& c : {Split{181, 200, 0}, Split{100, 179, 0}, Split{100, 361, 0}, Split{180, 180, 1}}) {
        EXPECT_EQ(lib.SetSplitAngles(c.first, c.second), c.result) << c.first << " " << c.second;
    }
    EXPECT_EQ(lib.GetSplitAngles()[0], 180);
    EXPECT_EQ(lib.GetSplitAngles()[1], 180);

    // The edge builder reads its first angle as unsigned.
    ShapeRouter router(&lib);
    CCompositeEdge builder(&router);
    for (const auto& [first, second, result] :
         {std::tuple{180, 180, 1}, {0, 360, 1}, {181, 200, 0}, {100, 179, 0}, {0, 361, 0}, {-1, 200, 0}}) {
        EXPECT_EQ(builder.SetSplitAngles(static_cast<int16_t>(first), static_cast<int16_t>(second)), result)
            << first << " " << second;
    }
    EXPECT_EQ(builder.GetSplitAngles()[0], 0);
    EXPECT_EQ(builder.GetSplitAngles()[1], 360);
}

TEST(WayDirection, KeepAndBearAtTwoWayForksWithTheTraceLine)
{
    CWayDescLib lib;
    configure(lib);
    struct Case {
        int16_t noConn, angle, side;
        uint8_t keep, direction;
    };
    const Case cases[] = {{2, 180, 1, 0, 5}, {2, 180, 1, 1, 6}, {2, 180, 0, 0, 7}, {2, 130, 0, 0, 8},
                          {3, 130, 0, 0, 4}, {2, 130, 1, 0, 4}, {2, 230, 1, 0, 5}, {2, 90, 1, 0, 3},
                          {2, 180, 2, 0, 6}, {2, 260, 0, 0, 9}};
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(lib.GetRdDirForAngle(c.noConn, c.angle, c.side, c.keep), c.direction)
            << c.noConn << " " << c.angle << " " << c.side;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "GetRdDirForAngle noConn = " + std::to_string(c.noConn) +
                                                              ", nAngle = " + std::to_string(c.angle) + " \n");
    }
}

// Route 1 -> 2 with link 1 arriving at (0, 0) from the south.
struct Junction {
    Junction()
    {
        configure(lib);
        lib.Open("/nonexistent/none", &router);
        router.shapes[1] = way_Arriving();
    }
    void Route(const std::vector<int32_t>& junction)
    {
        route = WayRoute::Plain(3);
        route.SetJunction(0, junction);
        route.Build(lib);
    }
    CWayDescLib lib;
    ShapeRouter router{&lib};
    WayRoute route;
};

TEST(WayDirection, TurnAnglesAreMeasuredAboutFiftyUnitsFromTheJunction)
{
    Junction j;
    for (int32_t a : {0, 1, 90, 179, 180, 181, 270, 359}) {
        j.router.shapes[2] = way_Ray(a);
        EXPECT_EQ(j.lib.GetTurnAngle(1, 2), a);
    }
    // Digitised toward the junction: walked backward.
    j.router.shapes[2] = {{1000, 0}, {0, 0}};
    EXPECT_EQ(j.lib.GetTurnAngle(1, 2), 90);
    // The point after which the sum exceeds 50: a bend at 40 does not
    // count, one at 60 does.
    j.router.shapes[2] = {{0, 0}, {40, 0}, {40, 1000}};
    EXPECT_GT(j.lib.GetTurnAngle(1, 2), 110);
    j.router.shapes[2] = {{0, 0}, {60, 0}, {60, 1000}};
    EXPECT_EQ(j.lib.GetTurnAngle(1, 2), 90);
    // A link of 50 or less is measured to its far end.
    j.router.shapes[2] = {{0, 0}, {20, 0}, {30, 20}};
    EXPECT_EQ(j.lib.GetTurnAngle(1, 2), 90 + 33);
    // No shared end point, a missing or a one-point shape: no angle.
    j.router.shapes[2] = {{5, 5}, {100, 5}};
    EXPECT_EQ(j.lib.GetTurnAngle(1, 2), -1);
    j.router.shapes[2] = {{0, 0}};
    EXPECT_EQ(j.lib.GetTurnAngle(1, 2), -1);
    EXPECT_EQ(j.lib.GetTurnAngle(1, 7), -1);
}

TEST(WayDirection, TJunctionTurnsTheEdgeIntoKindNine)
{
    struct Case {
        int32_t taken, other;
        uint8_t kind;
    };
    for (const Case& c : {Case{90, 270, 9}, Case{270, 90, 9}, Case{90, 100, 0}, Case{90, 180, 0}}) {
        Junction j;
        j.router.shapes[2] = way_Ray(c.taken);
        j.router.shapes[3] = way_Ray(c.other);
        j.Route({3, 2});
        testing::internal::CaptureStdout();
        int16_t reached = 0;
        int16_t count = 0;
        ASSERT_EQ(j.lib.GetDescCount(0, 2, &reached, &count), 1);
        std::vector<COMPOSITEEDGE>& e = j.lib.GetEdges();
        ASSERT_GE(e.size(), 2u);
        e[0].kind = 0;
        uint8_t cls = 0;
        j.lib.GetDirection(0, &cls);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(e[0].kind, c.kind) << c.taken << " " << c.other;
    }
}

TEST(WayDirection, SuccessorsAtEqualAnglesEnterTheForkOnce)
{
    // Link 3 lies on link 2's line: the second at the same angle is not
    // added, so taking it gives the plain classification.
    Junction j;
    j.router.shapes[2] = way_Ray(150);
    j.router.shapes[3] = way_Ray(150, 500);
    j.router.shapes[4] = way_Ray(230);
    struct Case {
        std::vector<int32_t> junction;
        int32_t leaving;
        uint8_t direction;
    };
    for (const Case& c : {Case{{2, 4}, 2, 4}, Case{{2, 4}, 4, 7}, Case{{2, 3}, 2, 4}, Case{{2, 3}, 3, 4}}) {
        j.Route(c.junction);
        j.route.classes = {3, 3, 3};
        j.route.successorClasses[0] = {3, 3};
        j.route.Build(j.lib);
        ROUTESECTION r;
        r.lastLinkIndex = 0;
        testing::internal::CaptureStdout();
        j.lib.DecideFork(1, c.leaving, r);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(r.direction, c.direction) << c.leaving;
    }
    // With a link at equal angle dropped, the taken link 3 is not in the set.
    j.route.links = {1, 3, 5};
    j.Route({2, 3});
    j.route.links = {1, 3, 5};
    j.route.Build(j.lib);
    ROUTESECTION r;
    testing::internal::CaptureStdout();
    j.lib.DecideFork(1, 3, r);
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.direction, 4);
    EXPECT_NE(trace.find("noConn = 2, nAngle = 150"), std::string::npos);
}

TEST(WayDirection, JunctionLinksAndSignificance)
{
    Junction j;
    j.Route({2, 3});
    int32_t n = 0;
    int32_t links[15] = {};
    EXPECT_EQ(j.lib.GetJunctionLinks(1, 3, -1, &n, links), 1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(links[1], 3);
    EXPECT_EQ(j.lib.GetJunctionLinks(1, 9, -1, &n, links), 0);
    EXPECT_EQ(j.lib.GetJunctionLinks(8, 2, -1, &n, links), 0);
    EXPECT_EQ(j.lib.GetJunctionLinks(1, 2, 3, &n, links), 0);
    // Two successors of the own class or below: significant; one below and
    // the same class after: not; the last link never.
    j.route.successorClasses[0] = {3, 3};
    j.route.Build(j.lib);
    EXPECT_EQ(j.lib.IsJunctionSignificant(1), 1);
    j.route.successorClasses[0] = {3, 5};
    j.route.Build(j.lib);
    EXPECT_EQ(j.lib.IsJunctionSignificant(1), 0);
    j.route.classes[1] = 4;
    j.route.Build(j.lib);
    EXPECT_EQ(j.lib.IsJunctionSignificant(1), 1);
    EXPECT_EQ(j.lib.IsJunctionSignificant(3), 0);
    EXPECT_EQ(j.lib.IsJunctionSignificant(42), 0);
}

TEST(WayDirection, SixteenSuccessorsExamineFifteen)
{
    Junction j;
    std::vector<int32_t> junction;
    for (int32_t k = 0; k < 16; ++k) {
        junction.push_back(10 + k);
        j.router.shapes[10 + k] = way_Ray(100 + 4 * k);
    }
    j.route = WayRoute::Plain(2);
    j.route.links = {1, 25};
    j.route.SetJunction(0, junction);
    j.route.Build(j.lib);
    int32_t n = 0;
    int32_t links[15] = {};
    // The 16th successor is still a successor, but is not copied.
    EXPECT_EQ(j.lib.GetJunctionLinks(1, 25, 0, &n, links), 1);
    EXPECT_EQ(n, 16);
    EXPECT_EQ(links[14], 24);
}

}  // namespace
