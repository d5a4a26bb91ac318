// PLAN and NAV: the fix, input, depth and temperature changes and what they
// carry out (status, windows, the tide and current refresh sent to the
// chart-draw task, the track state), the NAV page cycle by the window
// settings, the PLAN time-out, the PLAN dialogs that keep the status, and
// the bearing shown in the calibration window.
#include "frontend/core/tests/charts_fixture.h"
#include "frontend/core/tests/status_fixture.h"
#include "frontend/info/tests/instrument_pages.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"

#include "backend/rtm.h"
#include "chart/drch.h"
#include "chart/drch_request.h"
#include "chart/drch_state.h"
#include "chart/popup/obj_info.h"
#include "platform/host.h"
#include "platform/ktx_queue.h"
#include "platform/nv.h"
#include "platform/ktx_task.h"
#include "ui/win_label.h"
#include "ui/win_updfield.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// The PC_TRACKING value that the fix cases start from. They expect a fix loss to turn it into the
// suspended value below and every other change to leave it as it was.
constexpr int32_t kTrackingOn = 2;
constexpr int32_t kTrackingSuspended = 4;

// Fixture with a held clock, loaded charts, a DRAWCH queue and one known ship position. The tests
// write the state straight into db, call one handler, and then read db, the command list and the
// draw queue. Because db lives through a whole test, a table-driven case must write again whatever
// the case before it may have changed.
class NavPlanTest : public WithCharts<StatusTest> {
protected:
    // The PLAN time-out is measured on a clock that the tests alone move.
    void SetUp() override
    {
        // The clock is held before the base set-up, so that whatever the set-up reads from it is
        // already the stopped time. TearDown lets it go only after the base tear-down, the reverse
        // order.
        host_HoldClock(true);
        StatusTest::SetUp();
        // The jump to NAV asks the chart manager for the ship's view.
        ASSERT_NO_FATAL_FAILURE(LoadCharts());
        int32_t card = 0;
        cfa_CheckStatus(0, &card);  // seen again after the charts' reset
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 100, 5), KTX_SUCCESS);
        // The object pop-ups that the transitions close.
        ASSERT_EQ(ObjInfo_Init(), KTX_SUCCESS);
        ASSERT_EQ(Details_Init(), KTX_SUCCESS);
        // The instrument pages the cycle closes.
        ASSERT_NO_FATAL_FAILURE(CreateInstrumentPages());
        ASSERT_EQ(fe_InitInputAndFixStatus(db), KTX_SUCCESS);
        // The ship in the middle of the card chart.
        const NvMeterPos ship = {kCardChartSide / 2, kCardChartY0 + kCardChartSide / 2};
        NvGeoPos degrees{};
        // The degrees are worked out from the metres, so that both forms of the position in
        // db->ship name the same point.
        ASSERT_EQ(nv_MeterToDegr(&ship, &degrees), KTX_SUCCESS);
        db->ship = {degrees.lat, degrees.lon, ship.x, ship.y, 120, 160, 0, 0, 0, 0, 0, 0};
        db->chartRange = 0.5;
        // The offset is written as hours, minutes and seconds run together: 13000 is 1:30:00. With
        // time reference 1, set next, the refresh date and time stay as the receiver gave them;
        // reference 2 adds the offset to them.
        pc_SetDouble(db->settings, PC_TIME_OFFSET, 13000.0);
        pc_SetInt(db->settings, PC_TIME_REFERENCE, 1);
        pc_SetInt(db->settings, PC_TRIP_WINDOW, PCONST_OFF);
        pc_SetInt(db->settings, PC_SATELLITE_WINDOW, PCONST_OFF);
        pc_SetInt(db->settings, PC_3D_WINDOW, PCONST_OFF);
    }

    void TearDown() override
    {
        // The charts and windows are taken down while the clock still stands; releasing it earlier
        // would let time pass during the tear-down.
        WithCharts<StatusTest>::TearDown();
        host_HoldClock(false);
    }

    // The next refresh request on DRAWCH, if one was sent.
    std::optional<DrwData> Refresh() { return TakeOtherDrawRequest(); }

    // The plan generic window under the chart, as PLAN shows it.
    void OpenPlanWindow()
    {
        // The tests also write window ids into db without opening anything, so the recorded id is
        // set to none first and the open call starts from no current window. When the plan window
        // is already the recorded one, nothing is done.
        if (db->currentWindowId != FE_WIN_PLAN_GENERIC) {
            db->currentWindowId = FE_WIN_NONE;
            ASSERT_EQ(fe_OpenCurrentPlanWindow(db, FE_WIN_PLAN_GENERIC), KTX_SUCCESS);
        }
    }

    // Appends points 100 apart in x on one y to the route page, all with the same date and time.
    // The line must have been initialised by the caller, since points add to what is there. With a
    // count of 0 the route is left as it is. A failed assertion here leaves only this helper; the
    // caller goes on.
    static void AppendRoutePoints(int count)
    {
        void* page = KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data;
        for (int i = 0; i < count; ++i) {
            const uint8_t date[3] = {1, 1, 26};
            const uint8_t time[3] = {12, 0, 0};
            const uint8_t kind = 1;
            const uint16_t attributes = 0;
            uint32_t handle = 0;
            ASSERT_EQ(
                rtm_SHPH_AppendPoint(page, 807000 + 100 * i, 5860000, date, time, &kind, &attributes, "", &handle),
                KTX_SUCCESS);
        }
    }
};

// ---- The fix and input changes ----

TEST_F(NavPlanTest, FixAndInputChangesCarriedOut)
{
    // One change of fix or input: the state before the call, then the state expected after it.
    // date and time count only where refresh is true, and trackingAfter is what becomes of
    // kTrackingOn.
    struct Case {
        const char* what;
        int32_t status;
        int32_t fixLost;
        int32_t previousInput, input;
        int32_t lastFix, fix;
        int32_t statusAfter;
        int32_t fixLostAfter;
        int32_t lastFixAfter;
        bool refresh;
        int32_t date, time;     // of the refresh
        int32_t trackingAfter;  // from tracking on
    };
    // As the rows use them, fix 4 has a usable time, 5 has none, 6 is a lost fix and 2 is one not
    // yet confirmed. In the first row 4 becomes 6 in NAV: PLAN follows, fixLost becomes 1, and the
    // refresh carries 10101 and 0, which is 1 January 2001 at midnight, in place of the receiver's
    // time. In the third row 6 becomes 4 with fixLost 1: NAV returns and the refresh carries
    // 170326 and 123456. Without the earlier loss the refresh still goes out but PLAN stays.
    const Case cases[] = {
        {"fix lost in NAV", FE_ST_NAV, 0, 2, 2, 4, 6, FE_ST_PLAN, 1, 6, true, 10101, 0, kTrackingSuspended},
        {"fix lost before its time came", FE_ST_NAV, 0, 2, 2, 5, 6, FE_ST_PLAN, 1, 6, true, 10101, 0,
         kTrackingSuspended},
        {"fix back in PLAN after a loss", FE_ST_PLAN, 1, 2, 2, 6, 4, FE_ST_NAV, 0, 4, true, 170326, 123456,
         kTrackingOn},
        {"first fix, its time not yet usable", FE_ST_PLAN, 1, 2, 2, 1, 5, FE_ST_NAV, 0, 5, true, 10101, 0,
         kTrackingOn},
        {"fix back in PLAN without a loss stays", FE_ST_PLAN, 0, 2, 2, 6, 4, FE_ST_PLAN, 0, 4, true, 170326, 123456,
         kTrackingOn},
        {"fix loses its time", FE_ST_NAV, 0, 2, 2, 4, 5, FE_ST_NAV, 0, 5, false, 0, 0, kTrackingOn},
        {"fix gains its time", FE_ST_NAV, 0, 2, 2, 5, 4, FE_ST_NAV, 0, 4, false, 0, 0, kTrackingOn},
        {"fix reported back, not confirmed", FE_ST_NAV, 0, 2, 2, 4, 2, FE_ST_NAV, 0, 4, false, 0, 0, kTrackingOn},
        {"input lost, fix unchanged", FE_ST_NAV, 0, 2, 3, 4, 4, FE_ST_NAV, 0, 4, false, 0, 0, kTrackingOn},
        {"input back, fix unchanged", FE_ST_NAV, 0, 3, 2, 4, 4, FE_ST_NAV, 0, 4, false, 0, 0, kTrackingOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->status = c.status;
        db->previousStatus = FE_ST_STARTUP;
        db->fixLost = c.fixLost;
        db->previousInputStatus = c.previousInput;
        db->inputStatus = c.input;
        db->lastFixStatus = c.lastFix;
        db->fixStatus = c.fix;
        db->chartRange = 0.5;
        db->gpsDate = 170326;
        db->gpsTime = 123456;
        db->gpsTimeValid = 1;
        // The speed is not zero and the time counts as valid, so that the clearing expected after
        // a loss can be told from values that were never set.
        db->speedOverGround = 4.0;
        // A value the code under test is not expected to write: it must read 7 afterwards unless
        // the input was lost, when it becomes 1.
        db->satellites[0].complete = 7;
        // Both change flags are raised in every case, because the call has to use them up even
        // where neither the fix nor the input changes.
        db->positionChanged = db->speedChanged = 1;
        db->routeEditPhase = 1;
        db->currentWindowId = c.status == FE_ST_NAV ? FE_WIN_NAV_GENERIC : FE_WIN_PLAN_GENERIC;
        pc_SetInt(db->settings, PC_TRACKING, kTrackingOn);
        // Takes away the commands gathered so far, so that the check after a loss sees only those
        // which this call sent.
        Commands();

        ASSERT_EQ(fe_GpsStatusVarMgm(db), KTX_SUCCESS);
        EXPECT_EQ(db->status, c.statusAfter);
        EXPECT_EQ(db->fixLost, c.fixLostAfter);
        EXPECT_EQ(db->lastFixStatus, c.lastFixAfter);
        EXPECT_EQ(db->previousInputStatus, c.input);
        EXPECT_EQ(db->positionChanged, 0);
        EXPECT_EQ(db->speedChanged, 0);
        EXPECT_EQ(pc_GetInt(db->settings, PC_TRACKING), c.trackingAfter);
        // The return to NAV asks for the ship's view; the refresh carries
        // the range it gave.
        const bool returned = c.status == FE_ST_PLAN && c.statusAfter == FE_ST_NAV;
        // Only a return to NAV takes a new range from the chart view. In all other cases the range
        // must still be the 0.5 written above, and the refresh has to carry the same number.
        const double range = returned ? ViewRange() : 0.5;
        EXPECT_DOUBLE_EQ(db->chartRange, range);
        if (returned) {
            EXPECT_NE(range, 0.5) << "a new view";
        }
        const std::optional<DrwData> refresh = Refresh();
        ASSERT_EQ(refresh.has_value(), c.refresh);
        if (refresh) {
            EXPECT_EQ(drch_RequestCommand(&*refresh), DRCH_REFRESH);
            EXPECT_EQ(drch_RequestField(&*refresh, DrchField::Type), 1);
            EXPECT_DOUBLE_EQ(drch_RequestRange(&*refresh), range);
            EXPECT_EQ(drch_RequestField(&*refresh, DrchField::Date), c.date);
            EXPECT_EQ(drch_RequestField(&*refresh, DrchField::Time), c.time);
            EXPECT_EQ(drch_RequestField(&*refresh, DrchField::TimeOffset), 13000);
        }
        // The first request was taken off the queue above, so anything found now would be a second
        // one from the same call.
        EXPECT_FALSE(Refresh().has_value()) << "one request at most";
        if (c.statusAfter == FE_ST_PLAN && c.status == FE_ST_NAV) {
            // The loss: no speed, no time, the cursor where the ship was,
            // the PLAN answers asked for.
            EXPECT_EQ(db->speedOverGround, 0.0);
            EXPECT_EQ(db->gpsTimeValid, 0);
            EXPECT_EQ(db->cursor.x, db->ship.x);
            EXPECT_EQ(db->cursor.y, db->ship.y);
            EXPECT_EQ(db->previousStatus, FE_ST_NAV);
            EXPECT_FALSE(Requests(Commands()).empty());
        }
        // Only the step from input 2 to 3 marks the list empty. The way back, 3 to 2, leaves the 7
        // in place, as do all the fix changes.
        if (c.previousInput == 2 && c.input == 3) {
            EXPECT_EQ(db->satellites[0].complete, 1) << "the satellite list is marked empty";
        } else {
            EXPECT_EQ(db->satellites[0].complete, 7);
        }
    }
}

// On a loss the front end has to hand its tide context over through bpTableContext and must not
// write into bluepageCtx, which belongs to the draw task. Both are filled with different bytes
// beforehand, so that a write to the wrong one shows.
TEST_F(NavPlanTest, FixLossCopiesTheTideContextAndLeavesTheDrawTasksOwnAlone)
{
    // The draw task's context and the front end's tide context told apart
    // by every byte.
    const BPContext drawTaskContext = bluepageCtx;
    const BPContext frontEndContext = db->tideCurrentContext;
    std::memset(&bluepageCtx, 0xA5, sizeof bluepageCtx);
    // Zeroed, so that the equality checked after the call can only come from a copy made by it.
    std::memset(&bpTableContext, 0, sizeof bpTableContext);
    db->tideCurrentContext.tide.localOffset = 5400;
    db->tideCurrentContext.filter = 6;
    BPServiceBuffer& data = db->tideCurrentContext.tide.serviceData;
    std::memset(data.bytes, 0x3C, sizeof data.bytes);
    // A byte-for-byte picture of the draw task's context, padding included, to compare with after
    // the call.
    std::vector<uint8_t> before(sizeof bluepageCtx);
    std::memcpy(before.data(), &bluepageCtx, before.size());

    db->status = FE_ST_NAV;
    db->previousStatus = FE_ST_STARTUP;
    db->fixLost = 0;
    db->previousInputStatus = db->inputStatus = FE_INPUT_PRESENT;
    db->lastFixStatus = FE_FIX_OK;
    db->fixStatus = FE_FIX_NONE;
    db->currentWindowId = FE_WIN_NAV_GENERIC;
    ASSERT_EQ(fe_GpsStatusVarMgm(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(std::memcmp(&bluepageCtx, before.data(), before.size()), 0) << "the draw task's context is its own";
    // Compares the whole structure. A member left out of the copy would still be zero here and
    // would show wherever the source is not zero, as with the offset, the filter and the service
    // data set above.
    EXPECT_EQ(std::memcmp(&bpTableContext, &db->tideCurrentContext, sizeof bpTableContext), 0);
    const std::optional<DrwData> refresh = Refresh();
    ASSERT_TRUE(refresh.has_value());
    EXPECT_EQ(drch_RequestCommand(&*refresh), DRCH_REFRESH);
    // bluepageCtx is a global that outlives this test, so its former contents are put back for
    // whatever runs next in the process.
    bluepageCtx = drawTaskContext;
    db->tideCurrentContext = frontEndContext;
}

TEST_F(NavPlanTest, RefreshDateOnTheFixReturn)
{
    // The year of the date must lie in the station data's 2001-2050; the
    // local date and time go with the local time reference.
    const struct {
        // Dates are day, month and year run together as a number without leading zeros: 10138 is
        // 01-01-38 and 311250 is 31-12-50. A year outside 01 to 50 makes the request fall back to
        // 10101 at time 0. The last case starts at 23:00:00 on 31-12-37; adding 1:30 gives
        // 00:30:00 on 01-01-38, sent as 10138 and 3000.
        double date, time;
        int32_t reference;
        int32_t sentDate, sentTime;
    } cases[] = {
        {10138.0, 80000.0, 1, 10138, 80000},    // 1 January 2038
        {311250.0, 235959.0, 1, 311250, 235959},
        {10151.0, 80000.0, 1, 10101, 0},        // 2051
        {10100.0, 80000.0, 1, 10101, 0},        // 2000
        {311299.0, 80000.0, 1, 10101, 0},       // 1999
        {311237.0, 230000.0, 2, 10138, 3000},   // +1:30 across the new year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        db->status = FE_ST_PLAN;
        // The return clears fixLost and may jump to NAV, so each case sets up the pending return
        // again. Route phase 1 means that no route is being edited, which would hold back the
        // jump.
        db->fixLost = 1;
        db->routeEditPhase = 1;
        db->previousInputStatus = db->inputStatus = FE_INPUT_PRESENT;
        db->lastFixStatus = FE_FIX_NONE;
        db->fixStatus = FE_FIX_OK;
        db->gpsDate = c.date;
        db->gpsTime = c.time;
        pc_SetInt(db->settings, PC_TIME_REFERENCE, c.reference);
        ASSERT_EQ(fe_GpsStatusVarMgm(db), KTX_SUCCESS);
        const std::optional<DrwData> refresh = Refresh();
        ASSERT_TRUE(refresh.has_value());
        EXPECT_EQ(drch_RequestField(&*refresh, DrchField::Date), c.sentDate);
        EXPECT_EQ(drch_RequestField(&*refresh, DrchField::Time), c.sentTime);
    }
}

TEST_F(NavPlanTest, RefreshThatCannotBeSentKeepsTheReturnPending)
{
    db->status = FE_ST_PLAN;
    db->fixLost = 1;
    db->routeEditPhase = 2;  // no jump: the route is being edited
    db->previousInputStatus = db->inputStatus = FE_INPUT_PRESENT;
    db->lastFixStatus = FE_FIX_NONE;
    db->fixStatus = FE_FIX_OK;
    db->gpsDate = 170326;
    // The chart-draw task's queue is full, with no stand-in task emptying it.
    StopDrawTask();
    // Fills the queue with valid requests until one is refused. This has to happen after the draw
    // task has stopped, or the task would keep making room.
    DrwData filler{};
    drch_SetRequestField(&filler, DrchField::Type, 1);
    int sent = 0;
    while (Send_To_Queue(KTX_Q_DRAWCH, &filler, 0) == KTX_SUCCESS) {
        ++sent;
    }
    // At least one request got in, which shows that the loop ended on a full queue and not on one
    // that takes nothing at all.
    ASSERT_GT(sent, 0);
    // The failed send is not reported through the result, which is still success. The only trace
    // of it is that fixLost stays 1.
    ASSERT_EQ(fe_GpsStatusVarMgm(db), KTX_SUCCESS);
    EXPECT_EQ(db->fixLost, 1) << "the next return sends it again";
    EXPECT_EQ(db->status, FE_ST_PLAN);
}

TEST_F(NavPlanTest, FixLossUnderADialogOrASpotWindow)
{
    // A loss under a dialog changes what lies beneath it rather than the dialog: status stays
    // DIALOG while previousStatus goes from NAV to PLAN. Moving a waypoint is different, as there
    // the status itself goes back to PLAN and DIALOG becomes the previous one. In each row
    // spotSearchKind ends at 1, whatever it was before.
    const struct {
        const char* what;
        int32_t status, previous, dialog, spot;
        int32_t statusAfter, previousAfter, spotAfter;
        bool shipView;
    } cases[] = {
        {"goto menu over NAV: over PLAN", FE_ST_DIALOG, FE_ST_NAV, FE_DIALOG_GOTO_MENU, 1, FE_ST_DIALOG, FE_ST_PLAN,
         1, true},
        {"new marker over NAV: reopened over PLAN", FE_ST_DIALOG, FE_ST_NAV, 22, 1, FE_ST_DIALOG, FE_ST_PLAN, 1,
         false},
        {"dialog over PLAN stays", FE_ST_DIALOG, FE_ST_PLAN, FE_DIALOG_GOTO_MENU, 1, FE_ST_DIALOG, FE_ST_PLAN, 1,
         false},
        {"moving a waypoint's spot window: PLAN", FE_ST_DIALOG, FE_ST_PLAN, 104, 5, FE_ST_PLAN, FE_ST_DIALOG, 1,
         false},
        {"tide station spotted", FE_ST_PLAN, FE_ST_NAV, 1, 8, FE_ST_PLAN, FE_ST_NAV, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db->status = c.status;
        db->previousStatus = c.previous;
        db->optEvent.dialogId = c.dialog;
        db->spotSearchKind = c.spot;
        db->previousInputStatus = db->inputStatus = FE_INPUT_PRESENT;
        db->lastFixStatus = FE_FIX_OK;
        db->fixStatus = FE_FIX_NONE;
        db->fixLost = 0;
        // Two ranges that differ, so that the view's range tells whether the ship view was copied
        // over it. Of these rows only the goto menu over NAV does so, ending at 2.0; the others
        // keep 0.25.
        db->view.range = 0.25;
        db->shipView.range = 2.0;
        ASSERT_EQ(fe_GpsStatusVarMgm(db), KTX_SUCCESS);
        EXPECT_EQ(db->status, c.statusAfter);
        EXPECT_EQ(db->previousStatus, c.previousAfter);
        EXPECT_EQ(db->spotSearchKind, c.spotAfter);
        EXPECT_EQ(db->view.range, c.shipView ? 2.0 : 0.25) << "the view takes the ship view";
        EXPECT_EQ(db->fixLost, 1);
        EXPECT_TRUE(Refresh().has_value());
    }
}

TEST_F(NavPlanTest, FixReturnUnderADialog)
{
    // The status stays DIALOG throughout; what varies is the status underneath and the dialog
    // itself. Only the goto dialog is exchanged for its menu, and only if a loss came before. The
    // refresh is sent in each row, even in the one where fixLost was 0.
    const struct {
        const char* what;
        int32_t dialog;
        int32_t fixLost;
        int32_t previousAfter;
        int32_t dialogAfter;
    } cases[] = {
        {"new marker: reopened over PLAN", 22, 1, FE_ST_PLAN, 22},
        {"goto dialog after a loss: back to the goto menu", 5, 1, FE_ST_NAV, FE_DIALOG_GOTO_MENU},
        {"goto dialog without a loss: kept", 5, 0, FE_ST_NAV, 5},
        {"a setup dialog after a loss: over NAV again", 15, 1, FE_ST_NAV, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db->status = FE_ST_DIALOG;
        // Each dialog starts over the status that makes its change visible: the setup dialog over
        // PLAN, since it must end over NAV, and the others over NAV, since the marker dialog must
        // end over PLAN.
        db->previousStatus = c.dialog == 15 ? FE_ST_PLAN : FE_ST_NAV;
        db->optEvent.dialogId = c.dialog;
        db->fixLost = c.fixLost;
        db->previousInputStatus = db->inputStatus = FE_INPUT_PRESENT;
        db->lastFixStatus = FE_FIX_NONE;
        db->fixStatus = FE_FIX_OK;
        db->gpsDate = 170326;
        ASSERT_EQ(fe_GpsStatusVarMgm(db), KTX_SUCCESS);
        EXPECT_EQ(db->status, FE_ST_DIALOG);
        EXPECT_EQ(db->previousStatus, c.previousAfter);
        EXPECT_EQ(db->optEvent.dialogId, c.dialogAfter);
        EXPECT_EQ(db->fixLost, 0);
        EXPECT_TRUE(Refresh().has_value());
    }
}

TEST_F(NavPlanTest, AntennaAltitudeOnlyWithA3DFix)
{
    // The altitude needs both a '3' as fix mode and the valid flag. If either is missing, the call
    // answers FE_NO_ALTITUDE and writes -1.0 into the output, even though db holds 1234.5.
    const struct {
        char fixMode;
        int32_t valid;
        KtxStatus result;
        double altitude;
    } cases[] = {
        {'3', 1, KTX_SUCCESS, 1234.5},
        {'2', 1, FE_NO_ALTITUDE, -1.0},
        {'3', 0, FE_NO_ALTITUDE, -1.0},
        {'\0', 1, FE_NO_ALTITUDE, -1.0},
    };
    for (const auto& c : cases) {
        db->fixMode = c.fixMode;
        db->altitude = 1234.5;
        db->altitudeValid = c.valid;
        // Starts at a value that no row expects, so that both the altitude and the -1.0 must have
        // been written by the call.
        double altitude = 0.0;
        EXPECT_EQ(fe_GetAntAltitudeValue(db, &altitude), c.result) << c.fixMode << c.valid;
        EXPECT_EQ(altitude, c.altitude);
    }
}

TEST_F(NavPlanTest, DepthLossClosesTheSounderGraph)
{
    // Depth status 2 is a working input, 3 a lost one and 1 none reported. Going from 2 to 3
    // replaces the graph by the generic window of the current status and leaves other windows
    // alone. A 1 is not taken over: the previous status stays 2, so a later 3 still counts as a
    // loss.
    const struct {
        const char* what;
        int32_t status, window;
        int32_t previous, depth;
        int32_t windowAfter, previousAfter;
    } cases[] = {
        {"lost in NAV with the graph", FE_ST_NAV, FE_WIN_ELEVATION, 2, 3, FE_WIN_NAV_GENERIC, 3},
        {"lost in PLAN with the graph", FE_ST_PLAN, FE_WIN_ELEVATION, 2, 3, FE_WIN_PLAN_GENERIC, 3},
        {"lost without the graph", FE_ST_NAV, FE_WIN_TRIP, 2, 3, FE_WIN_TRIP, 3},
        {"back", FE_ST_NAV, FE_WIN_NAV_GENERIC, 3, 2, FE_WIN_NAV_GENERIC, 2},
        {"none reported keeps the previous", FE_ST_NAV, FE_WIN_ELEVATION, 2, 1, FE_WIN_ELEVATION, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db->status = c.status;
        db->currentWindowId = c.window;
        db->previousDepthStatus = c.previous;
        db->depthInputStatus = c.depth;
        ASSERT_EQ(fe_DepthStatusVarMgm(db), KTX_SUCCESS);
        EXPECT_EQ(db->currentWindowId, c.windowAfter);
        EXPECT_EQ(db->previousDepthStatus, c.previousAfter);
    }
}

// ---- NAV ----

TEST_F(NavPlanTest, NavPageCycleByTheWindowSettings)
{
    // For the two settings 2 puts a page into the cycle and 1 leaves it out. The order is
    // navigation data, trip data, satellites and back, skipping pages left out: with trip 1 and
    // satellites 2 the navigation data lead straight to the satellites. The redraw flag is
    // expected exactly where the navigation data are opened.
    const struct {
        const char* what;
        int32_t trip, satellites;
        int32_t window, previousWindow;
        int32_t windowAfter;
        bool redraw;
    } cases[] = {
        {"nothing in the cycle: the navigation data again", 1, 1, FE_WIN_NAV_GENERIC, 1, FE_WIN_NAV_GENERIC, true},
        {"navigation data to trip data", 2, 2, FE_WIN_NAV_GENERIC, 1, FE_WIN_TRIP, false},
        {"navigation data to satellites", 1, 2, FE_WIN_NAV_WAYPOINT, 1, FE_WIN_SATELLITES, false},
        {"trip data to satellites", 2, 2, FE_WIN_TRIP, 1, FE_WIN_SATELLITES, false},
        {"trip data to navigation data", 2, 1, FE_WIN_TRIP, 1, FE_WIN_NAV_GENERIC, true},
        {"satellites to navigation data", 2, 2, FE_WIN_SATELLITES, 1, FE_WIN_NAV_GENERIC, true},
        {"elevation graph to trip data", 2, 1, FE_WIN_ELEVATION, 1, FE_WIN_TRIP, false},
        // After the graph the trip data take the place of every opening but
        // the navigation data's, while the window layout shows them.
        {"elevation graph to satellites, the trip data off", 1, 2, FE_WIN_ELEVATION, 1, FE_WIN_SATELLITES, false},
        {"elevation graph to navigation data", 1, 1, FE_WIN_ELEVATION, 1, FE_WIN_NAV_GENERIC, true},
        {"altitude to trip data", 2, 1, FE_WIN_ALTITUDE, 1, FE_WIN_TRIP, false},
        {"another window after the graph: trip data", 1, 1, FE_WIN_COMPASS, FE_WIN_ELEVATION, FE_WIN_TRIP, false},
        {"another window stays", 1, 1, FE_WIN_COMPASS, 1, FE_WIN_COMPASS, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db->status = FE_ST_NAV;
        // With a good fix on both sides, opening the navigation data stays in NAV; without one the
        // same step would lead to PLAN, as the next test shows.
        db->fixStatus = db->lastFixStatus = FE_FIX_OK;
        db->currentWindowId = c.window;
        // The previous window matters only for the compass rows here: after the elevation graph
        // the key opens the trip data, although their setting is 1, while after another window the
        // compass stays.
        db->previousWindowId = c.previousWindow;
        db->redrawRequestBits = 0;
        pc_SetInt(db->settings, PC_TRIP_WINDOW, c.trip);
        pc_SetInt(db->settings, PC_SATELLITE_WINDOW, c.satellites);
        ASSERT_EQ(fe_ProcessOnNavStatus(EV_NEXT_WINDOW, db), KTX_SUCCESS);
        EXPECT_EQ(db->event, EV_NONE);
        EXPECT_EQ(db->status, FE_ST_NAV);
        EXPECT_EQ(db->currentWindowId, c.windowAfter);
        EXPECT_EQ((db->redrawRequestBits & REDRAW_REQ_ALWAYS) != 0, c.redraw);
    }
}

TEST_F(NavPlanTest, NavPageCycleWithoutAFixGoesToPlan)
{
    // The navigation data opened again run the no-fix transition.
    db->status = FE_ST_NAV;
    // Both values say no fix, so there is no change between them to react to. The switch to PLAN
    // has to come from opening the navigation data.
    db->fixStatus = db->lastFixStatus = FE_FIX_NONE;
    db->currentWindowId = FE_WIN_SATELLITES;
    ASSERT_EQ(fe_ProcessOnNavStatus(EV_NEXT_WINDOW, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->fixLost, 1);
}

TEST_F(NavPlanTest, CursorKeyInNavGoesToPlanAndStartsARoute)
{
    db->status = FE_ST_NAV;
    db->fixStatus = db->lastFixStatus = FE_FIX_OK;
    db->currentWindowId = FE_WIN_ELEVATION;
    Commands();
    ASSERT_EQ(fe_ProcessOnNavStatus(EV_TO_PLAN, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->previousStatus, FE_ST_NAV);
    // The cursor starts on the ship's pixel, the 120 and 160 given to db->ship in SetUp.
    EXPECT_EQ(db->cursor.pixelX, 120);
    EXPECT_EQ(db->cursor.pixelY, 160);
    EXPECT_EQ(db->routeEditPhase, 2) << "the empty route starts at the cursor";
    EXPECT_EQ(db->previousRouteEditPhase, 1);
    EXPECT_FALSE(Requests(Commands()).empty());
}

// ---- PLAN ----

TEST_F(NavPlanTest, PlanTimesOutOnlyWithAFix)
{
    // elapsed is the time since arming, in clock ticks. One tick past the limit is enough with
    // either kind of fix, while without a fix even an overdue time-out leaves PLAN standing.
    const struct {
        const char* what;
        int32_t fix;
        uint32_t elapsed;
        int32_t statusAfter;
    } cases[] = {
        {"with a fix", FE_FIX_OK, FE_PLAN_TIMEOUT_TICKS + 1, FE_ST_NAV},
        {"with a fix whose time is not usable", FE_FIX_OK_NO_TIME, FE_PLAN_TIMEOUT_TICKS + 1, FE_ST_NAV},
        {"too early", FE_FIX_OK, FE_PLAN_TIMEOUT_TICKS - 200, FE_ST_PLAN},
        {"without a fix", FE_FIX_NONE, FE_PLAN_TIMEOUT_TICKS + 1, FE_ST_PLAN},
        {"before any fix", FE_FIX_INITIAL, FE_PLAN_TIMEOUT_TICKS + 1, FE_ST_PLAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db->status = FE_ST_PLAN;
        db->fixStatus = c.fix;
        db->spotSearchKind = 5;
        OpenPlanWindow();
        ASSERT_EQ(fe_ProcessOnPlanStatus(EV_BACKEND_DATA, db), KTX_SUCCESS);
        ASSERT_EQ(db->planTimeoutArmed, 1) << "armed by the back-end data";
        // The start is moved back instead of the clock being moved on. The arithmetic is unsigned,
        // so a start before tick zero wraps round and the difference to the clock is still
        // elapsed.
        db->planTimeoutStart = KTX_Retrieve_Clock() - c.elapsed;
        ASSERT_EQ(fe_TimeoutOnPlanStatus(db), KTX_SUCCESS);
        EXPECT_EQ(db->status, c.statusAfter);
        if (c.statusAfter == FE_ST_NAV) {
            EXPECT_EQ(db->planTimeoutArmed, 0);
            EXPECT_EQ(db->spotSearchKind, 1);
            EXPECT_EQ(db->currentWindowId, FE_WIN_NAV_GENERIC);
        }
    }
}

TEST_F(NavPlanTest, PlanTimeoutCountsFromTheFirstDataAfterTheLastKey)
{
    db->status = FE_ST_PLAN;
    db->fixStatus = FE_FIX_OK;
    ASSERT_EQ(fe_ProcessOnPlanStatus(EV_BACKEND_DATA, db), KTX_SUCCESS);
    // A start that is already one tick overdue. If later data armed the time-out anew, the start
    // would jump to the present and the PLAN time-out would never come while data keep arriving.
    const uint32_t armedAt = KTX_Retrieve_Clock() - FE_PLAN_TIMEOUT_TICKS - 1;
    db->planTimeoutStart = armedAt;
    ASSERT_EQ(fe_ProcessOnPlanStatus(EV_BACKEND_DATA, db), KTX_SUCCESS);
    EXPECT_EQ(db->planTimeoutStart, armedAt) << "later data keep the start";
    // A key clears it: nothing times out until the next data.
    ASSERT_EQ(fe_ProcessOnPlanStatus(EV_CURSOR_MOVE, db), KTX_SUCCESS);
    EXPECT_EQ(db->planTimeoutArmed, 0);
    // The old start may still be overdue, but with the armed flag cleared it must not count.
    ASSERT_EQ(fe_TimeoutOnPlanStatus(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    ASSERT_EQ(fe_ProcessOnPlanStatus(EV_BACKEND_DATA, db), KTX_SUCCESS);
    EXPECT_EQ(db->planTimeoutArmed, 1);
    // The start must be a fresh one: the overdue start from above would give a difference of the
    // limit plus one.
    EXPECT_LT(KTX_Retrieve_Clock() - db->planTimeoutStart, FE_PLAN_TIMEOUT_TICKS);
    EXPECT_EQ(db->event, EV_NONE) << "the data are used up";
}

TEST_F(NavPlanTest, PlanDialogs)
{
    // The route, the route phase before and the port data decide what a dialog does. The three
    // After fields tell whether it went to DIALOG, whether the dialog id was reset, and which
    // route phase remains.
    struct Case {
        const char* what;
        int32_t dialog;
        int32_t routePoints;
        int32_t previousPhase;
        int32_t portData;
        int32_t statusAfter;
        int32_t dialogAfter;
        int32_t phaseAfter;
    };
    // The phase starts at 3 in each row. A new waypoint turns it into 2, also after a previous
    // phase of 6, but with 21 points the route is full and it stays 3. Port services with nothing
    // to show fall back to dialog 1 and stay in PLAN.
    const Case cases[] = {
        {"new waypoint", 38, 0, 1, 1, FE_ST_PLAN, 38, 2},
        {"new waypoint on a full route", 38, 21, 1, 1, FE_ST_PLAN, 38, 3},
        {"new waypoint after the last was confirmed", 38, 3, 6, 1, FE_ST_PLAN, 38, 2},
        {"port services without any", 40, 0, 1, 1, FE_ST_PLAN, 1, 3},
        {"port services of no spotted place", 40, 0, 1, 2, FE_ST_PLAN, 1, 3},
        // The route pop-ups and the marker spot window take the keys through DIALOG.
        {"waypoint help", 102, 0, 1, 1, FE_ST_DIALOG, 102, 3},
        {"leg help", 103, 0, 1, 1, FE_ST_DIALOG, 103, 3},
        {"marker help", 104, 0, 1, 1, FE_ST_DIALOG, 104, 3},
        {"goto menu", FE_DIALOG_GOTO_MENU, 0, 1, 1, FE_ST_DIALOG, FE_DIALOG_GOTO_MENU, 3},
        {"route menu", 11, 1, 1, 1, FE_ST_DIALOG, 11, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* page = KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data;
        // The page and then its route line are set up afresh, so that the points of an earlier
        // case do not add to this one's count.
        ASSERT_EQ(rtm_InitPage(page, RTM_ROUTE_PAGE_BYTES), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(page, RTM_LINE_ROUTE), KTX_SUCCESS);
        AppendRoutePoints(c.routePoints);
        db->status = FE_ST_PLAN;
        db->previousStatus = FE_ST_NAV;
        db->optEvent.dialogId = c.dialog;
        db->routeEditPhase = 3;
        db->previousRouteEditPhase = c.previousPhase;
        db->portData = c.portData;
        OpenPlanWindow();
        ASSERT_EQ(fe_ProcessOnPlanStatus(EV_ACTION, db), KTX_SUCCESS);
        EXPECT_EQ(db->event, EV_NONE);
        EXPECT_EQ(db->status, c.statusAfter);
        // previousStatus takes PLAN only when the dialog really changes the status. When PLAN is
        // kept, the NAV written above must survive.
        EXPECT_EQ(db->previousStatus, c.statusAfter == FE_ST_DIALOG ? FE_ST_PLAN : FE_ST_NAV);
        EXPECT_EQ(db->optEvent.dialogId, c.dialogAfter);
        EXPECT_EQ(db->routeEditPhase, c.phaseAfter);
        if (c.dialog == 11) {
            // Starts at -1, so that the 0 expected below has to come from the page.
            int16_t count = -1;
            ASSERT_EQ(rtm_GetCountOfLine(page, &count), KTX_SUCCESS);
            EXPECT_EQ(count, 0) << "a one-point route is no route";
            EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
        }
        if (c.dialogAfter == FE_DIALOG_GOTO_MENU) {
            // The menu is closed before the next case opens one.
            ASSERT_EQ(fe_CloseMainMenuWin(db), KTX_SUCCESS);
        }
    }
}

TEST_F(NavPlanTest, LeaveKeyJumpsToNavOnlyWithAFix)
{
    // The cursor's coordinate windows stand open in PLAN.
    ASSERT_EQ(WN_WinCreate(&LatitudeWD, &LatitudeInfo), KTX_SUCCESS);
    ASSERT_EQ(WN_WinCreate(&LongitudeWD, &LongitudeInfo), KTX_SUCCESS);
    // Marks the pair as closed, so that the first pass of the loop opens it.
    glCoordsWinStatus = 0;
    // The pass without a fix comes first and leaves the coordinate windows open, so the second
    // finds the flag at 1 and does not open them twice. The jump in the second pass then closes
    // them.
    for (const int32_t fix : {FE_FIX_NONE, FE_FIX_OK}) {
        db->status = FE_ST_PLAN;
        db->fixStatus = fix;
        db->spotSearchKind = 4;
        db->currentWindowId = FE_WIN_SATELLITES;
        if (glCoordsWinStatus == 0) {
            ASSERT_EQ(WN_WinOpen(&LatitudeWD, 0, 150, &scrfull), KTX_SUCCESS);
            ASSERT_EQ(WN_WinOpen(&LongitudeWD, 80, 304, &scrfull), KTX_SUCCESS);
            glCoordsWinStatus = 1;
        }
        ASSERT_EQ(fe_ProcessOnPlanStatus(EV_TO_NAV, db), KTX_SUCCESS);
        EXPECT_EQ(db->spotSearchKind, 1);
        EXPECT_EQ(db->status, fix == FE_FIX_OK ? FE_ST_NAV : FE_ST_PLAN);
        // Without a jump the plan window opens again.
        EXPECT_EQ(db->currentWindowId, fix == FE_FIX_OK ? FE_WIN_NAV_GENERIC : FE_WIN_PLAN_GENERIC);
        EXPECT_EQ(glCoordsWinStatus, fix == FE_FIX_OK ? 0 : 1) << "NAV shows no coordinate windows";
    }
}

// ---- The bearing in the calibration window ----

class BearingTest : public NavPlanTest {
protected:
    // Opens the calibration window and makes it the current one, as the tests read the bearing
    // back from that window's own controls.
    void SetUp() override
    {
        NavPlanTest::SetUp();
        db->currentWindowId = FE_WIN_CALIBRATION;
        ASSERT_EQ(WN_WinOpen(&CalibDataWD, 0, 0, &scrfull), KTX_SUCCESS);
    }
    // The second update field of the window, which holds the bearing. The controls are kept as
    // untyped pointers, so the kind used for the lookup and the type of the cast have to agree.
    static const UpdFieldControl& Field()
    {
        return *static_cast<const UpdFieldControl*>(
            CalibDataWD.widgetArrays[win_PositionOf(WK_UPD_FIELD)][1].control);
    }
    // The code of the second text label, which names the north reference: 26 is expected for a
    // true bearing and 25 for a magnetic one.
    static int32_t Label()
    {
        return static_cast<const LabelControl*>(CalibDataWD.widgetArrays[win_PositionOf(WK_TEXT_LABEL)][1].control)
            ->code;
    }
};

TEST_F(BearingTest, ShownByTheNorthReference)
{
    // Reference 2 shows the true bearing, reference 1 the magnetic one, which is true minus the
    // variation, east counted positive. 123.4 less 10 is 113.4, shown as 113; 5 less 10 is -5,
    // which wraps to 355. 359.6 rounds up to 360 and is shown as 000.
    const struct {
        int32_t reference;
        int32_t variationValid;
        double bearing;
        const char* shown;
        int32_t label;
    } cases[] = {
        {2, 0, 123.4, "123\x7F", 26},
        {2, 0, 359.6, "000\x7F", 26},
        {1, 1, 123.4, "113\x7F", 25},   // 10 degrees east
        {1, 1, 5.0, "355\x7F", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bearing);
        pc_SetInt(db->settings, PC_MAGVAR, c.reference);
        db->magVariation = {10.0, c.variationValid};
        ASSERT_EQ(fe_UpdateBearing(db, c.bearing, 1), KTX_SUCCESS);
        EXPECT_EQ(std::string(Field().text), c.shown);
        EXPECT_EQ(Field().badValue, 0);
        EXPECT_EQ(Label(), c.label);
    }
}

TEST_F(BearingTest, MagneticWithoutVariationShowsTheBadValueAndGoesOn)
{
    // A receiver without variation before a 3D fix: no halt in the
    // calibration window.
    pc_SetInt(db->settings, PC_MAGVAR, 2);
    // Puts 123 in the field first, so that a value left over from the true bearing could be
    // recognised after the change to magnetic.
    ASSERT_EQ(fe_UpdateBearing(db, 123.4, 1), KTX_SUCCESS);
    pc_SetInt(db->settings, PC_MAGVAR, 1);
    db->magVariation.valid = 0;
    const KtxStatus result = fe_UpdateBearing(db, 200.0, 1);
    EXPECT_FALSE(ktx_IsFatal(result));
    EXPECT_NE(std::string(Field().text), "200\x7F");
    EXPECT_NE(std::string(Field().text), "123\x7F") << "the old true bearing is not left standing as magnetic";
    EXPECT_EQ(Label(), 25);
    // A variation that comes later shows the bearing again.
    db->magVariation = {-2.0, 1};
    // A westerly variation is negative, so taking it away adds to the bearing: 200 minus -2 is
    // 202.
    ASSERT_EQ(fe_UpdateBearing(db, 200.0, 1), KTX_SUCCESS);
    EXPECT_EQ(std::string(Field().text), "202\x7F");
}

TEST_F(BearingTest, ActsOnForceOrTheUpdateBitAndRefusesAnUnknownReference)
{
    pc_SetInt(db->settings, PC_MAGVAR, 2);
    ASSERT_EQ(fe_UpdateBearing(db, 10.0, 1), KTX_SUCCESS);
    // Without force and without the update bit the call succeeds but leaves the field alone.
    ASSERT_EQ(fe_UpdateBearing(db, 20.0, 0), KTX_SUCCESS);
    EXPECT_EQ(std::string(Field().text), "010\x7F") << "neither forced nor asked for";
    // A second bit is set beside the bearing's own, to show that the call clears just the one it
    // has acted on.
    db->bearingUpdateBits = FE_BEARING_UPDATE_BIT | 0x01;
    ASSERT_EQ(fe_UpdateBearing(db, 20.0, 0), KTX_SUCCESS);
    EXPECT_EQ(std::string(Field().text), "020\x7F");
    EXPECT_EQ(db->bearingUpdateBits, 0x01) << "only its bit is cleared";
    pc_SetInt(db->settings, PC_MAGVAR, 3);
    EXPECT_EQ(fe_UpdateBearing(db, 30.0, 1), FE_ERR_NORTH_REFERENCE);
}

} // namespace
