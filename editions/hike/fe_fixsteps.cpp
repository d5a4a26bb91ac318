// The hiking edition's fix-quality steps: a walker's speeds, and a tighter
// HDOP on the second step.
#include "frontend/core/fe_bedata.h"

const FeFixSteps fe_FixSteps = {{0.5, 1.0, 2.5, 4.0}, {2.4, 2.8, 3.4, 4.0}, {3.0, 3.5, 4.2, 6.5}};
