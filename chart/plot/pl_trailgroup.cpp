// The ski edition's trail rule (alone in this file, so that another
// edition's rule takes its place at the link): alpine, cross-country and
// snowboard trails are ski trails.
#include "chart/plot/pl_layer.h"

const PlTrailGroup plTrailGroup = {PL_GROUP_SKI_TRAILS, {1, 2, 20}};
