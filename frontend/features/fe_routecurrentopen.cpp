// The route legs list opened from the main menu or the sub-menu: the route
// information computed, leg 0 and page 0, the window, its scroll bar, the
// speed-and-fuel strip of an edition that has it, the help strip, header
// and first page; nothing for a route without a leg.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_spot.h"

KtxStatus fe_OpenRouteCurrentListWin(FrontEndDBase* db)
{
    using namespace fe_menuwin;
    using namespace fe_routewin;
    if (bglRouteCurrentListWinOpen) {
        return KTX_SUCCESS;
    }
    const KtxStatus computed = fd_GetRouteInfo(db, &db->routeInfo);
    if (ktx_IsFatal(computed)) {
        return computed;
    }
    if (legCount(db) == 0) {
        return KTX_SUCCESS;
    }
    iglRouteCurrentListElem = 0;
    bglRouteCurrentListWinOpen = true;
    return fe_Chain([] { return WN_WinDraw(&RouteCurrentListWD, &scrfull); },
                    [] { return WN_WinGetGCControl(&RouteCurrentListWD); },
                    [db] { return fe_InitScrollBarOnRouteCurrentListWin(db); },
                    [] { return openAtItsPlace(&RouteCurrentListWD, RouteCurrentListInfo); },
                    [db] { return legsLayout.speedFuelStrip ? fe_OpenRouteSpeedFuelWin(db) : KTX_SUCCESS; },
                    [] { return openAtItsPlace(&RouteCurrentHelpWD, RouteCurrentHelpInfo); },
                    [db] { return fe_PrintHeaderOnRouteCurrentListWin(db); },
                    [db] { return fe_PrintPageOnRouteCurrentListWin(db); });
}
