// The select key of the program mode page in the ski edition: the marine,
// hiking and road rows ask to hand over when their program is installed
// (else "Feature not available"), the running program's row leaves.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/features/fe_goto_windows.h"

namespace {

constexpr int32_t kRowMarine = 0, kRowSki = 1, kRowHiking = 2, kRowRoad = 3;
constexpr int32_t kNotAvailable = 76;

KtxStatus handOver(int32_t program, int32_t warning)
{
    return fe_SetAlarmToShow(fd_CheckApplication(program) == 1 ? warning : kNotAvailable);
}

} // namespace

KtxStatus fe_SelectOptOnSetupModeWin(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    switch (fe_setup::currentRow(&SetupModeWD)) {
    case kRowMarine: return handOver(FE_PROGRAM_MARINE, FE_WARNING_TO_MARINE);
    case kRowSki: return fe_LeaveOptOnSetupModeWin(db, option);
    case kRowHiking: return handOver(FE_PROGRAM_HIKING, FE_WARNING_TO_HIKING);
    case kRowRoad: return handOver(FE_PROGRAM_ROAD, FE_WARNING_TO_ROAD);
    default: return KTX_SUCCESS;
    }
}
