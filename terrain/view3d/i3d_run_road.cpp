// Show, start and hide of the road program's view. The loop thread is
// released by the start and paused by the hide through its start
// semaphore, each posting it only in the state the stopped mark (under the
// view mutex) says; the texture block exists only while the view is shown.
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/3d_main.h"
#include "terrain/view3d/ddsmgr.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/i3d_hmap.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/v3d_math.h"
#include "terrain/view3d/view3d_edition.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr int32_t kInformation = 0;
constexpr int32_t kError = 1;
constexpr int32_t kDisplayOn = 1;
constexpr int32_t kDisplayOff = 2;
constexpr int32_t kTextureModeHeight = 1;
constexpr int32_t kTextureModeTopDown = 3;

void Wait(sem_t* semaphore)
{
    while (sem_wait(semaphore) != 0 && errno == EINTR) {
    }
}

// Waits until the paused loop has closed its texture link file.
void WaitForLinkFile()
{
    I3D_TakeLinkFileLock();
    I3D_GiveLinkFileLock();
}

// Waits for the end of a pause asked for (the loop's pass may still run).
void WaitForPause()
{
    if (gI3DControl.pauseAsked) {
        Wait(&gI3DControl.pausedSem);
        gI3DControl.pauseAsked = 0;
    }
}

void ClearKeys() { std::memset(gNav3D.keys, 0, sizeof gNav3D.keys); }

// The dataset under the boat (following it) or the requested position,
// else the placeholder: 0 or the opening's code.
int32_t OpenDatasetOfPosition()
{
    const int32_t count = I3D_ListDatasets();
    char name[DDS_NAME_SIZE] = "";
    int32_t found = UpdateDdsRects(count);
    if (found == 0) {
        int32_t x = gI3D.requestedX;
        int32_t y = gI3D.requestedY;
        if (gI3D.follow) {
            I3D_BoatPosition(&x, &y);
        }
        found = LookForValidDds(x, y, name);
    }
    if (found == 0 || (found == I3D_NO_TILE_AT_POINT && name[0] != '\0')) {
        const int32_t opened = I3D_OpenDataset(name);
        if (opened != 0) {
            I3D_Log(kError, "ERR3D I3D_Go3D: failed M3dOpenDataset(%s). #%d ", name, opened);
            return opened;
        }
        gI3D.placeholder = 0;
        if (gConfigData[CONF3D_USE_TPG].intValue && I3D_OpenTextureLinkFile(name) != 0) {
            std::printf("Warn3D: failed M3dOpenTextureLinkFile(%s). ", name);
        }
        I3D_Log(kInformation, "I3D_Start3D: Opening %s , because inside a tile of dds", name);
        ToggleOutOfDDSWindow(0);
        return 0;
    }
    I3D_Log(kInformation, "I3D_Start3D cannot find a valid dds for this pos %d", found);
    OpenDummyDataset();
    gI3D.placeholder = 1;
    I3D_Log(kInformation, "I3D_Start3D: Out of dds, opening: %s", gI3D.currentDataset);
    ToggleOutOfDDSWindow(1);
    return 0;
}

// The boat at the handed-over position and heading, on the terrain there.
void PlaceBoat(const I3DHandOver& data)
{
    BarcaChange change{};
    BarcaUpdatePos(I3D_WorldX(data.x), I3D_TerrainHeightAt(data.x, data.y), I3D_WorldZ(data.y), data.heading, 1,
                   &change);
    I3D_BoatToCamera();
    BarcaResetTimer();
    ClearKeys();
}

void PlaceCamera()
{
    if (gI3D.follow) {
        SetNav3DMode(NAV3D_MODE_LINKED);
        return;
    }
    const TreVertex position = {I3D_WorldX(gI3D.requestedX), 2 * gNav3D.minHeight, I3D_WorldZ(gI3D.requestedY)};
    SetNav3DPosition(&position);
    SetNav3DOrientation(v3d_NearestF(gI3D.requestedHeading * 1024.0f / 360.0f * 8.0f), gView3DEdition.go3DPitch);
    SetNav3DMode(NAV3D_MODE_FREE);
    Nav3DUpdatePose();
}

// The start's changes of the loop's state: the dataset, texture mode,
// boat, camera and route. A running loop waits for them between two
// passes, its streaming stopped first as for a dataset change of its own.
// 0 or the dataset's opening code.
int32_t SetUpView(bool running)
{
    I3DPassLock pass;
    if (running) {
        Main3DStopStreaming();
    }
    const int32_t opened = OpenDatasetOfPosition();
    if (opened != 0) {
        return opened;
    }
    // Texture mode, safety, route and target at once.
    I3DHandOver data;
    I3D_TakeHandOver(&data);
    data.textureModeChanged = 1;
    UpdateTextModeAndHMap(data);
    gMain3DRoad.textureMode = data.textureMode;
    PlaceBoat(data);
    PlaceCamera();
    if (R3DInit() != 0) {
        std::printf("Warning - in function Init3d - InitRoute3D failed\n");
    } else {
        data.routeChanged = 1;
        data.targetChanged = 1;
        I3D_ApplyRoute(data);
    }
    Main3DRestartOutOfDdsTimer();
    return 0;
}

// Release of a stopped loop: 0, or -1 when its priorities cannot be set.
int32_t ReleaseLoop()
{
    I3DViewLock lock;
    if (!gI3DControl.stopped) {
        return 0;
    }
    if (I3D_ApplySplitPriorities() != 0) {
        return I3D_FAILED;
    }
    gI3DControl.stopped = 0;
    sem_post(&gI3DControl.startSem);
    return 0;
}

} // namespace

int32_t I3D_Start(uint8_t* block, size_t size)
{
    if (!gI3D.initialised) {
        I3D_Log(kError, "I3D_Init must have been called, before I3D_Go3D %d", I3D_FAILED);
        return I3D_FAILED;
    }
    bool running = false;
    {
        I3DViewLock lock;
        running = gI3DControl.stopped == 0;
        if (!running) {
            WaitForPause();
            WaitForLinkFile();
        }
        if (!gI3DControl.cachesLaidOut) {
            if (block == nullptr) {
                I3D_Log(kError, "I3D_Start no memory allocated for textures %d", I3D_NO_TEXTURE_MEMORY);
                return I3D_NO_TEXTURE_MEMORY;
            }
            const int32_t laid = InitTileTxtCachesFromMemory(block, size);
            if (laid != 0) {
                I3D_Log(kError, "ERR3D InitTileTxtCaches # %d ", laid);
                return laid;
            }
            gI3DControl.cachesLaidOut = 1;
        }
    }
    const int32_t set = SetUpView(running);
    if (set != 0) {
        return set;
    }

    pthread_mutex_lock(&gI3DControl.frameMutex);
    gI3DControl.frame.shown = 1;
    pthread_mutex_unlock(&gI3DControl.frameMutex);
    return ReleaseLoop();
}

int32_t I3D_Show(int32_t display, int32_t keepTopDown, int32_t signs, const I3DShowPosition& position)
{
    // Without the threads and the queue only the start's refusal is left.
    if (!gI3D.initialised) {
        I3D_Start(nullptr, 0);
        return 0;
    }
    I3D_SetSplitScreenStatus(I3D_SPLIT_NONE);
    I3D_SetSafety(0, display ? kDisplayOn : kDisplayOff, 1);
    I3D_SetTextureMode(kTextureModeTopDown);
    if (!keepTopDown) {
        char path[I3D_PATH_SIZE + 16];
        std::snprintf(path, sizeof path, "%shmap.raw", gI3D.basePath);
        I3DPassLock pass;  // a running loop draws with the map
        I3D_LoadHeightMap(path);
        I3D_SetTextureMode(kTextureModeHeight);
    }
    M3DQueue_Send(&gM3DQueue, M3D_CMD_SIGNS_BIT1, signs);
    M3DQueue_Send(&gM3DQueue, M3D_CMD_SIGNS_BIT0, position.signs);
    I3D_SetFix(position.fix);
    M3D_LinkCameraToBoat();
    I3D_SetPosition(position.x, position.y);
    I3D_LinkCameraToBoat();
    I3D_SetRoute(nullptr, 0);
    I3D_SetTargetWaypoint(-1);
    if (gI3DControl.textureBlock == nullptr) {
        uint8_t* block = new (std::nothrow) uint8_t[I3D_TEXTURE_BLOCK];
        if (block != nullptr) {
            I3DViewLock lock;
            gI3DControl.textureBlock = block;
            gI3DControl.textureBlockSize = I3D_TEXTURE_BLOCK;
        }
        I3D_Start(block, block ? I3D_TEXTURE_BLOCK : 0);
    } else {
        I3D_Start(nullptr, 0);
    }
    return 0;
}

void I3D_FreeTextureBlock()
{
    I3DViewLock lock;
    I3D_ResetTileAndTxt();
    ReleaseTileTxtCachesLayout();
    gI3DControl.cachesLaidOut = 0;
    delete[] gI3DControl.textureBlock;
    gI3DControl.textureBlock = nullptr;
    gI3DControl.textureBlockSize = 0;
}

int32_t I3D_Hide()
{
    if (gI3D.initialised) {
        ClearKeys();
    }
    int32_t stopped = 0;
    {
        I3DViewLock lock;
        if (!gI3DControl.stopped) {
            ToggleOutOfDDSWindow(0);
            gI3DControl.stopped = 1;
            gI3DControl.pauseAsked = 1;
            sem_post(&gI3DControl.startSem);
        }
        stopped = gI3DControl.stopped;
    }
    if (gI3DControl.textureBlock != nullptr) {
        if (stopped) {
            WaitForPause();
            WaitForLinkFile();
        }
        I3D_FreeTextureBlock();
    }
    return 0;
}
