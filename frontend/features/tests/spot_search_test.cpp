// The spot search: the hit shapes of every kind at their edges, the order
// of the searches, the hold flags, the route legs' distance, the stations'
// boxes and live readings, and the spot window's place.
#include "frontend/features/tests/spot_fixture.h"

#include "frontend/features/fe_route.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_redraw.h"

#include <functional>
#include <map>
#include <vector>

namespace {

// Puts items at chosen view pixels, moves the plan cursor and checks what the searches make of it:
// the found count a single search writes, and the kind, handle and windows left in the database.
// The single searches are called directly for their hit shapes; fe_SearchingForItems runs them in
// sequence, which shows which kind wins and which pop-up replaces which. The database, the station
// lists and the open windows carry over from one search to the next, so steps within a test depend
// on their order, while table-driven tests call Reset before each row. Expected values are pixel
// offsets from the item to the cursor.
class SpotSearch : public SpotTest {};

// One cursor offset from an item at a fixed pixel, and whether the search of that item's kind must
// hit there.
struct HitCase {
    const char* item;
    int32_t dx;
    int32_t dy;
    bool hit;
};

// The rows stand in pairs on both sides of an edge. A marker takes a box of 7 pixels in x and 6 in
// y each way. A waypoint takes a rounded shape: (3, -9) with a square sum of 90 hits, (4, 9) with
// 97 misses. A port takes 1 to 19 in both axes, the edges left out.
TEST_F(SpotSearch, EachHitShapeAtItsEdges)
{
    constexpr int32_t kX = 100, kY = 100;
    // Each item alone at (100, 100); the search of its kind at the cursor.
    const std::map<std::string, std::function<KtxStatus(int32_t*)>> searches = {
        {"marker", [this](int32_t* f) { return fe_SearchingForMarker(db, f); }},
        {"waypoint", [this](int32_t* f) { return fe_SearchingForWaypoint(db, f); }},
        {"port", [this](int32_t* f) { return fe_SUB_SearchPorts(db, 1, f); }},
        {"navaid", [this](int32_t* f) { return fe_SearchingForNavaid(db, f); }},
        {"road", [this](int32_t* f) { return fe_SearchingForRoads(db, f); }},
        {"tide", [this](int32_t* f) { return fe_SearchingForTide(db, f); }},
        {"current", [this](int32_t* f) { return fe_SearchingForCurrent(db, f); }},
    };
    // The road rows trace a diamond centred 5 pixels right of and above the anchor, where |dx - 5|
    // + |dy - 5| may reach 5: (5, 0) gives 0 + 5 and hits, (4, 0) gives 1 + 5 and misses. The
    // plain station box counts offsets 0 to 23, and nothing on the negative side.
    const HitCase cases[] = {
        {"marker", 7, 6, true},     {"marker", -7, -6, true},  {"marker", 8, 0, false},   {"marker", 0, -7, false},
        {"waypoint", 0, 9, true},   {"waypoint", 3, -9, true}, {"waypoint", 4, 9, false}, {"waypoint", 9, 0, true},
        {"waypoint", 10, 0, false}, {"waypoint", 8, 5, true},  {"waypoint", 9, 5, false}, {"waypoint", 0, -10, false},
        {"port", 1, 1, true},       {"port", 19, 19, true},    {"port", 0, 5, false},     {"port", 5, 20, false},
        {"navaid", 0, 0, true},     {"navaid", 2, 1, true},    {"navaid", 3, 1, false},   {"navaid", 0, 3, false},
        {"navaid", 8, 14, true},    {"navaid", 5, 14, false},  {"navaid", 0, 15, false},  {"navaid", 0, -1, false},
        {"road", 5, 0, true},       {"road", 4, 0, false},     {"road", 0, 5, true},      {"road", 10, 5, true},
        {"road", 11, 5, false},     {"road", 6, 10, false},    {"road", 5, 10, true},     {"road", 5, 11, false},
        {"tide", 0, 0, true},       {"tide", 23, 23, true},    {"tide", 24, 0, false},    {"tide", -1, 0, false},
        {"current", 23, 0, true},   {"current", 0, 24, false},
    };
    for (const HitCase& c : cases) {
        const std::string item = c.item;
        ASSERT_NO_FATAL_FAILURE(Reset());
        if (item == "marker") {
            Marker(kX, kY, "M");
        } else if (item == "waypoint") {
            Point(kX, kY);
        } else if (item == "port") {
            // The icon goes into list 1 because the port search above is called with 1 as its
            // list.
            db->portIcons[1].count = 1;
            db->portIcons[1].icons[0] = {7, kX, kY};
        } else if (item == "navaid" || item == "road") {
            Object(kX, kY, "OBJECT");
        } else if (item == "tide") {
            db->chartRange = 2.0;  // the plain 24-pixel box
            Tide(kX, kY);
        } else {
            db->chartRange = 2.0;
            Current(kX, kY);
        }
        Cursor(kX + c.dx, kY + c.dy);
        // Starts at a value that is neither answer, so a search that leaves the count unwritten on
        // a miss fails the comparison with 0.
        int32_t found = -1;
        ASSERT_EQ(searches.at(item)(&found), KTX_SUCCESS) << item;
        EXPECT_EQ(found, c.hit ? 1 : 0) << item << " at " << c.dx << ", " << c.dy;
        // The count and the spotted kind must agree: a miss has to leave FE_SPOT_NONE, which Reset
        // has set.
        EXPECT_EQ(db->spotSearchKind == FE_SPOT_NONE, !c.hit) << item << " at " << c.dx << ", " << c.dy;
    }
}

// At range 0.5 with a fix the live symbols widen the box from 24 pixels to 34 for a tide and 46
// for a current. A wider range or a missing fix brings the plain box back, so offset 30 misses
// there. With the larger symbols the live box no longer starts at the station: a tide's begins 25
// pixels to the right and a current's 48, while at range 2.0 offset (0, 0) hits again.
TEST_F(SpotSearch, TheStationBoxesFollowRangeFixAndSymbolSize)
{
    struct Case {
        double range;
        int32_t fix;
        int32_t oldEyes;
        bool tide;
        int32_t dx, dy;
        bool hit;
    } cases[] = {
        {0.5, FE_FIX_OK, 1, true, 33, 33, true},     {0.5, FE_FIX_OK, 1, true, 34, 0, false},
        {0.5, FE_FIX_OK, 1, false, 45, 45, true},    {0.5, FE_FIX_OK, 1, false, 46, 0, false},
        {2.0, FE_FIX_OK, 1, true, 30, 0, false},     {0.5, FE_FIX_NONE, 1, true, 30, 0, false},
        {0.5, FE_FIX_OK, 2, true, 25, 16, true},     {0.5, FE_FIX_OK, 2, true, 24, 16, false},
        {0.5, FE_FIX_OK, 2, true, 48, 39, true},     {0.5, FE_FIX_OK, 2, false, 48, 48, true},
        {0.5, FE_FIX_OK, 2, false, 47, 48, false},   {2.0, FE_FIX_OK, 2, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Reset());
        db->chartRange = c.range;
        db->fixStatus = c.fix;
        pc_SetInt(db->settings, PC_OLD_EYES, c.oldEyes);
        // Each row places one station only, so the found count tells about that kind's box and no
        // other.
        c.tide ? Tide(100, 100) : Current(100, 100);
        Cursor(100 + c.dx, 100 + c.dy);
        int32_t found = -1;
        ASSERT_EQ(c.tide ? fe_SearchingForTide(db, &found) : fe_SearchingForCurrent(db, &found), KTX_SUCCESS);
        EXPECT_EQ(found, c.hit ? 1 : 0) << (c.tide ? "tide" : "current") << " range " << c.range << " fix " << c.fix
                                        << " old eyes " << c.oldEyes << " at " << c.dx << ", " << c.dy;
    }
}

// The winner is chosen by distance from the station's corner, not by list order. The list index of
// the winner, counted from 0, becomes both selectedItem and selectedTide.
TEST_F(SpotSearch, TheNearestCornerOfOverlappingStationsWins)
{
    // All three 34-pixel live boxes hold the cursor at (115, 108). The offsets are (15, 8), (5, 3)
    // and (3, 18), with square sums of 289, 34 and 333, so the third loses although it is the
    // closest in x.
    Tide(100, 100);
    Tide(110, 105);
    Tide(112, 90);
    Cursor(115, 108);
    int32_t found = 0;
    ASSERT_EQ(fe_SearchingForTide(db, &found), KTX_SUCCESS);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_TIDE);
    EXPECT_EQ(db->selectedItem, 1u) << "offsets 5, 3 beat 15, 8; the third is above the cursor in y only";
    EXPECT_EQ(db->selectedTide, 1);
    EXPECT_EQ(db->selectedStationKind, 5);
}

// Everything given lies under the cursor: the resort icons are searched in
// chart mode 2 only, where the ports popup's answer (no port here) then
// replaces their find, so that a station, a road or an empty road search
// comes after them; the stations, tides before currents, in both modes,
// before roads and navigation aids.
TEST_F(SpotSearch, StationsInEveryChartModeIconsOnlyInTheSecond)
{
    // The same object at the same pixel is a navigation aid in mode 1 and a road in mode 2, so
    // these rows also pin which of the two searches answers in each mode.
    struct Case {
        int32_t chartMode;
        bool icon, tide, current, object;
        int32_t kind;
    } cases[] = {
        {1, true, true, true, true, FE_SPOT_TIDE},      {1, true, false, true, true, FE_SPOT_CURRENT},
        {1, true, false, false, true, FE_SPOT_NAVAID},  {1, true, false, false, false, FE_SPOT_NONE},
        {2, true, false, false, false, FE_SPOT_ICONS_1}, {2, true, true, true, true, FE_SPOT_TIDE},
        {2, false, false, true, true, FE_SPOT_CURRENT},  {2, true, false, false, true, FE_SPOT_ROAD},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Reset());
        db->chartMode = c.chartMode;
        db->chartRange = 2.0;
        // The icon-only row in mode 2 needs the value 1: a road search that finds nothing would
        // otherwise come after the icon and replace its find.
        pc_SetInt(db->settings, PC_ROAD_NAMES, c.object ? 2 : 1);  // roads searched with an object only
        if (c.icon) {
            db->portIcons[0].count = 1;
            db->portIcons[0].icons[0] = {7, 100, 100};
        }
        if (c.tide) {
            Tide(100, 100);
        }
        if (c.current) {
            Current(100, 100);
        }
        if (c.object) {
            Object(100, 100, "OBJECT");
        }
        // Offset (5, 5) lies inside every shape used here: the middle of the road diamond, the
        // port box that leaves out offset 0, and the station boxes.
        Cursor(105, 105);
        ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
        EXPECT_EQ(db->spotSearchKind, c.kind) << "chart mode " << c.chartMode << " icon " << c.icon << " tide "
                                              << c.tide << " current " << c.current << " object " << c.object;
    }
}

// The steps form one sequence, because each checks that the window opened by the step before is
// closed when the spotted kind changes.
TEST_F(SpotSearch, MarkersComeBeforeWaypointsAndLegs)
{
    const uint32_t marker = Marker(100, 100, "M");
    Point(100, 100);
    Point(200, 100);
    // Offset (4, 3) is within the marker's box, within the waypoint's shape and 3 pixels from the
    // leg, so only the search order can decide for the marker.
    Cursor(104, 103);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_MARKER);
    EXPECT_EQ(db->selectedItem, marker);
    EXPECT_TRUE(Shown(MarkSpotWD));
    // Off the marker but on the waypoint: the marker's window goes, the
    // waypoint's pop-up comes.
    Cursor(100, 92);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_WAYPOINT);
    EXPECT_FALSE(Shown(MarkSpotWD));
    EXPECT_TRUE(Shown(HelpDelMoveWpWD));
    // Two pixels off the leg and 50 along it from either end, so out of reach of both waypoints.
    Cursor(150, 102);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_LEG);
    EXPECT_FALSE(Shown(HelpDelMoveWpWD));
    EXPECT_TRUE(Shown(HelpInsertWpWD));
    // Forty pixels from the leg, beyond every item: a search without a find must also take the
    // last pop-up down.
    Cursor(150, 140);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_NONE);
    EXPECT_FALSE(Shown(HelpInsertWpWD));
}

// A restart flag of 1 holds a kind back from being spotted. It falls only when a search of that
// kind finds the cursor on none of its items; moving from one item to another of the same kind
// keeps it. A held waypoint still counts as found, whereas a held marker does not stop the search.
TEST_F(SpotSearch, AHeldItemStaysUnspottedUntilTheCursorLeavesItsKind)
{
    const uint32_t first = Point(100, 100);
    Point(140, 100);
    db->waypointSearchRestart = 1;
    Cursor(100, 100);
    int32_t found = 0;
    ASSERT_EQ(fe_SearchingForWaypoint(db, &found), KTX_SUCCESS);
    EXPECT_EQ(found, 1) << "reported while held, so that nothing under it is spotted";
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_NONE);
    Cursor(140, 100);
    ASSERT_EQ(fe_SearchingForWaypoint(db, &found), KTX_SUCCESS);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_NONE) << "still on a waypoint: still held";
    EXPECT_EQ(db->waypointSearchRestart, 1);
    // This is 30 pixels off both waypoints, so the search misses and clears the flag; the return
    // to the first one below can then spot it.
    Cursor(120, 130);
    ASSERT_EQ(fe_SearchingForWaypoint(db, &found), KTX_SUCCESS);
    EXPECT_EQ(db->waypointSearchRestart, 0);
    Cursor(100, 100);
    ASSERT_EQ(fe_SearchingForWaypoint(db, &found), KTX_SUCCESS);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_WAYPOINT);
    EXPECT_EQ(db->selectedItem, first);

    // A held marker lets the search go on to what lies under it.
    const uint32_t marker = Marker(200, 200, "M");
    // The waypoint shares the marker's pixel, so the result shows whether the held marker let the
    // search pass.
    Point(200, 200);
    db->markerSearchRestart = 1;
    Cursor(200, 200);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_WAYPOINT);
    Cursor(230, 230);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    EXPECT_EQ(db->markerSearchRestart, 0);
    // Same pixel as before, but with the flag cleared by the miss at (230, 230) the marker is
    // again ahead of the waypoint.
    Cursor(200, 200);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_MARKER);
    EXPECT_EQ(db->selectedItem, marker);
}

// The distance to the leg's line is cut to whole pixels and must stay below the tolerance that
// Reset sets: 5 hits and 6 does not. The foot of the perpendicular has to fall between the leg's
// ends, so a point on the line past an end is a miss.
TEST_F(SpotSearch, ALegIsSpottedBelowThePickToleranceInsideItsSpan)
{
    // At (146, 52) both legs are within reach, 2 pixels from the first and 4 from the second, and
    // the first is taken.
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> route;
        int32_t x, y;
        int32_t leg;  // index of its first point, -1 none
    } cases[] = {
        {{{50, 50}, {150, 50}}, 100, 55, 0},
        {{{50, 50}, {150, 50}}, 100, 56, -1},
        {{{50, 50}, {150, 50}}, 151, 50, -1},
        {{{50, 50}, {50, 150}}, 45, 100, 0},
        {{{50, 50}, {50, 150}}, 44, 100, -1},
        {{{50, 50}, {150, 150}}, 100, 108, 0},    // 8 / sqrt 2 = 5.66, truncated 5
        {{{50, 50}, {150, 150}}, 100, 109, -1},   // 6.36
        {{{50, 50}, {150, 150}}, 160, 160, -1},   // on the line, beyond its end
        {{{50, 50}, {150, 50}, {150, 150}}, 148, 100, 1},
        {{{50, 50}, {150, 50}, {150, 150}}, 146, 52, 0},
        {{{100, 100}}, 100, 100, -1},             // one point: no leg
        {{{60, 60}, {60, 60}, {160, 60}}, 100, 60, 1},  // the leg on one pixel is skipped
        {{{60, 60}, {60, 60}}, 60, 60, -1},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Reset());
        std::vector<uint32_t> handles;
        for (const auto& [x, y] : c.route) {
            // The handles are kept in route order, so the leg number in the table indexes the
            // handle of the leg's first point.
            handles.push_back(Point(x, y));
        }
        Cursor(c.x, c.y);
        int32_t found = -1;
        ASSERT_EQ(fe_SearchingForRouteLeg(db, &found), KTX_SUCCESS);
        EXPECT_EQ(found, c.leg >= 0 ? 1 : 0) << c.x << ", " << c.y;
        if (c.leg >= 0) {
            EXPECT_EQ(db->spotSearchKind, FE_SPOT_LEG);
            // A leg has no handle of its own; it is named by that of the point it starts from.
            EXPECT_EQ(db->selectedItem, handles[static_cast<size_t>(c.leg)]) << c.x << ", " << c.y;
        }
    }
}

// While appending, a spotted waypoint or leg takes the edit cursor: the
// rubber band goes, and comes back to the cursor when the cursor leaves it.
TEST_F(SpotSearch, ASpottedWaypointOrLegTakesTheRubberBandDown)
{
    // Copies the whole chart surface, so that a single pixel left behind by the band or a
    // highlight shows up in a comparison.
    const auto area = [] { return std::vector<uint32_t>(ChRotAreaVS, ChRotAreaVS + 512 * 1024); };
    Point(50, 50);
    Point(150, 50);
    Point(150, 150);
    db->routeEditPhase = FE_PHASE_APPEND;
    Cursor(200, 120);
    // Taken before the edit figure is drawn: this is the chart that must be there whenever the
    // band is down.
    const std::vector<uint32_t> chart = area();
    ASSERT_EQ(fe_DrawRouteEditGraphic(db), KTX_SUCCESS);
    const std::vector<uint32_t> withBand = area();
    // Without a visible band the later comparisons with the bare chart would pass for nothing.
    ASSERT_NE(withBand, chart);
    // The cursor moves as the cursor keys move it: the edit figure off, the
    // cursor moved, the figure on, then the search.
    const auto moveTo = [this](int32_t x, int32_t y) {
        ASSERT_EQ(fe_RemoveRouteEditGraphic(db), KTX_SUCCESS);
        Cursor(x, y);
        ASSERT_EQ(fe_DrawRouteEditGraphic(db), KTX_SUCCESS);
        ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    };
    // The lambda's own assertions only leave the lambda, so every call is wrapped to end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(moveTo(50, 50));
    ASSERT_EQ(db->spotSearchKind, FE_SPOT_WAYPOINT);
    EXPECT_EQ(REDRAW_GetRubberBand(), 0);
    EXPECT_EQ(area(), chart) << "the edit cursor has no rubber band";
    // Two pixels off in each axis is still inside the waypoint's shape, so the redraw of the edit
    // figure must not bring the band back.
    ASSERT_NO_FATAL_FAILURE(moveTo(52, 52));
    EXPECT_EQ(area(), chart) << "nor while the cursor stays on the waypoint";
    ASSERT_NO_FATAL_FAILURE(moveTo(200, 120));
    ASSERT_EQ(db->spotSearchKind, FE_SPOT_NONE);
    EXPECT_EQ(REDRAW_GetRubberBand(), 1);
    EXPECT_EQ(area(), withBand) << "the band is back, to the cursor";
    // A leg, then from the leg straight onto a waypoint and off again.
    ASSERT_NO_FATAL_FAILURE(moveTo(100, 55));
    ASSERT_EQ(db->spotSearchKind, FE_SPOT_LEG);
    EXPECT_EQ(REDRAW_GetRubberBand(), 0);
    // The route's second point is also the end of that leg, so the cursor changes from one kind to
    // the other without an empty search between them.
    ASSERT_NO_FATAL_FAILURE(moveTo(150, 50));
    ASSERT_EQ(db->spotSearchKind, FE_SPOT_WAYPOINT);
    EXPECT_EQ(REDRAW_GetRubberBand(), 0);
    ASSERT_NO_FATAL_FAILURE(moveTo(200, 120));
    EXPECT_EQ(area(), withBand) << "the leg's highlight and the band left nothing behind";
    // Taken off by the selection's removal as well.
    ASSERT_NO_FATAL_FAILURE(moveTo(100, 55));
    // The selection is dropped here with no cursor move and no search, and that alone must restore
    // the band.
    ASSERT_EQ(fe_DisableItemSelection(db), KTX_SUCCESS);
    EXPECT_EQ(REDRAW_GetRubberBand(), 1);
    // With the figure removed the surface has to equal the copy taken at the start, so neither the
    // highlight nor the band leaves a trace.
    ASSERT_EQ(fe_RemoveRouteEditGraphic(db), KTX_SUCCESS);
    EXPECT_EQ(area(), chart);
}

// The date is held as day, month and year digits: 180650 is year 50, the last one that gives a
// live reading. The live window and its open flag must outlast a change of station but not a
// change to another kind.
TEST_F(SpotSearch, TheLiveReadingFollowsFromStationToStationAndGoesWithIt)
{
    db->chartMode = 2;
    db->gpsDate = 180650.0;  // the last year of the data
    Tide(50, 50);
    Tide(150, 50, 0.2);
    Marker(100, 200, "M");
    Cursor(55, 55);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_TIDE);
    EXPECT_EQ(fe_DynamicTCSpotOpen, 1);
    EXPECT_TRUE(Shown(DynamicTCSpotWD));
    Cursor(155, 55);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    // Station lists are counted from 0, so 1 is the second tide station.
    EXPECT_EQ(db->selectedItem, 1u);
    EXPECT_TRUE(Shown(DynamicTCSpotWD)) << "the live window stays for the other station";
    // Only the marker is here, so the live window has to close before the marker's own window
    // shows.
    Cursor(100, 200);
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_MARKER);
    EXPECT_EQ(fe_DynamicTCSpotOpen, 0);
    EXPECT_FALSE(Shown(DynamicTCSpotWD));
    EXPECT_TRUE(Shown(MarkSpotWD));

    // No live reading at a wide range or for a year outside 01-50.
    for (auto [range, date] : {std::pair{16.0, 180626.0}, std::pair{0.5, 180651.0}, std::pair{0.5, 180600.0}}) {
        db->chartRange = range;
        db->gpsDate = date;
        Cursor(55, 55);
        ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
        EXPECT_EQ(db->spotSearchKind, FE_SPOT_TIDE);
        EXPECT_EQ(fe_DynamicTCSpotOpen, 0) << range << " " << date;
        // An empty place, so that the next row spots the station anew instead of staying on it.
        Cursor(200, 300);
        ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    }
}

// With one of these window numbers current the search succeeds but leaves the spotted kind as it
// was, although the cursor is on a marker. Window 14, just below them, searches as usual.
TEST_F(SpotSearch, InTheDataWindowsTheSpottedItemStays)
{
    Marker(100, 100, "M");
    Cursor(100, 100);
    for (int32_t window : {15, 16, 17}) {
        db->currentWindowId = window;
        db->spotSearchKind = FE_SPOT_NONE;
        ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
        EXPECT_EQ(db->spotSearchKind, FE_SPOT_NONE) << window;
    }
    db->currentWindowId = 14;
    ASSERT_EQ(fe_SearchingForItems(db), KTX_SUCCESS);
    EXPECT_EQ(db->spotSearchKind, FE_SPOT_MARKER);
}

// A sector is the direction less the second argument, brought into one turn, plus 11.25, divided
// by 22.5 and cut. 350 - 20 = 330 gives 341.25 / 22.5 = 15; 349 gives 360.25 / 22.5 = 16, which
// wraps to 0.
TEST(SpotReadings, CurrentSectorsAndTideLevels)
{
    EXPECT_EQ(fe_SUB_CurrentSector(350.0, 20.0), 15);
    EXPECT_EQ(fe_SUB_CurrentSector(0.0, 0.0), 0);
    EXPECT_EQ(fe_SUB_CurrentSector(11.24, 0.0), 0);
    EXPECT_EQ(fe_SUB_CurrentSector(11.25, 0.0), 1);
    EXPECT_EQ(fe_SUB_CurrentSector(349.0, 0.0), 0);
    EXPECT_EQ(fe_SUB_CurrentSector(10.0, 200.0), 8);  // 10 + 360 - 200 = 170
    // The level is the height's share of the tidal range in quarters, cut and kept within 0 to 3:
    // 0.49 of 2.0 gives 0.98, so 0; high water gives 4, shown as 3. Without a rise from low to
    // high the level is 0.
    struct {
        double now, high, low;
        int32_t level;
    } tides[] = {
        {0.0, 2.0, 0.0, 0}, {0.49, 2.0, 0.0, 0}, {0.5, 2.0, 0.0, 1}, {1.5, 2.0, 0.0, 3},
        {2.0, 2.0, 0.0, 3},  {3.5, 2.0, 0.0, 3},  {-1.0, 2.0, 0.0, 0}, {1.0, 1.0, 1.0, 0}, {1.0, 0.5, 1.0, 0},
    };
    for (const auto& t : tides) {
        EXPECT_EQ(fe_SUB_TideLevel(t.now, t.high, t.low), t.level) << t.now << " between " << t.low << " and " << t.high;
    }
}

// Checks the place by its rules, not by fixed coordinates: inside the chart area's far edges, and
// clear of the cursor. A status other than plan or navigation gets an error.
TEST_F(SpotSearch, TheSpotWindowSitsBesideTheCursorOfItsStatus)
{
    WinPosition at{};
    EXPECT_EQ(fe_GetSpotWindowPosition(db, &MarkSpotWD, 0, FE_ST_DIALOG, &at), FE_ERR_SPOT_STATUS);
    // The far edges of the visible chart in window coordinates: the area's position plus the size
    // of its view.
    const int32_t top = WN_CHGetChartAreaPosY(&ChRotWin) + WN_CHGetShuttleDimY(&ChRotWin);
    const int32_t right = WN_CHGetChartAreaPosX(&ChRotWin) + WN_CHGetShuttleDimX(&ChRotWin);
    // One point near the middle and others near the edges, where the window cannot always take the
    // same side of the cursor.
    for (auto [x, y] : {std::pair{120, 200}, std::pair{10, 20}, std::pair{235, 300}, std::pair{120, 30}}) {
        Cursor(x, y);
        // The ship is put at the same pixel as the cursor, so one expectation serves both
        // statuses.
        db->ship.pixelX = x, db->ship.pixelY = y;
        for (int32_t status : {FE_ST_PLAN, FE_ST_NAV}) {
            ASSERT_EQ(fe_GetSpotWindowPosition(db, &MarkerWD, 32, status, &at), KTX_SUCCESS);
            EXPECT_GE(at.x, 0) << x << ", " << y;
            // 170 is the window's width; its height is 64 plus the 32 passed in the call, which
            // makes the 96 used below.
            EXPECT_LE(at.x + 170, right) << x << ", " << y;
            EXPECT_LE(at.y + 64 + 32, top) << x << ", " << y;
            // It never covers the cursor.
            const int32_t sx = x + WN_CHGetChartAreaPosX(&ChRotWin) - WN_CHGetShuttleOrigX(&ChRotWin);
            // A view pixel becomes a window coordinate by adding the area's position and taking
            // off the view's origin.
            const int32_t sy = y + WN_CHGetChartAreaPosY(&ChRotWin) - WN_CHGetShuttleOrigY(&ChRotWin);
            // Both spans leave out their far end, and the window covers the cursor only where the
            // two overlap.
            const bool coversX = sx >= at.x && sx < at.x + 170, coversY = sy >= at.y && sy < at.y + 96;
            EXPECT_FALSE(coversX && coversY) << x << ", " << y << " status " << status;
        }
    }
}

} // namespace
