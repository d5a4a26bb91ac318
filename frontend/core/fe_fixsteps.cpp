// The ski edition's fix-quality steps (alone in this file, so that another
// edition's steps take their place at the link).
#include "frontend/core/fe_bedata.h"

const FeFixSteps fe_FixSteps = {{0.7, 1.4, 3.5, 5.6}, {2.4, 3.0, 3.4, 4.0}, {3.0, 3.5, 4.2, 6.5}};
