// What the map scale panel and the cursor view ask of the marker list: its
// own file, so that tests of those views can stand it in.
#include "road/gui/MarkerList.h"
#include "road/gui/gui_neighbours.h"

bool wm_MarkerListIsDirty() { return wm_MarkerListIsShown(); }
