// The route progress over the scripted router and advice generator: the
// chunks of way descriptions, the advice texts, the junction points and
// the road name without a route.
#include "road/navigator/CDynRouteInfo.h"
#include "road/navigator/tests/guidance/guidance_fakes.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

class DynRoute : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakes_Reset();
        ids.resize(400);
        lengths.assign(400, 100);
        times.assign(400, 10);
    }
    int16_t Init(CDynRouteInfo& info, int32_t links)
    {
        return info.Init(3, links, ids.data(), lengths.data(), times.data(), nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, 2, nullptr, nullptr);
    }
    static tagGPSMATCHEDINFO At(int32_t link)
    {
        tagGPSMATCHEDINFO m{};
        m.segmentId = link;
        m.x = 1;
        m.y = 2;
        return m;
    }
    std::vector<int32_t> ids, lengths, times;
};

TEST_F(DynRoute, FirstChunkAndTheWindows)
{
    struct Case {
        int32_t links;
        std::set<int32_t> emptyFrom;
        std::vector<std::pair<int16_t, int16_t>> windows;
        int16_t nextFirst;
        int16_t chunk;
    };
    const std::vector<Case> cases = {
        {30, {}, {{0, 29}}, 30, 50},
        {120, {}, {{0, 50}}, 51, 50},
        // A chunk without records widens the next one.
        {120, {0}, {{0, 50}}, 51, 100},
        // Widened past the route it is held to the link count.
        {60, {0}, {{0, 50}}, 51, 60},
    };
    for (const Case& c : cases) {
        fakes_Reset();
        fakes().emptyFrom = c.emptyFrom;
        CDynRouteInfo info;
        EXPECT_EQ(info.chunkSize, 50);
        ASSERT_EQ(Init(info, c.links), 1);
        EXPECT_EQ(fakes().wayDescWindows, c.windows) << c.links;
        EXPECT_EQ(info.nextChunkFirst, c.nextFirst);
        EXPECT_EQ(info.chunkSize, c.chunk);
        EXPECT_EQ(fakes_Calls("ADVICEGEN_InitPathPlans"), std::vector<std::string>{
                                                               "ADVICEGEN_InitPathPlans " + std::to_string(c.links) +
                                                               " 2"});
    }
}

TEST_F(DynRoute, ChunkWideningStaysInsideTheRoute)
{
    // Every range from index 0 gives no record: the window grows by 50 up
    // to the route's last link, never past it nor below zero.
    fakes().emptyFrom = {0};
    CDynRouteInfo info;
    ASSERT_EQ(Init(info, 400), 1);
    for (int k = 0; k < 12; ++k) {
        info.nextChunkFirst = 0;
        info.FetchWayDescriptions();
    }
    for (const auto& [first, last] : fakes().wayDescWindows) {
        EXPECT_EQ(first, 0);
        EXPECT_GE(last, 0);
        EXPECT_LE(last, 399);
    }
    EXPECT_EQ(fakes().wayDescWindows.back().second, 399);
    EXPECT_EQ(info.chunkSize, 400);
}

TEST_F(DynRoute, WithoutLinksNoRoute)
{
    CDynRouteInfo info;
    EXPECT_EQ(info.Init(3, 0, ids.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, 2, nullptr, nullptr),
              0);
    EXPECT_EQ(info.Init(3, 5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, 2, nullptr, nullptr),
              0);
    EXPECT_EQ(info.linkCount, 0);
    EXPECT_TRUE(fakes().wayDescWindows.empty());
}

TEST_F(DynRoute, CodeEightFetchesOnlyAheadOfTheDescribedPart)
{
    CDynRouteInfo info;
    ASSERT_EQ(Init(info, 200), 1);
    ASSERT_EQ(info.nextChunkFirst, 51);
    fakes().advices = {{8, 40, "", 0, "A"}, {8, 60, "", 0, "A"}, {1, 61, "x:", 0, "A"}};
    // Link 40 lies in the described part: code 8 goes on as any code.
    EXPECT_EQ(info.Update(At(5)), 8);
    EXPECT_EQ(fakes().wayDescWindows.size(), 1u);
    // Link 60 lies beyond it: the next chunk from 60 on, result 0.
    EXPECT_EQ(info.Update(At(6)), 0);
    ASSERT_EQ(fakes().wayDescWindows.size(), 2u);
    EXPECT_EQ(fakes().wayDescWindows[1], (std::pair<int16_t, int16_t>{60, 110}));
    EXPECT_EQ(info.nextChunkFirst, 111);
    EXPECT_EQ(info.Update(At(7)), 1);
    EXPECT_EQ(info.GetCurrentLinkIndex(), 61);
}

TEST_F(DynRoute, AdviceTextsAndTheArrival)
{
    CDynRouteInfo info;
    ASSERT_EQ(Init(info, 30), 1);
    fakes().advices = {{1, 1, "A1:", 500, "Main"}, {1, 2, "", 400, "  "}, {6, 29, "", 5, "Main"},
                       {1, 29, "1046:", 8, "Main"}, {1, 29, "1046:", 11, "Main"}};
    std::string text, previous;
    EXPECT_EQ(info.Update(At(1)), 1);
    info.GetAdviceTexts(text, previous);
    EXPECT_EQ(text, "A1:");
    EXPECT_EQ(previous, "");
    // Handed out once: the second call gives an empty text, the same previous.
    info.GetAdviceTexts(text, previous);
    EXPECT_EQ(text, "");
    EXPECT_EQ(previous, "");
    // A road name of blanks is the unnamed text.
    EXPECT_EQ(info.Update(At(2)), 1);
    ADVICEINFO advice;
    std::string a = "a", b = "b";
    info.GetNextAdvice(&advice, a, b);
    EXPECT_STREQ(advice.roadName.c_str(), "Unnamed");
    EXPECT_STREQ(advice.nextRoadName.c_str(), "Unnamed");
    EXPECT_EQ(advice.distance, 400);
    EXPECT_EQ(a + b, "");
    // The destination: "1046:" until the advice distance exceeds 10.
    EXPECT_EQ(info.Update(At(3)), 6);
    EXPECT_EQ(info.adviceText, "1046:");
    EXPECT_EQ(info.Update(At(3)), 1);
    EXPECT_EQ(info.adviceText, "1046:");
    EXPECT_EQ(info.Update(At(3)), 1);
    EXPECT_EQ(info.adviceText, "");
    EXPECT_EQ(info.previousAdviceText, "1046:");
}

TEST_F(DynRoute, JunctionPointsAndValues)
{
    CDynRouteInfo info;
    int16_t link = -5;
    EXPECT_EQ(info.GetJunctionPoint(0, &link), 0);
    ASSERT_EQ(Init(info, 30), 1);
    ASSERT_EQ(info.wayDescCount, 3);
    // Record 0 has no section links; record 1 covers 10-19 with two.
    EXPECT_EQ(info.GetJunctionPoint(0, &link), 0);
    EXPECT_EQ(info.GetJunctionPoint(-1, &link), 0);
    EXPECT_EQ(info.GetJunctionPoint(3, &link), 0);
    EXPECT_EQ(link, -5);
    EXPECT_EQ(info.GetJunctionPoint(1, &link), 1);
    EXPECT_EQ(link, 12);
    int16_t first = 7, last = 7;
    EXPECT_EQ(info.GetAdviceValues(1, &first, &last), 0);
    EXPECT_EQ(first + last, 0);
    EXPECT_EQ(info.GetAdviceValues(2, &first, &last), 1);
    EXPECT_EQ(last, 9);
    // Reset keeps the chunk size and the advice, and resets the router's
    // way description.
    info.chunkSize = 70;
    info.Reset();
    EXPECT_EQ(info.chunkSize, 70);
    EXPECT_EQ(info.GetJunctionPoint(1, &link), 0);
    EXPECT_EQ(fakes_Calls("ROUTERLIB_ResetWayDescription").back(), "ROUTERLIB_ResetWayDescription 3");
}

TEST_F(DynRoute, RoadNameWithoutRoute)
{
    fakes().names = {{9, "Ring Road"}};
    CDynRouteInfo info;
    info.adviceText = "x";
    EXPECT_EQ(info.Update(At(9)), 1);
    EXPECT_STREQ(info.advice.roadName.c_str(), "Ring Road");
    EXPECT_EQ(info.adviceText, "");
    // Link 0 keeps a name; an unknown link gives the unnamed text.
    EXPECT_EQ(info.Update(At(0)), 0);
    EXPECT_STREQ(info.advice.roadName.c_str(), "Ring Road");
    EXPECT_EQ(info.Update(At(10)), 0);
    EXPECT_STREQ(info.advice.roadName.c_str(), "Unnamed");
    // Off the road: the tooltip text within 20 map units.
    fakes().tooltipText = "Harbour";
    fakes().tooltipResult = 1;
    EXPECT_EQ(info.UpdateRoadName(30, 40), 1);
    EXPECT_STREQ(info.advice.roadName.c_str(), "Harbour");
    EXPECT_EQ(fakes_Calls("BuildObjectTooltip").back(), "BuildObjectTooltip 30 40 20");
    fakes().tooltipText.clear();
    fakes().tooltipResult = 0;
    EXPECT_EQ(info.UpdateRoadName(30, 40), 0);
    EXPECT_STREQ(info.advice.roadName.c_str(), "Unnamed");
    info.SetSpeed(std::bit_cast<float>(std::bit_cast<int32_t>(42.5f)));
    EXPECT_FLOAT_EQ(info.GetSpeed(), 42.5f);
}

TEST_F(DynRoute, TheSpokenDistanceReplacesThePhrase)
{
    CDynRouteInfo info;
    std::string phrase = "700 1089 ";
    EXPECT_TRUE(info.GetDistancePhrase(300, phrase));
    EXPECT_EQ(phrase, "300 1089 ");
    fakes().noGenerator = true;
    EXPECT_FALSE(info.GetDistancePhrase(300, phrase));
    EXPECT_EQ(phrase, "") << "no stale ids";
}

} // namespace
