#include "fuzz/draw_task.h"

#include "fuzz/fuzz_support.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"

void fuzz_MakeDrawTaskObjects()
{
    static bool made = false;
    if (made) {
        return;
    }
    made = true;
    fuzz_Sandbox();
    fuzz_Require(Frontend_Queues_Create() == KTX_SUCCESS, "the front-end queues are not created");
    fuzz_Require(Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 100, 10) == KTX_SUCCESS, "no DRAWCH queue");
    Create_KTX_Semaphore(KTX_SEM_DRC_INT, "DRC_INT", 0);
    for (int s : {KTX_SEM_PCAS_FL, KTX_SEM_FZ_STR, KTX_SEM_TCL_SEM, KTX_SEM_FED_SEM, KTX_SEM_PLTK_SEM}) {
        Create_KTX_Semaphore(s, "DRCH", 1);
    }
}
