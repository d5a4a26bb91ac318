// Goto latitude/longitude: closing its window and help strip.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_route_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

KtxStatus fe_CloseGotoLatLonWindow(FrontEndDBase*)
{
    auto close = [](WD* window) { return fe_route::shown(*window) ? fe_WD_CloseWin(window, -1, -1) : KTX_SUCCESS; };
    return fe_Chain([&] { return close(&HlpGotoLatLonObjWD); }, [&] { return close(&GotoLatLonObjWD); });
}
