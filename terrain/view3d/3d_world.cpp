// What both builds' loops share: world and Mercator positions, the
// terrain height at a start's boat, the boat's angle for the camera, the
// out-of-dataset notice, the camera's height over the terrain, the screen
// error's step, the refinement and tile streaming of a pass, and the
// out-of-dataset check's search and placing.
#include "terrain/view3d/3d_main.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/ddsmgr.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

// Allowed error in pixels: a larger value gives a coarser mesh with fewer vertices. It keeps its
// value between runs.
float gScreenError = 6.0f;
// Sets how far ahead of the camera tiles are requested: a view direction component of 64 shifts
// the request by 4400 units.
int32_t sStoneFactor = 4400;

// World units are eighths of a metre from the dataset's origin, and z grows to the south. A point
// 100 m east and 100 m north of the origin has x 800 and z -800. Multiplying by 8.0 moves the sum
// to double before it is narrowed.
int32_t I3D_WorldX(int64_t mercatorX) { return v3d_Saturate((I3D_WrapMercatorX(mercatorX) - gI3D.originX) * 8.0); }
int32_t I3D_WorldZ(int64_t mercatorY) { return v3d_Saturate((gI3D.originY - mercatorY) * 8.0); }

// The inverse of I3D_WorldX and I3D_WorldZ, cut to whole metres. The sum is made in 64 bits, since
// origin plus offset can pass the 32-bit range near the date line.
void I3D_CameraMercator(int32_t* x, int32_t* y)
{
    *x = v3d_Saturate(static_cast<double>(int64_t{gI3D.originX} + gNav3D.position.x / 8));
    *y = v3d_Saturate(static_cast<double>(int64_t{gI3D.originY} - gNav3D.position.z / 8));
}

// A full circle is 8192 units. North (0) gives 2048, east (90) gives 0 and south (180) gives
// -2048: the result isn't brought into a positive range.
int32_t I3D_BoatAngle(float heading) { return v3d_NearestF((90.0f - heading) * 1024.0f / 360.0f * 8.0f); }

// Reads gBarca as it stands, so it belongs after BarcaUpdatePos.
void I3D_BoatToCamera() { SetNav3DBoatTransform(&gBarca.transform, I3D_BoatAngle(gBarca.heading), gBarca.heightValid); }

int32_t I3D_TerrainHeightAt(int64_t mercatorX, int64_t mercatorY)
{
    if (gI3D.placeholder || !DatasetIsOpen()) {
        return 0;
    }
    const double x = static_cast<double>(I3D_WrapMercatorX(mercatorX));
    const double y = static_cast<double>(mercatorY);
    // The tile the look-up reads: on a tile's edge or corner a rectangle
    // at the point also meets its neighbours, which need not be that one.
    float height = 0.0f;
    float depth = 0.0f;
    int32_t tile = -1;
    int found = GetZValue(x, y, 0, &height, &depth, &tile);
    // A result of 0 names a tile that isn't loaded yet; it is loaded and the look-up made once
    // more. Only 1 means a usable height.
    if (found == 0 && LoadTile(tile) == 1) {
        found = GetZValue(x, y, 0, &height, &depth, &tile);
    }
    if (found != 1) {
        return 0;
    }
    // With a sum of 10 m and an exaggeration of 1.5 this gives 120 world units.
    return v3d_NearestF((height + depth) * GetVerticalExageration() * 8.0f);
}

void ToggleOutOfDDSWindow(int32_t show)
{
    const int32_t state = show ? 1 : 0;
    // Repeated calls with the same state do nothing, so callers need not track the notice.
    if (gI3D.outOfDds.noticeShown == state) {
        return;
    }
    std::printf(state ? "OUT__OF__DATASET  -  showing outDDS dialog\n" : "OUT__OF__DATASET  -  hiding outDDS dialog\n");
    gI3D.outOfDds.noticeShown = state;
}

void SetNavigatorHeight()
{
    float height = 0.0f;
    float depth = 0.0f;
    int32_t tile = 0;
    // The position is passed relative to the origin with a third argument of 1, where
    // I3D_TerrainHeightAt passes absolute Mercator values with 0. For -1 the height becomes 0; for
    // a result other than -1 and 1 the last height stays.
    const int r = GetZValue(gNav3D.position.x / 8, -(gNav3D.position.z / 8), 1, &height, &depth, &tile);
    if (r == -1) {
        SetNav3DTerrainHeight(0);
    } else if (r == 1) {
        SetNav3DTerrainHeight(v3d_NearestF((height + depth) * GetVerticalExageration() * 8.0f));
    }
}

// Steers the vertex count towards 2000 to 3000, where the error stays as it is. From 6.0 and a
// full step at 3991, 4200 vertices give 7.0, 3500 give 6.5 and 1500 give 5.5.
void Main3DStepScreenError(int32_t vertices, int32_t fullStepFrom, int32_t* refineNeeded, float* lastChange, float* before)
{
    const float old = gScreenError;
    if (vertices >= fullStepFrom) {
        gScreenError += 1.0f;
    } else if (vertices >= 3001) {
        gScreenError += 0.5f;
    } else if (vertices < 2000 && gScreenError > 2.0f) {
        gScreenError -= 0.5f;
    }
    const float d = gScreenError - old;
    // A step against the last one means the count has crossed the wanted band; stopping here keeps
    // the error from swinging up and down for ever. The step itself still counts.
    if (d == 0.0f || (d > 0.0f && *lastChange < 0.0f) || (d < 0.0f && *lastChange > 0.0f)) {
        *refineNeeded = 0;
    }
    *lastChange = d;
    *before = old;
    SetScreenError(gScreenError);
}


// Must not be called with the ready semaphore held: the wait would never end.
void Main3DStopStreaming()
{
    // A signal can interrupt the wait, which is then repeated; going on early would leave a
    // refinement running.
    while (sem_wait(&gRefinerReadySem) != 0 && errno == EINTR) {
    }
    // Given back at once so that the next pass can take it; a new refinement starts only when the
    // loop posts the go semaphore.
    sem_post(&gRefinerReadySem);
    TileResMgr_EmptyLoadTextureQueue();
    TileResMgr_EmptyLoadTileQueue();
    TileResMgr_UpdatePosition(MAIN3D_NOWHERE, MAIN3D_NOWHERE);
}

int64_t Main3DOutOfDdsElapsed()
{
    const OutOfDdsRecord& r = gI3D.outOfDds;
    return r.accumulated + (r.running ? v3d_Milliseconds() - r.timerStart : 0);
}

void Main3DRestartOutOfDdsTimer()
{
    gI3D.outOfDds.accumulated = 0;
    gI3D.outOfDds.timerStart = v3d_Milliseconds();
    gI3D.outOfDds.running = 1;
}

// The held semaphore keeps the refiner idle, so its buffer, the camera and the blocks may be
// changed here. Each call ends by posting exactly one semaphore: go to start a refinement, or
// ready to give the turn back.
int32_t Main3DRefineAndStream(Main3DRefineState& s, const Main3DStreamLimits& limits, int32_t moved, int32_t* tiles,
                              int32_t* textures)
{
    const int32_t range = GetNavSignsRangeMeter();
    int32_t ahead[2] = {6 * range, 6 * range};
    Nav3DMultiplyProjectedViewDir(ahead);
    const TreVertex& camera = gNav3D.position;
    // The shift by 3 turns world units into metres, and z is negated to point north.
    CheckForUpdates((ahead[0] + camera.x) >> 3, -((ahead[1] + camera.z) >> 3), gTileResMgr.eastMax,
                    gTileResMgr.northMin, gTileResMgr.eastMin, gTileResMgr.northMax);
    BarcaDepthStep(s.fixPresent);

    // Without a valid boat height the route lies at 0; with a water depth it lies at the boat's
    // height; otherwise it stays. The route is changed only when the value differs.
    int32_t routeHeight = gRouteHeight;
    if (!gBarca.heightValid) {
        routeHeight = 0;
    } else if (gBarca.waterDepth != 0.0f) {
        routeHeight = gBarca.position.y;
    }
    if (routeHeight != gRouteHeight) {
        gRouteHeight = routeHeight;
        R3DChangeRouteHeight(routeHeight);
    }
    SetNavigatorHeight();
    if (s.refineNeeded) {
        // Has to run before the swap: afterwards this pointer leads to the older mesh and its
        // vertex count.
        Main3DAdjustScreenError(gRefinerGeoDataPtr->vertexCount, &s.refineNeeded, &s.lastChange, &s.errorBeforeAdjust);
    }
    int32_t swapped = 0;
    if (s.refinementRunning) {
        // Only the pointers change places: the finished mesh goes to the renderer, and the refiner
        // gets the old buffer to write into.
        std::swap(gRendererGeoDataPtr, gRefinerGeoDataPtr);
        s.refinementRunning = 0;
        swapped = 1;
    }

    TreVertex position{};
    TreVertex direction{};
    Tre_GetCameraPosition(&position);
    Tre_GetViewDirection(&direction);
    // The terrain library takes east, north and up, so z is negated and goes second, and y goes
    // last.
    SetCameraPos_Fix(position.x, -position.z, position.y);
    SetCameraViewDirection(static_cast<float>(direction.x), static_cast<float>(-direction.z),
                           static_cast<float>(direction.y));
    *tiles = TileResMgr_ProcessLoadedTiles();
    *textures = TileResMgr_ProcessLoadedTextures();
    const int64_t aheadX = int64_t{position.x} + ((int64_t{sStoneFactor} * direction.x) >> 6);
    const int64_t aheadZ = int64_t{position.z} + ((int64_t{direction.z} * sStoneFactor) >> 6);
    TileResMgr_UpdatePosition(v3d_Saturate(static_cast<double>(aheadX)), v3d_Saturate(static_cast<double>(-aheadZ)));
    if (*tiles) {
        // New tiles change the mesh, so the screen error is adjusted again on a later pass.
        s.refineNeeded = 1;
    }
    const int64_t now = v3d_Milliseconds();
    // A resting camera updates textures each time; a moving one only after the limit has passed.
    if (!moved || now - s.lastTextureUpdate > limits.movingTextureMs) {
        TileResMgr_UpdateTextures();
        s.lastTextureUpdate = now;
    }
    if (moved || gScreenError != s.errorBeforeAdjust || *tiles) {
        // Blocks are discarded before the go signal, while the refiner can't be reading them.
        if (GetLoadedBlocks() > limits.blocksKept) {
            DiscardUnusedBlocks(MAIN3D_BLOCKS_DISCARDED);
        }
        sem_post(&gRefinerGoSem);
        s.refinementRunning = 1;
    } else {
        // Nothing to refine: without this post the next try would fail, and streaming would stop.
        sem_post(&gRefinerReadySem);
    }
    return swapped;
}

int32_t Main3DFindOtherDataset(int32_t x, int32_t y, char* name, int32_t* cameraX, int32_t* cameraY)
{
    if (I3D_IsInDataset(x, y)) {
        // The flag remembers the last outcome, so the notice is toggled only on entering or
        // leaving the area without data.
        if (gI3D.outOfDds.outOfDataset == 1) {
            gI3D.outOfDds.outOfDataset = 0;
            ToggleOutOfDDSWindow(0);
        }
        return 0;
    }
    // Saved before the search, because the caller's open replaces the origin this position depends
    // on.
    I3D_CameraMercator(cameraX, cameraY);
    *cameraX = static_cast<int32_t>(I3D_ChartX(*cameraX));
    name[0] = '\0';
    const int32_t found = LookForValidDds(static_cast<double>(I3D_ChartX(x)), y, name);
    // Counts as found with code 0, or when no tile lies at the point but a name was still filled
    // in; that is why name is emptied first.
    if (found != 0 && !(found == I3D_NO_TILE_AT_POINT && name[0] != '\0')) {
        if (gI3D.outOfDds.outOfDataset == 0) {
            gI3D.outOfDds.outOfDataset = 1;
            ToggleOutOfDDSWindow(1);
        }
        return 0;
    }
    return 1;
}

void Main3DPlaceAfterDatasetChange(int32_t boatX, int32_t boatY, int32_t cameraX, int32_t cameraY)
{
    BarcaChange change{};
    // The boat goes first, since a linked camera is placed from its transform.
    BarcaUpdatePos(I3D_WorldX(boatX), gBarca.position.y, I3D_WorldZ(boatY), gBarca.heading, 1, &change);
    BarcaResetTimer();
    I3D_BoatToCamera();
    if (gNav3D.mode == NAV3D_MODE_LINKED) {
        // Set again although already linked, because this places the camera behind the boat at its
        // new coordinates.
        SetNav3DMode(NAV3D_MODE_LINKED);
    } else {
        // A camera that isn't linked keeps its map position, at twice the minimum height.
        const TreVertex position = {I3D_WorldX(cameraX), 2 * gNav3D.minHeight, I3D_WorldZ(cameraY)};
        SetNav3DPosition(&position);
    }
}
