// The open dataset's side of the date line, which the chart positions of
// the signs and the view follow.
#include "terrain/view3d/i3d_dataset.h"

int32_t gI3DDatasetType = 0;
