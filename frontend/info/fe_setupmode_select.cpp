// The select key of the program mode page: the other programs' rows ask to
// hand over when their program is installed (else "Feature not
// available"), the running program's row leaves.
#include "frontend/info/fe_setup_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_windows.h"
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
    const int32_t row = fe_setup::currentRow(&SetupModeWD);
    if (row == fe_OwnProgramRow) {
        return fe_LeaveOptOnSetupModeWin(db, option);
    }
    switch (row) {
    case kRowMarine: return handOver(FE_PROGRAM_MARINE, FE_WARNING_TO_MARINE);
    case kRowSki: return handOver(FE_PROGRAM_SKI, FE_WARNING_TO_SKI);
    case kRowHiking: return handOver(FE_PROGRAM_HIKING, FE_WARNING_TO_HIKING);
    case kRowRoad: return handOver(FE_PROGRAM_ROAD, FE_WARNING_TO_ROAD);
    default: return KTX_SUCCESS;
    }
}
