// The router's and the map matcher's map-data callbacks over a scripted
// map data reader: the use-case renewal, shapes, names, link attributes and
// the roads near a point.
#include "road/navigator/RouterCallbacks.h"
#include "road/navigator/CRoutePlan.h"
#include "road/navigator/tests/guidance/guidance_fakes.h"

#include <gtest/gtest.h>

namespace {

class Callbacks : public ::testing::Test {
protected:
    void SetUp() override { fakes_Reset(); }
};

TEST_F(Callbacks, UseCaseRenewedAfterFiftyOneRequests)
{
    fakes().shapes[5] = {{0, 0}, {10, 0}};
    fakes().nextUseCase = 5;
    int16_t count = 0;
    tagVERTEX* points = nullptr;
    for (int k = 0; k < 51; ++k) {
        ASSERT_EQ(router_shape_callback(5, &count, &points), 1);
    }
    // The first request renews use case 0 (none) without releasing id 0,
    // which another client of the reader holds; the 51st still uses the
    // new one.
    ASSERT_EQ(fakes().registered.size(), 1u);
    const int32_t first = fakes().registered[0];
    for (const int32_t used : fakes().shapeUseCases) {
        EXPECT_EQ(used, first);
    }
    EXPECT_TRUE(fakes().released.empty());
    // The 52nd releases it and registers a new one; the attribute and area
    // requests count under the same use case.
    ASSERT_EQ(router_shape_callback(5, &count, &points), 1);
    ASSERT_EQ(fakes().registered.size(), 2u);
    EXPECT_EQ(fakes().released, std::vector<int32_t>{first});
    EXPECT_EQ(fakes().shapeUseCases.back(), fakes().registered[1]);
    EXPECT_EQ(g_callbackUseCase, fakes().registered[1]);
    EXPECT_EQ(g_callbackRequests, 1);
    int16_t attribute = 0;
    router_link_attribute_callback(5, &attribute);
    EXPECT_EQ(g_callbackRequests, 2);
}

TEST_F(Callbacks, ShapesAreCopiesAndUnknownIdsLeaveTheOutputs)
{
    fakes().shapes[7] = {{1, 2}, {3, 4}, {5, 6}};
    int16_t count = -9;
    tagVERTEX sentinel{};
    tagVERTEX* points = &sentinel;
    EXPECT_EQ(router_shape_callback(8, &count, &points), 0);
    EXPECT_EQ(count, -9);
    EXPECT_EQ(points, &sentinel);

    ASSERT_EQ(router_shape_callback(7, &count, &points), 1);
    ASSERT_EQ(count, 3);
    // The reader's record is gone with its next request: the points stay
    // readable (ASan would see a pointer into the record).
    int16_t other = 0;
    tagVERTEX* unused = nullptr;
    router_shape_callback(8, &other, &unused);
    EXPECT_EQ(points[0].x, 1);
    EXPECT_EQ(points[2].y, 6);

    // The matcher's signature over the same body.
    tagVERTEX* vertices = nullptr;
    EXPECT_EQ(router_mm_shape_callback(7, &count, vertices), 1);
    EXPECT_EQ(vertices[1].x, 3);
}

TEST_F(Callbacks, NamesFollowTheirLinks)
{
    struct Case {
        std::map<int32_t, std::string> names;
        std::vector<std::string> expected;
        size_t requests;
    };
    const std::vector<Case> cases = {
        {{{1, "A 1"}, {2, "B 2"}, {3, "C 3"}}, {"A 1", "B 2", "C 3"}, 1},
        {{}, {"", "", ""}, 1},
        // The reader leaves out link 2's name: each link is asked alone.
        {{{1, "A 1"}, {3, "C 3"}}, {"A 1", "", "C 3"}, 4},
        {{{3, "C 3"}}, {"", "", "C 3"}, 4},
    };
    for (const Case& c : cases) {
        fakes_Reset();
        fakes().names = c.names;
        int32_t links[3] = {1, 2, 3};
        RVXSTRING texts[3];
        texts[1].Set("old");
        RVXSTRING* array = texts;
        EXPECT_EQ(router_name_callback(3, links, &array), 1);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_STREQ(texts[k].c_str(), c.expected[k].c_str()) << k;
        }
        EXPECT_EQ(fakes().nameRequests.size(), c.requests);
    }
}

TEST_F(Callbacks, LinkAttribute)
{
    fakes().attributes[4] = 3;
    int16_t value = -1;
    EXPECT_EQ(router_link_attribute_callback(4, &value), 1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(router_link_attribute_callback(5, &value), 1);
    EXPECT_EQ(value, 0);
}

TEST_F(Callbacks, AreaQueryOrdersByTheNearerEnd)
{
    // Roads 11, 12, 13 end 40, 10 and 25 from (0, 0); 14 ties with 13.
    fakes().shapes = {{11, {{40, 0}, {100, 0}}},
                      {12, {{500, 0}, {0, 10}}},
                      {13, {{0, 25}, {0, 90}}},
                      {14, {{25, 0}, {0, 300}}}};
    struct Case {
        std::vector<int32_t> found;
        std::set<int32_t> roads;
        int capacity;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {{11, 12, 13}, {11, 12, 13}, 2, {12, 13}},
        {{11, 12, 13}, {11, 12, 13}, 30, {12, 13, 11}},
        {{14, 13, 12}, {12, 13, 14}, 30, {12, 14, 13}},
        {{13, 14}, {12, 13, 14}, 30, {13, 14}},
        {{11, 12, 13}, {11, 13}, 30, {13, 11}},
        {{11, 12}, {11, 12}, 0, {}},
        // The count is taken as 16 bits: 65538 is 2.
        {{11, 12, 13}, {11, 12, 13}, 65538, {12, 13}},
    };
    for (const Case& c : cases) {
        fakes().searchFound = c.found;
        fakes().roads = c.roads;
        int count = c.capacity;
        int links[30] = {};
        ASSERT_EQ(router_area_query_callback(0, 0, 100, &count, links), 1);
        EXPECT_EQ(std::vector<int>(links, links + count), c.expected);
    }
    EXPECT_EQ(fakes_Calls("SearchObjects").front(), "SearchObjects 0 0 100 255");
}

TEST_F(Callbacks, AreaQueryFallsBackToNamedObjects)
{
    fakes().shapes = {{21, {{0, 30}, {0, 60}}}, {22, {{0, 20}, {0, 70}}}, {23, {{5, 0}, {9, 9}}}};
    fakes().searchFound = {21, 22, 23};
    fakes().featureCodes = {{21, 7}, {22, 8}};
    fakes().enabledCodes = {7, 8};
    int count = 30;
    int links[30] = {};
    ASSERT_EQ(router_area_query_callback(0, 0, 50, &count, links), 1);
    EXPECT_EQ(std::vector<int>(links, links + count), (std::vector<int>{22, 21}));

    // Nothing passes either test: no candidate, still a search.
    fakes().enabledCodes.clear();
    count = 30;
    EXPECT_EQ(router_area_query_callback(0, 0, 50, &count, links), 1);
    EXPECT_EQ(count, 0);

    // A search that does not run.
    fakes().searchResult = 0;
    count = 30;
    EXPECT_EQ(router_area_query_callback(0, 0, 50, &count, links), 0);
    EXPECT_EQ(count, 30);
}

TEST_F(Callbacks, MatcherSegmentsOverTheAreaQuery)
{
    fakes().shapes = {{31, {{-40, -40}, {-40, 0}}}, {32, {{-45, -45}, {0, 0}}}};
    fakes().roads = {31, 32};
    fakes().searchFound = {31, 32};
    int16_t count = 1;
    uint32_t ids[4] = {};
    const int32_t x = -40;
    EXPECT_EQ(router_mm_segments_callback(static_cast<uint32_t>(x), static_cast<uint32_t>(x), 99, &count, ids), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ids[0], 31u);
    EXPECT_EQ(fakes_Calls("SearchObjects").front(), "SearchObjects -40 -40 99 255");
}

} // namespace
