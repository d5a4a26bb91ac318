// The front end's route in the 3D view: the outdoor editions give the view
// no route (the marine edition's own source copies the route page).
#include "terrain/view3d/3d_main.h"

int32_t GetCurrentRoute(int32_t, int32_t) { return 0; }
