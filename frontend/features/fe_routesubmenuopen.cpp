// The route sub-menu opened beside the route menu, at its descriptor's
// place, without a selection.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

// Puts the shared row and focus state back to the start, prepares both lists, and only then closes
// a window still shown and opens it again, so a repeated call ends in the same state.
KtxStatus fe_OpenRouteSubMenuWin(FrontEndDBase* db)
{
    using namespace fe_menuwin;
    using namespace fe_routewin;
    iglRouteSubMenuRow = kRowGoto;
    // With both clear, neither list has the focus; a later move sets one of them.
    bglRouteSubMenuTxFirst = false;
    bglRouteSubMenuTxSecond = 0;
    return fe_Chain([] { return setRow(&RouteSubMenuWD, kSecondList, 0); },
                    [] { return select(&RouteSubMenuWD, kFirstList, false); },
                    [] { return select(&RouteSubMenuWD, kSecondList, false); },
                    [db] { return fe_ChageHilightOnRouteSubMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return closeIfShown(&RouteSubMenuWD); },
                    [] { return openAtItsPlace(&RouteSubMenuWD, RouteSubMenuInfo); });
}
