#include "terrain/view3d/i3d_dataset.h"

int32_t gI3DDatasetType = 0;
