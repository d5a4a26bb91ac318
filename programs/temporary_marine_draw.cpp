// Temporary definition for the marine program alone: its chart-draw task,
// until the marine edition issue builds its own (the marine request is
// 4 bytes shorter, without the contour word). The placeholder posts its
// start-up semaphore and waits until shutdown is requested.
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cstdint>

// Replaced by the marine edition's chart-draw task (marine edition issue).
void* Task_DrawChart(void*)
{
    constexpr uint32_t kShutdownRequested = 0x1;
    Release_Semaphore(KTX_SEM_DRC_INT);
    uint32_t flags = 0;
    Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, kShutdownRequested, KTX_EV_ALL, &flags, -1);
    return nullptr;
}
