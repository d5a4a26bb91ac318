// The start-up statuses event by event: the commands of the first event, the
// answer selections, ENTRY and STARTUP, the demo and the calibration.
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/tests/charts_fixture.h"
#include "frontend/core/tests/status_fixture.h"
#include "frontend/info/wm_ldcha.h"

#include "backend/rtm.h"
#include "chart/cha.h"
#include "platform/host.h"
#include "platform/nv.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <tuple>
#include <vector>

namespace {

using Request = std::array<int32_t, 3>;

// Gives the handle of the new point, to compare with the target point. A failed append leaves 0,
// which is also the value of no target. EXPECT is used because ASSERT cannot leave a function that
// returns a value.
uint32_t AppendRoutePoint(int32_t x, int32_t y)
{
    uint32_t handle = 0;
    const uint8_t date[3] = {1, 1, 26};
    const uint8_t time[3] = {0, 0, 0};
    const uint8_t kind = 0;
    const uint16_t attributes = 0;
    EXPECT_EQ(rtm_SHPH_AppendPoint(KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data, x, y, date, time, &kind, &attributes,
                                   "WPT", &handle),
              KTX_SUCCESS);
    return handle;
}

// Runs f at the start of a clock tick and again while the tick changed
// under it, so that a test of tick counts is not off by one on a slow run.
template <class F>
void WithinOneTick(F f)
{
    // f may run up to 20 times, so it must first undo what its last run left. The clock has to be
    // running: with a held clock the wait for the next tick would never end.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const uint32_t start = KTX_Retrieve_Clock();
        // Waits for the tick to change, so that f has nearly a whole tick before it.
        while (KTX_Retrieve_Clock() == start) {
        }
        const uint32_t now = KTX_Retrieve_Clock();
        // f gets the tick it started in. Its run counts only if it returns true and the clock
        // still shows that tick.
        if (f(now) && KTX_Retrieve_Clock() == now) {
            return;
        }
    }
    // Reached only when each of the 20 runs was cut by a tick or refused by f.
    ADD_FAILURE() << "no tick long enough";
}

class VoidStatus : public StatusTest {};

// Sends one event and reads back the whole command queue. The order is part of the check, as the
// commands are taken by index.
TEST_F(VoidStatus, FirstEventSendsTheStartUpCommandsThenTheSixRequests)
{
    pc_SetDouble(db->settings, PC_CALIB_LATITUDE, 0.00125);
    pc_SetDouble(db->settings, PC_CALIB_LONGITUDE, -0.0025);
    pc_SetDouble(db->settings, PC_MAG_VARIATION, 2.5);
    pc_SetDouble(db->settings, PC_TIME_OFFSET, -13000.0);  // -01:30:00
    ASSERT_EQ(fe_ProcessOnVoidStatus(EV_START, db), KTX_SUCCESS);

    const auto commands = Commands();
    // Four commands set the engine up and six requests follow, 4 + 6 = 10.
    ASSERT_EQ(commands.size(), 10u);
    EXPECT_EQ(commands[0].code, NE_CMD_STARTUP);
    EXPECT_EQ(commands[0].Word(0), 1);
    EXPECT_EQ(commands[1].code, NE_CMD_NMEA_IO_ENABLE);
    EXPECT_EQ(commands[1].Word(NE_IO_ENABLE), 1);
    const SentCommand& trim = commands[2];
    EXPECT_EQ(trim.code, NE_CMD_GPS_TRIM);
    // Three doubles at 0, 8 and 16 come first, then a 32-bit word at 24 and single bytes from 28
    // on.
    EXPECT_EQ(trim.Double(0), 0.00125);
    EXPECT_EQ(trim.Double(8), -0.0025);
    EXPECT_EQ(trim.Double(16), 2.5);
    EXPECT_EQ(trim.Word(24), -1);
    // The second time group is a signed byte, so the raw parameter is cast before it is compared.
    EXPECT_EQ(static_cast<int8_t>(trim.parameters[28]), 70);
    EXPECT_EQ(trim.parameters[29], 0);
    EXPECT_EQ(commands[3].code, NE_CMD_MAGVAR_MODE);
    EXPECT_EQ(commands[3].Word(0), NE_VARIATION_GPS);
    // Each entry is kind, period and enabled. The vectors are compared in order, so kind 4 has to
    // be asked before kind 3.
    const std::vector<Request> expected = {{0, 1, 1}, {1, 10, 1}, {2, 1, 1}, {4, 1, 1}, {3, 1, 1}, {12, 1, 1}};
    EXPECT_EQ(Requests(commands), expected);

    EXPECT_EQ(db->status, FE_ST_ENTRY);
    EXPECT_EQ(db->previousStatus, FE_ST_VOID);
    EXPECT_EQ(db->event, EV_NONE);
    EXPECT_EQ(db->previousWindowId, FE_WIN_BACKGROUND);
    EXPECT_EQ(db->currentWindowId, FE_WIN_WARNING);  // the chart type asks nothing
}

// The reference is looked at first: on true north the source makes no difference. Only otherwise
// does the source choose between the manual and the GPS variation.
TEST_F(VoidStatus, VariationModeFollowsTheReferenceThenTheSource)
{
    const struct {
        int32_t reference;  // 2 true north
        int32_t source;     // 2 manual
        int32_t mode;
    } cases[] = {{PCONST_ON, PCONST_ON, NE_VARIATION_TRUE},
                 {PCONST_ON, PCONST_OFF, NE_VARIATION_TRUE},
                 {PCONST_OFF, PCONST_ON, NE_VARIATION_MANUAL},
                 {PCONST_OFF, PCONST_OFF, NE_VARIATION_GPS}};
    for (const auto& c : cases) {
        // The call before left the status at ENTRY, so each case is put back to VOID.
        db->status = FE_ST_VOID;
        pc_SetInt(db->settings, PC_MAGVAR, c.reference);
        pc_SetInt(db->settings, PC_MAGVAR_SWITCHED, c.source);
        ASSERT_EQ(fe_ProcessOnVoidStatus(EV_START, db), KTX_SUCCESS);
        const auto commands = Commands();
        // Stops the test before index 3 is read from a shorter list.
        ASSERT_GE(commands.size(), 4u);
        EXPECT_EQ(commands[3].Word(0), c.mode) << c.reference << " " << c.source;
        // The event opened the warning and the background. Both are closed so that the next case
        // can open them again.
        ASSERT_EQ(fe_CloseMainWarningWindow(db), KTX_SUCCESS);
        ASSERT_EQ(WN_WinClose(&BkgndWin, -1, -1, &scrfull), KTX_SUCCESS);
    }
}

// The offset packs its groups as decimal digits: 123456 splits into 12, 34 and 56, and 53000 into
// 5, 30 and 0. For -13000 the hours are -1, and the second group is 70 because -13000 lies 7000
// above -20000.
TEST_F(VoidStatus, TimeOffsetGroupsTakeTheFloor)
{
    const struct {
        double offset;
        int32_t hours;
        int32_t minutes;
        int32_t seconds;
    } cases[] = {
        {-13000.0, -1, 70, 0}, {-33000.0, -3, 70, 0}, {53000.0, 5, 30, 0}, {123456.0, 12, 34, 56}, {0.0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // 99 is in none of the expected results, so an output that was not written fails the
        // check.
        int32_t hours = 99;
        int8_t minutes = 99;
        uint8_t seconds = 99;
        fe_SplitTimeOffset(c.offset, &hours, &minutes, &seconds);
        EXPECT_EQ(hours, c.hours) << c.offset;
        EXPECT_EQ(minutes, c.minutes) << c.offset;
        EXPECT_EQ(seconds, c.seconds) << c.offset;
    }
}

// Points count from 0, so point one is the second appended. The mode goes from the fixture's 1 to
// 3 with it.
TEST_F(VoidStatus, RouteOfTwoPointsTakesPointOneAsTarget)
{
    AppendRoutePoint(1000, 2000);
    const uint32_t second = AppendRoutePoint(3000, 4000);
    ASSERT_EQ(fe_ProcessOnVoidStatus(EV_START, db), KTX_SUCCESS);
    EXPECT_EQ(db->targetPoint, second);
    EXPECT_EQ(db->navigationMode, 3);
}

// One point makes no leg to follow: target and mode keep their start values, yet the start-up
// still goes on to ENTRY.
TEST_F(VoidStatus, RouteOfOnePointIsNotSent)
{
    AppendRoutePoint(1000, 2000);
    ASSERT_EQ(fe_ProcessOnVoidStatus(EV_START, db), KTX_SUCCESS);
    EXPECT_EQ(db->targetPoint, 0u);
    EXPECT_EQ(db->navigationMode, 1);
    EXPECT_EQ(db->status, FE_ST_ENTRY);
}

class AnswerSelection : public StatusTest {};

// Kinds 6 and 7 are asked with period 2 on entering NAV and switched off, with period 0, on
// leaving it. Leaving STARTUP also sets kind 2 to period 10. The other moves send nothing.
TEST_F(AnswerSelection, EachTransitionAsksItsKinds)
{
    const struct {
        int32_t from;
        int32_t to;
        std::vector<Request> requests;
    } cases[] = {
        {FE_ST_STARTUP, FE_ST_PLAN, {{2, 10, 1}}},
        {FE_ST_STARTUP, FE_ST_NAV, {{2, 10, 1}, {6, 2, 1}, {7, 2, 1}}},
        {FE_ST_PLAN, FE_ST_NAV, {{6, 2, 1}, {7, 2, 1}}},
        {FE_ST_NAV, FE_ST_PLAN, {{6, 0, 0}, {7, 0, 0}}},
        {FE_ST_NAV, FE_ST_CALIB, {{6, 0, 0}, {7, 0, 0}}},
        {FE_ST_PLAN, FE_ST_DIALOG, {}},
        {FE_ST_ENTRY, FE_ST_STARTUP, {}},
        {FE_ST_PLAN, FE_ST_CALIB, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fe_SelectBackEndDataMessages(c.from, c.to), KTX_SUCCESS);
        // Reading the commands empties the queue, so each case sees only its own requests.
        EXPECT_EQ(Requests(Commands()), c.requests) << c.from << " -> " << c.to;
    }
    fe_SelectSatellitesData();
    fe_UnSelectSatellitesData();
    // The satellites page asks kind 2 with period 1; leaving the page puts it back to 10 rather
    // than switching it off.
    const std::vector<Request> satellites = {{2, 1, 1}, {2, 10, 1}};
    EXPECT_EQ(Requests(Commands()), satellites);
}

TEST_F(AnswerSelection, BarometerAndSensorCommands)
{
    ASSERT_EQ(fe_SUB_ActivateBarometer(), KTX_SUCCESS);
    ASSERT_EQ(fe_DeActivateSensor(), KTX_SUCCESS);
    const auto commands = Commands();
    // Both calls are read together: two commands with first words 0 and 1, then an init for each
    // of the sensors 1, 0 and 2, in that order and with frequency 0.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].code, NE_CMD_SENSOR_REQUEST);
    EXPECT_EQ(commands[0].Word(0), 0);
    EXPECT_EQ(commands[1].Word(0), 1);
    const int32_t sensors[] = {1, 0, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(commands[2 + i].code, NE_CMD_SENSOR_INIT);
        EXPECT_EQ(commands[2 + i].Word(NE_SENSOR), sensors[i]);
        EXPECT_EQ(commands[2 + i].Word(NE_SENSOR_FREQUENCY), 0);
    }
}

// Reaches ENTRY through the real start event, so the warning window is open as the tests expect.
// The commands of the start are dropped, or they would show up among those of a test.
class EntryStatus : public StatusTest {
protected:
    void SetUp() override
    {
        StatusTest::SetUp();
        ASSERT_EQ(fe_ProcessOnVoidStatus(EV_START, db), KTX_SUCCESS);
        Commands();
    }
};

TEST_F(EntryStatus, EventsOneByOne)
{
    // PAGE on the warning: the satellites page.
    ASSERT_EQ(fe_ProcessOnEntryStatus(EV_TO_STARTUP, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_STARTUP);
    EXPECT_EQ(db->previousStatus, FE_ST_ENTRY);
    EXPECT_EQ(db->event, EV_NONE);
    EXPECT_EQ(db->currentWindowId, FE_WIN_SATELLITES);
    EXPECT_EQ(db->previousWindowId, FE_WIN_WARNING);
    // The status time is stamped during the call. Two ticks are allowed for the time the call
    // itself takes.
    EXPECT_LE(KTX_Retrieve_Clock() - db->statusTime, 2u);
}

TEST_F(EntryStatus, TheDemoNeedsALoadedChart)
{
    // States what the test rests on: with a chart loaded the demo would start.
    ASSERT_EQ(fe_GetNumLoadedCharts(), 0);
    ASSERT_EQ(fe_ProcessOnEntryStatus(EV_DEMO, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_ENTRY);
    // The refused event is still used up, so it does not come back on the next pass.
    EXPECT_EQ(db->event, EV_NONE);
    EXPECT_EQ(db->currentWindowId, FE_WIN_WARNING);
}

// Only a full fix and no fix are noted as the last fix status; regained and bad leave it at its
// initial value. The input status is noted in all four cases.
TEST_F(EntryStatus, FixAlarmNotesTheStatesAndOtherEventsAreUsedUp)
{
    const struct {
        int32_t fix;
        int32_t lastFix;
    } cases[] = {{FE_FIX_OK, FE_FIX_OK}, {FE_FIX_REGAINED, FE_FIX_INITIAL}, {FE_FIX_BAD, FE_FIX_INITIAL},
                 {FE_FIX_NONE, FE_FIX_NONE}};
    for (const auto& c : cases) {
        db->lastFixStatus = FE_FIX_INITIAL;
        db->fixStatus = c.fix;
        db->inputStatus = FE_INPUT_PRESENT;
        db->previousInputStatus = FE_INPUT_INITIAL;
        ASSERT_EQ(fe_ProcessOnEntryStatus(EV_FIX_ALARM, db), KTX_SUCCESS);
        EXPECT_EQ(db->lastFixStatus, c.lastFix) << c.fix;
        EXPECT_EQ(db->previousInputStatus, FE_INPUT_PRESENT);
        EXPECT_EQ(db->event, EV_NONE);
    }
    for (int32_t event : {EV_BACKEND_DATA, EV_ACTION, EV_ZOOM, EV_CURSOR_MOVE}) {
        // The slot is filled first, so that finding it empty afterwards shows that the call
        // cleared it.
        db->event = event;
        ASSERT_EQ(fe_ProcessOnEntryStatus(event, db), KTX_SUCCESS);
        EXPECT_EQ(db->event, EV_NONE) << event;
        EXPECT_EQ(db->status, FE_ST_ENTRY);
    }
}

TEST_F(EntryStatus, NewWindowClosesTheChartModeWindowAndShowsTheWarning)
{
    // The warning is closed beforehand, since only then does its window id show that the event
    // opened it again.
    ASSERT_EQ(fe_CloseMainWarningWindow(db), KTX_SUCCESS);
    db->optEvent.dialogId = FE_DIALOG_CHART_MODE;
    ASSERT_EQ(fe_ProcessOnEntryStatus(EV_NEXT_WINDOW, db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_WARNING);
    // On the load-chart window the warning stays closed.
    ASSERT_EQ(fe_CloseMainWarningWindow(db), KTX_SUCCESS);
    ListCharts(1);
    // The window is really opened here, on the single listed chart; for the chart-mode case above
    // the dialog id alone is enough.
    ASSERT_EQ(wm_LDCHA_Open(db), KTX_SUCCESS);
    db->optEvent.dialogId = FE_DIALOG_LOAD_CHART;
    ASSERT_EQ(fe_ProcessOnEntryStatus(EV_NEXT_WINDOW, db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
    // A new chart that fits with the chart-mode window open closes it.
    db->optEvent.dialogId = FE_DIALOG_CHART_MODE;
    db->chartMode = 1;
    ASSERT_EQ(fe_ProcessOnEntryStatus(EV_NEW_CHART, db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_WARNING);
    EXPECT_EQ(db->chartMode, 1);
    EXPECT_EQ(db->event, EV_NONE);
}

// Sets STARTUP by hand instead of passing through ENTRY, so no commands are waiting. The status
// time is now, which means that a fix is too early until a test moves that time back.
class StartupStatus : public StatusTest {
protected:
    void SetUp() override
    {
        StatusTest::SetUp();
        db->status = FE_ST_STARTUP;
        db->previousStatus = FE_ST_ENTRY;
        db->currentWindowId = FE_WIN_SATELLITES;
        db->statusTime = KTX_Retrieve_Clock();
    }
};

// Checks both sides of the limit: 200 ticks in the status are not enough, 201 are. The exact tick
// matters, hence the runs within one tick.
TEST_F(StartupStatus, AFixGoesToNavOnlyAfterTwoSeconds)
{
    db->fixStatus = FE_FIX_OK;
    // An attempt cut by a tick is undone before the next.
    const auto reset = [this] {
        // Entering NAV opened the chart-rotate window; it has to be closed before the status is
        // entered again.
        if (db->status != FE_ST_STARTUP) {
            fe_CloseChartRotateWin();
        }
        db->status = FE_ST_STARTUP;
        db->previousStatus = FE_ST_ENTRY;
        // Drops the requests of a cut attempt, so the check at the end sees those of the last one
        // only.
        Commands();
    };
    WithinOneTick([this, &reset](uint32_t now) {
        reset();
        db->statusTime = now - 200;
        EXPECT_EQ(fe_ProcessOnStartupStatus(EV_BACKEND_DATA, db), KTX_SUCCESS);
        // The checks are inside, so f is content each time and only the clock decides whether it
        // runs again.
        return true;
    });
    EXPECT_EQ(db->status, FE_ST_STARTUP);
    EXPECT_TRUE(Requests(Commands()).empty());
    WithinOneTick([this, &reset](uint32_t now) {
        reset();
        db->statusTime = now - 201;
        // Both flags are raised so that their clearing by the change to NAV can be seen.
        db->positionChanged = db->speedChanged = 1;
        EXPECT_EQ(fe_ProcessOnStartupStatus(EV_BACKEND_DATA, db), KTX_SUCCESS);
        return true;
    });
    EXPECT_EQ(db->status, FE_ST_NAV);
    EXPECT_EQ(db->previousStatus, FE_ST_NAV) << "the first view, taken from STARTUP, ends the start-up";
    EXPECT_EQ(db->chartOutlineRequest, 1);
    EXPECT_EQ(db->positionChanged, 0);
    EXPECT_EQ(db->speedChanged, 0);
    EXPECT_EQ(db->event, EV_NONE);
    const std::vector<Request> expected = {{2, 10, 1}, {6, 2, 1}, {7, 2, 1}};
    EXPECT_EQ(Requests(Commands()), expected);
}

// The change needs a full fix together with either no dialog or the chart-mode window. Another
// open window, or a fix without time, keeps the status at STARTUP.
TEST_F(StartupStatus, AutomaticNavNeedsAFullFixAndTheChartViewOrChartModeWindow)
{
    const struct {
        int32_t fix;
        int32_t dialog;
        int32_t status;
        int32_t previous;
    } cases[] = {
        {FE_FIX_OK, FE_DIALOG_NONE, FE_ST_NAV, FE_ST_NAV},  // the first view ends the start-up
        {FE_FIX_OK, FE_DIALOG_CHART_MODE, FE_ST_DIALOG, FE_ST_NAV},  // the chart-mode window opens over NAV
        {FE_FIX_OK, FE_DIALOG_LOAD_CHART, FE_ST_STARTUP, FE_ST_ENTRY},
        {FE_FIX_OK, FE_DIALOG_GOTO_MENU, FE_ST_STARTUP, FE_ST_ENTRY},
        {FE_FIX_OK_NO_TIME, FE_DIALOG_NONE, FE_ST_STARTUP, FE_ST_ENTRY},
        {FE_FIX_NONE, FE_DIALOG_NONE, FE_ST_STARTUP, FE_ST_ENTRY},
    };
    for (const auto& c : cases) {
        db->status = FE_ST_STARTUP;
        db->previousStatus = FE_ST_ENTRY;
        // 500 ticks are well past the 200 of the wait, so only the fix and the dialog decide.
        db->statusTime = KTX_Retrieve_Clock() - 500;
        db->fixStatus = c.fix;
        db->optEvent.dialogId = c.dialog;
        ASSERT_EQ(fe_ProcessOnStartupStatus(EV_BACKEND_DATA, db), KTX_SUCCESS);
        EXPECT_EQ(db->status, c.status) << c.fix << " " << c.dialog;
        EXPECT_EQ(db->previousStatus, c.previous) << c.fix << " " << c.dialog;
        Commands();
        // Only the cases that left STARTUP have the chart-rotate window open.
        if (db->status != FE_ST_STARTUP) {
            ASSERT_EQ(fe_CloseChartRotateWin(), KTX_SUCCESS);
        }
    }
}

TEST_F(StartupStatus, ToPlanAsksTheSatellitesEveryTenSeconds)
{
    db->event = EV_TO_PLAN;
    ASSERT_EQ(fe_ProcessOnStartupStatus(EV_TO_PLAN, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->previousStatus, FE_ST_PLAN) << "the first view, taken from STARTUP, ends the start-up";
    EXPECT_EQ(db->event, EV_NONE);
    EXPECT_EQ(db->shipAndCursorOverlay, 1);
    // PLAN asks for nothing more than the slower satellites; kinds 6 and 7 belong to NAV.
    const std::vector<Request> expected = {{2, 10, 1}};
    EXPECT_EQ(Requests(Commands()), expected);
}

TEST_F(StartupStatus, GotoMenuOpensOverTheNewStatus)
{
    // The dialog is chosen before the status changes. The change goes through first and the menu
    // then opens over it, so the status ends at DIALOG and the previous status names the chart
    // view below.
    db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
    ASSERT_EQ(fe_ProcessOnStartupStatus(EV_TO_PLAN, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    // The first view, taken from STARTUP, ends the start-up; the menu's
    // leave goes back to the chart status.
    EXPECT_EQ(db->previousStatus, FE_ST_PLAN);

    // The menu's close ends the dialog; the second start-up opens it again.
    ASSERT_EQ(fe_CloseMainMenuWin(db), KTX_SUCCESS);
    db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
    // The first round's view is taken down before STARTUP is set again, as the second one opens
    // the chart-rotate window anew.
    ASSERT_EQ(fe_CloseChartRotateWin(), KTX_SUCCESS);
    db->status = FE_ST_STARTUP;
    db->event = EV_TO_NAV;
    ASSERT_EQ(fe_ProcessOnStartupStatus(EV_TO_NAV, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->previousStatus, FE_ST_NAV);
    // The full draw of the new view takes the event slot and, run to its
    // end, leaves no event.
    EXPECT_EQ(db->event, EV_NONE);
    EXPECT_EQ(db->chartOutlineRequest, 1);
}

class StartupWithCharts : public WithCharts<StartupStatus> {};

// PAGE on the satellites page with a fix, and the fix after two seconds
// there, both leave the first range for the view the chart manager gives
// at the start range, on the same map.
TEST_F(StartupWithCharts, PageAndTheFixReachTheSameFirstView)
{
    LoadCharts();
    const double firstRange = fe_RoundActualRange(4752.0f);
    std::vector<std::tuple<double, int32_t, int32_t>> views;
    // The first event is the PAGE key's, the second the engine's data, which needs the fix and the
    // time in the status set below.
    for (const int32_t event : {EV_TO_NAV, EV_BACKEND_DATA}) {
        db->status = FE_ST_STARTUP;
        db->previousStatus = FE_ST_ENTRY;
        db->currentWindowId = FE_WIN_SATELLITES;
        db->statusTime = KTX_Retrieve_Clock() - 500;
        db->fixStatus = FE_FIX_OK;
        db->optEvent.dialogId = FE_DIALOG_NONE;
        // The ship lies in the middle of the card's chart, so that a closer map holds its
        // position.
        db->ship.x = kCardChartSide / 2;
        db->ship.y = kCardChartY0 + kCardChartSide / 2;
        // Set back in each round. Otherwise the second event would start from the range the first
        // one left, and the check for a smaller range would say nothing.
        db->chartRange = firstRange;
        db->event = event;
        ASSERT_EQ(fe_ProcessOnStartupStatus(event, db), KTX_SUCCESS) << event;
        EXPECT_EQ(db->status, FE_ST_NAV) << event;
        EXPECT_DOUBLE_EQ(db->chartRange, ViewRange()) << event;
        EXPECT_LT(db->chartRange, firstRange) << event;
        views.emplace_back(db->chartRange, QX2MapContext.header.slot, QX2MapContext.header.mapIndex);
        Commands();
        ASSERT_EQ(fe_CloseChartRotateWin(), KTX_SUCCESS);
    }
    // Range, slot and map index must agree exactly; nothing is rounded here.
    EXPECT_EQ(views[0], views[1]);
}

} // namespace

namespace {

// The demo over a map directory of the test's own.
class DemoStatus : public StatusTest {
protected:
    // The demo's steps are timed on a clock that the tests alone move.
    void SetUp() override
    {
        // The clock stops before the base set-up, so all times taken from there on are exact.
        host_HoldClock(true);
        StatusTest::SetUp();
        // The map directory is global and is overwritten below, so a copy is kept for TearDown.
        saved_ = QX2MapDirectory;
        QX2MapDirectory = MapDirectory{};
        // The tours below run over the entries 2 and 3, the last index being the count less one.
        QX2MapDirectory.count = 4;
        // The demo starts only with a loaded chart. The count alone is raised; no chart file is
        // behind it.
        NumOfLoadedCharts = 1;
        // Opens the warning window, from which the demo starts and to which it goes back.
        ASSERT_EQ(fe_ProcessOnVoidStatus(EV_START, db), KTX_SUCCESS);
        Commands();
    }
    void TearDown() override
    {
        NumOfLoadedCharts = 0;
        QX2MapDirectory = saved_;
        StatusTest::TearDown();
        // Released last, so that the base tear-down still runs on the stopped clock, as the set-up
        // did.
        host_HoldClock(false);
    }
    // A map of the directory, as wide as the range given.
    static void Map(int index, double nauticalMiles, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
    {
        MapHeader& map = QX2MapDirectory.maps[index];
        // The width is kept in metres: 3 nautical miles become about 5556.8.
        map.groundWidth = nauticalMiles * 1.8522700032 * 1000.0;
        map.xMin = xMin;
        map.yMin = yMin;
        map.xMax = xMax;
        map.yMax = yMax;
    }
    MapDirectory saved_;
};

// The cursor goes to the middle of the map shown. Map 2 spans 1000 to 3000 and 2000 to 6000, so
// its middle is (2000, 4000); the middle of map 3 has x = 20000.
TEST_F(DemoStatus, StartsTheMapTourOnTheFirstMapThatFits)
{
    Map(2, 3.0, 1000, 2000, 3000, 6000);
    Map(3, 3.0, 10000, 20000, 30000, 60000);
    ASSERT_EQ(fe_ProcessOnEntryStatus(EV_DEMO, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_DEMO);
    EXPECT_EQ(db->previousStatus, FE_ST_ENTRY);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_EQ(db->demo.tourKind, 1);
    EXPECT_EQ(db->demo.firstIndex, 2);
    EXPECT_EQ(db->demo.lastIndex, 3);
    EXPECT_EQ(db->demo.currentIndex, 2);
    EXPECT_EQ(db->demo.period, 200);
    EXPECT_EQ(db->demo.zoomInAllowed, 1);
    EXPECT_NEAR(db->cursor.x, 2000, 1);
    EXPECT_NEAR(db->cursor.y, 4000, 1);
    // A Mercator y of 4000 metres near the equator is 4000 / 6378137 radians, about 0.0359
    // degrees.
    EXPECT_NEAR(db->cursor.latitude, 0.0359, 0.001);
    // The next entry is the next map, then the first again.
    ASSERT_EQ(fe_SUB_GlobalView(db), KTX_SUCCESS);
    EXPECT_EQ(db->demo.currentIndex, 3);
    EXPECT_NEAR(db->cursor.x, 20000, 1);
    // Index 3 is the last one, so the next step goes back to the first index, 2.
    ASSERT_EQ(fe_SUB_GlobalView(db), KTX_SUCCESS);
    EXPECT_EQ(db->demo.currentIndex, 2);
}

// Maps of 9000 miles fit no range of the search, which still has to come to an end. It stays on
// map 3, whose middle is (300, 300).
TEST_F(DemoStatus, MapsAllTooLargeStopTheDoublingAndShowTheLastTried)
{
    Map(2, 9000.0, 0, 0, 100, 100);
    Map(3, 9000.0, 200, 200, 400, 400);
    ASSERT_EQ(fe_DemoInit(db), KTX_SUCCESS);
    EXPECT_EQ(db->demo.currentIndex, 3);
    EXPECT_NEAR(db->cursor.x, 300, 1);
    EXPECT_NEAR(db->cursor.y, 300, 1);
}

TEST_F(DemoStatus, TooFewMapsGiveNoMapTourStep)
{
    // With two entries there is none at index 2, where the map tour begins. The demo is entered
    // all the same, with -1 for no current map.
    QX2MapDirectory.count = 2;
    ASSERT_EQ(fe_DemoInit(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_DEMO);
    EXPECT_EQ(db->demo.currentIndex, -1);
}

TEST_F(DemoStatus, PortTourWhenTheChartsCarryPortServices)
{
    // This value alone switches to the port tour, whose indexes start at 0 instead of 2.
    db->portData = 2;
    ASSERT_EQ(fe_DemoInit(db), KTX_SUCCESS);
    EXPECT_EQ(db->demo.tourKind, 2);
    EXPECT_EQ(db->demo.firstIndex, 0);
    EXPECT_EQ(db->demo.lastIndex, 0);  // no port listed yet
    EXPECT_EQ(db->demo.currentIndex, 0);
    EXPECT_EQ(gPortIdx, 1);
    EXPECT_EQ(OldChartId, -1);
}

TEST_F(DemoStatus, EventsAndTheTick)
{
    Map(2, 3.0, 1000, 2000, 3000, 6000);
    Map(3, 3.0, 10000, 20000, 30000, 60000);
    ASSERT_EQ(fe_DemoInit(db), KTX_SUCCESS);
    for (int32_t event : {EV_BACKEND_DATA, EV_NAV_ALARM}) {
        ASSERT_EQ(fe_ProcessOnDemoStatus(event, db), KTX_SUCCESS);
        // Both events put the demo's own event in the slot, which keeps the tour running after
        // them.
        EXPECT_EQ(db->event, EV_DEMO) << event;
    }
    db->fixStatus = FE_FIX_OK;
    ASSERT_EQ(fe_ProcessOnDemoStatus(EV_FIX_ALARM, db), KTX_SUCCESS);
    EXPECT_EQ(db->event, EV_NONE);
    EXPECT_EQ(db->lastFixStatus, FE_FIX_OK);
    // Before the period the tick only counts.
    db->demo.stepTime = KTX_Retrieve_Clock();
    // The step time is now and nothing has accumulated, so the 200 ticks of the period are still
    // to come.
    db->demo.accumulatedTime = 0;
    ASSERT_EQ(fe_ProcessOnDemoStatus(EV_DEMO, db), KTX_SUCCESS);
    EXPECT_EQ(db->event, EV_NONE);
    EXPECT_LT(db->demo.accumulatedTime, 200);
    // A key waiting when the step comes ends the demo.
    KtxMessageOf<KTX_BODY_KBD> key{1, {28, 0, 0, 0}};
    ASSERT_EQ(Frontend_Queues_Send(KTX_Q_KBD, &key), KTX_SUCCESS);
    db->demo.accumulatedTime = 0;
    // 250 ticks are past the period of 200, so the step is due and the waiting key is looked at.
    db->demo.stepTime = KTX_Retrieve_Clock() - 250;
    ASSERT_EQ(fe_ProcessOnDemoStatus(EV_DEMO, db), KTX_SUCCESS);
    // The tick only puts the leave in the slot. The status stays DEMO until that event is
    // processed in its turn.
    EXPECT_EQ(db->event, EV_LEAVE);
    EXPECT_EQ(db->demo.accumulatedTime, 0);
    EXPECT_EQ(db->status, FE_ST_DEMO);
}

// While the port-services window is open, the ticks walk through its services and the tour stays
// on its map. After the last service the window closes and the tour takes the next map.
TEST_F(DemoStatus, PortServicesStepThroughTheServicesThenTheNextEntry)
{
    Map(2, 3.0, 1000, 2000, 3000, 6000);
    Map(3, 3.0, 10000, 20000, 30000, 60000);
    ASSERT_EQ(fe_DemoInit(db), KTX_SUCCESS);
    ASSERT_EQ(db->demo.currentIndex, 2);
    db->optEvent = {FE_DIALOG_PORT_SERVICES, 0, 0, 2, 0, 2};
    const auto step = [this](uint32_t age) {
        // The accumulated time is cleared too, so that the given age alone decides whether a step
        // is due.
        db->demo.accumulatedTime = 0;
        db->demo.stepTime = KTX_Retrieve_Clock() - age;
        ASSERT_EQ(fe_ProcessOnDemoStatus(EV_DEMO, db), KTX_SUCCESS);
    };
    step(150);  // the period is reached, but not 2 s on a service
    EXPECT_EQ(db->optEvent.itemIndex, 0);
    step(250);
    EXPECT_EQ(db->optEvent.itemIndex, 1);
    // The selection kept for the port follows the item shown.
    EXPECT_EQ(db->portServicesSelection[0], 1);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_PORT_SERVICES);
    EXPECT_EQ(db->demo.currentIndex, 2);
    // After the last service the tour goes on.
    step(250);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
    EXPECT_EQ(db->demo.currentIndex, 3);
    EXPECT_EQ(db->demo.zoomInAllowed, 1);
}

TEST_F(DemoStatus, LeavingGoesBackToTheWarning)
{
    Map(2, 3.0, 1000, 2000, 3000, 6000);
    Map(3, 3.0, 10000, 20000, 30000, 60000);
    ASSERT_EQ(fe_DemoInit(db), KTX_SUCCESS);
    // A range unlike the one expected, so that the reset to 4096 on leaving can be seen.
    db->chartRange = 1.0;
    ASSERT_EQ(fe_ProcessOnDemoStatus(EV_LEAVE, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_ENTRY);
    EXPECT_EQ(db->previousStatus, FE_ST_DEMO);
    EXPECT_EQ(db->event, EV_NONE);
    EXPECT_EQ(db->chartRange, 4096.0);
    EXPECT_EQ(db->rangeChanged, 1);
    EXPECT_EQ(db->currentWindowId, FE_WIN_WARNING);
    EXPECT_EQ(db->previousWindowId, FE_WIN_BACKGROUND);
}

class CalibStatus : public StatusTest {
protected:
    void SetUp() override
    {
        StatusTest::SetUp();
        db->status = FE_ST_PLAN;
        db->previousStatus = FE_ST_NAV;
        // Window, edit phase and search kind get values that differ from those calibration sets,
        // so the tests can tell what was saved from what was reset.
        db->currentWindowId = 2;
        db->routeEditPhase = 3;
        db->spotSearchKind = 5;
        db->ship.latitude = 46.5;
        db->ship.longitude = 7.25;
        db->ship.x = 807000;
        db->ship.y = 5860000;
        db->shipView.range = 0.5;
        db->fixStatus = FE_FIX_OK;
        // Packed as 05:30:00. The trim commands below must carry it as the groups 5 and 30.
        pc_SetDouble(db->settings, PC_TIME_OFFSET, 53000.0);
        Enter(FE_ST_PLAN);
    }
    // Enters calibration from the given status, which becomes the one to go back to. Tests call it
    // again after an event has left the status.
    void Enter(int32_t from)
    {
        db->status = from;
        // No chart is loaded: the jump to the cursor finds no view.
        const KtxStatus entered = fe_CalibStatusTransition(db);
        ASSERT_TRUE(entered == KTX_SUCCESS || entered == FE_VIEW_NONE) << std::hex << entered;
        // Leaves the queue empty, so that a test counts only the commands of its own event.
        Commands();
    }
};

// Cursor and range come from the ship and its view. The edit phase 3 moves to the previous phase
// and the current one goes back to 1.
TEST_F(CalibStatus, EnteringFromPlanTakesTheShipView)
{
    EXPECT_EQ(db->status, FE_ST_CALIB);
    EXPECT_EQ(db->previousStatus, FE_ST_PLAN);
    EXPECT_EQ(db->currentWindowId, FE_WIN_CALIBRATION);
    EXPECT_EQ(db->previousWindowId, 2);
    EXPECT_EQ(db->routeEditPhase, 1);
    EXPECT_EQ(db->previousRouteEditPhase, 3);
    EXPECT_EQ(db->spotSearchKind, 1);
    EXPECT_EQ(db->view.range, 0.5);
    EXPECT_EQ(db->cursor.latitude, 46.5);
    EXPECT_EQ(db->cursor.x, 807000);
}

TEST_F(CalibStatus, ConfirmAcceptsTwoMilesAndSendsTheTrim)
{
    // The offsets are cursor less ship: 46.51 - 46.5 = 0.01 and 7.2 - 7.25 = -0.05.
    db->cursor.latitude = 46.51;
    db->cursor.longitude = 7.2;
    // Exactly at the limit, which still counts as accepted; 2.0001 in the next test does not.
    db->calibrationDistance = FE_CALIBRATION_LIMIT;
    ASSERT_EQ(fe_ProcessOnCalibStatus(EV_SELECT, db), KTX_SUCCESS);
    EXPECT_EQ(pc_GetInt(db->settings, PC_CALIBRATION), PCONST_ON);
    EXPECT_NEAR(pc_GetDouble(db->settings, PC_CALIB_LATITUDE), 0.01, 1e-12);
    EXPECT_NEAR(pc_GetDouble(db->settings, PC_CALIB_LONGITUDE), -0.05, 1e-12);
    EXPECT_EQ(db->calibrationChanged, 1);
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].code, NE_CMD_GPS_TRIM);
    EXPECT_NEAR(commands[0].Double(NE_TRIM_LATITUDE), 0.01, 1e-12);
    EXPECT_NEAR(commands[0].Double(NE_TRIM_LONGITUDE), -0.05, 1e-12);
    EXPECT_EQ(commands[0].Word(NE_TRIM_GROUP1), 5);
    EXPECT_EQ(commands[0].parameters[NE_TRIM_GROUP2], 30);
    // The settings page is stored.
    KtxMessageOf<KTX_BODY_BACKUP> backup{};
    // Accepting has to store the settings as well as send the trim, or the offsets would be gone
    // at the next start.
    ASSERT_EQ(Receive_From_Queue(KTX_Q_BACKUP, &backup, 0), KTX_SUCCESS);
    EXPECT_EQ(ne_Read<int32_t>(backup.body, 0), 0);
    // Left for PLAN, where it came from.
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->previousStatus, FE_ST_CALIB);
    EXPECT_EQ(db->routeEditPhase, 2);
    EXPECT_EQ(db->currentWindowId, FE_WIN_PLAN_GENERIC);
    EXPECT_EQ(db->event, EV_NONE);
}

TEST_F(CalibStatus, ConfirmBeyondTwoMilesOrWithoutAFullFixOnlyLeaves)
{
    const struct {
        int32_t fix;
        double distance;
    } cases[] = {{FE_FIX_OK, 2.0001}, {FE_FIX_OK_NO_TIME, 1.0}, {FE_FIX_NONE, 1.0}};
    bool first = true;
    for (const auto& c : cases) {
        // The first case uses the entry made by the set-up. The later ones enter again, because
        // each confirm leaves for PLAN even when it is refused.
        if (!first) {
            Enter(FE_ST_PLAN);
        }
        first = false;
        db->fixStatus = c.fix;
        db->calibrationDistance = c.distance;
        ASSERT_EQ(fe_ProcessOnCalibStatus(EV_SELECT, db), KTX_SUCCESS);
        // A refused confirm sends no trim and leaves the calibration switched off.
        EXPECT_TRUE(Commands().empty()) << c.fix << " " << c.distance;
        EXPECT_EQ(pc_GetInt(db->settings, PC_CALIBRATION), PCONST_OFF);
        EXPECT_EQ(db->status, FE_ST_PLAN);
    }
}

// Offsets and time groups travel in the same command. Clearing the offsets therefore has to send
// the groups 5, 30 and 0 again, or the time offset would be lost with them.
TEST_F(CalibStatus, CalibrationOffSendsZeroOffsetsAndKeepsTheTimeGroups)
{
    pc_SetInt(db->settings, PC_CALIBRATION, PCONST_ON);
    // A value other than 0, so that the clearing can be seen.
    pc_SetDouble(db->settings, PC_CALIB_LATITUDE, 0.2);
    ASSERT_EQ(fe_SetCalibrationOff(db), KTX_SUCCESS);
    EXPECT_EQ(pc_GetInt(db->settings, PC_CALIBRATION), PCONST_OFF);
    EXPECT_EQ(pc_GetDouble(db->settings, PC_CALIB_LATITUDE), 0.0);
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Double(NE_TRIM_LATITUDE), 0.0);
    EXPECT_EQ(commands[0].Double(NE_TRIM_LONGITUDE), 0.0);
    EXPECT_EQ(commands[0].Word(NE_TRIM_GROUP1), 5);
    EXPECT_EQ(commands[0].parameters[NE_TRIM_GROUP2], 30);
    EXPECT_EQ(commands[0].parameters[NE_TRIM_GROUP3], 0);
}

// Goes through the three ways out in one run. NAV is reached only when calibration was entered
// from it and there is a fix; otherwise the leave ends in PLAN.
TEST_F(CalibStatus, ExitsByTheStatusItCameFrom)
{
    // From NAV without a jump (no fix, so NAV cannot be reached): PLAN.
    db->previousStatus = FE_ST_NAV;
    db->fixStatus = FE_FIX_NONE;
    ASSERT_EQ(fe_ProcessOnCalibStatus(EV_LEAVE, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->previousStatus, FE_ST_CALIB);
    // With a fix the jump takes place: NAV.
    db->fixStatus = FE_FIX_OK;
    Enter(FE_ST_NAV);
    ASSERT_EQ(fe_ProcessOnCalibStatus(EV_LEAVE, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_NAV);
    // The load-chart window: DIALOG over PLAN.
    Enter(FE_ST_PLAN);
    // One listed chart gives the load-chart window something to open on.
    ListCharts(1);
    ASSERT_EQ(fe_ProcessOnCalibStatus(EV_LOAD_CHART, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->previousStatus, FE_ST_PLAN);
    EXPECT_EQ(db->event, EV_NONE);
}

// The fix status is noted as the last one, while the previous input status keeps its value in all
// cases, unlike in ENTRY, where the alarm notes it too.
TEST_F(CalibStatus, FixAlarmGoesToPlan)
{
    const struct {
        int32_t fix;
        int32_t lastFix;
        int32_t input;
        int32_t previousInput;
        int32_t lastFixAfter;
        int32_t previousInputAfter;
    } cases[] = {
        {FE_FIX_NONE, FE_FIX_OK, FE_INPUT_PRESENT, FE_INPUT_PRESENT, FE_FIX_NONE, FE_INPUT_PRESENT},
        {FE_FIX_OK, FE_FIX_OK, FE_INPUT_LOST, FE_INPUT_PRESENT, FE_FIX_OK, FE_INPUT_PRESENT},
        {FE_FIX_BAD, FE_FIX_OK, FE_INPUT_PRESENT, FE_INPUT_INITIAL, FE_FIX_BAD, FE_INPUT_INITIAL},
    };
    bool first = true;
    for (const auto& c : cases) {
        if (!first) {
            Enter(FE_ST_PLAN);
        }
        first = false;
        db->fixStatus = c.fix;
        db->lastFixStatus = c.lastFix;
        db->inputStatus = c.input;
        db->previousInputStatus = c.previousInput;
        // Raised beforehand to show that the way back to PLAN clears the position flag.
        db->positionChanged = db->speedChanged = 1;
        ASSERT_EQ(fe_ProcessOnCalibStatus(EV_FIX_ALARM, db), KTX_SUCCESS);
        EXPECT_EQ(db->status, FE_ST_PLAN);
        EXPECT_EQ(db->lastFixStatus, c.lastFixAfter) << c.fix << " " << c.input;
        EXPECT_EQ(db->previousInputStatus, c.previousInputAfter) << c.fix << " " << c.input;
        EXPECT_EQ(db->positionChanged, 0);
    }
}

} // namespace

namespace {

class RevisionText : public StatusTest {};

// The field is the 14 characters after a head of 32. "  2.14.3-ski  " fills them exactly, so
// "tail" stays out and the blanks are trimmed. A field of blanks gives an empty revision; one cut
// short, as with "short", counts as not found.
TEST_F(RevisionText, TheTrimmedFieldOfTheInfoFileOrNotFound)
{
    const std::string head(32, 'x');
    // The directory must exist in the sandbox before the file can be written.
    std::filesystem::create_directories(Path("/mnt/NAND/ski"));
    const struct {
        std::string content;
        const char* text;
    } cases[] = {
        {head + "  2.14.3-ski  " + "tail", "Rev. 2.14.3-ski"},
        {head + "K5 0001 200612", "Rev. K5 0001 200612"},
        {head + "              ", "Rev. "},
        {head + "short", "Rev. NOT FOUND"},
        {"", "Rev. NOT FOUND"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Write("/mnt/NAND/ski/SKI_info", c.content));
        char text[32];
        fe_RevisionText(text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.content;
    }
    // A missing file has to give the same text as one that is too short.
    std::filesystem::remove(Path("/mnt/NAND/ski/SKI_info"));
    char text[32];
    fe_RevisionText(text, sizeof text);
    EXPECT_STREQ(text, "Rev. NOT FOUND");
}

} // namespace
