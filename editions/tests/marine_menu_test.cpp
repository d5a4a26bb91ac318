// The marine main menu driven by its keys: the dispatch of the dialogs the
// edition has and has not, goto latitude/longitude beside the menu, the
// port-name search over the port list with its goto, the track item, the
// object information's wait on the marine ship stage, the markers list's
// confirmation and the program-mode window.
#include "frontend/info/tests/setup_fixture.h"

#include "editions/marine/gp_marine.h"

#include "frontend/info/fe_displaysetup.h"
#include "frontend/info/fe_findmenu.h"
#include "frontend/info/fe_gotoconfirm.h"
#include "frontend/info/fe_mainmenu.h"
#include "frontend/info/fe_mainmenu_internal.h"
#include "frontend/info/fe_ports_internal.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"
#include "frontend/features/fe_goto_windows.h"
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_status.h"

#include "ui/win_textfield.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Works the main menu through key presses, direct moves and select or leave calls, then checks
// which windows are shown, which dialog has the focus and which status remains. The link between
// the steps is db->optEvent: its dialogId names the dialog that receives the next event, so the
// order of moves in a test matters. ToItem opens the menu and walks to an item, and the tests go
// on from there. Port tests first fill the port list at positions worked out from the order of the
// names, which lets them recognise a goto's target by its coordinates.
constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;

class MarineMenu : public SetupTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetupTest::SetUp());
        // AddPorts only adds to the list, so it has to start out reset; the test without ports
        // relies on this too.
        ASSERT_EQ(gp_resetPortInfo(), KTX_SUCCESS);
        pc_SetInt(db->settings, PC_RECENT_PLACES, 0);
    }
    // A test that stops at a failed assertion can leave the menu open or a redraw pending, so both
    // are ended here, before the base fixture takes its own state down.
    void TearDown() override
    {
        fe_CloseMainMenuWin(db);
        REDRAW_SetFinished();
        SetupTest::TearDown();
    }
    static std::string ReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/reference"; }

    // The move goes to whichever dialog optEvent names at that moment. The same direction can
    // therefore change the item, enter a window or turn a letter, depending on where the focus is.
    void Move(int32_t direction)
    {
        db->optEvent.direction = direction;
        ASSERT_EQ(fe_GotoProcessMoveOptEvent(db, &db->optEvent), KTX_SUCCESS) << direction;
    }
    // The menu opened with the GOTO key (on item 1), then moved to an item
    // of the first row by right or of the second by up and then right.
    void ToItem(int32_t item)
    {
        ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
        // Items from 4 on are in the second row, which one step up from the opening item reaches.
        if (item >= 4) {
            ASSERT_NO_FATAL_FAILURE(Move(kUp));
        }
        // At most four steps are made, so an item that cannot be reached ends in the assertion
        // below and not in an endless loop. The remainder picks the direction: 7 % 4 is 3 and goes
        // right, 4 % 4 is 0 and goes left.
        for (int32_t i = 0; fe_GetCurrMainMenuItem() != item && i < 4; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(item % 4 >= 1 ? kRight : kLeft));
        }
        ASSERT_EQ(fe_GetCurrMainMenuItem(), item);
    }
    // Ports of the port list in name order, as a chart's directory holds
    // them, at positions by their place in that order.
    void AddPorts(std::vector<std::string> names)
    {
        // The names are sorted before they are numbered, so a port's index, its coordinates and
        // its place in ports_ all agree. The parameter is a copy, which leaves the caller's list
        // as it was.
        std::sort(names.begin(), names.end());
        for (size_t i = 0; i < names.size(); ++i) {
            PortInfoEntry entry{static_cast<int32_t>(i), {}, PortX(static_cast<int32_t>(i)), PortY(static_cast<int32_t>(i))};
            // A name too long for the entry is cut short and still ends in a zero byte.
            std::snprintf(entry.name, sizeof entry.name, "%s", names[i].c_str());
            ASSERT_EQ(gp_DataAddPortToList(&entry, 0, 0), KTX_SUCCESS);
        }
        ASSERT_EQ(gp_sortPortLists(), KTX_SUCCESS);
        ports_ = names;
    }
    // Each place in the order has its own position. The third of the sorted names, index 2, lies
    // 600 to the right of the ship's x and 300 above its y in value.
    int32_t PortX(int32_t i) const { return db->ship.x + 200 * (i + 1); }
    int32_t PortY(int32_t i) const { return db->ship.y + 100 * (i + 1); }
    int32_t PlaceOf(const std::string& name) const
    {
        // A name that was not added gives the size of the list, one past the last port, so callers
        // must pass the exact spelling given to AddPorts.
        return static_cast<int32_t>(std::find(ports_.begin(), ports_.end(), name) - ports_.begin());
    }
    static std::string Pattern()
    {
        // The extra character holds the closing zero byte.
        char pattern[FE_PATTERN_CHARS + 1];
        fe_GetPatternSelected(pattern);
        return pattern;
    }
    std::string RecentName(int32_t i) const
    {
        PcRecentPlace place;
        // When the place cannot be read the result is an empty string, and the unfilled place is
        // not touched.
        return fe_PCONST_GetRecentPlace(db->settings, GP_MARINE_PORTS, i, &place) ? place.name : "";
    }
    static const TextFieldControl& LatLonField(int32_t field)
    {
        // The widget array is chosen by kind first and by field second. The cast holds only
        // because that array is the one for text fields. Field 0 is the latitude and field 1 the
        // longitude.
        return *static_cast<const TextFieldControl*>(
            GotoLatLonObjWD.widgetArrays[win_PositionOf(WK_TEXT_FIELD)][field].control);
    }
    static void TypeDegrees(int32_t field, double degrees)
    {
        // The value goes straight into the field, so these tests do not depend on how single
        // digits are entered.
        WinValue value{.number = degrees};
        ASSERT_EQ(WN_TFSetValue(&GotoLatLonObjWD, field, &value, &scrfull), KTX_SUCCESS);
    }

    // Names in sorted order, as AddPorts left them; PlaceOf looks up the index here.
    std::vector<std::string> ports_;
};

// ---- Dispatch ----

TEST_F(MarineMenu, DialogsTheEditionHasNotAnswerUnknownAndChangeNothing)
{
    db->status = FE_ST_DIALOG;
    db->previousStatus = FE_ST_PLAN;
    for (int32_t id : {85, 86, 108, 109, 110, 111, 112, 113, 114, 115}) {
        SCOPED_TRACE(id);
        // The event gets distinct values that are not a fresh state, so a refused call that wrote
        // to any of them would be caught by the byte comparison with the copy.
        db->optEvent = FeOptEvent{id, 3, kDown, 2, 5, 0};
        const FeOptEvent before = db->optEvent;
        EXPECT_EQ(fe_GotoProcessMoveOptEvent(db, &db->optEvent), FE_ERR_ROUTE_OPERATION);
        EXPECT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), FE_ERR_ROUTE_OPERATION);
        EXPECT_EQ(fe_GotoProcessLeaveEvent(db, &db->optEvent, 1), FE_ERR_ROUTE_OPERATION);
        EXPECT_EQ(std::memcmp(&db->optEvent, &before, sizeof before), 0);
        EXPECT_EQ(db->status, FE_ST_DIALOG);
        EXPECT_FALSE(Shown(MainMenuWD));
    }
    // The display setup and chart details are the marine windows'; ids 5
    // and 6 take only a leave.
    using fe_goto::MenuHandler;
    // The handlers are compared as function pointers and not called. A null one means the dialog
    // has no handler for that kind of event.
    const struct {
        int32_t id;
        MenuHandler move, select, leave;
    } entries[] = {
        {58, fe_MoveOptOnSetupDisplayMainWin, fe_SelectOptOnSetupDisplayMainWin, fe_LeaveOptOnSetupDisplayMainWin},
        {64, fe_MoveOptOnChartDetailsWin, fe_SelectOptOnChartDetailsWin, fe_LeaveOptOnChartDetailsWin},
        {5, nullptr, nullptr, fe_goto::closeMainMenu},
        {6, nullptr, nullptr, fe_goto::closeMainMenu},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.id);
        const fe_goto::MenuEntry* entry = fe_goto::entryOf(e.id);
        // Has to be fatal, since the entry is dereferenced next.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->move, e.move);
        EXPECT_EQ(entry->select, e.select);
        EXPECT_EQ(entry->leave, e.leave);
    }
}

// ---- Goto latitude/longitude (item 3) ----

TEST_F(MarineMenu, LatLonOpensBesideTheMenuAndTakesTheFocusOnItsFirstDigit)
{
    db->cursor.latitude = 43.875;
    db->cursor.longitude = 10.25;
    ASSERT_NO_FATAL_FAILURE(ToItem(FE_MENU_LATLON));
    EXPECT_FALSE(Shown(SetupMainWD)) << "item 2's window closed on the way";
    ASSERT_TRUE(Shown(GotoLatLonObjWD));
    ASSERT_TRUE(Shown(HlpGotoLatLonObjWD));
    EXPECT_EQ(GotoLatLonObjWD.windowControl.x, 60);
    EXPECT_EQ(GotoLatLonObjWD.windowControl.y, 163);
    EXPECT_EQ(HlpGotoLatLonObjWD.windowControl.x, 60);
    EXPECT_EQ(HlpGotoLatLonObjWD.windowControl.y, 131);
    // Reaching the item only shows the window and its help. The focus stays on the menu until a
    // move down hands it over.
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    ASSERT_NO_FATAL_FAILURE(Picture("marine_menu_latlon", {&MainMenuWD, &GotoLatLonObjWD, &HlpGotoLatLonObjWD},
                                    ReferenceDir()));

    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_LATLON);
    EXPECT_EQ(db->optEvent.itemKind, 0);
    EXPECT_EQ(db->optEvent.itemIndex, 0);
    EXPECT_EQ(LatLonField(0).selected, 1);
    EXPECT_EQ(LatLonField(1).selected, 0);

    // Left at the first digit: the focus back on the menu, the window shown.
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    EXPECT_EQ(db->optEvent.itemKind, 7);
    EXPECT_EQ(LatLonField(0).selected, 0);
    EXPECT_TRUE(Shown(GotoLatLonObjWD));
    EXPECT_TRUE(Shown(MainMenuWD));
    // Moving on closes it before the next item's window opens.
    ASSERT_NO_FATAL_FAILURE(Move(kRight));
    EXPECT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_MARKERS);
    EXPECT_FALSE(Shown(GotoLatLonObjWD));
    EXPECT_FALSE(Shown(HlpGotoLatLonObjWD));
}

TEST_F(MarineMenu, LatLonConfirmedJumpsWithinItsLatitudesAndLeavesTheMenu)
{
    // A latitude outside -60 to 75 is brought to the nearer limit: 80 becomes 75 and -70 becomes
    // -60, while 44.25 is used as typed.
    const struct {
        double typed, used;
    } cases[] = {{80.0, 75.0}, {-70.0, -60.0}, {44.25, 44.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Confirming closes the menu, so each row has to open it and walk to the item again.
        ASSERT_NO_FATAL_FAILURE(ToItem(FE_MENU_LATLON));
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
        ASSERT_NO_FATAL_FAILURE(TypeDegrees(0, c.typed));
        ASSERT_NO_FATAL_FAILURE(TypeDegrees(1, 10.5));
        ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
        EXPECT_EQ(db->status, FE_ST_PLAN);
        // The tolerance of 1e-4 degrees is about 11 metres of latitude.
        EXPECT_NEAR(db->cursor.latitude, c.used, 1e-4);
        EXPECT_NEAR(db->cursor.longitude, 10.5, 1e-4);
        EXPECT_FALSE(Shown(MainMenuWD));
        EXPECT_FALSE(Shown(GotoLatLonObjWD));
    }
}

TEST_F(MarineMenu, LeavingLatLonReturnsToTheChart)
{
    for (const int32_t from : {FE_ST_PLAN, FE_ST_NAV}) {
        SCOPED_TRACE(from);
        // The status is set before the GOTO key is pressed, because the one in force at that
        // moment is the one the leave must restore.
        db->status = from;
        ASSERT_NO_FATAL_FAILURE(ToItem(FE_MENU_LATLON));
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        EXPECT_EQ(db->status, from);
        EXPECT_FALSE(Shown(MainMenuWD));
        EXPECT_FALSE(Shown(GotoLatLonObjWD));
        EXPECT_FALSE(Shown(HlpGotoLatLonObjWD));
        if (from == FE_ST_PLAN) {
            EXPECT_EQ(db->currentWindowId, FE_PLAN_GENERIC) << "the plan window is back";
        }
    }
}

TEST_F(MarineMenu, ARegainedFixLeavesLatLonForTheMenu)
{
    // Like the goto dialogs 3 to 7: the fix lost under the window and back,
    // the menu opens again on its first item.
    ASSERT_NO_FATAL_FAILURE(ToItem(FE_MENU_LATLON));
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_LATLON);
    // The loss and the return of the fix are written into db by hand: fixLost says it was gone,
    // and both fix states are good again when the transition is called.
    db->fixLost = 1;
    db->fixStatus = db->lastFixStatus = FE_FIX_OK;
    ASSERT_EQ(fe_SUB_NoFixToFixTransition(db), KTX_SUCCESS);
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    EXPECT_EQ(db->optEvent.itemKind, 2);
    EXPECT_FALSE(Shown(GotoLatLonObjWD));
    EXPECT_FALSE(Shown(HlpGotoLatLonObjWD));
    EXPECT_TRUE(Shown(MainMenuWD));
}

// ---- Port-name search (item 4) ----

TEST_F(MarineMenu, WithoutPortsThePortItemShowsTheMessageAndIgnoresDown)
{
    // The alarm table starts from its initial state so that the loop below sees only what this
    // test raised. The notice about missing ports is a window of its own and must not queue an
    // alarm.
    AlarmDescr = fe_InitialAlarmDescr;
    ASSERT_NO_FATAL_FAILURE(ToItem(FE_MENU_PORTS));
    ASSERT_TRUE(Shown(MessageWD));
    EXPECT_EQ(LangCode(&MessageWD, 0), 139);
    EXPECT_FALSE(Shown(NewPortsWD));
    for (size_t i = 0; i < std::size(AlarmDescr.entries); ++i) {
        EXPECT_NE(AlarmDescr.entries[i].state, FE_ALARM_PENDING) << "alarm " << i + 1;
    }
    // With ports in the list this move would enter the search; here the focus has to stay on the
    // menu.
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    EXPECT_TRUE(Shown(MessageWD));
    // Left from item 4, the first of its row, wraps round to item 7 at the other end.
    ASSERT_NO_FATAL_FAILURE(Move(kLeft));
    EXPECT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_TRACK);
    EXPECT_FALSE(Shown(MessageWD));
}

TEST_F(MarineMenu, ThePortSearchHandsTheFocusBackAndItsLeaveClosesTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(AddPorts({"Porto Vecchio", "Marina Chiara", "Cala del Faro"}));
    ASSERT_NO_FATAL_FAILURE(ToItem(FE_MENU_PORTS));
    ASSERT_TRUE(Shown(NewPortsWD));
    ASSERT_TRUE(Shown(PortNamesWD));
    EXPECT_EQ(NewPortsWD.windowControl.y, 213);
    EXPECT_EQ(NewPortsWD.windowControl.height, 50);
    EXPECT_EQ(PortNamesWD.windowControl.height, 214);
    EXPECT_FALSE(Shown(MessageWD));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU) << "the menu keeps the focus";

    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NEW_PORTS);
    // Up before a letter: back to the menu, the keyboard still shown.
    ASSERT_NO_FATAL_FAILURE(Move(kUp));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_MENU);
    EXPECT_TRUE(Shown(NewPortsWD));
    EXPECT_TRUE(Shown(MainMenuWD));
    // Leave, and clear, there close the whole menu.
    for (const int32_t key : {EV_LEAVE, EV_CLEAR}) {
        SCOPED_TRACE(key);
        // The first round finds the menu still open from the steps above. Its leave closes the
        // menu, so the second round has to open it again.
        if (!Shown(MainMenuWD)) {
            ASSERT_NO_FATAL_FAILURE(ToItem(FE_MENU_PORTS));
        }
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_NEW_PORTS);
        ASSERT_NO_FATAL_FAILURE(Run(key));
        EXPECT_FALSE(Shown(MainMenuWD));
        EXPECT_FALSE(Shown(NewPortsWD));
        EXPECT_FALSE(Shown(PortNamesWD));
        EXPECT_EQ(db->status, FE_ST_PLAN);
    }
}

TEST_F(MarineMenu, AChosenPortIsTheGotoTargetAndHeadsTheNewestNames)
{
    ASSERT_NO_FATAL_FAILURE(AddPorts({"Porto Vecchio", "Marina Chiara", "Cala del Faro", "Marina Piccola"}));
    // Plays one whole search: into the keyboard, right to the first letter, up until the wanted
    // letter stands there, select to pass to the list of names, then down to the row and enter.
    const auto choose = [this](char letter, int32_t downs, const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(ToItem(FE_MENU_PORTS));
        ASSERT_NO_FATAL_FAILURE(Move(kDown));
        ASSERT_NO_FATAL_FAILURE(Move(kRight));
        // Thirty steps are more than the alphabet needs. The limit ends the loop if the letter
        // never comes up, and the assertion after it reports that.
        for (int i = 0; i < 30 && Pattern() != std::string(1, letter); ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(kUp));
        }
        ASSERT_EQ(Pattern(), std::string(1, letter));
        ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
        ASSERT_EQ(db->optEvent.dialogId, FE_DIALOG_PORT_NAMES);
        for (int32_t i = 0; i < downs; ++i) {
            ASSERT_NO_FATAL_FAILURE(Move(kDown));
        }
        Sync();
        // The count is taken after a Sync and read again after another one, so that the increase
        // can be put down to the key press between them.
        const int before = backups_;
        ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
        Sync();
        EXPECT_GT(backups_, before) << "the newest names saved";
        EXPECT_FALSE(Shown(MainMenuWD));
        EXPECT_FALSE(Shown(NewPortsWD));
        EXPECT_FALSE(Shown(PortNamesWD));
        EXPECT_EQ(db->status, FE_ST_PLAN);
        const std::vector<NvMeterPos> route = Route();
        ASSERT_GE(route.size(), 2u) << "the goto from the ship to the port";
        // The last route point is the target. Its coordinates identify the port, since no two
        // ports in the list share a position.
        EXPECT_EQ(route.back().x, PortX(PlaceOf(name)));
        EXPECT_EQ(route.back().y, PortY(PlaceOf(name)));
        EXPECT_EQ(RecentName(0), name);
    };
    // "M": Marina Chiara, then Marina Piccola.
    ASSERT_NO_FATAL_FAILURE(choose('M', 1, "Marina Piccola"));
    // "Cala del Faro" is the only name under C, so no move down is needed.
    ASSERT_NO_FATAL_FAILURE(choose('C', 0, "Cala del Faro"));

    // Nothing typed: the newest names first.
    ASSERT_NO_FATAL_FAILURE(ToItem(FE_MENU_PORTS));
    // The latest choice comes first. The list shows each word with a capital, "Cala Del Faro",
    // while the stored recent name keeps the spelling it was added with.
    EXPECT_EQ(std::string(fe_ports::PortNamesStr[0]), "Cala Del Faro");
    EXPECT_EQ(std::string(fe_ports::PortNamesStr[1]), "Marina Piccola");
}

TEST_F(MarineMenu, ThePortSearchWithAPattern)
{
    ASSERT_NO_FATAL_FAILURE(AddPorts({"Porto Vecchio", "Marina Chiara", "Cala del Faro", "Marina Piccola",
                                      "Porto Azzurro", "Marina di Campo", "Portoferraio", "Marciana Marina",
                                      "Cavo", "Rio Marina", "Porto Santo Stefano", "Punta Ala"}));
    ASSERT_NO_FATAL_FAILURE(ToItem(FE_MENU_PORTS));
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    ASSERT_NO_FATAL_FAILURE(Move(kRight));
    for (int i = 0; i < 30 && Pattern() != "P"; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(kUp));
    }
    // Right goes on to the second letter and keeps the P, so the next loop waits for the two
    // letters together. Four of the names begin with "Po", while "Punta Ala" shares only the first
    // letter.
    ASSERT_NO_FATAL_FAILURE(Move(kRight));
    for (int i = 0; i < 30 && Pattern() != "PO"; ++i) {
        ASSERT_NO_FATAL_FAILURE(Move(kUp));
    }
    ASSERT_EQ(Pattern(), "PO");
    ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Move(kDown));
    // The names found are checked by this picture alone; no single row is compared.
    ASSERT_NO_FATAL_FAILURE(Picture("marine_port_search", {&MainMenuWD, &NewPortsWD, &PortNamesWD}, ReferenceDir()));
}

// ---- Items 7 and 1 ----

TEST_F(MarineMenu, TheTrackItemOpensOnlyTheTrackMenu)
{
    ASSERT_NO_FATAL_FAILURE(ToItem(FE_MENU_TRACK));
    EXPECT_TRUE(Shown(TrackMenuWD));
    EXPECT_FALSE(Shown(TrackGraphWD));
    ASSERT_NO_FATAL_FAILURE(Move(kLeft));
    EXPECT_FALSE(Shown(TrackMenuWD));
    EXPECT_TRUE(Shown(RouteMenuWD));
}

TEST_F(MarineMenu, ObjectInformationWaitsForTheMarineShipStage)
{
    // The two stages lie on either side of the limit: at 11 the selection is refused with a status
    // of its own, and from 12 it goes through.
    const struct {
        int32_t stage;
        KtxStatus result;
    } cases[] = {{11, 0x14000092u}, {12, KTX_SUCCESS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
        ASSERT_EQ(fe_GetCurrMainMenuItem(), FE_MENU_INFO);
        // The stage counts while a redraw is pending, so the test marks one pending before it sets
        // the stage.
        REDRAW_SetPending();
        REDRAW_SetStatus(c.stage);
        EXPECT_EQ(fe_SelectOptOnMenuWin(db, &db->optEvent), c.result);
        // The redraw is ended before the next row, which would otherwise press its GOTO key under
        // a redraw still pending.
        REDRAW_SetFinished();
        REDRAW_SetStatus(REDRAW_PHASE_TRACK);
        // The menu is gone in both rows, also where the information was refused.
        EXPECT_FALSE(Shown(MainMenuWD));
        fe_CloseMainMenuWin(db);
        ObjInfo_Close();
        db->status = FE_ST_PLAN;
    }
}

// ---- The confirmation ----

// The markers list's goto leaves the menu into the status it came from
// (with no marker in the list the goto then changes nothing); the saved
// logs' list does not exist.
TEST_F(MarineMenu, TheConfirmationReturnsToTheStatusTheMenuCameFrom)
{
    for (const int32_t from : {FE_ST_NAV, FE_ST_PLAN}) {
        SCOPED_TRACE(from);
        db->status = from;
        ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
        ASSERT_EQ(db->previousStatus, from);
        ASSERT_EQ(fe_OpenGotoConfirmWin(db, FE_CONFIRM_MARKERS), KTX_SUCCESS);
        fe_gotoconfirm::SelectedItem = 0;
        ASSERT_EQ(fe_SelectOptOnGotoConfirmWin(db, &db->optEvent), KTX_SUCCESS);
        EXPECT_EQ(db->status, from);
        EXPECT_FALSE(Shown(MainMenuWD));
        EXPECT_FALSE(Shown(GotoDelConfWD));
        // Back to PLAN, whichever status this round returned to, so that the menu is next opened
        // from a known one.
        db->status = FE_ST_PLAN;
    }
    ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
    ASSERT_EQ(fe_OpenGotoConfirmWin(db, FE_CONFIRM_LOGS), KTX_SUCCESS);
    // For the logs both answers report success and yet change nothing. The confirmation, the menu
    // and the dialog status all stay, which is why the window is closed by hand afterwards.
    for (const int32_t answer : {0, 1}) {
        fe_gotoconfirm::SelectedItem = answer;
        EXPECT_EQ(fe_SelectOptOnGotoConfirmWin(db, &db->optEvent), KTX_SUCCESS);
        EXPECT_TRUE(Shown(GotoDelConfWD));
        EXPECT_TRUE(Shown(MainMenuWD));
        EXPECT_EQ(db->status, FE_ST_DIALOG);
    }
    ASSERT_EQ(fe_CloseGotoConfirmWin(db), KTX_SUCCESS);
}

// ---- Program mode ----

TEST_F(MarineMenu, ProgramModeStartsOnTheMarineRowAndOffersTheOthers)
{
    ASSERT_EQ(fe_OpenSetupModeMainWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_SetFocusNavigModeMainWin(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_SETUP_MODE);
    EXPECT_EQ(Row(&SetupModeWD), 0);
    // Each row pairs a mode with its check file, its program and the warning that offers the
    // change. Until these are installed, choosing the row raises warning 76 instead.
    const struct {
        int32_t row;
        const char* check;
        const char* program;
        int32_t warning;
    } rows[] = {
        {1, "/mnt/NAND/SKI_check", "/mnt/UPDATE/K5_ski", FE_WARNING_TO_SKI},
        {2, "/mnt/NAND/HIKE_check", "/mnt/UPDATE/K5_hike", FE_WARNING_TO_HIKING},
        {3, "/mnt/NAND/RVX_check", "/mnt/NAND/rvx/K5_rvx", FE_WARNING_TO_ROAD},
    };
    // The round without programs must come first, because nothing in the test takes an installed
    // one away again.
    for (bool installed : {false, true}) {
        for (const auto& r : rows) {
            SCOPED_TRACE(r.row);
            if (installed) {
                Install(r.check, r.program);
            }
            // Cleared for each choice; otherwise a warning left pending by the row before could
            // satisfy the check.
            AlarmDescr = fe_InitialAlarmDescr;
            ASSERT_EQ(fe_setup::setRow(&SetupModeWD, r.row), KTX_SUCCESS);
            ASSERT_EQ(fe_SelectOptOnSetupModeWin(db, &db->optEvent), KTX_SUCCESS);
            EXPECT_TRUE(Pending(installed ? r.warning : 76));
            EXPECT_FALSE(Pending(FE_WARNING_TO_MARINE));
        }
    }
    // The marine row leaves without a warning.
    AlarmDescr = fe_InitialAlarmDescr;
    ASSERT_EQ(fe_setup::setRow(&SetupModeWD, 0), KTX_SUCCESS);
    ASSERT_EQ(fe_SelectOptOnSetupModeWin(db, &db->optEvent), KTX_SUCCESS);
    EXPECT_FALSE(Shown(SetupModeWD));
    // Entries count from 0 and alarm numbers from 1, hence the added one in the message.
    for (size_t i = 0; i < std::size(AlarmDescr.entries); ++i) {
        EXPECT_NE(AlarmDescr.entries[i].state, FE_ALARM_PENDING) << "alarm " << i + 1;
    }
}

} // namespace
