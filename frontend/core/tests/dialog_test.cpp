// The DIALOG status: the owners of the dialog ids and what each event does
// to the status, the new marker's select, the setup actions' settings, the
// rotation-range and time-offset sub-windows and the load-chart
// confirmation.
#include "frontend/core/tests/status_fixture.h"
#include "frontend/info/wm_ldcha.h"

#include "chart/popup/obj_info.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_task.h"

#include "chart/ch2_layer.h"
#include "chart/chart_neighbours.h"
#include "chart/cha.h"
#include "platform/ktx_task.h"
#include "ui/win_dispatch.h"
#include "ui/win_textfield.h"
#include "ui/win_updfield.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// Drives the status function with one dialog id and one event at a time. A test first calls Open,
// then Event, and reads the outcome from the record db and from the raw settings bytes. No key or
// window input is simulated; the option fields are written by hand.
class DialogTest : public StatusTest {
protected:
    // The base set-up comes first because it supplies db. The two sub-windows are created here
    // since Shown and TimeText look straight into their controls. A failed ASSERT ends this
    // function early, and gtest then skips the test body.
    void SetUp() override
    {
        StatusTest::SetUp();
        ASSERT_EQ(WN_WinCreate(&SetZoomWD, &SetZoomInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&LocTimeWD, &LocTimeInfo), KTX_SUCCESS);
        // The boxes a confirmed chart closes.
        ASSERT_EQ(ObjInfo_Init(), KTX_SUCCESS);
        ASSERT_EQ(Details_Init(), KTX_SUCCESS);
        // Taken after the base set-up, so the pointer refers to this test's own record. A status
        // of DIALOG with PLAN before it and a good fix is the state the tests below start from
        // unless they overwrite it.
        settings = db->settings;
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
        db->fixStatus = FE_FIX_OK;
    }
    void TearDown() override
    {
        // Closes a sub-window that a test left open, with 0 for "do not commit". It has to run
        // before the base tear-down, while db is still usable, because the window descriptors are
        // globals and outlive the test.
        fe_CloseSubWindowSetup(db, 0);
        StatusTest::TearDown();
    }

    // Puts the record into the state of an open dialog without opening a window. The other option
    // fields become 0, so anything a test wants in them has to be set afterwards. The previous
    // status is left as it was.
    void Open(int32_t id)
    {
        db->optEvent = FeOptEvent{id, 0, 0, 0, 0, 0};
        db->status = FE_ST_DIALOG;
    }
    // Stores the event in the record as well as passing it, so that a test can see it consumed:
    // db->event must be EV_NONE afterwards. The direction goes into the option event, which Open
    // zeroes, so Open comes first.
    KtxStatus Event(int32_t event, int32_t direction = 0)
    {
        db->optEvent.direction = direction;
        db->event = event;
        return fe_ProcessOnDialogStatus(event, db);
    }
    int32_t Setting(size_t offset) const { return pc_GetInt(settings, offset); }
    // Reads the number back from the text of the window's first update field, so the check covers
    // the formatting as well as the value. std::stod throws on text that does not begin with a
    // number, which fails the test.
    static double Shown(WD* w)
    {
        return std::stod(
            static_cast<const UpdFieldControl*>(w->widgetArrays[win_PositionOf(WK_UPD_FIELD)][0].control)->text);
    }
    // Returns a pointer into the control, not a copy. It shows the text of the moment, so call it
    // again after a move.
    static const char* TimeText()
    {
        return static_cast<const TextFieldControl*>(LocTimeWD.widgetArrays[win_PositionOf(WK_TEXT_FIELD)][0].control)
            ->text;
    }

    // Points at the record's settings; the fixture does not own them and must not free them.
    uint8_t* settings = nullptr;
};

// ---- The owners of the dialog ids ----

TEST(DialogTable, GotoSetAndMenusAreTheIdsOfTheGotoModule)
{
    // The 18 ids listed here and the 31 from 56 to 86 make 49 ids.
    std::set<int32_t> gotoSet = {3, 4, 5, 6, 7, 8, 9, 10, 21, 105, 108, 109, 110, 111, 112, 113, 114, 115};
    for (int32_t id = 56; id <= 86; ++id) {
        gotoSet.insert(id);
    }
    // Has to stay a subset of gotoSet: the menu flag is compared only inside that branch, so an id
    // listed here alone would go unchecked.
    const std::set<int32_t> menus = {3, 7, 56, 57, 69, 76, 81, 108, 113};
    // The gaps matter as much as the members: 94, 96 and 101 lie between owned ids and must be
    // found without an owner.
    const std::set<int32_t> own = {22, 23, 40, 41, 42, 43, 49, 50, 51, 52, 53, 87, 88, 89, 90,
                                   91, 92, 93, 95, 97, 98, 99, 100, 102, 103, 104, 106, 107};
    // Starts below 0 and runs past the highest owned id, 115, so that the lookup is also asked for
    // ids outside its range and must answer with null there.
    for (int32_t id = -1; id <= 130; ++id) {
        const FeDialogEntry* entry = fe_DialogEntryOf(id);
        if (gotoSet.count(id)) {
            ASSERT_NE(entry, nullptr) << id;
            EXPECT_TRUE(entry->gotoSet) << id;
            EXPECT_EQ(entry->menu, menus.count(id) == 1) << id;
        } else if (own.count(id)) {
            ASSERT_NE(entry, nullptr) << id;
            EXPECT_FALSE(entry->gotoSet) << id;
        } else {
            EXPECT_EQ(entry, nullptr) << id << " has no owner";
        }
    }
}

TEST(DialogTable, HandlersOfTheDirectlyDispatchedIds)
{
    // A null handler in a row is an expectation too: the dialog has no handler for that event. Id
    // 40 has no select, and the event test below shows that sending one still succeeds and changes
    // nothing.
    struct Case {
        int32_t id;
        FeDialogHandler move, select, leave;
    };
    const Case cases[] = {
        {22, fe_ProcessMarkerMoveOptEvent, fe_NewMarkerSelectOptEvent, fe_ProcessMarkerLeaveEvent},
        {23, fe_ProcessMarkerMoveOptEvent, fe_EditMarkerSelectOptEvent, fe_ProcessMarkerLeaveEvent},
        {40, fe_PortServMoveOptEvent, nullptr, fe_ProcessLeavePortServEvent},
        {42, tca_OperateOnTidePrediction, tca_ProcessDialogEvent, tca_ProcessLeaveTideCurrentEvent},
        {43, tca_ProcessSetDateMoveOptEvent, tca_ProcessSetDateSelectOptEvent, tca_ProcessLeaveSetDateEvent},
        {49, fe_ProcessSetChartModeMovOptEvent, nullptr, fe_ProcessLeaveSetChartModeEvent},
        {50, wm_LDCHA_MoveOptEvent, wm_LDCHA_SelectOptEvent, wm_LDCHA_ProcessLeaveEvent},
        {51, wm_LDCHA_MoveOptEvent, fe_LodiChartConfirm, fe_LodiChartAbort},
        {52, Battery_Saving_WinMenuMove, Battery_Saving_WinClose, Battery_Saving_WinClose},
        {87, wm_LDCHA_MoveOptEvent, nullptr, fe_CloseLoadChartInfo},
        {89, psg_RIDUDAPortMoveOptEvent, psg_GotoRIDUDAPort, psg_CloseRIDUDAMenu},
        {97, psg_RIDUDAPilotBookMoveEvt, psg_GotoSelectedHyperLink, psg_PilotBookProcessLeaveEvt},
        {104, fe_MoveOptOnMarkSpotWindow, fe_SelectOptOnMarkSpotWindow, fe_LeaveOptOnMarkSpotWindow},
        {106, fe_MoveOptOnSetAltitudeWin, fe_SelectOptOnSetAltitudeWin, fe_LeaveOptOnSetAltitudeWin},
        {107, nullptr, fe_SelectOptOnCompassCalibWin, fe_LeaveOptOnCompassCalibWin},
    };
    for (const Case& c : cases) {
        const FeDialogEntry* entry = fe_DialogEntryOf(c.id);
        // ASSERT rather than EXPECT, since the next lines dereference the entry.
        ASSERT_NE(entry, nullptr) << c.id;
        EXPECT_EQ(entry->move, c.move) << c.id;
        EXPECT_EQ(entry->select, c.select) << c.id;
        EXPECT_EQ(entry->leave, c.leave) << c.id;
    }
    // Only the lists have a clear handler.
    const std::pair<int32_t, FeDialogHandler> clears[] = {
        {67, fe_ClearOptEventOnPortsWin},       {71, fe_ClearOptOnRouteCurrenListWin},
        {72, fe_ClearOptOnRouteOldListWin},     {78, fe_ClearOptOnMarkerCurrenListWin},
        {79, fe_ClearOptOnMarkerOldListWin},    {83, fe_ClearOptOnTrackOldListWin},
        {111, fe_ClearOptOnLogOldListWin},
    };
    // The entries are used without a null check. The ids belong to the goto set, for which the
    // table test above demands an entry.
    for (const auto& [id, clear] : clears) {
        EXPECT_EQ(fe_DialogEntryOf(id)->clear, clear) << id;
    }
    // For id 68 just the presence of a clear handler is checked, not which one it is. Ids 69 and
    // 22, a menu and the marker, stand for the dialogs without one.
    EXPECT_NE(fe_DialogEntryOf(68)->clear, nullptr);
    EXPECT_EQ(fe_DialogEntryOf(69)->clear, nullptr);
    EXPECT_EQ(fe_DialogEntryOf(22)->clear, nullptr);
}

// ---- Events of the DIALOG status ----

TEST_F(DialogTest, EventsByIdLeaveTheStatusAsTheOwnerSays)
{
    // The last two numbers go together: where an event changes the status, the status left behind,
    // DIALOG, becomes the previous one; where it does not, the previous status stays PLAN.
    struct Case {
        int32_t id;
        int32_t event;
        int32_t status;   // afterwards
        int32_t previous;
        const char* what;
    };
    // The leave rows follow the menu flag. Ids 3 and 113 carry it, so a leave goes to the stored
    // previous status, PLAN. Ids 77 and 58 belong to the same goto set without the flag, so the
    // dialog status stays.
    const Case cases[] = {
        {11, EV_LEAVE, FE_ST_DIALOG, FE_ST_PLAN, "an id without owner: nothing"},
        {116, EV_MOVE_FORWARD, FE_ST_DIALOG, FE_ST_PLAN, "an id without owner: nothing"},
        {94, EV_SELECT, FE_ST_DIALOG, FE_ST_PLAN, "an id without owner: nothing"},
        {3, EV_LEAVE, FE_ST_PLAN, FE_ST_DIALOG, "the goto menu goes back from the menu"},
        {113, EV_LEAVE, FE_ST_PLAN, FE_ST_DIALOG, "the find menu goes back from the menu"},
        {77, EV_LEAVE, FE_ST_DIALOG, FE_ST_PLAN, "a sub-menu only checks the fix"},
        {58, EV_LEAVE, FE_ST_DIALOG, FE_ST_PLAN, "the display setup only checks the fix"},
        {56, EV_MOVE_BACK, FE_ST_DIALOG, FE_ST_PLAN, "a goto-set move"},
        {56, EV_SELECT, FE_ST_DIALOG, FE_ST_PLAN, "a goto-set select"},
        {40, EV_SELECT, FE_ST_DIALOG, FE_ST_PLAN, "port services have no select"},
        {22, EV_CLEAR, FE_ST_DIALOG, FE_ST_PLAN, "no clear on the marker"},
        {67, EV_CLEAR, FE_ST_DIALOG, FE_ST_PLAN, "the port search clears"},
        {1, EV_TO_PLAN, FE_ST_PLAN, FE_ST_DIALOG, "to PLAN"},
        {1, EV_TO_NAV, FE_ST_NAV, FE_ST_DIALOG, "to NAV"},
        {1, EV_DEMO, FE_ST_DIALOG, FE_ST_PLAN, "an event the status has no use for"},
    };
    for (const Case& c : cases) {
        Open(c.id);
        // Needed in each round because Open does not touch it. After the row for id 3 the previous
        // status is DIALOG, and the next menu leave would otherwise go back to DIALOG instead of
        // PLAN.
        db->previousStatus = FE_ST_PLAN;
        EXPECT_EQ(Event(c.event), KTX_SUCCESS) << c.what;
        EXPECT_EQ(db->status, c.status) << c.what;
        EXPECT_EQ(db->previousStatus, c.previous) << c.what;
        EXPECT_EQ(db->event, EV_NONE) << c.what << ": consumed";
    }
}

TEST_F(DialogTest, TheGpsStatusEventIsLeftToItsHandler)
{
    Open(56);
    // Differing present and previous states imitate an input that has just come back. The handler
    // must copy the present state over the previous one, so that the same change is not seen
    // again.
    db->inputStatus = FE_INPUT_PRESENT;
    db->previousInputStatus = FE_INPUT_LOST;
    EXPECT_EQ(Event(EV_FIX_ALARM), KTX_SUCCESS);
    EXPECT_EQ(db->event, EV_NONE) << "the GPS status check consumes it";
    EXPECT_EQ(db->previousInputStatus, FE_INPUT_PRESENT) << "and records the input state";
    EXPECT_EQ(db->status, FE_ST_DIALOG);
}

TEST_F(DialogTest, BackendDataUseTheChangedFlagsOnlyWithAFix)
{
    // An expected 0 means the flag was used and cleared; 1 means the new data still waits.
    struct Case {
        int32_t fix;
        int32_t window;
        int32_t positionAfter;
        int32_t tripAfter;
    };
    // A fix without time counts as a fix. In window 1 the position and speed are used but the trip
    // flag stays set, since that window does not show the trip; in window 13 all three are
    // cleared. Without a good fix window 13 makes no difference.
    const Case cases[] = {
        {FE_FIX_OK, 1, 0, 1},
        {FE_FIX_OK_NO_TIME, 13, 0, 0},   // the trip window shows the trip data
        {FE_FIX_NONE, 13, 1, 1},         // without a fix nothing is used
        {FE_FIX_BAD, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Open(58);
        db->fixStatus = c.fix;
        db->currentWindowId = c.window;
        // Raised again in each round, because a row with a fix clears them and the next row would
        // then pass or fail on old values.
        db->positionChanged = db->speedChanged = db->tripChanged = 1;
        ASSERT_EQ(Event(EV_BACKEND_DATA), KTX_SUCCESS);
        EXPECT_EQ(db->positionChanged, c.positionAfter) << c.fix;
        EXPECT_EQ(db->speedChanged, c.positionAfter) << c.fix;
        EXPECT_EQ(db->tripChanged, c.tripAfter) << c.fix << " " << c.window;
        EXPECT_EQ(db->status, FE_ST_DIALOG);
    }
}

TEST_F(DialogTest, TheSetupSubWindowCommitsTheEditedLimit)
{
    // The sub-window remembers the dialog it was opened from, so this has to be set before the
    // open. The close below is expected to bring back this same id.
    db->optEvent.dialogId = FE_DIALOG_SETUP_DISPLAY;
    pc_SetDouble(settings, PC_ROTATION_LIMIT_EDIT, 2.0);
    pc_SetInt(settings, PC_DISTANCE_UNIT, 1);
    // The value 2 asks for rotation on and opens the sub-window; nothing is switched on until the
    // close commits it. The value 1 turns rotation off without a window, as a later test shows.
    ASSERT_EQ(fe_SetChartRot(db, 2), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_SUBWINDOW);
    EXPECT_EQ(db->optEvent.itemKind, FE_ITEMS_SETUP);
    EXPECT_DOUBLE_EQ(Shown(&SetZoomWD), 2.0);

    // The goto module's move and select of dialog 21.
    FeOptEvent option = db->optEvent;
    option.direction = 1;
    ASSERT_EQ(fe_ManageSubWindowSetup(db, &option), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(pc_GetDouble(settings, PC_ROTATION_LIMIT_EDIT), 4.0);
    EXPECT_DOUBLE_EQ(Shown(&SetZoomWD), 4.0);
    EXPECT_DOUBLE_EQ(pc_GetDouble(settings, PC_ROTATION_LIMIT), 0.5) << "not in force before the close";
    // The second argument commits: rotation goes on and the edited 4.0 is copied into the limit in
    // force. With 0 the same call leaves rotation off.
    ASSERT_EQ(fe_CloseSubWindowSetup(db, 1), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_DISPLAY);
    EXPECT_EQ(Setting(PC_CHART_ROTATION), PCONST_ON);
    EXPECT_DOUBLE_EQ(pc_GetDouble(settings, PC_ROTATION_LIMIT), 4.0);

    // Its leave through the dispatch stays in the setup: no menu.
    Open(FE_DIALOG_SETUP_SUBWINDOW);
    ASSERT_EQ(Event(EV_LEAVE), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_DIALOG);
}

TEST_F(DialogTest, ALoadChartEventClosesTheDialogAndOpensTheLoadChartWindow)
{
    ListCharts(1);
    Open(FE_DIALOG_LOAD_CONFIRM);
    db->status = FE_ST_PLAN;   // as a dialog's leave gives it back
    db->optEvent.dialogId = 9;
    // Called directly and with the status at PLAN, because the load-chart event can arrive after
    // the dialog has already given the status back. The function must set DIALOG again and keep
    // PLAN as the status to return to.
    EXPECT_EQ(fe_ProcessOnDialogStatus(EV_LOAD_CHART, db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->previousStatus, FE_ST_PLAN);
}

TEST_F(DialogTest, BackFromAMenuToNavWithAFixStaysInNav)
{
    Open(FE_DIALOG_GOTO_MENU);
    db->previousStatus = FE_ST_NAV;
    db->fixStatus = FE_FIX_OK;
    // The leave goes to the stored previous status, NAV, and the good fix lets it stay there.
    ASSERT_EQ(Event(EV_LEAVE), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_NAV);
    EXPECT_EQ(db->previousStatus, FE_ST_DIALOG);
    // The no-fix check passes a status other than NAV, and NAV with a fix.
    db->status = FE_ST_PLAN;
    db->fixStatus = FE_FIX_NONE;
    EXPECT_EQ(fe_CheckForNoFixReceived(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_PLAN);
}

TEST_F(DialogTest, AnEnterHeldSinceTheNewMarkerOpenedIsNoSelect)
{
    // The loop below sets press times up to 80 ticks in the past. Waiting until the clock reads at
    // least 200 keeps that subtraction from wrapping below zero shortly after the start.
    while (KTX_Retrieve_Clock() < 200) {
        KTX_Sleep(5);
    }
    // A reference into the record, so the writes below are what the status function sees.
    FeKeyState& enter = db->keyInfo.keys[FE_KEY_ENTER];
    struct Case {
        uint32_t ticksAgo;
        int32_t selected;
    };
    // The clock runs on between setting the press time and the check, so the real age can be a
    // little more than the number given. That does no harm: 75 and 80 only move further into the
    // refused range, and 10 has ample room before it.
    for (const Case c : {Case{80, 0}, Case{75, 0}, Case{10, 1}}) {
        Open(FE_DIALOG_NEW_MARKER);
        // A global that a select which gets through sets to 1, so it has to be cleared before each
        // attempt.
        MarkWinOpen = 0;
        enter.state = FE_KEY_PRESSED;
        enter.pressTime = KTX_Retrieve_Clock() - c.ticksAgo;
        ASSERT_EQ(Event(EV_SELECT), KTX_SUCCESS);
        EXPECT_EQ(MarkWinOpen, c.selected) << c.ticksAgo << " ticks after the press";
        EXPECT_EQ(db->event, EV_NONE);
    }
    // A released ENTER selects (the marker goes to the plan cursor).
    Open(FE_DIALOG_NEW_MARKER);
    db->previousStatus = FE_ST_PLAN;
    MarkWinOpen = 0;
    // With a press time of 0 the age is at least 200 ticks, which would be refused for a pressed
    // key. That the select still goes through shows that the age counts only while the key is
    // down.
    enter.state = FE_KEY_RELEASED;
    enter.pressTime = 0;
    ASSERT_EQ(Event(EV_SELECT), KTX_SUCCESS);
    EXPECT_EQ(MarkWinOpen, 1);
}

// ---- Setup actions ----

TEST_F(DialogTest, SetupActionsStoreTheirValues)
{
    // The action is stored rather than run, because the loop must first overwrite the field it is
    // going to check. A row whose name starts with blanks repeats the action above it and looks at
    // a second field.
    struct Case {
        const char* what;
        std::function<KtxStatus()> action;
        size_t offset;
        int32_t stored;
    };
    // Binds a setter and its argument into a call without parameters. The inner lambda copies f
    // and v, since the parameters of the outer one are gone by the time the action runs.
    auto on = [this](KtxStatus (*f)(FrontEndDBase*, int32_t), int32_t v) { return [this, f, v] { return f(db, v); }; };
    // The argument is mostly a list position and not the stored value. For the names, position 0
    // stores 2 (on) and 1 stores 1 (off), but the maps and battery setters count differently: maps
    // 1 stores 1 for shown, battery 2 stores 2 for on. Check the row before reusing a pattern for
    // a new setter.
    const Case cases[] = {
        {"depth unit metres", on(fe_SetDepthUnit, 0), PC_DEPTH_UNIT, 1},
        {"  its system", on(fe_SetDepthUnit, 0), PC_DEPTH_SYSTEM, 2},
        {"depth unit feet", on(fe_SetDepthUnit, 1), PC_DEPTH_UNIT, 2},
        {"  its system", on(fe_SetDepthUnit, 1), PC_DEPTH_SYSTEM, 1},
        {"depth unit fathoms", on(fe_SetDepthUnit, 2), PC_DEPTH_UNIT, 3},
        {"  its system", on(fe_SetDepthUnit, 2), PC_DEPTH_SYSTEM, 1},
        {"GPS mode 0", on(fe_SetGpsMode, 0), PC_GPS_MODE, 2},
        {"GPS mode 1", on(fe_SetGpsMode, 1), PC_GPS_MODE, 1},
        {"GPS mode 2", on(fe_SetGpsMode, 2), PC_GPS_MODE, 3},
        {"colour mode 0", on(fe_SetMode, 0), PC_DISPLAY_MODE, 3},
        {"colour mode 1", on(fe_SetMode, 1), PC_DISPLAY_MODE, 1},
        {"colour mode 2", on(fe_SetMode, 2), PC_DISPLAY_MODE, 2},
        {"current distance unit 1", on(fe_SetCurrentDistUnit, 1), PC_DISTANCE_UNIT, 3},
        {"current distance unit 2", on(fe_SetCurrentDistUnit, 2), PC_DISTANCE_UNIT, 4},
        {"names off", on(fe_SetNames, 1), PC_NAMES, 1},
        {"names on", on(fe_SetNames, 0), PC_NAMES, 2},
        {"city names", on(fe_SetCityNames, 0), PC_CITY_NAMES, 2},
        {"over-zoom", on(fe_SetOverZoom, 5), PC_OVER_ZOOM, 1},
        {"light sectors", on(fe_SetLightSectors, 0), PC_LIGHT_SECTORS, 2},
        {"presentation", on(fe_SetPresentation, 1), PC_PRESENTATION, 1},
        {"soundings off", on(fe_SetSpotSounding, 1), PC_SOUNDINGS, 1},
        {"old eyes", on(fe_SetOldEyes, 0), PC_OLD_EYES, 2},
        {"screen amplifier", on(fe_SetScrAmp, 0), PC_SCREEN_AMPLIFIER, 2},
        {"maps shown", on(fe_SetDisplMaps, 1), PC_SHOW_MAPS, 1},
        {"maps hidden", on(fe_SetDisplMaps, 0), PC_SHOW_MAPS, 2},
        {"car navigator on: stays off", on(fe_SetCarNavigator, 0), PC_ROAD_NAVIGATION, 1},
        {"car navigator off", on(fe_SetCarNavigator, 1), PC_ROAD_NAVIGATION, 1},
        {"battery saving off", on(fe_SetBatterySaving, 1), PC_BATTERY_SAVING, 1},
        {"battery saving on", on(fe_SetBatterySaving, 2), PC_BATTERY_SAVING, 2},
        {"UTC", on(fe_SetTimeRef, 1), PC_TIME_REFERENCE, 1},
        {"magnetic", [this] { return fe_SetMagVar(settings, 1); }, PC_MAGVAR, 1},
        {"  switched", [this] { return fe_SetMagVar(settings, 1); }, PC_MAGVAR_SWITCHED, 1},
        {"true", [this] { return fe_SetMagVar(settings, 0); }, PC_MAGVAR, 2},
    };
    for (const Case& c : cases) {
        // No row expects 99, so a setter that returns success without writing its field is caught,
        // as is a value left over from the row before.
        pc_SetInt(settings, c.offset, 99);
        ASSERT_EQ(c.action(), KTX_SUCCESS) << c.what;
        EXPECT_EQ(Setting(c.offset), c.stored) << c.what;
    }
}

TEST_F(DialogTest, LanguagePositionsMapToCodes)
{
    // The index is the position in the list, the value the stored code. The two agree up to
    // position 5 and again at 8 and 10; positions 6, 7 and 9 give 9, 6 and 7. The order of the
    // list therefore cannot be changed without this mapping.
    const int32_t codes[] = {0, 1, 2, 3, 4, 5, 9, 6, 8, 7, 10};
    for (int32_t position = 0; position < 11; ++position) {
        ASSERT_EQ(fe_SetLanguage(settings, position), KTX_SUCCESS);
        EXPECT_EQ(Setting(PC_LANGUAGE), codes[position]) << position;
    }
    // Puts the first language back, as the loop ends with code 10 selected.
    ASSERT_EQ(fe_SetLanguage(settings, 0), KTX_SUCCESS);
}

TEST_F(DialogTest, UnitsFollowTheProgramModeAndTheDistanceUnit)
{
    // The three list positions store 1, 4 and 3; unit 2 cannot be reached from this list.
    const int32_t units[] = {1, 4, 3};
    for (int32_t mode : {1, 2}) {
        db->chartMode = mode;
        // The two program modes keep separate distance units. The other mode's field is filled
        // with 77, which no position stores, so a write to the wrong field shows up.
        const size_t field = mode == 1 ? PC_DISTANCE_UNIT_A : PC_DISTANCE_UNIT_B;
        const size_t other = mode == 1 ? PC_DISTANCE_UNIT_B : PC_DISTANCE_UNIT_A;
        pc_SetInt(settings, other, 77);
        for (int32_t value = 0; value < 3; ++value) {
            ASSERT_EQ(fe_SetDistUnit(db, value), KTX_SUCCESS);
            EXPECT_EQ(Setting(field), units[value]) << mode << " " << value;
            EXPECT_EQ(Setting(other), 77);
        }
    }
    // The speed unit is derived from the stored distance unit. Distance units 1 and 2 share speed
    // unit 1, so the distance unit cannot be worked out backwards from the speed.
    const std::pair<int32_t, int32_t> speeds[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3}};
    for (const auto& [distance, speed] : speeds) {
        pc_SetInt(settings, PC_DISTANCE_UNIT, distance);
        ASSERT_EQ(fe_SetSpeedUnit(db), KTX_SUCCESS);
        EXPECT_EQ(Setting(PC_SPEED_UNIT), speed) << distance;
        EXPECT_EQ(fe_GetCurrentDistUnit(db), distance);
    }
}

TEST_F(DialogTest, ValuesOutsideTheListsAreRefusedAndChangeNothing)
{
    const std::uint8_t before = settings[PC_DEPTH_UNIT];
    struct Case {
        const char* what;
        std::function<KtxStatus()> action;
        size_t offset;
    };
    // Each value lies just outside its list, one past the end or one before the start, which is
    // where a wrong bound check would show.
    const Case cases[] = {
        {"colour mode 3", [this] { return fe_SetMode(db, 3); }, PC_DISPLAY_MODE},
        {"GPS mode -1", [this] { return fe_SetGpsMode(db, -1); }, PC_GPS_MODE},
        {"distance unit 3", [this] { return fe_SetDistUnit(db, 3); }, PC_DISTANCE_UNIT_A},
        {"language 11", [this] { return fe_SetLanguage(settings, 11); }, PC_LANGUAGE},
        {"depth unit 3", [this] { return fe_SetDepthUnit(db, 3); }, PC_DEPTH_UNIT},
    };
    // Makes the distance setter aim at field A, the one its row compares.
    db->chartMode = 1;
    for (const Case& c : cases) {
        const int32_t was = Setting(c.offset);
        EXPECT_EQ(c.action(), FE_ERR_DIALOG_ID) << c.what;
        EXPECT_EQ(Setting(c.offset), was) << c.what;
    }
    EXPECT_EQ(settings[PC_DEPTH_UNIT], before);
    // The speed unit is known for distance units 1 to 4, so 5 is refused.
    pc_SetInt(settings, PC_DISTANCE_UNIT, 5);
    EXPECT_EQ(fe_SetSpeedUnit(db), FE_ERR_DIALOG_ID);
    // A stored depth unit outside 1-3 is refused as well; a listed value
    // mends it.
    pc_SetInt(settings, PC_DEPTH_UNIT, 7);
    EXPECT_EQ(fe_SetDepthUnit(db, 9), FE_ERR_DIALOG_ID);
    EXPECT_EQ(Setting(PC_DEPTH_UNIT), 7);
    EXPECT_EQ(fe_SetDepthUnit(db, 0), KTX_SUCCESS);
    EXPECT_EQ(Setting(PC_DEPTH_UNIT), 1);
}

TEST_F(DialogTest, ChartLayersAndTheRecordFollowTheDisplaySetup)
{
    MapContext* context = nullptr;
    // The layers are read from the chart family's own map context, so the test sees the effect on
    // the chart and not just the stored setting.
    fe_GetMapContext(&context, CHA_FAMILY_CHART);
    ASSERT_EQ(fe_SetNames(db, 1), KTX_SUCCESS);
    EXPECT_FALSE(ch2_IsLayerOn(context, 16));
    EXPECT_EQ(db->chartSettingsChanged, 1);
    ASSERT_EQ(fe_SetNames(db, 0), KTX_SUCCESS);
    EXPECT_TRUE(ch2_IsLayerOn(context, 16));
    ASSERT_EQ(fe_SetSpotSounding(db, 1), KTX_SUCCESS);
    EXPECT_FALSE(ch2_IsLayerOn(context, 140));

    ASSERT_EQ(fe_SetScrAmp(db, 1), KTX_SUCCESS);
    EXPECT_EQ(db->screenAmplifierState, 4);
    ASSERT_EQ(fe_SetScrAmp(db, 0), KTX_SUCCESS);
    EXPECT_EQ(db->screenAmplifierState, 1);

    // Hiding the maps asks for the outlines unless they are shown.
    db->chartOutlineShown = 0;
    ASSERT_EQ(fe_SetDisplMaps(db, 0), KTX_SUCCESS);
    EXPECT_EQ(db->displayMaps, 2);
    EXPECT_EQ(db->chartOutlineRequest, 1);
    db->chartOutlineShown = 1;
    ASSERT_EQ(fe_SetDisplMaps(db, 0), KTX_SUCCESS);
    EXPECT_EQ(db->chartOutlineRequest, 0);

    // Road names change only while a road switch is on.
    pc_SetInt(settings, 44, PCONST_OFF);
    pc_SetInt(settings, 48, PCONST_OFF);
    pc_SetInt(settings, PC_ROAD_NAMES, PCONST_ON);
    ASSERT_EQ(fe_SetRoadNames(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Setting(PC_ROAD_NAMES), PCONST_ON);
    pc_SetInt(settings, 48, PCONST_ON);
    ASSERT_EQ(fe_SetRoadNames(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Setting(PC_ROAD_NAMES), PCONST_OFF);

    // Old eyes toggle the record's word, and the chart symbols' size
    // follows at once.
    db->oldEyesChange = 1;
    ASSERT_EQ(fe_SetOldEyes(db, 0), KTX_SUCCESS);
    EXPECT_EQ(db->oldEyesChange, 2);
    EXPECT_EQ(fe_GetSymbolSize(), 2);
    ASSERT_EQ(fe_SetOldEyes(db, 1), KTX_SUCCESS);
    EXPECT_EQ(db->oldEyesChange, 1);
    EXPECT_EQ(fe_GetSymbolSize(), 1);

    // Battery saving on opens its window as dialog 52.
    ASSERT_EQ(fe_SetBatterySaving(db, 2), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_BATTERY_SAVING);
    EXPECT_EQ(db->optEvent.itemKind, FE_ITEMS_SETUP);
}

TEST_F(DialogTest, SymbolsAreLargeOnlyWithTheMagnifiedSetting)
{
    const struct {
        int32_t setting;
        int32_t size;
    } cases[] = {{1, 1}, {2, 2}, {0, 1}, {3, 1}, {-2, 1}};
    // The odd values 0, 3 and -2 stand for an unset or damaged setting and must fall back to the
    // normal size.
    for (const auto& c : cases) {
        pc_SetInt(settings, PC_OLD_EYES, c.setting);
        EXPECT_EQ(fe_GetSymbolSize(), c.size) << c.setting;
    }
}

TEST_F(DialogTest, ContoursByTheDepthUnit)
{
    MapContext* context = nullptr;
    fe_GetMapContext(&context, CHA_FAMILY_CHART);
    struct Case {
        int32_t unit;
        int32_t value;
        int depth;    // depth contour byte
        bool layer;   // layer 37
        int safety;   // safety contour byte
    };
    // The safety contour lies one step below the depth contour: for unit 1 and value 1 the depth
    // is 20 and the safety 10, which is the depth of value 2. Value 4 gives 0 and turns the layer
    // off. A value outside the list gives depth 255 with the layer on, and as safety the unit's
    // largest step: 20, 60 or 10.
    const Case cases[] = {
        {1, 1, 20, true, 10}, {1, 2, 10, true, 5},  {1, 3, 5, true, 2},  {1, 4, 0, false, 0}, {1, 9, 255, true, 20},
        {2, 1, 60, true, 30}, {2, 2, 30, true, 18}, {2, 3, 18, true, 6}, {2, 0, 255, true, 60},
        {3, 1, 10, true, 5},  {3, 2, 5, true, 2},   {3, 3, 2, true, 1},  {3, 4, 0, false, 0}, {3, 7, 255, true, 10},
    };
    for (const Case& c : cases) {
        pc_SetInt(settings, PC_DEPTH_UNIT, c.unit);
        ASSERT_EQ(fe_SetDepthContour(db, c.value), KTX_SUCCESS);
        ASSERT_EQ(fe_SetSafetyContour(db, c.value), KTX_SUCCESS);
        // Compared as single bytes, since a contour takes one byte of the settings.
        EXPECT_EQ(settings[PC_DEPTH_CONTOUR], c.depth) << c.unit << " " << c.value;
        EXPECT_EQ(ch2_IsLayerOn(context, 37) != 0, c.layer) << c.unit << " " << c.value;
        EXPECT_EQ(settings[PC_SAFETY_CONTOUR], c.safety) << c.unit << " " << c.value;
        EXPECT_EQ(db->safetyContour, c.safety);
    }
    // Another stored unit takes the value itself, 0 switching the layer off.
    pc_SetInt(settings, PC_DEPTH_UNIT, 6);
    ASSERT_EQ(fe_SetDepthContour(db, 12), KTX_SUCCESS);
    EXPECT_EQ(settings[PC_DEPTH_CONTOUR], 12);
    EXPECT_TRUE(ch2_IsLayerOn(context, 37));
    ASSERT_EQ(fe_SetDepthContour(db, 0), KTX_SUCCESS);
    EXPECT_FALSE(ch2_IsLayerOn(context, 37));
}

TEST_F(DialogTest, CalibrationOnWithoutAFixWarnsAndStaysOff)
{
    db->previousStatus = FE_ST_PLAN;
    db->fixStatus = FE_FIX_NONE;
    // Set beforehand so that the 0 checked below proves the settings were stored during the call.
    db->chartSettingsChanged = 1;
    // Goes in and comes out: 0 asks for calibration on, and the function changes it to 1 when it
    // refuses, so that the setup can show the real state.
    int32_t value = 0;
    ASSERT_EQ(fe_SetCalibration(db, &value), KTX_SUCCESS);
    EXPECT_EQ(value, 1) << "the setup shows it off";
    EXPECT_EQ(Setting(PC_CALIBRATION), PCONST_OFF);
    EXPECT_EQ(db->status, FE_ST_PLAN);
    EXPECT_EQ(db->chartSettingsChanged, 0) << "the settings were stored";
    EXPECT_EQ(db->fixStatus, FE_FIX_NONE);

    // With a fix the calibration starts.
    db->status = FE_ST_DIALOG;
    db->previousStatus = FE_ST_PLAN;
    db->fixStatus = FE_FIX_OK;
    value = 0;
    ASSERT_EQ(fe_SetCalibration(db, &value), KTX_SUCCESS);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(db->status, FE_ST_CALIB);
    EXPECT_EQ(db->fixStatus, FE_FIX_OK) << "restored after the blanked fields";
}

// ---- Sub-windows and the kilometre ladder ----

TEST(KilometreLadder, FirstStepNotAboveTheRange)
{
    // The step is chosen by the lower bound it reaches: 4096 still shows 8194, 4095 drops to 4096.
    // Below 0.5 the figures go on in metres, so the shown number jumps up: 0.5 shows 1, but 0.3
    // shows 500.
    const std::pair<double, double> cases[] = {
        {5000.0, 8194.0}, {4096.0, 8194.0}, {4095.0, 4096.0}, {1.0, 2.0},     {0.75, 1.0},
        {0.5, 1.0},       {0.3, 500.0},     {0.125, 250.0},   {0.0625, 125.0}, {0.03125, 60.0},
    };
    for (const auto& [range, shown] : cases) {
        double value = 0.0;
        ASSERT_EQ(fe_GetZoomRangeInKilometers(range, &value), KTX_SUCCESS) << range;
        EXPECT_DOUBLE_EQ(value, shown) << range;
    }
    double value = -1.0;
    // 0.03 is just under the lowest bound, 0.03125, so there is no step left and an error is
    // returned.
    EXPECT_EQ(fe_GetZoomRangeInKilometers(0.03, &value), FE_ERR_RANGE_TOO_SMALL);
}

TEST_F(DialogTest, RotationRangeHalvesAndDoublesWithinItsBounds)
{
    struct Case {
        double from;
        int32_t direction;
        double to;
    };
    // Direction 1 doubles and 2 halves; 3 and 5 change nothing. The bounds 0.03125 and 64 are
    // eleven doublings apart, and at a bound the value stays instead of failing.
    const Case cases[] = {
        {0.0625, 2, 0.03125}, {0.03125, 2, 0.03125}, {32.0, 1, 64.0}, {64.0, 1, 64.0}, {4.0, 3, 4.0}, {4.0, 5, 4.0},
    };
    pc_SetInt(settings, PC_DISTANCE_UNIT, 1);
    for (const Case& c : cases) {
        pc_SetDouble(settings, PC_ROTATION_LIMIT_EDIT, c.from);
        db->optEvent.dialogId = FE_DIALOG_SETUP_DISPLAY;
        ASSERT_EQ(fe_OpenSubWindowSetup(db, c.from), KTX_SUCCESS);
        FeOptEvent option = db->optEvent;
        option.direction = c.direction;
        ASSERT_EQ(fe_ManageSubWindowSetup(db, &option), KTX_SUCCESS);
        EXPECT_DOUBLE_EQ(pc_GetDouble(settings, PC_ROTATION_LIMIT_EDIT), c.to) << c.from << " " << c.direction;
        // Closing without a commit switches rotation off and returns to the display setup,
        // although the edited limit has changed.
        ASSERT_EQ(fe_CloseSubWindowSetup(db, 0), KTX_SUCCESS);
        EXPECT_EQ(Setting(PC_CHART_ROTATION), PCONST_OFF);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_DISPLAY);
    }
}

TEST_F(DialogTest, RotationRangeShownInKilometres)
{
    // 0.75 NM shows 1 km when the window opens.
    db->optEvent.dialogId = FE_DIALOG_SETUP_DISPLAY;
    pc_SetInt(settings, PC_DISTANCE_UNIT, 4);
    ASSERT_EQ(fe_OpenSubWindowSetup(db, 0.75), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(Shown(&SetZoomWD), 1.0);
    // Old eyes show the limit halved: 0.0625 halves to 0.03125, shown as
    // 0.015625, below the ladder; it shows its smallest step.
    pc_SetInt(settings, PC_OLD_EYES, PCONST_ON);
    // Traced: 0.0625 halves to 0.03125 in the edit field, and the display halves that again to
    // 0.015625. The ladder refuses it, and the window falls back to 60 instead of passing the
    // error on.
    pc_SetDouble(settings, PC_ROTATION_LIMIT_EDIT, 0.0625);
    FeOptEvent option = db->optEvent;
    option.direction = 2;
    ASSERT_EQ(fe_ManageSubWindowSetup(db, &option), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(Shown(&SetZoomWD), 60.0);
    option.direction = 1;
    pc_SetDouble(settings, PC_ROTATION_LIMIT_EDIT, 8.0);
    ASSERT_EQ(fe_ManageSubWindowSetup(db, &option), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(Shown(&SetZoomWD), 16.0) << "16 NM shown halved: 8 NM, 16 km";
    // Committed: rotation on with the edited limit in force.
    ASSERT_EQ(fe_CloseSubWindowSetup(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Setting(PC_CHART_ROTATION), PCONST_ON);
    // The halving for old eyes affects the display alone; the limit in force is the full edited
    // 16.
    EXPECT_DOUBLE_EQ(pc_GetDouble(settings, PC_ROTATION_LIMIT), 16.0);
    // Rotation off from the setup.
    ASSERT_EQ(fe_SetChartRot(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Setting(PC_CHART_ROTATION), PCONST_OFF);
}

TEST_F(DialogTest, TimeOffsetStepsByHalfHoursUpToTwelveHours)
{
    struct Case {
        double from;
        int32_t direction;
        double to;
    };
    // The numbers are hours, minutes and seconds written as HHMMSS, so a step has to carry at 60
    // minutes: 13000 (1:30) plus half an hour is 20000 (2:00), not 16000. The sign covers the
    // whole number, so -3000 is half an hour behind.
    const Case cases[] = {
        {113000.0, 1, 120000.0}, {120000.0, 1, 120000.0}, {-113000.0, 2, -120000.0},
        {-120000.0, 2, -120000.0}, {0.0, 2, -3000.0},      {-3000.0, 1, 0.0},
        {13000.0, 1, 20000.0},
    };
    for (const Case& c : cases) {
        pc_SetDouble(settings, PC_TIME_OFFSET, c.from);
        // The opening dialog decides which sub-window appears: the same open call gives the time
        // window from the units setup and the rotation range from the display setup.
        db->optEvent.dialogId = FE_DIALOG_SETUP_UNITS;
        ASSERT_EQ(fe_OpenSubWindowSetup(db, 100000.0), KTX_SUCCESS);
        EXPECT_STREQ(TimeText(), "10:00");
        FeOptEvent option = db->optEvent;
        option.direction = c.direction;
        ASSERT_EQ(fe_ManageSubWindowSetup(db, &option), KTX_SUCCESS);
        EXPECT_DOUBLE_EQ(pc_GetDouble(settings, PC_TIME_OFFSET), c.to) << c.from;
        const bool moved = c.to != c.from;
        // The shown time moves by the same half hour as the offset. At a bound both stay, so the
        // window cannot drift away from the stored offset.
        EXPECT_STREQ(TimeText(), !moved ? "10:00" : c.direction == 1 ? "10:30" : "09:30") << c.from;
        ASSERT_EQ(fe_CloseSubWindowSetup(db, 1), KTX_SUCCESS);
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_UNITS);
    }
}

TEST_F(DialogTest, LocalTimeTakesTheShipsTimeZone)
{
    // Zones are 15 degrees wide: 9.2 / 15 is about 0.6, which rounds to 1. The offset becomes
    // 10000 (1:00), and the GPS time 10:15 is shown as 11:15.
    db->ship.longitude = 9.2;   // zone +1
    db->gpsTime = 101500.0;
    db->optEvent.dialogId = FE_DIALOG_SETUP_UNITS;
    ASSERT_EQ(fe_SetTimeRef(db, 2), KTX_SUCCESS);
    EXPECT_EQ(Setting(PC_TIME_REFERENCE), PCONST_ON);
    EXPECT_DOUBLE_EQ(pc_GetDouble(settings, PC_TIME_OFFSET), 10000.0);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_SUBWINDOW);
    EXPECT_STREQ(TimeText(), "11:15");
    ASSERT_EQ(fe_CloseSubWindowSetup(db, 1), KTX_SUCCESS);
    // Going back to UTC must also clear the offset, or the old zone would still be stored.
    ASSERT_EQ(fe_SetTimeRef(db, 1), KTX_SUCCESS);
    EXPECT_DOUBLE_EQ(pc_GetDouble(settings, PC_TIME_OFFSET), 0.0);
}

// ---- Load-chart confirmation ----

TEST_F(DialogTest, LoadChartConfirmationReturns)
{
    // The others setup's table: load-chart item 4 at index 3.
    const int32_t items[] = {3, 1, 0, 4, 3, 7, 5};
    std::copy(std::begin(items), std::end(items), db->setupItems);
    ListCharts(1);
    ASSERT_EQ(fe_LodiChartSet(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CONFIRM);
    EXPECT_EQ(db->optEvent.itemKind, FE_ITEMS_LIST);
    ASSERT_EQ(Event(EV_SELECT), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_OTHERS);
    EXPECT_EQ(db->optEvent.itemIndex, 3);

    // Leaving returns to the chart information line.
    Open(FE_DIALOG_LOAD_CONFIRM);
    ASSERT_EQ(Event(EV_LEAVE), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_OTHERS);
    EXPECT_EQ(db->optEvent.itemKind, FE_ITEMS_LIST);
    EXPECT_EQ(db->optEvent.itemIndex, 2);

    // The open's results: success, a full chart set and fatal codes are
    // returned with the confirmation open; other failures abort it.
    struct Case {
        KtxStatus opened;
        bool returned;
    };
    const Case cases[] = {
        {KTX_SUCCESS, true},      {FE_LDCHA_NO_MORE_CHARTS, true}, {0x04000002u, true},
        {0x18000102u, false},     {0x1800011Fu, false},            {FE_CHART_FILE_ABSENT, false},
        {0x18000105u, false},
    };
    for (const Case& c : cases) {
        // An aborted round leaves the dialog id at the others setup, so the confirmation is set up
        // afresh each time.
        Open(FE_DIALOG_LOAD_CONFIRM);
        const KtxStatus result = fe_LodiChartOpened(db, c.opened);
        if (c.returned) {
            EXPECT_EQ(result, c.opened) << std::hex << c.opened;
            EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_LOAD_CONFIRM);
        } else {
            EXPECT_FALSE(ktx_IsFatal(result)) << std::hex << c.opened;
            EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_OTHERS) << std::hex << c.opened;
            EXPECT_EQ(db->optEvent.itemIndex, 2);
        }
    }
}

TEST(SetupItems, IndexOfAnIdentifier)
{
    // Three pairs after the count; the rest of the 16 words are zero and lie beyond it. Looking up
    // 10 must fail although the number is in the table, because it stands in the index half of a
    // pair.
    const int32_t table[16] = {3, 1, 10, 4, 11, 7, 12};
    EXPECT_EQ(fe_SetupGetTXIndexByID(table, 4), 11);
    EXPECT_EQ(fe_SetupGetTXIndexByID(table, 7), 12);
    EXPECT_EQ(fe_SetupGetTXIndexByID(table, 10), -1) << "an index is no identifier";
    EXPECT_EQ(fe_SetupGetTXIndexByID(table, 2), -1);
    uint8_t level = 0;
    // The level is changed in place: the next one after 0 is 3, and the previous one from there is
    // 0 again.
    fe_GetNextBackLightLevel(&level);
    EXPECT_EQ(level, 3);
    fe_GetPrevBackLightLevel(&level);
    EXPECT_EQ(level, 0);
}

} // namespace
