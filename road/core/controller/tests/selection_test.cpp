// The controller's location selection over recording windows, navigator and
// data utility: ZoomToPos, both SetLocCase paths for every selection kind
// and role, the route-information record and its texts.
#include "road/core/controller/tests/controller_test_support.h"
#include "road/core/lang_string.h"
#include "road/core/tests/core_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using CallList = std::vector<std::string>;

// The question about clearing the computed route, asked at the point 50,190 for the kinds chosen
// in a window. The cursor rows expect the form without a point, which is the next constant.
const std::string kAskClear = "wm_ConfirmShowRequestAt 50,190 154 72 w140";
const std::string kAskClearHere = "wm_ConfirmShowRequest 154 72 w140";
// The message expected when a via point is asked for while the via points are full. No question
// follows it, and nothing is set.
const std::string kViaRefused = "wm_MsgBoxShowRequest 396";
// The beginnings of the calls that make up the outcome of a selection. "wm_ConfirmShowRequest"
// also matches the form ending in "At", so both places of the question are caught. Zooming,
// highlighting and the recent lists are left out and have tests of their own.
const CallList kOutcomes{"CNavigator::CalculateRoute", "CNavigator::ClearRoute", "ConfirmRoutePointChange",
                         "wm_ConfirmShowRequest", "wm_MsgBoxShowRequest", "wm_LocNameShowHide",
                         "CRouteStorage::LoadCurrentRoute", "CheckRoadAtPosition"};

// Builds the logged text of a road check at a position, for example "CheckRoadAtPosition 11,22
// 1000" for the cursor. The last number is the same at each position.
std::string road(int32_t x, int32_t y) { return "CheckRoadAtPosition " + std::to_string(x) + "," + std::to_string(y) + " 1000"; }

// Adds one known source per kind of selection to the controller fixture. Each source has its own
// position and name, so the expected texts show which one was used. Tests call Prepare again to
// get the sources back after changing them.
class SelectionTest : public ControllerTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, as Prepare writes to its controller, its fakes
        // and its navigator.
        ControllerTest::SetUp();
        Prepare();
    }
    // The sources of every kind: the POI 42 "Cafe" found by name at
    // (700, 800), the address "Main Street" in "Town" at (300, 400), the
    // favourite "Home" at (50, 60), the cursor at (11, 22) under "Bridge",
    // the stored route (1, 2) to (3, 4), and the nearest POI 77 "Fuel" at
    // (900, 950).
    void Prepare()
    {
        // The theme that turns up in the expected lookup and highlight texts, such as
        // "GetObjectLocation 42 POI".
        controller_.m_mapVariables.DefaultPoiTheme = "POI";
        // The selection, the pending question and the cursor mode belong to the controller and not
        // to Fakes(). Without these lines one case would hand its selection on to the next.
        controller_.m_selectedLocation = SELECTEDLOCATION{};
        controller_.m_pendingConfirmation = CONFIRM_NOTHING;
        controller_.m_cursorMode = CURSOR_OFF;
        // The same id 42 is the key for the position and for the name. Tests remove one or the
        // other to get a POI that can't be found, or one that is found but has no name.
        Fakes().selectedPoi.objectId = 42;
        Fakes().objectPositions[42] = tagVERTEX{700, 800};
        Fakes().objectNames[42] = "Cafe";
        Fakes().poiEntry.text2 = "Cafe";
        // The selected address gives the position and the name of the selection, while the current
        // address below fills the texts of the record. They agree here, and some tests make them
        // differ to tell the two apart.
        Fakes().selectedAddress = SELECTEDADDRESS{300, 400, "Main Street", "Town"};
        Fakes().currentAddress.street = "Main Street";
        Fakes().currentAddress.city = "Town";
        Fakes().marker.x = 50;
        Fakes().marker.y = 60;
        Fakes().marker.name = "Home";
        Fakes().markerSelected = true;
        Fakes().cursor = tagVERTEX{11, 22};
        Fakes().win27Title = "Bridge";
        Fakes().storedRoute = {{1, 2}, {3, 4}};
        Fakes().routeStored = true;
        Fakes().town = "Town";
        POIINFO fuel;
        fuel.poiId = 77;
        fuel.x = 900;
        fuel.y = 950;
        fuel.name = "Fuel";
        *Navigator().GetPoiSelection() = fuel;
        // Planning is the use case of the row tables. A test that needs another one has to set it
        // after Prepare, or this line overrides it.
        UseCase(APPMODE_PLANNING);
    }
    // A reference to the record in the fakes, so each check reads what the last selection wrote.
    const RouteInfoRecord& Record() { return Fakes().routeInfo; }
};

// One case of the two tables. The first half sets the scene: the points of the plan, the links of
// a computed route (0 for none), whether the via points are full, whether a road is near and
// whether the source exists. The rest is the expected result, the question left pending and the
// filtered calls.
struct Row {
    enumLOC_SEL_TYPE kind;
    enumFLAGTYPE role;
    std::vector<SELECTEDLOCATION> route;
    int32_t links;
    bool viaFull;
    bool road;
    bool found;  // the POI, the favourite or the stored route
    bool result;
    int32_t pending;
    CallList calls;
};

const std::vector<SELECTEDLOCATION> kNone;
// A plan with a start and a destination but no via point. Asking for another destination meets an
// existing one, while asking for a via point does not.
const std::vector<SELECTEDLOCATION> kToDestination{Point(1, 1, FLAG_START), Point(2, 2, FLAG_DESTINATION)};
const std::vector<SELECTEDLOCATION> kStartOnly{Point(1, 1, FLAG_START)};
// The two positions of the stored route as the navigator receives them. The ids are the coordinate
// sums, 1 + 2 = 3 and 3 + 4 = 7. The first position gets role 3, the start, and the last role 0,
// the destination.
const std::string kStoredStart = "CNavigator::CalculateRoute 1,2 role 3 kind 0 id 3 road at 1,2";
const std::string kStoredEnd = "CNavigator::CalculateRoute 3,4 role 0 kind 0 id 7 road at 3,4";

// Each row from fresh fakes: the two steps (ZoomToPos, then SetLocCase with
// the role) or the one, and what came of it.
void RunRows(CNewRVXController& controller, const std::vector<Row>& rows, bool twoSteps,
             const std::function<void()>& prepare, const std::function<CallList()>& outcomes)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(testing::Message() << "row " << i << ": kind " << row.kind << " role " << row.role);
        // The order matters: the reset empties the fakes, the preparation fills in the sources,
        // and only then do the row's own values replace some of them. Preparing later would bring
        // back the sources a row wants gone.
        ResetFakes();
        prepare();
        Fakes().route = row.route;
        Fakes().routeLinks = row.links;
        Fakes().viaPointsFull = row.viaFull;
        Fakes().roadFound = row.road;
        // Takes away all three sources at once. A row uses only the one of its own kind, so there
        // is no need to tell them apart.
        if (!row.found) {
            Fakes().objectPositions.clear();
            Fakes().markerSelected = false;
            Fakes().routeStored = false;
        }
        bool result = false;
        if (twoSteps) {
            // The first step's result is left aside on purpose. Rows whose source is gone go on to
            // the second step, which has to refuse by itself.
            controller.ZoomToPos(row.kind);
            // Leaves only the second step's calls to compare. A cursor row thus shows that the
            // road is asked for again there, after the first step has already asked.
            Fakes().calls.clear();
            result = controller.SetLocCase(row.role);
        } else {
            result = controller.SetLocCase(row.kind, row.role);
        }
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(controller.m_pendingConfirmation, row.pending);
        EXPECT_EQ(outcomes(), row.calls);
        // Role and kind are recorded for refused selections too. The stored route rows all ask for
        // FLAG_DESTINATION, because a stored route gives the selection role 0 even when it is
        // asked for as a via point.
        EXPECT_EQ(controller.m_selectedLocation.role, row.role);
        EXPECT_EQ(controller.m_selectedLocation.kind, row.kind);
    }
}

TEST_F(SelectionTest, ZoomToPosTakesThePositionOfEveryKind)
{
    // The position is checked apart from the result, because the two can differ: the cursor
    // without a road near it fails, but its position 11,22 is kept.
    struct ZoomRow {
        enumLOC_SEL_TYPE kind;
        int32_t travelMode;
        bool found;
        bool road;
        bool result;
        tagVERTEX position;
        CallList calls;
    };
    const tagVERTEX unset{-1, -1};
    // A POI without a position stops after the lookup: it is neither added to a recent list nor
    // zoomed to.
    const CallList poi{"GetObjectLocation 42 POI"};
    // Modes 3 and 4 put the POI into the address search, modes 5 and 7 into the recent locations
    // with 1, and mode 6 with 0. The last three kinds succeed without taking a position, so -1,-1
    // is expected for them; for the stored route and the nearest POI the second step supplies it.
    const ZoomRow rows[] = {
        // The POI taken goes into the recent list of the travel mode.
        {SEL_POI_BY_NAME, 3, true, true, true, {700, 800},
         {"GetObjectLocation 42 POI", "CAddressSearch::AddPoi Cafe", "CMapView::ZoomToPos 700,800"}},
        {SEL_POI_BY_NAME, 4, true, true, true, {700, 800},
         {"GetObjectLocation 42 POI", "CAddressSearch::AddPoi Cafe", "CMapView::ZoomToPos 700,800"}},
        {SEL_POI_BY_NAME, 5, true, true, true, {700, 800},
         {"GetObjectLocation 42 POI", "CRecentLocations::Add 1 Cafe", "CMapView::ZoomToPos 700,800"}},
        {SEL_POI_BY_NAME, 6, true, true, true, {700, 800},
         {"GetObjectLocation 42 POI", "CRecentLocations::Add 0 Cafe", "CMapView::ZoomToPos 700,800"}},
        {SEL_POI_BY_NAME, 7, true, true, true, {700, 800},
         {"GetObjectLocation 42 POI", "CRecentLocations::Add 1 Cafe", "CMapView::ZoomToPos 700,800"}},
        {SEL_POI_BY_NAME, 3, false, true, false, unset, poi},
        {SEL_ADDRESS, 6, true, true, true, {300, 400}, {"CAddressSearch::Add Main Street,Town", "CMapView::ZoomToPos 300,400"}},
        {SEL_MARKER, 3, true, true, true, {50, 60}, {"CMapView::ZoomToPos 50,60"}},
        {SEL_MARKER, 3, false, true, false, unset, {}},
        // The cursor is not zoomed to; only its road is asked for.
        {SEL_CURSOR, 3, true, true, true, {11, 22}, {road(11, 22)}},
        {SEL_CURSOR, 3, true, false, false, {11, 22}, {road(11, 22)}},
        {SEL_STORED_ROUTE, 3, true, true, true, unset, {}},
        {SEL_NEAREST_POI, 3, true, true, true, unset, {}},
        {SEL_CURRENT_POSITION, 3, true, true, true, unset, {}},
    };
    for (const ZoomRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.kind << " mode " << row.travelMode << " " << row.found);
        ResetFakes();
        // Also sets the selection back, so a position seen below was not left by the row before.
        Prepare();
        Fakes().travelMode = row.travelMode;
        Fakes().roadFound = row.road;
        if (!row.found) {
            Fakes().objectPositions.clear();
            Fakes().markerSelected = false;
        }
        EXPECT_EQ(controller_.ZoomToPos(row.kind), row.result);
        // The kind is set even if the source is not found. The second step depends on it, since it
        // is given only the role.
        EXPECT_EQ(controller_.m_selectedLocation.kind, row.kind);
        EXPECT_EQ(controller_.m_selectedLocation.x, row.position.x);
        EXPECT_EQ(controller_.m_selectedLocation.y, row.position.y);
        EXPECT_EQ(CallsOf({"GetObjectLocation", "CAddressSearch", "CRecentLocations", "CMapView::ZoomToPos",
                           "CheckRoadAtPosition"}),
                  row.calls);
    }
}

// Runs ZoomToPos and then SetLocCase with just the role. This path asks before changing a point
// only if the plan already has one of that role; otherwise it sets the point at once.
TEST_F(SelectionTest, TheTwoStepPathByKindAndRole)
{
    // For a destination by name, an empty plan sets the point, a plan with a destination asks
    // about the change, and 5 computed links ask about clearing the route. Saving under a name
    // skips these questions. A refused via point still returns true, as the message has dealt with
    // it, but leaves nothing pending. A favourite and the cursor need a road near them. The cursor
    // and the nearest POI wait with CONFIRM_ADD_TO_PLAN, the name, address and favourite kinds
    // with CONFIRM_SET_ROUTE_POINT.
    const std::vector<Row> rows = {
        // A POI found by name.
        {SEL_POI_BY_NAME, FLAG_DESTINATION, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"CNavigator::CalculateRoute 700,800 role 0 kind 0 id 42 Cafe"}},
        {SEL_POI_BY_NAME, FLAG_DESTINATION, kToDestination, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"ConfirmRoutePointChange 0"}},
        {SEL_POI_BY_NAME, FLAG_VIA, kToDestination, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"CNavigator::CalculateRoute 700,800 role 1 kind 0 id 42 Cafe"}},
        {SEL_POI_BY_NAME, FLAG_START, kStartOnly, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"ConfirmRoutePointChange 3"}},
        {SEL_POI_BY_NAME, FLAG_SAVE_NAMED, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"wm_LocNameShowHide 1 1"}},
        {SEL_POI_BY_NAME, FLAG_DESTINATION, kToDestination, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET,
         {kAskClear}},
        {SEL_POI_BY_NAME, FLAG_SAVE_NAMED, kToDestination, 5, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"wm_LocNameShowHide 1 1"}},
        {SEL_POI_BY_NAME, FLAG_VIA, kToDestination, 0, true, true, true, true, CONFIRM_NOTHING, {kViaRefused}},
        // The POI was not found when the map was to zoom to it.
        {SEL_POI_BY_NAME, FLAG_DESTINATION, kNone, 0, false, true, false, false, CONFIRM_NOTHING, {}},
        // An address.
        {SEL_ADDRESS, FLAG_DESTINATION, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"CNavigator::CalculateRoute 300,400 role 0 kind 1 id -1 Main Street"}},
        {SEL_ADDRESS, FLAG_START, kToDestination, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET, {kAskClear}},
        // A favourite of the marker list.
        {SEL_MARKER, FLAG_DESTINATION, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {road(50, 60), "CNavigator::CalculateRoute 50,60 role 0 kind 2 id -1 Home"}},
        {SEL_MARKER, FLAG_DESTINATION, kNone, 0, false, false, true, false, CONFIRM_NOTHING, {road(50, 60)}},
        {SEL_MARKER, FLAG_DESTINATION, kNone, 0, false, true, false, false, CONFIRM_NOTHING, {}},
        // The cursor.
        {SEL_CURSOR, FLAG_DESTINATION, kNone, 0, false, true, true, true, CONFIRM_NOTHING,
         {road(11, 22), "CNavigator::CalculateRoute 11,22 role 0 kind 3 id -1 Bridge"}},
        {SEL_CURSOR, FLAG_DESTINATION, kToDestination, 0, false, true, true, true, CONFIRM_ADD_TO_PLAN,
         {road(11, 22), "ConfirmRoutePointChange 0"}},
        {SEL_CURSOR, FLAG_VIA, kNone, 0, true, true, true, true, CONFIRM_NOTHING, {road(11, 22), kViaRefused}},
        {SEL_CURSOR, FLAG_START, kStartOnly, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET,
         {road(11, 22), kAskClearHere}},
        {SEL_CURSOR, FLAG_DESTINATION, kNone, 0, false, false, true, false, CONFIRM_NOTHING, {road(11, 22)}},
        // The stored route: loaded without a route, asked about with one.
        {SEL_STORED_ROUTE, FLAG_DESTINATION, kNone, 0, false, true, true, true, CONFIRM_NOTHING,
         {"CRouteStorage::LoadCurrentRoute", kStoredStart, kStoredEnd}},
        {SEL_STORED_ROUTE, FLAG_DESTINATION, kNone, 0, false, true, false, false, CONFIRM_NOTHING,
         {"CRouteStorage::LoadCurrentRoute"}},
        {SEL_STORED_ROUTE, FLAG_DESTINATION, kToDestination, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET,
         {kAskClear}},
        // A nearest POI.
        {SEL_NEAREST_POI, FLAG_DESTINATION, kNone, 0, false, true, true, true, CONFIRM_NOTHING,
         {"CNavigator::CalculateRoute 900,950 role 0 kind 5 id 77 Fuel"}},
        {SEL_NEAREST_POI, FLAG_DESTINATION, kToDestination, 0, false, true, true, true, CONFIRM_ADD_TO_PLAN,
         {"ConfirmRoutePointChange 0"}},
        {SEL_NEAREST_POI, FLAG_VIA, kNone, 0, true, true, true, true, CONFIRM_NOTHING, {kViaRefused}},
        {SEL_NEAREST_POI, FLAG_START, kStartOnly, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET, {kAskClear}},
        {SEL_NEAREST_POI, FLAG_SAVE_NAMED, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {road(900, 950), "wm_LocNameShowHide 1 1"}},
        {SEL_NEAREST_POI, FLAG_SAVE_NAMED, kNone, 0, false, false, true, false, CONFIRM_NOTHING, {road(900, 950)}},
        // Any other kind ends as the common end does.
        {SEL_CURRENT_POSITION, FLAG_SAVE_NAMED, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"wm_LocNameShowHide 1 1"}},
    };
    // The two functions capture the fixture, so Prepare works on the same controller that is
    // handed in and CallsOf reads its log.
    RunRows(controller_, rows, true, [this] { Prepare(); }, [this] { return CallsOf(kOutcomes); });
}

// Runs SetLocCase with kind and role in one call, so the expected calls include those made while
// finding the position. A missing source has to fail here without an earlier step to notice it.
TEST_F(SelectionTest, TheOneStepPathByKindAndRole)
{
    // Unlike the two-step path, a start or destination by name, address or favourite is asked
    // about even with an empty plan. The via limit comes before the question about the route: with
    // 5 links and full via points the message appears, and with room left the question does.
    // Saving under a name opens its window with a second value of 0 instead of 1, and with a
    // computed route it leaves CONFIRM_CLEAR_AND_SET pending. A nearest POI is set at once even if
    // the plan has a destination.
    const std::vector<Row> rows = {
        {SEL_POI_BY_NAME, FLAG_DESTINATION, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"ConfirmRoutePointChange 0"}},
        // A via point has no question: set at once, within the via limit.
        {SEL_POI_BY_NAME, FLAG_VIA, kToDestination, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"CNavigator::CalculateRoute 700,800 role 1 kind 0 id 42 Cafe"}},
        {SEL_POI_BY_NAME, FLAG_VIA, kToDestination, 0, true, true, true, true, CONFIRM_NOTHING, {kViaRefused}},
        {SEL_POI_BY_NAME, FLAG_VIA, kToDestination, 5, true, true, true, true, CONFIRM_NOTHING, {kViaRefused}},
        {SEL_POI_BY_NAME, FLAG_VIA, kToDestination, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET, {kAskClear}},
        {SEL_POI_BY_NAME, FLAG_SAVE_NAMED, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"wm_LocNameShowHide 1 0"}},
        {SEL_POI_BY_NAME, FLAG_START, kToDestination, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET, {kAskClear}},
        {SEL_POI_BY_NAME, FLAG_SAVE_NAMED, kToDestination, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET,
         {"wm_LocNameShowHide 1 0"}},
        {SEL_POI_BY_NAME, FLAG_DESTINATION, kNone, 0, false, true, false, false, CONFIRM_NOTHING, {}},
        {SEL_ADDRESS, FLAG_DESTINATION, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"ConfirmRoutePointChange 0"}},
        {SEL_ADDRESS, FLAG_START, kNone, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET, {kAskClear}},
        {SEL_MARKER, FLAG_START, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {road(50, 60), "ConfirmRoutePointChange 3"}},
        {SEL_MARKER, FLAG_DESTINATION, kNone, 0, false, false, true, false, CONFIRM_NOTHING, {road(50, 60)}},
        {SEL_MARKER, FLAG_DESTINATION, kNone, 0, false, true, false, false, CONFIRM_NOTHING, {}},
        {SEL_CURSOR, FLAG_DESTINATION, kNone, 0, false, true, true, true, CONFIRM_NOTHING,
         {road(11, 22), "CNavigator::CalculateRoute 11,22 role 0 kind 3 id -1 Bridge"}},
        {SEL_CURSOR, FLAG_DESTINATION, kToDestination, 0, false, true, true, true, CONFIRM_ADD_TO_PLAN,
         {road(11, 22), "ConfirmRoutePointChange 0"}},
        {SEL_CURSOR, FLAG_VIA, kNone, 0, true, true, true, true, CONFIRM_NOTHING, {road(11, 22), kViaRefused}},
        {SEL_CURSOR, FLAG_DESTINATION, kToDestination, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET,
         {road(11, 22), kAskClearHere}},
        {SEL_CURSOR, FLAG_DESTINATION, kNone, 0, false, false, true, false, CONFIRM_NOTHING, {road(11, 22)}},
        // The stored route replaces the points of a plan without a route.
        {SEL_STORED_ROUTE, FLAG_DESTINATION, kToDestination, 0, false, true, true, true, CONFIRM_NOTHING,
         {"CNavigator::ClearRoute", "CRouteStorage::LoadCurrentRoute", kStoredStart, kStoredEnd}},
        {SEL_STORED_ROUTE, FLAG_DESTINATION, kNone, 0, false, true, false, false, CONFIRM_NOTHING,
         {"CRouteStorage::LoadCurrentRoute"}},
        {SEL_STORED_ROUTE, FLAG_DESTINATION, kToDestination, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET,
         {kAskClear}},
        {SEL_NEAREST_POI, FLAG_DESTINATION, kToDestination, 0, false, true, true, true, CONFIRM_NOTHING,
         {"CNavigator::CalculateRoute 900,950 role 0 kind 5 id 77 Fuel"}},
        {SEL_NEAREST_POI, FLAG_VIA, kNone, 0, true, true, true, true, CONFIRM_NOTHING, {kViaRefused}},
        {SEL_NEAREST_POI, FLAG_DESTINATION, kToDestination, 5, false, true, true, true, CONFIRM_CLEAR_AND_SET,
         {kAskClear}},
        {SEL_NEAREST_POI, FLAG_SAVE_NAMED, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {road(900, 950), "wm_LocNameShowHide 1 0"}},
        {SEL_NEAREST_POI, FLAG_SAVE_NAMED, kNone, 0, false, false, true, false, CONFIRM_NOTHING, {road(900, 950)}},
        {SEL_CURRENT_POSITION, FLAG_DESTINATION, kNone, 0, false, true, true, true, CONFIRM_SET_ROUTE_POINT,
         {"ConfirmRoutePointChange 0"}},
    };
    RunRows(controller_, rows, false, [this] { Prepare(); }, [this] { return CallsOf(kOutcomes); });
}

// Covers the calls the two tables filter out: highlighting, zooming, and the handling of the
// message and question windows.
TEST_F(SelectionTest, APoiIsHighlightedAndTheMapZoomsToTheSelection)
{
    // The old highlight is removed, with -1 in place of an id, before the POI 42 is shown on top;
    // the other way round the new one would be lost with it. The zoom follows, and the cursor mode
    // changes to the object information.
    controller_.SetLocCase(SEL_POI_BY_NAME, FLAG_DESTINATION);
    EXPECT_EQ(CallsOf({"MAPDE_", "CMapView::ZoomToPos", "wm_MsgBoxShowHide"}),
              (CallList{"MAPDE_ClearEntitiesOnTop POI -1", "MAPDE_ShowEntitiesOnTop POI 42", "CMapView::ZoomToPos 700,800",
                        "wm_MsgBoxShowHide 1"}));
    EXPECT_EQ(controller_.m_cursorMode, CURSOR_OBJECT_INFO);

    Prepare();
    controller_.ZoomToPos(SEL_POI_BY_NAME);
    // Drops the first step's calls, so the list below belongs to the second step alone.
    Calls().clear();
    controller_.SetLocCase(FLAG_VIA);
    // The record is stored for end 0, the destination, although the role asked for is a via point.
    // The end is taken from what the search was started for and not from the role.
    EXPECT_EQ(CallsOf({"MAPDE_", "CRouteInfoStore::", "wm_ConfirmFire"}),
              (CallList{"MAPDE_ClearEntitiesOnTop POI -1", "MAPDE_ShowEntitiesOnTop POI 42",
                        "CRouteInfoStore::SetEndRecord 0", "wm_ConfirmFire"}));

    // A nearest POI and the stored route's end are zoomed to in navigation.
    Prepare();
    // A computed route makes the stored route a matter for a question, so the call returns true
    // without loading the route into the navigator.
    Fakes().routeLinks = 4;
    Fakes().route = kToDestination;
    UseCase(APPMODE_NAVIGATION);
    EXPECT_TRUE(controller_.SetLocCase(SEL_STORED_ROUTE, FLAG_DESTINATION));
    // The last stored position becomes the selection: 3,4 with id 3 + 4 = 7 and kind 4, which is
    // SEL_STORED_ROUTE. The map zooms to this end.
    EXPECT_EQ(PointText(controller_.m_selectedLocation), "3,4 role 0 kind 4 id 7 road at 3,4");
    EXPECT_EQ(CallsOf({"CMapView::ZoomToPos"}), CallList{"CMapView::ZoomToPos 3,4"});
    Calls().clear();
    EXPECT_TRUE(controller_.SetLocCase(SEL_NEAREST_POI, FLAG_DESTINATION));
    EXPECT_EQ(CallsOf({"CMapView::ZoomToPos"}), CallList{"CMapView::ZoomToPos 900,950"});
}

// The use-as window opens even when its first step found nothing: the
// second step then refuses, rather than taking the position of the
// selection before.
TEST_F(SelectionTest, AFailedFirstStepLeavesNoPositionToTake)
{
    for (enumLOC_SEL_TYPE kind : {SEL_POI_BY_NAME, SEL_MARKER}) {
        SCOPED_TRACE(kind);
        ResetFakes();
        Prepare();
        Fakes().objectPositions.clear();
        Fakes().markerSelected = false;
        // A complete earlier selection at 5,5. If the first step left it in place on failure, the
        // second would set a route point where nobody asked for one.
        controller_.m_selectedLocation = Point(5, 5, FLAG_DESTINATION, SEL_CURSOR, 9, "Before");
        EXPECT_FALSE(controller_.ZoomToPos(kind));
        EXPECT_FALSE(controller_.SetLocCase(FLAG_DESTINATION));
        // Both coordinates have to be back at -1, the unset value by which the second step can
        // tell that there is nothing to take.
        EXPECT_EQ(controller_.m_selectedLocation.x, -1);
        EXPECT_EQ(controller_.m_selectedLocation.y, -1);
        EXPECT_EQ(CallsOf(kOutcomes), CallList{});
        EXPECT_TRUE(Fakes().route.empty());
    }
}

TEST_F(SelectionTest, TheStoredRouteWithARouteOutsidePlanning)
{
    // A stored route counts only if the file is there and it has positions. With either one
    // missing, both paths must refuse before asking about the current route.
    struct StoredRow {
        bool stored;
        std::vector<tagVERTEX> positions;
        bool result;
    };
    const StoredRow rows[] = {
        {true, {{1, 2}, {3, 4}}, true},
        {false, {{1, 2}}, false},
        // A stored route without positions is no route.
        {true, {}, false},
    };
    for (bool twoSteps : {false, true}) {
        for (const StoredRow& row : rows) {
            SCOPED_TRACE(testing::Message() << twoSteps << row.stored << row.positions.size());
            ResetFakes();
            Prepare();
            // Set after Prepare, which selects planning.
            UseCase(APPMODE_SIMULATION);
            Fakes().routeLinks = 4;
            Fakes().route = kToDestination;
            Fakes().routeStored = row.stored;
            Fakes().storedRoute = row.positions;
            // Set once more after the use case, so that a change to CURSOR_OBJECT_INFO below can
            // only come from the selection.
            controller_.m_cursorMode = CURSOR_OFF;
            if (twoSteps) {
                controller_.ZoomToPos(SEL_STORED_ROUTE);
            }
            // Both paths share the expectations. In the two-step case the kind comes from the
            // ZoomToPos call above, so only the role is passed.
            EXPECT_EQ(twoSteps ? controller_.SetLocCase(FLAG_VIA) : controller_.SetLocCase(SEL_STORED_ROUTE, FLAG_VIA),
                      row.result);
            EXPECT_EQ(controller_.m_pendingConfirmation, row.result ? CONFIRM_CLEAR_AND_SET : CONFIRM_NOTHING);
            // The user is asked once, and only if there is a route to replace the current one
            // with. A refusal also leaves the cursor mode and the pending confirmation untouched.
            EXPECT_EQ(Fakes().Count(kAskClear), row.result ? 1 : 0);
            EXPECT_EQ(controller_.m_cursorMode, row.result ? CURSOR_OBJECT_INFO : CURSOR_OFF);
            if (row.result) {
                // The role is 0, the destination, although FLAG_VIA was asked for: the end of a
                // stored route stays its end.
                EXPECT_EQ(PointText(controller_.m_selectedLocation), "3,4 role 0 kind 4 id 7 road at 3,4");
            }
        }
    }
}

TEST_F(SelectionTest, TheRouteInformationRecordAndItsTexts)
{
    // Kind 1 names the location by its street, or by its town when the
    // street is "Anywhere"; the address texts fill the record.
    Fakes().currentAddress.houseNumber = "12";
    // With the house number above, this shows which address text goes where: the crossing into the
    // detail text and the number into the first short text. Parts of the address that were not
    // filled leave their texts empty.
    Fakes().currentAddress.crossing = "High Street";
    controller_.ZoomToPos(SEL_ADDRESS);
    controller_.SetLocCase(FLAG_DESTINATION);
    EXPECT_EQ(controller_.m_selectedLocation.name, "Main Street");
    EXPECT_STREQ(Record().placeText, "Town");
    EXPECT_STREQ(Record().nameText, "Main Street");
    EXPECT_STREQ(Record().shortText1, "12");
    EXPECT_STREQ(Record().detailText, "High Street");
    EXPECT_STREQ(Record().shortText2, "");
    EXPECT_STREQ(Record().nameText2, "");

    Prepare();
    // The text is taken from the language table, as the controller has to compare with the same
    // entry and not with a fixed English word.
    Fakes().selectedAddress.street = get_lang_string(54);
    // With an empty current address the name in the record falls back to the name of the
    // selection, "Town", while the place text stays empty.
    Fakes().currentAddress = ADDRESS{};
    controller_.ZoomToPos(SEL_ADDRESS);
    controller_.SetLocCase(FLAG_DESTINATION);
    EXPECT_EQ(controller_.m_selectedLocation.name, "Town");
    EXPECT_STREQ(Record().nameText, "Town");
    EXPECT_STREQ(Record().placeText, "");
    Prepare();
    // The one-step path has to choose the name by the same rule.
    controller_.SetLocCase(SEL_ADDRESS, FLAG_START);
    EXPECT_EQ(controller_.m_selectedLocation.name, "Main Street");

    // Kind 5 writes the name into the fourth text, the others into the
    // third; the town comes from the object summary.
    Prepare();
    // The POI selection supplies the name "Fuel" here, and the first name text has to stay empty.
    controller_.ZoomToPos(SEL_NEAREST_POI);
    controller_.SetLocCase(FLAG_START);
    EXPECT_STREQ(Record().nameText2, "Fuel");
    EXPECT_STREQ(Record().nameText, "");
    EXPECT_STREQ(Record().placeText, "Town");
    for (enumLOC_SEL_TYPE kind : {SEL_POI_BY_NAME, SEL_MARKER}) {
        Prepare();
        controller_.ZoomToPos(kind);
        controller_.SetLocCase(FLAG_START);
        EXPECT_STREQ(Record().nameText, kind == SEL_MARKER ? "Home" : "Cafe") << kind;
        EXPECT_STREQ(Record().nameText2, "") << kind;
        EXPECT_STREQ(Record().placeText, "Town") << kind;
        // The record is stored as the end the search was for.
        ASSERT_FALSE(Fakes().routeEnds.empty());
        // The role asked for is FLAG_START, yet the pair holds FLAG_DESTINATION. The name beside
        // it shows that the record was filled before it was stored.
        EXPECT_EQ(Fakes().routeEnds.back(), (std::pair<int32_t, std::string>{FLAG_DESTINATION, Record().nameText}));
    }
    Prepare();
    // Without a town in the object summary the place text is empty, and the name is not affected.
    Fakes().town = "";
    controller_.SetLocCase(SEL_CURSOR, FLAG_START);
    EXPECT_STREQ(Record().nameText, "Bridge");
    EXPECT_STREQ(Record().placeText, "");
    // An empty title of the object window gives the unnamed text.
    Prepare();
    Fakes().win27Title = "";
    controller_.SetLocCase(SEL_CURSOR, FLAG_DESTINATION);
    EXPECT_EQ(controller_.m_selectedLocation.name, "unnamed in this mode");
    // An unnamed POI.
    Prepare();
    // Only the name is gone, the position of 42 is still there, so the selection succeeds and
    // needs a substitute name. The "Cafe" in the search entry is not used for it.
    Fakes().objectNames.clear();
    controller_.SetLocCase(SEL_POI_BY_NAME, FLAG_DESTINATION);
    EXPECT_EQ(controller_.m_selectedLocation.name, "Unnamed POI");
}

TEST_F(SelectionTest, TextsLongerThanTheirFieldsAreCut)
{
    // 200 characters are more than either size of text field takes.
    const std::string longText(200, 'x');
    Fakes().objectNames[42] = longText;
    Fakes().town = longText;
    controller_.ZoomToPos(SEL_POI_BY_NAME);
    controller_.SetLocCase(FLAG_DESTINATION);
    // The selection itself keeps all 200 characters; only the copy in the record is cut. 127
    // characters and the zero that ends them take 128 bytes. Comparing as strings also shows that
    // this zero is there, as the reading would otherwise run on.
    EXPECT_EQ(controller_.m_selectedLocation.name, longText);
    EXPECT_EQ(std::string(Record().nameText), longText.substr(0, 127));
    EXPECT_EQ(std::string(Record().placeText), longText.substr(0, 127));

    Prepare();
    // The members are filled by position, so a change to the order of the address fields has to be
    // followed here.
    Fakes().currentAddress = ADDRESS{0, 0, "Country", longText, longText, longText, longText, longText, "ADDR"};
    Fakes().selectedAddress.street = longText;
    controller_.ZoomToPos(SEL_ADDRESS);
    controller_.SetLocCase(FLAG_DESTINATION);
    // The short texts keep 11 characters, which take 12 bytes with the ending zero.
    EXPECT_EQ(std::string(Record().shortText1), longText.substr(0, 11));
    EXPECT_EQ(std::string(Record().shortText2), longText.substr(0, 11));
    for (const char* field : {Record().placeText, Record().nameText, Record().detailText}) {
        EXPECT_EQ(std::string(field), longText.substr(0, 127));
    }

    Prepare();
    // Has to come after Prepare, which writes the whole POI selection anew with the name "Fuel".
    Navigator().GetPoiSelection()->name = longText;
    controller_.ZoomToPos(SEL_NEAREST_POI);
    controller_.SetLocCase(FLAG_DESTINATION);
    EXPECT_EQ(std::string(Record().nameText2), longText.substr(0, 127));
}

// Follows a change of destination from the question to its answer: the selection must survive in
// the controller until the user accepts, and only then reach the navigator.
TEST_F(SelectionTest, AcceptingChangeDestinationSetsTheNewDestination)
{
    Fakes().route = kToDestination;
    Fakes().cursor = tagVERTEX{130, 170};  // the cursor at home: the selection's position stays
    controller_.ZoomToPos(SEL_POI_BY_NAME);
    // True means that the selection was taken up, not that the point is set. At this moment the
    // question is open and the navigator has received nothing.
    EXPECT_TRUE(controller_.SetLocCase(FLAG_DESTINATION));
    EXPECT_EQ(Fakes().Count("ConfirmRoutePointChange 0"), 1);
    EXPECT_FALSE(Fakes().Called("CNavigator::CalculateRoute 700,800 role 0 kind 0 id 42 Cafe"));
    // Marks the question as shown, so that Enter is an answer to it. The fake windows do not do
    // this by themselves when the question is asked.
    Fakes().confirmShown = true;
    controller_.m_pMapView->m_mapComplete = 1;
    EXPECT_EQ(controller_.EnterPressedHandler(), 1u);
    // Accepting sets the point once, with the position and name of the selection made before the
    // question. The pending confirmation is then cleared, so another Enter can't set it again.
    EXPECT_EQ(Fakes().Count("CNavigator::CalculateRoute 700,800 role 0 kind 0 id 42 Cafe"), 1);
    EXPECT_EQ(controller_.m_pendingConfirmation, CONFIRM_NOTHING);
}

TEST_F(SelectionTest, OutsidePlanningAPointSetAtOnceReturnsTheMapToTheVehicle)
{
    for (bool cursorOn : {false, true}) {
        SCOPED_TRACE(cursorOn);
        ResetFakes();
        Prepare();
        // Navigation replaces the planning set by Prepare. The fresh GPS stamp and the visible map
        // view then complete the scene of a vehicle on its way.
        UseCase(APPMODE_NAVIGATION);
        StampGpsInput(Fakes().now);
        ShowMapView();
        if (cursorOn) {
            // Adds the cursor view to the open sub-views, which is the one difference between the
            // two runs.
            Fakes().subViews.insert(CURSOR_VIEW);
        }
        controller_.ZoomToPos(SEL_NEAREST_POI);
        EXPECT_TRUE(controller_.SetLocCase(FLAG_DESTINATION));
        EXPECT_EQ(Fakes().Count("CNavigator::CalculateRoute 900,950 role 0 kind 5 id 77 Fuel"), 1);
        // Page closes the cursor; the idle handling brings the map back.
        EXPECT_EQ(Fakes().Count("CMapView::SetActiveStatus 0 0"), cursorOn ? 1 : 0);
        // Expected with and without the cursor, so the return of the map does not depend on there
        // being a cursor to close.
        EXPECT_TRUE(Fakes().Called("CMapView::NotifyIdleTimeElapsed"));
    }
}

} // namespace
