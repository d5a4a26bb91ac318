// The symbol of one point feature by its layer's rule, for the plotting
// (with the abbreviation and photo records and the light sectors of a
// position) and for the chart legend.
#include "chart/plot/pl_point.h"

#include "chart/plot/pl_marks.h"
#include "chart/plot/pl_rules_priv.h"
#include "chart/plot/pl_util.h"

using namespace plrules;

KtxStatus pl_ProcessPointLayer(MapContext* map, ResourceContext* resources, FeatureInfo* feature, uint8_t layerCode,
                               int32_t information, IconChoice* icon)
{
    pl_ClearIcon(icon);
    if (information) {
        OldEyesOn = 1;
        Pivot_Table_Point = Pivot_Table_Point_ObjInfo;
    } else {
        Pivot_Table_Point = Pivot_Table_Point_PLTK;
    }
    PointStatics s = pl_DrawingStatics();
    s.drawing = information ? 0 : 1;

    // Only the plotting uses the position on the chart area; the legend is
    // built on the front end's thread, which must not touch the draw task's
    // chart area, and may have none.
    GrPoint at{};
    KtxStatus result = KTX_SUCCESS;
    if (!information) {
        result = pl_ManagePointOnChartArea(GrPoint{feature->pixelX, feature->pixelY}, 1, &at);
        if (ktx_IsFatal(result)) {
            return result;
        }
        // A feature without an abbreviation records nothing.
        result = pl_CollectNavaidsAbbrInfo(map, resources, feature, at.x, at.y);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }

    if (layerCode == PL_LAYER_NAVAIDS) {
        result = pl_GroupNavaidOrLight(s, map, feature, &wkLGD, &wkNGD, s.oldEyesOn, information, 1, icon);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (!feature->flag) {
            if (!information) {
                result = pl_DrawLightSectors(&wkLGD, at.x, at.y, s.rotAngle);
                if (ktx_IsFatal(result)) {
                    return result;
                }
            }
            pl_ClearLightGroupData(&wkLGD);
            pl_ClearNavaidGroupData(&wkNGD);
        }
        return KTX_SUCCESS;
    }
    if (layerCode == PL_LAYER_PANORAMIC && !information) {
        result = pl_CollectPhotoInfo(map, resources, feature, at.x, at.y);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    const PointRule rule = pl_PointRuleOf(layerCode);
    result = rule ? rule(s, map, resources, feature, icon) : pl_ProcessGeneralBitmaps(s, layerCode, icon);
    return Ok(result);
}
