// The marine chart view's numbers: no rotation below 0.7 knots in navigation
// and dialog status, and the ship named "SHIP" (language string 39) in the
// cursor information window.
#include "frontend/core/fe_chartrot.h"
#include "frontend/features/fe_planwin.h"

extern const double fe_RotationLowSpeed = 0.7;
extern const int32_t fe_ShipNameCode = 39;
