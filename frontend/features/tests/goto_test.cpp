// The goto menu: its dispatch table, leaving the menu back to the chart
// status it came from (NAV, PLAN and the start-up), goto waypoint on a route
// with its time-out on the task clock, goto latitude/longitude with the
// latitude limits and the field moves, and a goto's target in the route page.
#include "frontend/features/tests/route_fixture.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"
#include "frontend/features/fe_goto_windows.h"
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_tripdata.h"
#include "frontend/info/wm_dailylog.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_utils.h"

#include "platform/host.h"
#include "ui/win_dispatch.h"
#include "ui/win_textfield.h"
#include "ui/wn_api.h"

#include <cstdlib>

#include <set>
#include <vector>

namespace {

// ---- The dispatch table ----

std::set<int32_t> MenuIds()
{
    // These are the dialog ids for which the table must hold an entry: the 18 listed here and 56
    // to 86, 49 in all. The tests below share the set, so an id added to the menu has to be added
    // here too; otherwise the refusal test would expect the dispatchers to reject it.
    std::set<int32_t> ids = {3, 4, 5, 6, 7, 8, 9, 10, 21, 105, 108, 109, 110, 111, 112, 113, 114, 115};
    for (int32_t id = 56; id <= 86; ++id) {
        ids.insert(id);
    }
    return ids;
}

// Compares the handler pointers themselves and calls none of them, so a row with swapped or
// shifted handlers shows up here without a window being opened.
TEST(GotoDispatch, EveryMenuWindowHasItsHandlers)
{
    using fe_goto::MenuHandler;
    // One expected row of the table: the dialog id and the three functions that its entry must
    // point to.
    struct Case {
        int32_t id;
        MenuHandler move, select, leave;
    };
// Pastes the window's name into the three handler names, so FE_WINDOW(69, RouteMenu) expects
// fe_MoveOptOnRouteMenuWin, fe_SelectOptOnRouteMenuWin and fe_LeaveOptOnRouteMenuWin. Rows 58, 65
// and 109 are written out because their handlers do not share one stem; 65 and 109 also use a
// single function for both select and leave.
#define FE_WINDOW(id, W) Case{id, fe_MoveOptOn##W##Win, fe_SelectOptOn##W##Win, fe_LeaveOptOn##W##Win}
    const Case cases[] = {
        FE_WINDOW(56, SetupMain),           FE_WINDOW(57, CarNavigMenuItem),
        Case{58, fe_MoveOptOnLVXSetupDisplayMainWin, fe_SelectOptOnSetupDisplayMainWin,
             fe_LeaveOptOnSetupDisplayMainWin},
        FE_WINDOW(59, Setup_3D_DisplayMain), FE_WINDOW(60, SetupNavigationMain),
        FE_WINDOW(61, SetupUnitsLangMain),  FE_WINDOW(62, SetupWindowsMain),
        FE_WINDOW(63, SetupOthersMain),     FE_WINDOW(64, LVXChartDetails),
        Case{65, fe_MoveOptOnDistanceUnitsWin, fe_SelectOptOnDistanceUnitsWin, fe_SelectOptOnDistanceUnitsWin},
        FE_WINDOW(66, SetupMode),           FE_WINDOW(67, NewPorts),
        FE_WINDOW(68, PortNames),           FE_WINDOW(69, RouteMenu),
        FE_WINDOW(70, RouteSubMenu),        FE_WINDOW(71, RouteCurrentList),
        FE_WINDOW(72, RouteOldList),        FE_WINDOW(73, RouteSave),
        FE_WINDOW(74, RouteSpeed),          FE_WINDOW(75, RouteFuel),
        FE_WINDOW(76, MarkerMenu),          FE_WINDOW(77, MarkerSubMenu),
        FE_WINDOW(78, MarkerCurrentList),   FE_WINDOW(79, MarkerOldList),
        FE_WINDOW(80, MarkerSaveAll),       FE_WINDOW(81, TrackMenu),
        FE_WINDOW(82, TrackSubMenu),        FE_WINDOW(83, TrackOldList),
        FE_WINDOW(84, TrackSave),           FE_WINDOW(85, TrackAutoSaveName),
        FE_WINDOW(86, TrackGraph),          FE_WINDOW(105, GotoConfirm),
        FE_WINDOW(108, LogMenu),
        Case{109, fe_MoveOptOnDailyLogDialog, fe_LeaveOptOnDailyLogDialog, fe_LeaveOptOnDailyLogDialog},
        FE_WINDOW(110, LogSave),            FE_WINDOW(111, LogOldList),
        FE_WINDOW(112, LogSubMenu),         FE_WINDOW(113, FindMenu),
        FE_WINDOW(114, GotoUTM),            FE_WINDOW(115, RangeMenu),
    };
#undef FE_WINDOW
    for (const Case& c : cases) {
        // The entry is dereferenced right below, so a missing one has to end the test here instead
        // of crashing it.
        const fe_goto::MenuEntry* entry = fe_goto::entryOf(c.id);
        ASSERT_NE(entry, nullptr) << c.id;
        EXPECT_EQ(entry->move, c.move) << c.id;
        EXPECT_EQ(entry->select, c.select) << c.id;
        EXPECT_EQ(entry->leave, c.leave) << c.id;
    }
    // Dialog 7 is not among the cases above; only its move handler is compared.
    const fe_goto::MenuEntry* nearest = fe_goto::entryOf(7);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->move, fe_GotoNearestMoveOptEvent);
    // Dialog 4 has no handler; 5 and 6 only leave.
    const fe_goto::MenuEntry* none = fe_goto::entryOf(4);
    // An id without handlers still has an entry. A null entry and an entry with three null
    // handlers are different results, and dialog 4 must give the second.
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->move || none->select || none->leave);
    for (int32_t id : {5, 6}) {
        const fe_goto::MenuEntry* entry = fe_goto::entryOf(id);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->move || entry->select) << id;
        EXPECT_TRUE(entry->leave) << id;
    }
    // The windows whose leave goes back to the chart. Checking the flag over the whole id set
    // catches a wrongly set flag as well as a missing one. The leave test further down reads its
    // expectation from this same flag, so this literal list is what holds the flag itself in
    // place.
    const std::set<int32_t> firstLevel = {3, 7, 56, 57, 69, 76, 81, 108, 113};
    for (int32_t id : MenuIds()) {
        const fe_goto::MenuEntry* entry = fe_goto::entryOf(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(entry->firstLevel, firstLevel.count(id) == 1) << id;
    }
}

// Adds nothing to the route fixture; it only gives these tests a suite name of their own.
class GotoMenu : public RouteTest {};

TEST_F(GotoMenu, AnIdOutsideTheMenuIsRefusedByEveryDispatcher)
{
    const std::set<int32_t> ids = MenuIds();
    // The range runs past both ends of the table and through its gaps, such as 11 to 20 and 106 to
    // 107. With the 49 known ids left out of the 133, 84 ids must be refused by move, select and
    // leave alike.
    for (int32_t id = -2; id <= 130; ++id) {
        if (ids.count(id)) {
            continue;
        }
        FeOptEvent option{id, 0, 0, 0, 0, 0};
        EXPECT_EQ(fe_GotoProcessMoveOptEvent(db, &option), FE_ERR_ROUTE_OPERATION) << id;
        EXPECT_EQ(fe_GotoProcessSelectEvent(db, &option), FE_ERR_ROUTE_OPERATION) << id;
        EXPECT_EQ(fe_GotoProcessLeaveEvent(db, &option, 1), FE_ERR_ROUTE_OPERATION) << id;
    }
}

TEST_F(GotoMenu, OnlyTheFirstLevelLeavesTheMenu)
{
    // Every window but the two goto windows, which leave in their own way.
    for (int32_t id : MenuIds()) {
        // These two do not follow the first-level rule: leaving goto latitude/longitude leads to
        // the find menu, and leaving goto waypoint puts the route back and returns to the chart.
        // Their own fixtures below test that.
        if (id == FE_DIALOG_GOTO_LATLON || id == FE_DIALOG_GOTO_WAYPOINT) {
            continue;
        }
        SCOPED_TRACE(id);
        // The state is set afresh on each pass, because a first-level leave in the pass before has
        // changed the status, the previous status and the window id.
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
        db->currentWindowId = FE_PLAN_NONE;
        db->optEvent = FeOptEvent{id, 0, 0, 0, 0, 0};
        ASSERT_EQ(fe_GotoProcessLeaveEvent(db, &db->optEvent, 0), KTX_SUCCESS);
        // A first-level leave exchanges the two statuses, DIALOG over PLAN becoming PLAN with
        // DIALOG as the previous one. A deeper window must leave both, and the window id, as they
        // were.
        const bool first = fe_goto::entryOf(id)->firstLevel;
        EXPECT_EQ(db->status, first ? FE_ST_PLAN : FE_ST_DIALOG);
        EXPECT_EQ(db->previousStatus, first ? FE_ST_DIALOG : FE_ST_PLAN);
        EXPECT_EQ(db->currentWindowId, first ? FE_PLAN_GENERIC : FE_PLAN_NONE) << "PLAN shows its plan window again";
        // The plan window was really opened by the leave. It has to be closed while
        // currentWindowId still names it, since the next pass overwrites that id with
        // FE_PLAN_NONE.
        if (first) {
            ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
        }
    }
}

TEST_F(GotoMenu, TheGotoKeyOpensTheMenuAndItsLeaveGoesBackToTheChart)
{
    // From PLAN.
    ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    EXPECT_EQ(db->currentWindowId, FE_PLAN_NONE) << "the plan window gave the chart its room";
    ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
    EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC);

    // From NAV.
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    ASSERT_EQ(db->status, FE_ST_NAV);
    ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->previousStatus, FE_ST_NAV);
    ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
    EXPECT_EQ(db->status, FE_ST_NAV);
    EXPECT_EQ(db->currentWindowId, FE_WIN_NAV_GENERIC);
}

// Each first-level window entered from the menu as the keys reach it, then
// left: PLAN again with the cursor's coordinate windows, which the next goto
// key takes down. The windows whose get-into and leave are still to come
// (setup and log menus; the car-navigation item, which no key opens)
// get their dialog id, and the main menu closed, as those will do it.
TEST_F(GotoMenu, AfterEachFirstLevelWindowTheGotoKeyOpensTheMenuAgain)
{
    // The direction codes that the move handlers read from optEvent.direction.
    constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
    constexpr int32_t kNearestListShown = 7;
    const struct {
        int32_t id;
        std::vector<int32_t> moves;  // from item 1, the last one down into it
        // Where this is false, the test closes the main menu and sets the dialog id itself before
        // the leave.
        bool built;                  // its get-into and leave are built
    } cases[] = {
        {FE_DIALOG_GOTO_MENU, {}, true},
        {FE_DIALOG_MARKER_MENU, {kLeft, kDown}, true},
        {56, {kRight, kDown}, false},
        {FE_DIALOG_LOG_MENU, {kRight, kRight, kDown}, false},
        {FE_DIALOG_FIND_MENU, {kUp, kLeft, kDown}, true},
        {7, {kUp, kDown}, true},
        {FE_DIALOG_ROUTE_MENU, {kUp, kRight, kDown}, true},
        {FE_DIALOG_TRACK_MENU, {kUp, kRight, kRight, kDown}, true},
        {57, {}, false},
    };
    // The passes build on one another: the goto key at the start of each one works on whatever the
    // leave of the previous one left behind, which is the point of the test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
        EXPECT_EQ(glCoordsWinStatus, 0) << "the goto key took the coordinate windows down";
        for (int32_t direction : c.moves) {
            // Set before the down move, because the handler reads the event as it stands when it
            // is called.
            if (direction == kDown) {
                db->optEvent.itemKind = kNearestListShown;  // the nearest places listed
            }
            // The moves go through the dispatcher and not straight to one handler, so the window
            // that takes each move is chosen by the dialog id at that moment.
            db->optEvent.direction = direction;
            ASSERT_EQ(fe_GotoProcessMoveOptEvent(db, &db->optEvent), KTX_SUCCESS) << direction;
        }
        if (!c.built) {
            ASSERT_EQ(fe_CloseMainMenuWin(db), KTX_SUCCESS);
            db->optEvent.dialogId = c.id;
        }
        ASSERT_EQ(db->optEvent.dialogId, c.id);
        ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));
        EXPECT_EQ(db->status, FE_ST_PLAN);
        EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC);
        EXPECT_NE(MainMenuWD.windowControl.state, WST_SHOWN) << "the menu is closed";
        EXPECT_EQ(glCoordsWinStatus, 1) << "PLAN shows the cursor's coordinates again";
    }
    // Each pass checks the leave before it, so the last case needs this extra press.
    ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
}

TEST_F(GotoMenu, FromTheStartUpTheMenuLeavesToTheFirstView)
{
    // The fixture starts in PLAN with its window open. It is closed while currentWindowId still
    // names it, before the loop puts the start-up's window id there.
    ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
    const struct {
        int32_t event;
        int32_t chart;
    } cases[] = {{EV_TO_PLAN, FE_ST_PLAN}, {EV_TO_NAV, FE_ST_NAV}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chart);
        // The start-up has no chart to go back to, so the view after the leave must come from the
        // event that opened the menu: EV_TO_PLAN ends in PLAN and EV_TO_NAV in NAV.
        db->status = FE_ST_STARTUP;
        db->previousStatus = FE_ST_ENTRY;
        db->currentWindowId = FE_WIN_SATELLITES;
        db->optEvent = FeOptEvent{FE_DIALOG_GOTO_MENU, 2, 0, 0, 0, 0};
        ASSERT_NO_FATAL_FAILURE(Run(c.event));
        ASSERT_EQ(db->status, FE_ST_DIALOG);
        ASSERT_NO_FATAL_FAILURE(Run(EV_LEAVE));

        EXPECT_EQ(db->status, c.chart);
        EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
        // Takes down what the leave opened, so that the second case begins from the start-up
        // without windows of the first.
        ASSERT_EQ(fe_CloseChartRotateWin(), KTX_SUCCESS);
        ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
    }
}

TEST_F(GotoMenu, AGotoTargetIsInTheRoutePageForTheTripData)
{
    // NAV with a fix and an empty route: a chosen destination becomes the
    // second point of a new route and its target.
    db->status = FE_ST_NAV;
    db->previousStatus = FE_ST_PLAN;
    const NvMeterPos destination = At(300, 400);
    ASSERT_EQ(fe_GotoSelectedPoint(db, FE_RM_KIND_OTHER, &destination), KTX_SUCCESS);
    ASSERT_EQ(Route().size(), 2u);
    EXPECT_EQ(Route()[0], At(kShipX, kShipY)) << "the route starts at the ship";
    EXPECT_EQ(Route()[1], destination);
    EXPECT_EQ(IndexOf(db->targetPoint), 1);
    ExpectCopiesAgree("goto");
    // The range to the target is 2.0 and the target is the last point, so no further leg may be
    // added: a distance other than 2.0 would mean that the target was looked up at the wrong place
    // in the route.
    db->navData.closingVelocity.value = 5.0;
    db->navData.range.value = 2.0;
    db->speedOverGround = 5.0;
    db->gpsTime = 120000.0;
    db->gpsDate = 10126.0;
    double distance = 0.0, arrival = 0.0;
    uint32_t date = 0;
    ASSERT_EQ(fe_CalcsEndTimeAndDistance(db, &distance, &arrival, &date), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(distance, 2.0) << "the target is the last point";
    ASSERT_EQ(fe_CalcsTripData(db), KTX_SUCCESS);
}

// ---- Goto waypoint ----

class GotoWaypoint : public RouteTest {
protected:
    void SetUp() override
    {
        RouteTest::SetUp();
        BuildRoute({{10, 10}, {50, 10}, {90, 30}});
        ASSERT_EQ(IndexOf(db->targetPoint), 1);
        // Saved before the waypoint event below, which replaces point 0 with the ship's position.
        // Taken later, it could not show that a leave restores the original route.
        route_ = Route();
        ExpectCopiesAgree("built");
        // Back in NAV, where a new waypoint event starts goto waypoint.
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_EQ(db->status, FE_ST_NAV);
        ASSERT_EQ(fe_ProcessNewWPEvent(db), KTX_SUCCESS);
        ASSERT_EQ(db->status, FE_ST_DIALOG);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_WAYPOINT);
    }

    // The number in the window's field.
    static int32_t Shown()
    {
        // Reads the text the window displays and not db->gotoWptNumber, so the tests notice when
        // the two drift apart. A text without digits gives 0, which matches no waypoint number
        // used here.
        const auto* field = static_cast<const TextFieldControl*>(
            GotoWptWD.widgetArrays[win_PositionOf(WK_TEXT_FIELD)][0].control);
        return std::atoi(field->text);
    }

    // The route as built, before goto waypoint changed it; leave and time-out must bring it back.
    std::vector<NvMeterPos> route_;
};

TEST_F(GotoWaypoint, TheNumberRunsOverTheRoutesWaypoints)
{
    EXPECT_EQ(db->previousStatus, FE_ST_NAV);
    // The number is the index in the route. Point 0 is the ship, so with three points the choice
    // runs from 1 to 2.
    EXPECT_EQ(db->gotoWptNumber, 1) << "the target's place";
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Route()[0], At(kShipX, kShipY)) << "the leg starts at the ship";
    Sync();
    EXPECT_EQ(engine.state.routeStatus.active, 0) << "the engine stops while the number is chosen";
    // The number stops at both ends and does not wrap: a second up stays at 2 and a second down
    // stays at 1.
    const struct {
        uint8_t key;
        int32_t number;
    } steps[] = {{kUpKey, 2}, {kUpKey, 2}, {kDownKey, 1}, {kDownKey, 1}, {kUpKey, 2}};
    for (const auto& step : steps) {
        // Cleared so that the check below passes only if the key itself wrote the current clock
        // into it.
        db->gotoWptTimeout = 0;
        ASSERT_NO_FATAL_FAILURE(Press(step.key));
        EXPECT_EQ(db->gotoWptNumber, step.number);
        EXPECT_EQ(Shown(), step.number);
        EXPECT_EQ(IndexOf(db->targetPoint), step.number);
        EXPECT_LT(KTX_Retrieve_Clock() - db->gotoWptTimeout, 50u) << "each key restarts the time-out";
        EXPECT_EQ(db->status, FE_ST_DIALOG);
    }
}

TEST_F(GotoWaypoint, LeaveRestoresTheRouteExactly)
{
    // Moves the target to point 2 first, so the leave has two things to undo: the target and the
    // ship's position in point 0.
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));  // a key that is not up or down leaves
    EXPECT_EQ(db->status, FE_ST_NAV);
    EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_EQ(Route(), route_);
    EXPECT_EQ(IndexOf(db->targetPoint), 1);
    EXPECT_EQ(db->navigationMode, FE_TARGET_ACTIVE);
    ExpectCopiesAgree("left");
}

TEST_F(GotoWaypoint, SelectStartsANewRouteAtTheWaypoint)
{
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    EXPECT_EQ(db->status, FE_ST_NAV);
    // Waypoint 2 was chosen, so point 1 of the old route is dropped and the new route has a single
    // leg from the ship.
    const std::vector<NvMeterPos> expected = {At(kShipX, kShipY), route_[2]};
    EXPECT_EQ(Route(), expected);
    EXPECT_EQ(IndexOf(db->targetPoint), 1);
    ExpectCopiesAgree("selected");
}

TEST_F(GotoWaypoint, SevenHundredTicksWithoutAKeyEndTheMode)
{
    // Started just before the tick counter wraps: the wrap does not end it.
    host_AdvanceClock(0u - KTX_Retrieve_Clock() - 300u);
    ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
    const uint32_t start = db->gotoWptTimeout;
    // Makes sure the time-out really starts close to the wrap, less than 4096 ticks before it. The
    // clock was set to 300 ticks before zero, 0xFFFFFED4, so the 680 ticks added next carry it
    // past zero.
    ASSERT_GT(start, 0xFFFFF000u);
    host_AdvanceClock(FE_GOTO_WPT_TICKS - 20);
    ASSERT_LT(KTX_Retrieve_Clock(), start) << "the counter wrapped";
    ASSERT_EQ(fe_SUB_CommonProcessing(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_DIALOG) << "680 ticks";
    // The unsigned difference stays right across the wrap, as it must in the code under test.
    // Stepping by single ticks stops at the first one where 700 is reached, whatever the calls in
    // between added to the clock.
    while (KTX_Retrieve_Clock() - start < FE_GOTO_WPT_TICKS) {
        host_AdvanceClock(1);
    }
    ASSERT_EQ(fe_SUB_CommonProcessing(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_NAV) << "700 ticks: left as by the key";
    // The time-out must act as a leave and not as a select: the old route is back although the up
    // key had already moved the number.
    EXPECT_EQ(Route(), route_);
    ExpectCopiesAgree("timed out");
}

// ---- Goto latitude/longitude ----

class GotoLatLon : public RouteTest {
protected:
    // The find menu opens the window from PLAN.
    void Open()
    {
        // The window is opened directly, so the statuses that the find menu would have left are
        // set by hand; the return to PLAN after enter depends on the previous status.
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
        int32_t next = 0;
        ASSERT_EQ(fe_OpenGotoLatLonWindow(db, &next), KTX_SUCCESS);
        EXPECT_EQ(next, 7);
        // Keys are dispatched by the event's dialog id, so it must name this window before the
        // first one is pressed. The two calls below put the text field's own focus on the first
        // position of field 0, in step with the event.
        db->optEvent = FeOptEvent{FE_DIALOG_GOTO_LATLON, 6, 0, 0, 0, 0};
        ASSERT_EQ(WN_TFSelect(&GotoLatLonObjWD, 0, 1, &scrfull), KTX_SUCCESS);
        ASSERT_EQ(WN_TFSetElem(&GotoLatLonObjWD, 0, 0, &scrfull), KTX_SUCCESS);
    }
    // Puts a value straight into a field without keys. Field 0 is the latitude and field 1 the
    // longitude.
    static void Type(int32_t field, double degrees)
    {
        WinValue value{.number = degrees};
        ASSERT_EQ(WN_TFSetValue(&GotoLatLonObjWD, field, &value, &scrfull), KTX_SUCCESS);
    }
};

TEST_F(GotoLatLon, TheLatitudeIsHeldToItsLimits)
{
    // The limits are not symmetric: 75 degrees north and 60 south. Each side has one value beyond
    // its limit and one within it, so 80 becomes 75 and -70 becomes -60, while 45.5 and -59 pass
    // unchanged.
    const struct {
        double typed, used;
    } cases[] = {{80.0, 75.0}, {-70.0, -60.0}, {45.5, 45.5}, {-59.0, -59.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Enter closes the entry and returns to PLAN, so the window is opened again for each case.
        // The macro ends the test when an assertion inside Open fails, which by itself would only
        // return from Open.
        ASSERT_NO_FATAL_FAILURE(Open());
        Type(0, c.typed);
        Type(1, 12.25);
        ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
        EXPECT_EQ(db->status, FE_ST_PLAN);
        EXPECT_NEAR(db->cursor.latitude, c.used, 1e-4);
        EXPECT_NEAR(db->cursor.longitude, 12.25, 1e-4);
    }
}

TEST_F(GotoLatLon, TheCursorMovesBetweenTheFields)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Left on the first position of the latitude goes to the longitude's
    // last, right beyond it back to the latitude's first.
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    // itemKind tells the field, 0 for latitude and 1 for longitude, and itemIndex the position in
    // it. The latitude ends at position 10 and the longitude at 11, and the two fields form one
    // ring.
    EXPECT_EQ(db->optEvent.itemKind, 1);
    EXPECT_EQ(db->optEvent.itemIndex, 11);
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(db->optEvent.itemKind, 0);
    EXPECT_EQ(db->optEvent.itemIndex, 0);
    // Right through the latitude: the field changes after position 10.
    int32_t last = 0;
    // The limit of 20 presses ends the loop if the field never changes. The index is read before
    // each press, so last keeps the final latitude position and not the longitude's first.
    for (int i = 0; i < 20 && db->optEvent.itemKind == 0; ++i) {
        last = db->optEvent.itemIndex;
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    }
    EXPECT_EQ(last, 10);
    EXPECT_EQ(db->optEvent.itemKind, 1);
    EXPECT_EQ(db->optEvent.itemIndex, 0);
    // Left on the longitude's first position: the latitude's position 10.
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(db->optEvent.itemKind, 0);
    EXPECT_EQ(db->optEvent.itemIndex, 10);
    // Another direction is refused.
    db->optEvent.direction = 7;
    // The handler is called directly so that its return code can be seen.
    EXPECT_EQ(fe_GotoLatLonMoveOptEvent(db), FE_ERR_ROUTE_OPERATION);
}

// Unlike a first-level window, this one goes back one level: the status stays DIALOG and the find
// menu takes the events again.
TEST_F(GotoLatLon, LeaveGoesBackToTheFindMenu)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_FIND_MENU);
    EXPECT_NE(GotoLatLonObjWD.windowControl.state, WST_SHOWN);
}

} // namespace
