// The point symbol choice of the 3D view. It runs on the view's own thread
// without the plotting semaphore, so it reads its settings from its
// arguments and its groups from tables of its own, and writes nothing the
// draw task reads.
#include "chart/plot/pl_point.h"

#include "chart/plot/pl_rules_priv.h"

using namespace plrules;

KtxStatus pl_GetPointData(MapContext* map, ResourceContext* resources, FeatureInfo* feature, uint8_t layerCode,
                          int32_t symbolSize, int32_t information, IconChoice* icon, int32_t presentation,
                          int32_t lightSectors, int32_t displayMode)
{
    pl_ClearIcon(icon);
    PointStatics s = pl_PointStaticsOf(presentation, lightSectors, symbolSize, displayMode);
    if (information) {
        s.pointPivots = Pivot_Table_Point_ObjInfo;
    }
    if (layerCode == PL_LAYER_NAVAIDS) {
        const KtxStatus result = pl_GroupNavaidOrLight(s, map, feature, &gLGD, &gNGD, symbolSize, information, 0, icon);
        if (!feature->flag) {
            pl_ClearLightGroupData(&gLGD);
            pl_ClearNavaidGroupData(&gNGD);
        }
        return Ok(result);
    }
    const PointRule rule = pl_PointRuleOf(layerCode);
    const KtxStatus result = rule ? rule(s, map, resources, feature, icon) : pl_ProcessGeneralBitmaps(s, layerCode, icon);
    if (layerCode == PL_LAYER_PEAKS) {
        return KTX_SUCCESS;
    }
    return Ok(result);
}
