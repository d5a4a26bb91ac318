// The way back from the results: the plan cursor where the search started,
// navigation with the route of the settings page, and the view zoomed back
// when the point left it.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_view.h"

#include "chart/cfa.h"

namespace {

constexpr double kSmallRange = 0.125;
constexpr char kRedrawFromCache = 'Z';

} // namespace

// Sets inside to 1 when the point where the search started lies in the current view; zoomBack
// takes that answer to choose between a redraw and a zoom.
KtxStatus fe_gn::backToPlan(FrontEndDBase* db, int32_t* inside)
{
    KtxStatus result = fe_Chain([db] { return fe_DisableManualCursor(db); },
                                [db] { return fe_OpenCurrentPlanWindow(db, FE_PLAN_GENERIC); },
                                [db] { return fe_RefreshCoordsWindows(&db->cursor); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    db->cursor.x = GNCursPos.x;
    db->cursor.y = GNCursPos.y;
    NvGeoPos geo{};
    // The degrees change only if the conversion succeeds; otherwise the cursor keeps its earlier
    // latitude and longitude beside the restored metres.
    if (nv_MeterToDegr(&GNCursPos, &geo) == KTX_SUCCESS) {
        db->cursor.latitude = geo.lat;
        db->cursor.longitude = geo.lon;
    }
    *inside = 0;
    // Without a chart the view is not asked and inside stays 0, which sends zoomBack down its zoom
    // path.
    if (cfa_IsPresent() == 1) {
        result = fe_IsInsideCurrentView(&GNCursPos, inside);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    if (*inside == 1) {
        return fe_Chain([db] { return fe_CenterViewPoints(db, kViewMode); }, [db] { return fe_CreateManualCursor(db); });
    }
    return KTX_SUCCESS;
}

// Restores the edited route first, then picks the window by the fix: without one the front end
// goes over to PLAN. The mode is therefore read last, after that choice has taken effect.
KtxStatus fe_gn::backToNav(FrontEndDBase* db, int32_t* mode)
{
    KtxStatus result = fe_RouteManagement(db, FE_RM_RESTORE, FE_RM_KIND_EDIT, nullptr);
    if (!ktx_IsFatal(result)) {
        if (db->fixStatus == FE_FIX_NONE) {
            result = fe_PlanStatusTransition(db);
        } else {
            fe_EnableAutoZoom(&db->ship);
            result = fe_OpenFirstNavWindow(db);
        }
    }
    return fe_Chain([result] { return result; }, [db, mode] { return fe_GetCurrentNavMode(db, mode); });
}

KtxStatus fe_gn::zoomBack(FrontEndDBase* db, int32_t inside, int32_t mode)
{
    KtxStatus zoomed = KTX_SUCCESS;
    if (inside != 1) {
        // GNRange holds the chart range noted by the search. If the chart is still at that range,
        // the request is moved by a factor of two: 0.125 becomes 0.25, while 4 becomes 2. The
        // changed value stays in GNRange.
        if (db->chartRange == GNRange) {
            GNRange = GNRange <= kSmallRange ? GNRange * 2.0 : GNRange / 2.0;
        }
        zoomed = fe_ZoomUpDownRequest(db, mode, GNRange);
        if (ktx_IsFatal(zoomed)) {
            return zoomed;
        }
    }
    db->waypointSearchRestart = 1;
    // When the zoom reports an unchanged view, or was skipped because the point is inside, the
    // chart is redrawn here from the cache.
    if (zoomed == FE_VIEW_UNCHANGED || inside == 1) {
        return fe_Redraw(db, mode, kRedrawFromCache, 1);
    }
    return KTX_SUCCESS;
}
