// The marine edition's line style: conveyors as overhead cables, elevation
// contours and recommended tracks in their layer's style, trails as thin
// dashed lines; every other class as both editions draw it.
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_line.h"

namespace {

KtxStatus trailLine(MapContext*, FeatureInfo*, LineDescription* d)
{
    d->count = 1;
    d->styles[0] = LineStyle{0x0000, 4, 1, 0, 0};
    return KTX_SUCCESS;
}

} // namespace

KtxStatus pl_ProcessLineData(MapContext* map, FeatureInfo* feature, const LineLayerContext* context,
                             LineDescription* d)
{
    d->count = 0;
    if (feature->code == PL_CONVYR) {
        d->count = 1;
        d->styles[0] = LineStyle{0xE041, 0, 1, 0, 0};
        return KTX_SUCCESS;
    }
    return pl_CommonLineData(map, feature, context, d, trailLine);
}
