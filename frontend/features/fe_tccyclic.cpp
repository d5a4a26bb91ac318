// The quarter-hourly request to the chart-draw task to compute the tide and
// current data of the stations in view again.
#include "frontend/features/fe_tcicons.h"
#include "frontend/features/fe_tcicons_internal.h"

#include "frontend/core/fe_settings.h"

#include "chart/drch_request.h"
#include "chart/drch_state.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_task.h"
#include "platform/ut_date.h"

#include <cmath>

// Keeps the tick at which the next recalculation falls due and sends the request once it is
// reached. fe_SetTideCurrentCyclicTime aligns that tick to the GPS quarter hour;
// fe_CheckTCCyclicInfoCaliculations tests it on each call and moves it on.
uint32_t TideCurrentLastCalTime;

namespace {

constexpr int32_t kQuarterSeconds = 900;
constexpr uint32_t kTicksPerSecond = 100;
constexpr int32_t kOneTry = 0;

// A status with its top four bits clear is fatal: 0x04000012 is, 0x1800011C is not.
bool fatalSend(KtxStatus status) { return (status & 0xF0000000u) == 0; }

} // namespace

KtxStatus fe_SetTideCurrentCyclicTime(uint32_t clock)
{
    PackedTime time = 0;
    ut_ftotime(fe_GetFrontendDB()->gpsTime, &time);
    // The packed time reads as hhmmss: 101730 is 37050 seconds, 150 past a quarter, so the due
    // tick lies 750 seconds or 75000 ticks ahead. Exactly on a quarter it is a full 900 seconds.
    const int32_t seconds = static_cast<int32_t>(time / 10000 * 3600 + time / 100 % 100 * 60 + time % 100);
    TideCurrentLastCalTime = clock + static_cast<uint32_t>(kQuarterSeconds - seconds % kQuarterSeconds) * kTicksPerSecond;
    return KTX_SUCCESS;
}

KtxStatus fe_CheckTCCyclicInfoCaliculations(FrontEndDBase* db)
{
    const uint32_t now = KTX_Retrieve_Clock();
    // Signed: the comparison stays right across the counter's wrap.
    if (static_cast<int32_t>(now - TideCurrentLastCalTime) < 0 || db->fixStatus != FE_FIX_OK) {
        // The due tick stays put without a good fix, so the request goes out on the first check
        // that has one.
        return KTX_SUCCESS;
    }
    double shownDate = 0.0, shownTime = 0.0;
    KtxStatus result = wm_FETimeDate(db, &shownDate, &shownTime);
    if (ktx_IsFatal(result)) {
        return result;
    }
    PackedDate date = 0;
    PackedTime time = 0;
    if (ut_ftodate(shownDate, &date) == 1 && fe_tc::yearWithData(shownDate)) {
        if (ut_ftotime(shownTime, &time) != 1) {
            time = 0;
        }
        DrwData request{};
        drch_SetRequestField(&request, DrchField::Type, 1);
        drch_SetRequestCommand(&request, DRCH_REFRESH);
        drch_SetRequestRange(&request, db->chartRange);
        drch_SetRequestField(&request, DrchField::Date, static_cast<int32_t>(date));
        drch_SetRequestField(&request, DrchField::Time, static_cast<int32_t>(time));
        drch_SetRequestField(&request, DrchField::TimeOffset,
                             static_cast<int32_t>(std::trunc(pc_GetDouble(db->settings, PC_TIME_OFFSET))));
        bpTableContext = db->portServicesContext;
        result = Send_To_Queue(KTX_Q_DRAWCH, &request, kOneTry);
        if (fatalSend(result)) {
            // Returning before the due tick moves makes the next check try again.
            return result;
        }
    }
    // Counted from now, so a late check shifts the later ones too. A date without data also waits
    // this long.
    TideCurrentLastCalTime = now + TC_RECALCULATION_TICKS;
    return result;
}
