// Calls up of the controller: what it uses of the navigation maths and of
// the map display engine above the core (the data utility's own headers
// give the zoom keys, point offsets and the theme check). Their owners define
// them; the controller's tests define their own and the program's
// temporary definitions stand in until the owners land.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"
#include "road/datamodel/CKeySequence.h"
#include "road/datamodel/DataUtilities.h"
#include "road/datamodel/ThemeNameCheck.h"

#include <cstdint>
#include <vector>

// The distance in kilometres between two positions through the navigation
// maths; -1.0 when it cannot be computed (road/gui/DistanceKm.h).
double wm_DistanceKm(double latitude1, double longitude1, double latitude2, double longitude2);
