// Object locations, end points, common ends, names, the unnamed texts of the
// travel modes and the roads each mode may use, over the writer map.
#include "road/datamodel/ObjectNames.h"
#include "road/datamodel/tests/datamodel_map.h"
#include "road/datamodel/tests/datamodel_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dmmap::DataModelTest;

// Two points are equal when both coordinates are. The tests use it inside EXPECT_TRUE, which
// cannot print the points, so they stream the coordinates where a failure needs them.
bool operator==(const tagVERTEX& a, const tagVERTEX& b)
{
    return a.x == b.x && a.y == b.y;
}

// Takes over the shared map and call record unchanged. Every reading of UseCasesHandedOut starts
// the count anew, which is why the loops below can expect the same number in each round.
class ObjectNames : public DataModelTest {};

TEST_F(ObjectNames, TheLocationOfAPointLineOrPolygonIsItsPositionOrFirstShapePoint)
{
    // A use case is taken once the id is positive and the theme is named, even if the object turns
    // out not to exist, as with 9999. Id 0, a negative id and an empty theme are refused before
    // that.
    const struct {
        const char* key;  // null: the id given
        int32_t id;
        const char* theme;
        int32_t result;
        tagVERTEX point;
        int32_t useCases;
    } cases[] = {
        {"bar", 0, "pois", 1, {4005, 7003}, 1},
        // A line's first point, not its first part length and first x.
        {"via_roma", 0, "roads", 1, {1000, 1000}, 1},
        {"lake", 0, "areas", 1, {300, 200}, 1},
        {nullptr, 9999, "roads", 0, {-7, -7}, 1},
        {nullptr, 0, "roads", 0, {-7, -7}, 0},
        {nullptr, -3, "roads", 0, {-7, -7}, 0},
        {"via_roma", 0, "", 0, {-7, -7}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key != nullptr ? c.key : std::to_string(c.id));
        // No expected location has these coordinates, so finding them afterwards proves that a
        // failed call wrote nothing.
        tagVERTEX point{-7, -7};
        EXPECT_EQ(GetObjectLocation(c.key != nullptr ? Id(c.key) : c.id, c.theme, &point), c.result);
        EXPECT_TRUE(point == c.point) << point.x << "," << point.y;
        EXPECT_EQ(UseCasesHandedOut(), c.useCases);
    }
}

TEST_F(ObjectNames, EndPointsAreAppendedFirstThenLastAndIdZeroIsLookedUp)
{
    // The list starts with one point to show that the ends are added behind it: 1 + 2 gives 3, and
    // the first end stands at index 1.
    std::vector<tagVERTEX> points = {{1, 2}};
    EXPECT_EQ(GetObjectEndPoints(Id("via_roma"), "roads", &points), 1);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(points[1] == (tagVERTEX{1000, 1000}));
    EXPECT_TRUE(points[2] == (tagVERTEX{1100, 1020}));

    // A point's ends are its position; a closed ring ends where it starts.
    points.clear();
    EXPECT_EQ(GetObjectEndPoints(Id("hotel"), "pois", &points), 1);
    // Even a single point adds two entries, so callers can count on a pair for each object found.
    EXPECT_EQ(points.size(), 2u);
    EXPECT_TRUE(points.back() == (tagVERTEX{6005, 8008}));
    points.clear();
    EXPECT_EQ(GetObjectEndPoints(Id("lake"), "areas", &points), 1);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(points[0] == (tagVERTEX{300, 200}));
    EXPECT_TRUE(points[1] == (tagVERTEX{300, 200}));
    // Drops the use cases of the three successful calls, so that the next reading counts the
    // lookup of id 0 alone.
    UseCasesHandedOut();

    // Id 0 is a lookup (no such object); a negative id or no theme is none.
    points.clear();
    // Differs from GetObjectLocation, which refuses id 0 without taking a use case.
    EXPECT_EQ(GetObjectEndPoints(0, "roads", &points), 0);
    EXPECT_EQ(UseCasesHandedOut(), 1);
    EXPECT_EQ(GetObjectEndPoints(-1, "roads", &points), 0);
    EXPECT_EQ(GetObjectEndPoints(Id("via_roma"), "", &points), 0);
    EXPECT_EQ(UseCasesHandedOut(), 0);
    EXPECT_TRUE(points.empty());
}

TEST_F(ObjectNames, TheCommonEndTriesTheFirstObjectsFirstPointBeforeItsLast)
{
    const tagVERTEX first{7000, 1000};
    const tagVERTEX last{7100, 1000};
    const tagVERTEX untouched{-1, -2};
    // The common point is the end of "c1" that the other object shares, the far point the opposite
    // end of "c1". "c2" meets it at (7100, 1000), so far is (7000, 1000). "c6" shares both ends,
    // and as the first point is tried first, common is (7000, 1000).
    const struct {
        const char* second;
        int32_t result;
        tagVERTEX common;
        tagVERTEX far;
    } cases[] = {
        {"c2", 1, last, first},           // end to start
        {"c4", 1, first, last},           // first point on the other's last
        {"c5", 1, last, first},           // last points meet
        {"c6", 1, first, last},           // a closed pair: the first point wins
        {"c7", 0, untouched, untouched},  // nothing shared
        {nullptr, 0, untouched, untouched},  // no such object
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second != nullptr ? c.second : "absent");
        tagVERTEX common = untouched;
        tagVERTEX far = untouched;
        ::testing::internal::CaptureStdout();
        const int32_t second = c.second != nullptr ? Id(c.second) : 9999;
        EXPECT_EQ(GetCommonPoint("roads", Id("c1"), second, &common, &far), c.result);
        // Ends the capture in every round, because the test library allows only one capture of the
        // output at a time.
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(common == c.common) << common.x << "," << common.y;
        EXPECT_TRUE(far == c.far) << far.x << "," << far.y;
        // One use case serves the lookup of both objects.
        EXPECT_EQ(UseCasesHandedOut(), 1);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the line and leaves the rest of it open.
        EXPECT_EQ(printed.rfind("Use case registered by GetCommonPoint ", 0), 0u) << printed;
        EXPECT_EQ(printed.back(), '\n');
    }
    tagVERTEX common = untouched;
    tagVERTEX far = untouched;
    // Without a theme the call gives up before it takes a use case, and the points stay untouched.
    EXPECT_EQ(GetCommonPoint("", Id("c1"), Id("c2"), &common, &far), 0);
    EXPECT_EQ(UseCasesHandedOut(), 0);
    EXPECT_TRUE(common == untouched);
}

TEST_F(ObjectNames, ANameReplacesTheCallersTextOnlyWhenItIsNotBlank)
{
    // The call returns 1 in all these cases, so the result does not say whether a name was found;
    // callers preset the text they want to fall back on.
    const struct {
        const char* key;
        const char* name;
    } cases[] = {
        {"via_roma", "Via Roma"},
        {"road3", "Strada"},
        {"blanks", "preset"},
        {"u3", "preset"},
        {"c1", "preset"},  // not in the name index
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        MYSTRING name = "preset";
        EXPECT_EQ(GetObjectNameById(Id(c.key), "roads", &name), 1);
        EXPECT_EQ(name, c.name);
    }
    EXPECT_EQ(UseCasesHandedOut(), 0);
}

TEST_F(ObjectNames, TheNearestRoadNameStartsAsTheUnnamedTextOfTheMode)
{
    DataModelCalls& calls = dm_Calls();
    // The mode's text is written first and replaced only by a real name. "u11" is located but has
    // no name, so the text for mode 6 stays. With a negative locate result the call returns 0, yet
    // "old" is still gone.
    const struct {
        int32_t mode;
        int16_t located;
        const char* link;
        int32_t result;
        const char* name;
    } cases[] = {
        {3, 1, "via_roma", 1, "Via Roma"},
        {6, 1, "u11", 1, "Unnamed Ski Trail"},
        {5, -50, "via_roma", 0, "Unnamed Trail"},
        {3, -1, "via_roma", 0, "Unnamed Road"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.travelMode = c.mode;
        calls.locateResult = c.located;
        calls.locateLink = Id(c.link);
        // Emptied in each round, so that a size of 1 means exactly one locate call for this case.
        calls.locateHandlesAndX.clear();
        MYSTRING name = "old";
        EXPECT_EQ(GetNearestRoadName(3000, 4000, &name), c.result);
        EXPECT_EQ(name, c.name);
        ASSERT_EQ(calls.locateHandlesAndX.size(), 1u);
        // The pair holds the handle that was passed on and the x of the query.
        EXPECT_EQ(calls.locateHandlesAndX[0], std::make_pair(7, 3000));
    }
}

TEST_F(ObjectNames, TheUnnamedTextOfEachTravelMode)
{
    // Only 5, 6 and 7 have texts of their own; the other modes, with 0 and 8 among them, fall back
    // to "Unnamed Road".
    const struct {
        int32_t mode;
        const char* text;
    } cases[] = {
        {3, "Unnamed Road"}, {4, "Unnamed Road"},      {5, "Unnamed Trail"}, {6, "Unnamed Ski Trail"},
        {7, "Unnamed Trail"}, {0, "Unnamed Road"}, {8, "Unnamed Road"},
    };
    for (const auto& c : cases) {
        dm_Calls().travelMode = c.mode;
        EXPECT_STREQ(GetUnnamedObjectText(), c.text) << c.mode;
    }
}

TEST_F(ObjectNames, TheRoadsEachTravelModeMayUse)
{
    // Modes 5, 6 and 7 each take their own kinds of way and refuse ordinary roads. Modes 2 and 8
    // admit none of the roads tried here, so an unknown mode refuses instead of letting everything
    // pass.
    const struct {
        int32_t mode;
        std::vector<const char*> allowed;
        std::vector<const char*> refused;
    } cases[] = {
        {3, {"road3", "via_roma"}, {"trail10", "u11", "u29", "u31"}},
        {4, {"road3"}, {"trail10", "u11", "u29", "u31"}},
        {5, {"trail10", "u10"}, {"road3", "u11", "u29", "u31"}},
        {6, {"u11", "u31"}, {"road3", "trail10", "u29"}},
        {7, {"u29"}, {"road3", "trail10", "u11", "u31"}},
        {2, {}, {"road3", "trail10", "u11", "u29", "u31"}},
        {8, {}, {"road3", "trail10", "u11", "u29", "u31"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        dm_Calls().travelMode = c.mode;
        for (const char* key : c.allowed) {
            EXPECT_EQ(IsRoadAllowedForMode(Id(key), "roads"), 1) << key;
        }
        for (const char* key : c.refused) {
            EXPECT_EQ(IsRoadAllowedForMode(Id(key), "roads"), 0) << key;
        }
    }
    // Other themes are not filtered; a road whose code cannot be read is
    // refused.
    dm_Calls().travelMode = 6;
    EXPECT_EQ(IsRoadAllowedForMode(Id("bar"), "pois"), 1);
    EXPECT_EQ(IsRoadAllowedForMode(9999, "roads"), 0);

    // Older map data: every object.
    OpenMap(3);
    // Drops the use cases taken so far, so that the last reading covers the two calls on the older
    // map.
    UseCasesHandedOut();
    EXPECT_EQ(IsRoadAllowedForMode(Id("road3"), "roads"), 1);
    // The id does not exist and is still allowed, and no use case is taken: with version 3 the
    // answer is given without looking at the object.
    EXPECT_EQ(IsRoadAllowedForMode(9999, "roads"), 1);
    EXPECT_EQ(UseCasesHandedOut(), 0);
}

}  // namespace
