// The route legs list closed with its help strip (the marine edition also
// closes the speed and fuel strip and replaces this file).
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

KtxStatus fe_CloseRouteCurrentListWin(FrontEndDBase*)
{
    using namespace fe_menuwin;
    using namespace fe_routewin;
    if (!bglRouteCurrentListWinOpen) {
        return KTX_SUCCESS;
    }
    bglRouteCurrentListWinOpen = false;
    return fe_Chain([] { return closeIfShown(&RouteCurrentHelpWD); }, [] { return closeIfShown(&RouteCurrentListWD); });
}
