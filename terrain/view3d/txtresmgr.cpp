// Texture levels of the tiles in the world: the level wanted at a tile's
// distance, requests one level up or straight down, installing loaded
// textures, and the names of texture files.
#include "terrain/dam/dam_lib.h"
#include "terrain/dam/dataset_mgr.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/loader.h"
#include "terrain/view3d/resmgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// Posts one texture request for the tile at that level.
void PostTexture(int32_t tile, int32_t level)
{
    TileResMgrRecord& m = gTileResMgr;
    TileTxtCacheEntry* entry = nullptr;
    int32_t posted = 0;
    // The tile's slot in textureQueue must be null before this, since a posted entry overwrites it
    // and raises the count. When nothing is posted, slot and count stay as they are.
    LoaderInterfacePostReq(0, &tile, 1, &entry, &posted, level, m.levelSize[level], 1);
    if (posted == 1) {
        m.textureQueue[tile] = entry;
        ++m.textureQueueCount;
    }
}

// Takes a pending request of the tile back: false when the loader works on
// it (the operation ends).
bool TakeBackPending(int32_t tile, const char* operation)
{
    TileResMgrRecord& m = gTileResMgr;
    TileTxtCacheEntry* pending = m.textureQueue[tile];
    TileTxtCacheEntry* entry = nullptr;
    const int32_t status = LoaderInterfaceFetch(0, tile, pending->level, &entry);
    // In both cases the entry is back in hand; it is marked free and put at the end, to be reused
    // first. For LOADER_UNKNOWN there is no entry to return, and only the slot and the count are
    // cleared.
    if (status == LOADER_FINISHED || status == LOADER_QUEUED) {
        entry->tile = -1;
        TileResMgr_RestoreToCache(entry, 1);
    } else if (status == LOADER_BUSY) {
        // The slot stays set, because the loader will still deliver this entry.
        return false;
    } else if (status != LOADER_UNKNOWN) {
        std::printf("%s error: status=%d", operation, status);
        return true;
    }
    m.textureQueue[tile] = nullptr;
    --m.textureQueueCount;
    return true;
}

// A name from the card used as one path component: no separators, no "..".
bool SafeComponent(const char* name)
{
    return std::strchr(name, '/') == nullptr && std::strstr(name, "..") == nullptr;
}

bool Finish(int written, char* name)
{
    // snprintf returns the full length it needed, so a value of TRM_PATH_SIZE or more means a cut
    // path; it is emptied rather than used.
    if (written < 0 || written >= static_cast<int>(TRM_PATH_SIZE)) {
        name[0] = '\0';
        return false;
    }
    return true;
}

} // namespace

// Turns the camera's distance to the tile into a level, 0 being the coarsest. `level` is the
// present one and is kept near its threshold; a tile without heights or extents gets 0.
int32_t TileResMtr_TxtResFromDistance(int32_t tile, int32_t level)
{
    const TileResMgrRecord& m = gTileResMgr;
    int32_t zMin = 0, zMax = 0;
    int32_t e[4] = {};
    if (!GetTileMinMaxZ_Fix(tile, &zMin, &zMax) || !GetTileExtents_Fix(tile, e)) {
        return 0;
    }
    int32_t cx = 0, cy = 0, cz = 0;
    GetCameraPos_Fix(&cx, &cy, &cz);
    // 45/64 is about 0.703, close to half the diagonal of a square of side 1: a tile 640 wide
    // gives 450. Within that reach of the centre the horizontal distance counts as 0. The x extent
    // serves both axes.
    const int64_t g = ((int64_t{e[2]} - e[0]) * 45) >> 6;
    const int64_t dx = std::max<int64_t>(0, Abs(cx - (int64_t{e[0]} + e[2]) / 2) - g);
    const int64_t dy = std::max<int64_t>(0, Abs(cy - (int64_t{e[1]} + e[3]) / 2) - g);
    const int64_t dz = Abs(int64_t{cz} - zMax);
    // The largest of the three distances stands for the whole, with the height measured from the
    // tile's highest point.
    const int64_t d = std::max(dx, std::max(dy, dz));
    const int64_t dist = gTreCamera.dist > 0 ? gTreCamera.dist : 1;
    const int64_t h = d / dist;
    if (level >= 0 && level < TRM_LEVELS) {
        const int64_t mpp = m.metresPerPixel[level];
        // Hysteresis against flipping between two levels. The division truncates, so the level
        // holds while h is less than 2 * mpp from its threshold: with mpp 4 the threshold is 32
        // and h from 25 to 39 changes nothing.
        if (Abs(h - 8 * mpp) / mpp <= 1) {
            return level;
        }
    }
    if (m.levelCount - 1 <= 0 || h > 8 * int64_t{m.metresPerPixel[0]}) {
        return 0;
    }
    // Relies on metresPerPixel falling as the level rises. With 16, 8 and 4 the thresholds are
    // 128, 64 and 32: h = 100 gives level 1, and h = 50 passes none and gets the last level, 2.
    for (int32_t i = 1; i <= m.levelCount - 2 && i < TRM_LEVELS; ++i) {
        if (h > 8 * int64_t{m.metresPerPixel[i]}) {
            return i;
        }
    }
    return m.levelCount - 1;
}

void TileResMgr_UpdateTextures()
{
    TileResMgrRecord& m = gTileResMgr;
    if (m.worldCount == 0) {
        return;
    }
    int32_t visible = 0;
    // The lock covers the sort in place and the copy; the requests below then work from the copy
    // without holding it.
    pthread_mutex_lock(&m.worldMutex);
    TileResMgr_SortTiles(m.world, m.worldCount, 1, &visible, 1);
    int32_t tiles[TRM_MAX_TILES];
    const int32_t count = m.worldCount;
    std::memcpy(tiles, m.world, sizeof tiles);
    pthread_mutex_unlock(&m.worldMutex);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t t = tiles[i];
        // Leaves out tiles whose release is pending and tiles with no texture entry to compare
        // with.
        if (m.releaseEntry[t] != nullptr || m.worldEntry[t] == nullptr) {
            continue;
        }
        const int32_t cur = m.worldEntry[t]->level;
        const int32_t w = TileResMtr_TxtResFromDistance(t, cur);
        // The first `visible` tiles are raised while any higher level exists, even if w itself
        // does not; the others only if w exists. With cur 1, w 4 and highestLevel 2, a tile of the
        // first group is raised and one of the second is not.
        const bool raise = i < visible ? cur < w && cur < m.highestLevel[t] : cur < w && w <= m.highestLevel[t];
        if (raise) {
            TileResMgr_HandleResolutionIncrease(t, w);
        } else if (w < cur) {
            TileResMgr_HandleResolutionDecrease(t, w);
        }
    }
}

void TileResMgr_HandleResolutionIncrease(int32_t tile, int32_t level)
{
    TileResMgrRecord& m = gTileResMgr;
    if (m.textureQueue[tile] != nullptr) {
        // A pending request for exactly `level` is left to run. If the loader is already working
        // on another one, nothing is posted in this call.
        if (m.textureQueue[tile]->level == level || !TakeBackPending(tile, "HandleResolutionIncrease")) {
            return;
        }
    }
    const int32_t current = m.worldEntry[tile] != nullptr ? m.worldEntry[tile]->level : 0;
    // Climbs one level per request: from 1 with level 4 wanted it posts 2, and later updates go on
    // from there once that texture is installed.
    int32_t next = current + 1;
    if (next > m.levelCount - 1) {
        next = m.levelCount - 1;
    }
    if (next >= 0 && next < TRM_LEVELS) {
        PostTexture(tile, next);
    }
}

// Goes straight to the wanted level, so 3 to 0 is a single request. The tile keeps its present
// texture until ProcessLoadedTextures installs the new one.
void TileResMgr_HandleResolutionDecrease(int32_t tile, int32_t level)
{
    TileResMgrRecord& m = gTileResMgr;
    if (m.textureQueue[tile] != nullptr) {
        if (m.textureQueue[tile]->level == level || !TakeBackPending(tile, "HandleResolutionDecrease")) {
            return;
        }
    }
    if (level >= 0 && level < TRM_LEVELS) {
        PostTexture(tile, level);
    }
}

int32_t TileResMgr_ProcessLoadedTextures()
{
    TileResMgrRecord& m = gTileResMgr;
    TileTxtCacheEntry* entries[TRM_MAX_LOADED_TEXTURES];
    int32_t count = 0;
    LoaderInterfaceGetTxt(0, entries, TRM_MAX_LOADED_TEXTURES, &count);
    for (int32_t i = 0; i < count; ++i) {
        TileTxtCacheEntry* e = entries[i];
        const int32_t t = e->tile;
        // The tile number indexes the tables below, so an entry outside their range goes back as a
        // free one before any access.
        if (t < 0 || t >= TRM_TILE_INDEXES) {
            e->tile = -1;
            TileResMgr_RestoreToCache(e, 1);
            continue;
        }
        if (m.textureQueue[t] != e) {
            std::printf("ERROR:\n\tgTileResMgr.loadTxtTable mismatch at id %ld", static_cast<long>(t));
        }
        // The request is over whatever its status, so the slot is cleared and the tile can post
        // again.
        if (m.textureQueue[t] != nullptr) {
            m.textureQueue[t] = nullptr;
            --m.textureQueueCount;
        }
        if (e->status == TXT_STATUS_LOADED) {
            // Only the swap needs the lock. The replaced entry keeps its tile and goes to the
            // front, where TxtList_Find can still meet it and it is reused last.
            pthread_mutex_lock(&m.worldMutex);
            TileTxtCacheEntry* previous = m.worldEntry[t];
            m.worldEntry[t] = e;
            pthread_mutex_unlock(&m.worldMutex);
            if (previous != nullptr) {
                TileResMgr_RestoreToCache(previous, 0);
            } else {
                std::printf("ERROR:\n\tgTileResMgr.tileTable is null at id %ld", static_cast<long>(t));
            }
        } else if (e->status == TXT_STATUS_MISSING) {
            // Caps the tile below the missing level: if 3 is missing, highestLevel becomes 2 and
            // UpdateTextures stops asking for 3.
            if (e->level > 1) {
                m.highestLevel[t] = static_cast<uint8_t>(e->level - 1);
            } else {
                std::printf("ERROR in ProcessLoadedTextures:\n   theItem->resolution<2 failed!");
            }
            TileResMgr_RestoreToCache(e, 0);
        } else {
            // A failed load: the entry goes back as a free one.
            e->tile = -1;
            TileResMgr_RestoreToCache(e, 1);
        }
    }
    return count;
}

// `name` must hold TRM_PATH_SIZE bytes. It is emptied first, so on a return of 0 it is an empty
// string.
int32_t TileResMgr_GetTextureFileName(int32_t tile, int32_t level, char* name)
{
    const TileResMgrRecord& m = gTileResMgr;
    name[0] = '\0';
    char tileName[DDS_TILE_NAME_BYTES + 2] = {};
    if (level < 0 || level >= m.levelCount || level >= TRM_LEVELS || !GetTileName(tile, tileName)) {
        return 0;
    }
    tileName[sizeof tileName - 1] = '\0';
    const char* folder = m.levelNames[level];
    if (tileName[0] == '\0' || !SafeComponent(tileName) || !SafeComponent(folder) || !SafeComponent(m.extension)) {
        return 0;
    }
    // With folder F, tile T and extension x the path ends in F/T.x when textures lie in folders,
    // otherwise in TF.x.
    const int written = m.texturesInFolders
                            ? std::snprintf(name, TRM_PATH_SIZE, "%s/%s/%s.%s", m.textureDir, folder, tileName,
                                            m.extension)
                            : std::snprintf(name, TRM_PATH_SIZE, "%s/%s%s.%s", m.textureDir, tileName, folder,
                                            m.extension);
    return Finish(written, name) ? 1 : 0;
}

// Finds the shared file that holds the tile's texture and the rectangle inside it. Levels 0 and 1
// both use the link of level 1, though the folder is that of the level asked for. The rectangle is
// written only on success.
int32_t TileResMgr_GetTpgFileName(int32_t tile, int32_t level, char* name, int32_t* x, int32_t* y, int32_t* width,
                                  int32_t* height)
{
    const TileResMgrRecord& m = gTileResMgr;
    name[0] = '\0';
    char stem[17] = {};
    int32_t rx = 0, ry = 0, rw = 0, rh = 0;
    if (level < 0 || level >= m.levelCount || level >= TRM_LEVELS ||
        !GetTextureLink(tile, level > 1 ? level : 1, stem, &rx, &ry, &rw, &rh) || rw == 0 || rh == 0) {
        return 0;
    }
    const char* folder = m.levelNames[level];
    if (stem[0] == '\0' || !SafeComponent(stem) || !SafeComponent(folder)) {
        return 0;
    }
    const int written = m.texturesInFolders
                            ? std::snprintf(name, TRM_PATH_SIZE, "%s/%s/%s.tpg", m.textureDir, folder, stem)
                            : std::snprintf(name, TRM_PATH_SIZE, "%s/%s.tpg", m.textureDir, stem);
    if (!Finish(written, name)) {
        return 0;
    }
    *x = rx;
    *y = ry;
    *width = rw;
    *height = rh;
    return 1;
}
