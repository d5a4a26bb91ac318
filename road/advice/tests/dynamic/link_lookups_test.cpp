// Link names and shapes looked up in the routing theme through the map data
// reader (its fake here).
#include "road/advice/tests/drive_route.h"
#include "road/advice/tests/dynamic/fake_map_reader.h"

#include <gtest/gtest.h>

namespace {

// The fake map outlives a single test, so it is emptied before each one; the counts checked below
// then come from that test's own lookups.
class LinkLookups : public ::testing::Test {
protected:
    void SetUp() override { fakemap_Clear(); }

    drive::SampleGenerator generator;
};

TEST_F(LinkLookups, NamesTrimmedAndBlankNamesLeaveTheText)
{
    fakemap_AddLink(drive::kTheme, 1, "  High Street ", {{{0, 0}, {10, 0}}});
    fakemap_AddLink(drive::kTheme, 2, "   ", {{{0, 0}, {10, 0}}});
    // The id exists, but under a theme the generator does not use, so the lookup has to fail on
    // the theme alone.
    fakemap_AddLink("other", 3, "Elsewhere", {{{0, 0}, {10, 0}}});

    std::string name = "before";
    generator->GetLinkName(1, name);
    EXPECT_EQ(name, "High Street");
    name = "before";
    generator->GetLinkName(2, name);
    EXPECT_EQ(name, "before") << "a name of blanks";
    generator->GetLinkName(3, name);
    EXPECT_EQ(name, "before") << "a link of another theme";
    generator->GetLinkName(99, name);
    EXPECT_EQ(name, "before") << "a link the map does not hold";
    // Names are asked without a registered use case, for each id's own
    // city.
    EXPECT_EQ(fakemap_Registrations(), 0);
    // Four lookups were made above, each with city -1, and the two that found no link count as
    // well.
    EXPECT_EQ(fakemap_NameQueryCities(), std::vector<int32_t>(4, -1));
}

TEST_F(LinkLookups, ShapesOfAllPartsReplaceTheVector)
{
    fakemap_AddLink(drive::kTheme, 7, "Two parts",
                    {{{0, 0}, {10, 0}, {20, 5}}, {{30, 5}, {40, 5}, {50, -5}, {60, -5}}});
    // Nine old points against the seven expected: appending would leave sixteen, and overwriting
    // in place would leave two stale ones at the end.
    std::vector<POINT> points = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}};
    EXPECT_EQ(generator->GetLinkShape(7, points), 1);
    const std::vector<POINT> expected = {{0, 0}, {10, 0}, {20, 5}, {30, 5}, {40, 5}, {50, -5}, {60, -5}};
    EXPECT_EQ(points, expected);
    EXPECT_EQ(fakemap_Registrations(), 1) << "one use case a call";
    EXPECT_EQ(fakemap_HeldUseCases(), 0);
}

TEST_F(LinkLookups, MissingLinksGiveNoPointsAndHoldNoUseCase)
{
    fakemap_AddLink("other", 7, "", {{{0, 0}, {10, 0}}});
    std::vector<POINT> points = {{1, 2}};
    for (int i = 0; i < 5; ++i) {
        // Repeated so that a use case kept on the failure path would add up: five registrations
        // must end with none held.
        EXPECT_EQ(generator->GetLinkShape(7, points), -3);
    }
    // On failure the caller's old points stay, unlike the success case, which replaces them.
    EXPECT_EQ(points, std::vector<POINT>({{1, 2}}));
    EXPECT_EQ(fakemap_Registrations(), 5);
    EXPECT_EQ(fakemap_HeldUseCases(), 0);
}

} // namespace
