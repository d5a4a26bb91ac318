// The marine status processors: trip data recalculated on a new speed with
// a new time, the longer next-window cycle, the speed filter without a rise
// limit, the zoom sub-window's unconverted range, the calibration label, the
// course cell among the data windows and the coordinate windows' stage.
#include "editions/marine/marine_trip.h"
#include "frontend/core/fe_bedata.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/features/fe_track.h"
#include "frontend/core/tests/charts_fixture.h"
#include "frontend/core/tests/status_fixture.h"
#include "frontend/info/fe_esgraph.h"
#include "frontend/info/wm_instruments.h"

#include "chart/popup/obj_info.h"
#include "platform/nv.h"
#include "ui/win_label.h"
#include "ui/win_updfield.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// Drives the front end's event processors by hand: a test writes change flags, window ids and
// settings words straight into the shared db, sends one event at a time and reads back counters,
// window ids or the text in the window controls. The fixture first builds the charts, the draw
// queue and the windows, because the processors and the open and close calls work on them. Tables
// of cases run in loops over the same db, so a case resets what it depends on and closes the
// window it opened before the next one starts. Some state lives in globals outside db, such as the
// coordinate windows' status declared here, and is put back at the end of the test that changes
// it. The filter test needs none of this and runs without the fixture.
extern int32_t glCoordsWinStatus;

namespace {

class MarineStatus : public WithCharts<StatusTest> {
protected:
    void SetUp() override
    {
        // The order counts: db must exist before anything is stored in it, and the queue and the
        // object windows are set up before the graphic items. A fatal failure ends SetUp, and
        // GoogleTest then skips the test body.
        StatusTest::SetUp();
        // A failed ASSERT inside LoadCharts only returns from LoadCharts, so the wrapper is needed
        // to stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(LoadCharts());
        int32_t card = 0;
        cfa_CheckStatus(0, &card);
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 100, 5), KTX_SUCCESS);
        ASSERT_EQ(ObjInfo_Init(), KTX_SUCCESS);
        ASSERT_EQ(Details_Init(), KTX_SUCCESS);
        // The windows of the start-up, the information pages among them.
        ASSERT_EQ(fe_InitializeGraphicItems(), KTX_SUCCESS);
        ASSERT_EQ(fe_InitInputAndFixStatus(db), KTX_SUCCESS);
        // The ship stands in the middle of the card chart, half a side from its left edge and half
        // a side above kCardChartY0. The degrees are derived from these metres, so the two forms
        // of the position stored in db->ship agree.
        const NvMeterPos ship = {kCardChartSide / 2, kCardChartY0 + kCardChartSide / 2};
        NvGeoPos degrees{};
        ASSERT_EQ(nv_MeterToDegr(&ship, &degrees), KTX_SUCCESS);
        db->ship = {degrees.lat, degrees.lon, ship.x, ship.y, 120, 160, 0, 0, 0, 0, 0, 0};
        db->chartRange = 0.5;
        // These pages start switched off, and a test that needs the trip or satellite page turns
        // its word on itself. The 3D word stays off throughout, which is why no expected window
        // list below has a 3D page.
        for (size_t word : {PC_TRIP_WINDOW, PC_SATELLITE_WINDOW, PC_3D_WINDOW}) {
            pc_SetInt(db->settings, word, PCONST_OFF);
        }
        db->status = FE_ST_NAV;
        db->fixStatus = db->lastFixStatus = FE_FIX_OK;
    }

    // Trip data are words in the settings, with kSamples as an offset from PC_TRIP_DATA. The count
    // is how the tests see a recalculation: it goes from 0 to 1 when one took place.
    int32_t TripSamples() const { return pc_GetInt(db->settings, PC_TRIP_DATA + marine_trip::kSamples); }
};

TEST_F(MarineStatus, TripDataAreRecalculatedOnlyOnANewSpeedWithANewTime)
{
    // The three flags are what the processor finds set, and samples is the count expected after
    // one event. In navigation, plan and dialog only speed and time together count. Calibration
    // differs in that a position alone counts too, while a speed alone still does not.
    const struct {
        const char* what;
        int32_t status;
        int32_t position, speed, time;
        int32_t samples;
    } cases[] = {
        {"navigation: a new position alone", FE_ST_NAV, 1, 0, 0, 0},
        {"navigation: a new position and a new time", FE_ST_NAV, 1, 0, 1, 0},
        {"navigation: a new speed without a new time", FE_ST_NAV, 1, 1, 0, 0},
        {"navigation: a new speed with a new time", FE_ST_NAV, 0, 1, 1, 1},
        {"plan: a new position alone", FE_ST_PLAN, 1, 0, 0, 0},
        {"plan: a new speed with a new time", FE_ST_PLAN, 0, 1, 1, 1},
        {"dialog: a new position alone", FE_ST_DIALOG, 1, 0, 0, 0},
        {"dialog: a new position and a new time", FE_ST_DIALOG, 1, 0, 1, 0},
        {"dialog: a new speed with a new time", FE_ST_DIALOG, 0, 1, 1, 1},
        {"calibration: a new position alone", FE_ST_CALIB, 1, 0, 0, 1},
        {"calibration: a new speed alone", FE_ST_CALIB, 0, 1, 0, 0},
        {"calibration: a new speed with a new time", FE_ST_CALIB, 0, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count outlives a case because it is kept in the settings. Without the reset, "plan:
        // a new position alone" would still read the 1 left by the navigation case before it and
        // fail against its expected 0.
        pc_SetInt(db->settings, PC_TRIP_DATA + marine_trip::kSamples, 0);
        pc_SetInt(db->settings, PC_TRIP_DATA + marine_trip::kMoving, 0);
        db->status = c.status;
        // Navigation and plan run with their generic window open; dialog and calibration run with
        // no current window.
        db->currentWindowId = FE_WIN_NONE;
        if (c.status == FE_ST_NAV) {
            ASSERT_EQ(fe_OpenCurrentNavWindow(db, FE_WIN_NAV_GENERIC), KTX_SUCCESS);
        } else if (c.status == FE_ST_PLAN) {
            ASSERT_EQ(fe_OpenCurrentPlanWindow(db, FE_WIN_PLAN_GENERIC), KTX_SUCCESS);
        }
        // The time and speed values are the same in every case. What makes them new is the change
        // flags below, with c.time going into tripChanged.
        db->gpsTime = 120000;
        db->gpsTimeValid = 1;
        db->speedOverGround = 5.0;
        db->positionChanged = c.position;
        db->speedChanged = c.speed;
        db->tripChanged = c.time;
        db->previousStatus = FE_ST_NAV;
        db->optEvent.dialogId = FE_DIALOG_NONE;
        // The four processors share one signature, so the conditional yields a single function
        // pointer and the checks below serve every status.
        const auto processor = c.status == FE_ST_NAV      ? fe_ProcessOnNavStatus
                               : c.status == FE_ST_PLAN   ? fe_ProcessOnPlanStatus
                               : c.status == FE_ST_DIALOG ? fe_ProcessOnDialogStatus
                                                          : fe_ProcessOnCalibStatus;
        ASSERT_EQ(processor(EV_BACKEND_DATA, db), KTX_SUCCESS);
        EXPECT_EQ(TripSamples(), c.samples);
        // Position and speed flags must be used up whether or not a sample was counted.
        // tripChanged is not checked here, since the generic navigation window leaves it set, as
        // TheTripPageTakesTheNewTimeAtOnce expects.
        EXPECT_EQ(db->positionChanged, 0);
        EXPECT_EQ(db->speedChanged, 0);
        if (c.status == FE_ST_NAV) {
            ASSERT_EQ(fe_CloseCurrentNavWindow(db), KTX_SUCCESS);
        } else if (c.status == FE_ST_PLAN) {
            ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
        }
    }
}

TEST_F(MarineStatus, ATimeAndASpeedInMessagesOfTheirOwnRecalculateTheTrip)
{
    // The receiver's time and its speed come in answers of their own: the
    // new time waits for the speed in every status.
    for (const int32_t status : {FE_ST_NAV, FE_ST_PLAN, FE_ST_DIALOG}) {
        SCOPED_TRACE(status);
        pc_SetInt(db->settings, PC_TRIP_DATA + marine_trip::kSamples, 0);
        pc_SetInt(db->settings, PC_TRIP_DATA + marine_trip::kMoving, 0);
        db->status = status;
        db->previousStatus = FE_ST_NAV;
        db->optEvent.dialogId = FE_DIALOG_NONE;
        db->currentWindowId = FE_WIN_NONE;
        if (status == FE_ST_PLAN) {
            ASSERT_EQ(fe_OpenCurrentPlanWindow(db, FE_WIN_PLAN_GENERIC), KTX_SUCCESS);
        }
        const auto processor = status == FE_ST_NAV    ? fe_ProcessOnNavStatus
                               : status == FE_ST_PLAN ? fe_ProcessOnPlanStatus
                                                      : fe_ProcessOnDialogStatus;
        db->gpsTime = 120000;
        db->gpsTimeValid = 1;
        db->speedOverGround = 5.0;
        db->tripChanged = 1;
        // The first event carries the time flag alone and must count nothing.
        db->speedChanged = db->positionChanged = 0;
        ASSERT_EQ(processor(EV_BACKEND_DATA, db), KTX_SUCCESS);
        EXPECT_EQ(TripSamples(), 0) << "a time alone";
        // tripChanged is deliberately not set again. The count can reach 1 only if the flag from
        // before the first event survived it, so a processor that cleared the time early would
        // fail here.
        db->speedChanged = db->positionChanged = 1;
        ASSERT_EQ(processor(EV_BACKEND_DATA, db), KTX_SUCCESS);
        EXPECT_EQ(TripSamples(), 1) << "the speed after it";
        if (status == FE_ST_PLAN) {
            ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
        }
    }
}

TEST_F(MarineStatus, DialogsUnderTheMenuFollowTheFixWithoutLogOrTrackGraph)
{
    // No daily log behind menu item 3 (goto lat/lon here) and no track
    // graph behind item 7 or the track dialogs: the windows under the
    // dialog follow the fix as under any other dialog.
    const auto speedShown = [] {
        // Reads the number back from the text of the window's first update field. strtod stops at
        // the first character that is not part of a number and gives 0.0 for text without one,
        // which matches no speed used below.
        const auto* field =
            static_cast<const UpdFieldControl*>(VmgSogWD.widgetArrays[win_PositionOf(WK_UPD_FIELD)][0].control);
        return std::strtod(field->text, nullptr);
    };
    const struct {
        int32_t dialog, menuItem;
    } cases[] = {
        {FE_DIALOG_GOTO_MENU, 3}, {FE_DIALOG_GOTO_MENU, 7}, {81, 7}, {FE_DIALOG_TRACK_SUB_MENU, 7},
        {FE_DIALOG_TRACK_SAVE, 7}, {FE_DIALOG_GOTO_MENU, 2},
    };
    // Each case gets its own speed, 4.0 in the first and 9.0 in the sixth, so text left over from
    // the case before cannot pass the check.
    double speed = 3.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << " menu item " << c.menuItem);
        db->status = FE_ST_NAV;
        db->currentWindowId = FE_WIN_NONE;
        ASSERT_EQ(fe_OpenCurrentNavWindow(db, FE_WIN_NAV_GENERIC), KTX_SUCCESS);
        // The navigation window is opened while the status is still navigation, and only then does
        // the dialog go over it. The status is set back before the window is closed.
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_NAV;
        db->optEvent.dialogId = c.dialog;
        fe_SetSubWinOnMainMenuNdx(c.menuItem);
        speed += 1.0;
        db->speedOverGround = speed;
        db->speedChanged = 1;
        db->fixStatus = FE_FIX_OK;
        ASSERT_EQ(fe_ProcessOnDialogStatus(EV_BACKEND_DATA, db), KTX_SUCCESS);
        EXPECT_DOUBLE_EQ(speedShown(), speed) << "the speed cell under the dialog";
        // Without a fix nothing under the menu is redrawn.
        db->fixStatus = FE_FIX_NONE;
        db->speedChanged = 1;
        ASSERT_EQ(fe_ProcessOnDialogStatus(EV_BACKEND_DATA, db), KTX_SUCCESS);
        db->status = FE_ST_NAV;
        ASSERT_EQ(fe_CloseCurrentNavWindow(db), KTX_SUCCESS);
    }
    // The menu index is set through a call that takes no db, so it is put back for whatever runs
    // next.
    fe_SetSubWinOnMainMenuNdx(FE_MENU_INFO);
}

TEST_F(MarineStatus, TheTripPageTakesTheNewTimeAtOnce)
{
    for (const int32_t window : {FE_WIN_NAV_GENERIC, FE_WIN_TRIP}) {
        SCOPED_TRACE(window);
        db->currentWindowId = FE_WIN_NONE;
        ASSERT_EQ(fe_OpenCurrentNavWindow(db, window), KTX_SUCCESS);
        db->gpsTime = 120000;
        db->gpsTimeValid = 1;
        db->speedOverGround = 5.0;
        db->speedChanged = db->tripChanged = 1;
        ASSERT_EQ(fe_ProcessOnNavStatus(EV_BACKEND_DATA, db), KTX_SUCCESS);
        // Both windows get the same flags. Only the trip page uses up tripChanged; the generic
        // window leaves it at 1.
        EXPECT_EQ(db->tripChanged, window == FE_WIN_TRIP ? 0 : 1);
        ASSERT_EQ(fe_CloseCurrentNavWindow(db), KTX_SUCCESS);
    }
}

TEST_F(MarineStatus, NextWindowWalksTheInformationWindows)
{
    // graph goes to the show flag of the graph, tides to the count of gotoPortLists[1] and trip to
    // the trip window's word. visited lists the windows in order, ending with the generic window
    // that closes the cycle.
    const struct {
        const char* what;
        int32_t graph, tides, trip;
        std::vector<int32_t> visited;
    } cases[] = {
        {"all words on, tide stations",
         1,
         2,
         PCONST_ON,
         {FE_WIN_ELEVATION, FE_WIN_TRIP, FE_WIN_SATELLITES, FE_WIN_LATLON, FE_WIN_GENERAL_INFO, FE_WIN_RUNWAY,
          FE_WIN_NAV_GENERIC}},
        {"no tide stations: no general information",
         1,
         0,
         PCONST_ON,
         {FE_WIN_ELEVATION, FE_WIN_TRIP, FE_WIN_SATELLITES, FE_WIN_LATLON, FE_WIN_RUNWAY, FE_WIN_NAV_GENERIC}},
        {"no graph to show",
         0,
         2,
         PCONST_ON,
         {FE_WIN_TRIP, FE_WIN_SATELLITES, FE_WIN_LATLON, FE_WIN_GENERAL_INFO, FE_WIN_RUNWAY, FE_WIN_NAV_GENERIC}},
        {"the trip window off: the graph leads to the satellites",
         1,
         2,
         PCONST_OFF,
         {FE_WIN_ELEVATION, FE_WIN_SATELLITES, FE_WIN_LATLON, FE_WIN_GENERAL_INFO, FE_WIN_RUNWAY, FE_WIN_NAV_GENERIC}},
    };
    // With these words on in every case, the lists can differ only through the three fields of the
    // table. General information therefore drops out for want of tide stations although its own
    // word is on.
    for (size_t word : {PC_SATELLITE_WINDOW, PC_POSITION_WINDOW, PC_GENERAL_INFO_WINDOW, PC_RUNWAY_WINDOW}) {
        pc_SetInt(db->settings, word, PCONST_ON);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pc_SetInt(db->settings, PC_TRIP_WINDOW, c.trip);
        fe_ES_SetShowFlag(c.graph);
        db->gotoPortLists[1].count = c.tides;
        db->currentWindowId = FE_WIN_NONE;
        ASSERT_EQ(fe_OpenCurrentNavWindow(db, FE_WIN_NAV_GENERIC), KTX_SUCCESS);
        std::vector<int32_t> visited;
        // Cleared after the window is opened, so that the redraw bit checked below must come from
        // the walk itself.
        db->redrawRequestBits = 0;
        // The walk starts on the generic window, so the test for being back has to follow the
        // step. The limit of ten turns a cycle that never returns into a failed comparison instead
        // of an endless loop.
        do {
            ASSERT_EQ(fe_ProcessOnNavStatus(EV_NEXT_WINDOW, db), KTX_SUCCESS);
            visited.push_back(db->currentWindowId);
        } while (db->currentWindowId != FE_WIN_NAV_GENERIC && visited.size() < 10);
        EXPECT_EQ(visited, c.visited);
        EXPECT_NE(db->redrawRequestBits & REDRAW_REQ_ALWAYS, 0) << "the chart back in full";
        ASSERT_EQ(fe_CloseCurrentNavWindow(db), KTX_SUCCESS);
    }
    fe_ES_SetShowFlag(0);
}

TEST_F(MarineStatus, WindowsOutsideTheCycleOpenTripDataAfterTheGraph)
{
    pc_SetInt(db->settings, PC_TRIP_WINDOW, PCONST_ON);
    for (const int32_t previous : {FE_WIN_ELEVATION, FE_WIN_NAV_GENERIC}) {
        SCOPED_TRACE(previous);
        // The ids are written directly and no compass window is opened. From here previousWindowId
        // decides: after the elevation graph the event opens trip data, after the generic window
        // the current id stays as it was.
        db->currentWindowId = FE_WIN_COMPASS;
        db->previousWindowId = previous;
        ASSERT_EQ(fe_ProcessOnNavStatus(EV_NEXT_WINDOW, db), KTX_SUCCESS);
        EXPECT_EQ(db->currentWindowId, previous == FE_WIN_ELEVATION ? FE_WIN_TRIP : FE_WIN_COMPASS);
        // Only the trip window was really opened, so only that one has to be closed.
        if (db->currentWindowId == FE_WIN_TRIP) {
            ASSERT_EQ(fe_CloseCurrentNavWindow(db), KTX_SUCCESS);
        }
    }
}

TEST_F(MarineStatus, PlansNextWindowGoesFromTheSatellitesBackToThePlanWindow)
{
    // The trip word is on so that skipping trip data is shown to come from the plan status and not
    // from the setting.
    pc_SetInt(db->settings, PC_TRIP_WINDOW, PCONST_ON);
    db->status = FE_ST_PLAN;
    db->currentWindowId = FE_WIN_NONE;
    ASSERT_EQ(fe_OpenCurrentNavWindow(db, FE_WIN_SATELLITES), KTX_SUCCESS);
    ASSERT_EQ(db->currentWindowId, FE_WIN_SATELLITES);
    ASSERT_EQ(fe_ProcessOnPlanStatus(EV_NEXT_WINDOW, db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_PLAN_GENERIC) << "no trip data in PLAN, whatever its word";
    ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
}

TEST(MarineFilter, TheLimitedFilterFollowsARiseWithoutLimit)
{
    // For kind 3 the result is previous + (value - previous) / (1.5 * factor). From 2 to 9 with
    // factor 1 that is 2 + 7 / 1.5, about 6.67, and with factor 2 about 4.33; a fall from 4 to 1
    // gives 2. A factor of 0 returns the value itself instead of dividing by zero. Kind 1 passes
    // the value through, and kind 7 gives 0.
    const struct {
        double value, previous, factor;
        int32_t kind;
        double filtered;
    } cases[] = {
        {9.0, 2.0, 1.0, 3, 2.0 + 7.0 / 1.5},
        {9.0, 2.0, 2.0, 3, 2.0 + 7.0 / 3.0},
        {9.0, 2.0, 0.0, 3, 9.0},
        {1.0, 4.0, 1.0, 3, 4.0 - 3.0 / 1.5},
        {9.0, 2.0, 1.0, 1, 9.0},
        {9.0, 2.0, 1.0, 7, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(fe_Filter(c.value, c.previous, c.factor, c.kind), c.filtered)
            << c.value << " after " << c.previous << " kind " << c.kind << " factor " << c.factor;
    }
}

TEST_F(MarineStatus, TheZoomSubWindowShowsTheStoredRangeInEveryUnit)
{
    ASSERT_EQ(WN_WinCreate(&SetZoomWD, &SetZoomInfo), KTX_SUCCESS);
    const auto shown = [] {
        return std::stod(
            static_cast<const UpdFieldControl*>(SetZoomWD.widgetArrays[win_PositionOf(WK_UPD_FIELD)][0].control)->text);
    };
    const auto label = [] {
        return static_cast<const LabelControl*>(SetZoomWD.widgetArrays[win_PositionOf(WK_TEXT_LABEL)][0].control)->code;
    };
    // Taken before any unit is selected, so a label that followed the unit would differ from it in
    // at least one pass.
    const int32_t unitLabel = label();
    for (int32_t unit = 1; unit <= 4; ++unit) {
        SCOPED_TRACE(unit);
        ASSERT_EQ(fe_SetCurrentDistUnit(db, unit), KTX_SUCCESS);
        db->optEvent.dialogId = FE_DIALOG_SETUP_DISPLAY;
        pc_SetInt(db->settings, PC_OLD_EYES, PCONST_OFF);
        ASSERT_EQ(fe_OpenSubWindowSetup(db, 0.5), KTX_SUCCESS);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_SUBWINDOW);
        EXPECT_DOUBLE_EQ(shown(), 0.5);
        // A step of the edited range shows it halved for old eyes, still
        // unconverted.
        pc_SetInt(db->settings, PC_OLD_EYES, PCONST_ON);
        pc_SetDouble(db->settings, PC_ROTATION_LIMIT_EDIT, 4.0);
        // A copy, so that setting the direction leaves the event in db untouched.
        FeOptEvent option = db->optEvent;
        option.direction = 1;
        ASSERT_EQ(fe_ManageSubWindowSetup(db, &option), KTX_SUCCESS);
        // The expected number is read back after the step, so the check does not depend on the
        // step's size: a stored range of 6.0 would have to show as 3.0.
        EXPECT_DOUBLE_EQ(shown(), pc_GetDouble(db->settings, PC_ROTATION_LIMIT_EDIT) / 2.0);
        EXPECT_EQ(label(), unitLabel);
        ASSERT_EQ(fe_CloseSubWindowSetup(db, 0), KTX_SUCCESS);
    }
}

TEST_F(MarineStatus, TheCalibrationLabelNamesTheShipInChartModeOne)
{
    for (const int32_t mode : {FE_CHART_MODE_SEA, 2}) {
        db->chartMode = mode;
        ASSERT_EQ(fe_SetChartModeStatus(db), KTX_SUCCESS);
        // win_PositionOf turns a widget kind into its index in widgetArrays; the label checked is
        // the second language label of the window.
        const auto* labels = CalibDataWD.widgetArrays[win_PositionOf(WK_LANG_LABEL)];
        EXPECT_EQ(static_cast<const LabelControl*>(labels[1].control)->code, mode == FE_CHART_MODE_SEA ? 39 : 191);
    }
}

TEST_F(MarineStatus, TheCourseCellTakesTheAltitudesPlace)
{
    const struct {
        int32_t window;
        std::vector<WD*> cells;
    } cases[] = {
        {FE_WIN_NAV_GENERIC, {&VmgSogWD, &WindcorsWD, &WindtimeWD}},
        {FE_WIN_ALTITUDE_2, {&VmgSogWD, &WindcorsWD, &WindAltitWD}},
        {FE_WIN_ALTITUDE, {&VmgSogWD, &WindWptWD, &WindAltitWD}},
    };
    for (const auto& c : cases) {
        // Setting the id is enough, as the cells are chosen from currentWindowId and no window has
        // to be open.
        db->currentWindowId = c.window;
        // Emptied for each case, so pointers from the case before cannot satisfy the comparison,
        // which is by address and in order.
        WD* list[3] = {};
        ASSERT_EQ(fd_CurrDataWindowWidget(db, list, 3), KTX_SUCCESS);
        EXPECT_EQ(std::vector<WD*>(list, list + 3), c.cells) << c.window;
        EXPECT_NE(fd_CurrDataWindowWidget(db, list, 2), KTX_SUCCESS) << "a list of two is too short";
    }
}

TEST_F(MarineStatus, TheCoordinateWindowsWaitForStageTwelve)
{
    db->status = FE_ST_PLAN;
    db->currentWindowId = FE_WIN_PLAN_GENERIC;
    for (const int32_t stage : {11, 12}) {
        SCOPED_TRACE(stage);
        // Removing the windows first gives both stages the same start. At stage 11 the enable call
        // still reports success but leaves the status at 0; at 12 it becomes 1.
        ASSERT_EQ(fe_RemoveCoordsWindows(), KTX_SUCCESS);
        REDRAW_SetStatus(stage);
        ASSERT_EQ(fe_EnableCoordsWindows(db), KTX_SUCCESS);
        EXPECT_EQ(glCoordsWinStatus, stage == 12 ? 1 : 0);
    }
    // The windows' status is global and would outlast this test, so they are removed again.
    ASSERT_EQ(fe_RemoveCoordsWindows(), KTX_SUCCESS);
}

} // namespace
