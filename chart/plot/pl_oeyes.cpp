// The symbol size: normal (512 x 512 chart area) or OldEyes (large symbols,
// 1024 x 1024, every plotted coordinate doubled).
#include "chart/plot/pl_util.h"

#include "ui/wn_api.h"

// Keeps the current symbol size and converts coordinates between the normal and the doubled chart
// area. The converters read the stored size, whereas plt_setChartAreaDim goes by its argument and
// doesn't store it, so a change of size needs plt_SetOldEyes as well. The context pointers start
// null: plt_initPlReOeData has to supply them before the area is resized.
PlReOeData plReOeData = {nullptr, nullptr, nullptr, 512, 512, 1024, 1024, PL_SIZE_NORMAL, 2};

KtxStatus plt_SetOldEyes(int32_t size)
{
    plReOeData.size = size;
    return KTX_SUCCESS;
}

int32_t plt_GetOldEyes() { return plReOeData.size; }

KtxStatus plt_OldEyesPointOnChartArea(GrPoint* point)
{
    if (plReOeData.size == PL_SIZE_LARGE) {
        point->x *= 2;
        point->y *= 2;
    }
    return KTX_SUCCESS;
}

KtxStatus plt_ReverseOldEyesPointOnChartArea(GrPoint* point)
{
    if (plReOeData.size == PL_SIZE_LARGE) {
        // Undoes a doubling exactly; an odd value is cut towards zero, 7 to 3.
        point->x /= 2;
        point->y /= 2;
    }
    return KTX_SUCCESS;
}

KtxStatus plt_OldEyesVectorialData(int32_t* points, int32_t count)
{
    if (plReOeData.size == PL_SIZE_LARGE) {
        // count is the number of single coordinates, so three x, y pairs need 6.
        for (int32_t i = 0; i < count; ++i) {
            points[i] *= 2;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus plt_setChartAreaDim(int32_t size, int32_t fillReinit)
{
    GrRotContext* rotation = plReOeData.rotation;
    int32_t width, height;
    if (size == PL_SIZE_LARGE) {
        width = plReOeData.largeWidth;
        height = plReOeData.largeHeight;
        // The origin is scaled relative to its present value, 256 to 512, so repeating the call
        // with the same size would scale it again.
        if (!fillReinit) {
            rotation->destOrgX *= 2;
            rotation->destOrgY *= 2;
        }
    } else {
        width = plReOeData.normalWidth;
        height = plReOeData.normalHeight;
        if (!fillReinit) {
            rotation->destOrgX /= 2;
            rotation->destOrgY /= 2;
        }
    }
    KtxStatus result = WN_CHSetDimension(plChartLayoutWin, width, height, plscrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    gr_SetCenterOfRotation(rotation, width / 2, height / 2);
    result = gr_SetRotationAreaDim(rotation, width, height);
    if (result == KTX_SUCCESS && fillReinit) {
        result = gr_PolyFillInit(plReOeData.fill, width, height, plReOeData.fillMemory);
    }
    return result;
}

KtxStatus plt_initPlReOeData(const PlReOeData* record)
{
    plReOeData = *record;
    return KTX_SUCCESS;
}

KtxStatus plt_SetchArUpdateReq(int32_t value)
{
    plReOeData.updateRequest = value;
    return KTX_SUCCESS;
}

int32_t plt_GetchArUpdateReq() { return plReOeData.updateRequest; }
