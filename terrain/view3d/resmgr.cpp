// The tile sets of the tile resource manager: request area, loading,
// world and releases.
#include "terrain/view3d/resmgr.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/loader.h"
#include "terrain/view3d/mt_lib.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/v3d_math.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The one record of the tile sets. A tile goes from loading to world, gets a release request while
// it is still in the world, and leaves both in TileResMgr_DoReleaseTiles. Each set is a list with
// a count plus a table indexed by tile number, and the two must change together. The refiner
// thread reads the world and release sets, hence their mutexes.
TileResMgrRecord gTileResMgr;

namespace {

// At every level this and the level size multiply to 4096 (32 x 128 up to 2 x 2048), so each level
// covers the same ground. A change to one table needs the matching change in the other.
constexpr int32_t kMetresPerPixel[TRM_LEVELS] = {32, 16, 8, 4, 2};
constexpr int32_t kLevelSize[TRM_LEVELS] = {128, 256, 512, 1024, 2048};
constexpr useconds_t kRetryMicroseconds = 50000;

bool ValidTile(int32_t tile) { return tile >= 0 && tile < TRM_TILE_INDEXES; }

int32_t Clamp32(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v); }

// Removes the first occurrence of the tile from a set of indices.
bool RemoveFromSet(int32_t* tiles, int32_t* count, int32_t tile)
{
    for (int32_t i = 0; i < *count; ++i) {
        if (tiles[i] == tile) {
            // The tiles behind it move down one place and keep their order. A caller that removes
            // while walking the list must therefore go from its end to its start.
            std::memmove(tiles + i, tiles + i + 1, static_cast<size_t>(*count - i - 1) * sizeof *tiles);
            --*count;
            return true;
        }
    }
    return false;
}

void AddToLoading(int32_t tile)
{
    TileResMgrRecord& m = gTileResMgr;
    // Refuses a bad number, a tile already listed and a full list, so the list holds no duplicates
    // and agrees with isLoading.
    if (ValidTile(tile) && !m.isLoading[tile] && m.loadingCount < TRM_MAX_TILES) {
        m.loading[m.loadingCount++] = tile;
        m.isLoading[tile] = 1;
    }
}

void LeaveLoading(int32_t tile)
{
    TileResMgrRecord& m = gTileResMgr;
    // The flag is touched only if the tile was in the list. AddToLoading lets only valid numbers
    // in, so a bad number never indexes isLoading here.
    if (RemoveFromSet(m.loading, &m.loadingCount, tile)) {
        m.isLoading[tile] = 0;
    }
}

// An entry back in its cache as a free one, handed out next.
void RestoreFree(TileTxtCacheEntry* entry)
{
    entry->tile = -1;
    TileResMgr_RestoreToCache(entry, 1);
}

void ClearTables()
{
    // Forgets the entries without handing them back to their cache, so TileResMgr_Reset has to
    // return them before it calls this.
    TileResMgrRecord& m = gTileResMgr;
    m.visibleCount = 0;
    std::memset(m.isVisible, 0, sizeof m.isVisible);
    m.loadingCount = 0;
    std::memset(m.isLoading, 0, sizeof m.isLoading);
    m.worldCount = 0;
    std::memset(m.worldEntry, 0, sizeof m.worldEntry);
    m.releaseCount = 0;
    std::memset(m.releaseEntry, 0, sizeof m.releaseEntry);
    m.textureQueueCount = 0;
    std::memset(m.textureQueue, 0, sizeof m.textureQueue);
    // A levelCount of 5 fills the table with 4; a count of 1 or less fills it with 0.
    std::memset(m.highestLevel, m.levelCount - 1 > 0 ? m.levelCount - 1 : 0, sizeof m.highestLevel);
    std::memset(m.tileTextureType, 0, sizeof m.tileTextureType);
    m.textureType = TXT_TYPE_FILE;
    // Makes the next TileResMgr_UpdatePosition request tiles even if the centre does not move.
    m.updatePending = 1;
    m.eastMax = m.eastMin = m.northMax = m.northMin = 0;
}

void InitMutex(pthread_mutex_t* mutex)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // A thread that holds the mutex takes on the priority of the highest one waiting, so a
    // low-priority holder cannot be kept from running while a more urgent thread waits for it.
    pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    pthread_mutex_init(mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

bool gMutexesMade = false;

} // namespace

void TileResMgr_Init(int32_t tileStep, int32_t recentreDistance, int32_t halfRange, const char* textureDir,
                     const char* extension, int32_t texturesInFolders, int32_t levels, const char* const* levelNames,
                     int32_t useTpg)
{
    TileResMgrRecord& m = gTileResMgr;
    // Destroys the mutexes of an earlier call; initializing a live mutex again is undefined.
    TileResMgr_Destroy();
    std::snprintf(m.textureDir, sizeof m.textureDir, "%s", textureDir);
    std::snprintf(m.extension, sizeof m.extension, "%s", extension);
    m.tileStep = tileStep;
    m.recentreDistance = recentreDistance;
    m.halfRange = halfRange;
    m.positionX = m.positionY = m.centreX = m.centreY = 0;
    m.alignedX = m.alignedY = 0;
    InitMutex(&m.worldMutex);
    InitMutex(&m.releaseMutex);
    gMutexesMade = true;
    std::memcpy(m.metresPerPixel, kMetresPerPixel, sizeof m.metresPerPixel);
    std::memcpy(m.levelSize, kLevelSize, sizeof m.levelSize);
    m.texturesInFolders = texturesInFolders;
    // One level more than the caller names, because slot 0 repeats the first name. With levels 3
    // the count is 4: slots 0 and 1 take levelNames[0], slot 2 takes [1] and slot 3 takes [2].
    m.levelCount = levels > 0 ? levels + 1 : levels;
    std::memset(m.levelNames, 0, sizeof m.levelNames);
    for (int32_t i = 0; i < TRM_LEVELS && levelNames != nullptr; ++i) {
        const int32_t name = i == 0 ? 0 : i - 1;
        if (i <= levels && levelNames[name] != nullptr) {
            std::snprintf(m.levelNames[i], sizeof m.levelNames[i], "%s", levelNames[name]);
        }
    }
    m.useTpg = useTpg;
    m.embeddedTextureMode = 0;
    m.texturesInFolders = texturesInFolders;
    // Comes after levelCount is set, because the highest level is worked out from it.
    ClearTables();
}

void TileResMgr_Destroy()
{
    if (gMutexesMade) {
        pthread_mutex_destroy(&gTileResMgr.worldMutex);
        pthread_mutex_destroy(&gTileResMgr.releaseMutex);
        gMutexesMade = false;
    }
}

void TileResMgr_AlignToDataset()
{
    TileResMgrRecord& m = gTileResMgr;
    double rect[4] = {};
    GetDatasetExtents(rect);
    // The extents come from the dataset's header: held to the 32-bit range
    // (NaN 0) before they are rounded.
    const auto units = [](double extent) {
        const int32_t w = extent != 0.0 ? v3d_Saturate(static_cast<float>(extent) * 16.0f) : 0;
        // Halves the sixteenths, rounding up, into eighths of a dataset unit: an extent of 100
        // gives 1600 and then 800. The 64-bit sum keeps the largest 32-bit value from overflowing.
        return static_cast<int32_t>((int64_t{w} + 1) >> 1);
    };
    const int32_t wu = units(rect[2] - rect[0]);
    const int32_t hu = units(rect[3] - rect[1]);
    // The flag is set when the extent holds an odd number of whole steps. With a step of 800, a
    // width of 2400 has 3 steps and the centre starts at 0; a width of 1600 has 2 and it starts at
    // 400.
    m.alignedX = m.tileStep > 0 && (wu / m.tileStep) % 2 != 0 ? 1 : 0;
    m.alignedY = m.tileStep > 0 && (hu / m.tileStep) % 2 != 0 ? 1 : 0;
    m.centreX = m.alignedX ? 0 : m.tileStep / 2;
    m.centreY = m.alignedY ? 0 : m.tileStep / 2;
}

namespace {

// The centre on one axis for the coordinate v.
int32_t SnapCentre(int64_t v, int32_t aligned)
{
    // A step of 0 or less becomes 1, so that the divisions below cannot divide by zero.
    const int64_t step = gTileResMgr.tileStep > 0 ? gTileResMgr.tileStep : 1;
    const int64_t half = v >= 0 ? step / 2 : -(step / 2);
    if (aligned) {
        // The nearest multiple of the step: with step 800, 1300 gives 1600 and -1300 gives -1600.
        // The half carries the sign of v because the division cuts towards zero.
        return Clamp32(step * ((v + half) / step));
    }
    // The middle of the step that holds v: with step 800, 1300 gives 1200 and -1300 gives -1200.
    return Clamp32(half + step * (v / step));
}

} // namespace

void TileResMgr_CalcResCenter(int32_t x, int32_t y)
{
    gTileResMgr.centreX = SnapCentre(x, gTileResMgr.alignedX);
    gTileResMgr.centreY = SnapCentre(y, gTileResMgr.alignedY);
}

int32_t TileResMgr_UpdatePosition(int32_t x, int32_t y)
{
    TileResMgrRecord& m = gTileResMgr;
    m.positionX = x;
    m.positionY = y;
    int32_t moved = 0;
    // Each axis is tested by itself, in 64 bits so that far-apart coordinates do not overflow. A
    // distance equal to recentreDistance does not move the centre yet.
    if (std::llabs(int64_t{x} - m.centreX) > m.recentreDistance ||
        std::llabs(int64_t{y} - m.centreY) > m.recentreDistance) {
        TileResMgr_CalcResCenter(x, y);
        moved = 1;
    }
    // Runs before the update, so that the entries it frees are back in the cache when new tiles
    // are requested.
    TileResMgr_DoReleaseTiles();
    if (moved || m.updatePending) {
        TileResMgr_UpdateTiles();
    }
    return moved;
}

void TileResMgr_UpdateTiles()
{
    TileResMgrRecord& m = gTileResMgr;
    // The shift by 3 turns eighths into dataset units: a centre of 400 with a half range of 1600
    // gives -150 to 250.
    double rect[4] = {static_cast<double>((int64_t{m.centreX} - m.halfRange) >> 3),
                      static_cast<double>((int64_t{m.centreY} - m.halfRange) >> 3),
                      static_cast<double>((int64_t{m.centreX} + m.halfRange) >> 3),
                      static_cast<double>((int64_t{m.centreY} + m.halfRange) >> 3)};
    DatasetToWorld(&rect[0], &rect[1]);
    DatasetToWorld(&rect[2], &rect[3]);
    // The old flags are cleared through the old list, so this must come before GetTilesInRect
    // overwrites it.
    for (int32_t i = 0; i < m.visibleCount; ++i) {
        m.isVisible[m.visible[i]] = 0;
    }
    const int32_t found = GetTilesInRect(rect, 0, m.visible, TRM_MAX_TILES);
    m.visibleCount = 0;
    for (int32_t i = 0; i < found && i < TRM_MAX_TILES; ++i) {
        if (ValidTile(m.visible[i])) {
            // Closes the gaps in place; the write position never passes the read position, so no
            // unread tile is lost.
            m.visible[m.visibleCount] = m.visible[i];
            m.isVisible[m.visible[i]] = 1;
            ++m.visibleCount;
        }
    }

    int32_t toLoad[TRM_MAX_TILES];
    int32_t toLoadCount = 0;
    for (int32_t i = 0; i < m.visibleCount; ++i) {
        const int32_t t = m.visible[i];
        const bool held = m.worldEntry[t] != nullptr || m.isLoading[t];
        // A tile that came back into the area before its release was carried out keeps its entry;
        // only the request is withdrawn.
        if (held && m.releaseEntry[t] != nullptr) {
            TileResMgr_EraseReleaseReq(t);
        } else if (!held) {
            toLoad[toLoadCount++] = t;
        }
    }
    for (int32_t i = m.worldCount - 1; i >= 0; --i) {
        const int32_t t = m.world[i];
        // A tile with a request already open is left alone. The call only files the request, so
        // the world list keeps its length here.
        if (!m.isVisible[t] && m.releaseEntry[t] == nullptr) {
            TileResMgr_RemoveTileFromWorld(t);
        }
    }
    // Walked from the end, because a tile taken out shifts the ones behind it.
    for (int32_t i = m.loadingCount - 1; i >= 0; --i) {
        const int32_t t = m.loading[i];
        if (!m.isVisible[t]) {
            TileResMgr_RemoveTileFromLoading(t);
        }
    }
    if (toLoadCount > 0) {
        int32_t visible = 0;
        // Puts the tiles in view first, nearest first, since the requests are posted in this
        // order.
        TileResMgr_SortTiles(toLoad, toLoadCount, 1, &visible, 0);
        TileTxtCacheEntry* entries[TRM_MAX_TILES];
        int32_t posted = 0;
        LoaderInterfacePostReq(1, toLoad, toLoadCount, entries, &posted, 0, m.levelSize[0], 1);
        // Only the tiles the loader took count as loading; marking the others would keep them from
        // being requested at a later update.
        for (int32_t i = 0; i < posted; ++i) {
            AddToLoading(entries[i]->tile);
        }
    }
    m.updatePending = 0;
}

// Takes back a tile's load request: 1 if it is withdrawn, 0 if the tile stays in the list. One the
// loader is busy with stays, and either TileResMgr_ProcessLoadedTiles collects it or a later
// update tries again.
int32_t TileResMgr_RemoveTileFromLoading(int32_t tile)
{
    TileTxtCacheEntry* entry = nullptr;
    const int32_t status = LoaderInterfaceFetch(1, tile, 0, &entry);
    if (status == LOADER_FINISHED || status == LOADER_QUEUED) {
        RestoreFree(entry);
        LeaveLoading(tile);
        return 1;
    }
    if (status != LOADER_BUSY && status != LOADER_UNKNOWN) {
        std::printf("RemoveTileFromLoading error: status=%d", status);
    }
    return 0;
}

int32_t TileResMgr_ProcessLoadedTiles()
{
    TileResMgrRecord& m = gTileResMgr;
    int32_t taken = 0;
    // Held for the whole loop, so that the refiner does not copy a list that is half changed.
    pthread_mutex_lock(&m.worldMutex);
    // A tile that would take the world past its room waits in the results.
    while (m.worldCount < TRM_MAX_TILES) {
        TileTxtCacheEntry* entry = nullptr;
        int32_t count = 0;
        LoaderInterfaceGetTxt(1, &entry, 1, &count);
        if (count == 0) {
            break;
        }
        const int32_t t = entry->tile;
        LeaveLoading(t);
        // The list is searched and not worldEntry, because that table can hold a texture for a
        // tile that is not in the world.
        if (!ValidTile(t) || std::find(m.world, m.world + m.worldCount, t) != m.world + m.worldCount) {
            // Already in the world: it keeps the entry it wears.
            RestoreFree(entry);
        } else {
            // A texture that arrived while the tile was out of the world
            // gives way to the tile's own entry.
            if (m.worldEntry[t] != nullptr) {
                TileResMgr_RestoreToCache(m.worldEntry[t], 0);
            }
            m.world[m.worldCount++] = t;
            m.worldEntry[t] = entry;
        }
        // Counts the results taken from the loader, including those given straight back.
        ++taken;
    }
    pthread_mutex_unlock(&m.worldMutex);
    return taken;
}

// Files at most one request a tile and marks its entry busy. The tile stays in the world until a
// refiner pass has cleared the mark and TileResMgr_DoReleaseTiles runs.
void TileResMgr_AddReleaseReq(int32_t tile, TileTxtCacheEntry* entry)
{
    TileResMgrRecord& m = gTileResMgr;
    pthread_mutex_lock(&m.releaseMutex);
    if (m.releaseEntry[tile] == nullptr && m.releaseCount < TRM_MAX_TILES) {
        m.release[m.releaseCount++] = tile;
        m.releaseEntry[tile] = entry;
        entry->busy = 1;
    }
    pthread_mutex_unlock(&m.releaseMutex);
}

int32_t TileResMgr_EraseReleaseReq(int32_t tile)
{
    TileResMgrRecord& m = gTileResMgr;
    pthread_mutex_lock(&m.releaseMutex);
    const bool found = RemoveFromSet(m.release, &m.releaseCount, tile);
    m.releaseEntry[tile] = nullptr;
    pthread_mutex_unlock(&m.releaseMutex);
    if (!found) {
        std::printf("ERROR in TileResMgr_EraseReleaseReq:\n\titem not found.");
    }
    return found ? 1 : 0;
}

int32_t TileResMgr_RemoveTileFromWorld(int32_t tile)
{
    TileResMgrRecord& m = gTileResMgr;
    // A texture still on order for the tile is settled first, so that it does not arrive for a
    // tile that has gone.
    TileTxtCacheEntry* pending = m.textureQueue[tile];
    if (pending != nullptr) {
        TileTxtCacheEntry* entry = nullptr;
        const int32_t status = LoaderInterfaceFetch(0, tile, pending->level, &entry);
        if (status == LOADER_FINISHED || status == LOADER_QUEUED) {
            RestoreFree(entry);
            m.textureQueue[tile] = nullptr;
            --m.textureQueueCount;
        } else if (status == LOADER_BUSY) {
            // The loader is working on the texture, so the tile stays as it is; the next update
            // that finds it out of the area tries again.
            return 0;
        } else if (status == LOADER_UNKNOWN) {
            // The loader has no such request, so there is no entry to give back and only the
            // queue's record goes.
            m.textureQueue[tile] = nullptr;
            --m.textureQueueCount;
        } else {
            std::printf("RemoveTileFromWorld error: unexpected status=%d", status);
            return 0;
        }
    }
    if (m.worldEntry[tile] == nullptr) {
        std::printf("RemoveTileFromWorld error: tile %ld not in world", static_cast<long>(tile));
        return 0;
    }
    TileResMgr_AddReleaseReq(tile, m.worldEntry[tile]);
    return 1;
}

void TileResMgr_DoReleaseTiles()
{
    TileResMgrRecord& m = gTileResMgr;
    if (m.releaseCount == 0) {
        return;
    }
    // World before release, as in Refiner_RefineWorld. Both are needed because a tile leaves both
    // sets in one step.
    pthread_mutex_lock(&m.worldMutex);
    pthread_mutex_lock(&m.releaseMutex);
    for (int32_t i = m.releaseCount - 1; i >= 0; --i) {
        const int32_t t = m.release[i];
        TileTxtCacheEntry* entry = m.releaseEntry[t];
        // Still busy means that no refiner pass has cleared the request since it was filed, so the
        // mesh may still use the tile. It waits for a later call.
        if (entry == nullptr || entry->busy) {
            continue;
        }
        ReleaseTile(t);
        RemoveFromSet(m.world, &m.worldCount, t);
        RemoveFromSet(m.release, &m.releaseCount, t);
        m.releaseEntry[t] = nullptr;
        if (m.worldEntry[t] != nullptr) {
            // Unlike RestoreFree, this does not reset the entry's tile number, so the entry goes
            // back still naming its tile.
            TileResMgr_RestoreToCache(m.worldEntry[t], 0);
            m.worldEntry[t] = nullptr;
        }
    }
    pthread_mutex_unlock(&m.releaseMutex);
    pthread_mutex_unlock(&m.worldMutex);
}

void TileResMgr_EmptyLoadTileQueue()
{
    TileResMgrRecord& m = gTileResMgr;
    while (m.loadingCount > 0) {
        const int32_t t = m.loading[m.loadingCount - 1];
        TileTxtCacheEntry* entry = nullptr;
        int32_t status = LoaderInterfaceFetch(1, t, 0, &entry);
        if (status == LOADER_BUSY) {
            // Waits in steps of 50 ms until the loader has no tile in hand, then fetches again to
            // collect the one it was busy with.
            while (Loader_GetTileUnderLoading() != -1) {
                usleep(kRetryMicroseconds);
            }
            status = LoaderInterfaceFetch(1, t, 0, &entry);
        }
        if (status == LOADER_FINISHED || status == LOADER_QUEUED) {
            RestoreFree(entry);
        } else {
            Win_MessageBox("TileResMgr error", "TileResMgr_EmptyLoadTileQueue failure: impossible to remove tile.");
        }
        // A tile the loader no longer knows leaves too, so that this ends.
        LeaveLoading(t);
    }
}

void TileResMgr_EmptyLoadTextureQueue()
{
    TileResMgrRecord& m = gTileResMgr;
    if (m.textureQueueCount == 0) {
        return;
    }
    // The first pass takes back whatever needs no waiting, so the loader cannot start on those
    // requests while the second pass waits for the busy ones.
    bool left = false;
    for (int32_t t = 0; t < TRM_TILE_INDEXES; ++t) {
        TileTxtCacheEntry* pending = m.textureQueue[t];
        if (pending == nullptr) {
            continue;
        }
        TileTxtCacheEntry* entry = nullptr;
        const int32_t status = LoaderInterfaceFetch(0, t, pending->level, &entry);
        if (status == LOADER_FINISHED || status == LOADER_QUEUED) {
            RestoreFree(entry);
            m.textureQueue[t] = nullptr;
            --m.textureQueueCount;
        } else {
            left = true;
        }
    }
    if (!left) {
        return;
    }
    for (int32_t t = 0; t < TRM_TILE_INDEXES; ++t) {
        TileTxtCacheEntry* pending = m.textureQueue[t];
        if (pending == nullptr) {
            continue;
        }
        TileTxtCacheEntry* entry = nullptr;
        int32_t status;
        // The status is asked again every 50 ms until the loader lets the texture go.
        while ((status = LoaderInterfaceFetch(0, t, pending->level, &entry)) == LOADER_BUSY) {
            usleep(kRetryMicroseconds);
        }
        if (status == LOADER_FINISHED || status == LOADER_QUEUED) {
            RestoreFree(entry);
        } else {
            Win_MessageBox("TileResMgr error", "TileResMgr_EmptyLoadTextureQueue failure: txtItem mismatch.");
        }
        // Cleared whatever the status was, so that the queue is empty when this returns.
        m.textureQueue[t] = nullptr;
        --m.textureQueueCount;
    }
}

void TileResMgr_RemoveAllTiles()
{
    TileResMgrRecord& m = gTileResMgr;
    // Every slot: a texture may have been installed for a tile out of the world.
    for (TileTxtCacheEntry*& entry : m.worldEntry) {
        if (entry != nullptr) {
            RestoreFree(entry);
            entry = nullptr;
        }
    }
    m.worldCount = 0;
}

// The order matters: the loader's queues are emptied first so that no result arrives later, then
// the refiner's pass is waited for, then the entries go back to the cache, and only then are the
// tables cleared.
void TileResMgr_Reset()
{
    TileResMgrRecord& m = gTileResMgr;
    TileResMgr_EmptyLoadTextureQueue();
    TileResMgr_EmptyLoadTileQueue();
    // Taking ready makes sure no pass is running during the releases. It is posted again
    // afterwards, or the next to wait for it would block. An interrupted wait is repeated.
    while (sem_wait(&gRefinerReadySem) != 0) {
    }
    TileResMgr_DoReleaseTiles();
    sem_post(&gRefinerReadySem);
    TileResMgr_RemoveAllTiles();
    pthread_mutex_destroy(&m.worldMutex);
    InitMutex(&m.worldMutex);
    ClearTables();
}

int32_t TileResMgr_SetTextureType(int32_t type)
{
    TileResMgrRecord& m = gTileResMgr;
    const int32_t previous = m.textureType;
    if (type == previous) {
        return previous;
    }
    TileResMgr_Reset();
    // Must follow the reset, which sets the type back to TXT_TYPE_FILE.
    m.textureType = type;
    std::memset(m.tileTextureType, type, sizeof m.tileTextureType);
    if (type == TXT_TYPE_EMBEDDED) {
        // Replaces the highest level that the reset worked out from levelCount.
        std::memset(m.highestLevel, 2, sizeof m.highestLevel);
    }
    return previous;
}

// Reorders the tiles in place: those in the view frustum first, then the others, each group by
// distance from the position. Without useFrustum every tile counts as visible and the distance
// alone decides.
void TileResMgr_SortTiles(int32_t* tiles, int32_t count, int32_t useFrustum, int32_t* visibleCount,
                          int32_t recordBounds)
{
    TileResMgrRecord& m = gTileResMgr;
    int64_t keys[TRM_MAX_TILES];
    bool visible[TRM_MAX_TILES];
    bool lacking = false, any = false;
    int32_t eastMin = INT32_MAX, eastMax = INT32_MIN, northMin = INT32_MAX, northMax = INT32_MIN;
    const int32_t n = count < TRM_MAX_TILES ? count : TRM_MAX_TILES;
    for (int32_t i = 0; i < n; ++i) {
        int32_t e[4] = {};
        if (!GetTileExtents_Fix(tiles[i], e)) {
            // One tile without extents cancels the sorting: the order stays as it came and
            // visibleCount is 0. The function has to return before the sort, because visible has
            // no value for such a tile.
            lacking = true;
            keys[i] = -1;
            continue;
        }
        any = true;
        const int64_t middleEast = (int64_t{e[0]} + e[2]) / 2, middleNorth = (int64_t{e[1]} + e[3]) / 2;
        // The distance is the sum of both axes: a tile with its middle at (400, 400) and the
        // position at (100, 900) give 300 + 500 = 800.
        keys[i] = std::llabs(middleEast - m.positionX) + std::llabs(middleNorth - m.positionY);
        visible[i] = !useFrustum || TileIsInViewFrustum(tiles[i], 0.0f) != 0;
        eastMin = e[0] < eastMin ? e[0] : eastMin;
        northMin = e[1] < northMin ? e[1] : northMin;
        eastMax = e[2] > eastMax ? e[2] : eastMax;
        northMax = e[3] > northMax ? e[3] : northMax;
    }
    // Recorded even if some tiles lack extents, from those that have them; with none the old
    // bounds stay. The division by 8 brings them to whole units.
    if (recordBounds && any) {
        m.eastMax = eastMax / 8;
        m.eastMin = eastMin / 8;
        m.northMax = northMax / 8;
        m.northMin = northMin / 8;
    }
    if (lacking) {
        *visibleCount = 0;
        return;
    }
    int32_t sorted[TRM_MAX_TILES];
    int32_t placed = 0;
    bool used[TRM_MAX_TILES] = {};
    for (int pass = 0; pass < 2; ++pass) {
        const bool wantVisible = pass == 0;
        for (;;) {
            int32_t best = -1;
            for (int32_t i = 0; i < n; ++i) {
                // The strict comparison lets the earlier of two equally distant tiles win, so ties
                // keep their order.
                if (!used[i] && visible[i] == wantVisible && (best < 0 || keys[i] < keys[best])) {
                    best = i;
                }
            }
            if (best < 0) {
                break;
            }
            used[best] = true;
            sorted[placed++] = tiles[best];
        }
        if (wantVisible) {
            *visibleCount = placed;
        }
    }
    // Writes back the n sorted tiles; any beyond TRM_MAX_TILES stay where they were.
    std::memcpy(tiles, sorted, static_cast<size_t>(n) * sizeof *tiles);
}
