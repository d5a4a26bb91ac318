// The dynamic advice's parts: the announcement due for a record, the record
// of a link, combined records, the distance to the leg's ends, the updates
// at the leg's edges and on new links, and the results of the advice for a
// matched position.
#include "road/advice/tests/drive_route.h"
#include "road/advice/tests/dynamic/fake_map_reader.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

ROUTESECTION covering(uint16_t first, int16_t last, uint8_t manoeuvre, uint8_t direction, int32_t length = 500)
{
    ROUTESECTION r = advice_Section(manoeuvre, 0, direction, "", "", length);
    r.firstLinkIndex = first;
    r.lastLinkIndex = last;
    return r;
}

// Announcements with the final one within 25 m and the middle one within
// 80 m, over the sample templates.
class Announcements : public ::testing::Test {
protected:
    void SetUp() override
    {
        generator->wayDescriptions = {covering(0, 0, 0, 0),       covering(0, 2, 0, 3),  covering(3, 5, 0, 9),
                                      covering(6, 6, 0, 4, 20),   covering(7, 9, 0, 1)};
        generator->nearDistance = 25;
        generator->farDistance = 80;
    }

    struct Said {
        int32_t kind;
        std::string text;
        int32_t stage;
    };

    Said At(int16_t record, int32_t distance)
    {
        generator->currentAdviceIndex = record;
        ADVICEINFO advice;
        advice.distance = distance;
        Said said{-1, "", 0};
        generator->AnnounceAdvice(said.text, advice, said.kind);
        said.stage = generator->announceStage;
        return said;
    }

    drive::SampleGenerator generator;
};

TEST_F(Announcements, OnceEachOnTheWayToTheManoeuvre)
{
    // Record 2: a left turn.
    const std::pair<int32_t, int32_t> expected[] = {{300, 1}, {200, -1}, {90, -1}, {80, 2}, {60, -1},
                                                    {30, -1}, {25, 3},   {10, -1}, {5, -1}};
    for (const auto& [d, kind] : expected) {
        EXPECT_EQ(At(2, d).kind, kind) << d;
    }
    EXPECT_EQ(generator->announceStage, 3);

    // First seen within the middle distance: the middle one at once.
    generator->announceStage = 0;
    const Said said = At(2, 60);
    EXPECT_EQ(said.kind, 2);
    EXPECT_EQ(said.stage, 2);
}

TEST_F(Announcements, AtTheFarDistance)
{
    generator->announceStage = 2;
    EXPECT_EQ(At(2, 80).kind, -1) << "after the middle one: nothing";
    generator->announceStage = 3;
    const Said said = At(2, 80);
    EXPECT_EQ(said.kind, 1) << "after the final one: a new far one";
    EXPECT_EQ(said.stage, 1);
    EXPECT_EQ(said.text.substr(0, 5), "1052:");
}

TEST_F(Announcements, KindsOfTheFarAnnouncement)
{
    generator->announceStage = 0;
    EXPECT_EQ(At(1, 300).kind, 0) << "the first manoeuvre of the route";
    generator->announceStage = 0;
    EXPECT_EQ(At(2, 300).kind, 1);
    generator->announceStage = 0;
    const Said destination = At(4, 300);
    EXPECT_EQ(destination.kind, 4);
    EXPECT_EQ(destination.text.substr(0, 10), "1101:1001:");
}

TEST_F(Announcements, CombinedWithTheNextRecord)
{
    // Record 2 (left) with record 3 (bear right, 20 m).
    generator->combinedWithNext = 1;
    generator->announceStage = 1;
    Said said = At(2, 70);
    EXPECT_EQ(said.kind, 2);
    EXPECT_EQ(said.text, "1001:<" + advice_SpokenMetric(70) + ">:1052:1010:1009:1050:");
    said = At(2, 20);
    EXPECT_EQ(said.kind, 3);
    EXPECT_EQ(said.text, "1052:1010:1009:1050:");
    EXPECT_EQ(said.stage, 3);
    EXPECT_EQ(At(2, 10).kind, -1);
    // The distance grows again into the middle zone: the combined middle
    // text once more.
    said = At(2, 50);
    EXPECT_EQ(said.kind, 2);
    EXPECT_EQ(said.stage, 2);
    EXPECT_EQ(At(2, 40).kind, -1);
    // Combined texts only within the far distance.
    generator->announceStage = 0;
    said = At(2, 300);
    EXPECT_EQ(said.kind, 1);
    EXPECT_EQ(said.text.find("1010"), std::string::npos);
}

TEST_F(Announcements, RecordsOfLinks)
{
    // The start record is passed over though its range holds link 0.
    EXPECT_EQ(generator->FindAdviceOfLink(0), 1);
    EXPECT_EQ(generator->FindAdviceOfLink(2), 1);
    EXPECT_EQ(generator->FindAdviceOfLink(6), 3);
    EXPECT_EQ(generator->FindAdviceOfLink(9), 4);
    EXPECT_EQ(generator->FindAdviceOfLink(10), -1);
    // A first record with a code is no start record.
    generator->wayDescriptions[0] = covering(0, 0, 0, 6);
    EXPECT_EQ(generator->FindAdviceOfLink(0), 0);
    generator->wayDescriptions.clear();
    EXPECT_EQ(generator->FindAdviceOfLink(0), -1);
}

TEST_F(Announcements, CombinedRecords)
{
    struct Case {
        const char* what;
        ROUTESECTION first;
        ROUTESECTION second;
        int16_t combinedDistance;
        int32_t combined;
    };
    const Case cases[] = {
        {"two turns 20 m apart", covering(0, 1, 0, 3), covering(2, 2, 0, 9, 20), 50, 1},
        {"the second as long as the distance", covering(0, 1, 0, 3), covering(2, 2, 0, 9, 50), 50, 1},
        {"the second longer", covering(0, 1, 0, 3), covering(2, 2, 0, 9, 51), 50, 0},
        {"a negative distance compares unsigned", covering(0, 1, 0, 3), covering(2, 2, 0, 9, 90000), -1, 1},
        {"straight on first", covering(0, 1, 0, 6), covering(2, 2, 0, 9, 20), 50, 0},
        {"straight on second", covering(0, 1, 0, 3), covering(2, 2, 0, 6, 20), 50, 0},
        {"a via point first", covering(0, 1, 16, 3), covering(2, 2, 0, 9, 20), 50, 0},
        {"a via point second", covering(0, 1, 0, 3), covering(2, 2, 16, 2, 20), 50, 0},
        {"the destination second", covering(0, 1, 0, 3), covering(2, 2, 0, 1, 20), 50, 0},
        {"a roundabout first", covering(0, 1, 17, 3), covering(2, 2, 0, 9, 20), 50, 0},
        {"a roundabout second", covering(0, 1, 0, 3), covering(2, 2, 17, 9, 20), 50, 0},
        {"a U-turn first", covering(0, 1, 0, 11), covering(2, 2, 0, 9, 20), 50, 0},
        {"a U-turn second", covering(0, 1, 0, 3), covering(2, 2, 0, 11, 20), 50, 0},
    };
    for (const Case& c : cases) {
        generator->wayDescriptions = {c.first, c.second};
        generator->combinedActionDistance = c.combinedDistance;
        generator->combinedIndex = -1;
        generator->combinedWithNext = 0;
        EXPECT_EQ(generator->CheckCombinedWithNext(0), c.combined) << c.what;
        EXPECT_EQ(generator->combinedIndex, c.combined ? 1 : -1) << c.what;
        EXPECT_EQ(generator->combinedWithNext, c.combined) << c.what;
    }
    EXPECT_EQ(generator->CheckCombinedWithNext(1), 0) << "the last record";
}

// The generator on a route of the layout over the fake map.
class OnRoute : public ::testing::Test {
protected:
    void Use(const drive::RouteLayout& layout)
    {
        fakemap_Clear();
        std::vector<int32_t> ids;
        for (size_t i = 0; i < layout.links.size(); ++i) {
            ids.push_back(201 + static_cast<int32_t>(i));
            fakemap_AddLink(drive::kTheme, ids.back(), layout.links[i].name, {layout.links[i].points});
        }
        route = std::make_unique<drive::Route>(layout, ids);
        ASSERT_EQ(ADVICEGEN_InitPathPlans(&route->Plan()), 1);
        std::vector<ROUTESECTION> records = route->Records(0);
        for (const ROUTESECTION& r : route->Records(1)) {
            records.push_back(r);
        }
        int16_t count = static_cast<int16_t>(records.size());
        ASSERT_EQ(ADVICEGEN_GenerateAdvices(records.data(), &count, 0), 1);
    }

    drive::Step Fix(int32_t s, bool againstRoute = false)
    {
        return drive::Advise(route->FixAt(s, 45.0F, againstRoute), s);
    }

    drive::SampleGenerator generator;
    std::unique_ptr<drive::Route> route;
};

TEST_F(OnRoute, DistanceToTheLegsEnds)
{
    Use(drive::EightLinkRoute());
    CAdviceGenerator& g = *generator;
    // The first leg runs from (10000, 10000) to the via point (11300, 10500).
    g.planLinkIndex = 0;
    EXPECT_EQ(g.DistanceToLegEnds(10030, 10040), 50) << "on the first link: to the start";
    g.planLinkIndex = 3;
    EXPECT_EQ(g.DistanceToLegEnds(11300, 10549), 49) << "on the last link: to the end";
    g.planLinkIndex = 2;
    EXPECT_EQ(g.DistanceToLegEnds(10000, 10100), 100) << "elsewhere the nearer";
    EXPECT_EQ(g.DistanceToLegEnds(11300, 10400), 100);
    EXPECT_EQ(g.DistanceToLegEnds(80000, 10500), 32767) << "far off: held to 16 bits";
    g.planLinkIndex = 0;
    EXPECT_EQ(g.DistanceToLegEnds(10000 - 40000, 10000), 32767);

    // Without end-shape points, and with a count that is no count.
    int16_t counts[2] = {0, 0};
    g.currentPlan.endShapeCounts = counts;
    EXPECT_EQ(g.DistanceToLegEnds(10500, 10500), -7936);
    counts[0] = -3;
    EXPECT_EQ(g.DistanceToLegEnds(10500, 10500), -7936);
    g.currentPlan.startShapeCounts = counts;
    counts[0] = 0;
    EXPECT_EQ(g.DistanceToLegEnds(10500, 10500), -7936);
}

TEST_F(OnRoute, EdgeShapesThatDoNotProject)
{
    Use(drive::EightLinkRoute());
    CAdviceGenerator& g = *generator;
    g.currentAdviceIndex = 1;
    g.planLinkIndex = 0;
    const tagGPSMATCHEDINFO fix = route->FixAt(100, 45.0F);
    ADVICEINFO advice;
    EXPECT_EQ(g.UpdateAdviceAtLegEdge(fix, advice, 45), 1);

    // A start part of one point, of a negative count, and no current leg.
    const POINT one[1] = {{10000, 10000}};
    const POINT* starts[2] = {one, one};
    int16_t counts[2] = {1, 1};
    g.currentPlan.startShapes = starts;
    g.currentPlan.startShapeCounts = counts;
    EXPECT_EQ(g.UpdateAdviceAtLegEdge(fix, advice, 45), 0);
    counts[0] = -5;
    EXPECT_EQ(g.UpdateAdviceAtLegEdge(fix, advice, 45), 0);
    EXPECT_TRUE(g.shapePoints.empty());
    counts[0] = 0;
    EXPECT_EQ(g.UpdateAdviceAtLegEdge(fix, advice, 45), 0);
    g.currentPlanIndex = -1;
    EXPECT_EQ(g.UpdateAdviceAtLegEdge(fix, advice, 45), 0);
    g.currentPlanIndex = 0;
    // Not on an edge link: nothing to do.
    g.planLinkIndex = 1;
    EXPECT_EQ(g.UpdateAdviceAtLegEdge(fix, advice, 45), 1);
}

TEST_F(OnRoute, ANewRecordStartsItsAnnouncementsAgain)
{
    Use(drive::EightLinkRoute());
    CAdviceGenerator& g = *generator;
    g.planLinkIndex = 1;
    g.routeLinkIndex = 1;
    g.currentAdviceIndex = 1;
    g.previousAdviceIndex = 1;
    g.announceStage = 2;
    ADVICEINFO advice;
    g.UpdateAdviceOnNewLink(advice, 300, 45);
    EXPECT_EQ(g.announceStage, 2) << "the same record";
    EXPECT_EQ(advice.distance, 300);
    EXPECT_EQ(advice.adviceCode, 3);
    EXPECT_EQ(g.currentAdviceCode, 3);
    g.previousAdviceIndex = 0;
    g.UpdateAdviceOnNewLink(advice, 300, 45);
    EXPECT_EQ(g.announceStage, 0) << "another record";
}

TEST_F(OnRoute, Results)
{
    Use(drive::EightLinkRoute());
    CAdviceGenerator& g = *generator;
    // Off the route: the cleared advice.
    tagGPSMATCHEDINFO off = route->FixAt(100, 45.0F);
    off.segmentId = 999;
    drive::Step step = drive::Advise(off, 100);
    EXPECT_EQ(step.result, 1);
    EXPECT_EQ(step.code, -1);
    EXPECT_EQ(step.distance, 0);

    // On the first link but off its start part.
    tagGPSMATCHEDINFO before = route->FixAt(0, 45.0F);
    before.x -= 500;
    step = drive::Advise(before, 0);
    EXPECT_EQ(step.result, 0);
    EXPECT_EQ(step.code, -1);

    // A link of the second leg: that leg is located, the first leg's link
    // search goes on from the entry link.
    step = Fix(2400);
    EXPECT_EQ(step.result, 8);
    EXPECT_EQ(step.index, 6);
    EXPECT_EQ(g.currentPlanIndex, 1);
    EXPECT_EQ(g.planLinkIndex, 0);
    EXPECT_EQ(Fix(2410).result, 1);
    EXPECT_EQ(g.planLinkIndex, 2);

    // At the destination: 6, the leg and its records kept.
    EXPECT_EQ(Fix(3525).result, 6);
    EXPECT_EQ(g.currentPlanIndex, 1);
    EXPECT_EQ(g.wayDescriptions.size(), 6U);
    EXPECT_EQ(fakemap_HeldUseCases(), 0);
}

TEST_F(OnRoute, ViaPointReachedOffTheRoute)
{
    Use(drive::EightLinkRoute());
    CAdviceGenerator& g = *generator;
    EXPECT_EQ(Fix(1780).result, 1);
    EXPECT_EQ(g.nearLegEnd, 1);
    // Within the via point's near zone, matched to no link of the route.
    tagGPSMATCHEDINFO off = route->FixAt(1785, 45.0F);
    off.segmentId = 999;
    const drive::Step step = drive::Advise(off, 1785);
    EXPECT_EQ(step.result, 7);
    EXPECT_EQ(step.index, 0);
    EXPECT_EQ(g.currentPlanIndex, 1);
    EXPECT_TRUE(g.wayDescriptions.empty());
    EXPECT_EQ(g.currentAdviceIndex, -1);
}

TEST_F(OnRoute, ALinkFoundAtTheSearchStartIsSearchedAgainFromTheLegsStart)
{
    Use(drive::EightLinkRoute());
    CAdviceGenerator& g = *generator;
    // A leg over links 5, 6, 5, 7 (no shapes: edge links give 0).
    const int32_t ids[4] = {5, 6, 5, 7};
    const int32_t lengths[4] = {100, 100, 100, 100};
    g.currentPlan.linkIds = ids;
    g.currentPlan.linkLengths = lengths;
    g.currentPlan.linkCount = 4;
    const auto matched = [&](int16_t from, int32_t id) {
        g.planLinkIndex = from;
        tagGPSMATCHEDINFO fix{};
        fix.segmentId = id;
        fix.speed = std::bit_cast<int32_t>(45.0F);
        ADVICEINFO advice;
        std::string text;
        int16_t index = -1;
        int32_t kind = -1;
        g.GetDynamicAdvice(fix, advice, text, index, kind);
        return g.planLinkIndex;
    };
    EXPECT_EQ(matched(3, 5), 0) << "found at the start (2): searched from 0";
    EXPECT_EQ(matched(1, 7), 3) << "found after the start";
    EXPECT_EQ(matched(1, 5), 0);
    EXPECT_EQ(matched(-1, 6), 1) << "no link yet: from 0";
}

TEST_F(OnRoute, TheWrongWayWatchedFarFromTheLegsEnds)
{
    Use(drive::LongLegRoute());
    // 34.5 km along the first link of a 40 km leg, driving back.
    for (int n = 1; n <= 6; ++n) {
        const drive::Step step = Fix(34500 - 10 * n, true);
        EXPECT_EQ(step.result, 1) << n;
        EXPECT_EQ(step.text == "1095", n == 5) << n << ": " << step.text;
        EXPECT_EQ(step.code, n == 6 ? 34 : 1) << n;
        EXPECT_EQ(step.distance, n == 6 ? 0 : 40000 - (34500 - 10 * n)) << n;
    }
    EXPECT_EQ(generator->wrongWayCount, 6);
    // Driving on along the route.
    Fix(34500);
    EXPECT_EQ(generator->wrongWayCount, 0);

    // Not within 49 m of the leg's start, from 50 m on.
    for (int n = 0; n < 6; ++n) {
        Fix(49, true);
    }
    EXPECT_EQ(generator->wrongWayCount, 0);
    Fix(50, true);
    EXPECT_EQ(generator->wrongWayCount, 1);
}

} // namespace
