// Temporary definitions for the marine program alone, until the marine
// front-end start-up issue builds its front end and keypad reading. The
// placeholder front-end task posts its start-up semaphore and ends once the
// backup's final store is done, which ends the program.
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"

#include <cstdint>

// Replaced by the marine edition's keypad reading (marine front-end start-up issue):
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
