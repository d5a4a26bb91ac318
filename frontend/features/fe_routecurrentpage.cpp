// The page of the legs list that holds the highlighted leg: its rows on
// white and light grey in turn.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/core/fe_navplan.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

KtxStatus fe_PrintPageOnRouteCurrentListWin(FrontEndDBase* db)
{
    using namespace fe_routewin;
    const int32_t n = rowsOnPage(legsPage());
    const int32_t first = iglRouteCurrentListElem / n * n;
    KtxStatus result = WN_DAClearAll(&RouteCurrentListWD, kListArea, &scrfull);
    for (int32_t leg = first; leg < first + n && leg < legCount(db) && !ktx_IsFatal(result); ++leg) {
        result = printLeg(db, leg, false);
    }
    return fe_Chain([result] { return result; }, [] { return WN_WinRefresh(&RouteCurrentListWD, 1, &scrfull); });
}
