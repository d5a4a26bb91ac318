// The highlighted leg's row back in its own colours.
#include "frontend/features/fe_routewin.h"
#include "frontend/features/fe_routewin_internal.h"

#include "frontend/core/fe_navplan.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

KtxStatus fe_RemoveHilightOnRouteCurrentListWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_routewin::printLeg(db, fe_routewin::iglRouteCurrentListElem, false); },
                    [] { return WN_WinRefresh(&RouteCurrentListWD, 1, &scrfull); });
}
