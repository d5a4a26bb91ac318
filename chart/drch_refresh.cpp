// The outdoor editions' refresh 'R': the station tables are emptied and
// the refresh answered; the stations are read again at the next 'Z' that
// finds the picture complete.
#include "chart/drch_state.h"

KtxStatus drch_RunRefresh()
{
    KtxStatus result = KTX_SUCCESS;
    if (fe_GetNumLoadedCharts() > 0) {
        drch_InitTCDataAvailableStructure();
        result = drch_AnswerRefresh();
    }
    drch.refreshPending = 0;
    return result;
}
