// Stepping through the results (dialog 9): up and left the next place, down
// and right the previous one, the goto route rebuilt to it.
#include "frontend/features/fe_nearest.h"
#include "frontend/features/fe_nearest_internal.h"

#include "frontend/features/fe_route.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_view.h"

#include "chart/dam_icons.h"

namespace {

// Moves the selection through the nearest results by one place per arrow key and makes the goto
// route follow it. The new index is published in the shared record first. Then the old route is
// taken back, one to the new place is added, and the icons, name and values are redrawn.
constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
constexpr int32_t kPanNearest = 3;

} // namespace

KtxStatus fe_GNChangeSelectedIcon(FrontEndDBase* db)
{
    const int32_t direction = db->optEvent.direction;
    fe_gn::Record record = fe_gn::record(db);
    // A count of zero must leave here, since the remainder below divides by it.
    if (!fe_gn::resultShown(db) || record.count <= 0 ||
        (direction != kUp && direction != kDown && direction != kLeft && direction != kRight)) {
        return KTX_SUCCESS;
    }
    KtxStatus result = fe_SUB_GNBlinkingIconStop(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Stepping back adds count - 1, so the index never turns negative: with 5 places, 0 goes back
    // to (0 + 4) % 5 = 4.
    const int32_t step = direction == kUp || direction == kLeft ? 1 : record.count - 1;
    record.selected = (record.selected + step) % record.count;
    // The record is a local copy, and the calls below get only db.
    fe_gn::publish(db, record);
    const NvMeterPos place = record.positions[record.selected];
    result = fe_Chain([db] { return fe_RouteManagement(db, FE_RM_TAKE_BACK, FE_RM_KIND_NEAREST, nullptr); },
                      [db, &place] { return fe_RouteManagement(db, FE_RM_ADD, FE_RM_KIND_NEAREST, &place); },
                      [db] { return fe_GNDrawServiceIcons(db); }, [db] { return fe_gn::showSelectedName(db); },
                      [db] { return fe_GNUpdateRouteValueWindow(db, 1); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    REDRAW_SetLockRefreshFlag(1);
    const KtxStatus panned = fe_PanScrollRequest(db, kPanNearest, 0);
    return ktx_IsFatal(panned) ? panned : KTX_SUCCESS;
}
