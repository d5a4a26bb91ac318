// The information window flag of the current travel mode (a file of its
// own, so that tests can give their own flags).
#include "road/core/app/road_neighbours.h"
#include "road/gui/setup/SetupPages.h"

bool wm_IsInfoWindowOn(int32_t group)
{
    const uint8_t* flag = wm_Win7Flag(group, g_nTravelMode);
    return flag != nullptr && *flag != 0;
}
