// The name lists' road network for the windows before the street window:
// none, and no crossing links.
#include "road/core/CNewRVXController.h"
#include "road/router/RouterLib.h"

int32_t CNewRVXController::getRoadNetworkID() { return 0; }
int16_t ROUTERLIB_GetAdjacentLinks(int32_t, int16_t, const int32_t*, int16_t* countOut, int32_t*)
{
    *countOut = 0;
    return 1;
}
