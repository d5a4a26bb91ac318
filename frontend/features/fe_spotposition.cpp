// Where a spot window goes beside the cursor: centred below it when it
// fits in the view, else above it, else at the top and beside it.
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"

#include "ui/wn_api.h"

#include <algorithm>

namespace {

constexpr int32_t kPlanMargin = 10;
constexpr int32_t kNavMargin = 20;
constexpr int32_t kCoordsHeight = 16;
constexpr int32_t kCoordsAtTop = 304;

} // namespace

KtxStatus fe_GetSpotWindowPosition(FrontEndDBase* db, WD* window, int32_t extraHeight, int32_t status,
                                   WinPosition* point)
{
    if (status != FE_ST_PLAN && status != FE_ST_NAV) {
        return FE_ERR_SPOT_STATUS;
    }
    const FePointingDevice& cursor = status == FE_ST_PLAN ? db->cursor : db->ship;
    const int32_t margin = status == FE_ST_PLAN ? kPlanMargin : kNavMargin;
    WinDimension size{};
    const KtxStatus result = WN_WinGetDim(window, &size);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The view on the screen, y from the bottom.
    const int32_t left = WN_CHGetChartAreaPosX(&ChRotWin);
    int32_t bottom = WN_CHGetChartAreaPosY(&ChRotWin);
    const int32_t right = left + WN_CHGetShuttleDimX(&ChRotWin);
    int32_t top = bottom + WN_CHGetShuttleDimY(&ChRotWin);
    const int32_t x = cursor.pixelX + left - WN_CHGetShuttleOrigX(&ChRotWin);
    const int32_t y = cursor.pixelY + bottom - WN_CHGetShuttleOrigY(&ChRotWin);
    if (status == FE_ST_PLAN) {
        // The cursor's coordinate windows keep their 16 pixels.
        int32_t coordsX = 0, coordsY = 0;
        WN_WinGetPos(&LatitudeWD, &coordsX, &coordsY, &scrfull);
        (coordsY == kCoordsAtTop ? top : bottom) += coordsY == kCoordsAtTop ? -kCoordsHeight : kCoordsHeight;
    }
    const int32_t width = size.width, height = size.height + extraHeight;
    point->x = x + width / 2 <= right ? std::max(0, x - width / 2) : right - width;
    // Below the cursor, else above it, else at the top beside it.
    if (y - margin - height >= bottom) {
        point->y = y - margin - height;
    } else if (y + margin + height <= top) {
        point->y = y + margin;
    } else {
        point->y = top - height;
        point->x = x + margin + width <= right ? x + margin : std::max(0, x - margin - width);
    }
    return KTX_SUCCESS;
}
