// Opening the distance-units window on the stored unit: "Statutory" for
// statute miles (3), "Metric" for any other unit.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_dialog.h"

namespace {

constexpr int32_t kX = 0, kY = 77;
constexpr int32_t kStatute = 3;
constexpr int32_t kRowStatutory = 0, kRowMetric = 1;

} // namespace

KtxStatus fe_OpenDistanceUnitsWin(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_DISTANCE_UNITS;
    // Unit - 3 selects the row of units 3 and 4; a unit outside them (a
    // damaged page) would name no row.
    const int32_t row = fe_GetCurrentDistUnit(db) == kStatute ? kRowStatutory : kRowMetric;
    return fe_Chain([] { return WN_WinDraw(&DistanceUnitsWD, &scrfull); },
                    [=] { return fe_setup::highlightRow(&DistanceUnitsWD, row); },
                    [] { return fe_setup::openAt(&DistanceUnitsWD, kX, kY); });
}
