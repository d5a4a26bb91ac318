// The marine goto-nearest column: seven rows at once.
#include "frontend/features/fe_nearest.h"

const int32_t GN_VISIBLE_ROWS = 7;
