// A stand-in of the 3D view's run for the front-end tests: no view is
// drawn; the run hands the front-end messages waiting when it starts to
// the view's event callback, as the view's loop would, and returns after
// them or when the callback ends the run. The navigation window's
// activations are counted, not shown.
#include "frontend/core/tests/view3d_standin.h"

#include "frontend/core/fe_3dview.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_task.h"

std::vector<int32_t> gStandInNavWinActivations;

KtxStatus NavWinActivate(int32_t show)
{
    gStandInNavWinActivations.push_back(show);
    return KTX_SUCCESS;
}

int32_t I3D_Start3D()
{
    g3D_FE_DB_Ptr = fe_GetFrontendDB();
    uint32_t waiting = 0;
    for (int queue : {KTX_Q_ALARM, KTX_Q_KBD, KTX_Q_ANSWER, KTX_Q_MERGE}) {
        waiting += FEQ_GetNumberOfMessages(queue);
    }
    int queue = 0;
    KtxFeqBuffer message{};
    for (; gI3D.eventCallback && waiting > 0 && Frontend_Queues_Receive(&queue, &message, 0) == KTX_SUCCESS;
         --waiting) {
        int32_t done = 0;
        if (gI3D.eventCallback(queue, &message, &done) == FE_3D_END) {
            break;
        }
    }
    return 0;
}
