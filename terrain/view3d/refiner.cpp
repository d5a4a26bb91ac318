/*
 * Meshes the tiles of the world into a geometry buffer on a thread paced by two semaphores. Each
 * pass waits for go, copies the world list of gTileResMgr without the tiles marked for release,
 * refines that copy into the refiner's buffer, clears the busy marks of the release requests and
 * posts ready. TileResMgr_DoReleaseTiles frees only entries whose mark is cleared, so a tile
 * leaves the mesh before its texture goes. Refiner_Init must run before the thread starts to wait.
 */
#include "terrain/view3d/refiner.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/resmgr.h"

#include <cerrno>

GeoData* gRendererGeoDataPtr = &gGeoData[0];
GeoData* gRefinerGeoDataPtr = &gGeoData[1];
sem_t gRefinerGoSem;
sem_t gRefinerReadySem;

namespace {

bool gSemaphoresMade = false;

} // namespace

int32_t Refiner_Init()
{
    if (gSemaphoresMade) {
        sem_destroy(&gRefinerGoSem);
        sem_destroy(&gRefinerReadySem);
        gSemaphoresMade = false;
    }
    if (sem_init(&gRefinerGoSem, 0, 0) != 0) {
        return -19;
    }
    // Ready starts at 1, so the first to wait for it gets through although no pass has run yet.
    if (sem_init(&gRefinerReadySem, 0, 1) != 0) {
        sem_destroy(&gRefinerGoSem);
        return -19;
    }
    gSemaphoresMade = true;
    gRendererGeoDataPtr = &gGeoData[0];
    gRefinerGeoDataPtr = &gGeoData[1];
    Refiner_EmptyBuffers();
    return 0;
}

void Refiner_EmptyBuffers()
{
    for (GeoData& data : gGeoData) {
        data.vertexCount = 0;
        data.indexCount = 0;
        data.tileCount = 0;
    }
}

void Refiner_DoRefine(const int32_t* tiles, int32_t count, GeoData* buffer)
{
    buffer->vertexCount = 0;
    buffer->indexCount = 0;
    buffer->tileCount = 0;
    for (int32_t i = 0; i < count && buffer->tileCount < GEO_MAX_TILES; ++i) {
        if (GetTileStatus(tiles[i]) != 1) {
            continue;
        }
        GeoTileEntry& entry = buffer->tiles[buffer->tileCount];
        // A vertex takes three position values and two texture values: after 100 vertices the next
        // tile starts at vertices + 300 and texCoords + 200.
        entry.vertices = buffer->vertices + buffer->vertexCount * 3;
        entry.texCoords = buffer->texCoords + buffer->vertexCount * 2;
        entry.indices = buffer->indices + buffer->indexCount;
        entry.tile = tiles[i];
        entry.indexCount = 0;
        entry.vertexCount = RefineTileStrip_Fix(tiles[i], entry.vertices, nullptr, entry.texCoords,
                                                GEO_MAX_VERTICES - buffer->vertexCount, entry.indices,
                                                GEO_MAX_INDICES - buffer->indexCount, &entry.indexCount);
        buffer->vertexCount += entry.vertexCount;
        buffer->indexCount += entry.indexCount;
        ++buffer->tileCount;
    }
}

void Refiner_ValidateReleasingTiles()
{
    TileResMgrRecord& m = gTileResMgr;
    pthread_mutex_lock(&m.releaseMutex);
    for (int32_t i = 0; i < m.releaseCount; ++i) {
        if (TileTxtCacheEntry* entry = m.releaseEntry[m.release[i]]) {
            entry->busy = 0;
        }
    }
    pthread_mutex_unlock(&m.releaseMutex);
}

void Refiner_RefineWorld()
{
    TileResMgrRecord& m = gTileResMgr;
    int32_t tiles[TRM_MAX_TILES];
    int32_t count = 0;
    // World before release, the order TileResMgr_DoReleaseTiles uses too; the opposite order in
    // one of them could deadlock.
    pthread_mutex_lock(&m.worldMutex);
    pthread_mutex_lock(&m.releaseMutex);
    for (int32_t i = 0; i < m.worldCount; ++i) {
        if (m.releaseEntry[m.world[i]] == nullptr) {
            tiles[count++] = m.world[i];
        }
    }
    pthread_mutex_unlock(&m.releaseMutex);
    pthread_mutex_unlock(&m.worldMutex);
    // Works on the copied list, so neither mutex is held during the long meshing.
    Refiner_DoRefine(tiles, count, gRefinerGeoDataPtr);
    Refiner_ValidateReleasingTiles();
}

void* Refiner_ThreadFunc(void*)
{
    int previous = 0;
    for (;;) {
        pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &previous);
        while (sem_wait(&gRefinerGoSem) != 0 && errno == EINTR) {
        }
        // Cancelling is allowed only around the wait. A thread cancelled during a pass could leave
        // with a mutex locked or without posting ready.
        pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previous);
        Refiner_RefineWorld();
        sem_post(&gRefinerReadySem);
    }
    return nullptr;
}

void Refiner_ShutDown() { ShutDownDamLib(); }
