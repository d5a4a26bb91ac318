// Names of positions and route points over the writer map, the check for a
// usable road with its messages, the route-point list rules, the question
// before a route point changes, the travel mode's current route and the
// route-end record.
#include "road/datamodel/PositionNames.h"
#include "road/datamodel/tests/datamodel_map.h"
#include "road/datamodel/tests/datamodel_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dmmap::DataModelTest;

// Runs the naming, checking and storing of positions against a small map and compares the results
// with what the called services recorded. A test puts inputs such as the travel mode into the
// object from dm_Calls(), calls the function, then reads back that object's lists of message
// boxes, questions, saved routes or route-end records. Loops that read such a list by index or
// size clear it first in each pass, since entries would otherwise carry over. The coordinates in
// the tables are places on that map, so moving a road or point of interest there changes the names
// and text numbers expected here.
class PositionNames : public DataModelTest {};

// The position is the same for each point made here, so list tests tell points apart by name and
// role alone. The save test relies on the 10 when it checks the x of the first stored point.
ROUTEPOINT Point(const char* name, enumFLAGTYPE role)
{
    ROUTEPOINT p;
    p.x = 10;
    p.y = 20;
    p.name = name;
    p.role = role;
    return p;
}

// Joins the names with single blanks, so one string shows both the content and the order of a
// route. An empty route gives "".
std::string Names(const std::vector<ROUTEPOINT>& route)
{
    std::string text;
    for (const ROUTEPOINT& p : route) {
        text += (text.empty() ? "" : " ") + p.name;
    }
    return text;
}

TEST_F(PositionNames, ARoadsNameElseAPointOfInterestsElseTheUnnamedTextOfTheMode)
{
    DataModelCalls& calls = dm_Calls();
    // 6 pixels are 12 map units.
    const struct {
        const char* what;
        int32_t x;
        int32_t y;
        // Mode 3 is car, 4 walking, 5 hiking, 6 ski and 7 cycling. The mode picks the text only
        // where no road is found: the ski trail stays "Unnamed SkiTrail" in car mode, and the road
        // stays "Unnamed Road" in ski mode.
        int32_t mode;
        // 1 says that a road was found, not that the road gave the name. At 4005, 7001 the name is
        // the bar's and the result still 1; at 4005, 7014 no road is in reach, so the same name
        // comes with 0.
        int32_t result;
        const char* name;
        // A road with a name ends the work after one search. Otherwise a second search, for points
        // of interest, runs before the unnamed text is used.
        size_t searches;
    } cases[] = {
        {"a named road", 1000, 1004, 3, 1, "Via Roma", 1},
        {"an unnamed road beside a point of interest", 4005, 7001, 3, 1, "Bar Centrale", 2},
        {"a point of interest alone", 4005, 7014, 3, 0, "Bar Centrale", 2},
        {"an unnamed road alone", 5005, 5001, 6, 1, "Unnamed Road", 2},
        {"an unnamed ski trail alone", 5405, 5001, 3, 1, "Unnamed SkiTrail", 2},
        {"nothing, ski", 15000, 5000, 6, 0, "Unnamed SkiTrail", 2},
        {"nothing, hiking", 15000, 5000, 5, 0, "Unnamed Trail", 2},
        {"nothing, cycling", 15000, 5000, 7, 0, "Unnamed Trail", 2},
        {"nothing, car", 15000, 5000, 3, 0, "Unnamed Road", 2},
        {"nothing, walking", 15000, 5000, 4, 0, "Unnamed Road", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.travelMode = c.mode;
        calls.keepDrawingSeen.clear();
        MYSTRING name = "old";
        EXPECT_EQ(GetObjectDisplayName(c.x, c.y, nullptr, &name), c.result);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(calls.keepDrawingSeen.size(), c.searches);
    }
    // Position and name are overwritten while the role stays, so a caller may set the role before
    // naming the point.
    ROUTEPOINT point = Point("old", FLAG_VIA);
    EXPECT_EQ(NameRoutePoint(1000, 1004, &point), 1);
    EXPECT_EQ(point.x, 1000);
    EXPECT_EQ(point.y, 1004);
    EXPECT_EQ(point.name, "Via Roma");
    EXPECT_EQ(point.role, FLAG_VIA);
}

TEST_F(PositionNames, TheTownAndCountryOfTheFirstRoadThatHasATown)
{
    const struct {
        int32_t x;
        int32_t y;
        const char* country;
        const char* city;
    } cases[] = {
        {1000, 1000, "Avaria", "Alba"},
        {9005, 1000, "Avaria", "Bormio"},  // the nearest road has no town
        {15000, 5000, "", ""},             // no road within 1000 units
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Both texts start filled, so the last case proves that they are emptied when no road is
        // found.
        MYSTRING country = "old";
        MYSTRING city = "old";
        GetCityAndCountryAt(c.x, c.y, &country, &city);
        EXPECT_EQ(country, c.country);
        EXPECT_EQ(city, c.city);
        // The count is 1 in each of the three passes, so it is not a running total over the loop.
        EXPECT_EQ(UseCasesHandedOut(), 1);
    }
}

// The nearest road alone decides. In car mode, radius 1 at 3000, 3004 meets only the road and
// passes, while radius 10 at 3000, 3001 meets the trail first and fails, although the road is in
// reach too.
TEST_F(PositionNames, TheRoadCheckTellsTheUserWhenTheModeCannotUseTheRoadThere)
{
    DataModelCalls& calls = dm_Calls();
    const struct {
        const char* what;
        int32_t mode;
        tagVERTEX at;
        int32_t radius;
        int32_t result;
        // Text 127 serves both an empty place and the wrong kind of road in car mode. Ski mode has
        // 310 for a wrong road, and hiking and cycling share 311.
        int32_t text;  // 0: no message
    } cases[] = {
        {"a trail in ski mode", 6, {3000, 3000}, 2, 0, 310},
        {"a road in car mode", 3, {3000, 3004}, 1, 1, 0},
        {"the nearest is a trail in car mode", 3, {3000, 3001}, 10, 0, 127},
        {"a road in hiking mode", 5, {5005, 5000}, 5, 0, 311},
        {"a road in cycling mode", 7, {5005, 5000}, 5, 0, 311},
        {"a cycle path in cycling mode", 7, {5605, 5000}, 5, 1, 0},
        {"nothing in ski mode", 6, {15000, 5000}, 50, 0, 127},
        {"nothing in hiking mode", 5, {15000, 5000}, 50, 0, 127},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.travelMode = c.mode;
        calls.messageBoxes.clear();
        EXPECT_EQ(CheckRoadAtPosition(&c.at, c.radius), c.result);
        // Its own, and the mode check's when a road lies there.
        const bool roadThere = c.at.x != 15000;
        // The two cases without a road are known by their x of 15000. A new case of that kind at
        // another x would be expected to hand out two.
        EXPECT_EQ(UseCasesHandedOut(), roadThere ? 2 : 1);
        if (c.text == 0) {
            EXPECT_TRUE(calls.messageBoxes.empty());
            continue;
        }
        ASSERT_EQ(calls.messageBoxes.size(), 1u);
        const MSGBOXREQUEST& box = calls.messageBoxes[0].first;
        EXPECT_EQ(box.lineCount, 1);
        EXPECT_EQ(box.textIds[0], c.text);
        for (int i = 1; i < 5; ++i) {
            EXPECT_EQ(box.textIds[i], 0);
        }
        EXPECT_EQ(box.width, 215);
        EXPECT_EQ(calls.messageBoxes[0].second, 1);
    }
}

// New points go behind those already in the route, and roles follow the place in the given list,
// not in the route: the first new point is a start although "kept" is one already.
TEST_F(PositionNames, PositionsBecomeNamedRoutePointsStartViaDestination)
{
    std::vector<ROUTEPOINT> route = {Point("kept", FLAG_START)};
    EXPECT_EQ(MakeRoutePoints({{1000, 1004}, {15000, 5000}, {4005, 7001}}, &route), 1);
    ASSERT_EQ(route.size(), 4u);
    // No travel mode is set in this test, so "Unnamed Road" for the empty place depends on the
    // mode in force when it begins.
    EXPECT_EQ(Names(route), "kept Via Roma Unnamed Road Bar Centrale");
    // The first entry stands for "kept" and is skipped by the loop, which keeps the indexes of
    // both lists equal.
    const enumFLAGTYPE roles[] = {FLAG_START, FLAG_START, FLAG_VIA, FLAG_DESTINATION};
    for (size_t i = 1; i < route.size(); ++i) {
        EXPECT_EQ(route[i].role, roles[i]);
        EXPECT_EQ(route[i].id, -1);
        EXPECT_EQ(route[i].kind, SEL_POI_BY_NAME);
    }
    EXPECT_EQ(route[3].x, 4005);
    EXPECT_EQ(route[3].y, 7001);

    // A single position is first and last at once, and the start role wins.
    route.clear();
    EXPECT_EQ(MakeRoutePoints({{1000, 1004}}, &route), 1);
    ASSERT_EQ(route.size(), 1u);
    EXPECT_EQ(route[0].role, FLAG_START);
    // An empty list gives 0 and leaves the route as it was.
    EXPECT_EQ(MakeRoutePoints({}, &route), 0);
    EXPECT_EQ(route.size(), 1u);
}

// A start replaces a leading start or goes in front; a destination replaces a closing destination
// or goes to the end. A via point goes before a closing destination, else behind a closing start
// or via point. An empty route stays empty, and a point with FLAG_SAVE_NAMED is not taken.
TEST_F(PositionNames, RoutePointsTakeTheirPlaceByRole)
{
    const struct {
        std::vector<ROUTEPOINT> route;
        ROUTEPOINT point;
        const char* result;
    } cases[] = {
        {{Point("S", FLAG_START), Point("D", FLAG_DESTINATION)}, Point("D2", FLAG_DESTINATION), "S D2"},
        {{Point("S", FLAG_START), Point("D", FLAG_DESTINATION)}, Point("V", FLAG_VIA), "S V D"},
        {{Point("S", FLAG_START), Point("V", FLAG_VIA)}, Point("S2", FLAG_START), "S2 V"},
        {{Point("S", FLAG_START), Point("V", FLAG_VIA)}, Point("V2", FLAG_VIA), "S V V2"},
        {{Point("S", FLAG_START), Point("V", FLAG_VIA), Point("D", FLAG_DESTINATION)}, Point("V2", FLAG_VIA),
         "S V V2 D"},
        {{Point("S", FLAG_START)}, Point("V", FLAG_VIA), "S V"},
        {{Point("S", FLAG_START)}, Point("D", FLAG_DESTINATION), "S D"},
        {{Point("S", FLAG_START)}, Point("S2", FLAG_START), "S2"},
        {{Point("D", FLAG_DESTINATION)}, Point("S", FLAG_START), "S D"},
        {{Point("D", FLAG_DESTINATION)}, Point("D2", FLAG_DESTINATION), "D2"},
        {{}, Point("S", FLAG_START), ""},
        {{}, Point("D", FLAG_DESTINATION), ""},
        {{Point("S", FLAG_START)}, Point("N", FLAG_SAVE_NAMED), "S"},
        {{Point("S", FLAG_START), Point("N", FLAG_SAVE_NAMED)}, Point("V", FLAG_VIA), "S N"},
    };
    for (const auto& c : cases) {
        // AddRoutePoint changes the route in place, so it gets a copy and the failure text can
        // still show the route from before.
        std::vector<ROUTEPOINT> route = c.route;
        AddRoutePoint(&route, c.point);
        EXPECT_EQ(Names(route), c.result) << Names(c.route) << " + " << c.point.name;
    }
}

TEST_F(PositionNames, TheQuestionBeforeTheStartOrDestinationChanges)
{
    DataModelCalls& calls = dm_Calls();
    // A value other than 0 and 1 shows that the user's answer is handed back unchanged. The roles
    // without a question give 0.
    calls.confirmResult = 0x80000003u;
    const struct {
        enumFLAGTYPE role;
        int32_t question;  // 0: nothing shown
    } cases[] = {{FLAG_START, 195}, {FLAG_DESTINATION, 196}, {FLAG_VIA, 0}, {FLAG_SAVE_NAMED, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        calls.confirms.clear();
        EXPECT_EQ(ConfirmRoutePointChange(c.role), c.question != 0 ? 0x80000003u : 0u);
        if (c.question == 0) {
            EXPECT_TRUE(calls.confirms.empty());
            continue;
        }
        ASSERT_EQ(calls.confirms.size(), 1u);
        const ConfirmCall& call = calls.confirms[0];
        EXPECT_EQ(call.request.lineCount, 2);
        EXPECT_EQ(call.request.textIds[0], c.question);
        EXPECT_EQ(call.request.textIds[1], 72);
        EXPECT_EQ(call.request.textIds[2], 0);
        EXPECT_EQ(call.request.width, 200);
        EXPECT_EQ(call.x, 10);
        EXPECT_EQ(call.y, 190);
    }
}

TEST_F(PositionNames, TheCurrentRouteOfEachTravelModeIsSavedAndDeleted)
{
    DataModelCalls& calls = dm_Calls();
    std::vector<ROUTEPOINT> route = {Point("S", FLAG_START), Point("D", FLAG_DESTINATION)};
    // The negative x shows that the sign survives the way to the storage.
    route[1].x = -30;
    route[1].y = 40;
    const struct {
        int32_t mode;
        const char* name;  // null: none
    } modes[] = {{3, "CAR_CURR.INI"}, {4, "WALK_CURR.INI"},     {5, "HIKING_CURR.INI"}, {6, "SKI_CURR.INI"},
                 {7, "CYCLING_CURR.INI"}, {2, nullptr}, {8, nullptr}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        calls.travelMode = m.mode;
        calls.savedRoutes.clear();
        calls.deletedRoutes.clear();
        EXPECT_EQ(SaveCurrentModeRoute(route), m.name != nullptr ? 1 : 0);
        // Deleting answers 1 even in modes 2 and 8, which have no file name and reach no storage.
        // The result therefore does not tell whether a route was deleted.
        EXPECT_EQ(DeleteCurrentModeRoute(), 1);
        if (m.name == nullptr) {
            EXPECT_TRUE(calls.savedRoutes.empty());
            EXPECT_TRUE(calls.deletedRoutes.empty());
            continue;
        }
        ASSERT_EQ(calls.savedRoutes.size(), 1u);
        EXPECT_EQ(calls.savedRoutes[0].first, m.name);
        ASSERT_EQ(calls.savedRoutes[0].second.size(), 2u);
        EXPECT_EQ(calls.savedRoutes[0].second[0].x, 10);
        EXPECT_EQ(calls.savedRoutes[0].second[1].x, -30);
        EXPECT_EQ(calls.savedRoutes[0].second[1].y, 40);
        EXPECT_EQ(calls.deletedRoutes, std::vector<MYSTRING>{m.name});
    }
    // The storage's answer as a 16-bit value.
    calls.travelMode = 3;
    // Only an answer whose low 16 bits are 1 counts as success: 0x10001 is cut to 1 and gives 1,
    // while the negative answers and 0 give 0.
    const struct {
        int32_t answer;
        int32_t result;
    } answers[] = {{1, 1}, {-10, 0}, {-20, 0}, {0x10001, 1}, {0, 0}};
    for (const auto& a : answers) {
        calls.saveRouteResult = a.answer;
        EXPECT_EQ(SaveCurrentModeRoute(route), a.result) << a.answer;
    }
}

TEST_F(PositionNames, TheRouteEndRecordTakesTheRoadThereOrTheUnnamedTextOfTheMode)
{
    DataModelCalls& calls = dm_Calls();
    StoreRouteEndInfo(1000, 1015, FLAG_START);
    calls.travelMode = 6;
    StoreRouteEndInfo(15000, 5000, FLAG_DESTINATION);
    // The list holds both calls, so the order make, set, save is checked twice. "Unnamed Ski
    // Trail" has a blank that GetObjectDisplayName's "Unnamed SkiTrail" lacks, so the two texts
    // must not be merged.
    EXPECT_EQ(calls.routeInfo, (std::vector<std::string>{"MakeRecord 1000 1015 Via Roma", "SetEndRecord 3", "Save",
                                                         "MakeRecord 15000 5000 Unnamed Ski Trail", "SetEndRecord 0",
                                                         "Save"}));
}

}  // namespace
