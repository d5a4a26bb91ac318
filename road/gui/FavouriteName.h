// Window 30, the favourite name window: what the marker panel calls.
#pragma once

#include "road/userdata/Favourite.h"

// The favourite to edit: copied into the window's state, its symbol the
// chosen one (before an opening in mode 2).
void wm_LocNameSetFavourite(const FAVOURITE& favourite);
