// Opening the tide or current window of the station the spot search
// selected, for today; the set-date window first when no date is known.
#include "frontend/tides/tca_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_navplan_calls.h"

#include "marine/tc_predict.h"

#include <cmath>

namespace {

using namespace tca;

constexpr int32_t kOpenedInstead = 1;

} // namespace

KtxStatus tca_OpenFirstTideCurrentWindow(FrontEndDBase* db, int32_t, int32_t* opened)
{
    const int32_t qualifier = tca_STATION_GetSiteQual();
    if (qualifier != TCA_TIDE_STATION && qualifier != TCA_CURRENT_STATION) {
        return TCA_ERR_NOT_TIDE_OR_CURRENT;
    }
    *opened = 1;
    const auto date = static_cast<int32_t>(std::trunc(db->gpsDate));
    const bool known = date != 0 && DataYear(date);
    if (!known) {
        db->optEvent.dialogId = kDialogSetDate;
        db->optEvent.previousId = kOpenedInstead;
        return tca_OpenSetDateWindow(db, 0);
    }
    tca_STATION_SetDate(date);
    int32_t offset = 0;
    const KtxStatus found = UnderStationFilter(db, [&](BPContext* ctx) {
        return tc_GetTimeMeridian(ctx, tca_STATION_GetSiteCode(), qualifier == TCA_CURRENT_STATION ? 1 : 0,
                                  &offset);
    });
    // Whatever the directory or the station record answers, a port without
    // its data opens no window.
    if (found != KTX_SUCCESS) {
        *opened = 0;
        return fe_Chain([] { return fe_SetAlarmToShow(kWarningNoData); }, [db] { return fe_EnableCoordsWindows(db); });
    }
    tca_STATION_SetDate(LocalDate(db));
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    return fe_Chain([&] { return tca_GetCurrGraphStructs(&window, &graph); },
                    [db] { return fe_DisableCoordsWindows(db); }, [&] { return tca_ShowTideCurrentWindow(window); },
                    [db] { return tca_UpdateTideOrCurrent(db); });
}
