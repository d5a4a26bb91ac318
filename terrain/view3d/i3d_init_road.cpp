// The road program's initialisation of the view: its settings, the
// texture caches in one block, the terrain library, the loop's start
// semaphore, the command queue and the view's three threads; and the
// program's one start-up of it.
#include "terrain/dam/dam_lib.h"
#include "terrain/image/itl.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/ddsmgr.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_hmap.h"
#include "terrain/view3d/i3d_window.h"
#include "terrain/view3d/loader.h"
#include "terrain/view3d/mt_lib.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/resmgr.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <sched.h>

// Holds one 16-bit word per pixel in static storage, so the pointer given to I3D_ControlInit stays
// valid for the whole run.
uint16_t gI3DFrameBuffer[I3D_FRAME_WIDTH * I3D_FRAME_HEIGHT];

namespace {

constexpr int32_t kInformation = 0;
constexpr int32_t kError = 1;
constexpr int32_t kNotice = 2;
constexpr int32_t kLoadBufferBytes = 0x300000;
constexpr int32_t kBlockCount = 1000;
constexpr int32_t kBlockBytes = 4096;
// The loop, refiner and loader threads share this value, so under SCHED_RR they take turns and
// none preempts another.
constexpr int32_t kThreadPriority = 25;

// Logs the failure as an error and returns the code unchanged, so each step can report and leave
// in one statement.
int32_t Failure(const char* format, int32_t code)
{
    I3D_Log(kError, format, code);
    return code;
}

const float& Setting(Config3DKey key) { return gConfigData[key].floatValue; }

// The settings file of the base path: 0 or its code.
int32_t ReadSettings()
{
    char path[I3D_PATH_SIZE + 16];
    // No separator is added because I3D_Init has already made the base path end in a slash.
    std::snprintf(path, sizeof path, "%sconf3D.txt", gI3D.basePath);
    char errorText[CONF3D_TEXT_SIZE] = "";
    char warningText[CONF3D_TEXT_SIZE] = "";
    const int32_t config = ReadConfigFile(path, errorText, warningText);
    if (warningText[0] != '\0') {
        I3D_Log(kNotice, "%s", warningText);
    }
    if (config != 0) {
        I3D_Log(kError, "%s", errorText);
    }
    return config;
}

// Runs after the semaphores and the command queue exist, because the threads may be scheduled as
// soon as they are created. The refiner and loader thread ids are also copied to gI3DControl.
int32_t StartThreads()
{
    const int32_t refiner = Refiner_Init();
    if (refiner != 0) {
        return Failure("ERR3D RefinerInit # %d ", refiner);
    }
    if (mtThread_Create(&gI3DControl.loopTid, SCHED_RR, kThreadPriority, Main3DRoadThread, nullptr) != 0) {
        return Failure("ERR3D mainThread pthread_create failed # %d ", I3D_FAILED);
    }
    if (mtThread_Create(&gI3D.refinerTid, SCHED_RR, kThreadPriority, Refiner_ThreadFunc, nullptr) != 0) {
        return Failure("ERR3D gRefinerTid pthread_create failed # %d ", I3D_FAILED);
    }
    gI3DControl.refinerTid = gI3D.refinerTid;
    const int32_t loader = LoaderInterfaceInit(SCHED_RR, kThreadPriority);
    if (loader != 0) {
        return Failure("ERR3D LoaderInterfaceInit failed # %d ", loader);
    }
    gI3DControl.loaderTid = gLoaderThread;
    return 0;
}

} // namespace

// Lays the texture caches out in the given block and returns 0 or the first failing step's code.
// The block passes to gI3DControl only once the caches are laid out, and I3D_StartUp tests that
// pointer to see how much to undo.
int32_t I3D_Init(const char* basePath, uint8_t* block, size_t size)
{
    I3D_ControlInit(gI3DFrameBuffer);
    InitDdsmgr();
    const int32_t window = Create3DWindows();
    if (window != 0) {
        return window;
    }
    const size_t length = std::strlen(basePath);
    // A slash is added only when the path lacks one, so "/data" and "/data/" both become "/data/";
    // an empty path becomes "/".
    std::snprintf(gI3D.basePath, sizeof gI3D.basePath, "%s%s", basePath,
                  length > 0 && basePath[length - 1] == '/' ? "" : "/");
    const int32_t config = ReadSettings();
    if (config != 0) {
        return config;
    }

    itlInit();
    const int32_t caches = InitTileTxtCachesFromMemory(block, size);
    if (caches != 0) {
        return Failure("Error in InitTileTxtCachesFromMemory", caches);
    }
    // From here on gI3DControl holds the block, and I3D_FreeTextureBlock can release it.
    gI3DControl.textureBlock = block;
    gI3DControl.textureBlockSize = size;
    gI3DControl.cachesLaidOut = 1;
    const int32_t renderer = RendererInit();
    if (renderer != 0) {
        return Failure("ERR3D RendererInit # %d ", renderer);
    }
    gI3D.currentDataset[0] = '\0';
    if (!InitDamLib(kLoadBufferBytes, nullptr, kBlockCount, kBlockBytes, nullptr)) {
        return Failure("ERR3D InitDamLib failed # %d ", I3D_FAILED);
    }
    SetVerticalExageration(Setting(CONF3D_VERTICALEXG));
    I3D_ConfigureCamera();
    I3D_Log(kInformation, "3D Configuration: MIN_SPEED %.2f - MIN_STEP %.2f - MIN_ZOOMSPEED %.2f\n",
            static_cast<double>(Setting(CONF3D_MIN_SPEED)), static_cast<double>(Setting(CONF3D_MIN_STEP)),
            static_cast<double>(Setting(CONF3D_MIN_ZOOMSPEED)));

    char textures[I3D_PATH_SIZE + 16];
    // The textures come from a fixed folder under the base path, not from a path in the settings.
    std::snprintf(textures, sizeof textures, "%sTopdown", gI3D.basePath);
    const int32_t tileStep = I3D_StartResourceManager(textures);
    if (gConfigData[CONF3D_DYNAMICMAP].intValue != 0) {
        const int32_t map = I3D_LoadSimpleHmap();
        if (map != 0) {
            I3D_Log(kError, "ERR3D LoadHeightMap of %s failed # %d ", gConfigData[CONF3D_DYNAMICMAPFILE].stringValue,
                    map);
            return map;
        }
        gTileResMgr.embeddedTextureMode = 3;
        gI3DLastTextureMode = I3D_HMAP_HEIGHT;
    } else {
        gTileResMgr.embeddedTextureMode = 0;
    }
    // A failure is only logged, so the view also starts without its signs.
    if (InitNavSigns(tileStep / 8, Setting(CONF3D_ANNOTRANGE)) != 0) {
        I3D_Log(kNotice, "Warning - in function Init3d - InitNavSigns failed\n");
    }

    // Both semaphores start at 0, so a wait on startSem blocks until ReleaseLoop or I3D_Hide posts
    // it.
    if (sem_init(&gI3DControl.startSem, 0, 0) != 0 || sem_init(&gI3DControl.pausedSem, 0, 0) != 0) {
        I3D_Log(kError, "gMain3DSwitchSem - sem_init - error");
        return I3D_NO_START_SEM;
    }
    // M3DQueue_Send drops commands until the queue is ready, so it is made before any thread
    // starts.
    const int32_t queue = M3DQueue_Init(&gM3DQueue);
    if (queue != 0) {
        return queue;
    }
    const int32_t threads = StartThreads();
    if (threads != 0) {
        return threads;
    }
    gI3DControl.splitStatus = I3D_SPLIT_IDLE;
    // Set only after the threads have started, because I3D_Start and I3D_Show refuse to work
    // without this mark.
    gI3D.initialised = 1;
    gI3D.outOfDds = {0, 0, 0, 0, 0, I3D_OUT_OF_DDS_PERIOD};
    return 0;
}

// Initialises the view with a temporary texture block and then binds its window. The card
// directory must end in a slash, since none is added between it and the folder name.
int32_t I3D_StartUp(const char* cardDirectory)
{
    char base[I3D_PATH_SIZE];
    std::snprintf(base, sizeof base, "%sQuillare/Charts/", cardDirectory);
    // The nothrow form turns a shortage of memory into I3D_NO_TEXTURE_MEMORY instead of an
    // exception.
    uint8_t* block = new (std::nothrow) uint8_t[I3D_TEXTURE_BLOCK];
    if (block == nullptr) {
        return I3D_NO_TEXTURE_MEMORY;
    }
    const int32_t r = I3D_Init(base, block, I3D_TEXTURE_BLOCK);
    if (r != 0) {
        // The block is the caller's until the initialisation took it.
        if (gI3DControl.textureBlock == block) {
            // The caches are laid out inside the block, so the layout is released before the
            // memory goes. Clearing the pointer keeps I3D_FreeTextureBlock from deleting the block
            // a second time.
            ReleaseTileTxtCachesLayout();
            gI3DControl.textureBlock = nullptr;
            gI3DControl.cachesLaidOut = 0;
        }
        delete[] block;
        return r;
    }
    // The block was needed only for the initialisation. I3D_Show allocates a new one when it finds
    // the pointer null.
    I3D_FreeTextureBlock();
    const KtxStatus bound = I3D_Bind3DWindow();
    // Only a fatal status is passed on; any other outcome of the binding counts as success.
    return ktx_IsFatal(bound) ? static_cast<int32_t>(bound) : 0;
}
