// The statuses from power-on to the chart: VOID (the first event sends the
// start-up commands), ENTRY (the start-up warning and the chart-mode
// question) and STARTUP (the satellites page until a fix or a key).
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_task.h"
#include "frontend/core/fe_utils.h"

#include "backend/ne_messages.h"
#include "backend/rtm.h"
#include "chart/popup/chart_popups.h"
#include "chart/chart_neighbours.h"
#include "platform/ktx_task.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

constexpr int32_t kRouteRestore = 3;
constexpr int32_t kRouteKindEdit = 1;
constexpr int32_t kRouteCopyGotoNearest = 5;
constexpr int32_t kPointMessage = 1;
constexpr int32_t kTargetMessage = 6;
constexpr int32_t kNavigateToTarget = 3;
constexpr int32_t kPlanWindowKind = 2;
constexpr int32_t kRangeMode = 4;
constexpr double kStartRange = 512.0;
// A fix takes STARTUP on to NAV only when more than this many clock ticks have passed since
// statusTime, so the satellites page stays up for a minimum time even if the fix is already there.
constexpr uint32_t kStartupWaitTicks = 200;
constexpr int32_t kChartModeLand = 2;
// Chart-mode statuses.
constexpr int32_t kModeFits = 1;
constexpr int32_t kModeFlip = 2;
constexpr int32_t kModeAsk = 3;

int32_t WarningWinCreated;

// Takes the event before its handler runs, so that an event the handler itself leaves in db->event
// is not wiped afterwards. Callers that go on to a handler ignore the result; the default branches
// return it as their own.
KtxStatus consumed(FrontEndDBase* db)
{
    db->event = EV_NONE;
    return KTX_SUCCESS;
}

int32_t setting(const FrontEndDBase* db, size_t offset) { return pc_GetInt(db->settings, offset); }

// The parameter block is exactly four bytes with the word at offset 0, so this helper suits only
// commands that take a single 32-bit value.
KtxStatus sendWord(int32_t code, int32_t word)
{
    uint8_t parameters[4];
    ne_Write<int32_t>(parameters, 0, word);
    return fe_SendCommand(code, parameters, sizeof parameters);
}

// The commands go out in a fixed order and stop at the first fatal result, which is returned. The
// variation mode is therefore sent only when start-up, NMEA and position trim all went through.
KtxStatus startupCommands(const FrontEndDBase* db)
{
    KtxStatus result = sendWord(NE_CMD_STARTUP, 1);
    if (!ktx_IsFatal(result)) {
        result = sendWord(NE_CMD_NMEA_IO_ENABLE, 1);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_SendPositionTrim(db->settings);
    }
    if (!ktx_IsFatal(result)) {
        int32_t mode = NE_VARIATION_GPS;
        // PC_MAGVAR is tested first and wins: with both settings on the mode is NE_VARIATION_TRUE,
        // with only PC_MAGVAR_SWITCHED on it is NE_VARIATION_MANUAL, and with neither it stays at
        // the GPS variation.
        if (setting(db, PC_MAGVAR) == PCONST_ON) {
            mode = NE_VARIATION_TRUE;
        } else if (setting(db, PC_MAGVAR_SWITCHED) == PCONST_ON) {
            mode = NE_VARIATION_MANUAL;
        }
        result = sendWord(NE_CMD_MAGVAR_MODE, mode);
    }
    return result;
}

// A route of two points or more goes to the engine point by point, with
// point 1 as the target.
KtxStatus sendRestoredRoute(FrontEndDBase* db)
{
    void* page = KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data;
    int16_t count = 0;
    KtxStatus result = rtm_GetCountOfLine(page, &count);
    // An empty route or a single point is not an error: the non-fatal result goes back, nothing is
    // sent, and targetPoint and navigationMode keep their values.
    if (ktx_IsFatal(result) || count < 2) {
        return result;
    }
    // Points are sent by index from 0. A route of three points gives point messages for 0, 1 and
    // 2, then one target message for index 1.
    for (int32_t i = 0; i < count && !ktx_IsFatal(result); ++i) {
        uint32_t handle = 0;
        result = rtm_SHSI_GetPointHandle(page, i, &handle);
        if (!ktx_IsFatal(result)) {
            result = fe_CommunicateRouteEditToBackend(handle, i, kPointMessage);
        }
    }
    uint32_t target = 0;
    if (!ktx_IsFatal(result)) {
        // Indexes start at 0, so this is the second point of the route; the check for at least two
        // points above guarantees that it exists.
        result = rtm_SHSI_GetPointHandle(page, 1, &target);
    }
    if (!ktx_IsFatal(result)) {
        db->targetPoint = target;
        result = fe_CommunicateRouteEditToBackend(target, 1, kTargetMessage);
    }
    // The navigation mode changes only after the engine took the target message, so a fatal result
    // on the way leaves the old mode in place.
    if (!ktx_IsFatal(result)) {
        db->navigationMode = kNavigateToTarget;
    }
    return result;
}

// Chains calls up to the first fatal result.
template <class... Steps>
KtxStatus chain(Steps... steps)
{
    // The fold over the comma operator runs the steps from left to right, and once a result is
    // fatal the remaining steps are not called. Each step that runs overwrites the result, so a
    // non-fatal code of an earlier step is lost and the caller sees only the last one.
    KtxStatus result = KTX_SUCCESS;
    ((ktx_IsFatal(result) ? void() : void(result = steps())), ...);
    return result;
}

// Only the load-chart dialog has its own branch. Any other dialog id, including none, sends the
// move to the chart-mode handler.
KtxStatus moveInChartWindows(FrontEndDBase* db)
{
    // The window's move handler decides the event.
    db->event = EV_NONE;
    return db->optEvent.dialogId == FE_DIALOG_LOAD_CHART ? wm_LDCHA_MoveOptEvent(db)
                                                         : fe_ProcessSetChartModeMovOptEvent(db);
}

// The load-chart selection; a selection that went through is a new chart.
KtxStatus selectChart(FrontEndDBase* db, KtxStatus (*newChart)(FrontEndDBase*))
{
    db->event = EV_NONE;
    const KtxStatus result = wm_LDCHA_SelectOptEvent(db);
    // FE_LDCHA_ALREADY means there is no new chart to handle, so newChart is not run and the
    // caller gets plain success. A fatal result is passed on unchanged.
    if (ktx_IsFatal(result) || result == FE_LDCHA_ALREADY) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    return newChart(db);
}

// STARTUP's way of closing a chart window. Unlike the ENTRY counterpart it opens no warning window
// afterwards, because the satellites page has already replaced the warning. With no chart dialog
// open it does nothing.
KtxStatus startupNewWindow(FrontEndDBase* db)
{
    db->event = EV_NONE;
    if (db->optEvent.dialogId == FE_DIALOG_LOAD_CHART) {
        return wm_LDCHA_Close(db);
    }
    if (db->optEvent.dialogId == FE_DIALOG_CHART_MODE) {
        return chain([db] { return fe_CloseSetChartModeWindow(db); }, [db] { return fe_SetChartModeStatus(db); });
    }
    return KTX_SUCCESS;
}

// The chart-mode status after a new chart: a mode that does not fit flips,
// charts of both kinds ask, a fitting one closes the chart windows open.
KtxStatus applyChartModeStatus(FrontEndDBase* db, bool closeWarning, KtxStatus (*newWindow)(FrontEndDBase*))
{
    // Starts as a fitting mode and is overwritten by fe_GetChartModeStatus. The three outcomes
    // below exclude each other, since the first two return at once.
    int32_t status = kModeFits;
    KtxStatus result = fe_GetChartModeStatus(db, &status);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (status == kModeFlip) {
        return chain([db] { return fe_ChangeChartModeFlag(db); }, [db] { return fe_SetChartModeStatus(db); });
    }
    // The question is opened last, after the contrast sub-menu and, when closeWarning is set, the
    // main warning have closed. ENTRY passes true because its warning may be on the screen;
    // STARTUP passes false, as toStartup closed it. What fd_CloseContrastNotSubMenu reports in
    // closed is not needed here.
    if (status == kModeAsk) {
        int32_t closed = 0;
        return chain([db, &closed] { return fd_CloseContrastNotSubMenu(db, &closed); },
                     [db, closeWarning] { return closeWarning ? fe_CloseMainWarningWindow(db) : KTX_SUCCESS; },
                     [db] { return fe_OpenSetChartModeWindow(db); });
    }
    // newWindow is the closing routine of the calling status. It runs only while one of the two
    // chart dialogs is open; otherwise the fitting chart needs no window change.
    if (db->optEvent.dialogId == FE_DIALOG_CHART_MODE || db->optEvent.dialogId == FE_DIALOG_LOAD_CHART) {
        return newWindow(db);
    }
    return result;
}

// The in-progress window stays open around the whole mode check and closes before the alarm window
// is refreshed.
KtxStatus startupNewChart(FrontEndDBase* db)
{
    db->event = EV_NONE;
    return chain([] { return OperationInProgress_OpenInCenter(); },
                 [db] { return applyChartModeStatus(db, false, startupNewWindow); },
                 [] { return OperationInProgress_Close(); }, [] { return fe_RefreshAlarmWindow(); });
}

// The goto menu opened over the first view: its leave goes back to the
// chart status the start-up went to, not to STARTUP or DIALOG.
void menuOverChart(FrontEndDBase* db, int32_t chart)
{
    // Acts only if fe_SUB_ActivateGotoMenu really switched to DIALOG. On the way to PLAN, for
    // instance, status is PLAN and previousStatus STARTUP; the menu turns status into DIALOG, and
    // this then sets previousStatus to PLAN. Without it, leaving the menu would look back to
    // STARTUP, whose window is already closed.
    if (db->status == FE_ST_DIALOG && db->optEvent.dialogId == FE_DIALOG_GOTO_MENU) {
        db->previousStatus = chart;
    }
}

KtxStatus toStartup(FrontEndDBase* db)
{
    KtxStatus result = chain([db] { return fe_CloseMainWarningWindow(db); },
                             [db] { return fe_OpenSatellitesWindow(db); });
    // The status moves only when both window steps went through; after a fatal result it stays as
    // it was. statusTime starts the minimum wait that the back-end data branch of STARTUP checks.
    if (!ktx_IsFatal(result)) {
        db->previousStatus = FE_ST_ENTRY;
        db->status = FE_ST_STARTUP;
        db->statusTime = KTX_Retrieve_Clock();
    }
    return result;
}

KtxStatus startupToPlan(FrontEndDBase* db)
{
    fe_SelectBackEndDataMessages(FE_ST_STARTUP, FE_ST_PLAN);
    KtxStatus result = chain([db] { return fe_CloseSatellitesWindow(db); }, [] { return fe_OpenChartRotateWin(); },
                             [db] { return fe_OpenRangeOvzEasyViewWin(db); }, [] { return fe_RefreshAlarmWindow(); },
                             [db] { return fe_OpenCurrentPlanWindow(db, kPlanWindowKind); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // In PLAN the view belongs to the user's cursor, so automatic zoom is switched off here, while
    // the way to NAV switches it on.
    fe_DisableAutoZoom(&db->ship);
    // Both statuses must be set before fe_SUB_ActivateGotoMenu, because that call may replace
    // status with DIALOG. Setting them afterwards would overwrite the dialog status and leave the
    // open menu without its handler.
    db->status = FE_ST_PLAN;
    db->previousStatus = FE_ST_STARTUP;
    result = fe_SUB_ActivateGotoMenu(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_ZoomUpDownRequest(db, kRangeMode, kStartRange);
    menuOverChart(db, FE_ST_PLAN);
    // The overlay of ship and cursor is asked for only when the zoom request succeeded or produced
    // a new view. Any other non-fatal code leaves the flag alone, and the function still reports
    // success.
    if (result == KTX_SUCCESS || result == FE_VIEW_NEW) {
        db->shipAndCursorOverlay = 1;
    }
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// Called after each change from STARTUP to NAV, whatever its result. The position and speed flags
// are cleared because the transition has just filled the navigation windows in full; courseChanged
// is not touched, so a pending course change is still handled by the next back-end data in NAV.
void outlinesAfterNav(FrontEndDBase* db)
{
    db->chartOutlineRequest = 1;
    db->positionChanged = 0;
    db->speedChanged = 0;
}

} // namespace

KtxStatus fe_SUB_NoteFixAlarm(FrontEndDBase* db)
{
    db->previousInputStatus = db->inputStatus;
    // lastFixStatus keeps the last status that was neither regained nor bad. If the fix goes from
    // FE_FIX_OK to FE_FIX_BAD, it still says FE_FIX_OK, provided that status was noted before.
    if (db->fixStatus != FE_FIX_REGAINED && db->fixStatus != FE_FIX_BAD) {
        db->lastFixStatus = db->fixStatus;
    }
    return KTX_SUCCESS;
}

KtxStatus fe_OpenMainWarningWindow(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    // Only the land chart mode draws into the warning window before it opens; in the other modes
    // WarningWD is opened as it stands.
    if (db->chartMode == kChartModeLand) {
        result = fd_DrawLandMainWarningWin(&WarningWD);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_WinOpen(&WarningWD, 0, 0, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        WarningWinCreated = 1;
        db->currentWindowId = FE_WIN_WARNING;
    }
    return result;
}

KtxStatus fe_CloseMainWarningWindow(FrontEndDBase* db)
{
    // The window ids change only after a close without a fatal result, so that currentWindowId
    // keeps naming the warning for as long as it is still open.
    const KtxStatus result = WN_WinClose(&WarningWD, -1, -1, &scrfull);
    if (!ktx_IsFatal(result)) {
        WarningWinCreated = 0;
        db->currentWindowId = FE_WIN_NONE;
        db->previousWindowId = FE_WIN_WARNING;
    }
    return result;
}

// The event number is ignored: whatever arrives first starts this sequence. Until status is set to
// ENTRY further down, a fatal result leaves VOID in place, and the next event then runs the
// start-up commands again from the beginning.
KtxStatus fe_ProcessOnVoidStatus(int32_t, FrontEndDBase* db)
{
    KtxStatus result = startupCommands(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    fe_SelectBackEndDataMessages(FE_ST_VOID, FE_ST_ENTRY);
    // The stored route is brought back only for this kind of copy. It has to happen before
    // sendRestoredRoute, which reads the route page and sends whatever it holds.
    if (setting(db, PC_ROUTE_COPY_KIND) == kRouteCopyGotoNearest) {
        result = fe_RouteManagement(db, kRouteRestore, kRouteKindEdit, 0);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    result = sendRestoredRoute(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The status changes before any window is opened, so a window that fails to open does not
    // cause the start-up commands and the route to be sent a second time.
    db->status = FE_ST_ENTRY;
    db->previousStatus = FE_ST_VOID;
    db->event = EV_NONE;
    db->previousWindowId = FE_WIN_BACKGROUND;
    int32_t ask = 0;
    result = chain([db, &ask] { return fe_CheckChartType(db, &ask); }, [] { return fe_OpenBkgndWin(&scrfull); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // With the chart-mode question open, the warning window has to wait:
    // fe_ENTRY_ProcessNewWindowEvent opens it once the question is closed. Otherwise the warning
    // opens right away and the chart-mode status is set here.
    if (ask == 1) {
        return fe_OpenSetChartModeWindow(db);
    }
    return chain([db] { return fe_OpenMainWarningWindow(db); }, [db] { return fe_SetChartModeStatus(db); });
}

KtxStatus fe_ENTRY_ProcessNewWindowEvent(FrontEndDBase* db)
{
    db->event = EV_NONE;
    // Closing the load-chart dialog is enough on its own. Every other dialog id is taken as the
    // chart-mode question, whose end sets the mode status and then brings up the main warning.
    if (db->optEvent.dialogId == FE_DIALOG_LOAD_CHART) {
        return wm_LDCHA_Close(db);
    }
    return chain([db] { return fe_CloseSetChartModeWindow(db); }, [db] { return fe_SetChartModeStatus(db); },
                 [db] { return fe_OpenMainWarningWindow(db); });
}

KtxStatus fe_ENTRY_ProcessNewChartEvent(FrontEndDBase* db)
{
    db->event = EV_NONE;
    // The battery is checked before the in-progress window opens, so a fatal result there leaves
    // no such window behind. The mode check then runs with closeWarning set, and a fitting chart
    // closes an open chart dialog through the ENTRY window handler.
    return chain([] { return fe_CheckBatteryPresence(); }, [] { return OperationInProgress_OpenInCenter(); },
                 [db] { return applyChartModeStatus(db, true, fe_ENTRY_ProcessNewWindowEvent); },
                 [] { return OperationInProgress_Close(); });
}

KtxStatus fe_ProcessOnEntryStatus(int32_t event, FrontEndDBase* db)
{
    switch (event) {
    case EV_NAV_ALARM:
        consumed(db);
        return fe_ProcessAlarmEvent(db);
    case EV_NEW_CHART:
        return fe_ENTRY_ProcessNewChartEvent(db);
    case EV_LOAD_CHART:
        consumed(db);
        return wm_LDCHA_OpenNoSetup(db);
    case EV_DEMO:
        consumed(db);
        return fe_DemoInit(db);
    case EV_TO_STARTUP:
        consumed(db);
        return toStartup(db);
    // Moving back goes straight to the load-chart window, while moving forward first looks at
    // which chart dialog is open.
    case EV_MOVE_BACK:
        db->event = EV_NONE;
        return wm_LDCHA_MoveOptEvent(db);
    case EV_MOVE_FORWARD:
        return moveInChartWindows(db);
    case EV_SELECT:
        return selectChart(db, fe_ENTRY_ProcessNewChartEvent);
    case EV_FIX_ALARM:
        consumed(db);
        return fe_SUB_NoteFixAlarm(db);
    case EV_NEXT_WINDOW:
        return fe_ENTRY_ProcessNewWindowEvent(db);
    default:
        return consumed(db);
    }
}

KtxStatus fe_SUB_ActivateGotoMenu(FrontEndDBase* db)
{
    // Without a pending goto menu this is a successful no-op, so callers can run it
    // unconditionally after setting their own status.
    if (db->optEvent.dialogId != FE_DIALOG_GOTO_MENU) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = chain([db] { return fe_DisableCoordsWindows(db); },
                                   [db] { return fe_OpenDialogGotoMenu(db); });
    // Only KTX_SUCCESS moves to DIALOG. Another non-fatal code is returned with the status
    // unchanged, and previousStatus is in both cases left to the caller.
    if (result == KTX_SUCCESS) {
        db->status = FE_ST_DIALOG;
    }
    return result;
}

KtxStatus fe_SUB_NavStatusTransition(FrontEndDBase* db)
{
    fe_SelectBackEndDataMessages(FE_ST_STARTUP, FE_ST_NAV);
    // The id is kept in a local because the dialog is closed now and opened again further down
    // over the navigation windows; both decisions must go by what was open at the start.
    const int32_t dialog = db->optEvent.dialogId;
    KtxStatus result = KTX_SUCCESS;
    if (dialog == FE_DIALOG_CHART_MODE) {
        result = fe_CloseSetChartModeWindow(db);
    } else if (dialog == FE_DIALOG_LOAD_CHART) {
        result = wm_LDCHA_Close(db);
    }
    if (!ktx_IsFatal(result)) {
        result = chain([db] { return fe_CloseSatellitesWindow(db); }, [] { return fe_OpenChartRotateWin(); },
                       [db] { return fe_OpenRangeOvzEasyViewWin(db); }, [] { return fe_RefreshAlarmWindow(); });
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    fe_EnableAutoZoom(&db->ship);
    // The first navigation window is opened and then updated with the full flag, so it shows data
    // at once rather than waiting for the next back-end message.
    result = chain([db] { return fe_OpenFirstNavWindow(db); }, [db] { return fe_UpdateNavWindows(db, 1); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A chart dialog that was open comes back on top of NAV. Status is then DIALOG with NAV as the
    // previous status, so leaving the dialog leads to NAV and not to the closed satellites page.
    if (dialog == FE_DIALOG_CHART_MODE || dialog == FE_DIALOG_LOAD_CHART) {
        result = dialog == FE_DIALOG_CHART_MODE ? fe_OpenSetChartModeWindow(db) : wm_LDCHA_OpenNoSetup(db);
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_NAV;
    } else {
        db->status = FE_ST_NAV;
        db->previousStatus = FE_ST_STARTUP;
        result = fe_SUB_ActivateGotoMenu(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The start range is requested for the navigation mode in force, after the windows are in
    // place. A non-fatal zoom code is turned into plain success.
    int32_t mode = 0;
    result = fe_GetCurrentNavMode(db, &mode);
    if (!ktx_IsFatal(result)) {
        result = fe_ZoomUpDownRequest(db, mode, kStartRange);
    }
    menuOverChart(db, FE_ST_NAV);
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus fe_ProcessOnStartupStatus(int32_t event, FrontEndDBase* db)
{
    switch (event) {
    case EV_NAV_ALARM:
        consumed(db);
        return fe_ProcessAlarmEvent(db);
    case EV_NEW_CHART:
        return startupNewChart(db);
    case EV_LOAD_CHART:
        consumed(db);
        return wm_LDCHA_OpenNoSetup(db);
    case EV_BACKEND_DATA: {
        consumed(db);
        const int32_t dialog = db->optEvent.dialogId;
        // The wait must be exceeded, not just reached: with statusTime 1000, a good fix at clock
        // 1200 still stays here and one at 1201 goes on to NAV. An open load-chart dialog or a
        // pending goto menu holds the automatic change back; the chart-mode question does not, as
        // the transition closes it and opens it again.
        if (db->fixStatus == FE_FIX_OK && KTX_Retrieve_Clock() - db->statusTime > kStartupWaitTicks &&
            (dialog == FE_DIALOG_CHART_MODE || dialog == FE_DIALOG_NONE)) {
            const KtxStatus result = fe_SUB_NavStatusTransition(db);
            outlinesAfterNav(db);
            return result;
        }
        // Without the change to NAV the new data only refresh the satellites page, and only while
        // it is the current window.
        if (db->currentWindowId == FE_WIN_SATELLITES) {
            return fe_UpdateSatellitesWindow(&SatellitesWD, db, 0);
        }
        return KTX_SUCCESS;
    }
    case EV_TO_PLAN:
        consumed(db);
        return startupToPlan(db);
    case EV_TO_NAV: {
        KtxStatus result = fe_SUB_NavStatusTransition(db);
        if (!ktx_IsFatal(result) && db->optEvent.dialogId != FE_DIALOG_GOTO_MENU) {
            result = fe_OpenRangeOvzEasyViewWin(db);
        }
        outlinesAfterNav(db);
        return result;
    }
    case EV_MOVE_BACK:
    case EV_MOVE_FORWARD:
        return moveInChartWindows(db);
    case EV_SELECT:
        return selectChart(db, startupNewChart);
    case EV_FIX_ALARM:
        // The GPS status handling decides the event.
        consumed(db);
        return fe_GpsStatusVarMgm(db);
    case EV_NEXT_WINDOW:
        return startupNewWindow(db);
    default:
        return consumed(db);
    }
}
