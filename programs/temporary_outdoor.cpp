// Temporary definitions for the outdoor and marine programs: what the
// start-up calls in libraries not built yet. Each entry names what replaces
// it; the issue that builds the owner deletes the entry. A placeholder task
// posts its start-up semaphore (except the backup task, whose semaphore
// starts at 1) and then waits until shutdown is requested.
#include "chart/ch2_find_id.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "platform/neighbours.h"

#include <cstdint>

namespace {

// SHUT_MGT flag values: shutdown requested, final backup store done.
constexpr uint32_t kShutdownRequested = 0x1;
constexpr uint32_t kFinalStoreDone = 0x4;

void waitForEvents(uint32_t mask)
{
    uint32_t flags = 0;
    Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, mask, KTX_EV_ALL, &flags, -1);
}

void* startAndWait(int startupSemaphore)
{
    Release_Semaphore(startupSemaphore);
    waitForEvents(kShutdownRequested);
    return nullptr;
}

} // namespace

// Replaced by the front-end task (front-end core issue). It ends once the
// backup's final store is done, which ends the program.
void* Task_Frontend(void*)
{
    Release_Semaphore(KTX_SEM_FE_INT);
    waitForEvents(kShutdownRequested | kFinalStoreDone);
    return nullptr;
}

// Replaced by the chart-draw task (chart engine: chart-draw task issue).
void* Task_DrawChart(void*) { return startAndWait(KTX_SEM_DRC_INT); }

// Replaced by the keypad task (front-end core issue).
void* Task_Keyboard(void*) { return startAndWait(KTX_SEM_KBD_INT); }

// Replaced by the backup task (back end: backup issue). It never posts its
// start-up semaphore.
void* Task_Backup(void*)
{
    waitForEvents(kShutdownRequested);
    Set_Event(KTX_EV_SHUT_MGT, kFinalStoreDone);
    return nullptr;
}

// ---- Port services ----

// Replaced by the chart engine's lookups of point features by id (chart
// engine: object-information issue). Until then no listed object of a
// port is found in its chart.
KtxStatus ch2_FindPointByID(int32_t, MapDirectory*, uint32_t, MapContext*, FeatureInfo*) { return CH2_ID_NOT_FOUND; }

KtxStatus ch2_FindPointByIDInArea(int32_t, int32_t, int32_t, int32_t, int32_t, MapDirectory*, uint32_t, MapContext*,
                                  FeatureInfo*)
{
    return CH2_ID_NOT_FOUND;
}

KtxStatus ch2_FindPointByMultipeIDsInArea(int32_t, int32_t, int32_t, int32_t, int32_t, MapDirectory*,
                                          const uint32_t*, int32_t, Ch2FoundPoints*)
{
    return CH2_ID_NOT_FOUND;
}
