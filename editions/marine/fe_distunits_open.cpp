// Opening the marine distance-units window on the stored unit's row
// (unit - 1); a unit outside 1-4 (a damaged page) opens on "Metric".
#include "frontend/info/fe_info_status.h"
#include "frontend/info/fe_setup_internal.h"

#include "frontend/core/fe_dialog.h"

namespace {

constexpr int32_t kUnits = 4;
constexpr int32_t kRowMetric = 3;

} // namespace

KtxStatus fe_OpenDistanceUnitsWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_DISTANCE_UNITS;
    const int32_t unit = fe_GetCurrentDistUnit(db);
    const int32_t row = unit >= 1 && unit <= kUnits ? unit - 1 : kRowMetric;
    const WnInit* place = DistanceUnitsWinInitInfo.windowInit;
    return fe_Chain([] { return WN_WinDraw(&DistanceUnitsWD, &scrfull); },
                    [=] { return fe_setup::highlightRow(&DistanceUnitsWD, row); },
                    [=] { return fe_setup::openAt(&DistanceUnitsWD, place->x, place->y); });
}
