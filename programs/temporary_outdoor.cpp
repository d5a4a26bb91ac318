// Temporary definitions for the outdoor and marine programs: what the
// start-up calls in libraries not built yet. Each entry names what replaces
// it; the issue that builds the owner deletes the entry. A placeholder task
// posts its start-up semaphore (except the backup task, whose semaphore
// starts at 1) and then waits until shutdown is requested.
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

// Replaced by the navigation engine task (back end: navigation engine issue).
void* Task_Navigation_Engine(void*) { return startAndWait(KTX_SEM_NE_INIT); }

// Replaced by the simulator task (back end: simulation issue).
void* dc_Start_Simulation(void*) { return startAndWait(KTX_SEM_EI1_INT); }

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

// Replaced by the back end's route and navigation-data pages (back end:
// navigation engine issue), which give the blocks their layouts. Sizes as
// the back end gives.
struct RouteBackendPage {
    uint8_t bytes[984];
};
struct NavDataPage {
    uint8_t bytes[160];
};
RouteBackendPage KTXPage_RouteBkendDB;
NavDataPage KTXPage_NavDataBkendDB;

// Replaced by the replay preparation (back end: simulation issue). Until
// then no acquisition or replay is prepared: nothing to be done.
KtxStatus dc_ScratchNoScratch() { return KTX_SUCCESS; }

// ---- Calls up of the chart popups and the chart loading ----

#include "chart/chart_neighbours.h"

namespace {

// The port-services binding the front-end record will hold.
FeBluePagesIndications temporaryBluePages = {1, 1, 1};

} // namespace

// Replaced by the front end's blue-pages set-up (front-end core: start-up
// issue). Until then no port database is bound: the binding stays 1 (not
// available) for every chart, and slot -1 resets it.
KtxStatus fe_InitBluePages(FrontEndDBase*, int32_t)
{
    temporaryBluePages = {1, 1, 1};
    return KTX_SUCCESS;
}

// Replaced by the front-end record's own fields (front-end core issue).
FeBluePagesIndications* fe_GetBluePagesIndications(FrontEndDBase*) { return &temporaryBluePages; }

// Replaced by the goto-nearest services (navigation features: goto-nearest
// issue). Until then the services list stays empty and no window is built.
KtxStatus GN_InitServicesList() { return KTX_SUCCESS; }
KtxStatus GN_CreateGNWindow(FrontEndDBase*) { return KTX_SUCCESS; }

// Replaced by the alarm manager (front-end core: alarm window issue). Until
// then there is no alarm window to redraw.
KtxStatus fe_RefreshAlarmWindow() { return KTX_SUCCESS; }

// Replaced by the settings page's symbol size (front-end core: settings
// issue). Until then the popups are placed for normal symbols.
int32_t fe_GetSymbolSize() { return 1; }
