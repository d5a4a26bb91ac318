// The 3D run's pieces in the front-end task: the navigation-data window
// below the picture (fitting, opening, refreshing, closing codes), the
// view's keys by key mode, and the route alarms under the route page's
// lock.
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/3d_main.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_window.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navwindows.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/tests/v3d_fixture.h"
#include "terrain/view3d/tests/view3d_neighbours.h"

#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "ui/wn_api.h"
#include "ui/wgl_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Tests the parts of the 3D run one at a time, calling the handlers directly instead of entering
// the run's loop. Each test puts its situation into the shared globals (gNavWin, gNav3D, gRoute3D
// and the gMain3D values), calls a handler and reads the globals back. The doubles in
// v3dNeighbours answer with the status a test sets and record window calls and route hand-overs in
// order. The key and alarm fixtures build on Run3DTest, whose SetUp must run before theirs because
// it resets the doubles and the front-end record. The screen error tests need no fixture and
// restore their one global themselves.
constexpr KtxStatus kNotDone = 0x18000132u;  // neither success nor fatal
constexpr KtxStatus kFatal = 0x04000001u;

// Gives each test the 3D windows, fresh doubles, an empty front-end record and an empty
// navigation-window record. Other globals are not reset here, so a derived fixture or a test that
// changes them sets them itself.
class Run3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env_.Start();
        ASSERT_EQ(Create3DWindows(), 0);
        v3dNeighbours = View3DNeighbours{};
        db_ = &TestFrontEnd();
        *db_ = FrontEndDBase{};
        // The view reads the fix and the navigation state through this pointer, so a test changes
        // them by writing to db_.
        gI3D.frontEnd = db_;
        gNavWin = NavWinRecord{};
    }
    void TearDown() override
    {
        // The pointer is dropped before the environment stops, so the view keeps no front-end
        // record between tests.
        gI3D.frontEnd = nullptr;
        env_.Stop();
    }
    // Returns the window calls since the last time and empties the record, so each check sees only
    // what happened after the previous one. Status bar calls are left out because they would
    // clutter every expected list. Some tests call it just to throw away earlier calls.
    static std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        for (const std::string& c : v3dNeighbours.windowCalls) {
            if (c != "status bar") {
                calls.push_back(c);
            }
        }
        v3dNeighbours.windowCalls.clear();
        return calls;
    }
    using Strings = std::vector<std::string>;

    V3DEnvironment env_;
    FrontEndDBase* db_ = nullptr;
};

// ---- Navigation-data windows ----

TEST_F(Run3DTest, TheWindowOpensOnlyWithAFixAndThePictureEndsAboveTheBottomArea)
{
    struct Case {
        int32_t fix;
        int32_t bottom;
        bool opens;
        int32_t shuttleHeight, y;
    };
    // The picture gives up half the bottom area, rounded down: 60 leaves 320 - 30 = 290 rows
    // starting at y = 30, and 61 gives the same because 61 / 2 is 30. This holds with and without
    // a fix; the fix decides only whether the window opens.
    const Case cases[] = {{FE_FIX_INITIAL, 60, false, 290, 30}, {FE_FIX_NONE, 0, false, 320, 0},
                          {FE_FIX_OK, 60, true, 290, 30},       {FE_FIX_OK_NO_TIME, 0, true, 320, 0},
                          {FE_FIX_OK, 61, true, 290, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fix " << c.fix << " bottom " << c.bottom);
        // A window left open by the previous case would not be opened again, so each case starts
        // from an empty record.
        gNavWin = NavWinRecord{};
        NavWinInit(NAVWIN_GENERIC);
        db_->fixStatus = c.fix;
        v3dNeighbours.bottomArea = c.bottom;
        v3dNeighbours.windowCalls.clear();
        EXPECT_EQ(NavWinActivate(1), KTX_SUCCESS);
        // Read from the raw record, and before Calls(), which both drops the status bar entries
        // and empties the record.
        EXPECT_EQ(v3dNeighbours.windowCalls.front(), "status bar");
        EXPECT_EQ(Calls(), c.opens ? Strings{"open generic"} : Strings{});
        EXPECT_EQ(gNavWin.open, c.opens ? 1 : 0);
        EXPECT_EQ(WN_CHGetShuttleDimX(&Win3D), 240);
        EXPECT_EQ(WN_CHGetShuttleDimY(&Win3D), c.shuttleHeight);
        WinPosition at{};
        ASSERT_EQ(WN_CHGetPosition(&Win3D, &at, &scrfull), KTX_SUCCESS);
        EXPECT_EQ(at.x, 0);
        EXPECT_EQ(at.y, c.y);
    }
}

TEST_F(Run3DTest, AnOpenWindowIsNotOpenedAgainAndRefreshesAfterItsInterval)
{
    NavWinInit(NAVWIN_WAYPOINT);
    db_->fixStatus = FE_FIX_OK;
    ASSERT_EQ(NavWinActivate(1), KTX_SUCCESS);
    // The start time is kept to show that activating an open window neither opens it twice nor
    // restarts its interval.
    const int64_t started = gNavWin.stopwatch.start;
    V3DEnvironment::Advance(400);
    ASSERT_EQ(NavWinActivate(1), KTX_SUCCESS);
    EXPECT_EQ(Calls(), Strings{"open waypoint"});
    EXPECT_EQ(gNavWin.stopwatch.start, started) << "the stopwatch runs on";

    // 400 + 600 = 1000 since the opening. A refresh needs more than the interval, so it comes only
    // at 1001, after the next step.
    V3DEnvironment::Advance(600);  // exactly the interval: no refresh
    EXPECT_EQ(NavWinRefresh(db_), KTX_SUCCESS);
    EXPECT_EQ(Calls(), Strings{});
    V3DEnvironment::Advance(1);
    EXPECT_EQ(NavWinRefresh(db_), KTX_SUCCESS);
    EXPECT_EQ(Calls(), Strings{"update waypoint"});
    // The refresh at 1001 restarted the interval, so another 1000 is again exactly the interval
    // and not past it.
    V3DEnvironment::Advance(1000);
    NavWinRefresh(db_);
    EXPECT_EQ(Calls(), Strings{}) << "the interval starts again at the refresh";

    NavWinToggle();
    EXPECT_EQ(Calls(), Strings{"close waypoint"});
    EXPECT_EQ(gNavWin.open, 0);
}

TEST_F(Run3DTest, AnotherKindLeavesTheModuleDisabled)
{
    db_->fixStatus = FE_FIX_OK;
    NavWinInit(NAVWIN_GENERIC);
    ASSERT_EQ(NavWinActivate(1), KTX_SUCCESS);
    // Discards the opening call, so that the empty list below speaks only for what follows the
    // change of kind.
    Calls();
    NavWinInit(2);
    EXPECT_EQ(gNavWin.enabled, 0);
    // Far longer than the refresh interval, so the missing update comes from the disabled module
    // and not from the time.
    V3DEnvironment::Advance(5000);
    NavWinRefresh(db_);
    NavWinToggle();
    EXPECT_EQ(Calls(), Strings{});
    EXPECT_EQ(gNavWin.open, 1) << "the open flag is not touched";
}

TEST_F(Run3DTest, ClosingAndFailedOpeningsReturnTheToolkitsCodes)
{
    db_->fixStatus = FE_FIX_OK;
    NavWinInit(NAVWIN_GENERIC);
    // The message of a failed opening or closing goes to standard output; it is collected over the
    // whole test and checked at the end.
    testing::internal::CaptureStdout();

    // A failed opening counts as closed: the window is closed again and
    // the picture fitted to the bottom area that remains.
    v3dNeighbours.openStatus = kNotDone;
    // The caller gets success although the window did not open, so only the open flag tells the
    // two outcomes apart.
    EXPECT_EQ(NavWinActivate(1), KTX_SUCCESS);
    EXPECT_EQ(Calls(), (Strings{"open generic", "close generic"}));
    EXPECT_EQ(gNavWin.open, 0);
    EXPECT_EQ(gNavWin.stopwatch.running, 0);

    // A close that did not succeed: its code, not the message's length.
    v3dNeighbours.openStatus = KTX_SUCCESS;
    ASSERT_EQ(NavWinActivate(1), KTX_SUCCESS);
    v3dNeighbours.closeStatus = kNotDone;
    // The unsuccessful code is passed on, yet the window counts as closed; the fatal code below is
    // passed on too but leaves the open flag set.
    EXPECT_EQ(NavWinActivate(0), kNotDone);
    EXPECT_EQ(gNavWin.open, 0);

    // A fatal close is returned at once and leaves the window open.
    ASSERT_EQ((v3dNeighbours.closeStatus = KTX_SUCCESS, NavWinActivate(1)), KTX_SUCCESS);
    v3dNeighbours.closeStatus = kFatal;
    EXPECT_EQ(NavWinActivate(0), kFatal);
    EXPECT_EQ(gNavWin.open, 1);
    const std::string out = testing::internal::GetCapturedStdout();
    // Codes are printed in hexadecimal without leading zeros, so kFatal, 0x04000001, appears as
    // 4000001. The whole text is matched exactly as it is logged.
    EXPECT_NE(out.find("NavWinActivate error opening/cloding windows: 18000132\n"), std::string::npos) << out;
    EXPECT_NE(out.find("NavWinActivate error opening/cloding windows: 4000001\n"), std::string::npos) << out;
}

// ---- Keys ----

class Keys3DTest : public Run3DTest {
protected:
    // The key flags are cleared after InitNav3D so that Held() reports only keys the test pressed.
    // The loop flag starts at 1, so a 0 later means that a key ended the run.
    void SetUp() override
    {
        Run3DTest::SetUp();
        InitNav3D();
        std::memset(gNav3D.keys, 0, sizeof gNav3D.keys);
        gMain3DKeyMode = 0;
        gMain3DLoop = 1;
    }
    // Hands the handler a keyboard message directly: type 1 with the key code in the first body
    // byte, bypassing the queue.
    static void Key(uint8_t code)
    {
        KtxFeqBuffer message{};
        message.type = 1;
        message.body[0] = code;
        HandleKeyBoard(&message);
    }
    // Lists the set flags by rising index, so an expected list must follow the order of the
    // NAV3D_KEY values and not the order in a key's name.
    static std::vector<int> Held()
    {
        std::vector<int> held;
        for (int i = 0; i < NAV3D_KEYS; ++i) {
            if (gNav3D.keys[i]) {
                held.push_back(i);
            }
        }
        return held;
    }
};

TEST_F(Keys3DTest, DirectionKeysSetTheFlagsOfTheKeyModeAndTheirReleasesClearThem)
{
    using K = std::vector<int>;
    struct Case {
        uint8_t key;
        // Indexed by key mode. A diagonal key sets the flags of both its directions: up-right
        // tilts and turns in mode 0, moves right and forward in mode 1, raises and turns in mode
        // 2. The zoom keys do the same in all three.
        K mode[3];
    };
    const Case cases[] = {
        {V3D_KEY_UP, {{NAV3D_KEY_TILT_UP}, {NAV3D_KEY_FORWARD}, {NAV3D_KEY_RAISE}}},
        {V3D_KEY_DOWN, {{NAV3D_KEY_TILT_DOWN}, {NAV3D_KEY_BACK}, {NAV3D_KEY_LOWER}}},
        {V3D_KEY_LEFT, {{NAV3D_KEY_TURN_LEFT}, {NAV3D_KEY_LEFT}, {NAV3D_KEY_TURN_LEFT}}},
        {V3D_KEY_RIGHT, {{NAV3D_KEY_TURN_RIGHT}, {NAV3D_KEY_RIGHT}, {NAV3D_KEY_TURN_RIGHT}}},
        {V3D_KEY_UP_RIGHT,
         {{NAV3D_KEY_TILT_UP, NAV3D_KEY_TURN_RIGHT}, {NAV3D_KEY_RIGHT, NAV3D_KEY_FORWARD},
          {NAV3D_KEY_RAISE, NAV3D_KEY_TURN_RIGHT}}},
        {V3D_KEY_DOWN_RIGHT,
         {{NAV3D_KEY_TILT_DOWN, NAV3D_KEY_TURN_RIGHT}, {NAV3D_KEY_RIGHT, NAV3D_KEY_BACK},
          {NAV3D_KEY_LOWER, NAV3D_KEY_TURN_RIGHT}}},
        {V3D_KEY_UP_LEFT,
         {{NAV3D_KEY_TILT_UP, NAV3D_KEY_TURN_LEFT}, {NAV3D_KEY_LEFT, NAV3D_KEY_FORWARD},
          {NAV3D_KEY_RAISE, NAV3D_KEY_TURN_LEFT}}},
        {V3D_KEY_DOWN_LEFT,
         {{NAV3D_KEY_TILT_DOWN, NAV3D_KEY_TURN_LEFT}, {NAV3D_KEY_LEFT, NAV3D_KEY_BACK},
          {NAV3D_KEY_LOWER, NAV3D_KEY_TURN_LEFT}}},
        {V3D_KEY_ZOOM_IN, {{NAV3D_KEY_ZOOM_IN}, {NAV3D_KEY_ZOOM_IN}, {NAV3D_KEY_ZOOM_IN}}},
        {V3D_KEY_ZOOM_OUT, {{NAV3D_KEY_ZOOM_OUT}, {NAV3D_KEY_ZOOM_OUT}, {NAV3D_KEY_ZOOM_OUT}}},
    };
    for (int mode = 0; mode < 3; ++mode) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " key " << int(c.key));
            gMain3DKeyMode = mode;
            Key(c.key);
            EXPECT_EQ(Held(), c.mode[mode]);
            // A release is the press code plus V3D_KEY_RELEASED; it is sent in the same key mode
            // as the press and must clear both flags of a diagonal.
            Key(static_cast<uint8_t>(c.key + V3D_KEY_RELEASED));
            EXPECT_EQ(Held(), K{});
        }
    }
    // None of the direction or zoom keys, pressed or released, may end the run.
    EXPECT_EQ(gMain3DLoop, 1);
}

TEST_F(Keys3DTest, EnterReleasesCycleTheModesAndClearTheFlags)
{
    Key(28);  // the press does nothing
    EXPECT_EQ(gMain3DKeyMode, 0);
    // Left sets the turn flag in mode 0 but the sideways flag in mode 1. The change of mode has to
    // clear what is held, or the camera would go on turning under a mode where left means
    // something else.
    Key(V3D_KEY_LEFT);
    Key(V3D_KEY_ENTER_RELEASED);
    EXPECT_EQ(gMain3DKeyMode, 1);
    EXPECT_TRUE(Held().empty());
    Key(V3D_KEY_UP);
    EXPECT_EQ(Held(), std::vector<int>{NAV3D_KEY_FORWARD}) << "mode 1 moves instead of tilting";
    // Two more releases lead from mode 1 over 2 back to 0.
    Key(V3D_KEY_ENTER_RELEASED);
    Key(V3D_KEY_ENTER_RELEASED);
    EXPECT_EQ(gMain3DKeyMode, 0);
    // Only the press of GOTO ends the run; its release and the unassigned code 3 leave the loop
    // flag at 1.
    Key(V3D_KEY_GOTO + V3D_KEY_RELEASED);
    Key(3);
    EXPECT_EQ(gMain3DLoop, 1) << "other codes are ignored";
    Key(V3D_KEY_GOTO);
    EXPECT_EQ(gMain3DLoop, 0);
}

TEST_F(Keys3DTest, PageEndsTheRunOrLinksTheCameraByModeFixAndPlacement)
{
    struct Case {
        int32_t mode;
        int32_t fix;
        int32_t untouched;
        int32_t loopAfter;
        int32_t modeAfter;
        int32_t keyModeAfter;
    };
    const Case cases[] = {
        {NAV3D_MODE_FREE, 0, 0, 0, NAV3D_MODE_FREE, 0},     // free flight, no fix: ends
        {NAV3D_MODE_FREE, 1, 0, 1, NAV3D_MODE_LINKED, 2},   // free flight, fix: linked, key mode kept
        {NAV3D_MODE_LINKED, 1, 1, 0, NAV3D_MODE_LINKED, 0}, // untouched behind the boat: ends
        {NAV3D_MODE_LINKED, 1, 0, 1, NAV3D_MODE_LINKED, 0}, // turned: placed behind the boat again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " fix " << c.fix << " untouched " << c.untouched);
        SetNav3DMode(c.mode);
        // Written after the mode is set, so the case's own value stands when the key arrives.
        gNav3D.placementUntouched = c.untouched;
        gMain3DFixPresent = c.fix;
        // Starts from 2 so that a reset to 0 can be seen; among the cases only linking from free
        // flight keeps it.
        gMain3DKeyMode = 2;
        gMain3DLoop = 1;
        gNav3D.keys[NAV3D_KEY_TURN_LEFT] = 1;
        Key(V3D_KEY_PAGE);
        EXPECT_EQ(gMain3DLoop, c.loopAfter);
        EXPECT_EQ(gNav3D.mode, c.modeAfter);
        EXPECT_EQ(gMain3DKeyMode, c.keyModeAfter);
        // Concerns the last case: the camera was already linked but had been turned, so the key
        // sets the flag back to 1 and the run goes on.
        if (c.loopAfter == 1 && c.mode == NAV3D_MODE_LINKED) {
            EXPECT_EQ(gNav3D.placementUntouched, 1) << "re-placed";
        }
    }
    // The fixture does not reset this global, so the test clears it for those that follow.
    gMain3DFixPresent = 0;
}

// ---- Route alarms ----

class RouteAlarmTest : public Run3DTest {
protected:
    void SetUp() override
    {
        Run3DTest::SetUp();
        // The page table is shared by the whole process, so the entry is saved here and put back
        // in TearDown.
        saved_ = KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
        // A count of 1 makes the semaphore a lock that is free at the start; TearDown checks that
        // it has returned to that count.
        ASSERT_EQ(sem_init(&lock_, 0, 1), 0);
        ASSERT_EQ(ktx_InitPage(&KTX_Pages_Table[KTX_PAGE_RTM_ROUTE], &lock_, page_, sizeof page_, 1), KTX_SUCCESS);
        v3dNeighbours.routeLock = &lock_;
        // Each pair is a point and the one after it: 11, 12, 13, with 0 after 13 marking the end
        // of the route.
        v3dNeighbours.routeNext = {{11, 12}, {12, 13}, {13, 0}};
        db_->fixStatus = FE_FIX_OK;
        gRoute3D.count = 3;
        gRoute3D.status = ROUTE3D_NAVIGATING;
        gRoute3D.target = 0;
        NavWinInit(NAVWIN_WAYPOINT);
    }
    // A count of 1 shows that each take of the page was matched by a release in every alarm test.
    // The table entry is restored before the semaphore is destroyed, so the table never points to
    // a dead lock.
    void TearDown() override
    {
        int value = 0;
        sem_getvalue(&lock_, &value);
        EXPECT_EQ(value, 1) << "the route page is given back";
        KTX_Pages_Table[KTX_PAGE_RTM_ROUTE] = saved_;
        sem_destroy(&lock_);
        Run3DTest::TearDown();
    }
    // Packs the code, its group and a 1 as three 32-bit words at the start of the message body.
    // They are copied with memcpy because the body is raw bytes.
    static KtxStatus Alarm(int32_t code, int32_t group)
    {
        KtxFeqBuffer message{};
        message.type = 1;
        const int32_t words[3] = {code, group, 1};
        std::memcpy(message.body, words, sizeof words);
        return HandleRouteAlarm(&message);
    }

    KtxPage saved_{};
    sem_t lock_{};
    uint8_t page_[64] = {};
};

TEST_F(RouteAlarmTest, ANextPointBecomesTheTargetAndTheLastOneEndsTheRoute)
{
    db_->navigationMode = 2;
    db_->targetPoint = 11;
    // Point 11 is followed by 12, so the route goes on: the target moves one point ahead and the
    // status stays navigating.
    EXPECT_EQ(Alarm(0x4000, 0x4000), KTX_SUCCESS);
    EXPECT_EQ(db_->targetPoint, 12u);
    EXPECT_EQ(gRoute3D.target, 1) << "the sequential index of point 12";
    EXPECT_EQ(gRoute3D.status, ROUTE3D_NAVIGATING);

    db_->targetPoint = 13;  // the last point
    // Drops earlier window calls, so the list below shows only what the end of the route did.
    Calls();
    EXPECT_EQ(Alarm(0x4001, 0x4000), KTX_SUCCESS);
    EXPECT_EQ(gRoute3D.status, 0);
    // At the end of the route the navigation mode falls from 2 to 1 while the target stays at 13;
    // on arrival, tested below, the target becomes 0.
    EXPECT_EQ(db_->navigationMode, 1);
    EXPECT_EQ(db_->targetPoint, 13u);
    EXPECT_EQ(gNavWin.kind, NAVWIN_GENERIC);
    EXPECT_EQ(Calls(), (Strings{"open generic"})) << "closed (it was not open), generic chosen, opened";

    // Both hand-overs to the navigation engine came with the page free
    // (it takes the page itself).
    using Handed = std::vector<std::pair<uint32_t, int32_t>>;
    // Each pair is the target point and the navigation mode handed over: first 12 still in mode 2,
    // then 13 with mode 1 as the route ends.
    EXPECT_EQ(v3dNeighbours.backendRoutes, (Handed{{12, 2}, {13, 1}}));
    EXPECT_EQ(v3dNeighbours.routeLockFree, (std::vector<bool>{true, true}));
}

TEST_F(RouteAlarmTest, ArrivalOtherCodesOtherClassesAndNoRoute)
{
    struct Case {
        int32_t mode;
        uint32_t target;
        int32_t code, group;
        KtxStatus result;
        int32_t modeAfter;
        uint32_t targetAfter;
        int32_t statusAfter;
        size_t handed;
    };
    // Only the arrival and the missing target end the route: mode 1, target 0, status 0 and one
    // hand-over. The other rows must leave everything as it was and differ in the result alone.
    // Point 99 is not in routeNext, so its successor cannot be read.
    const Case cases[] = {
        {2, 12, 0x4002, 0x4000, KTX_SUCCESS, 1, 0, 0, 1},                               // arrival
        {3, 12, 0x4005, 0x4000, 3, 3, 12, ROUTE3D_NAVIGATING, 0},                       // the route state
        {2, 12, 0x2001, 0x2000, static_cast<KtxStatus>(-23), 2, 12, ROUTE3D_NAVIGATING, 0},  // a fix alarm
        {1, 12, 0x4000, 0x4000, 1, 1, 12, ROUTE3D_NAVIGATING, 0},                       // no route followed
        {2, 99, 0x4000, 0x4000, static_cast<KtxStatus>(-24), 2, 99, ROUTE3D_NAVIGATING, 0},  // unreadable
        {2, 0, 0x4000, 0x4000, KTX_SUCCESS, 1, 0, 0, 1},                                // no target: no next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << c.code << " mode " << c.mode);
        db_->navigationMode = c.mode;
        db_->targetPoint = c.target;
        // A case that ends the route changes the status and adds a hand-over, so both are set
        // afresh before each alarm.
        gRoute3D.status = ROUTE3D_NAVIGATING;
        v3dNeighbours.backendRoutes.clear();
        EXPECT_EQ(Alarm(c.code, c.group), c.result);
        EXPECT_EQ(db_->navigationMode, c.modeAfter);
        EXPECT_EQ(db_->targetPoint, c.targetAfter);
        EXPECT_EQ(gRoute3D.status, c.statusAfter);
        EXPECT_EQ(v3dNeighbours.backendRoutes.size(), c.handed);
    }
}

// ---- Screen error ----

// One adjustment by the last refinement's vertex count: up by 1 from 3991,
// by 0.5 from 3001, down by 0.5 below 2000 while above 2; the refinement
// stops when the error stays or its change turns against the previous one.
TEST(ScreenErrorTest, EachAdjustmentByTheVertexCount)
{
    struct Case {
        float error;
        int32_t vertices;
        float lastChange;
        float after;
        int32_t refineNeeded;
    };
    // The values sit on the limits: 3991 adds 1 but 3990 adds 0.5, 3001 adds 0.5 but 3000 adds
    // nothing, 2000 stays but 1999 takes 0.5 away. An error of 2.0 is not lowered further. In the
    // last three rows the error still changes, but against the sign of the previous change, so
    // refinement stops.
    const Case cases[] = {
        {6.0f, 4000, 0.0f, 7.0f, 1},  {6.0f, 3991, 1.0f, 7.0f, 1},  {6.0f, 3990, 0.0f, 6.5f, 1},
        {6.0f, 3001, 0.5f, 6.5f, 1},  {6.0f, 3000, 0.0f, 6.0f, 0},  {6.0f, 2000, 0.0f, 6.0f, 0},
        {6.0f, 1999, 0.0f, 5.5f, 1},  {6.0f, 0, -0.5f, 5.5f, 1},    {2.5f, 1999, 0.0f, 2.0f, 1},
        {2.0f, 1999, -0.5f, 2.0f, 0}, {6.0f, 1999, 0.5f, 5.5f, 0},  {6.0f, 3001, -0.5f, 6.5f, 0},
        {6.0f, 4000, -0.5f, 7.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.error << " with " << c.vertices << " after " << c.lastChange);
        gScreenError = c.error;
        int32_t refineNeeded = 1;
        float lastChange = c.lastChange;
        // No error in the table is -1, so the check below proves that the call stored the error it
        // started from.
        float before = -1.0f;
        Main3DAdjustScreenError(c.vertices, &refineNeeded, &lastChange, &before);
        // Exact comparison works here because every value is a multiple of 0.5, which a float
        // holds without rounding.
        EXPECT_EQ(gScreenError, c.after);
        EXPECT_EQ(GetScreenError(), c.after) << "given to the terrain library";
        EXPECT_EQ(before, c.error);
        EXPECT_EQ(lastChange, c.after - c.error);
        EXPECT_EQ(refineNeeded, c.refineNeeded);
    }
    // The screen error is global and outlives the test, so it is set back to 6.
    gScreenError = 6.0f;
}

// Refinements that keep giving too many vertices raise the error by 1
// each time until the count falls below 3991, then by 0.5 into the band,
// where the refinement stops; one that overshoots below 2000 turns the
// error back and stops it at once.
TEST(ScreenErrorTest, ASequenceSettlesInTheBand)
{
    gScreenError = 6.0f;
    int32_t refineNeeded = 1;
    float lastChange = 0.0f;
    float before = 0.0f;
    const int32_t counts[] = {4000, 4000, 3995, 3500, 2500};
    const float errors[] = {7.0f, 8.0f, 9.0f, 9.5f, 9.5f};
    // The previous change and the refine flag carry over from call to call, as in a run. 4000,
    // 4000 and 3995 add 1 each (7, 8, 9), 3500 adds 0.5 (9.5), and 2500 lies in the band, so the
    // error stays and only this last step clears the flag.
    for (size_t i = 0; i < std::size(counts); ++i) {
        Main3DAdjustScreenError(counts[i], &refineNeeded, &lastChange, &before);
        EXPECT_EQ(gScreenError, errors[i]) << i;
        EXPECT_EQ(refineNeeded, i + 1 < std::size(counts) ? 1 : 0) << i;
    }
    // The flag is raised again and the last change set to a rise. 1500 then lowers 9.5 to 9.0,
    // which turns against that rise, so the flag is cleared although the error did change.
    refineNeeded = 1;
    lastChange = 0.5f;
    Main3DAdjustScreenError(1500, &refineNeeded, &lastChange, &before);
    EXPECT_EQ(gScreenError, 9.0f);
    EXPECT_EQ(before, 9.5f) << "the pass compares the error with the one before";
    EXPECT_EQ(refineNeeded, 0);
    gScreenError = 6.0f;
}

} // namespace
