// The program's travel mode, read by the map drawing and written only through
// the setup menu's wm_SetSetupMode.
#include "road/core/app/road_neighbours.h"

int32_t g_nTravelMode = 3;
