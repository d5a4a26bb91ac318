// A marine place confirmed (dialog 9): a tide or current station opens its
// prediction window; a port or a service place stays the goto leg's end,
// named after the place, and enters the recent-places list.
#include "editions/marine/fe_gnmarine.h"

#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_view.h"
#include "frontend/tides/tca.h"

#include "chart/cha.h"

namespace {

constexpr int32_t kBackupSettings = 0;
constexpr int32_t kRecentPlaces = 0;
constexpr int32_t kDialogTide = 41, kDialogCurrent = 42;
constexpr char kRedrawFromCache = 'Z';

KtxStatus openStation(FrontEndDBase* db, bool tide)
{
    const GnResult& station = GN_SearchCtx.results[db->gnSearch.current];
    const bool fromNav = db->gnSearch.mode == FE_ST_NAV;
    KtxStatus result =
        fe_Chain([tide] { return tca_STATION_SetSiteQual(tide ? TCA_TIDE_STATION : TCA_CURRENT_STATION); },
                 [&station] { return tca_STATION_SetSiteCode(station.code); });
    if (!ktx_IsFatal(result) && db->previousStatus == FE_ST_PLAN) {
        // The coordinate windows close as PLAN has them.
        std::swap(db->status, db->previousStatus);
        result = fe_DisableCoordsWindows(db);
        std::swap(db->status, db->previousStatus);
    }
    const int32_t chart = station.chart % CHA_CHARTS;
    result = fe_Chain([result] { return result; }, [db] { return fe_GNCloseExitForTideCurrent(db); },
                      [db, chart] { return fe_initDrawBPContext(db, chart); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->status = FE_ST_DIALOG;
    db->optEvent.dialogId = tide ? kDialogTide : kDialogCurrent;
    int32_t opened = 1;
    result = tca_OpenFirstTideCurrentWindow(db, db->optEvent.dialogId, &opened);
    if (!ktx_IsFatal(result) && fromNav) {
        result = fe_RouteManagement(db, FE_RM_RESTORE, FE_RM_KIND_EDIT, nullptr);
    }
    if (ktx_IsFatal(result) || opened != 0) {
        return result;
    }
    // A station without data opened nothing: the status before the search
    // again, with its window.
    db->status = db->previousStatus;
    db->previousStatus = FE_ST_DIALOG;
    db->optEvent.dialogId = FE_DIALOG_NONE;
    if (db->status == FE_ST_PLAN) {
        return fe_OpenCurrentPlanWindow(db, FE_PLAN_GENERIC);
    }
    return db->status == FE_ST_NAV ? fe_OpenFirstNavWindow(db) : KTX_SUCCESS;
}

// The goto leg to the place made the route's: its end an ordinary point
// named after the place, the place the newest recent one, the settings and
// the route stored. The route page is locked only while it is written.
KtxStatus keepGotoLeg(FrontEndDBase* db, const char* name, const NvMeterPos& place, int16_t points)
{
    const uint32_t last = fe_route::handleAt(points - 1);
    KtxStatus result = fe_Chain([db, points] { return fe_DrawRoute(db, points - 2); },
                                [last] {
                                    return fe_route::write([last](void* page) {
                                        return rtm_SHPH_SetProperties(page, last, FE_WPT_ORDINARY, 0);
                                    });
                                });
    if (ktx_IsFatal(result)) {
        return result;
    }
    fe_PCONST_PutRecentPlaceFirst(db->settings, kRecentPlaces, name, place.x, place.y);
    return fe_Chain([] { return fd_FlashBackup(kBackupSettings); },
                    [last, name] {
                        return fe_route::write([last, name](void* page) { return rtm_SHPH_SetComment(page, last, name); });
                    },
                    [db] { return fe_RouteManagement(db, FE_RM_FINISH_ADD, FE_RM_KIND_NEAREST, nullptr); },
                    [db, points] { return fe_DrawRoute(db, points - 2); });
}

// The view after a place was chosen: PLAN's cursor window, or NAV's first
// window, and the view panned to the route when the point is outside it.
KtxStatus showView(FrontEndDBase* db)
{
    int32_t inside = 0;
    int32_t mode = fe_gn::kViewMode;
    KtxStatus result = KTX_SUCCESS;
    if (db->status == FE_ST_PLAN) {
        const NvMeterPos cursor{db->cursor.x, db->cursor.y};
        result = fe_IsInsideCurrentView(&cursor, &inside);
        if (!ktx_IsFatal(result) && inside == 1) {
            result = fe_Chain([db] { return fe_CenterViewPoints(db, fe_gn::kViewMode); },
                              [db] { return fe_SearchingForItems(db); });
            if (!ktx_IsFatal(result) && db->routeEditPhase == FE_PHASE_APPEND) {
                db->routeEditPhase = FE_PHASE_NONE;
                db->previousRouteEditPhase = FE_PHASE_APPEND;
                result = fe_DrawRouteEditGraphic(db);
            }
        }
        result = fe_Chain([result] { return result; },
                          [db] { return fe_OpenCurrentPlanWindow(db, FE_PLAN_GENERIC); },
                          [db] { return fe_RefreshCoordsWindows(&db->cursor); });
    } else if (db->status == FE_ST_NAV) {
        fe_EnableAutoZoom(&db->ship);
        result = fe_Chain([db] { return fe_OpenFirstNavWindow(db); },
                          [db, &mode] { return fe_GetCurrentNavMode(db, &mode); });
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    KtxStatus panned = KTX_SUCCESS;
    if (inside != 1) {
        panned = fe_PanScrollRequest(db, mode, 0);
        if (ktx_IsFatal(panned)) {
            return panned;
        }
    }
    return panned == FE_VIEW_UNCHANGED || inside == 1 ? fe_Redraw(db, mode, kRedrawFromCache, 1) : KTX_SUCCESS;
}

KtxStatus choosePlace(FrontEndDBase* db, const char* name, const NvMeterPos& place)
{
    KtxStatus result = fe_SUB_GNCloseAndExit(db);
    if (!ktx_IsFatal(result) && db->status == FE_ST_NAV && db->fixStatus == FE_FIX_NONE) {
        result = fe_PlanStatusTransition(db);
    }
    int16_t points = 0;
    result = fe_Chain([result] { return result; }, [&points] { return fe_route::count(&points); });
    if (!ktx_IsFatal(result) && points >= 2) {
        result = keepGotoLeg(db, name, place, points);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    fe_gn::endSearch(db);
    return showView(db);
}

} // namespace

KtxStatus fe_GNSelectIconEvent(FrontEndDBase* db)
{
    char name[GN_RESULT_NAME_CHARS + 1] = "";
    NvMeterPos place{};
    if (!fe_gn::resultShown(db) || !fe_gn::selectedPlace(db, name, &place)) {
        return KTX_SUCCESS;
    }
    switch (db->gnSearch.kind) {
    case GN_ICON_TIDE: return openStation(db, true);
    case GN_ICON_CURRENT: return openStation(db, false);
    default: return choosePlace(db, name, place);
    }
}
