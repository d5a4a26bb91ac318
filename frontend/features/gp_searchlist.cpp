// The list the object search fills, apart from the place lists of the
// charts so that an edition with a place list of its own links it alone.
#include "frontend/features/gp_places.h"

PortInfoList gp_SearchInfo;
