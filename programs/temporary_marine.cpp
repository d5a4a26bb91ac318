// Temporary definitions for the marine program alone, until the marine
// edition issue builds its front end and its backup items. The placeholder
// front-end task posts its start-up semaphore and ends once the backup's
// final store is done, which ends the program.
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"

#include <cstdint>

// Replaced by the marine edition's keypad reading (marine edition issue):
// posts its start-up semaphore and waits until shutdown is requested.
void* Task_Keyboard(void*)
{
    constexpr uint32_t kShutdownRequested = 0x1;
    Release_Semaphore(KTX_SEM_KBD_INT);
    uint32_t flags = 0;
    Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, kShutdownRequested, KTX_EV_ALL, &flags, -1);
    return nullptr;
}

void* Task_Frontend(void*)
{
    constexpr uint32_t kShutdownRequested = 0x1;
    constexpr uint32_t kFinalStoreDone = 0x4;
    Release_Semaphore(KTX_SEM_FE_INT);
    uint32_t flags = 0;
    Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, kShutdownRequested | kFinalStoreDone, KTX_EV_ALL, &flags, -1);
    return nullptr;
}

// Replaced by the marine edition's backup task (marine edition issue: its
// block pair and items). It never posts its start-up semaphore.
void* Task_Backup(void*)
{
    constexpr uint32_t kShutdownRequested = 0x1;
    constexpr uint32_t kFinalStoreDone = 0x4;
    uint32_t flags = 0;
    Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, kShutdownRequested, KTX_EV_ALL, &flags, -1);
    Set_Event(KTX_EV_SHUT_MGT, kFinalStoreDone);
    return nullptr;
}
