// What the marker store reads of window 30 when it renames an edited
// favourite.
#include "road/gui/FavouriteName.h"
#include "road/userdata/userdata_neighbours.h"

void wm_LocNameGet(FAVOURITE* favourite) { wm_LocNameDescribe(favourite); }
