// The ship cursor as the view follows the ship: removed and placed again
// in plan status, with the view placing, rotation and north arrow in
// navigation status.
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_status_calls.h"

#include <cmath>

// Turns a course into an icon number and refreshes the ship cursor by the method that db->status
// calls for. Plan and calibration statuses take the mark off and place it again. Navigation status
// takes its overlays off, places the view, asks for a scroll where needed, and draws the overlays
// again.
int32_t fe_ShipIconIndex(double course)
{
    // Rounds to the nearest 22.5 degrees: 11.2 gives 0, 11.25 gives 1.
    const double n = std::floor(course / 22.5 + 0.5);
    if (!std::isfinite(n)) {
        return 0;
    }
    // The remainder is taken before the cast so that a huge course still fits the integer. It
    // keeps its sign, so -22.5 degrees gives -1, and adding the count turns that into the last
    // icon.
    const int64_t whole = static_cast<int64_t>(std::fmod(n, FE_SHIP_COURSES));
    return static_cast<int32_t>((whole + FE_SHIP_COURSES) % FE_SHIP_COURSES);
}

namespace {

constexpr int32_t kScreenAmplifier = 2;
constexpr int32_t kNoCentring = 1;
constexpr KtxStatus kShuttleClipped = 0x140000A3u;  // the view placing met the chart area's edge

KtxStatus planUpdate(FrontEndDBase* db)
{
    // The removal has to come first, because fe_PlaceShipCursor draws nothing while the mark
    // counts as shown.
    return fe_Chain([&] { return fe_CancelShipCursor(db); }, [&] { return fe_PlaceShipCursor(db); });
}

KtxStatus navigationUpdate(FrontEndDBase* db, int32_t forcedPan)
{
    int32_t mode = 0;
    KtxStatus result = fe_Chain([&] { return fe_GetCurrentNavMode(db, &mode); },
                             [&] { return fe_CancelShipCursor(db); }, [&] { return fe_CancelNorthArrow(db); },
                             [&] { return fe_RemoveRouteEditGraphic(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    const KtxStatus placed = fe_CenterViewPoints(db, mode);
    if (ktx_IsFatal(placed)) {
        return placed;
    }
    // A clipped placing asks for a scroll only in screen amplifier mode or when the caller forces
    // it.
    if (placed == FE_VIEW_FULL_REDRAW ||
        (placed == kShuttleClipped && (mode == kScreenAmplifier || forcedPan == 1))) {
        REDRAW_SetLockRefreshFlag(1);
        result = fe_PanScrollRequest(db, mode, placed == FE_VIEW_FULL_REDRAW ? kNoCentring : 0);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    int32_t changed = 0;
    result = fe_SetChartRotStatus(db, &changed);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (changed) {
        fe_SetChartRotRedraw(1);
    }
    return fe_Chain([&] { return fe_PlaceNorthArrow(db); }, [&] { return fe_PlaceShipCursor(db); },
                 [&] { return fe_DrawRouteEditGraphic(db); });
}

} // namespace

KtxStatus fe_UpdateShipCursor(FrontEndDBase* db, int32_t forcedPan)
{
    switch (db->status) {
    case FE_ST_PLAN:
    case FE_ST_CALIB:
        return planUpdate(db);
    case FE_ST_NAV:
        return navigationUpdate(db, forcedPan);
    case FE_ST_DIALOG:
        // Plan is tested first, so it wins when one field says plan and the other navigation.
        if (db->gotoNearestOrigin == FE_ST_PLAN || db->previousStatus == FE_ST_PLAN) {
            return planUpdate(db);
        }
        if (db->gotoNearestOrigin == FE_ST_NAV || db->previousStatus == FE_ST_NAV) {
            return navigationUpdate(db, forcedPan);
        }
        return KTX_SUCCESS;
    default:
        return KTX_SUCCESS;
    }
}
