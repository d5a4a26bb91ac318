// PLAN: the user moves the cursor over the chart, edits a route or opens
// dialogs; the leave key, a route-edit abort or 30000 ticks without a key
// go back to NAV.
#include "frontend/core/fe_3dview.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_status_edition.h"

#include "backend/rtm.h"
#include "chart/cha.h"
#include "chart/popup/obj_info.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

// A one-time request for fe_JumpToNavStatus: when it is not 0, the next jump neither opens nor
// fills the first navigation window. A jump that completes sets it back to 0.
int32_t SatJumGInfo;

namespace {

constexpr int32_t kPhaseChart = 1;
constexpr int32_t kPhaseAppending = 2;
constexpr int32_t kPhaseConfirmLast = 6;
// A new waypoint starts the appending phase only while the route held fewer points than this
// before the key.
constexpr int32_t kRoutePoints = 21;
constexpr int32_t kSpotNone = 1;
constexpr int32_t kPlanWindowKind = 2;
constexpr int32_t kWarningNoPortServices = 30;
// The one event besides the back-end data that does not come from a key.
constexpr int32_t kEventNotFromKey = 19;
// Dialog ids of PLAN.
constexpr int32_t kDialogRouteMenu = 11;
constexpr int32_t kDialogEditMarker = 23;
constexpr int32_t kDialogNewWaypoint = 38;
constexpr int32_t kDialogTides = 41;
constexpr int32_t kDialogCurrents = 42;
constexpr int32_t kDialogSetDate = 43;
constexpr int32_t kDialogPortGuide = 88;
constexpr int32_t kDialogPhoto = 93;
constexpr int32_t kDialogWaypointHelp = 102;
constexpr int32_t kDialogLegHelp = 103;
constexpr int32_t kDialogMarkerHelp = 104;
// The photo window did not open: PLAN stays.
constexpr KtxStatus kPhotoNotRead = 0x18000105u;
constexpr KtxStatus kPhotoNotShown = 0x18000109u;

// While one of these windows is current, the search for objects under the cursor is skipped, and
// the way to the goto menu closes the window first.
bool coversChart(int32_t id)
{
    return id == FE_WIN_SATELLITES || id == FE_WIN_COMPASS || id == FE_WIN_BAROMETER || id == FE_WIN_TRIP;
}

KtxStatus closeSpot(FrontEndDBase* db)
{
    const KtxStatus result = fe_CloseSpotWindow(db);
    // The search kind is reset even if closing the window failed, so no later step takes the spot
    // as still active.
    db->spotSearchKind = kSpotNone;
    return result;
}

// After a jump to NAV the object pop-ups close; without one the plan window
// comes back.
KtxStatus afterJump(FrontEndDBase* db, int32_t jumped)
{
    if (jumped) {
        // Closing a pop-up that is not shown changes nothing.
        const KtxStatus result = fe_Chain([] { return Details_Close(); }, [] { return ObjInfo_Close(); });
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    return fe_OpenCurrentPlanWindow(db, kPlanWindowKind);
}

KtxStatus abortAndJump(FrontEndDBase* db)
{
    // fe_JumpToNavStatus reports through this variable, which the later step reads by reference.
    // Without a fix the jump succeeds with jumped at 0, and the plan window is opened again
    // because PLAN goes on.
    int32_t jumped = 0;
    return fe_Chain([db] { return fe_ProcessRouteEditAbort(db); },
                    [db, &jumped] { return fe_JumpToNavStatus(db, &jumped); },
                    [db, &jumped] { return jumped ? KTX_SUCCESS : fe_OpenCurrentPlanWindow(db, kPlanWindowKind); });
}

KtxStatus backendData(FrontEndDBase* db)
{
    // The wait is counted from the first back-end data after a key, not from the key itself: a key
    // only clears the armed flag, and this sets the start time anew. Later data messages leave the
    // start time alone, otherwise the timeout would never be reached.
    if (!db->planTimeoutArmed) {
        db->planTimeoutStart = KTX_Retrieve_Clock();
        db->planTimeoutArmed = 1;
    }
    KtxStatus result = KTX_SUCCESS;
    if (fe_HasFix(db)) {
        if (db->positionChanged || db->courseChanged) {
            result = fe_UpdateShipCursor(db, 0);
        }
        // Tracking goes on only for a new position. A change of course alone redraws the ship but
        // does not extend the track, whereas NAV calls fe_ContinueTracking for both.
        if (!ktx_IsFatal(result) && db->positionChanged) {
            result = fe_ContinueTracking(db);
        }
        if (!ktx_IsFatal(result) && fe_TripDataDue(db, db->positionChanged != 0)) {
            result = fe_CalcsTripData(db);
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The navigation windows that can be open in PLAN are filled by the NAV update; with any other
    // current window the generic plan window gets the data.
    switch (db->currentWindowId) {
    case FE_WIN_TRIP:
    case FE_WIN_ELEVATION:
    case FE_WIN_SATELLITES:
    case FE_WIN_COMPASS:
    case FE_WIN_BAROMETER: result = fe_UpdateNavWindows(db, 0); break;
    default: result = fe_UpdatePlanGenericWindow(db, 0); break;
    }
    // Runs with or without a fix, so PLAN also drops changes that arrived while there was none.
    // Where the edition keeps tripChanged, the new time remains pending.
    if (!ktx_IsFatal(result)) {
        db->positionChanged = db->speedChanged = db->courseChanged = 0;
        if (fe_PlanClearsNewTime) {
            db->tripChanged = 0;
        }
    }
    return result;
}

// Leaves the chart for the goto menu: the covering windows and the plan
// window close and the chart takes the screen above the status bar.
KtxStatus chartForMenu(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    if (coversChart(db->currentWindowId)) {
        result = fe_CloseCurrentNavWindow(db);
    }
    // The first step hands the earlier result to the chain, so a fatal close of the covering
    // window stops everything that follows.
    return fe_Chain([&result] { return result; }, [db] { return closeSpot(db); },
                    [db] { return fe_DisableCoordsWindows(db); }, [db] { return fe_CloseCurrentPlanWindow(db); },
                    [db] {
                        // No window is current between the closed plan window and the menu. The
                        // chart is then rescaled, leaving the height of the status bar free when
                        // the bar is open and using 0 when it is not.
                        db->currentWindowId = FE_WIN_NONE;
                        return fe_ShuttleRescaling(db, db->statusBarOpen ? FE_STATUS_BAR_HEIGHT : 0, 0);
                    },
                    [db] { return fe_OpenDialogGotoMenu(db); });
}

KtxStatus routeMenu(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    // An empty route takes this path too, so the page is freshly set up for a count of 0 as well
    // as 1.
    if (fe_RoutePointCount() < 2) {
        // A route of one point is no route: it is erased and its page
        // starts again empty.
        KtxPage* page = &KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
        // The route is redrawn before its page is emptied, because the drawing still needs the
        // stored point.
        result = fe_DrawRoute(db, 0);
        if (!ktx_IsFatal(result)) {
            result = ktx_LockPage(page);
        }
        if (!ktx_IsFatal(result)) {
            result = fe_Chain([page] { return rtm_InitPage(page->data, RTM_ROUTE_PAGE_BYTES); },
                              [page] { return rtm_InitLine(page->data, RTM_LINE_ROUTE); });
            // The page is unlocked even when setting it up failed, otherwise it would stay locked.
            // A fatal result of the set-up takes precedence over the result of the unlock.
            const KtxStatus unlocked = ktx_UnlockPage(page);
            result = ktx_IsFatal(result) ? result : unlocked;
        }
    }
    return fe_Chain([&result] { return result; }, [db] { return fe_DisableCoordsWindows(db); },
                    [db] { return fe_CloseCurrentPlanWindow(db); },
                    [db] {
                        db->currentWindowId = FE_WIN_NONE;
                        return fe_ShuttleRescaling(db, db->statusBarOpen ? FE_STATUS_BAR_HEIGHT : 0, 0);
                    },
                    [db] { return chartForMenu(db); });
}

KtxStatus newWaypoint(FrontEndDBase* db)
{
    // Counted before the event because processing it may add a point. With 20 points before, the
    // appending phase starts even if the route is now full; with 21 before, the phases stay as
    // they are. A previous phase of kPhaseConfirmLast also keeps them.
    const int16_t before = fe_RoutePointCount();
    KtxStatus result = fe_ProcessNewWPEvent(db);
    if (!ktx_IsFatal(result) && db->previousRouteEditPhase != kPhaseConfirmLast && before < kRoutePoints) {
        db->routeEditPhase = kPhaseAppending;
        db->previousRouteEditPhase = kPhaseChart;
    }
    if (!ktx_IsFatal(result)) {
        result = fe_UpdatePlanGenericWindow(db, 0);
    }
    return result;
}

KtxStatus dialog(FrontEndDBase* db)
{
    // Set by each branch that handles the key without leaving PLAN. The common end of the function
    // then returns before the status and the message selection change.
    bool stays = false;
    KtxStatus result = KTX_SUCCESS;
    switch (db->optEvent.dialogId) {
    case kDialogRouteMenu: result = routeMenu(db); break;
    case FE_DIALOG_GOTO_MENU: result = chartForMenu(db); break;
    case kDialogEditMarker: result = fe_ProcessEditMarkerEvent(db); break;
    case kDialogNewWaypoint:
        result = newWaypoint(db);
        stays = true;
        break;
    case FE_DIALOG_PORT_SERVICES:
        result = fe_SetPortServices(db);
        // Only plain success opens the window. Another non-fatal code means there is nothing to
        // show: the dialog id is withdrawn, a warning is raised and PLAN stays.
        if (result == KTX_SUCCESS) {
            result = fe_OpenPortServWindow(db);
        } else if (!ktx_IsFatal(result)) {
            db->optEvent.dialogId = FE_DIALOG_NONE;
            stays = true;
            result = fe_SetAlarmToShow(kWarningNoPortServices);
        }
        break;
    case kDialogTides:
    case kDialogCurrents: {
        // Starts at 1 so that a chain stopped by an earlier fatal step is not mistaken for a
        // station without data; only tca_OpenFirstTideCurrentWindow can set it to 0.
        int32_t opened = 1;
        result = fe_Chain([db] { return fe_DisableCoordsWindows(db); },
                          [db] {
                              MapContext* context = nullptr;
                              const KtxStatus found = fe_GetMapContext(&context, 0);
                              // A missing map context without a fatal code does not stop the
                              // chain: the drawing context is then not prepared, and the tide or
                              // current window is still tried.
                              return ktx_IsFatal(found) || !context ? found
                                                                    : fe_initDrawBPContext(db, context->header.slot);
                          },
                          [db, &opened] {
                              return tca_OpenFirstTideCurrentWindow(db, db->optEvent.dialogId, &opened);
                          });
        // A station without data opened nothing: PLAN stays.
        if (opened == 0) {
            db->optEvent.dialogId = FE_DIALOG_NONE;
            stays = true;
        }
        break;
    }
    case kDialogSetDate: result = tca_OpenSetDateWindow(db, 1); break;
    case kDialogPortGuide: result = psg_OpenRIDUDAMenu(db, &db->optEvent); break;
    case kDialogPhoto:
        result = psg_OpenPhotoInMode(db, &db->optEvent, 1);
        // Both codes are caught before the common fatal check and reported as success, so a photo
        // that cannot be shown does not end PLAN with an error.
        if (result == kPhotoNotRead || result == kPhotoNotShown) {
            return KTX_SUCCESS;
        }
        break;
    // The three help cases only move the focus to a window that belongs to PLAN, so no dialog
    // status is entered.
    case kDialogWaypointHelp:
        result = fe_SetFocusToWpHlpWn(db);
        stays = true;
        break;
    case kDialogLegHelp:
        result = fe_SetFocusToLegHlpWn(db);
        stays = true;
        break;
    case kDialogMarkerHelp:
        result = fe_SetFocusOnMarkSpotWindow(db);
        stays = true;
        break;
    default: stays = true; break;
    }
    // The common end: only a window that really opened leads to DIALOG, with PLAN remembered as
    // the status to go back to. An unknown dialog id set stays and ends here with success.
    if (ktx_IsFatal(result) || stays) {
        return result;
    }
    db->status = FE_ST_DIALOG;
    db->previousStatus = FE_ST_PLAN;
    return fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_DIALOG);
}

// Composes the chart layout again and looks for objects under the cursor.
KtxStatus refreshAfterPage(FrontEndDBase* db)
{
    KtxStatus result = fe_RefreshChartLayoutWin(&scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The layout has just been composed as a whole, so the pending merge and refresh requests are
    // dropped; left set, they would ask for the same work again.
    fe_SetMergeRequired(0);
    WN_CHSetNeedsRefresh(0);
    // Objects are looked up only when the chart is visible under the cursor and the status is
    // still PLAN.
    if (!coversChart(db->currentWindowId) && db->status == FE_ST_PLAN) {
        result = fe_SearchingForItems(db);
    }
    return result;
}

// The navigation window goes first, then the optional 3D window opens at the cursor position,
// followed by the plan window. The view is centred on the cursor after these windows are in place,
// and the coordinate windows come back last.
KtxStatus backToPlanWindow(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseCurrentNavWindow(db); },
                    [db] {
                        return pc_GetInt(db->settings, PC_3D_WINDOW) == PCONST_ON
                                   ? fe_Open3DWindow(db->cursor.x, db->cursor.y, 0)
                                   : KTX_SUCCESS;
                    },
                    [db] { return fe_OpenCurrentPlanWindow(db, kPlanWindowKind); },
                    [db] { return fe_ShuttleCentering(db, db->cursor.pixelX, db->cursor.pixelY); },
                    [db] { return fe_EnableCoordsWindows(db); });
}

KtxStatus pageKey(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    switch (db->currentWindowId) {
    case FE_WIN_SATELLITES:
        // The trip data come next only if both the edition has that page and the user's setting is
        // on; otherwise the key goes from the satellites straight back to the plan window.
        if (fe_PlanHasTripWindow && pc_GetInt(db->settings, PC_TRIP_WINDOW) == PCONST_ON) {
            result = fe_Chain([db] { return fe_CloseCurrentNavWindow(db); },
                              [db] { return fe_OpenCurrentNavWindow(db, FE_WIN_TRIP); });
        } else {
            result = backToPlanWindow(db);
        }
        break;
    case FE_WIN_TRIP: result = backToPlanWindow(db); break;
    default:
        // With any other current window the key opens the plan window only if the elevation window
        // was the one before. In the remaining cases no window changes, but the layout is still
        // refreshed below.
        if (db->previousWindowId == FE_WIN_ELEVATION) {
            result = fe_OpenCurrentPlanWindow(db, kPlanWindowKind);
        }
        break;
    }
    return ktx_IsFatal(result) ? result : refreshAfterPage(db);
}

KtxStatus routeEditKey(FrontEndDBase* db)
{
    // The key's meaning depends on the edit phase: 5 and 6 confirm, 7 and 8 abort the edit and try
    // to go to NAV, 9 to 12 clear. In every other phase the key does nothing and reports success.
    switch (db->routeEditPhase) {
    case 5:
    case 6: return fe_ProcessRouteEditConfirm(db);
    case 7:
    case 8: return abortAndJump(db);
    case 9:
    case 10:
    case 11:
    case 12: return fe_ProcessRouteEditClear(db);
    default: return KTX_SUCCESS;
    }
}

} // namespace

KtxStatus fe_JumpToNavStatus(FrontEndDBase* db, int32_t* jumped)
{
    *jumped = 0;
    // Having no fix is not an error: the result is success and *jumped stays 0, so callers must
    // look at jumped and not only at the result to learn whether PLAN was left.
    if (!fe_HasFix(db)) {
        return KTX_SUCCESS;
    }
    db->routeEditScratch[0] = db->routeEditScratch[1] = 0;
    const int32_t id = db->currentWindowId;
    KtxStatus result = KTX_SUCCESS;
    // For these windows the coordinate windows are enabled again before the window itself closes;
    // the trip and elevation windows close without that step.
    if (id == FE_WIN_SATELLITES || id == FE_WIN_GENERAL_INFO || id == FE_WIN_COMPASS || id == FE_WIN_BAROMETER) {
        result = fe_EnableCoordsWindows(db);
    }
    if (!ktx_IsFatal(result) &&
        (id == FE_WIN_TRIP || id == FE_WIN_ELEVATION || id == FE_WIN_SATELLITES || id == FE_WIN_GENERAL_INFO ||
         id == FE_WIN_COMPASS || id == FE_WIN_BAROMETER)) {
        result = fe_CloseCurrentNavWindow(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->status = FE_ST_NAV;
    // Automatic zoom is switched on only if the route has points; with an empty route the present
    // setting is kept.
    if (fe_RoutePointCount() > 0) {
        fe_EnableAutoZoom(&db->ship);
    }
    result = fe_SelectBackEndDataMessages(FE_ST_PLAN, FE_ST_NAV);
    // The manual cursor is taken off only if the redraw has reached the ship phase; in an earlier
    // phase this step is left out.
    if (!ktx_IsFatal(result) && REDRAW_GetStatus() >= REDRAW_PHASE_SHIP) {
        result = fe_DisableManualCursor(db);
    }
    // NAV has no cursor: its coordinate windows go with it.
    if (!ktx_IsFatal(result)) {
        result = fe_RemoveCoordsWindows();
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Saved before the plan window closes, while currentWindowId still names the window the user
    // was in.
    db->previousWindowId = db->currentWindowId;
    result = fe_CloseCurrentPlanWindow(db);
    // With SatJumGInfo set, both the opening and the full update of the first navigation window
    // are skipped, but the ship cursor is updated in either case.
    if (!ktx_IsFatal(result) && !SatJumGInfo) {
        result = fe_OpenFirstNavWindow(db);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_UpdateShipCursor(db, 0);
    }
    if (!ktx_IsFatal(result) && !SatJumGInfo) {
        result = fe_UpdateNavWindows(db, 1);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Reset only when the jump went through, so a jump that ended with a fatal result leaves the
    // request standing for the next try. *jumped is likewise set to 1 only at this point.
    SatJumGInfo = 0;
    *jumped = 1;
    return KTX_SUCCESS;
}

KtxStatus fe_TimeoutOnPlanStatus(FrontEndDBase* db)
{
    // The timeout needs an armed clock and a fix status other than none or initial. The test is
    // "less than", so the jump is already due when the elapsed ticks equal the limit.
    if (db->fixStatus == FE_FIX_NONE || db->fixStatus == FE_FIX_INITIAL || !db->planTimeoutArmed ||
        KTX_Retrieve_Clock() - db->planTimeoutStart < FE_PLAN_TIMEOUT_TICKS) {
        return KTX_SUCCESS;
    }
    KtxStatus result = KTX_SUCCESS;
    // An edit still in progress is aborted before the jump, so NAV does not start with a
    // half-edited route. Outside an edit, or without points, this step is skipped.
    if (fe_RoutePointCount() > 0 && db->routeEditPhase != kPhaseChart) {
        result = fe_Chain([db] { return fe_PrepareForRouteEditAbort(db, db->routeEditPhase); },
                          [db] { return fe_ProcessRouteEditAbort(db); });
    }
    int32_t jumped = 0;
    result = fe_Chain([&result] { return result; }, [db] { return closeSpot(db); },
                      [db, &jumped] { return fe_JumpToNavStatus(db, &jumped); },
                      [db, &jumped] { return afterJump(db, jumped); });
    // Disarmed whatever the result. If the jump did not take place, the next back-end data arm the
    // timeout again and a full period has to pass before another attempt.
    db->planTimeoutArmed = 0;
    db->planTimeoutStart = 0;
    return result;
}

KtxStatus fe_ProcessOnPlanStatus(int32_t event, FrontEndDBase* db)
{
    // Back-end data keep their event in db->event while they are processed, and it is cleared
    // afterwards. Every other event is cleared before its handler runs, so the handler can leave a
    // follow-up event.
    db->event = event;
    if (event != EV_BACKEND_DATA) {
        db->event = EV_NONE;
    }
    // Any key restarts the wait by clearing the armed flag. Back-end data must be excluded, as
    // they arrive without the user and would otherwise keep PLAN from ever timing out.
    if (event != EV_BACKEND_DATA && event != kEventNotFromKey) {
        db->planTimeoutArmed = 0;
    }
    switch (event) {
    case EV_NAV_ALARM: return fe_ProcessAlarmEvent(db);
    case EV_NEW_CHART: return fe_ProcessNewChartEvent(db);
    case EV_LOAD_CHART:
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
        return wm_LDCHA_OpenNoSetup(db);
    case EV_BACKEND_DATA: {
        const KtxStatus result = backendData(db);
        db->event = EV_NONE;
        return result;
    }
    // The spot window closes first, then the route edit is aborted and the jump is tried; without
    // a fix the user stays in PLAN with the plan window opened again.
    case EV_TO_NAV: return fe_Chain([db] { return closeSpot(db); }, [db] { return abortAndJump(db); });
    case EV_ACTION: return dialog(db);
    case EV_FIX_ALARM: return fe_GpsStatusVarMgm(db);
    case EV_NEXT_WINDOW: return pageKey(db);
    case EV_ROUTE_EDIT: return routeEditKey(db);
    case EV_CURSOR_MOVE: return fe_ProcessCursorMovEvent(db);
    case EV_ZOOM: return fe_ProcessZoomRangeEvent(db);
    default: return KTX_SUCCESS;
    }
}
