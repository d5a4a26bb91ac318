// Event processing through the status processors with the redraw that
// follows, the periodic work and the tide, current and service icons.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_task.h"

#include "backend/rtm.h"
#include "platform/handle_error.h"
#include "platform/ktx_task.h"
#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

// Passes an event to the processor of the current status, carries out the redraws it asked for and
// then does one round of periodic work. This repeats until no event is left and no redraw is
// pending, so a processor has to clear or replace db->event for the pass to end. Processors ask
// for redraws through request fields in the shared record, which are examined after each of them.
// A missing chart file ends the pass at once and goes back to the caller, while other statuses go
// to Handle_Error.
constexpr double kIconRangeLimit = 8.0;
constexpr int32_t kMapsShown = 1;
constexpr int32_t kMapsHidden = 2;
constexpr int32_t kDialogGotoWaypoint = 10;
constexpr int32_t kSpotTide = 8;
constexpr int32_t kSpotCurrent = 9;
constexpr int32_t kNavTarget = 3;

bool chartFileGone(KtxStatus result) { return result == FE_CHART_FILE_GONE || result == FE_CHART_FILE_ABSENT; }

KtxStatus runProcessor(int32_t event, FrontEndDBase* db)
{
    const int32_t status = db->status;
    // The status is checked against the table size first, so a value out of range is treated like
    // a status without a processor.
    const FeStatusProcessor processor =
        status >= 0 && status < FE_STATUS_COUNT ? fe_StatusProcessors[status] : nullptr;
    if (!processor) {
        // TUTORIAL and MOB have no processor: their events only redraw, and
        // are then used up, so that the pass ends.
        db->event = EV_NONE;
        return KTX_SUCCESS;
    }
    return processor(event, db);
}

// The redraw decision of the request bits, the full-redraw request and the
// rotation; each request is cleared as it is examined.
bool redrawWanted(FrontEndDBase* db)
{
    // The phase is read once and both limits are compared with it. A request whose limit is not
    // passed is dropped, not kept: at phase 2 the above-2 bit is cleared without a redraw, while
    // the above-1 bit causes one.
    const int32_t phase = REDRAW_GetStatus();
    bool wanted = false;
    if (db->redrawRequestBits & REDRAW_REQ_ABOVE_2) {
        wanted = wanted || phase > 2;
        db->redrawRequestBits = static_cast<uint8_t>(db->redrawRequestBits & ~REDRAW_REQ_ABOVE_2);
    }
    if (db->redrawRequestBits & REDRAW_REQ_ABOVE_1) {
        wanted = wanted || phase > 1;
        db->redrawRequestBits = static_cast<uint8_t>(db->redrawRequestBits & ~REDRAW_REQ_ABOVE_1);
    }
    if (db->redrawRequestBits & REDRAW_REQ_ALWAYS) {
        wanted = true;
        db->redrawRequestBits = static_cast<uint8_t>(db->redrawRequestBits & ~REDRAW_REQ_ALWAYS);
    }
    if (db->fullRedrawRequest) {
        wanted = true;
        db->fullRedrawRequest = 0;
    }
    if (fe_GetChartRotRedraw()) {
        // The lock holds back the window refresh in fe_SUB_CommonProcessing while the rotated
        // chart is redrawn, unless the cursor is moving.
        REDRAW_SetLockRefreshFlag(1);
        fe_SetChartRotRedraw(0);
        wanted = true;
    }
    return wanted;
}

} // namespace

// Indexed by db->status, so the order must follow the status values, and a new status needs its
// entry at the matching place.
FeStatusProcessor fe_StatusProcessors[FE_STATUS_COUNT] = {
    nullptr,
    fe_ProcessOnVoidStatus,
    fe_ProcessOnEntryStatus,
    fe_ProcessOnStartupStatus,
    fe_ProcessOnDemoStatus,
    nullptr,  // TUTORIAL
    fe_ProcessOnPlanStatus,
    fe_ProcessOnNavStatus,
    fe_ProcessOnDialogStatus,
    nullptr,  // MOB
    fe_ProcessOnCalibStatus,
};

KtxStatus fe_SUB_EventProcessing(int32_t event, FrontEndDBase* db)
{
    db->event = event;
    // With nothing to do the periodic work is skipped too; a caller that wants it on an idle pass
    // has to call fe_SUB_CommonProcessing itself.
    if (event == EV_NONE && !REDRAW_IsPending()) {
        return KTX_SUCCESS;
    }
    do {
        const KtxStatus processed = runProcessor(db->event, db);
        if (chartFileGone(processed)) {
            return processed;
        }
        Handle_Error(processed);

        const bool redraw = redrawWanted(db);
        int32_t mode = 0;
        Handle_Error(fe_GetCurrentNavMode(db, &mode));
        if (redraw) {
            const KtxStatus drawn = fe_Redraw(db, mode, 'A', 1);
            if (chartFileGone(drawn)) {
                return drawn;
            }
            Handle_Error(drawn);
        }
        // A pending redraw goes on only when no event waits. An event that interrupts the drawing
        // is taken over as the next one, and the loop handles it before drawing further.
        if (db->event == EV_NONE && REDRAW_IsPending()) {
            int32_t interrupting = db->event;
            const KtxStatus drawn = cdt_DrawAll(db, &interrupting, 0, 'A');
            if (chartFileGone(drawn)) {
                return drawn;
            }
            Handle_Error(drawn);
            db->event = interrupting;
        }
        if (db->chartOutlineRequest == 1 && REDRAW_GetStatus() > REDRAW_PHASE_OUTLINES) {
            const int32_t maps = db->displayMaps;
            // The maps are switched off for this one redraw. The setting is put back before the
            // status is handled, so a failed drawing does not leave the maps hidden.
            db->displayMaps = kMapsHidden;
            const KtxStatus drawn = fe_Redraw(db, mode, 'N', 0);
            if (maps == kMapsShown) {
                db->displayMaps = kMapsShown;
            }
            Handle_Error(drawn);
            int32_t cursorDrawn = 0;
            Handle_Error(fe_SUB_DrawCursor(db, &cursorDrawn));
            if (cursorDrawn == 1) {
                Handle_Error(fe_EnableCoordsWindows(db));
            }
        }
        Handle_Error(fe_SUB_CommonProcessing(db));
    } while (db->event != EV_NONE || REDRAW_IsPending());
    return KTX_SUCCESS;
}

// One round of periodic work in a fixed order; the first fatal status ends the round, and the
// later checks wait for the next one.
KtxStatus fe_SUB_CommonProcessing(FrontEndDBase* db)
{
    KtxStatus result = fe_GNBlinkSelectedIcon(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A moving cursor refreshes the window in every round, even under the lock. Otherwise the
    // window must be unlocked and have a merge, a pending redraw or a refresh request. The two
    // flags are cleared only after the refresh, so a failed one is tried again.
    if (REDRAW_GetCursorMoving() == 1 ||
        (!REDRAW_IsRefreshLocked() && (fe_GetMergeRequired() || REDRAW_IsPending() || WN_CHGetNeedsRefresh()))) {
        result = fe_RefreshChartLayoutWin(&scrfull);
        if (ktx_IsFatal(result)) {
            return result;
        }
        fe_SetMergeRequired(0);
        WN_CHSetNeedsRefresh(0);
    }
    KtxStatus (*const managers[])(FrontEndDBase*) = {fe_AnchorAlarmManager, fe_ControlClear};
    for (auto manager : managers) {
        result = manager(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    result = fe_AlarmManager();
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_LCDSET_Timeout(db);
    if (!ktx_IsFatal(result) && db->optEvent.dialogId == kDialogGotoWaypoint) {
        result = fe_CheckGotoWptTimeout(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    int16_t routePoints = 0;
    result = rtm_GetCountOfLine(KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data, &routePoints);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_FixStatusBarUpdate(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // With a fix and a target, the target waypoint is updated before the GPS status: in the
    // previous route while a waypoint is being inserted or moved in PLAN, otherwise in the route
    // itself if it has two points or more.
    if (db->gpsRecheck == 1) {
        if (db->navigationMode == kNavTarget && db->fixStatus != FE_FIX_NONE) {
            if (db->status == FE_ST_PLAN && (db->routeEditPhase == 3 || db->routeEditPhase == 4)) {
                result = fe_ChangeTargetWpInPrevRoute(db, 2);
            } else if (routePoints >= 2) {
                int32_t changed = 0;
                result = fe_ChangeTargetWaypoint(db, 2, &changed);
            }
            if (ktx_IsFatal(result)) {
                return result;
            }
        }
        result = fe_GpsStatusVarMgm(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Only a plain success ends the recheck; a non-fatal warning leaves it set for the next
        // round.
        if (result == KTX_SUCCESS) {
            db->gpsRecheck = 0;
        }
    }
    // Cursor events disarm this timeout in fe_ProcessCursorMovEvent, so it does not run out while
    // the cursor is in use.
    if (db->status == FE_ST_PLAN && db->planTimeoutArmed == 1) {
        result = fe_TimeoutOnPlanStatus(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    KtxStatus (*const statuses[])(FrontEndDBase*) = {fe_DepthStatusVarMgm, fe_TemperStatusVarMgm,
                                                      fe_CheckTCCyclicInfoCaliculations};
    for (auto check : statuses) {
        result = check(db);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return result;
}

KtxStatus Display_Dynamic_T_C(FrontEndDBase* db)
{
    // A range of exactly 8 still shows the icons; beyond it nothing is drawn and success is
    // returned.
    if (db->chartRange > kIconRangeLimit) {
        return KTX_SUCCESS;
    }
    KtxStatus result = fe_DisplayTideIcons(db, &ChRotWin, &db->gnSearch);
    if (!ktx_IsFatal(result)) {
        result = fe_DisplayCurrIcons(db, &ChRotWin, &db->gnSearch);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_GNDrawServiceIcons(db);
    }
    if (!ktx_IsFatal(result) && db->status == FE_ST_PLAN) {
        result = fe_SearchingForItems(db);
    }
    // The spot icons are drawn last, and only when the search in progress is for tides or
    // currents.
    if (!ktx_IsFatal(result) && (db->spotSearchKind == kSpotTide || db->spotSearchKind == kSpotCurrent)) {
        result = fe_DrawSpotTCIcons(db, db->spotSearchKind);
    }
    return result;
}
