// The view's one-time start-up by the front-end task and its default
// event callback (apart from the rest of the interface, which the chart
// engine's contour drawing reaches without the front end's task).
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

namespace {

// Used as the main thread's priority when the host refuses SCHED_RR, which gives 49 for the active
// and 48 for the inactive background priority.
constexpr int32_t kFrontEndPriority = 50;
constexpr int32_t kLoadBufferBytes = 0xC0000;
constexpr int32_t kBlockCount = 300;
constexpr int32_t kBlockBytes = 4096;
// The entry count is passed to InitTileTxtCaches as a literal 4, so the two must change together.
constexpr int32_t kTextureEdges[4] = {128, 256, 512, 1024};

// Returns at once, since the probe only needs to know whether the thread can be created.
void* probeThread(void*) { return nullptr; }

// A probe thread asking for SCHED_RR: EPERM means the host refuses it.
int32_t probeRealTimeRefused()
{
    // The static initialiser runs the probe on the first call only, and later calls return the
    // stored answer.
    static const int32_t refused = [] {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        // Without explicit scheduling the new thread would inherit its creator's policy, and the
        // SCHED_RR request below would go untested.
        pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED);
        pthread_attr_setschedpolicy(&attributes, SCHED_RR);
        sched_param parameters{};
        // The lowest SCHED_RR priority is enough for the probe. The zero left by the initialiser
        // is outside that policy's range on Linux and would give EINVAL instead of an answer.
        parameters.sched_priority = sched_get_priority_min(SCHED_RR);
        pthread_attr_setschedparam(&attributes, &parameters);
        pthread_t thread;
        const int err = pthread_create(&thread, &attributes, probeThread, nullptr);
        pthread_attr_destroy(&attributes);
        if (err == 0) {
            pthread_join(thread, nullptr);
        }
        // Any other error, such as EAGAIN, counts as not refused, so I3D_Init then reports the
        // unexpected policy instead of falling back.
        return err == EPERM ? 1 : 0;
    }();
    return refused;
}

// Prints an initialisation failure with its code to the error output.
int32_t initFailure(const char* format, int32_t code)
{
    // The code is handed back unchanged so that a failing step can report and return in one
    // statement.
    Win_StrOutIdx(format, code);
    return code;
}

// Reads the float member whatever the key, so it suits float settings only, and only after
// ReadConfigFile has filled gConfigData.
const float& setting(Config3DKey key) { return gConfigData[key].floatValue; }

} // namespace

// I3D_Init asks through this pointer, so another check can be put in place of the probe. It is
// called only when the main thread does not run under SCHED_RR.
int32_t (*gI3DHostRefusesRealTime)() = probeRealTimeRefused;

// Returns 0, or the code of the first step that fails. The settings must be read before the
// camera, texture and map steps that use them, and the background threads start last, once the
// state set up here is in place.
int32_t I3D_Init(const char* basePath)
{
    gI3D.frontEnd = fe_GetFrontendDB();
    InitDdsmgr();
    const int32_t window = Create3DWindows();
    if (window != 0) {
        return window;
    }

    std::snprintf(gI3D.basePath, sizeof gI3D.basePath, "%s", basePath);
    char path[I3D_PATH_SIZE + 16];
    // The separator is added here, so the base path may come without a trailing slash. The 16
    // extra bytes leave room for the 11 characters of the file name and its slash.
    std::snprintf(path, sizeof path, "%s/conf3D.txt", gI3D.basePath);
    char errorText[CONF3D_TEXT_SIZE] = "";
    char warningText[CONF3D_TEXT_SIZE] = "";
    const int32_t config = ReadConfigFile(path, errorText, warningText);
    // Warnings are printed even when the settings were read successfully; only a non-zero code
    // ends the start-up.
    if (warningText[0] != '\0') {
        std::printf("%s", warningText);
    }
    if (config != 0) {
        std::fprintf(stderr, "%s", errorText);
        return config;
    }

    Refiner_EmptyBuffers();
    itlInit();
    const int32_t caches = InitTileTxtCaches(kTextureEdges, gView3DEdition.textureCacheEntries, 4);
    if (caches != 0) {
        return initFailure("ERR3D InitTileTxtCaches # %d ", caches);
    }
    const int32_t renderer = RendererInit();
    if (renderer != 0) {
        return initFailure("ERR3D RendererInit # %d ", renderer);
    }
    gI3D.currentDataset[0] = '\0';
    // This call reports success as true, unlike the neighbouring steps that return 0, so its
    // failure is given the general code I3D_FAILED.
    if (!InitDamLib(kLoadBufferBytes, nullptr, kBlockCount, kBlockBytes, nullptr)) {
        return initFailure("ERR3D InitDamLib failed # %d ", I3D_FAILED);
    }
    SetFieldOfViewParams(gView3DEdition.terrainFieldOfView[0], gView3DEdition.terrainFieldOfView[1],
                         RENDERER_WIDTH);
    SetVerticalExageration(setting(CONF3D_VERTICALEXG));

    I3D_ConfigureCamera();
    std::printf("3D Configuration: MIN_SPEED %.2f - MIN_STEP %.2f - MIN_ZOOMSPEED %.2f\n",
                static_cast<double>(setting(CONF3D_MIN_SPEED)), static_cast<double>(setting(CONF3D_MIN_STEP)),
                static_cast<double>(setting(CONF3D_MIN_ZOOMSPEED)));
    std::printf("\t\tMIN_SPEED_HEIGHT %.2f - 2X_SPEED_HEIGHT %.2f - MAX_HEIGHT %.2f - MIN_HEIGHT %.2f\n",
                static_cast<double>(setting(CONF3D_MIN_SPEED_HEIGHT)),
                static_cast<double>(setting(CONF3D_2X_SPEED_HEIGHT)),
                static_cast<double>(setting(CONF3D_MAX_HEIGHT)), static_cast<double>(setting(CONF3D_MIN_HEIGHT)));

    const int32_t tileStep = I3D_StartResourceManager(gConfigData[CONF3D_TEXTUREDATAPATH].stringValue);

    // With the dynamic map on, the height map is installed now and recorded as the one in force. A
    // failure here ends the start-up, whereas the signs below only cause a warning.
    if (gConfigData[CONF3D_DYNAMICMAP].intValue != 0) {
        const int32_t map = I3D_LoadSimpleHmap();
        if (map != 0) {
            std::fprintf(stderr, "ERR3D LoadHeightMap of %s failed # %d ",
                         gConfigData[CONF3D_DYNAMICMAPFILE].stringValue, map);
            return map;
        }
        gTileResMgr.embeddedTextureMode = 3;
        gI3DLastTextureMode = I3D_HMAP_HEIGHT;
    } else {
        gTileResMgr.embeddedTextureMode = 0;
    }

    if (InitNavSigns(tileStep / 8, setting(CONF3D_ANNOTRANGE)) != 0) {
        std::printf("Warning - in function Init3d - InitNavSigns failed\n");
    }

    int32_t policy = 0;
    int32_t priority = 0;
    // The background priorities derive from the calling thread, so this function has to run on the
    // front-end task itself.
    const int32_t got = mtThread_GetPriority(mtThread_Self(), &policy, &priority);
    if (got != 0) {
        return initFailure("ERR3D could not pthread_getschedparam for mainThread (MainTid) # %d ", I3D_FAILED);
    }
    if (policy != SCHED_RR) {
        if (!gI3DHostRefusesRealTime()) {
            return initFailure("ERR3D unexpected thread policy  # %d ", I3D_FAILED);
        }
        // The host runs the tasks with default scheduling: the background
        // priorities follow the front-end task's nominal one.
        priority = kFrontEndPriority;
    }
    // Both values stay below the main thread, so under SCHED_RR it preempts the background work: a
    // main priority of 50 gives 49 and 48. The refiner and the loader both start at the active
    // one.
    gI3D.activePriority = priority - 1;
    gI3D.inactivePriority = priority - 2;
    std::printf("Thread priorities: \tMainThread %d\n\t\t\tActiveBkgThreadPriority %d\n\t\t\tInactiveBkgThreadPriority "
                "%d\n",
                priority, gI3D.activePriority, gI3D.inactivePriority);

    const int32_t refiner = Refiner_Init();
    if (refiner != 0) {
        return initFailure("ERR3D RefinerInit # %d ", refiner);
    }
    if (mtThread_Create(&gI3D.refinerTid, SCHED_RR, gI3D.activePriority, Refiner_ThreadFunc, nullptr) != 0) {
        return initFailure("ERR3D gRefinerTid pthread_create failed # %d ", I3D_FAILED);
    }
    const int32_t loader = LoaderInterfaceInit(SCHED_RR, gI3D.activePriority);
    if (loader != 0) {
        return initFailure("ERR3D LoaderInterfaceInit failed # %d ", loader);
    }

    gI3D.eventCallback = DefaultEventCallback;
    gI3D.initialised = 1;
    gI3D.outOfDds = {0, 0, 0, 0, 0, I3D_OUT_OF_DDS_PERIOD};
    return 0;
}

// Passes events on to the front end, except those of the keyboard queue. These are dropped, yet
// still marked as handled like the others.
int32_t DefaultEventCallback(int32_t queue, void* message, int32_t* handled)
{
    if (queue != I3D_QUEUE_KBD) {
        fe_EventCoding(queue, static_cast<KtxFeqBuffer*>(message), gI3D.frontEnd, 0);
    }
    *handled = 1;
    return 0;
}

