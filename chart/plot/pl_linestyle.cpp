// The ski edition's line style (alone in this file, so that another
// edition's takes its place at the link): lifts, elevation contours and
// trails by difficulty, every other class as both editions draw it.
#include "chart/plot/pl_codes.h"
#include "chart/plot/pl_line.h"

KtxStatus pl_ProcessLineData(MapContext* map, FeatureInfo* feature, const LineLayerContext* context,
                             LineDescription* d)
{
    d->count = 0;
    switch (feature->code) {
    case PL_CONVYR:
        d->count = 2;
        d->styles[0] = LineStyle{0x0000, 0, 2, 0, 0};
        d->styles[1] = LineStyle{0xFFFF, 0, 1, 0, 0};
        return KTX_SUCCESS;
    case PL_LNDELV:
        return pl_ElevationLineData(map, feature, context, d);
    case PL_RCRTCL:
        return pl_SetLinePerDifficoulties(map, feature, d);
    default:
        return pl_CommonLineData(map, feature, context, d, pl_SetLinePerDifficoulties);
    }
}
