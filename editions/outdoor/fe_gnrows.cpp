// The goto-nearest column of the outdoor editions: four rows at once.
#include "frontend/features/fe_nearest.h"

const int32_t GN_VISIBLE_ROWS = 4;
