// The goto menu: opening and closing it, the entry it offers, the switch to
// PLAN, the jumps of the view to a chosen point and goto cursor.
#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_windows.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_view.h"

#include "chart/cha.h"

namespace {

// Opens the goto menu in place of the current window and carries out what is chosen from it. Jumps
// store the point in db->cursor first, then bring the view into PLAN, adjust the range and move
// the map. Going to a point instead adds it to the route and redraws the route. The pair status
// and previousStatus steers nearly all of this: while a dialog is open, previousStatus tells which
// view lies beneath it.
constexpr int32_t kWinElevation = 15, kWinSatellites = 16, kWinGeneralInfo = 17, kWinLatLon = 18, kWinRunway = 19;
constexpr int32_t kMenuControl = 7;
constexpr int32_t kJumpMode = 4;
constexpr double kOwnRange = 4.0;
constexpr double kJumpRange = 0.125;
constexpr double kLatLonRange = 4.0;
constexpr int32_t kGotoPanMode = 5;
constexpr char kRedrawFromCache = 'Z';

bool rangeIs(const FrontEndDBase* db, double range) { return db->chartRange == range; }

// Sets the cursor in metres and in degrees together, since later steps may read either form.
KtxStatus toPoint(FrontEndDBase* db, int32_t x, int32_t y)
{
    db->cursor.x = x;
    db->cursor.y = y;
    const NvMeterPos at{x, y};
    NvGeoPos geo{};
    const KtxStatus result = nv_MeterToDegr(&at, &geo);
    if (!ktx_IsFatal(result)) {
        db->cursor.latitude = geo.lat;
        db->cursor.longitude = geo.lon;
    }
    return result;
}

// The spotted item's window closed, then nothing spotted.
KtxStatus closeSpot(FrontEndDBase* db)
{
    const KtxStatus result = fe_CloseSpotWindow(db);
    db->spotSearchKind = FE_ITEM_NONE;
    return result;
}

// A route that cannot be counted is treated as empty.
int16_t pointCount()
{
    int16_t n = 0;
    return ktx_IsFatal(fe_route::count(&n)) ? 0 : n;
}

} // namespace

// Clears the screen for the menu: a window with a close function of its own goes first, then the
// ordinary plan or nav window, and only after that is the view rescaled and the menu opened.
KtxStatus fe_OpenDialogGotoMenu(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    switch (db->currentWindowId) {
    case kWinElevation: result = fe_CloseWinESGraph(db); break;
    case kWinSatellites: result = fe_CloseSatellitesWindow(db); break;
    case kWinGeneralInfo: result = wm_CloseGeneralInfo(db); break;
    case kWinLatLon: result = wm_CloseLATInfo(db); break;
    case kWinRunway: result = wm_CloseRunway(db); break;
    default: break;
    }
    // currentWindowId is read afresh here, so if the close above has reset it, the general close
    // is skipped.
    if (!ktx_IsFatal(result) && db->currentWindowId != FE_PLAN_NONE) {
        if (db->status == FE_ST_PLAN) {
            result = fe_Chain([db] { return closeSpot(db); }, [db] { return fe_CloseCurrentPlanWindow(db); });
        } else if (db->status == FE_ST_NAV) {
            result = fe_CloseCurrentNavWindow(db);
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->currentWindowId = FE_PLAN_NONE;
    return fe_Chain([db] { return fe_ShuttleRescaling(db, 0, 0); }, [db] { return fe_OpenMainMenuWin(db); });
}

KtxStatus fe_CloseDialogGotoMenu(FrontEndDBase* db) { return fe_CloseMainMenuWin(db); }

KtxStatus fe_GotoMenuMoveEvent(FrontEndDBase* db) { return fe_MoveOptOnMenuWin(db, &db->optEvent); }

// Changes only the event record and closes no window. It must follow a leave function that sets
// dialogId itself, as the latitude/longitude select does, or the find menu would stay the active
// dialog.
void fe_DeactivateSubGoto(FeOptEvent* option, int32_t value)
{
    option->dialogId = FE_DIALOG_GOTO_MENU;
    option->itemKind = kMenuControl;
    option->itemIndex = value;
}

// Picks the entry from the view, the fix and the route, with a dialog counted as the view beneath
// it. For example, with no fix and three route points, PLAN gives FE_GOTO_ENTRY_CURSOR but NAV
// gives FE_GOTO_ENTRY_NONE. In any other status *kind is not written, so the caller has to set it
// beforehand.
KtxStatus fe_CheckGotoCursOrWpt(FrontEndDBase* db, uint32_t* kind)
{
    const bool dialog = db->status == FE_ST_DIALOG;
    const int16_t n = pointCount();
    if (db->status == FE_ST_PLAN || (dialog && db->previousStatus == FE_ST_PLAN)) {
        *kind = db->fixStatus == FE_FIX_NONE && n == 0 ? FE_GOTO_ENTRY_PLAN_NO_FIX : FE_GOTO_ENTRY_CURSOR;
    } else if (db->status == FE_ST_NAV || (dialog && db->previousStatus == FE_ST_NAV)) {
        *kind = db->fixStatus != FE_FIX_NONE && n > 0 ? FE_GOTO_ENTRY_WAYPOINT : FE_GOTO_ENTRY_NONE;
    }
    return KTX_SUCCESS;
}

// Switches to PLAN with the generic window. The old status is saved before it is overwritten, and
// the nav window is closed before the plan window opens.
KtxStatus fe_SettingForPlanStatus(FrontEndDBase* db)
{
    db->previousStatus = db->status;
    db->status = FE_ST_PLAN;
    fe_DisableAutoZoom(&db->ship);
    KtxStatus result = fe_SelectBackEndDataMessages(FE_ST_NAV, FE_ST_PLAN);
    if (!ktx_IsFatal(result)) {
        // The satellites window has its own close function; other open windows go through the
        // general nav close.
        if (db->currentWindowId == kWinSatellites) {
            result = fe_CloseSatellitesWindow(db);
        } else if (db->currentWindowId != FE_PLAN_NONE) {
            result = fe_CloseCurrentNavWindow(db);
        }
    }
    return ktx_IsFatal(result) ? result : fe_OpenCurrentPlanWindow(db, FE_PLAN_GENERIC);
}

// Jumps to a point from whichever status is current, switching to PLAN first when the view is NAV.
// The menu is left at the end unless the switch started from a dialog over NAV.
KtxStatus fe_SUB_JumpToSelectedPoint(FrontEndDBase* db, int32_t x, int32_t y)
{
    KtxStatus result = toPoint(db, x, y);
    if (ktx_IsFatal(result)) {
        return result;
    }
    bool leave = true;
    // The dialog status is undone first, so that fe_SettingForPlanStatus saves NAV, not the
    // dialog, as the previous status.
    if (db->status == FE_ST_DIALOG && db->previousStatus == FE_ST_NAV) {
        db->status = FE_ST_NAV;
        db->previousStatus = FE_ST_DIALOG;
        result = fe_SettingForPlanStatus(db);
        leave = false;
    } else if (db->status == FE_ST_NAV && db->previousStatus == FE_ST_DIALOG) {
        result = fe_SettingForPlanStatus(db);
        leave = false;
    } else if (db->status == FE_ST_NAV) {
        result = fe_SettingForPlanStatus(db);
    } else {
        result = fe_UpdatePlanGenericWindow(db, 1);
    }
    // No zoom is requested when the chart already stands at range 4.0.
    if (!ktx_IsFatal(result) && !rangeIs(db, kOwnRange)) {
        result = fe_ZoomUpDownRequest(db, kJumpMode, kJumpRange);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_JumpToCursorWithSameRange(db);
    }
    if (!ktx_IsFatal(result) && leave) {
        result = fe_ProcessLeaveMenuEvent(db);
    }
    // Non-fatal statuses from the steps are reduced to plain success.
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

// Expects to be called while a dialog is open, because previousStatus is taken as the view to
// return to without a check. The point is stored, the view brought to PLAN, any route editing
// ended and the map redrawn, before the optional search starts.
KtxStatus fe_LATLON_JumpToSelectedPoint(FrontEndDBase* db, int32_t x, int32_t y, int32_t search)
{
    KtxStatus result = toPoint(db, x, y);
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->status = db->previousStatus;
    db->previousStatus = FE_ST_DIALOG;
    if (db->status == FE_ST_NAV) {
        result = fe_Chain([db] { return fe_SettingForPlanStatus(db); }, [db] { return fd_StartRoutePlanningMode(db); });
    } else {
        result = fe_SUB_ChooseWhichWindowToSwap(db);
    }
    result = fe_Chain([result] { return result; }, [db] { return fe_DisableItemSelection(db); },
                      [db] { return closeSpot(db); },
                      [db] {
                          // A route of one point or none is not aborted, even in the append phase.
                          const bool empty = pointCount() <= 1;
                          return db->routeEditPhase == FE_PHASE_APPEND && !empty ? fe_ProcessRouteEditAbort(db)
                                                                                 : KTX_SUCCESS;
                      },
                      [db] {
                          const KtxStatus zoomed =
                              rangeIs(db, kOwnRange) ? KTX_SUCCESS : fe_ZoomUpDownRequest(db, kJumpMode, kLatLonRange);
                          return ktx_IsFatal(zoomed) ? zoomed : KTX_SUCCESS;
                      },
                      [db] {
                          // A redraw already pending from the zoom makes both the pan and the
                          // direct redraw needless.
                          if (REDRAW_IsPending()) {
                              return KTX_SUCCESS;
                          }
                          const KtxStatus panned = fe_PanScrollRequest(db, kJumpMode, 0);
                          // The pan may itself have queued a redraw; only if it has not is the map
                          // drawn here.
                          if (ktx_IsFatal(panned) || REDRAW_IsPending()) {
                              return ktx_IsFatal(panned) ? panned : KTX_SUCCESS;
                          }
                          const KtxStatus drawn = fe_Redraw(db, kJumpMode, kRedrawFromCache, 1);
                          return ktx_IsFatal(drawn) ? drawn : KTX_SUCCESS;
                      },
                      [db, search] { return search == 1 ? fe_SearchingForItems(db) : KTX_SUCCESS; });
    return result;
}

// Adds the point to the route and shows the result. The view is switched and any append in
// progress ended before the route changes; a point that is not the cursor is then panned to.
KtxStatus fe_GotoSelectedPoint(FrontEndDBase* db, int32_t kind, const NvMeterPos* point)
{
    db->waypointSearchRestart = 1;
    KtxStatus result = db->status == FE_ST_NAV ? fe_SettingForPlanStatus(db) : fe_SUB_ChooseWhichWindowToSwap(db);
    result = fe_Chain([result] { return result; }, [db] { return closeSpot(db); });
    // The append graphic is removed before the phase is reset, and the phase is kept in
    // savedCursorMode.
    if (!ktx_IsFatal(result) && db->routeEditPhase == FE_PHASE_APPEND) {
        result = fe_RemoveRouteEditGraphic(db);
        db->routeEditPhase = FE_PHASE_NONE;
        db->savedCursorMode = FE_PHASE_APPEND;
    }
    const NvMeterPos at = *point;
    result = fe_Chain([result] { return result; },
                      [db, kind, &at] { return fe_RouteManagement(db, FE_RM_ADD, kind, &at); },
                      [db] { return fe_RouteManagement(db, FE_RM_FINISH_ADD, 0, nullptr); });
    // A cursor point needs no panning, so only other kinds reach this.
    if (!ktx_IsFatal(result) && kind != FE_RM_KIND_CURSOR) {
        const KtxStatus panned = fe_PanScrollRequest(db, kGotoPanMode, 0);
        // An unchanged view is a normal answer, kept apart in panned: the draw context is then set
        // up and the view points centred directly.
        if (panned == FE_VIEW_UNCHANGED) {
            MapContext* context = nullptr;
            result = fe_GetMapContext(&context, 0);
            if (!ktx_IsFatal(result) && context) {
                result = fe_initDrawBPContext(db, context->header.slot);
            }
            if (!ktx_IsFatal(result)) {
                result = fe_CenterViewPoints(db, kGotoPanMode);
            }
        } else if (ktx_IsFatal(panned)) {
            result = panned;
        }
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = fe_CloseAbbrvAndPortPopups(db);
    // The full redraw is requested before the route graphic is drawn, whether or not the popups
    // closed without error.
    db->fullRedrawRequest = 1;
    result = fe_Chain([result] { return result; }, [db] { return fe_DrawRouteEditGraphic(db); });
    return ktx_IsFatal(result) ? result : KTX_SUCCESS;
}

KtxStatus fe_ProcessGotoCurs(FrontEndDBase* db)
{
    const NvMeterPos cursor{db->cursor.x, db->cursor.y};
    return fe_GotoSelectedPoint(db, FE_RM_KIND_CURSOR, &cursor);
}
