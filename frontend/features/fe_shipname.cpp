// The outdoor editions' name of the ship in the cursor information window:
// language string 204 "GPS". The marine edition links its own.
#include "frontend/features/fe_planwin.h"

extern const int32_t fe_ShipNameCode = 204;
