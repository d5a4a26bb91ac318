// The key tables of the statuses: what a prepared key means in ENTRY,
// STARTUP, DEMO, TUTORIAL, PLAN, NAV, DIALOG, MOB and CALIB.
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_warningkeys.h"

#include "backend/rtm.h"
#include "chart/cha.h"
#include "chart/chart_neighbours.h"
#include "platform/ktx_task.h"
#include "platform/nv.h"

#include <algorithm>
#include <initializer_list>

namespace {

// OptEvent directions.
constexpr int32_t kUp = 1;
constexpr int32_t kDown = 2;
constexpr int32_t kLeft = 3;
constexpr int32_t kRight = 4;
constexpr int32_t kZoomIn = 5;
constexpr int32_t kZoomOut = 6;
// Goes into db->cursorDirection, not into the OptEvent. cursorDirection() yields 2 to 9, so 1
// cannot be mistaken for a movement.
constexpr int32_t kCursorStop = 1;
// Dialogs the tables open or test.
constexpr int32_t kDialogNewMarker = 22;
constexpr int32_t kDialogEditMarker = 23;
constexpr int32_t kDialogNewWaypoint = 38;
constexpr int32_t kDialogDialogEnter = 39;
constexpr int32_t kDialogTides = 41;
constexpr int32_t kDialogCurrents = 42;
constexpr int32_t kDialogPortGuide = 88;
constexpr int32_t kDialogPhoto = 93;
constexpr int32_t kDialogRouteHelp = 102;
constexpr int32_t kDialogSpotRoute = 103;
constexpr int32_t kDialogSpotHelp = 104;
constexpr int32_t kDialogAllKeysUsed = 54;
constexpr int32_t kDialogNextOnPage = 15;
constexpr int32_t kGotoItems = 2;
constexpr int32_t kMarkerItems = 5;
// Warnings.
constexpr int32_t kWarningHomeMarker = 8;
constexpr int32_t kWarningSamePosition = 23;
constexpr int32_t kWarningNoServiceCharts = 31;
// Tested by value before ktx_IsFatal, because it leads to a warning rather than to an error.
constexpr KtxStatus kSamePosition = 0x14000096u;
// Windows.
constexpr int32_t kWinTripData = 13;
constexpr int32_t kWinGeneralInfo = 17;
constexpr int32_t kNearestKind = 200;
constexpr int32_t kPortGuideFamily = 3;
// Route-edit phases.
constexpr int32_t kPhaseChart = 1;
constexpr int32_t kPhaseAppending = 2;
constexpr int32_t kPhaseMoving = 3;
constexpr int32_t kPhaseInserting = 4;
// ENTER leads to this phase from those other than chart and appending; GOTO leads to
// kPhaseGotoEdit from moving and inserting.
constexpr int32_t kPhaseSearch = 6;
constexpr int32_t kPhaseGotoEdit = 8;
// Spot-search kinds.
constexpr int32_t kSpotNone = 1;

bool pressed(const FeKeyEvent* key) { return key->state == FE_KEY_PRESSED; }
bool press(const FeKeyEvent* key, int32_t index) { return key->key == index && pressed(key); }
bool diagonal(int32_t key) { return key >= FE_KEY_LEFT_UP && key <= FE_KEY_RIGHT_DOWN; }
bool in(int32_t value, std::initializer_list<int32_t> list)
{
    for (int32_t v : list) {
        if (v == value) {
            return true;
        }
    }
    return false;
}
bool between(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }
bool infoWindow(int32_t id) { return id == kWinTripData || between(id, 16, 19) || id == 28 || id == 29; }
// Adds window 15 to infoWindow. In PLAN the cursor keys and PAGE use this wider set, while the
// zoom keys use the narrower one and so still work in window 15.
bool planInfoWindow(int32_t id) { return id == kWinTripData || between(id, 15, 19) || id == 28 || id == 29; }
// Decides between NAV and PLAN wherever a key leaves for the chart. A fix without time is good
// enough.
bool hasFix(const FrontEndDBase* db) { return db->fixStatus == FE_FIX_OK || db->fixStatus == FE_FIX_OK_NO_TIME; }
bool cursorHeld(FrontEndDBase* db) { return fe_AreCursorKeyPressed(&db->keyInfo) != 0; }

// The usual way out of a table. The event travels in *event, while the result says only that the
// key is used up.
KtxStatus give(int32_t* event, int32_t value)
{
    *event = value;
    return FE_KEY_CONSUMED;
}

KtxStatus move(FrontEndDBase* db, int32_t* event, int32_t direction, int32_t value)
{
    db->optEvent.direction = direction;
    return give(event, value);
}

// Only fills the OptEvent and asks for EV_ACTION; no window is opened here. kind is passed by
// value, so a caller may hand in db->optEvent.itemKind to keep the present kind.
KtxStatus openDialog(FrontEndDBase* db, int32_t* event, int32_t dialog, int32_t kind)
{
    db->optEvent.dialogId = dialog;
    db->optEvent.itemKind = kind;
    db->optEvent.itemIndex = 0;
    db->optEvent.itemCount = 0;
    return give(event, EV_ACTION);
}

// Sets no event. Any non-fatal answer becomes FE_KEY_CONSUMED, so the key that raised the warning
// does nothing else.
KtxStatus warning(int32_t number)
{
    const KtxStatus result = fe_SetAlarmToShow(number);
    return ktx_IsFatal(result) ? result : FE_KEY_CONSUMED;
}

// These numbers are not the OptEvent directions: LEFT is 4 here but kLeft is 3. The default stands
// for RIGHT_DOWN, so callers must pass a cursor key, as both tables do by testing fe_IsCursorKey
// first.
int32_t cursorDirection(int32_t key)
{
    switch (key) {
    case FE_KEY_LEFT:
        return 4;
    case FE_KEY_RIGHT:
        return 5;
    case FE_KEY_UP:
        return 2;
    case FE_KEY_DOWN:
        return 3;
    case FE_KEY_LEFT_UP:
        return 6;
    case FE_KEY_LEFT_DOWN:
        return 7;
    case FE_KEY_RIGHT_UP:
        return 8;
    default:
        return 9;
    }
}

// The step of a held cursor key by the count of events it has been held.
int32_t cursorStep(int32_t held)
{
    // The speed rises in four stages: the 8th event still moves by 1, the 9th by 3, the 17th by 5
    // and the 25th by 12.
    if (held <= 8) {
        return 1;
    }
    if (held <= 16) {
        return 3;
    }
    return held <= 24 ? 5 : 12;
}

// Turns cursor keys into movement while one is held and into a stop when the last is let go. It
// has to see releases too, so the tables call it before they drop keys that are not pressed.
KtxStatus cursorMovement(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event, bool sendStopOnce)
{
    if (db->keyInfo.cursorKeyState == FE_KEY_PRESSED) {
        db->cursorDirection = cursorDirection(key->key);
        db->cursorStep = cursorStep(db->keyInfo.heldEvents);
        return give(event, EV_CURSOR_MOVE);
    }
    // One key was released but another is still down, so no stop is sent yet.
    if (cursorHeld(db)) {
        return FE_KEY_CONSUMED;
    }
    // PLAN asks for a single stop, so a release that finds the cursor already stopped sends
    // nothing. CALIB passes false and gets a stop event for each such release.
    if (sendStopOnce && db->cursorDirection == kCursorStop) {
        return FE_KEY_CONSUMED;
    }
    db->cursorDirection = kCursorStop;
    return give(event, EV_CURSOR_MOVE);
}

// The view goes to the start-up position of the settings page.
void viewToStartPosition(FrontEndDBase* db)
{
    // The settings hold metres. The position is converted so that the cursor's metre and degree
    // fields describe the same point.
    const NvMeterPos position = {pc_GetInt(db->settings, PC_STARTUP_X), pc_GetInt(db->settings, PC_STARTUP_Y)};
    NvGeoPos geo{};
    nv_MeterToDegr(&position, &geo);
    db->cursor.x = position.x;
    db->cursor.y = position.y;
    db->cursor.latitude = geo.lat;
    db->cursor.longitude = geo.lon;
    // The old phase has to be saved before it is overwritten on the next line.
    db->previousRouteEditPhase = db->routeEditPhase;
    db->routeEditPhase = kPhaseChart;
}

// Shared by PAGE and GOTO. With a fix NAV takes over; without one the cursor is first put at the
// stored position, so that PLAN has a place to show.
KtxStatus startupLeave(FrontEndDBase* db, int32_t* event)
{
    if (hasFix(db)) {
        return give(event, EV_TO_NAV);
    }
    viewToStartPosition(db);
    return give(event, EV_TO_PLAN);
}

// ENTER in PLAN on the chart, by the route-edit phase and the spot kind.
KtxStatus planEnterPress(FrontEndDBase* db, int32_t* event)
{
    const int32_t phase = db->routeEditPhase;
    // The position is checked before the phase changes. If it is refused, the warning appears and
    // the edit stays as it was, ready for another try.
    if (phase == kPhaseMoving || phase == kPhaseInserting) {
        const KtxStatus checked = fe_CheckNewWaypointPosition(KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data,
                                                              fe_GetEditedWaypoint(db), db->cursor.x, db->cursor.y);
        if (checked == kSamePosition) {
            return warning(kWarningSamePosition);
        }
        if (ktx_IsFatal(checked)) {
            return checked;
        }
    }
    // Keeps the phase it came from: ENTER while moving leaves previous 3 and current 6. The switch
    // below is therefore reached only in phases 1 and 2.
    if (phase != kPhaseChart && phase != kPhaseAppending) {
        db->previousRouteEditPhase = phase;
        db->routeEditPhase = kPhaseSearch;
        db->waypointSearchRestart = 1;
        return give(event, EV_ROUTE_EDIT);
    }
    // From here the kind of spot found under the cursor chooses the dialog, and most cases keep
    // the item kind already in the OptEvent.
    switch (db->spotSearchKind) {
    case 4:
        return openDialog(db, event, kDialogSpotRoute, db->optEvent.itemKind);
    case 5:
        return openDialog(db, event, kDialogRouteHelp, db->optEvent.itemKind);
    case 6:
        // Saved first, because openDialog overwrites dialogId.
        db->optEvent.previousId = db->optEvent.dialogId;
        return openDialog(db, event, kDialogSpotHelp, db->optEvent.itemKind);
    case 12:
        return openDialog(db, event, kDialogPhoto, db->optEvent.itemKind);
    case 8:
    case 9:
        // With its service charts missing, a spot gives only the warning and the dialog is not
        // requested. Otherwise kind 8 leads to the tides and 9 to the currents.
        if (fe_SpotServicesMissing(db, db->spotSearchKind)) {
            return warning(kWarningNoServiceCharts);
        }
        return openDialog(db, event, db->spotSearchKind == 8 ? kDialogTides : kDialogCurrents, db->optEvent.itemKind);
    case 7:
    case 13:
    case 15:
    case 16: {
        const FeSpotKinds& services = fe_PortServiceSpots;
        // These four kinds count only if fe_PortServiceSpots lists them. std::find returning the
        // end means not listed, and the key is swallowed.
        if (std::find(services.kinds, services.kinds + services.count, db->spotSearchKind) ==
            services.kinds + services.count) {
            return FE_KEY_CONSUMED;
        }
        if (fe_SpotServicesMissing(db, db->spotSearchKind)) {
            return warning(kWarningNoServiceCharts);
        }
        // A negative slot falls back to chart 0, and the modulo strips the family from the slot. A
        // slot equal to CHA_CHARTS gives chart 0, which is then looked up in family 3 at 3 *
        // CHA_CHARTS.
        const int32_t chart = QX2MapContext.header.slot < 0 ? 0 : QX2MapContext.header.slot % CHA_CHARTS;
        // The port guide needs its chart loaded; without it the same spot opens the port services,
        // with item kind 2 instead of 1.
        if (cha_IsChartLoaded(kPortGuideFamily * CHA_CHARTS + chart)) {
            return openDialog(db, event, kDialogPortGuide, 1);
        }
        return openDialog(db, event, FE_DIALOG_PORT_SERVICES, 2);
    }
    // No spot ends here too. In that case the press does nothing yet, and the release or a long
    // hold decides what ENTER means.
    default:
        return FE_KEY_CONSUMED;
    }
}

// Splits ENTER into press and release. On a free chart position a short press adds a waypoint at
// the release, while a long one has already been handled by fe_ControlClear.
KtxStatus planEnter(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    if (between(db->currentWindowId, 15, 19) || db->currentWindowId == 28 || db->currentWindowId == 29) {
        return FE_KEY_NOT_CONSUMED;
    }
    if (db->currentWindowId == kWinTripData) {
        return pressed(key) ? wm_ResetTripData(db) : FE_KEY_NOT_CONSUMED;
    }
    if (cursorHeld(db)) {
        return FE_KEY_NOT_CONSUMED;
    }
    if (!pressed(key)) {
        // Worked out before both flags are cleared. After a short press keyPress is still 1 and
        // dialog 38 is requested. After a hold that fe_ControlClear acted on it is 0, and the
        // release is merely consumed.
        const bool add = db->spotSearchKind == kSpotNone && keyPress == 1 && MarkWinOpen == 0;
        keyPress = 0;
        MarkWinOpen = 0;
        return add ? openDialog(db, event, kDialogNewWaypoint, kMarkerItems) : FE_KEY_CONSUMED;
    }
    // Only a press without a spot arms the release and the long hold. On a spot the press itself
    // has already chosen a dialog.
    if (db->spotSearchKind == kSpotNone) {
        keyPress = 1;
    }
    return planEnterPress(db, event);
}

// PAGE takes the first meaning that fits: the next information window, giving up a route edit,
// going to NAV, or, without a fix, showing the satellites in PLAN.
KtxStatus planPage(FrontEndDBase* db, int32_t* event)
{
    if (planInfoWindow(db->currentWindowId)) {
        return give(event, EV_NEXT_WINDOW);
    }
    if (cursorHeld(db)) {
        return FE_KEY_NOT_CONSUMED;
    }
    KtxStatus result = fe_CloseAbbrvAndPortPopups(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Spot kinds 4 and 5 are given up in the same way as a running edit, even when the phase is
    // already chart.
    if (db->routeEditPhase != kPhaseChart || db->spotSearchKind == 4 || db->spotSearchKind == 5) {
        result = fe_PrepareForRouteEditAbort(db, db->routeEditPhase);
        return ktx_IsFatal(result) ? result : give(event, EV_ROUTE_EDIT);
    }
    if (hasFix(db)) {
        db->previousRouteEditPhase = db->routeEditPhase;
        db->routeEditPhase = kPhaseChart;
        return give(event, EV_TO_NAV);
    }
    // Without a fix NAV is not entered. The windows are rebuilt step by step, each step running
    // only if none before it failed fatally, and the first fatal result is returned.
    result = fe_DisableCoordsWindows(db);
    if (!ktx_IsFatal(result)) {
        result = fe_CloseCurrentPlanWindow(db);
    }
    if (!ktx_IsFatal(result)) {
        // An open status bar takes its height from the chart area, so the rescaling has to be told
        // about it.
        result = fe_ShuttleRescaling(db, db->statusBarOpen ? FE_STATUS_BAR_HEIGHT : 0, 0);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_OpenSatellitesWindow(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_UpdatePlanGenericWindow(db, 1);
    }
    return ktx_IsFatal(result) ? result : FE_KEY_CONSUMED;
}

// The meaning of a zoom key depends wholly on the dialog. Only dialog 9 passes it on as a change
// of range; a dialog named in none of the tests below is left.
KtxStatus dialogZoom(int32_t key, FrontEndDBase* db, int32_t* event)
{
    const int32_t id = db->optEvent.dialogId;
    const bool zoomIn = key == FE_KEY_ZOOM_IN;
    const int32_t direction = zoomIn ? kZoomIn : kZoomOut;
    if (id == 5) {
        return move(db, event, direction, zoomIn ? EV_MOVE_FORWARD : EV_MOVE_BACK);
    }
    if (id == 9) {
        return fe_SUB_KeyChangeRange(key, db, event);
    }
    if (in(id, {49, 56, 87, 107}) || between(id, 57, 65)) {
        return give(event, EV_NONE);
    }
    // In these dialogs both zoom keys send EV_MOVE_FORWARD, and only the direction tells them
    // apart. ZOOM_OUT in dialog 28 gives direction 6 with EV_MOVE_FORWARD, whereas in dialog 89,
    // one of the pages, it gives direction 6 with EV_MOVE_BACK.
    const bool lists = in(id, {28, 35, 36, 37, 50, 51, 67, 68, 71, 72, 78, 79, 83, 111}) || between(id, 29, 33);
    const bool pages = in(id, {89, 90, 93, 95}) || between(id, 97, 100);
    if (lists || (zoomIn && pages)) {
        return move(db, event, direction, EV_MOVE_FORWARD);
    }
    if (pages) {
        return move(db, event, direction, EV_MOVE_BACK);
    }
    return give(event, EV_LEAVE);
}

// EV_SELECT is the rule; the cases are the dialogs that differ. Only presses arrive here, since
// the DIALOG table has dropped the releases.
KtxStatus dialogEnter(FrontEndDBase* db, int32_t* event)
{
    const int32_t id = db->optEvent.dialogId;
    if (in(id, {14, 40, 88})) {
        return give(event, EV_LEAVE);
    }
    switch (id) {
    // ENTER works like DOWN in this dialog, with the same direction and event.
    case 19:
        return move(db, event, kDown, EV_MOVE_FORWARD);
    case kDialogNewMarker:
        // The home marker is refused with a warning and no event, so the dialog is not left by
        // this key.
        return fe_HomeMarkerChosen(db) ? warning(kWarningHomeMarker) : give(event, EV_SELECT);
    case kDialogEditMarker: {
        int32_t state = 0;
        const KtxStatus result = fe_EditMarkerChanged(db, db->settings + PC_MARKER_INFO, &state);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // The check's answer picks the event: 1 leaves, 2 selects, 3 warns. state starts at 0, so
        // an answer that was not filled in ends as FE_ERR_BAD_VALUE rather than as a choice.
        switch (state) {
        case 1:
            return give(event, EV_LEAVE);
        case 2:
            return give(event, EV_SELECT);
        case 3:
            return warning(kWarningHomeMarker);
        default:
            return FE_ERR_BAD_VALUE;
        }
    }
    case kDialogDialogEnter:
        return give(event, EV_DIALOG_ENTER);
    case FE_DIALOG_CHART_MODE:
        return give(event, EV_NONE);
    case FE_DIALOG_LOAD_CHART:
    case 51:
        return give(event, EV_GOTO_OPTION);
    default:
        return give(event, EV_SELECT);
    }
}

// GOTO selects in the listed dialogs and leaves the others. For example, 60 lies in 56 to 86 and
// selects, 88 is in no range and leaves, and 93 is swallowed with EV_NONE.
KtxStatus dialogGoto(FrontEndDBase* db, int32_t* event)
{
    const int32_t id = db->optEvent.dialogId;
    if (id == FE_DIALOG_LOAD_CHART || id == 51) {
        return give(event, EV_GOTO_OPTION);
    }
    if (between(id, 3, 10) || id == 21 || between(id, 56, 86) || between(id, 89, 91) || id == 95 ||
        between(id, 97, 100) || id == 105 || between(id, 108, 115)) {
        return give(event, EV_SELECT);
    }
    if (in(id, {49, 93, 107})) {
        return give(event, EV_NONE);
    }
    return give(event, EV_LEAVE);
}

// The common coding; true when the table may go on.
bool common(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event, KtxStatus* result)
{
    *result = fe_SUB_KeyCommonCoding(key, db, event);
    // On false the table must return *result unchanged, since it may be a fatal code as well as a
    // consumed key.
    return *result == FE_KEY_NOT_CONSUMED;
}

} // namespace

// Most keys work only in the chart-loading dialog. There the arrows and zoom keys both step
// through the list, and direction records which key it was.
KtxStatus fe_KeyCodOnEntryStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    KtxStatus result;
    if (!common(key, db, event, &result)) {
        return result;
    }
    const int32_t id = db->optEvent.dialogId;
    const bool list = id == FE_DIALOG_LOAD_CHART;
    // Handled before the test for a press, so both states of this code clear the event.
    if (key->key == FE_KEY_OTHER) {
        return give(event, EV_NONE);
    }
    if (!pressed(key)) {
        return FE_KEY_NOT_CONSUMED;
    }
    switch (key->key) {
    case FE_KEY_ZOOM_IN:
        return list ? move(db, event, kZoomIn, EV_MOVE_FORWARD) : FE_KEY_NOT_CONSUMED;
    case FE_KEY_ZOOM_OUT:
        return list ? move(db, event, kZoomOut, EV_MOVE_BACK) : FE_KEY_NOT_CONSUMED;
    case FE_KEY_ENTER:
        return give(event, EV_SELECT);
    case FE_KEY_LEFT:
        return list ? move(db, event, kLeft, EV_MOVE_BACK) : FE_KEY_NOT_CONSUMED;
    // In the chart-mode dialog RIGHT moves on but LEFT does not. STARTUP accepts both.
    case FE_KEY_RIGHT:
        if (id == FE_DIALOG_CHART_MODE) {
            return give(event, EV_MOVE_FORWARD);
        }
        return list ? move(db, event, kRight, EV_MOVE_FORWARD) : FE_KEY_NOT_CONSUMED;
    case FE_KEY_UP:
        return list ? move(db, event, kUp, EV_MOVE_BACK) : FE_KEY_NOT_CONSUMED;
    case FE_KEY_DOWN:
        return list ? move(db, event, kDown, EV_MOVE_FORWARD) : FE_KEY_NOT_CONSUMED;
    case FE_KEY_PAGE:
        return give(event, id == FE_DIALOG_CHART_MODE || list ? EV_NEXT_WINDOW : EV_TO_STARTUP);
    case FE_KEY_GOTO:
        if (list) {
            return give(event, EV_NEXT_WINDOW);
        }
        // The demo can be started only while the warning window is the current one.
        return db->currentWindowId == FE_WIN_WARNING ? give(event, EV_DEMO) : FE_KEY_NOT_CONSUMED;
    default:
        return FE_KEY_NOT_CONSUMED;
    }
}

KtxStatus fe_KeyCodOnStartupStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    KtxStatus result;
    if (!common(key, db, event, &result)) {
        return result;
    }
    if (!pressed(key)) {
        return FE_KEY_NOT_CONSUMED;
    }
    const int32_t id = db->optEvent.dialogId;
    const bool list = id == FE_DIALOG_LOAD_CHART;
    const bool modes = id == FE_DIALOG_CHART_MODE;
    // Diagonal keys have no use here and are swallowed. The straight ones are decided below by
    // dialog.
    if (diagonal(key->key)) {
        return FE_KEY_CONSUMED;
    }
    switch (key->key) {
    case FE_KEY_ZOOM_IN:
        return list ? move(db, event, kZoomIn, EV_MOVE_FORWARD) : FE_KEY_NOT_CONSUMED;
    case FE_KEY_ZOOM_OUT:
        return list ? move(db, event, kZoomOut, EV_MOVE_BACK) : FE_KEY_NOT_CONSUMED;
    case FE_KEY_ENTER:
        return list ? give(event, EV_SELECT) : FE_KEY_NOT_CONSUMED;
    case FE_KEY_LEFT:
    case FE_KEY_RIGHT:
        return modes ? give(event, EV_MOVE_FORWARD) : FE_KEY_NOT_CONSUMED;
    case FE_KEY_UP:
        return list ? move(db, event, kUp, EV_MOVE_BACK) : FE_KEY_NOT_CONSUMED;
    case FE_KEY_DOWN:
        return list ? move(db, event, kDown, EV_MOVE_FORWARD) : FE_KEY_CONSUMED;
    case FE_KEY_PAGE:
        return modes || list ? give(event, EV_NEXT_WINDOW) : startupLeave(db, event);
    case FE_KEY_GOTO:
        // GOTO is refused while the chart mode is being chosen, so the OptEvent of that dialog is
        // not overwritten by the menu below.
        if (modes) {
            return give(event, EV_NONE);
        }
        // The menu is written into the OptEvent before leaving, so that it goes along with the
        // change to NAV or PLAN. PAGE leaves in the same way but without a menu.
        db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
        db->optEvent.itemKind = kGotoItems;
        db->optEvent.itemIndex = 0;
        db->optEvent.itemCount = 0;
        return startupLeave(db, event);
    default:
        return FE_KEY_NOT_CONSUMED;
    }
}

KtxStatus fe_KeyCodOnDemoStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    KtxStatus result;
    if (!common(key, db, event, &result)) {
        return result;
    }
    // A press of whichever key ends the demo, FE_KEY_OTHER included. PWR is left out and does not
    // end it.
    return pressed(key) && key->key != FE_KEY_PWR ? give(event, EV_LEAVE) : FE_KEY_NOT_CONSUMED;
}

KtxStatus fe_KeyCodOnTutorialStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    KtxStatus result;
    if (!common(key, db, event, &result)) {
        return result;
    }
    return press(key, FE_KEY_PAGE) ? give(event, EV_START) : FE_KEY_NOT_CONSUMED;
}

// Only the range can be changed. Every other key that passes the common coding is consumed with
// the event cleared, so no key of this table leaves MOB.
KtxStatus fe_KeyCodOnMobStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    KtxStatus result;
    if (!common(key, db, event, &result)) {
        return result;
    }
    *event = EV_NONE;
    if (press(key, FE_KEY_ZOOM_IN) || press(key, FE_KEY_ZOOM_OUT)) {
        return fe_SUB_KeyChangeRange(key->key, db, event);
    }
    return FE_KEY_CONSUMED;
}

KtxStatus fe_KeyCodOnCalibStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    KtxStatus result;
    if (!common(key, db, event, &result)) {
        return result;
    }
    // Comes before the test for a press, because the release of a cursor key has to produce the
    // stop.
    if (fe_IsCursorKey(key->key)) {
        return cursorMovement(key, db, event, false);
    }
    if (key->key == FE_KEY_OTHER) {
        return give(event, EV_NONE);
    }
    if (!pressed(key)) {
        return FE_KEY_NOT_CONSUMED;
    }
    switch (key->key) {
    case FE_KEY_ZOOM_IN:
    case FE_KEY_ZOOM_OUT:
        // While a cursor key is held, zoom and ENTER are ignored so that they cannot interrupt the
        // movement.
        return cursorHeld(db) ? FE_KEY_CONSUMED : fe_SUB_KeyChangeRange(key->key, db, event);
    case FE_KEY_ENTER:
        return cursorHeld(db) ? FE_KEY_NOT_CONSUMED : give(event, EV_SELECT);
    case FE_KEY_PAGE:
    case FE_KEY_GOTO:
        return give(event, EV_LEAVE);
    default:
        return FE_KEY_NOT_CONSUMED;
    }
}

KtxStatus fe_KeyCodOnNavStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    KtxStatus result;
    if (!common(key, db, event, &result)) {
        return result;
    }
    const int32_t window = db->currentWindowId;
    const bool info = infoWindow(window);
    if (key->key == FE_KEY_OTHER) {
        return give(event, EV_NONE);
    }
    // Tested ahead of the general ENTER case, which turns away all information windows, and the
    // trip data window is one of them.
    if (key->key == FE_KEY_ENTER && window == kWinTripData) {
        result = wm_ResetTripData(db);
        return ktx_IsFatal(result) ? result : FE_KEY_CONSUMED;
    }
    if (fe_IsCursorKey(key->key)) {
        if (info) {
            return FE_KEY_NOT_CONSUMED;
        }
        if (!pressed(key)) {
            return FE_KEY_CONSUMED;
        }
        // The press only changes to PLAN and does not move the cursor. With the direction set to
        // stop, a release that PLAN sees next sends no needless EV_CURSOR_MOVE.
        db->cursorDirection = kCursorStop;
        return give(event, EV_TO_PLAN);
    }
    if (!pressed(key)) {
        return FE_KEY_NOT_CONSUMED;
    }
    switch (key->key) {
    case FE_KEY_ZOOM_IN:
    case FE_KEY_ZOOM_OUT:
        return info ? FE_KEY_NOT_CONSUMED : fe_SUB_KeyChangeRange(key->key, db, event);
    case FE_KEY_ENTER: {
        if (info) {
            return FE_KEY_NOT_CONSUMED;
        }
        int32_t allowed = 0;
        result = fe_CheckInsertMark(db, &allowed);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Opens the same dialog 22 with item kind 5 as a long ENTER in PLAN. If a marker is not
        // allowed, the key is simply consumed.
        return allowed == 1 ? openDialog(db, event, kDialogNewMarker, kMarkerItems) : FE_KEY_CONSUMED;
    }
    case FE_KEY_PAGE:
        return give(event, EV_NEXT_WINDOW);
    case FE_KEY_GOTO:
        // With services listed in the general information window, GOTO skips the menu and goes
        // straight to the first service of kind 200. The index must be in the OptEvent before the
        // call that uses it.
        if (window == kWinGeneralInfo && fe_GNServicesListed(db)) {
            db->optEvent.itemIndex = fe_GNFirstServiceOfKind(kNearestKind);
            result = fe_GotoNearestSelectOptEvent(db, &db->optEvent);
            return ktx_IsFatal(result) ? result : give(event, EV_NONE);
        }
        return openDialog(db, event, FE_DIALOG_GOTO_MENU, kGotoItems);
    default:
        return FE_KEY_NOT_CONSUMED;
    }
}

KtxStatus fe_KeyCodOnPlanStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    *event = EV_NONE;
    KtxStatus result;
    // *event was set to EV_NONE just above because the common coding compares it with EV_TO_PLAN.
    // A stale value could be taken for a request.
    if (!common(key, db, event, &result)) {
        return result;
    }
    const int32_t window = db->currentWindowId;
    if (fe_IsCursorKey(key->key)) {
        // Releases are passed on as well, since the single stop event depends on them. In an
        // information window, including 15, the cursor stays put.
        return planInfoWindow(window) ? FE_KEY_CONSUMED : cursorMovement(key, db, event, true);
    }
    switch (key->key) {
    case FE_KEY_OTHER:
        return FE_KEY_CONSUMED;
    case FE_KEY_ENTER:
        return planEnter(key, db, event);
    case FE_KEY_ZOOM_IN:
    case FE_KEY_ZOOM_OUT:
        if (pressed(key) && !infoWindow(window) && !cursorHeld(db)) {
            return fe_SUB_KeyChangeRange(key->key, db, event);
        }
        return FE_KEY_NOT_CONSUMED;
    case FE_KEY_PAGE:
        return pressed(key) ? planPage(db, event) : FE_KEY_NOT_CONSUMED;
    case FE_KEY_GOTO: {
        const int32_t phase = db->routeEditPhase;
        // GOTO works only in phases 1 to 4. In the search phase 6 and in phase 8, which GOTO
        // itself sets, it has no effect.
        if (!pressed(key) || cursorHeld(db) || !between(phase, kPhaseChart, kPhaseInserting)) {
            return FE_KEY_NOT_CONSUMED;
        }
        // While a waypoint is being moved or inserted the menu is not opened directly: phase 3
        // becomes the previous one, 8 the current one, and EV_ROUTE_EDIT carries on from there.
        // Chart and appending go straight to the menu.
        if (phase == kPhaseMoving || phase == kPhaseInserting) {
            db->previousRouteEditPhase = phase;
            db->routeEditPhase = kPhaseGotoEdit;
            return give(event, EV_ROUTE_EDIT);
        }
        return openDialog(db, event, FE_DIALOG_GOTO_MENU, kGotoItems);
    }
    default:
        return FE_KEY_NOT_CONSUMED;
    }
}

// The order of the tests matters: dialog 54, FE_KEY_OTHER and the diagonals are settled for press
// and release alike, and only then are the remaining releases dropped.
KtxStatus fe_KeyCodOnDialogStatus(const FeKeyEvent* key, FrontEndDBase* db, int32_t* event)
{
    KtxStatus result;
    if (!common(key, db, event, &result)) {
        return result;
    }
    const int32_t id = db->optEvent.dialogId;
    // This dialog swallows every key but PAGE, whose press falls through to the switch and leaves
    // it.
    if (id == kDialogAllKeysUsed && key->key != FE_KEY_PAGE) {
        return give(event, EV_NONE);
    }
    if (key->key == FE_KEY_OTHER) {
        return give(event, EV_NONE);
    }
    if (diagonal(key->key)) {
        return FE_KEY_CONSUMED;
    }
    if (!pressed(key)) {
        return FE_KEY_NOT_CONSUMED;
    }
    switch (key->key) {
    case FE_KEY_ZOOM_IN:
    case FE_KEY_ZOOM_OUT:
        return dialogZoom(key->key, db, event);
    case FE_KEY_ENTER:
        return dialogEnter(db, event);
    case FE_KEY_LEFT:
    case FE_KEY_RIGHT:
        // Dialog 21 is left by LEFT and RIGHT, and dialog 20 by UP and DOWN. The other pair of
        // arrows still moves inside each of them.
        if (id == 21) {
            return give(event, EV_LEAVE);
        }
        if (id == 100 || id == 107) {
            return give(event, EV_NONE);
        }
        return key->key == FE_KEY_LEFT ? move(db, event, kLeft, EV_MOVE_BACK) : move(db, event, kRight, EV_MOVE_FORWARD);
    case FE_KEY_UP:
    case FE_KEY_DOWN:
        if (id == FE_DIALOG_CHART_MODE || id == 107) {
            return give(event, EV_NONE);
        }
        if (id == 20) {
            return give(event, EV_LEAVE);
        }
        return key->key == FE_KEY_UP ? move(db, event, kUp, EV_MOVE_BACK) : move(db, event, kDown, EV_MOVE_FORWARD);
    case FE_KEY_PAGE:
        // lastReleasedKey changes only on a release, so at this press it names the key used
        // before. PAGE twice in a row goes back to the chart, whereas ENTER followed by PAGE only
        // leaves the dialog. NAV is chosen only if it was the previous status and there is still a
        // fix.
        if (id == kDialogNextOnPage && db->keyInfo.lastReleasedKey == FE_KEY_PAGE) {
            return give(event, db->previousStatus == FE_ST_NAV && hasFix(db) ? EV_TO_NAV : EV_TO_PLAN);
        }
        return give(event, EV_LEAVE);
    case FE_KEY_GOTO:
        return dialogGoto(db, event);
    default:
        return FE_KEY_NOT_CONSUMED;
    }
}
