// The controller's views and its key dispatch over a recording navigator,
// views and windows.
#include "road/core/controller/tests/controller_test_support.h"
#include "road/core/tests/core_test_support.h"
#include "road/gui/CurrentWindow.h"
#include "road/gui/wm_windows.h"
#include "road/views/CMapView.h"
#include "road/views/RoadViews.h"

#include "mapmatch/mapmatcherlib.h"

#include <gtest/gtest.h>

namespace {

// Checks how the controller builds and deletes its views and what ProcessKey does for a number, by
// comparing recorded calls as exact lists or counts. The fakes keep the calls, a clock that the
// tests move by hand and return values looked up by call text, so a case sets these, sends numbers
// and reads the record back. The enter count, the hold timer and the current window are shared by
// the cases, so a case that changes them depends on their being reset. The first two cases build a
// bare controller of their own; the others use the fixture's, whose views already exist.
constexpr uint32_t kHandled = 0x80000000u;
using CallList = std::vector<std::string>;

// Takes the first list by value and appends to that copy, so a list such as created stays
// unchanged and can be joined again.
CallList Join(CallList first, const CallList& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(ControllerViewsTest, CreateViewsBuildsListsInitialisesAndRegistersAndASecondCallDeletesFirst)
{
    ResetFakes();
    CNewRVXController controller;
    // Different values at both ends of the rectangle show that CreateViews copies index 0 as well
    // as index 3.
    controller.m_appVariables.ClientRect[0] = 1;
    controller.m_appVariables.ClientRect[3] = 4;
    controller.m_pNavigator = new CNavigator();
    controller.CreateViews("/card/EU/");
    // Follows the order of construction in CreateViews. The trip summary view is built there too,
    // after CSafeView, but has no entry in this record, although its deletion is recorded below.
    const CallList created{"CMapView",       "CSafeView",      "CSatelliteView", "CAutoLogView",
                        "CRouteInfoView", "CThreeDimView",  "CCompassView",   "CBarometerView"};
    CallList initialised;
    // The order of the view list, not of construction. The auto log and 3D views are built but
    // never listed, so they are neither initialised nor registered as observers.
    for (const char* view : {"CMapView", "CTripSummaryView", "CRouteInfoView", "CSatelliteView", "CCompassView",
                             "CBarometerView", "CSafeView"}) {
        initialised.push_back(std::string(view) + "::Initialise 1");
        initialised.push_back("CNavigator::AddObserver");
    }
    EXPECT_EQ(Fakes().calls, Join(created, initialised));
    ASSERT_EQ(controller.GetViewList().size(), 7u);
    EXPECT_EQ(controller.GetViewList()[0], controller.m_pMapView);
    EXPECT_EQ(controller.GetViewList()[1], controller.m_pTripSummaryView);
    EXPECT_EQ(controller.GetViewList()[2], controller.m_pRouteInfoView);
    EXPECT_EQ(controller.GetViewList()[3], controller.m_pSatelliteView);
    EXPECT_EQ(controller.GetViewList()[4], controller.m_pCompassView);
    EXPECT_EQ(controller.GetViewList()[5], controller.m_pBarometerView);
    EXPECT_EQ(controller.GetViewList()[6], controller.m_pSafeView);
    EXPECT_EQ(controller.m_pMapView->m_dataDirectory, "/card/EU/");
    EXPECT_EQ(controller.m_pMapView->m_clientRect[0], 1);
    EXPECT_EQ(controller.m_pMapView->m_clientRect[3], 4);

    Fakes().calls.clear();
    controller.CreateViews("/card/EU/");
    // DeleteViews has an order of its own: the trip summary comes third and the auto log follows
    // the 3D view, unlike at construction.
    const CallList deleted{"CMapView::~CMapView",         "CSafeView::~CSafeView",
                        "CTripSummaryView::~CTripSummaryView", "CSatelliteView::~CSatelliteView",
                        "CRouteInfoView::~CRouteInfoView",     "CThreeDimView::~CThreeDimView",
                        "CAutoLogView::~CAutoLogView",         "CCompassView::~CCompassView",
                        "CBarometerView::~CBarometerView"};
    // All nine deletions come before the first construction, so the old and new sets never exist
    // side by side.
    EXPECT_EQ(Fakes().calls, Join(Join(deleted, created), initialised));
    EXPECT_EQ(controller.GetViewList().size(), 7u);

    // A view already gone is skipped.
    delete controller.m_pThreeDimView;
    // The delete above leaves the pointer as it was; without this line DeleteViews would delete
    // the same view twice.
    controller.m_pThreeDimView = nullptr;
    Fakes().calls.clear();
    controller.DeleteViews();
    EXPECT_EQ(Fakes().Count("CThreeDimView::~CThreeDimView"), 0);
    // Nine views less the one removed by hand leaves eight recorded deletions.
    EXPECT_EQ(Fakes().calls.size(), 8u);
    EXPECT_TRUE(controller.GetViewList().empty());
    EXPECT_EQ(controller.m_pMapView, nullptr);
    EXPECT_EQ(controller.m_pBarometerView, nullptr);
    // The navigator was created by this test, so it is deleted here, after the views that were
    // initialised with it, and the controller keeps no dangling pointer.
    delete controller.m_pNavigator;
    controller.m_pNavigator = nullptr;
    ReleaseFakeClock();
}

// ProcessKey returns as soon as it finds no map view, so even Enter (28) is not counted.
// SetMapViewActive tests for an empty list before it touches the map pointer.
TEST(ControllerViewsTest, WithoutViewsKeysDoNothingAndTheMapCannotBeActivated)
{
    ResetFakes();
    CNewRVXController controller;
    EXPECT_EQ(controller.DeleteViews(), kHandled);
    for (int32_t key : {28, 156, 47, 71, 74, 78, 72, 403, 407, 518, 999}) {
        EXPECT_EQ(controller.ProcessKey(key), kHandled) << key;
    }
    EXPECT_FALSE(controller.SetMapViewActive());
    EXPECT_FALSE(controller.InitMap());
    EXPECT_TRUE(Fakes().calls.empty());
    EXPECT_EQ(g_nEnterCount, 0);
    ReleaseFakeClock();
}

// The satellite view stands at index 3 of the list and stays active: the method switches the map
// on and moves the index to 0, but switches nothing off.
TEST_F(ControllerTest, SetMapViewActiveRedrawsTheMapAndLeavesTheOtherViews)
{
    controller_.m_pSatelliteView->m_active = true;
    controller_.m_activeViewIndex = 3;
    EXPECT_TRUE(controller_.SetMapViewActive());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CMapView::Update 8", "CMapView::SetActiveStatus 1"}));
    EXPECT_TRUE(controller_.m_pSatelliteView->m_active);
    EXPECT_EQ(controller_.m_activeViewIndex, 0);
}

// Each number of the dispatch table, from the map screen with every view
// off (so that the final step goes back to the map) or with the map on.
TEST_F(ControllerTest, KeysAndCodesReachTheirHandlers)
{
    // The calls are those of the handler alone; finalStep adds the calls of the return to the map,
    // which ProcessKey makes after the switch when the active view is off.
    struct Row {
        int32_t key;
        bool mapActive;
        CallList calls;
        bool finalStep;
    };
    // Key 78 appears twice: with the map on it reaches the map, with the map off the zoom code is
    // skipped and just the final step remains. Map keys 72 and 23, and the default numbers 999 and
    // 409, return before the final step although the map is off.
    const Row rows[] = {
        {72, false, {"wm_Win34ShowHide 1", "CMapView::ProcessKey 72"}, false},
        {23, false, {"wm_Win34ShowHide 1", "CMapView::ProcessKey 23"}, false},
        {47, false, {"PagePressedHandler"}, true},
        {71, false, {"ClrPressedHandler"}, true},
        {83, false, {"ClrPressedHandler"}, true},
        {78, true, {"wm_Win34ShowHide 1", "CKeySequence::SetKey 78", "CMapView::ProcessKey 78"}, false},
        {74, true, {"wm_Win34ShowHide 1", "CKeySequence::SetKey 74", "CMapView::ProcessKey 74"}, false},
        {78, false, {}, true},
        {302, false, {"SetRouteNavigationComplete"}, true},
        {410, false, {"SetRouteNavigationComplete"}, true},
        {401, false, {"CMapView::SetActiveStatus 3 0"}, true},
        {402, false, {"CNavigator::SetDistanceUnits 2", "CNavigator::SetSetupValue2 4", "CMapView::Update 8",
                      "CMapView::Update 7"}, true},
        {404, false, {"CNavigator::SetUseCase 2", "CNavigator::Recalculate"}, true},
        {405, false, {"AskClearRoute 0 0"}, true},
        {418, false, {"CNavigator::UpdatePoiList"}, true},
        {422, false, {"CMapView::SetActiveStatus 0 0", "CMapView::ProcessKey 422", "CMapView::SetActiveStatus 0 1"},
         true},
        {518, false, {"RecalculateRoute"}, true},
        {999, false, {"CMapView::ProcessKey 999"}, false},
        {409, false, {"CMapView::ProcessKey 409"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        ResetFakes();
        // These two values come back in the row for 402, as SetDistanceUnits 2 and SetSetupValue2
        // 4.
        Fakes().distanceUnits = 2;
        core_TestLanguage = 4;
        controller_.m_pMapView->m_active = row.mapActive;
        // Switches off what an earlier row may have left on, so that mapActive alone decides
        // whether the final step runs.
        for (IView* view : controller_.GetViewList()) {
            if (view != controller_.m_pMapView) {
                view->SetActiveStatus(false);
            }
        }
        controller_.m_activeViewIndex = 0;
        // Drops the calls recorded by the set-up above, since the whole list is compared below.
        Fakes().calls.clear();
        EXPECT_EQ(controller_.ProcessKey(row.key), kHandled);
        EXPECT_EQ(Calls(), row.finalStep ? Join(row.calls, BackToMap()) : row.calls);
    }
    // The language is a global that outlives this test, so it goes back to 0.
    core_TestLanguage = 0;
    // Stored by the row for 405 before it asked, and still in place after the rows that follow.
    EXPECT_EQ(controller_.m_pendingConfirmation, CONFIRM_DELETE_CURRENT_ROUTE);
}

TEST_F(ControllerTest, HandlerResultsAreReturnedAndNoFinalStepOffTheMapScreen)
{
    ShowMapView();
    // A result is looked up by the text of the recorded call, arguments included, as in the entry
    // for AskClearRoute.
    Fakes().results["PagePressedHandler"] = 1;
    Fakes().results["ClrPressedHandler"] = 7;
    Fakes().results["AskClearRoute 0 0"] = 1;
    // The three handlers' values pass through unchanged: 1, 7 and 1 in place of kHandled.
    EXPECT_EQ(controller_.ProcessKey(47), 1u);
    EXPECT_EQ(controller_.ProcessKey(71), 7u);
    EXPECT_EQ(controller_.ProcessKey(405), 1u);

    // A window is current, or the start panel is shown: the view stays.
    controller_.m_pMapView->m_active = false;
    // Each round blocks the final step by one condition alone: first a current window without the
    // start panel, then the start panel over the map screen.
    for (bool startPanel : {false, true}) {
        wm_SetCurrentWindow(startPanel ? WINID_MAP_SCREEN : WINID_GOTO_MENU);
        Fakes().startPanelShown = startPanel;
        Calls().clear();
        controller_.ProcessKey(518);
        EXPECT_EQ(Calls(), CallList{"RecalculateRoute"}) << startPanel;
    }
    wm_SetCurrentWindow(WINID_MAP_SCREEN);

    // Recalculation is refused in simulation.
    Navigator().SetUseCase(APPMODE_SIMULATION);
    Fakes().startPanelShown = false;
    // With the map on the final step is out of play, so an empty record proves that 404 itself did
    // nothing.
    controller_.m_pMapView->m_active = true;
    Calls().clear();
    controller_.ProcessKey(404);
    EXPECT_TRUE(Calls().empty());
}

// The shown compass uses the key up: ProcessKey returns the result of Hide before its switch, so
// 28 raises no count and 74 or 78 does not zoom.
TEST_F(ControllerTest, AShownCompassOnlyClosesForItsKeys)
{
    ShowMapView();
    for (int32_t key : {72, 49, 28, 47, 71, 83, 74, 78}) {
        SCOPED_TRACE(key);
        // Set again in every round so that each key meets a shown compass.
        Fakes().compassShown = true;
        Calls().clear();
        EXPECT_EQ(controller_.ProcessKey(key), kHandled);
        // Map keys call wm_Win34ShowHide before the compass is looked at, hence their single
        // entry; the other keys leave none.
        const bool mapKey = key == 72 || key == 49;
        EXPECT_EQ(Calls(), mapKey ? CallList{"wm_Win34ShowHide 1"} : CallList{});
        EXPECT_EQ(g_nEnterCount, 0);
    }
    // Other numbers pass as usual.
    Calls().clear();
    // The release 156 is not among the compass keys; with no press counted it calls no handler, so
    // just the call for 999 is recorded.
    controller_.ProcessKey(156);
    controller_.ProcessKey(999);
    EXPECT_EQ(Calls(), CallList{"CMapView::ProcessKey 999"});
}

// A press is merely counted; the handler runs at the release, when the count is above 0. The count
// then returns to 0, which is why a second release is silent.
TEST_F(ControllerTest, AQuickEnterCountsAndItsReleaseCallsTheHandlerOnce)
{
    ShowMapView();
    controller_.ProcessKey(28);
    EXPECT_EQ(g_nEnterCount, 1);
    EXPECT_FALSE(Fakes().Called("EnterPressedHandler"));
    Fakes().now += 1;
    controller_.ProcessKey(156);
    EXPECT_EQ(Fakes().Count("EnterPressedHandler"), 1);
    EXPECT_EQ(g_nEnterCount, 0);
    // A release alone calls nothing.
    controller_.ProcessKey(156);
    EXPECT_EQ(Fakes().Count("EnterPressedHandler"), 1);
    EXPECT_FALSE(Fakes().Called("CMapView::NotifyIdleTimeElapsed"));
    // After window 33 was accepted the release returns the map to the vehicle.
    wm_Win33Accepted = 1;
    controller_.ProcessKey(156);
    EXPECT_TRUE(Fakes().Called("CMapView::NotifyIdleTimeElapsed"));
}

// Presses at 0, 1 and 2 seconds: the first two raise the count to 1 and 2, the third finds the 2
// seconds over and opens the window instead. That clears the count, so the release has nothing to
// answer.
TEST_F(ControllerTest, EnterHeldTwoSecondsOpensTheLocationNameAndTheReleaseCallsNothing)
{
    ShowMapView();
    controller_.ProcessKey(28);   // starts the hold timer
    Fakes().now += 1;
    controller_.ProcessKey(28);   // a repeat within 2 s
    EXPECT_EQ(g_nEnterCount, 2);
    // The distinct value 5 shows that the third press returns the result of wm_LocNameShowHide.
    Fakes().results["wm_LocNameShowHide 1 3"] = 5;
    Fakes().now += 1;
    EXPECT_EQ(controller_.ProcessKey(28), 5u);
    EXPECT_EQ(g_nEnterCount, 0);
    controller_.ProcessKey(156);
    EXPECT_FALSE(Fakes().Called("EnterPressedHandler"));
    EXPECT_EQ(Fakes().Count("wm_LocNameShowHide 1 3"), 1);
}

TEST_F(ControllerTest, EnterCountsWhereTheLocationNameIsNotOfferedAndConfirmsABox)
{
    // An information view shown: the hold only counts.
    for (uint16_t index : {1, 2, 3, 4}) {
        // Has to bring the enter count back to 0 as well, otherwise the second round would end at
        // 4 instead of 2.
        ResetFakes();
        IView* info = controller_.GetViewList()[index];
        info->SetActiveStatus(true);
        controller_.m_activeViewIndex = index;
        controller_.ProcessKey(28);
        // Well past the 2 seconds, so it is the shown view and not the timer that keeps the window
        // closed.
        Fakes().now += 5;
        controller_.ProcessKey(28);
        EXPECT_EQ(g_nEnterCount, 2);
        EXPECT_FALSE(Fakes().Called("wm_LocNameShowHide 1 3"));
        info->SetActiveStatus(false);
    }
    // A window is current: the press only counts, with no view step.
    ResetFakes();
    wm_SetCurrentWindow(WINID_SETUP_MENU);
    controller_.ProcessKey(28);
    // The time makes no difference here, as the test for a current window comes before the hold
    // timer.
    Fakes().now += 5;
    controller_.ProcessKey(28);
    EXPECT_EQ(g_nEnterCount, 2);
    EXPECT_EQ(Calls(), CallList{});
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
    // The confirm box answers at once.
    ResetFakes();
    ShowMapView();
    // The confirm box is tested before everything else in the Enter branch, so the press reaches
    // the handler at once and is not counted; its release then finds a count of 0.
    Fakes().confirmShown = true;
    Fakes().results["EnterPressedHandler"] = 1;
    EXPECT_EQ(controller_.ProcessKey(28), 1u);
    EXPECT_EQ(g_nEnterCount, 0);
}

// Number 409 comes between two presses that are 2 seconds apart: it leaves count and timer alone,
// so the second press still opens the window.
TEST_F(ControllerTest, TheIdleKeyKeepsTheEnterHoldTimerAndOtherKeysRestartIt)
{
    ShowMapView();
    controller_.ProcessKey(28);
    Fakes().now += 1;
    controller_.ProcessKey(409);
    EXPECT_EQ(g_nEnterCount, 1) << "the press still pending";
    Fakes().now += 1;
    controller_.ProcessKey(28);
    EXPECT_EQ(Fakes().Count("wm_LocNameShowHide 1 3"), 1);

    // The opening above reset the timer, so a new hold starts here.
    controller_.ProcessKey(28);
    Fakes().now += 1;
    // Any other number of the default branch clears count and timer. The press one second later is
    // therefore the first of a new hold and the count is 1, not 2.
    controller_.ProcessKey(999);
    Fakes().now += 1;
    controller_.ProcessKey(28);  // the timer starts again here
    EXPECT_EQ(g_nEnterCount, 1);
    EXPECT_EQ(Fakes().Count("wm_LocNameShowHide 1 3"), 1);
}

// The clock stands still here, so just the count matters: one or three idle keys leave it at 1 and
// the release calls the handler once.
TEST_F(ControllerTest, TheIdleKeyBetweenAnEnterAndItsReleaseLosesNoPress)
{
    for (int32_t idleKeys : {1, 3}) {
        ResetFakes();
        ShowMapView();
        controller_.ProcessKey(28);
        for (int32_t i = 0; i < idleKeys; ++i) {
            controller_.ProcessKey(409);
        }
        controller_.ProcessKey(156);
        EXPECT_EQ(Fakes().Count("EnterPressedHandler"), 1) << idleKeys << " idle keys";
        EXPECT_EQ(g_nEnterCount, 0);
    }
}

TEST_F(ControllerTest, ZoomAtTheLimitShowsTheMessageOrOpensWindow33)
{
    struct Row {
        int32_t key;
        enumAPPMODE mode;
        bool cursor;
        const char* answer;
    };
    // Window 33 opens for key 78 outside planning with the cursor off. Planning, the cursor or key
    // 74 lead to the message instead.
    const Row rows[] = {
        {78, APPMODE_NAVIGATION, false, "wm_Win33Open"},
        {78, APPMODE_SIMULATION, false, "wm_Win33Open"},
        {78, APPMODE_PLANNING, false, "ShowNoMoreZoomMessage"},
        {78, APPMODE_NAVIGATION, true, "ShowNoMoreZoomMessage"},
        {74, APPMODE_NAVIGATION, false, "ShowNoMoreZoomMessage"},
        {74, APPMODE_SIMULATION, false, "ShowNoMoreZoomMessage"},
    };
    for (const Row& row : rows) {
        // Key and mode in one number: 78 in planning, recorded as use case 2, gives 782.
        SCOPED_TRACE(row.key * 10 + row.mode);
        ResetFakes();
        ShowMapView();
        // Starts at 1 so that the 0 checked below shows the key turning it off, even where the
        // limit stops the zoom.
        g_bAutoZoom = 1;
        Fakes().zoomLimits = {row.key};
        if (row.cursor) {
            Fakes().subViews.insert(CURSOR_VIEW);
        }
        Navigator().SetUseCase(row.mode);
        Calls().clear();
        EXPECT_EQ(controller_.ProcessKey(row.key), kHandled);
        // The key is stored before the limit is tested, and no CMapView::ProcessKey follows: at
        // the limit the map never gets the key.
        EXPECT_EQ(Calls(), (CallList{"wm_Win34ShowHide 1", "CKeySequence::SetKey " + std::to_string(row.key), row.answer}));
        EXPECT_EQ(g_bAutoZoom, 0);
    }
}

// Without the cursor the count stays at 3, since ProcessKey clears it just when CURSOR_VIEW is on.
TEST_F(ControllerTest, AMapKeyWithTheCursorOnRestartsTheIdlePeriods)
{
    ShowMapView();
    controller_.m_idlePeriodCount = 3;
    controller_.ProcessKey(80);
    EXPECT_EQ(controller_.m_idlePeriodCount, 3);
    Fakes().subViews.insert(CURSOR_VIEW);
    controller_.ProcessKey(80);
    EXPECT_EQ(controller_.m_idlePeriodCount, 0);
}

TEST_F(ControllerTest, WithoutGpsNavigationFallsBackToPlanningAndComesBackWithFreshPositions)
{
    MAPMATCHERLIB_Release();
    ShowMapView();
    controller_.m_pSatelliteView->m_active = true;
    Navigator().SetUseCase(APPMODE_NAVIGATION);
    // Input 10 seconds old counts as missing, while 9 seconds, used further down, still counts as
    // available.
    StampGpsInput(Fakes().now - 10);
    Calls().clear();
    controller_.ProcessKey(403);
    // Update 14 appears because the satellite view is active. SetCursorActive ends the list: with
    // the cursor on, the idle step merely counts a period and notifies nobody.
    EXPECT_EQ(Calls(), (CallList{"wm_SetClockSetFlag 0", "CGpsFixInfo::Clear", "CMapView::Update 16",
                              "CSatelliteView::Update 14", "CNavigator::SetUseCase 2", "CMapView::SetCursorActive"}));
    EXPECT_EQ(Navigator().GetUseCase(), APPMODE_PLANNING);

    // GPS returns: the position update is fresh, so navigation resumes.
    StampGpsInput(Fakes().now - 9);
    Calls().clear();
    // The flag for seen GPS is still 0, so this position update also runs the idle handling, and
    // it is that part which switches back to navigation.
    controller_.ProcessKey(407);
    EXPECT_EQ(Fakes().gpsFixes, 1);
    EXPECT_EQ(Fakes().matchedUpdates, 0);  // planning: the fix only
    EXPECT_EQ(Navigator().GetUseCase(), APPMODE_NAVIGATION);
    EXPECT_EQ(controller_.m_gpsSeen, 1);
    // Once GPS has been seen, a position update skips the idle handling.
    Calls().clear();
    controller_.ProcessKey(407);
    EXPECT_FALSE(Fakes().Called("CNavigator::SetUseCase 0"));
}

// The input itself is fresh, so GPS counts as seen, but navigation also needs a recent position:
// 30 seconds is too old, 29 is accepted.
TEST_F(ControllerTest, AStaleLastPositionKeepsPlanningWhileGpsTalks)
{
    ShowMapView();
    Navigator().SetUseCase(APPMODE_PLANNING);
    StampGpsInput(Fakes().now);
    controller_.m_lastPositionTime = Fakes().now - 30;
    controller_.ProcessKey(403);
    EXPECT_EQ(Navigator().GetUseCase(), APPMODE_PLANNING);
    EXPECT_EQ(controller_.m_gpsSeen, 1);
    controller_.m_lastPositionTime = Fakes().now - 29;
    controller_.ProcessKey(403);
    EXPECT_EQ(Navigator().GetUseCase(), APPMODE_NAVIGATION);
}

TEST_F(ControllerTest, AGoodFixClosesTheStartUpSatelliteView)
{
    StampGpsInput(Fakes().now);
    controller_.m_pSatelliteView->m_active = true;
    controller_.m_activeViewIndex = 3;
    // The fix mode is a character and must be above '2': '2' leaves the satellite view open, '3'
    // closes it and shows the map.
    Navigator().GetGpsFixInfo()->m_satellites.fixMode = '2';
    controller_.ProcessKey(403);
    EXPECT_TRUE(controller_.m_pSatelliteView->m_active);
    EXPECT_EQ(g_bStartupSatellite, 1);
    Navigator().GetGpsFixInfo()->m_satellites.fixMode = '3';
    Calls().clear();
    controller_.ProcessKey(403);
    EXPECT_FALSE(controller_.m_pSatelliteView->m_active);
    EXPECT_TRUE(controller_.m_pMapView->m_active);
    EXPECT_EQ(controller_.m_activeViewIndex, 0);
    // Once cleared, a satellite view opened later is no longer closed by a good fix.
    EXPECT_EQ(g_bStartupSatellite, 0);
}

TEST_F(ControllerTest, IdleTicksLeaveTheCursorAloneForFivePeriods)
{
    ShowMapView();
    StampGpsInput(Fakes().now);
    // The first idle period after start returns the map to the vehicle.
    controller_.m_pMapView->m_idlePending = 1;
    Fakes().subViews.insert(CURSOR_VIEW);
    controller_.ProcessKey(403);
    EXPECT_EQ(Fakes().Count("CMapView::NotifyIdleTimeElapsed"), 1);
    // Ticks 1 to 5 merely raise the count; the sixth, below, finds it at 5, notifies the map and
    // starts again from 0.
    for (int tick = 1; tick <= 5; ++tick) {
        controller_.ProcessKey(403);
        EXPECT_EQ(controller_.m_idlePeriodCount, tick);
    }
    EXPECT_EQ(Fakes().Count("CMapView::NotifyIdleTimeElapsed"), 1);
    Calls().clear();
    controller_.ProcessKey(403);
    EXPECT_EQ(Calls(), (CallList{"wm_Win34ShowHide 1", "CMapView::NotifyIdleTimeElapsed"}));
    EXPECT_EQ(controller_.m_idlePeriodCount, 0);

    // Nothing while a question or window 27, 30 or 43 is open.
    Fakes().subViews.clear();
    // One blocker at a time: 0 the confirm box, 1 window 27, 2 the saved location name, 3 the
    // use-as window.
    for (int blocker = 0; blocker < 4; ++blocker) {
        Fakes().confirmShown = blocker == 0;
        Fakes().win27Shown = blocker == 1;
        wm_SetCurrentWindow(blocker == 2 ? WINID_SAVED_LOCATION_NAME : blocker == 3 ? WINID_USE_AS : WINID_MAP_SCREEN);
        Calls().clear();
        controller_.ProcessKey(403);
        EXPECT_FALSE(Fakes().Called("CMapView::NotifyIdleTimeElapsed")) << blocker;
    }
    wm_SetCurrentWindow(WINID_MAP_SCREEN);
}

} // namespace
