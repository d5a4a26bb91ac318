// The route save window (dialog 73) beside the sub-menu's "Save": a free
// name proposed and edited in place, a name already on the card asked
// about, then the route stored: the engine told first, the route erased,
// the file written and the page emptied; a failed store keeps the route on
// the chart and, when it was followed, in the engine.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"
#include "frontend/features/fe_savedfiles.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_view.h"

#include "backend/bkm.h"
#include "chart/cfa.h"

#include <string>

bool bwkRouteSaveDownKey = false;

namespace {

using namespace fe_menuwin;

constexpr int32_t kRouteMinimum = 2;

fe_savedfiles::SaveWindow saveWindow{&RouteSaveWD, &RouteSaveInfo, &RouteSaveHelpWD, &RouteSaveHelpInfo,
                                     CFA_KIND_ROUTES, fe_savedfiles::kNameChars, bwkRouteSaveDownKey};

KtxStatus closeAndStore(FrontEndDBase* db, const std::string& name)
{
    return fe_Chain([db] { return fe_CloseRouteSaveWin(db); }, [db] { return fe_CloseRouteSubMenuWin(db); },
                    [db] { return fe_CloseRouteCurrentListWin(db); }, [db] { return leaveToChart(db); },
                    [db] { return fe_routewin::abortEdit(db); },
                    [db, &name] { return fe_ProcessRouteStore(db, name.c_str()); });
}

} // namespace

bool bglIsRouteSaveWinOpen() { return fe_savedfiles::isOpen(saveWindow); }

const char* fe_RouteSaveName() { return saveWindow.name; }
int32_t fe_RouteSaveCursor() { return saveWindow.cursor; }

KtxStatus fe_OpenRouteSaveWin(FrontEndDBase*) { return fe_savedfiles::openProposed(saveWindow); }
KtxStatus fe_CloseRouteSaveWin(FrontEndDBase*) { return fe_savedfiles::close(saveWindow); }

KtxStatus fe_GetIntoRouteSaveWin(FrontEndDBase* db)
{
    if (!cardPresent() || !bglIsRouteSaveWinOpen()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    db->optEvent.dialogId = FE_DIALOG_ROUTE_SAVE;
    return fe_Chain([db] { return fe_ChageHilightOnRouteSubMenuWin(db, FE_ROW_PARENT_BACK, FE_ROW_PARENT_TEXT); },
                    [] { return fe_savedfiles::getInto(saveWindow); });
}

KtxStatus fe_MoveOptOnRouteSaveWin(FrontEndDBase*, FeOptEvent* option)
{
    return fe_savedfiles::move(saveWindow, option->direction);
}

KtxStatus fe_SelectOptOnRouteSaveWin(FrontEndDBase* db, FeOptEvent*)
{
    const std::string name = fe_savedfiles::nameOf(saveWindow);
    if (name.empty()) {
        return KTX_SUCCESS;
    }
    bool exists = false;
    const KtxStatus checked = fe_savedfiles::exists(CFA_KIND_ROUTES, name, &exists);
    if (ktx_IsFatal(checked)) {
        return checked;
    }
    return exists ? fe_SetAlarmToShow(FE_QUESTION_OVERWRITE_ROUTE) : closeAndStore(db, name);
}

KtxStatus fe_OverWriteAlarmOnRouteSaveWin(FrontEndDBase* db)
{
    const std::string name = fe_savedfiles::nameOf(saveWindow);
    return name.empty() ? KTX_SUCCESS : closeAndStore(db, name);
}

KtxStatus fe_LeaveOptOnRouteSaveWin(FrontEndDBase* db, FeOptEvent*)
{
    db->optEvent.dialogId = FE_DIALOG_ROUTE_SUB_MENU;
    return fe_Chain([] { return fe_savedfiles::deselect(saveWindow); },
                    [db] { return fe_ChageHilightOnRouteSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}

KtxStatus fe_ProcessRouteStore(FrontEndDBase* db, const char* name)
{
    if (!cfa_IsPresent()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    // A route the legs list left with fewer than two points is no route to
    // keep (its file would be read back empty): the route menu's warning,
    // and the point stays.
    if (routePointCount() < kRouteMinimum) {
        return fe_SetAlarmToShow(FE_WARNING_NO_ROUTE);
    }
    const int32_t followed = db->navigationMode;
    char directory[CFA_PATH_CHARS] = {};
    KtxStatus result = fe_Chain([] { return fe_route::tell(fe_route::handleAt(1), FE_MSG_DEACTIVATE); },
                                [db] { return fe_DrawRoute(db, 0); },
                                [&] { return cfa_GetPath(CFA_DIR_ROUTES, directory); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    const std::string file = std::string(name) + ".rut";
    const KtxStatus stored = bkm_Store(BKM_ITEM_ROUTE, directory, file.c_str(), 1);
    if (ktx_IsFatal(stored)) {
        return stored;
    }
    if (stored == KTX_SUCCESS) {
        fe_DisableAutoZoom(&db->ship);
        db->navigationMode = FE_TARGET_NONE;
        db->targetPoint = RTM_NO_HANDLE;
        const int32_t kind = db->spotSearchKind;
        return fe_Chain([] { return fe_SetAlarmToShow(FE_WARNING_ROUTE_SAVED); },
                        [] { return fe_CommunicateRouteEditToBackend(RTM_NO_HANDLE, 0, FE_MSG_CLEAR); },
                        [db, kind] {
                            return kind == FE_ITEM_LEG || kind == FE_ITEM_WAYPOINT ? fe_DisableItemSelection(db)
                                                                                   : KTX_SUCCESS;
                        });
    }
    // A store that failed before the page was emptied kept the route: it is
    // drawn again and, when it was followed, the engine follows it again.
    result = fe_savedfiles::warnOf(stored);
    if (ktx_IsFatal(result) || routePointCount() == 0) {
        return result;
    }
    return fe_Chain([db] { return fe_DrawRoute(db, 0); },
                    [db, followed] {
                        return followed == FE_TARGET_ACTIVE && db->targetPoint != RTM_NO_HANDLE
                                   ? fe_route::tell(db->targetPoint, FE_MSG_ACTIVATE)
                                   : KTX_SUCCESS;
                    });
}
