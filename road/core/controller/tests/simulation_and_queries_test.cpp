// The controller's simulation, cursor, view cycle, objects and points of
// interest, sensor upkeep and queries, over a recording navigator and views.
#include "road/core/controller/tests/controller_test_support.h"
#include "road/core/tests/core_test_support.h"
#include "road/gui/CurrentWindow.h"
#include "road/userdata/CSetupInfo.h"
#include "road/userdata/TripLog.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Only the top bit is set. The controller's handlers return this value when they have dealt with a
// request, and SetCursorMode answers 1 instead when it refuses a change.
constexpr uint32_t kHandled = 0x80000000u;
using CallList = std::vector<std::string>;

// Each row puts the cycle at view index from, steps it once and expects index to. The rows fix the
// order as 0 map, 1 trip summary, 2 route information, 3 satellites and 6 instruction page. Pages
// whose option is off are passed over, and a step that finds no further page wraps to 0. For
// example, from 0 with satellites and route information on but no route links, 1 and 2 are skipped
// and the step lands on 3.
TEST_F(ControllerTest, TheViewCycleFollowsTheOptionsAndEndsAtTheInstructionPageWhileARouteIsFollowed)
{
    struct Row {
        bool tripSummary, satellites, routeInfo;
        int32_t links;
        int32_t useCase;
        uint16_t from;
        uint16_t to;
    };
    const Row rows[] = {
        {false, false, false, 0, APPMODE_PLANNING, 0, 0},  // all off: back to the map screen
        {true, false, false, 0, APPMODE_PLANNING, 0, 1},
        {false, false, true, 0, APPMODE_PLANNING, 0, 0},   // route information skipped without a route
        {false, false, true, 3, APPMODE_PLANNING, 0, 2},
        {false, true, true, 0, APPMODE_PLANNING, 0, 3},
        {true, true, true, 3, APPMODE_PLANNING, 1, 2},
        {true, true, true, 3, APPMODE_PLANNING, 3, 0},     // compass and barometer never, nor the
        {true, true, true, 3, APPMODE_PLANNING, 5, 0},     // instruction page while planning
        {true, true, true, 3, APPMODE_NAVIGATION, 3, 6},   // the instruction page last while guided
        {false, false, false, 3, APPMODE_SIMULATION, 0, 6},
        {true, true, true, 3, APPMODE_NAVIGATION, 6, 0},
        {true, true, true, 0, APPMODE_NAVIGATION, 3, 0},   // no route, no instruction page
    };
    for (const Row& row : rows) {
        // The trace number is the start index times 100 plus the three options as bits, so a start
        // at 3 with all options on prints 307. Links and use case are not part of it, so the three
        // rows that start at 3 all print 307.
        SCOPED_TRACE(row.from * 100 + row.tripSummary * 4 + row.satellites * 2 + row.routeInfo);
        Fakes().viewOptions[1] = row.tripSummary;
        // The option slots are not view indices: slot 2 governs the satellite page, which is view
        // 3, and slot 3 governs route information, which is view 2.
        Fakes().viewOptions[2] = row.satellites;
        Fakes().viewOptions[3] = row.routeInfo;
        // The link count stands for the route. At 0, both route information and the instruction
        // page drop out of the cycle whatever the options say.
        Fakes().routeLinks = row.links;
        controller_.m_pNavigator->SetUseCase(row.useCase);
        controller_.SetActiveViewIndex(row.from);
        // Starting on another window makes the later check meaningful: only a step that wraps to
        // the map may change the current window.
        wm_SetCurrentWindow(WINID_SETUP_MENU);
        controller_.ToggleActiveView();
        EXPECT_EQ(controller_.m_activeViewIndex, row.to);
        EXPECT_EQ(wm_GetCurrentWindow(), row.to == 0 ? WINID_MAP_SCREEN : WINID_SETUP_MENU);
        // Exactly one view may be on after a step, the one at the new index, so the step must also
        // have switched the previous one off.
        for (size_t i = 0; i < controller_.GetViewList().size(); ++i) {
            EXPECT_EQ(controller_.GetViewList()[i]->GetActiveStatus(), i == row.to) << i;
        }
    }
    // A view already on is left as it is.
    controller_.SetActiveViewIndex(0);
    // The last row leaves no route links behind, so with all three options off the cycle can only
    // resolve to the map, which is already on. The satellite flag is written directly to show that
    // such a step neither records a call nor sweeps the other views off.
    Fakes().viewOptions[1] = Fakes().viewOptions[2] = Fakes().viewOptions[3] = false;
    controller_.m_pSatelliteView->m_active = true;
    Calls().clear();
    controller_.ToggleActiveView();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(controller_.m_pSatelliteView->m_active);
}

TEST_F(ControllerTest, ViewSwitches)
{
    controller_.SetActiveViewIndex(3);
    EXPECT_TRUE(controller_.m_pSatelliteView->m_active);
    EXPECT_FALSE(controller_.m_pMapView->m_active);
    // The return value tells whether the satellite page was on. Closing it brings the map back and
    // sets the index to 0, so the second call finds nothing to close and returns false.
    EXPECT_TRUE(controller_.CloseSatelliteView());
    EXPECT_FALSE(controller_.m_pSatelliteView->m_active);
    EXPECT_TRUE(controller_.m_pMapView->m_active);
    EXPECT_EQ(controller_.m_activeViewIndex, 0);
    EXPECT_FALSE(controller_.CloseSatelliteView());

    controller_.SetActiveViewIndex(2);
    Calls().clear();
    EXPECT_EQ(controller_.ResetActiveView(), kHandled);
    // The order matters here: the current page goes off and the menu opens before the map is
    // switched on.
    EXPECT_EQ(Calls(), (CallList{"CRouteInfoView::SetActiveStatus 0", "wm_GotoMenuOpen", "CMapView::SetActiveStatus 1"}));

    // The map is on at this point and the answer is still false, so the map itself does not count
    // as an active view.
    EXPECT_FALSE(controller_.IsAnyViewActive());
    for (IView* view : std::vector<IView*>{controller_.m_pBarometerView, controller_.m_pTripSummaryView,
                                           controller_.m_pAutoLogView, controller_.m_pThreeDimView,
                                           controller_.m_pCompassView}) {
        view->SetActiveStatus(true);
        EXPECT_TRUE(controller_.IsAnyViewActive());
        view->SetActiveStatus(false);
    }
    // The satellite page does not count either, unlike the five views in the loop above. It stays
    // on for the next checks, so the map is later restored from the satellite page.
    controller_.m_pSatelliteView->SetActiveStatus(true);
    EXPECT_FALSE(controller_.IsAnyViewActive());

    // Back to the map from the satellite page, not from the trip data page
    // and not again while the map is on.
    controller_.m_pMapView->SetActiveStatus(false);
    controller_.m_pTripSummaryView->SetActiveStatus(true);
    controller_.ActivateMapViewIfIdle();
    EXPECT_FALSE(controller_.m_pMapView->m_active);
    controller_.m_pTripSummaryView->SetActiveStatus(false);
    controller_.ActivateMapViewIfIdle();
    EXPECT_TRUE(controller_.m_pMapView->m_active);
    Calls().clear();
    controller_.ActivateMapViewIfIdle();
    EXPECT_EQ(Calls(), CallList{});

    EXPECT_TRUE(controller_.getMapViewState());
    // The map view remains on, but a confirmation on the screen is enough to make the map state
    // false.
    Fakes().confirmShown = true;
    EXPECT_FALSE(controller_.getMapViewState());
    Calls().clear();
    EXPECT_TRUE(controller_.InitMap());
    controller_.ShowObjectInfo();
    controller_.SetNoDestViewMode(true);
    // InitMap and ShowObjectInfo reach the map as the same Update call and differ only in the code
    // they pass, 8 and 4.
    EXPECT_EQ(Calls(), (CallList{"CMapView::Update 8", "CMapView::Update 4", "CMapView::SetNavNoDestActive 1"}));
}

// In the recorded calls the first number is the sub view, 0 for the cursor, and the second is on
// or off. Moving a point switches the cursor off and on again, while picking a road leaves a
// cursor that is already on untouched.
TEST_F(ControllerTest, CursorModesAndTheModesThatCannotBeLeft)
{
    struct Row {
        enumCURMODE mode;
        CallList calls;
        bool cursorOn;
    };
    const Row rows[] = {
        {CURSOR_OFF, {"CMapView::SetActiveStatus 0 0"}, false},
        {CURSOR_OBJECT_INFO, {"CMapView::SetActiveStatus 0 1"}, true},
        {CURSOR_ROAD_PICK, {}, true},
        {CURSOR_POINT_MOVE, {"CMapView::SetActiveStatus 0 0", "CMapView::SetActiveStatus 0 1"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        // The mode is written directly rather than through SetCursorMode, because the road pick
        // and point move modes refuse to be left and would block the row that follows them.
        controller_.m_cursorMode = CURSOR_OBJECT_INFO;
        Fakes().subViews = {CURSOR_VIEW};
        Calls().clear();
        EXPECT_EQ(controller_.SetCursorMode(row.mode), kHandled);
        EXPECT_EQ(Calls(), row.calls);
        EXPECT_EQ(controller_.getCursorMode(), row.mode);
        EXPECT_EQ(controller_.getCursorViewState(), row.cursorOn);
    }
    for (enumCURMODE held : {CURSOR_ROAD_PICK, CURSOR_POINT_MOVE}) {
        controller_.m_cursorMode = held;
        Calls().clear();
        // A refused change must have no side effects: the result is 1 instead of kHandled, the
        // mode stays as it was and the map is not called.
        EXPECT_EQ(controller_.SetCursorMode(CURSOR_OFF), 1u);
        EXPECT_EQ(controller_.getCursorMode(), held);
        EXPECT_TRUE(Calls().empty());
    }
}

TEST_F(ControllerTest, TheCursorPositionIsTheVehicleOnlyWithTheCursorOffAndAPositionKnown)
{
    Fakes().cursor = {500, 600};
    int32_t x = 0;
    int32_t y = 0;
    // A coordinate of -1 marks an unknown position, and one of them is enough. With {-1, -1} and
    // with {7, -1} the answer falls back to the cursor at 500,600, and only {7, 8} is taken as the
    // vehicle's position.
    Fakes().position = {-1, -1};
    controller_.getCurrentCursorPosition(&x, &y);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 600);
    Fakes().position = {7, -1};
    controller_.getCurrentCursorPosition(&x, &y);
    EXPECT_EQ(x, 500);
    Fakes().position = {7, 8};
    controller_.getCurrentCursorPosition(&x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    // Once the cursor is shown it takes precedence, even though the vehicle's position 7,8 is
    // still known.
    Fakes().subViews = {CURSOR_VIEW};
    controller_.getCurrentCursorPosition(&x, &y);
    EXPECT_EQ(x, 500);

    // The object at the cursor, the tooltip there, the POIs around it.
    Calls().clear();
    // Canned results are keyed by the full text of the recorded call, arguments included, so this
    // one applies only to a lookup at exactly 500,600.
    Fakes().results["CNavigator::GetObjectInfo 500,600"] = 4;
    controller_.ShowObjectAtCursor();
    controller_.m_mapVariables.DefaultContoursTheme1 = "c1";
    controller_.m_mapVariables.DefaultContoursTheme2 = "c2";
    controller_.m_mapVariables.DefaultContoursTheme3 = "c3";
    controller_.m_mapVariables.DefaultRoutingTheme = "roads";
    controller_.m_mapVariables.DefaultPoiTheme = "pois";
    controller_.generateTooltipInfo();
    // The tooltip searches the three contour themes first, then the routing theme and the POI
    // theme, and the order is part of the expectation.
    EXPECT_EQ(Fakes().tooltipThemes, (CallList{"c1", "c2", "c3", "roads", "pois"}));
    EXPECT_TRUE(controller_.ShowNearestPOIs(12));
    // The flag tells the search whether its centre is the cursor or the vehicle. It is 1 here and
    // 0 below, once the cursor is off.
    EXPECT_EQ(Fakes().poiSearchAtCursor, 1);
    EXPECT_EQ(Calls(), (CallList{"CNavigator::GetObjectInfo 500,600", "CNavigator::ShowToolTip 500,600",
                                 "CNavigator::SearchPois pois 500,600 12"}));
    Fakes().subViews.clear();
    Fakes().poisFound = 0;
    // False here means that the search ran around the vehicle at 7,8 and found nothing.
    EXPECT_FALSE(controller_.ShowNearestPOIs(3));
    EXPECT_EQ(Fakes().poiSearchAtCursor, 0);
    EXPECT_TRUE(Fakes().Called("CNavigator::SearchPois pois 7,8 3"));
    Fakes().position = {-1, -1};
    Calls().clear();
    // With the cursor off and no known position there is no centre, so the search is not made at
    // all. This differs from getCurrentCursorPosition, which falls back to the cursor coordinates.
    EXPECT_FALSE(controller_.ShowNearestPOIs(3));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ControllerTest, SimulationStartsWithARouteAndEndsAtTheDestination)
{
    // Without route links the call is ignored completely, and even the use case is left alone.
    controller_.beginSimulation();
    EXPECT_TRUE(Calls().empty());
    Fakes().routeLinks = 9;
    controller_.beginSimulation();
    // The use case changes to simulation before the navigator starts, and the map is then woken
    // and put into automatic zoom, which also sets the global g_bAutoZoom.
    EXPECT_EQ(Calls(), (CallList{"CNavigator::SetUseCase 1", "CNavigator::BeginSimulation",
                                 "CMapView::NotifyIdleTimeElapsed", "CMapView::EnableAutoZoom 1"}));
    EXPECT_EQ(g_bAutoZoom, 1);

    Navigator().GetSimulator()->m_bActive = true;
    EXPECT_TRUE(controller_.IsSimulationActive());
    Calls().clear();
    controller_.SetNextSimPoint();
    // A step that does not reach the destination only advances the navigator. The view and use
    // case changes belong to the final step.
    EXPECT_EQ(Calls(), CallList{"CNavigator::SetNextSimPoint"});

    // At the destination: the route is completed, then the simulation ends.
    controller_.SetActiveViewIndex(1);
    // The matched position is filled with non-zero values so that the reset at the end of the
    // simulation can be seen.
    controller_.m_matchedInfo = tagGPSMATCHEDINFO{5, 6, 7, {}, {}, 8, 9, 0, 0, 0.0f};
    Fakes().subViews = {CURSOR_VIEW, TOOLTIP_VIEW, SCHEMATIC_VIEW};
    // A step result of 2 reports the destination, which makes the same SetNextSimPoint call finish
    // the route and end the simulation.
    Fakes().simulationStep = 2;
    Calls().clear();
    controller_.SetNextSimPoint();
    // Completing the route and closing the cursor come before the navigator is stopped. After that
    // the use case returns to planning, the map goes on, the other pages and the sub views go off,
    // and the screen is refreshed last.
    const CallList expected{"CNavigator::SetNextSimPoint",
                            "SetRouteNavigationComplete",
                            "PagePressedHandler",  // closes the cursor
                            "CNavigator::EndSimulation",
                            "CNavigator::SetUseCase 2",
                            "CMapView::SetActiveStatus 1",
                            "CTripSummaryView::SetActiveStatus 0",
                            "CRouteInfoView::SetActiveStatus 0",
                            "CSatelliteView::SetActiveStatus 0",
                            "CCompassView::SetActiveStatus 0",
                            "CBarometerView::SetActiveStatus 0",
                            "CSafeView::SetActiveStatus 0",
                            "CMapView::SetActiveStatus 6 0",
                            "CMapView::SetActiveStatus 5 0",
                            "CMapView::SetActiveStatus 2 0",
                            "CMapView::SetActiveStatus 1 0",
                            "wm_Win8Refresh"};
    // The Page key goes through the dispatch, whose final step may switch
    // views first: compare the head and, from the navigator's end on, the
    // rest.
    ASSERT_GE(Calls().size(), expected.size());
    // The expected list has 17 entries, the first 3 compared from the front and the other 14 from
    // the back, so extra calls in between are tolerated. The size assertion above must come first,
    // since a shorter list would put these iterators out of range.
    EXPECT_EQ(CallList(Calls().begin(), Calls().begin() + 3), CallList(expected.begin(), expected.begin() + 3));
    EXPECT_EQ(CallList(Calls().end() - 14, Calls().end()), CallList(expected.begin() + 3, expected.end()));
    // Calls between the head and the tail are not compared, so this count makes sure that the
    // route was not completed a second time there.
    EXPECT_EQ(Fakes().Count("SetRouteNavigationComplete"), 1);
    EXPECT_EQ(controller_.m_activeViewIndex, 0);
    EXPECT_EQ(controller_.m_matchedInfo.segmentId, 0);
    // The coordinates are reset to -1, the mark of an unknown position, and not to 0, which would
    // be a valid coordinate. The other matched values go to 0.
    EXPECT_EQ(controller_.m_matchedInfo.x, -1);
    EXPECT_EQ(controller_.m_matchedInfo.y, -1);
    EXPECT_EQ(controller_.m_matchedInfo.heading, 0);
    EXPECT_EQ(controller_.GetLastPositionTime(), 0);
    EXPECT_EQ(Navigator().GetUseCase(), APPMODE_PLANNING);
}

// Notices 425 and 426 wake the barometer view and 428 the compass view. Notice 428 also updates
// the three-dimensional view, but only with fix mode '1' or '0'. The others wake no view, and
// every code is reported as handled, including 430.
TEST_F(ControllerTest, SensorNoticesFillTheNavigatorsRecordsAndWakeTheirViews)
{
    struct Row {
        int32_t code;
        char fix;
        CallList calls;
    };
    const Row rows[] = {
        {424, '3', {}},
        {425, '3', {"CBarometerView::Update 18"}},
        {426, '3', {"CBarometerView::Update 18"}},
        {427, '3', {}},
        {428, '3', {"CCompassView::Update 18"}},
        {428, '1', {"CCompassView::Update 18", "CThreeDimView::Update 18"}},
        {428, '0', {"CCompassView::Update 18", "CThreeDimView::Update 18"}},
        {429, '3', {}},
        {430, '3', {}},
    };
    for (const Row& row : rows) {
        // The fix mode enters the trace as its character code, so notice 428 with '3', which is
        // 51, prints 4280 + 51 = 4331.
        SCOPED_TRACE(row.code * 10 + row.fix);
        Navigator().GetGpsFixInfo()->m_satellites.fixMode = row.fix;
        Calls().clear();
        EXPECT_EQ(controller_.HandleSensorMessage(row.code), kHandled);
        EXPECT_EQ(Calls(), row.calls);
    }
    // The reference is stored once the sensor mode has been set.
    CSetupInfo setup;
    controller_.m_pSetupInfo = &setup;
    controller_.m_gpsFix.latitude = 46.5f;
    controller_.m_gpsFix.longitude = 8.25f;
    Fakes().sensorAltitude = 1234;
    controller_.HandleSensorMessage(424);
    // The first 424 arrives before a sensor mode is set, so the altitude of 1234 is not stored.
    // The same notice stores it together with the fix's position after SetSensorMode.
    EXPECT_EQ(setup.m_sensorReferenceValue, 0);
    controller_.SetSensorMode(2);
    EXPECT_TRUE(controller_.IsSensorModeSet());
    EXPECT_EQ(controller_.GetSensorMode(), 2);
    controller_.HandleSensorMessage(424);
    EXPECT_EQ(setup.m_sensorReferenceValue, 1234);
    EXPECT_EQ(setup.m_sensorReferenceLatitude, 46.5f);
    EXPECT_EQ(setup.m_sensorReferenceLongitude, 8.25f);
    // The setup record is local to this test while the controller belongs to the fixture and lives
    // longer, so the pointer is cleared before the record goes away.
    controller_.m_pSetupInfo = nullptr;

    // Without a navigator nothing happens.
    CNavigator* navigator = controller_.m_pNavigator;
    // The navigator is only taken away for this check and is put back below, so that the fixture's
    // controller ends as it began.
    controller_.m_pNavigator = nullptr;
    Calls().clear();
    for (int32_t code = 424; code <= 429; ++code) {
        EXPECT_EQ(controller_.HandleSensorMessage(code), kHandled);
    }
    EXPECT_TRUE(Calls().empty());
    controller_.m_pNavigator = navigator;
}

// The fake clock and the fake distance drive the upkeep here. The stored reference is 42 and the
// GPS status word is 2, so the resulting mode shows which of the two sources was used.
TEST_F(ControllerTest, SensorBoardUpkeepSetsTheModeAndExpiresItsRequests)
{
    CSetupInfo setup;
    setup.m_sensorReferenceValue = 42;
    controller_.m_pSetupInfo = &setup;
    CGpsFixInfo* fix = Navigator().GetGpsFixInfo();
    GPSSIGNAL current{};
    current.fixQuality = 2;  // the GPS input's, which the status word reads
    set_gps_signal(&current);

    // A 2D fix: only request 5, and the mode is left.
    fix->m_satellites.fixMode = '2';
    controller_.UpdateSensorBoard();
    EXPECT_FALSE(controller_.IsSensorModeSet());
    EXPECT_EQ(controller_.m_sensorRequest5, 1);
    EXPECT_EQ(controller_.m_sensorRequest6, 0);
    // The request keeps the time at which it was raised, and its expiry is measured from that
    // time.
    EXPECT_EQ(controller_.m_sensorRequest5Time, static_cast<int32_t>(Fakes().now));

    // A 3D fix far from the reference: the mode is the GPS status word; both
    // requests pending.
    fix->m_satellites.fixMode = '3';
    // The limit lies at 10: a distance of 10.5 counts as far and exactly 10.0, tried below, still
    // counts as near.
    Fakes().distance = 10.5;
    controller_.UpdateSensorBoard();
    EXPECT_TRUE(controller_.IsSensorModeSet());
    EXPECT_EQ(controller_.GetSensorMode(), 2);
    EXPECT_EQ(controller_.m_sensorRequest6, 1);

    // Both expire after 900 seconds.
    Fakes().now += 899;
    controller_.UpdateSensorBoard();
    // After 899 seconds the request still carries its first time, so repeated upkeep with a 3D fix
    // does not renew a pending request. Renewing it would keep pushing the expiry back.
    EXPECT_EQ(controller_.m_sensorRequest6Time, static_cast<int32_t>(Fakes().now - 899));
    Fakes().now += 1;
    // The second that passes here makes 900, the first value at which a request expires. Both were
    // raised at the same clock time, so both end together, and with fix mode '1' neither is raised
    // again.
    fix->m_satellites.fixMode = '1';
    controller_.UpdateSensorBoard();
    EXPECT_EQ(controller_.m_sensorRequest5, 0);
    EXPECT_EQ(controller_.m_sensorRequest6, 0);

    // Near the reference, the stored sensor value; -1 counts as far.
    for (double distance : {10.0, -1.0}) {
        // Clearing the flag makes each pass choose its mode afresh; otherwise the mode from the
        // earlier 3D fix would still count as set.
        controller_.m_sensorModeSet = 0;
        fix->m_satellites.fixMode = '3';
        Fakes().distance = distance;
        controller_.UpdateSensorBoard();
        EXPECT_EQ(controller_.GetSensorMode(), distance == 10.0 ? 42 : 2) << distance;
    }

    // The barometer view asks for readings every 1800 seconds.
    controller_.m_pBarometerView->m_active = true;
    // A request 1799 seconds old is left alone. One second later it is 1800 seconds old, and the
    // view's request time moves to the current time.
    controller_.m_pBarometerView->m_lastReadingRequest = Fakes().now - 1799;
    controller_.UpdateSensorBoard();
    EXPECT_EQ(controller_.m_pBarometerView->m_lastReadingRequest, Fakes().now - 1799);
    Fakes().now += 1;
    controller_.UpdateSensorBoard();
    EXPECT_EQ(controller_.m_pBarometerView->m_lastReadingRequest, Fakes().now);
    controller_.m_pSetupInfo = nullptr;
}

// The kinds run from one below the lowest value of interest to beyond the highest, so both ends of
// each range are covered. Kind 31 satisfies all three queries, 15 is a selectable POI, 22 is
// selectable only, and 20 falls in the gap and satisfies none.
TEST_F(ControllerTest, SelectionQueriesOverTheKindWord)
{
    for (int32_t kind = -1; kind <= 33; ++kind) {
        SCOPED_TRACE(kind);
        controller_.SetSelectionKindWord(kind);
        EXPECT_EQ(controller_.IsLocationSelectable(), (kind >= 10 && kind <= 18) || (kind >= 22 && kind <= 31));
        EXPECT_EQ(controller_.IsPoiSelection(), (kind >= 11 && kind <= 15) || kind == 31);
        EXPECT_EQ(controller_.IsFavouriteSelection(), kind == 31);
    }
    // A controller whose kind word was never set must answer false to all three.
    CNewRVXController fresh;
    EXPECT_FALSE(fresh.IsLocationSelectable());
    EXPECT_FALSE(fresh.IsPoiSelection());
    EXPECT_FALSE(fresh.IsFavouriteSelection());
}

TEST_F(ControllerTest, QueriesAndForwardersReachTheNavigator)
{
    Fakes().roadNetworkId = 31;
    Fakes().routeLinks = 12;
    // Points and links are counted separately, so 3 points and 12 links show that each query reads
    // its own source.
    Fakes().route.assign(3, SELECTEDLOCATION{});
    Fakes().distanceUnits = 1;
    Fakes().remainingDistance = 4200;
    Fakes().compassWord = 77;
    CGpsFixInfo* fix = Navigator().GetGpsFixInfo();
    fix->m_satellites.fixMode = '3';
    fix->m_signal.utcTime[0] = '1';
    fix->m_signal.course = 270.0f;
    fix->m_signal.speed = 48.0f;
    GPSSIGNAL current{};
    current.fixQuality = 2;
    set_gps_signal(&current);
    Navigator().SetUseCase(APPMODE_SIMULATION);
    EXPECT_EQ(controller_.getRoadNetworkID(), 31);
    EXPECT_EQ(controller_.getAppMode(), APPMODE_SIMULATION);
    EXPECT_EQ(controller_.GetRouteLinkCount(), 12);
    EXPECT_EQ(controller_.GetRoutePointCount(), 3);
    EXPECT_EQ(controller_.GetGpsFixQuality(), '3');
    EXPECT_EQ(controller_.IsGpsFixValid(), 1);
    // The course is returned as the raw bits of the float, not as a rounded number: 270.0f comes
    // back as 0x43870000. A caller has to turn the bits back into a float.
    EXPECT_EQ(controller_.GetGpsHeading(), std::bit_cast<int32_t>(270.0f));
    // The status word comes from the GPS input set with set_gps_signal, not from the navigator's
    // fix record that the queries above read.
    EXPECT_EQ(controller_.GetGpsStatusWord(), 2);
    float speed = 0.0f;
    EXPECT_EQ(controller_.GetCurrentSpeed(&speed), 1);
    EXPECT_EQ(speed, 48.0f);
    int32_t value = 0;
    Fakes().sensorAltitude = 15;
    controller_.GetSensorValue(&value);
    EXPECT_EQ(value, 15);
    controller_.GetSensorValue2(&value);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(controller_.GetNavigatorUnitsMode(), 1);
    EXPECT_EQ(controller_.GetRemainingDistance(), 4200);
    // The heading and status of the matched position; none while its
    // position is unknown.
    float heading = -1.0f;
    Fakes().lastMatched = tagGPSMATCHEDINFO{};
    // An x of -1 alone makes the position unknown. The heading of 135 is then withheld and the
    // caller's variable keeps its value, while the match status is still reported.
    Fakes().lastMatched.x = -1;
    Fakes().lastMatched.heading = 135;
    Fakes().lastMatchKind = NOT_MATCHED;
    EXPECT_FALSE(controller_.GetCurrentHeading(&heading));
    EXPECT_EQ(heading, -1.0f);
    EXPECT_EQ(controller_.GetPositionStatus(), NOT_MATCHED);
    Fakes().lastMatched.x = 10;
    Fakes().lastMatched.y = 20;
    Fakes().lastMatchKind = MATCHED;
    EXPECT_TRUE(controller_.GetCurrentHeading(&heading));
    EXPECT_EQ(heading, 135.0f);
    EXPECT_EQ(controller_.GetPositionStatus(), MATCHED);
    EXPECT_EQ(controller_.GetCompassData(), Navigator().GetCompassRecord());
    EXPECT_EQ(controller_.GetBarometerData(), Navigator().GetSensorBoard());
    EXPECT_EQ(controller_.get_setup_word(), 77);
    EXPECT_EQ(controller_.GetDataModel(), controller_.m_pNavigator);
    char date[20] = "x";
    char time[20] = "x";
    controller_.FormatGpsTime(date, time);
    EXPECT_STREQ(date, "18 Dec 26");
    float variation = 0;
    EXPECT_EQ(controller_.GetMagneticVariation(&variation), 1);
    EXPECT_EQ(variation, -2.5f);
    TRIPLOG_SUMMARY summary{};
    controller_.AttachTripLog(summary);
    EXPECT_EQ(summary.recordCount, 11);
    std::vector<int32_t> roadIds;
    controller_.SetPointList(roadIds);
    EXPECT_EQ(roadIds, (std::vector<int32_t>{22}));
    std::vector<long> roads{4, 5};
    Calls().clear();
    controller_.RecalculateAfterDeviation();
    controller_.ShowRoadsAvoided(roads, static_cast<enumSET>(1));
    controller_.PlayPrompt("turn left");
    controller_.SetAudioPath("/mnt/SD/audio/");
    controller_.RefreshPoiList();
    controller_.CheckThemeNames();
    // Automatic zoom resumes during simulation but not while planning. The second call therefore
    // leaves no entry, and the expected list ends with the change of use case.
    controller_.ResumeAutoZoom();
    Navigator().SetUseCase(APPMODE_PLANNING);
    controller_.ResumeAutoZoom();
    EXPECT_EQ(Calls(), (CallList{"CNavigator::RecalculateRoute", "CMapView::ShowRoadsAvoided 2 1",
                                 "CSafeView::PlayPrompt turn left", "CSafeView::InitialiseSpeech /mnt/SD/audio/",
                                 "CNavigator::RefreshPoiList", "CheckThemeNames", "CMapView::EnableAutoZoom 1",
                                 "CNavigator::SetUseCase 2"}));

    // Favourites: a missing or empty list never reaches the map.
    std::vector<FAVOURITE> favourites;
    Calls().clear();
    EXPECT_FALSE(controller_.ShowFavouriteList(nullptr, true, false));
    EXPECT_FALSE(controller_.ShowFavouriteList(&favourites, true, false));
    EXPECT_TRUE(Calls().empty());
    favourites.resize(2);
    // The record shows the list size and then the two flags as digits, so two favourites with true
    // and false give "2 10".
    EXPECT_TRUE(controller_.ShowFavouriteList(&favourites, true, false));
    FAVOURITE home;
    home.name = "home";
    FAVOURITE work;
    work.name = "work";
    EXPECT_TRUE(controller_.EditFavourite(home, work));
    // The map's answer is passed on as it is: the same edit succeeds by default and fails once the
    // canned result is 0, and the call is recorded both times.
    Fakes().results["CMapView::EditFavourite home work"] = 0;
    EXPECT_FALSE(controller_.EditFavourite(home, work));
    EXPECT_EQ(Calls(), (CallList{"CMapView::ShowFavouriteList 2 10", "CMapView::EditFavourite home work",
                                 "CMapView::EditFavourite home work"}));

    // The setup record: a null one is refused; a record forwards units and
    // language.
    CSetupInfo setup;
    Fakes().distanceUnits = 2;
    core_TestLanguage = 5;
    Calls().clear();
    controller_.SetSetupInfo(nullptr);
    EXPECT_TRUE(Calls().empty());
    controller_.SetSetupInfo(&setup);
    EXPECT_EQ(controller_.GetAppSetupInfo(), &setup);
    EXPECT_EQ(Calls(), (CallList{"CNavigator::SetDistanceUnits 2", "CNavigator::SetSetupValue2 5"}));
    // The language is a global that outlives this test, so it is set back to 0 for the tests that
    // follow.
    core_TestLanguage = 0;
    controller_.m_pSetupInfo = nullptr;
}

// This test builds its own controller without the fixture, so it resets the fakes and releases the
// fake clock itself. No navigator or view is attached, and each call must cope with that.
TEST(ControllerQueriesTest, WithoutANavigatorEveryQueryIsNeutralAndForwardersDoNothing)
{
    ResetFakes();
    CNewRVXController controller;
    int32_t x = 5;
    int32_t y = 5;
    controller.getCurrentCursorPosition(&x, &y);
    // The coordinates are overwritten with -1, the unknown mark. The numeric, heading and
    // variation queries below behave differently: they report failure and leave the caller's
    // variable alone.
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(controller.getRoadNetworkID(), 0);
    // The neutral answer here is the navigation mode, so a caller cannot tell from the mode alone
    // that there is no navigator.
    EXPECT_EQ(controller.getAppMode(), APPMODE_NAVIGATION);
    EXPECT_EQ(controller.GetRouteLinkCount(), 0);
    EXPECT_EQ(controller.GetRoutePointCount(), 0);
    EXPECT_EQ(controller.GetGpsFixQuality(), 0);
    EXPECT_EQ(controller.IsGpsFixValid(), 0);
    EXPECT_EQ(controller.GetGpsHeading(), 0);
    EXPECT_EQ(controller.GetGpsStatusWord(), 0);
    float speed = 3.0f;
    EXPECT_EQ(controller.GetCurrentSpeed(&speed), 0);
    int32_t value = 9;
    EXPECT_EQ(controller.GetSensorValue(&value), 0);
    EXPECT_EQ(controller.GetSensorValue2(&value), 0);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(controller.GetNavigatorUnitsMode(), 0);
    EXPECT_EQ(controller.GetRemainingDistance(), 0);
    float heading = 3.0f;
    EXPECT_FALSE(controller.GetCurrentHeading(&heading));
    EXPECT_EQ(heading, 3.0f);
    EXPECT_EQ(controller.GetPositionStatus(), 0);
    EXPECT_EQ(controller.GetCompassData(), nullptr);
    EXPECT_EQ(controller.GetBarometerData(), nullptr);
    EXPECT_EQ(controller.GetDataModel(), nullptr);
    char date[20] = "x";
    char time[20] = "x";
    controller.FormatGpsTime(date, time);
    // The buffers start with "x" to show that they are cleared, which lets a caller print them
    // without a navigator.
    EXPECT_STREQ(date, "");
    EXPECT_STREQ(time, "");
    EXPECT_FALSE(controller.IsSimulationActive());
    EXPECT_FALSE(controller.getMapViewState());
    EXPECT_FALSE(controller.getCursorViewState());
    EXPECT_FALSE(controller.getNearPoiViewState());
    EXPECT_FALSE(controller.ShowNearestPOIs(1));
    EXPECT_FALSE(controller.IsSafeSpeedCrossed());
    EXPECT_FALSE(controller.StartRouteAtCurrentPosition());
    EXPECT_FALSE(controller.IsAnyViewActive());
    EXPECT_FALSE(controller.CloseSatelliteView());
    // Handlers still answer kHandled when there is nothing to act on, so that result does not
    // prove that any work was done.
    EXPECT_EQ(controller.ShowSatInfo(nullptr), kHandled);
    EXPECT_EQ(controller.HandleUpdatePosition(), kHandled);
    std::vector<int32_t> list{1};
    std::vector<long> roads{1};
    float variation = 7;
    EXPECT_EQ(controller.GetMagneticVariation(&variation), 0);
    EXPECT_EQ(variation, 7);
    TRIPLOG_SUMMARY summary{};
    summary.recordCount = 1;
    controller.AttachTripLog(summary);
    EXPECT_EQ(summary.recordCount, 1);
    controller.SetPointList(list);
    // The list keeps its old entry, because without a navigator it is neither filled nor emptied.
    EXPECT_EQ(list, std::vector<int32_t>{1});
    CSetupInfo setup;
    controller.SetSetupInfo(&setup);
    // These calls return nothing to check. They have to survive the missing objects, and the call
    // list at the end shows that none of them reached a fake that records.
    controller.ClearSatInfo();
    controller.RecalculateAfterDeviation();
    controller.RefreshPoiList();
    controller.generateTooltipInfo();
    controller.generateObjectInfo(tagVERTEX{1, 2});
    controller.ShowObjectAtCursor();
    controller.beginSimulation();
    controller.SetNextSimPoint();
    controller.endSimulation();
    controller.CheckFixAndComputeCurrRte();
    controller.UpdateSensorBoard();
    controller.StoreSensorReference();
    controller.ResumeAutoZoom();
    controller.SetNoDestViewMode(true);
    controller.ShowObjectInfo();
    controller.ShowRoadsAvoided(roads, static_cast<enumSET>(0));
    controller.PlayPrompt("x");
    std::vector<FAVOURITE> favourites(1);
    EXPECT_FALSE(controller.ShowFavouriteList(&favourites, false, false));
    EXPECT_FALSE(controller.EditFavourite(favourites[0], favourites[0]));
    controller.SetAudioPath("/a/");
    controller.ToggleActiveView();
    controller.SetActiveViewIndex(2);
    EXPECT_EQ(controller.ResetActiveView(), kHandled);
    EXPECT_EQ(controller.SetCursorMode(CURSOR_OFF), kHandled);
    // The single entry comes from ResetActiveView, which opens the menu even when there is no view
    // to switch.
    EXPECT_EQ(Fakes().calls, CallList{"wm_GotoMenuOpen"});
    // The record is kept although there was no navigator to forward the units and language to.
    EXPECT_EQ(controller.GetAppSetupInfo(), &setup);
    ReleaseFakeClock();
}

} // namespace
