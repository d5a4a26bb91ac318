// The road network's loading thread, started by the route plan.
#include "road/navigator/CRoutePlan.h"

#include "road/core/app_threads.h"
#include "road/datamodel/DataUtilities.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapData.h"
#include "road/navigator/RouterCallbacks.h"
#include "road/router/RouterLib.h"

#include <unistd.h>

namespace {

// The pause before the load, so that the start-up screens come first.
constexpr unsigned int kLoadDelayMicroseconds = 3000000;
constexpr int kLoadPriority = 60;
constexpr int16_t kDirectionAngles = 10;

int defaultSleep(unsigned int microseconds) { return usleep(microseconds); }

// Never null, since nav_SetLoadSleeper puts defaultSleep in place of a null sleeper; the loading
// thread therefore calls it unchecked.
LOADSLEEPER loadSleeper = defaultSleep;

} // namespace

void nav_SetLoadSleeper(LOADSLEEPER sleeper) { loadSleeper = sleeper != nullptr ? sleeper : defaultSleep; }

int CRoutePlan::StartNetworkLoad(const MYSTRING& path, const MYSTRING& routingTheme, const int16_t* angles,
                                 const int16_t* splits, const CIniFile* texts)
{
    // The paths, angle pointers and cleared results are stored before the thread is created,
    // because network_load_thread reads and writes them through the plan it is given.
    networkPath = path;
    loadPath = path;
    g_routingTheme = routingTheme;
    currentLink = -1;
    // Only the pointers are kept: the arrays must stay alive until the thread has read them, which
    // is after its pause and the opening of the network.
    directionAngles = angles;
    splitAngles = splits;
    loadedHandle = 0;
    networkLinkCount = 0;
    networkGeographic = 0;
    networkLoaded = 0;
    const int error = create_thread_in_slot(NETWORK_LOAD_SLOT, kLoadPriority, network_load_thread, this);
    if (error != 0) {
        return error;
    }
    // Reached only when the thread was created; after an error textContext and routerHandle keep
    // their earlier values.
    textContext = texts;
    routerHandle = g_routerHandle;
    return 0;
}

void* network_load_thread(void* block)
{
    CRoutePlan* plan = static_cast<CRoutePlan*>(block);
    loadSleeper(kLoadDelayMicroseconds);
    const uint8_t version = MAPDATAREADER_GetMapDataVersion();
    ROUTERLIB_Open(plan->loadPath.c_str(), &plan->loadedHandle, &plan->networkLinkCount, &plan->networkGeographic,
                   version);
    // The handle is published first, as the callback registrations and the angle settings below
    // all go through g_routerHandle.
    g_routerHandle = plan->loadedHandle;
    ROUTERLIB_SetProgressCallback(g_routerHandle, wm_RouteProgressCallback);
    ROUTERLIB_SetCancelCallback(g_routerHandle, wm_RouteCancelCallback);
    ROUTERLIB_SetShapeCallback(g_routerHandle, router_shape_callback);
    ROUTERLIB_SetNameCallback(g_routerHandle, router_name_callback);
    ROUTERLIB_SetLinkAttributeCallback(g_routerHandle, router_link_attribute_callback);
    ROUTERLIB_SetAreaQueryCallback(g_routerHandle, router_area_query_callback);
    wm_ApplyTravelMode(0);
    // A null array skips the setting; otherwise kDirectionAngles entries are read, so the array
    // must hold at least 10.
    if (plan->directionAngles != nullptr) {
        for (int16_t i = 0; i < kDirectionAngles; ++i) {
            ROUTERLIB_SetDirectionAngle(g_routerHandle, i, plan->directionAngles[i]);
        }
    }
    if (plan->splitAngles != nullptr) {
        ROUTERLIB_SetSplitAngles(g_routerHandle, plan->splitAngles[0], plan->splitAngles[1]);
    }
    // Set only after the callbacks, travel mode and angles are in place; the completion notice
    // follows last.
    plan->networkLoaded = 1;
    ApplySetupInfo(g_routerHandle);
    notify_network_load_complete(0);
    return nullptr;
}
