/*
 * Holds the view's state, gI3D, and the small outer calls that act on it. Several only store a
 * request or a callback there for other code to use. The calls that throw away built geometry take
 * the refiner's ready semaphore around the emptying and post it afterwards.
 */
#include "terrain/view3d/i3d_api.h"

#include "chart/chart_frontend.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/image/itl.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/ddsmgr.h"
#include "terrain/view3d/i3d_hmap.h"
#include "terrain/view3d/i3d_window.h"
#include "terrain/view3d/loader.h"
#include "terrain/view3d/mt_lib.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/txtcache.h"
#include "terrain/view3d/v3d_math.h"
#include "terrain/view3d/view3d_edition.h"
#include "terrain/view3d/view3d_neighbours.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sched.h>

// Fields not named here start at zero; the camera starts out following the boat.
I3DState gI3D = [] {
    I3DState s{};
    s.follow = 1;
    s.period = 10000;
    s.activePriority = 49;
    s.inactivePriority = 48;
    return s;
}();

FrontEndDBase* g3D_FE_DB_Ptr = nullptr;

namespace {

// A signal can end sem_wait early with EINTR, so the wait is repeated. The caller has to post the
// semaphore when done.
void holdRefinerReady()
{
    while (sem_wait(&gRefinerReadySem) != 0 && errno == EINTR) {
    }
}

} // namespace

void I3D_SetEventCallback(I3DEventCallback callback) { gI3D.eventCallback = callback; }

void I3D_SetPeriodicCallback(I3DPeriodicCallback callback, uint32_t period)
{
    gI3D.periodicCallback = callback;
    gI3D.period = period;
}

void I3D_SetCameraPose(int32_t x, int32_t y, float heading)
{
    gI3D.follow = 0;
    gI3D.requestedX = x;
    gI3D.requestedY = y;
    gI3D.requestedHeading = heading;
}

// Both results are 0x7FFFFFFF when there is no dataset to measure from. Otherwise eight world
// units make one chart unit and z runs against chart y: a camera at x 80, z 40 is at originX + 10,
// originY - 5.
void I3D_GetCameraPose(int32_t* x, int32_t* y)
{
    if (!gI3D.initialised || gI3D.currentDataset[0] == '\0') {
        *x = 0x7FFFFFFF;
        *y = 0x7FFFFFFF;
        return;
    }
    *x = gI3D.originX + gNav3D.position.x / 8;
    *y = gI3D.originY - gNav3D.position.z / 8;
}

void I3D_StopMoving()
{
    if (gI3D.initialised) {
        std::memset(gNav3D.keys, 0, sizeof gNav3D.keys);
    }
}

void I3D_ResetTileAndTxt()
{
    if (!gI3D.initialised) {
        return;
    }
    TileResMgr_Reset();
    ResetAllTileTxtCaches();
    holdRefinerReady();
    Refiner_EmptyBuffers();
    sem_post(&gRefinerReadySem);
}

void I3D_ChangeTextureType(int32_t type)
{
    if (TileResMgr_SetTextureType(type) != type) {
        holdRefinerReady();
        Refiner_EmptyBuffers();
        sem_post(&gRefinerReadySem);
    }
}

void I3D_Shutdown() {}

// The loader is not touched if the refiner's change fails; if only the loader's fails, the refiner
// keeps its new priority.
int32_t SetRefinerTxtldPriority(int32_t refiner, int32_t loader)
{
    if (mtThread_SetPriority(gI3D.refinerTid, SCHED_RR, refiner) != 0 ||
        mtThread_SetPriority(gLoaderThread, SCHED_RR, loader) != 0) {
        return I3D_FAILED;
    }
    return 0;
}
