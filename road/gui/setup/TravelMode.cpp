/*
 * Wraps the global travel mode so that the setter stores only values from 3-7.
 */
#include "road/gui/setup/TravelMode.h"

#include "road/core/app/road_neighbours.h"

int32_t wm_GetSetupMode() { return g_nTravelMode; }

void wm_SetSetupMode(int32_t mode)
{
    g_nTravelMode = mode >= TRAVEL_MODE_CAR && mode <= TRAVEL_MODE_CYCLING ? mode : TRAVEL_MODE_CAR;
}
