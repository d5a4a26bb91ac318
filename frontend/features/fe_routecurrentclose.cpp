// The route legs list closed: its help strip, the speed-and-fuel strip of
// an edition that has it, then the list; a failure returned at once.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"
#include "frontend/features/fe_spot.h"

KtxStatus fe_CloseRouteCurrentListWin(FrontEndDBase* db)
{
    using namespace fe_menuwin;
    using namespace fe_routewin;
    if (!bglRouteCurrentListWinOpen) {
        return KTX_SUCCESS;
    }
    bglRouteCurrentListWinOpen = false;
    return fe_Chain([] { return closeIfShown(&RouteCurrentHelpWD); },
                    [db] { return legsLayout.speedFuelStrip ? fe_CloseRouteSpeedFuelWin(db) : KTX_SUCCESS; },
                    [] { return closeIfShown(&RouteCurrentListWD); });
}
