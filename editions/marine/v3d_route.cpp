// The marine 3D view shows the active route: the route page's line copied
// into the 3D route in world coordinates at the route height, with its
// status and target from the front end's route state.
#include "terrain/view3d/3d_main.h"

#include "backend/rtm.h"
#include "chart/chart_frontend.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/v3d_math.h"

#include <algorithm>

namespace {

constexpr int32_t kStateNone = 1;
constexpr int32_t kStateActive = 2;
constexpr int32_t kStateChosen = 3;

} // namespace

// Copies the route page's line into the 3D route relative to the given origin. A failed lock
// returns its own status, a fatal read returns -1, and everything else, a missing target included,
// returns 0. Each return after the lock unlocks the page first.
int32_t GetCurrentRoute(int32_t originX, int32_t originY)
{
    KtxPage* page = &KTX_Pages_Table[KTX_PAGE_RTM_ROUTE];
    const KtxStatus locked = ktx_LockPage(page);
    if (ktx_IsFatal(locked)) {
        return static_cast<int32_t>(locked);
    }
    int16_t count = 0;
    KtxStatus result = rtm_GetCountOfLine(page->data, &count);
    if (ktx_IsFatal(result)) {
        ktx_UnlockPage(page);
        return -1;
    }
    // Bounds the loop to the points array: a negative count becomes 0, and a longer line is cut at
    // ROUTE3D_POINTS.
    const int32_t n = std::clamp<int32_t>(count, 0, ROUTE3D_POINTS);
    TreVertex points[ROUTE3D_POINTS];
    for (int32_t i = 0; i < n; ++i) {
        NvMeterPos at{};
        result = rtm_SHSI_GetPosition(page->data, i, &at);
        if (ktx_IsFatal(result)) {
            ktx_UnlockPage(page);
            return -1;
        }
        // World coordinates are 8 per map unit and z runs against y: a point 10 below originY gets
        // z = 80. The 64-bit difference can't overflow before it is saturated.
        points[i] = {v3d_Saturate((I3D_WrapMercatorX(at.x) - originX) * 8.0), gRouteHeight,
                     v3d_Saturate((int64_t{originY} - at.y) * 8.0)};
    }
    // Holds the last read's status, or the count's for an empty line; a non-fatal failure leaves
    // the 3D route untouched.
    if (result != KTX_SUCCESS) {
        ktx_UnlockPage(page);
        return 0;
    }
    R3DSetRoute(points, n);
    const FrontEndDBase* db = gI3D.frontEnd ? gI3D.frontEnd : fe_GetFrontendDB();
    if (db->navigationMode == kStateNone) {
        R3DSetStatus(0);
        ktx_UnlockPage(page);
        return 0;
    }
    if (db->navigationMode == kStateActive) {
        R3DSetStatus(1);
    } else if (db->navigationMode == kStateChosen) {
        R3DSetStatus(2);
    }
    int16_t index = -1;
    if (!ktx_IsFatal(rtm_SHPH_GetSequentialIndex(page->data, db->targetPoint, &index)) && index >= 0) {
        R3DSetTarget(index);
    }
    ktx_UnlockPage(page);
    return 0;
}
