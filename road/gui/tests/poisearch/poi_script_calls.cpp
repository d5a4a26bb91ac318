// What the point-of-interest key script needs outside the windows: the map
// cursor, the name lists' road network (none), window 0's theme symbols and
// nearest points (taken).
#include "road/core/CNewRVXController.h"
#include "road/render/MAPDE.h"
#include "road/router/RouterLib.h"

void CNewRVXController::getCurrentCursorPosition(int32_t* x, int32_t* y)
{
    *x = 0;
    *y = 0;
}
int32_t CNewRVXController::getRoadNetworkID() { return 0; }
int16_t ROUTERLIB_GetAdjacentLinks(int32_t, int16_t, const int32_t*, int16_t* countOut, int32_t*)
{
    *countOut = 0;
    return 1;
}
int32_t MAPDE_SetThemeSymbols(MYSTRING, const std::vector<int32_t>*) { return 1; }
bool CNewRVXController::ShowNearestPOIs(int32_t) { return true; }
