// The marine draw task's station reading (drch_ReadNewTCInformation) and
// its refresh 'R': while the task is idle the stations of the view are read
// anew and published, and the refresh answered; a request that arrives
// meanwhile leaves both lists to be read afresh, the refresh pending and
// no answer, and is served next.
#include "editions/marine/drch_marine.h"

#include "chart/drch_state.h"

KtxStatus drch_ReadNewTCInformation(double range, PackedDate date, PackedTime time, int32_t, int32_t publish)
{
    // A reading not begun is stopped by nothing, whatever stopped the last.
    drch.stationsStoppedBy = DRCH_NOTHING;
    const char pending = drch_RequestCommand(&pDrwData);
    if (range > DRCH_STATION_RANGE || pending == DRCH_DRAW_ALL || pending == DRCH_STOP || pending == DRCH_ZOOM) {
        return KTX_SUCCESS;
    }
    const KtxStatus tides = drch_ReadTideInformation(range, date, time);
    if (ktx_IsFatal(tides) || drch_StationsStopped()) {
        return ktx_IsFatal(tides) ? tides : KTX_SUCCESS;
    }
    const KtxStatus currents = drch_ReadCurrentInformation(range, date, time);
    if (ktx_IsFatal(currents) || drch_StationsStopped()) {
        return ktx_IsFatal(currents) ? currents : KTX_SUCCESS;
    }
    if (publish == 1) {
        drch_UpdateDTCFromPrivateToPublic(0);
    }
    return currents;
}

KtxStatus drch_RunRefresh()
{
    if (fe_GetNumLoadedCharts() <= 0) {
        drch.refreshPending = 0;
        return KTX_SUCCESS;
    }
    drch_InitTCDataAvailableStructure();
    drch_SetRequestCommand(&pDrwData, DRCH_NOTHING);
    // A refresh arriving during the reading records itself again.
    drch.refreshPending = 0;
    const KtxStatus result =
        drch_ReadNewTCInformation(drch.refreshRange, drch.date, drch.time, drch.timeOffset, 1);
    if (drch_StationsStopped()) {
        drch_TcInterruption[DRCH_TIDES] = drch_TcInterruption[DRCH_CURRENTS] = DRCH_TC_FRESH;
        drch.refreshPending = 1;
        return result;
    }
    const KtxStatus answered = drch_AnswerRefresh();
    return ktx_IsFatal(result) ? result : answered;
}
