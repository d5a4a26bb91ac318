// The hiking edition's plotting: the hiking line rules, hiking and
// trekking trails in the hiking-trails group, and other trails, roads and
// outdoor points in the standard chart details.
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_line.h"

const int32_t OpMode = 4;

const PlTrailGroup plTrailGroup = {PL_GROUP_HIKING_TRAILS, {3, 6, 18}};

int32_t StdGroupOn[PL_GROUPS] = {0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1,
                                 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 0, 0, 1, 1};
