// The front-end task: start-up, then one message at a time or the idle work.
#include "frontend/core/fe_battery.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_task.h"

#include "chart/cfa.h"
#include "chart/cha.h"
#include "chart/popup/chart_popups.h"
#include "platform/handle_error.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "terrain/view3d/i3d_api.h"

#include <pthread.h>

#include <cstdio>

namespace {

// Brings the front end up and then runs it one pass at a time. A pass tends the battery, checks
// the card and then receives at most one message; an event that comes of this goes to
// fe_SUB_EventProcessing, and a pass without one does the idle work. The card comes before the
// queue, so a changed chart set is handled before further messages. The steps share one
// FrontEndDBase record, fetched once by the task and handed down.
constexpr int32_t kReceiveTries = 100;

bool isIdle(KtxStatus received) { return received == KTX_NOT_AVAILABLE || received == KTX_FEQ_NO_MESSAGE; }

} // namespace

int32_t fe_SUB_CardCheck(FrontEndDBase* db)
{
    int32_t cardState = 0;
    const KtxStatus card = Handle_Error(cfa_CheckStatus(0, &cardState));
    // An inserted card counts only once its state is ready; until then the result is 0 and the
    // pass goes on to the messages.
    if (card == FE_CARD_INSERTED && cardState == CFA_STATUS_READY) {
        Handle_Error(OperationInProgress_OpenInCenter());
        Handle_Error(fe_LoadAllCharts(db));
        Handle_Error(gp_sortPortLists());
        Handle_Error(OperationInProgress_Close());
        return 1;
    }
    if (card == FE_CARD_REMOVED) {
        Handle_Error(fe_UnLoadAllCharts(db));
        Handle_Error(cha_InitMapTable());
        return 1;
    }
    return 0;
}

KtxStatus fe_TaskLoopPass(FrontEndDBase* db)
{
    Handle_Error(fe_BatteryManagement(db));

    if (fe_SUB_CardCheck(db)) {
        return Handle_Error(fe_SUB_EventProcessing(EV_NEW_CHART, db));
    }

    // Static, so the one buffer is reused by each pass and two threads must not run this function
    // at once.
    static KtxFeqBuffer message;
    int queue = 0;
    const KtxStatus received = Handle_Error(Frontend_Queues_Receive(&queue, &message, kReceiveTries));
    if (received == KTX_SUCCESS) {
        const KtxStatus coded = fe_EventCoding(queue, &message, db, 0);
        // The event number sits in the low 16 bits of the coded status: 0x0001002A would give 42.
        const int32_t event = static_cast<int32_t>(coded & 0xFFFFu);
        if (event != EV_NONE) {
            return Handle_Error(fe_SUB_EventProcessing(event, db));
        }
    } else if (!isIdle(received)) {
        return received;
    }
    if (db->status == FE_ST_DEMO) {
        return Handle_Error(fe_SUB_EventProcessing(EV_DEMO, db));
    }
    return Handle_Error(fe_SUB_CommonProcessing(db));
}

void* Task_Frontend(void*)
{
    std::printf("\n\r Task FrontEnd ");
    std::fflush(stdout);
    FrontEndDBase* db = fe_GetFrontendDB();
    SetFEthreadID(pthread_self());
    Handle_Error(fe_TaskInitialize(db));
    char path[CFA_PATH_CHARS];
    Handle_Error(cfa_GetPath(0, path));
    // A failed 3D initialisation leaves the view unusable; the device goes on.
    Handle_Error(I3D_PlatformStatus(I3D_Init(path)));
    fe_Init_RedrawStatus();

    // Released after the record, the 3D view and the redraw status are set up, and before the
    // first event is processed.
    Release_Semaphore(KTX_SEM_FE_INT);

    Handle_Error(fe_SUB_EventProcessing(EV_START, db));

    Handle_Error(COL_SetObjectsColorConfig(db->settings));
    Handle_Error(fd_SetGpsSource(pc_GetInt(db->settings, PC_GPS_MODE)));
    Handle_Error(fd_FlashBackup(BACKUP_EXTRA_CYCLIC_ON));
    Handle_Error(wi_BatSvParameters(db));
    for (;;) {
        fe_TaskLoopPass(db);
    }
    return nullptr;
}
