// The select key's tolerance on a turned map, the via point or favourite
// under the cursor, what the select key opens, and the road under a
// position added to the avoided roads.
#include "road/datamodel/CursorSelection.h"
#include "road/datamodel/tests/datamodel_map.h"
#include "road/datamodel/tests/datamodel_test_support.h"
#include "road/gui/CurrentWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dmmap::DataModelTest;

class CursorSelection : public DataModelTest {};

// Each point gets the same id 9, so the tests tell points apart by name and by their place in the
// route.
ROUTEPOINT Point(int32_t x, int32_t y, enumFLAGTYPE role, const char* name)
{
    ROUTEPOINT p;
    p.id = 9;
    p.x = x;
    p.y = y;
    p.name = name;
    p.role = role;
    return p;
}

// The description is the same for each favourite. Reading it back from a found one shows that more
// than the name was filled in.
FAVOURITE Favourite(int32_t type, int32_t x, int32_t y, const char* name)
{
    FAVOURITE f;
    f.type = type;
    f.x = x;
    f.y = y;
    f.name = name;
    f.description = "Unnamed Road";
    return f;
}

// At 2 map units a pixel, 6 pixels make 12 units and 5 make 10, whatever the angle. A negative
// pixel count gives the same positive distance, and 0 pixels give 0.
TEST_F(CursorSelection, TheToleranceIsTheSameDistanceWhateverTheMapsRotation)
{
    DataModelCalls& calls = dm_Calls();
    // An origin far from zero, negative in x, has to cancel out. A distance that took in the map
    // position would be wrong by tens of thousands.
    calls.originX = -40000;
    calls.originY = 70000;
    const struct {
        double rotation;
        int16_t pixels;
        int32_t distance;
    } cases[] = {
        {0, 6, 12}, {90, 6, 12}, {180, 6, 12}, {270, 5, 10}, {-90, 6, 12}, {0, -6, 12}, {90, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rotation) + " " + std::to_string(c.pixels));
        calls.rotation = c.rotation;
        EXPECT_EQ(ScreenToMapDistance(c.pixels), c.distance);
    }
    // Each call converts two screen points and asks for the rotation to be undone both times, so
    // the seven cases leave 14 entries, all true.
    EXPECT_EQ(calls.undoRotation, std::vector<bool>(2 * std::size(cases), true));
}

// The tolerance is a square, not a circle: dx and dy may each reach 12. From (1000, 1000) the
// point "corner" at (1012, 1012) is found although it is about 17 units away in a straight line.
// From (1025, 1000) it is 13 away in x and is missed.
TEST_F(CursorSelection, OnlyViaPointsWithinTheSquareEdgesIncludedAreFound)
{
    DataModelCalls& calls = dm_Calls();
    // 6 pixels are 12 map units.
    const struct {
        const char* what;
        int32_t x;
        int32_t y;
        double rotation;
        double unitsPerPixel;
        int32_t result;
        uint16_t index;
    } cases[] = {
        {"on the square's edge", 1000, 1000, 0, 2, 1, 2},
        {"on a map turned 90 degrees", 1000, 1000, 90, 2, 1, 2},
        {"the start under the cursor is not offered", 988, 1000, 0, 2, 0, 0},
        {"a via point just outside", 1025, 1000, 0, 2, 0, 0},
        {"west and south", -4000, -3000, 0, 2, 1, 4},
        {"a tolerance of no map units", 1012, 1000, 0, 0.01, 0, 0},
    };
    // The start and the destination also lie within 12 units of (1000, 1000). Finding index 2
    // there shows that the role is checked, and that the index counts the whole route with its
    // start.
    const std::vector<ROUTEPOINT> route = {
        Point(988, 1000, FLAG_START, "start"),        Point(1012, 1100, FLAG_VIA, "away"),
        Point(1012, 1012, FLAG_VIA, "corner"),        Point(1038, 1000, FLAG_VIA, "outside"),
        Point(-4012, -2988, FLAG_VIA, "south west"), Point(1012, 1000, FLAG_DESTINATION, "destination"),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.rotation = c.rotation;
        // With 0.01 units a pixel the 6 pixels become 0.06 units, which the conversion rounds to
        // 0. The destination then lies exactly under the cursor but is no via point, so nothing is
        // found.
        calls.unitsPerPixel = c.unitsPerPixel;
        // Neither this name nor the index 77 occurs in the route, so a miss that writes to its
        // outputs is noticed.
        ROUTEPOINT found = Point(-1, -1, FLAG_DESTINATION, "untouched");
        uint16_t index = 77;
        EXPECT_EQ(FindRoutePointAt(c.x, c.y, SELECT_TOLERANCE, route, &found, &index), c.result);
        if (c.result == 1) {
            EXPECT_EQ(index, c.index);
            EXPECT_EQ(found.name, route[c.index].name);
            EXPECT_EQ(found.x, route[c.index].x);
            EXPECT_EQ(found.role, FLAG_VIA);
        } else {
            EXPECT_EQ(index, 77);
            EXPECT_EQ(found.name, "untouched");
        }
    }
    ROUTEPOINT found;
    uint16_t index = 0;
    EXPECT_EQ(FindRoutePointAt(1000, 1000, SELECT_TOLERANCE, {}, &found, &index), 0);
}

// Store order decides, not distance. From (2000, 2000) "Home" is 12 units away and "Marker" lies
// exactly there, yet "Home" is stored earlier and wins. The scale has to be below the fixture's
// 5000: 4999 finds, 5000 does not.
TEST_F(CursorSelection, FavouritesAreFoundInStoreOrderOnlyBelowTheFavouriteDisplayScale)
{
    DataModelCalls& calls = dm_Calls();
    calls.favourites = {Favourite(1, 2100, 2000, "far"), Favourite(0, 2012, 2000, "Home"),
                        Favourite(1, 2000, 2000, "Marker"), Favourite(1, -2005, -2005, "West")};
    const struct {
        const char* what;
        int32_t x;
        int32_t y;
        int32_t scale;
        bool engine;
        const char* name;  // null: none
    } cases[] = {
        {"the first in store order", 2000, 2000, 1000, true, "Home"},
        {"just below the display scale", 2001, 2000, 4999, true, "Home"},
        {"at the display scale", 2000, 2000, 5000, true, nullptr},
        {"above it", 2000, 2000, 9000, true, nullptr},
        {"without the engine's scale", 2000, 2000, 1000, false, nullptr},
        {"west and south", -2000, -2000, 1000, true, "West"},
        {"nothing there", 3000, 3000, 1000, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.scale = c.scale;
        // Without the engine the scale query fails, and no favourite may be offered even though
        // the recorded scale of 1000 would allow it.
        calls.hasEngine = c.engine;
        FAVOURITE found = Favourite(5, 5, 5, "untouched");
        EXPECT_EQ(FindMarkerAt(c.x, c.y, SELECT_TOLERANCE, &found), c.name != nullptr ? 1 : 0);
        EXPECT_EQ(found.name, c.name != nullptr ? c.name : "untouched");
        if (c.name != nullptr) {
            EXPECT_EQ(found.description, "Unnamed Road");
        }
    }
    calls.hasEngine = true;
    calls.favourites.clear();
    FAVOURITE found;
    EXPECT_EQ(FindMarkerAt(2000, 2000, SELECT_TOLERANCE, &found), 0);
}

// The via point is tried before the favourite, and the object information is the last resort. The
// expected window texts also fix the order of calls: the via point is stored before window 31
// opens, while window 34 opens before it receives the favourite.
TEST_F(CursorSelection, TheSelectKeyOpensTheViaPointThenTheFavouriteThenTheObjectInformation)
{
    const struct {
        const char* what;
        bool viaPoint;
        bool favourite;
        int32_t scale;
        uint32_t result;
        std::vector<std::string> windows;
        int objectInfo;
    } cases[] = {
        {"a via point over a favourite", true, true, 1000, 1, {"via 1", "31 show"}, 0},
        {"a favourite", false, true, 1000, 7, {"34 show", "favourite Marker"}, 0},
        {"a favourite at the display scale", false, true, 5000, 0x80000000u, {}, 1},
        {"nothing", false, false, 1000, 0x80000000u, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset replaces the whole record. The reference has to be fetched again afterwards,
        // and the display scale set by the fixture has to be set once more.
        dm_ResetCalls();
        DataModelCalls& calls = dm_Calls();
        calls.mapVariables.FavouriteDisplayScale = 5000;
        calls.scale = c.scale;
        // A value of its own shows that the result of the favourite window is passed on to the
        // caller.
        calls.favouriteResult = 7;
        calls.cursorX = 3000;
        calls.cursorY = 4000;
        // The via point is either 4 units from the cursor, inside the tolerance of 12, or 2000
        // units away. The favourite is 5 units away.
        calls.routePoints = {Point(1000, 1000, FLAG_START, "start"),
                             Point(c.viaPoint ? 3004 : 5000, 4000, FLAG_VIA, "via"),
                             Point(2000, 2000, FLAG_DESTINATION, "destination")};
        if (c.favourite) {
            calls.favourites = {Favourite(1, 3000, 4005, "Marker")};
        }
        EXPECT_EQ(SelectObjectAtCursor(), c.result);
        EXPECT_EQ(calls.windows, c.windows);
        EXPECT_EQ(calls.showObjectAtCursor, c.objectInfo);
        if (c.viaPoint) {
            ASSERT_EQ(calls.viaPoints.size(), 1u);
            EXPECT_EQ(calls.viaPoints[0].name, "via");
        }
    }
}

// Five pixels are 10 map units here. "via_roma" runs along y = 1000, so a position at y = 1008
// finds it and one at y = 1011 does not.
TEST_F(CursorSelection, TheRoadUnderThePositionIsAvoidedShownAndTheGotoMenuClosed)
{
    DataModelCalls& calls = dm_Calls();
    // Differs from the record's default, so the result can be recognised as the one that closing
    // the goto menu returned.
    calls.gotoMenuResult = 0x80000005u;
    const struct {
        const char* what;
        int32_t x;
        int32_t y;
        double rotation;
        const char* key;  // null: no road
        const char* name;
        const char* city;
    } cases[] = {
        {"a named road of a town", 1000, 1008, 0, "via_roma", "Via Roma", "Alba"},
        {"on a map turned 90 degrees", 1000, 1008, 90, "via_roma", "Via Roma", "Alba"},
        {"a road of no town", 7050, 1002, 0, "c1", "Unnamed Road", ""},
        {"more than 5 pixels away", 1000, 1011, 0, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.rotation = c.rotation;
        // The lists are cleared one by one because a full reset would invalidate the reference and
        // drop the theme names and the menu result.
        calls.avoidedRoads.clear();
        calls.roadsAvoided.clear();
        calls.windows.clear();
        // A successful case leaves the map screen current, so the goto menu has to be made current
        // again for each case.
        wm_SetCurrentWindow(WINID_GOTO_MENU);
        const uint32_t result = AvoidRoadAtPosition(c.x, c.y);
        // Without a road nothing may change: no entry, no display, no window call, and the goto
        // menu stays current.
        if (c.key == nullptr) {
            EXPECT_EQ(result, 0u);
            EXPECT_TRUE(calls.avoidedRoads.empty());
            EXPECT_TRUE(calls.roadsAvoided.empty());
            EXPECT_TRUE(calls.windows.empty());
            EXPECT_EQ(wm_GetCurrentWindow(), WINID_GOTO_MENU);
            continue;
        }
        EXPECT_EQ(result, 0x80000005u);
        ASSERT_EQ(calls.avoidedRoads.size(), 1u);
        EXPECT_EQ(calls.avoidedRoads[0].id, Id(c.key));
        EXPECT_EQ(calls.avoidedRoads[0].name, c.name);
        EXPECT_EQ(calls.avoidedRoads[0].city, c.city);
        ASSERT_EQ(calls.roadsAvoided.size(), 1u);
        EXPECT_EQ(calls.roadsAvoided[0].first, std::vector<int32_t>{Id(c.key)});
        EXPECT_EQ(calls.roadsAvoided[0].second, 0);
        EXPECT_EQ(calls.windows, std::vector<std::string>{"goto close"});
        EXPECT_EQ(wm_GetCurrentWindow(), WINID_MAP_SCREEN);
    }
}

}  // namespace
