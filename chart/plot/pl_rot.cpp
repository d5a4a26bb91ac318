// Points and vector data turned into the rotated (course-up) chart area,
// and doubled in the large symbol size.
#include "chart/plot/pl_util.h"

#include "ui/wn_api.h"

namespace {

// Turns points between the plain and the rotated chart area and applies the large-size scaling.
// Single points and flat coordinate arrays go the same way: the area is put in its normal
// dimensions, the rotation is done, the large dimensions are put back, and the scaling follows.
constexpr double kDegreesPerRadian = 57.29577951308;

} // namespace

KtxStatus pl_RotatePointOnChartArea(GrPoint point, int32_t direction, GrPoint* out)
{
    // The focus state is noted first, as the window's focus is set again below if the chart area
    // did not have it.
    const bool focused = plu_CheckFocus(plChartLayoutWin, WK_CHART_AREA, 0) != 0;
    DaRotatePoint in{direction, point.x, point.y};
    DaRotatedPoint turned{};
    KtxStatus result = WN_CHRotatePoint(plChartLayoutWin, &in, &turned, plscrfull);
    if (!ktx_IsFatal(result)) {
        *out = GrPoint{turned.x, turned.y};
        // A point that leaves the area is still placed; the drawing clips it.
        result = KTX_SUCCESS;
    }
    if (!focused) {
        const KtxStatus back = WN_SetFocus(plChartLayoutWin, WFR_FOCUS_WINDOW, WK_WINDOW, 0);
        // A rotation failure takes precedence over a failed focus change.
        if (ktx_IsFatal(back) && !ktx_IsFatal(result)) {
            result = back;
        }
    }
    return result;
}

// Works in place on x, y pairs; count is the number of integers, not of points, and an odd last
// one is left alone. A fatal status leaves the earlier pairs already turned.
KtxStatus pl_RotateVectorialData(const GrRotContext* rotation, int32_t* points, int32_t count, int32_t direction)
{
    // The angle is in radians and cut to whole degrees, so 0.017 (0.97 degrees) turns nothing
    // while 0.018 (1.03 degrees) does.
    if (static_cast<int32_t>(rotation->angle * kDegreesPerRadian) == 0) {
        return KTX_SUCCESS;
    }
    for (int32_t i = 0; i + 1 < count; i += 2) {
        GrPoint turned{};
        const KtxStatus result = pl_RotatePointOnChartArea(GrPoint{points[i], points[i + 1]}, direction, &turned);
        if (ktx_IsFatal(result)) {
            return result;
        }
        points[i] = turned.x;
        points[i + 1] = turned.y;
    }
    return KTX_SUCCESS;
}

// The rotation must not be null. At angle zero only the scaling is applied.
KtxStatus pl_ManageVectorialData(const GrRotContext* rotation, int32_t* points, int32_t count, int32_t direction)
{
    const bool large = plt_GetOldEyes() == PL_SIZE_LARGE;
    if (rotation->angle != 0.0) {
        KtxStatus result = large ? plt_setChartAreaDim(PL_SIZE_NORMAL, 0) : KTX_SUCCESS;
        if (ktx_IsFatal(result)) {
            return result;
        }
        const KtxStatus turned = pl_RotateVectorialData(rotation, points, count, direction);
        // Runs before the rotation's status is examined, so the large dimensions come back even
        // after a failure.
        result = large ? plt_setChartAreaDim(PL_SIZE_LARGE, 0) : KTX_SUCCESS;
        if (ktx_IsFatal(turned)) {
            return turned;
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return plt_OldEyesVectorialData(points, count);
}

KtxStatus pl_ManagePointOnChartArea(GrPoint point, int32_t direction, GrPoint* out)
{
    const bool large = plt_GetOldEyes() == PL_SIZE_LARGE;
    KtxStatus result = large ? plt_setChartAreaDim(PL_SIZE_NORMAL, 0) : KTX_SUCCESS;
    if (ktx_IsFatal(result)) {
        return result;
    }
    const KtxStatus turned = pl_RotatePointOnChartArea(point, direction, out);
    result = large ? plt_setChartAreaDim(PL_SIZE_LARGE, 0) : KTX_SUCCESS;
    if (ktx_IsFatal(turned)) {
        return turned;
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Direction 1 goes towards the screen and scales up; any other value uses the reverse scaling.
    return direction == 1 ? plt_OldEyesPointOnChartArea(out) : plt_ReverseOldEyesPointOnChartArea(out);
}
