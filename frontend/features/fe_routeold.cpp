// The saved routes (dialog 72): the ".rut" files of the card's routes
// directory by name, twelve a page; the recall of a route in place of the
// current one and the deletion of a route's file.
#include "frontend/features/fe_routewin.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_savedfiles.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/info/fe_gotoconfirm.h"

// This stands before routeList because it is handed to it; objects in one source file are
// initialised from top to bottom.
int32_t iglCurrRouteOldLisItem = 0;

namespace {

using namespace fe_menuwin;

// All that is particular to routes is gathered here: the windows, directory, extension, dialog and
// messages. The functions below only pass this object on to fe_savedfiles, so a change to the
// list's behaviour there reaches its other users too.
fe_savedfiles::SavedList routeList{&RouteOldListWD,
                                   &RouteOldListInfo,
                                   iglCurrRouteOldLisItem,
                                   CFA_KIND_ROUTES,
                                   CFA_DIR_ROUTES,
                                   ".rut",
                                   FE_DIALOG_ROUTE_OLD,
                                   FE_WARNING_NO_ROUTE_FILES,
                                   FE_CONFIRM_ROUTES,
                                   FE_DIALOG_ROUTE_MENU,
                                   fe_HideRouteMenuWin,
                                   fe_ShowRouteMenuWin};

} // namespace

bool bglRouteOldListWinOpen() { return fe_savedfiles::isOpen(routeList); }

const char* fe_SelectedRouteFile() { return fe_savedfiles::selected(routeList); }

KtxStatus fe_OpenRouteOldListWin(FrontEndDBase* db) { return fe_savedfiles::open(routeList, db); }
KtxStatus fe_CloseRouteOldListWin(FrontEndDBase*) { return fe_savedfiles::close(routeList); }
KtxStatus fe_GetIntoRouteOldListWin(FrontEndDBase* db) { return fe_savedfiles::getInto(routeList, db, true); }

KtxStatus fe_MoveOptOnRouteOldListWin(FrontEndDBase*, FeOptEvent* option)
{
    return fe_savedfiles::move(routeList, option->direction);
}
KtxStatus fe_SelectOptOnRouteOldListWin(FrontEndDBase* db, FeOptEvent*) { return fe_savedfiles::select(routeList, db); }
KtxStatus fe_LeaveOptOnRouteOldListWin(FrontEndDBase* db, FeOptEvent*) { return fe_savedfiles::leave(routeList, db); }

// This only raises the question. The file is removed by fe_DeleteOnRouteOldListWin.
KtxStatus fe_ClearOptOnRouteOldListWin(FrontEndDBase*)
{
    return fe_savedfiles::askDelete(routeList, FE_QUESTION_DELETE_ROUTE_FILE);
}

KtxStatus fe_RecallSelectedRoute(FrontEndDBase* db)
{
    // With points in the current route a question comes first, so success here may mean that it
    // was asked and nothing has been recalled yet.
    return routePointCount() > 0 ? fe_SetAlarmToShow(FE_QUESTION_REPLACE_ROUTE) : fe_RecallOnRouteOldListWin(db);
}

// The windows close from the top down and the chart is back before the file is deleted. The
// deletion still takes its file from routeList, so closing the list window must not lose the
// selection.
KtxStatus fe_DeleteOnRouteOldListWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseGotoConfirmWin(db); }, [db] { return fe_CloseRouteOldListWin(db); },
                    [db] { return fe_CloseRouteCurrentListWin(db); }, [db] { return leaveToChart(db); },
                    [] { return fe_savedfiles::deleteSelected(routeList); });
}
