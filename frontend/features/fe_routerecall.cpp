// The recall of a saved route in place of the current one: the edit
// aborted and the route erased, the windows closed, the engine's route
// cleared, the file read into page 8, every point sent to the engine, and
// point 1 the target, with goto waypoint started where the menu would.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"
#include "frontend/features/fe_savedfiles.h"

#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_settings.h"
#include "frontend/info/fe_gotoconfirm.h"

#include "backend/bkm.h"
#include "chart/cfa.h"

#include <string>

namespace {

// Swaps the route on page 8 for a saved one in strict stages: take the old route down, read the
// file, restyle the points and send them to the engine, choose the target, draw, then start goto.
// The old target is forgotten before the file is read, so a recall that fails leaves no target
// behind. A fatal status ends the recall at the stage that met it, while a lesser read failure
// becomes a warning and whatever points the page then holds are still taken.
constexpr uint32_t kAutoZoomWaypoint = 1;

// Every point plain, in the route's colour, and told to the engine.
KtxStatus takeRoute(FrontEndDBase* db)
{
    KtxStatus result = fe_route::write([db](void* page) {
        int16_t n = 0;
        KtxStatus step = fe_Chain([&] { return fe_SetColorOfLine(page, fe_PCONST_GetRouteColor(db->settings)); },
                                  [&] { return rtm_GetCountOfLine(page, &n); });
        // n stays 0 until the count has been read, so an empty route sets nothing and passes the
        // status of the chain through.
        for (int16_t i = 0; i < n && !ktx_IsFatal(step); ++i) {
            step = rtm_SHSI_SetProperties(page, i, 0, 0);
        }
        return step;
    });
    // Ascending order makes each insert land just behind the one before: three points go out as
    // inserts at 0, 1 and 2 into the route the caller has cleared.
    for (int32_t i = 0; i < fe_menuwin::routePointCount() && !ktx_IsFatal(result); ++i) {
        result = fe_CommunicateRouteEditToBackend(fe_route::handleAt(i), i, FE_MSG_INSERT);
    }
    return result;
}

} // namespace

KtxStatus fe_RecallOnRouteOldListWin(FrontEndDBase* db)
{
    using namespace fe_menuwin;
    const std::string file = std::string(fe_SelectedRouteFile()) + ".rut";
    char directory[CFA_PATH_CHARS] = {};
    KtxStatus result = fe_Chain(
        [db] { return fe_routewin::abortEdit(db); }, [db] { return fe_DrawRoute(db, 0); },
        [db] { return fe_CloseGotoConfirmWin(db); }, [db] { return fe_CloseRouteOldListWin(db); },
        [db] { return fe_CloseRouteCurrentListWin(db); }, [db] { return leaveToChart(db); },
        [db] {
            return db->targetPoint == RTM_NO_HANDLE ? KTX_SUCCESS : fe_route::tell(db->targetPoint, FE_MSG_DEACTIVATE);
        },
        [] { return fe_CommunicateRouteEditToBackend(RTM_NO_HANDLE, 0, FE_MSG_CLEAR); },
        [&] { return cfa_GetPath(CFA_DIR_ROUTES, directory); });
    // Cleared after the chain, because its deactivate step still needs the old handle, but before
    // the fatal check, so that a failed step also leaves no target.
    db->targetPoint = RTM_NO_HANDLE;
    db->navigationMode = FE_TARGET_NONE;
    if (ktx_IsFatal(result)) {
        return result;
    }
    const KtxStatus recalled = bkm_Recall(BKM_ITEM_ROUTE, directory, file.c_str());
    if (ktx_IsFatal(recalled)) {
        return recalled;
    }
    result = recalled == KTX_SUCCESS ? KTX_SUCCESS : fe_savedfiles::warnOf(recalled);
    if (ktx_IsFatal(result) || routePointCount() == 0) {
        return result;
    }
    result = takeRoute(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Point 0 is the start, so the first point to steer for is point 1. Without a handle for it
    // the route is drawn but gets no target and no goto.
    const uint32_t target = fe_route::handleAt(1);
    if (target != RTM_NO_HANDLE) {
        db->targetPoint = target;
        db->navigationMode = fe_route::chosenTargetState(db);
        if (db->navigationMode == FE_TARGET_ACTIVE) {
            result = fe_route::tell(target, FE_MSG_ACTIVATE);
        }
    }
    // The activation's status goes in as the first step, so it is not lost behind that of the
    // drawing.
    result = fe_Chain([result] { return result; }, [db] { return fe_DrawRoute(db, 0); });
    if (ktx_IsFatal(result) || target == RTM_NO_HANDLE) {
        return result;
    }
    uint32_t kind = FE_GOTO_ENTRY_NONE;
    result = fe_CheckGotoCursOrWpt(db, &kind);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (kind == kAutoZoomWaypoint) {
        return fe_GotoWptAutozoom(db);
    }
    return kind == FE_GOTO_ENTRY_WAYPOINT ? fe_ProcessGotoWpt(db) : KTX_SUCCESS;
}
