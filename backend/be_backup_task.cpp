// The backup task FL_BKP: its start-up semaphore starts at 1, so it never
// posts it. After the final store of a shutdown it sleeps while the front
// end ends the program; should the program still run, the loop goes on.
#include "backend/bkm.h"

#include "platform/ktx_task.h"

void* Task_Backup(void*)
{
    for (;;) {
        KtxStatus result = KTX_SUCCESS;
        if (be_SUB_BackupTurn(&result) != 0) {
            KTX_Sleep(BKM_SHUTDOWN_SLEEP);
        }
    }
}
