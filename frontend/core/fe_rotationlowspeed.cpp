// The outdoor editions' low-speed limit of the chart rotation: none, the
// rotation flag decides at any speed. The marine edition links its own.
#include "frontend/core/fe_chartrot.h"

extern const double fe_RotationLowSpeed = 0.0;
