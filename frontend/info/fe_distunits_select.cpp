// The select key of the distance-units window: the highlighted unit is
// stored (statute miles or kilometres).
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/features/fe_goto_windows.h"

namespace {

using namespace fe_setup;

constexpr int32_t kRowStatutory = 0;
// fe_SetCurrentDistUnit stores statute miles for 1, kilometres otherwise.
constexpr int32_t kChoiceStatute = 1, kChoiceMetric = 0;

} // namespace

KtxStatus fe_SelectOptOnDistanceUnitsWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t choice = currentRow(&DistanceUnitsWD) == kRowStatutory ? kChoiceStatute : kChoiceMetric;
    return storeDistanceUnit(db, option, choice);
}
