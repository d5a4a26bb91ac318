/*
 * Gives callers locked entry points to one global dataset manager, camera, block cache and texture
 * link table. The library lock covers dataset, tiles, camera and blocks; the codec lock covers
 * texture reads, the link table and the height colours. Where both are held together, the library
 * lock is taken first. InitDamLib has to succeed before a dataset can be opened, and tile meshes,
 * textures and heights come from tiles loaded beforehand, whereas contours and profiles load what
 * they need. Work that must read outside the library lock copies its inputs first.
 */
#include "terrain/dam/dam_lib.h"

#include "platform/host.h"
#include "terrain/dam/dam_angle.h"
#include "terrain/dam/dam_block.h"
#include "terrain/dam/dam_camera.h"
#include "terrain/dam/dam_fixed.h"
#include "terrain/dam/dam_numeric.h"
#include "terrain/dam/dam_texture.h"
#include "terrain/dam/dam_tile_mesh.h"
#include "terrain/dam/dataset_mgr.h"

#include <pthread.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Set once the manager and camera are constructed, and read and written under the library lock.
int sInitialised = 0;
// Moves on whenever a tile object may have gone, so that a validity map
// read outside the library lock is installed only in the tile it was read
// for.
uint32_t sTileGeneration = 0;

// Priority inheritance lifts a low-priority holder to the priority of a thread waiting for it. The
// mutex is not made recursive, so a function holding it must not call an entry point that takes it
// again. It is not freed, so it lasts as long as the process.
pthread_mutex_t* makeLock()
{
    auto* m = new pthread_mutex_t;
    pthread_mutexattr_t a;
    pthread_mutexattr_init(&a);
    pthread_mutexattr_setprotocol(&a, PTHREAD_PRIO_INHERIT);
    pthread_mutex_init(m, &a);
    pthread_mutexattr_destroy(&a);
    return m;
}

// Created on first use; the language makes the initialisation of a local static happen once, even
// when threads arrive together.
pthread_mutex_t* libraryLock()
{
    static pthread_mutex_t* lock = makeLock();
    return lock;
}

// Separate from the library lock, so that a long texture read does not keep other threads from the
// tiles and the camera.
pthread_mutex_t* codecLock()
{
    static pthread_mutex_t* lock = makeLock();
    return lock;
}

// Holds a mutex for a scope. With two in one scope the second is released first, the reverse of
// the order taken. Copying is barred because two copies would unlock twice.
class Hold {
public:
    explicit Hold(pthread_mutex_t* lock) : lock_(lock) { pthread_mutex_lock(lock_); }
    ~Hold() { pthread_mutex_unlock(lock_); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    pthread_mutex_t* lock_;
};

DatasetMgr* mgr() { return &gDatasetMgr; }

bool inRange(int32_t tile) { return tile >= 0 && tile < gDatasetMgr.tileCount; }

// Null both for an index out of range and for a tile that is not loaded. The pointer is good while
// the library lock stays held, since another thread may release the tile afterwards.
DamTile* loaded(int32_t tile) { return inRange(tile) ? gDatasetMgr.tileObjects[tile] : nullptr; }

// The caller holds both locks. Also undoes a half-finished InitDamLib. The manager is destroyed
// while the block cache still exists, and the cache goes after it.
void shutDown()
{
    ReleaseLoadBuffer();
    if (sInitialised != 0) {
        DatasetMgr_Destructor(mgr());
        sInitialised = 0;
        ReleaseBlockCache();
    }
    ++sTileGeneration;
}

// round(v) % 512 in single precision: add 1.0 when positive, subtract 0.5,
// truncate; the remainder keeps the dividend's sign.
int32_t halfAngle(float degrees)
{
    // Half the full angle, in 1/512 turn (512 / 360 = 1.4222). A field of 60 degrees gives 42.67,
    // then 43.17 after the rounding terms, and so 43.
    const float v = degrees * 0.5f * 1.4222222f;
    const float r = (v > 0.0f ? v + 1.0f : v) - 0.5f;
    return ch2_Trunc(r) % 512;
}

// Zero, negative and NaN ranges become 0, which leaves the decision to the frustum planes alone.
int32_t rangeOf(float range) { return range > 0.0f ? Dam_Round8(range) : 0; }

} // namespace

// ---- Life cycle ----

int InitDamLib(int32_t loadBufferSize, uint8_t* loadBuffer, int32_t blockCount, int32_t blockSize,
               uint8_t* blockBuffer)
{
    Hold library(libraryLock());
    Hold codec(codecLock());
    // A second call without a shutdown in between gets 0 and leaves the running library as it is.
    if (blockCount > 32766 || sInitialised != 0) {
        return 0;
    }
    InitCosSinTables();
    DatasetMgr_DatasetMgr(mgr());
    DamCamera_DamCamera(&gDamCamera);
    // Set before the buffers are made, so that shutDown tears down the manager if one of them
    // fails.
    sInitialised = 1;
    ++sTileGeneration;
    // Computed in 64 bits, because the product of two 32-bit sizes can overflow before it is
    // compared with INT32_MAX.
    const int64_t full = int64_t{blockCount} * blockSize;
    const int32_t cache = blockCount > 0 && blockSize > 0 && full <= INT32_MAX
                              ? InitBlockCache(blockCount, blockSize, blockBuffer)
                              : 0;
    // The cache has to report exactly the size asked for. A load buffer size of 0 counts as
    // failure, and success returns what InitLoadBuffer returned.
    if (cache == full && cache > 0 && loadBufferSize != 0) {
        const int result = InitLoadBuffer(loadBufferSize, loadBuffer);
        if (result != 0) {
            return result;
        }
    }
    shutDown();
    return 0;
}

// The link table is closed whether or not the library was initialised, since it can be opened
// without it.
void ShutDownDamLib()
{
    Hold library(libraryLock());
    Hold codec(codecLock());
    shutDown();
    DamTxl_CloseTxlMgr(&gDamTxlMgr);
}

int DamLibIsInitialised()
{
    Hold library(libraryLock());
    return sInitialised;
}

// ---- Dataset ----

int OpenDataset(const char* path)
{
    Hold library(libraryLock());
    // Moved on before the open, as tile objects of the former dataset may go with it; a validity
    // map still being read for one of them is then thrown away.
    ++sTileGeneration;
    return sInitialised != 0 ? DatasetMgr_OpenDataset(mgr(), path) : 0;
}

int DatasetIsOpen()
{
    Hold library(libraryLock());
    // The stored path serves as the open flag: an empty one means that no dataset is open.
    return gDatasetFilePath[0] != '\0' ? 1 : 0;
}

void CloseDataset()
{
    Hold library(libraryLock());
    ++sTileGeneration;
    DatasetMgr_CloseDataset(mgr());
}

void SetDataPath(const char* path)
{
    Hold library(libraryLock());
    std::strncpy(gDatasetMgr.dataPath, path, DAM_PATH_BYTES - 1);
    // strncpy writes no terminator when the path fills the space, so the last byte is set by hand.
    // A longer path is cut.
    gDatasetMgr.dataPath[DAM_PATH_BYTES - 1] = '\0';
}

void GetDataPath(char* path)
{
    Hold library(libraryLock());
    // Copies the full field whatever the path's length, so the caller's buffer must hold
    // DAM_PATH_BYTES.
    std::memcpy(path, gDatasetMgr.dataPath, DAM_PATH_BYTES);
}

int GetDatasetFormatInfo(int32_t kind)
{
    Hold library(libraryLock());
    const DdsHeader& h = gDatasetMgr.header;
    // Kinds 1 and 2 read bits 8 and 1 of formatA: 0x102 answers 1 to both. Kinds 4, 8 and 16 are
    // themselves the bit masks tested in formatB.
    switch (kind) {
    case 1: return (h.formatA >> 8) & 1;
    case 2: return (h.formatA >> 1) & 1;
    case 4:
    case 8:
    case 16: return (h.formatB & kind) != 0 ? 1 : 0;
    default: return 0;
    }
}

void GetDatasetOrigin(double* x, double* y)
{
    Hold library(libraryLock());
    *x = gDatasetMgr.header.originX;
    *y = gDatasetMgr.header.originY;
}

void GetDatasetMinMaxZ(double* min, double* max)
{
    Hold library(libraryLock());
    *min = gDatasetMgr.header.zMin;
    *max = gDatasetMgr.header.zMax;
}

double GetDatasetResolution()
{
    Hold library(libraryLock());
    return gDatasetMgr.header.resolution;
}

namespace {

void rectOut(const DamRect& r, double* rect)
{
    rect[0] = r.xMin;
    rect[1] = r.yMin;
    rect[2] = r.xMax;
    rect[3] = r.yMax;
}

} // namespace

void GetDatasetExtents(double* rect)
{
    Hold library(libraryLock());
    rectOut(gDatasetMgr.header.world, rect);
}

int ReadDatasetExtents(const char* path, double* rect)
{
    Hold library(libraryLock());
    DamRect r = {};
    // The extents go through a local first, so the caller's array stays unchanged when the read
    // fails.
    if (DatasetMgr_ReadDatasetBounds(mgr(), path, &r) != 1) {
        return 0;
    }
    rectOut(r, rect);
    return 1;
}

int32_t GetDatasetTileNum()
{
    Hold library(libraryLock());
    return gDatasetMgr.tileCount;
}

int32_t GetTileNum() { return GetDatasetTileNum(); }

int32_t GetTilesInRect(const double* rect, int32_t mode, int32_t* list, int32_t max)
{
    Hold library(libraryLock());
    DamRect r = {};
    r.xMin = rect[0];
    r.yMin = rect[1];
    r.xMax = rect[2];
    r.yMax = rect[3];
    return DatasetMgr_GetTilesInRect(mgr(), &r, mode, list, max);
}

// ---- Coordinate frames ----

void WorldToDataset(double* x, double* y)
{
    Hold library(libraryLock());
    *x -= gDatasetMgr.header.originX;
    *y -= gDatasetMgr.header.originY;
}

void DatasetToWorld(double* x, double* y)
{
    Hold library(libraryLock());
    *x += gDatasetMgr.header.originX;
    *y += gDatasetMgr.header.originY;
}

void DatasetToW3D(double* x, double* y)
{
    Hold library(libraryLock());
    const int32_t s = gDamCamera.worldScale;
    // The scale is in 1/256: at 128 a dataset coordinate of 100 becomes 50. At 256 the values are
    // left alone.
    if (s != 256) {
        *x *= s * (1.0 / 256.0);
        *y *= s * (1.0 / 256.0);
    }
}

void W3DToDataset(double* x, double* y)
{
    Hold library(libraryLock());
    const int32_t s = gDamCamera.worldScale;
    // The inverse of DatasetToW3D: at a scale of 128 the factor is 2, and 50 becomes 100 again.
    if (s != 256) {
        *x *= 256.0 / s;
        *y *= 256.0 / s;
    }
}

// The origin comes off before scaling, as it is in unscaled units. Each step takes the library
// lock for itself, so this function must not hold it, and the two steps are not one atomic
// operation.
void WorldToW3D(double* x, double* y)
{
    WorldToDataset(x, y);
    DatasetToW3D(x, y);
}

void W3DToWorld(double* x, double* y)
{
    // Undoes WorldToW3D in reverse order: scale first, then origin.
    W3DToDataset(x, y);
    DatasetToWorld(x, y);
}

// ---- Tile queries ----

int GetTileStatus(int32_t tile)
{
    Hold library(libraryLock());
    // 1 when loaded, 0 when not, -1 when there is no such tile.
    return inRange(tile) ? (loaded(tile) != nullptr ? 1 : 0) : -1;
}

int GetTileExtents(int32_t tile, double* rect)
{
    Hold library(libraryLock());
    if (!inRange(tile)) {
        return 0;
    }
    const DdsTileRecord& r = gDatasetMgr.tiles[tile];
    rect[0] = r.xMin;
    rect[1] = r.yMin;
    rect[2] = r.xMax;
    rect[3] = r.yMax;
    return 1;
}

int GetTileExtents_Fix(int32_t tile, int32_t* rect)
{
    Hold library(libraryLock());
    if (!inRange(tile)) {
        return 0;
    }
    // A loaded tile answers with its own fixed-point edges; otherwise they are derived from the
    // dataset's record, so the result does not depend on loading the tile first.
    if (const DamTile* t = loaded(tile)) {
        rect[0] = t->x0;
        rect[1] = t->y0;
        rect[2] = t->x1;
        rect[3] = t->y1;
        return 1;
    }
    // Truncated, then shifted (wrapping as the device's shift does).
    const DdsTileRecord& r = gDatasetMgr.tiles[tile];
    const double v[4] = {r.xMin, r.yMin, r.xMax, r.yMax};
    for (int i = 0; i < 4; ++i) {
        // The fraction is lost before the shift: 10.9 gives 10 and then 80, not 87. The unsigned
        // cast keeps the shift of a negative coordinate well defined.
        rect[i] = static_cast<int32_t>(static_cast<uint32_t>(ch2_Trunc(v[i])) << 3);
    }
    return 1;
}

int GetTileMinMaxZ(int32_t tile, double* min, double* max)
{
    Hold library(libraryLock());
    if (!inRange(tile)) {
        return 0;
    }
    *min = gDatasetMgr.tiles[tile].zMin;
    *max = gDatasetMgr.tiles[tile].zMax;
    return 1;
}

int GetTileMinMaxZ_Fix(int32_t tile, int32_t* min, int32_t* max)
{
    Hold library(libraryLock());
    const DamTile* t = loaded(tile);
    // Unlike the extents there is no fallback to the record: a tile that is not loaded gives 0 and
    // leaves both outputs untouched.
    if (t == nullptr) {
        return 0;
    }
    *min = t->zMin;
    *max = t->zMax;
    return 1;
}

int32_t GetTileGridSize(int32_t tile)
{
    Hold library(libraryLock());
    return inRange(tile) ? gDatasetMgr.tiles[tile].gridSize : 0;
}

double GetTileGridStep(int32_t tile)
{
    Hold library(libraryLock());
    return inRange(tile) ? gDatasetMgr.tiles[tile].gridStep : 0;
}

int32_t GetTileDataSize(int32_t tile)
{
    Hold library(libraryLock());
    return inRange(tile) ? gDatasetMgr.tiles[tile].dataSize : 0;
}

int32_t GetTileStageNum(int32_t tile)
{
    Hold library(libraryLock());
    // From here on the counts use -1 for a tile out of range, so that 0 stays a real answer; the
    // grid and data sizes above return 0 instead.
    return inRange(tile) ? gDatasetMgr.tiles[tile].stageCount : -1;
}

int32_t GetTileLoadedStages(int32_t tile)
{
    Hold library(libraryLock());
    return inRange(tile) ? DatasetMgr_GetTileLoadedStages(mgr(), tile) : -1;
}

int32_t GetTileLoadedBlocks(int32_t tile)
{
    Hold library(libraryLock());
    return inRange(tile) ? DatasetMgr_GetTileLoadedBlocks(mgr(), tile) : -1;
}

int32_t GetTileBlocks(int32_t tile)
{
    Hold library(libraryLock());
    return inRange(tile) ? DatasetMgr_GetTileBlocks(mgr(), tile) : -1;
}

int32_t DiscardAllTileBlocks(int32_t tile)
{
    Hold library(libraryLock());
    if (!inRange(tile)) {
        return -1;
    }
    DatasetMgr_DiscardAllTileBlocks(mgr(), tile);
    return 0;
}

int LoadTile(int32_t tile)
{
    Hold library(libraryLock());
    return inRange(tile) ? DatasetMgr_LoadTile(mgr(), tile) : 0;
}

int LoadTileStage(int32_t tile, int32_t stage)
{
    Hold library(libraryLock());
    return inRange(tile) ? DatasetMgr_LoadTileStage(mgr(), tile, stage) : 0;
}

int GetTileFileName(int32_t tile, char* name)
{
    Hold library(libraryLock());
    if (!inRange(tile)) {
        return 0;
    }
    int32_t offset = 0;
    // The manager also reports an offset within the file, which is not passed on.
    DatasetMgr_GetTileFileInfo(mgr(), tile, name, &offset);
    return 1;
}

int GetTileName(int32_t tile, char* name)
{
    Hold library(libraryLock());
    if (!inRange(tile)) {
        return 0;
    }
    // Copies the whole fixed-size field and adds no terminator, so the buffer must have room for
    // all of it.
    std::memcpy(name, gDatasetMgr.tiles[tile].name, sizeof gDatasetMgr.tiles[tile].name);
    return 1;
}

int GetHMapMinMax(int32_t tile, float* min, float* max)
{
    Hold library(libraryLock());
    return inRange(tile) ? DatasetMgr_GetHMapMinMax(mgr(), tile, min, max) : 0;
}

namespace {

// Brings the tile's validity map into memory, reading it under the codec
// lock alone; with the library lock held on entry and on return. 0 or the
// load's code.
int32_t ensureValidityMap(int32_t tile)
{
    DamTile* t = loaded(tile);
    // Nothing to read when the tile is gone, has no map or already holds it; all three count as
    // success.
    if (t == nullptr || t->textures.validityOffset == 0 || t->validityMap != nullptr) {
        return DAM_OK;
    }
    const int32_t length = t->textures.validityLength;
    if (length > DAM_VALIDITY_STAGING_BYTES || length <= 0) {
        // A length that is positive but beyond the staging buffer has its own code; zero and
        // negative lengths count as a failed inflate.
        return length > 0 ? DAM_MAP_TOO_LARGE : DAM_INFLATE_FAILED;
    }
    DamTextureSource source;
    // From here to the unlock, all that the read needs is copied out, because the tile object may
    // be freed as soon as the library lock is dropped.
    const int named = DamTile_GetTextureSource(t, &source);
    const int32_t bytes = DamTile_ValidityMapBytes(t);
    const int32_t gridSize = t->gridSize;
    const uint32_t generation = sTileGeneration;
    // At least one byte is asked for, so that a null result can only mean that memory ran out.
    auto* map = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes > 0 ? bytes : 1)));
    if (map == nullptr) {
        return DAM_INFLATE_FAILED;
    }
    // Dropped before the codec lock is taken, so other threads can use the library during the
    // read. The caller's Hold still expects to own the mutex, which is why it is locked again
    // below on the way out.
    pthread_mutex_unlock(libraryLock());
    int32_t result = DAM_FILE_NOT_FOUND;
    {
        Hold codec(codecLock());
        if (named == 1) {
            result = DamTexture_ReadValidityMap(source, gridSize, map);
        }
    }
    pthread_mutex_lock(libraryLock());
    DamTile* now = loaded(tile);
    // The same address is not proof enough, since a new tile object may reuse freed memory; the
    // generation settles that. The last test covers another thread having installed the map
    // meanwhile, which would otherwise leak.
    if (result == DAM_OK && now == t && generation == sTileGeneration && now->validityMap == nullptr) {
        now->validityMap = map;
        return DAM_OK;
    }
    // The map was not installed, so it is freed here. The code is that of the read, and so can be
    // DAM_OK although this map was dropped.
    std::free(map);
    return result;
}

} // namespace

int GetValidityMap(int32_t tile, DamImage* image)
{
    Hold library(libraryLock());
    if (loaded(tile) == nullptr || ensureValidityMap(tile) != DAM_OK) {
        return 0;
    }
    // Looked up again, because the library lock was open during the read and the earlier pointer
    // may be stale.
    DamTile* t = loaded(tile);
    return t != nullptr ? DamTile_GetValidityMap(t, image) : 0;
}

int TileHasInvalidPoints(int32_t tile)
{
    Hold library(libraryLock());
    const DamTile* t = loaded(tile);
    // Judged by the presence of a validity map in the file, not by its contents, so the map need
    // not be in memory. A tile that is not loaded answers 0.
    return t != nullptr && t->textures.validityOffset != 0 ? 1 : 0;
}

int32_t GetTileTexture(int32_t tile)
{
    Hold library(libraryLock());
    const DamTile* t = loaded(tile);
    return t != nullptr ? t->texture : 0;
}

int SetTileTexture(int32_t tile, int32_t handle)
{
    Hold library(libraryLock());
    DamTile* t = loaded(tile);
    if (t == nullptr) {
        return 0;
    }
    t->texture = handle;
    return 1;
}

int GetTextureInfo(int32_t tile, int32_t kind, DamTextureInfo* info)
{
    Hold library(libraryLock());
    const DamTile* t = loaded(tile);
    return t != nullptr ? DamTile_GetTextureInfo(t, kind, info) : 0;
}

int ReadTexture(int32_t tile, int32_t kind, DamImage* image)
{
    DamTextureSource source;
    {
        Hold library(libraryLock());
        const DamTile* t = loaded(tile);
        // The source is copied under the library lock and the tile is not touched after it, so the
        // tile may be released while the texture is being read.
        if (t == nullptr || DamTile_GetTextureSource(t, &source) != 1) {
            return 0;
        }
    }
    Hold codec(codecLock());
    return DamTexture_Read(source, kind, image);
}

int ReleaseTile(int32_t tile)
{
    Hold library(libraryLock());
    // Tells a validity map read now under way that its tile may have gone, so that the map is not
    // installed.
    ++sTileGeneration;
    return DatasetMgr_ReleaseTile(mgr(), tile);
}

int ReleaseTileStage(int32_t tile, int32_t stage)
{
    Hold library(libraryLock());
    ++sTileGeneration;
    return DatasetMgr_ReleaseTileStage(mgr(), tile, stage);
}

int32_t GetLoadedTiles(int32_t* list, int32_t max)
{
    Hold library(libraryLock());
    // The full number is returned even when the list is too short, so at most max entries are
    // valid and a larger result tells the caller how much room is needed.
    const int32_t count = gDatasetMgr.loadedTiles;
    if (count != 0) {
        int32_t written = 0;
        for (int32_t i = 0; i < gDatasetMgr.tileCount && written < max; ++i) {
            if (gDatasetMgr.tileObjects[i] != nullptr) {
                list[written++] = i;
            }
        }
    }
    return count;
}

// ---- Block cache ----

int32_t GetLoadedBlocks()
{
    Hold library(libraryLock());
    return gBlockCache.listed;
}

int32_t DiscardUnusedBlocks(int32_t count)
{
    Hold library(libraryLock());
    // The number discarded is taken from the fall of the list's count, which can be less than the
    // number asked for.
    const int32_t before = gBlockCache.listed;
    DamTile_ReleaseUnusedBlocks(count);
    return before - gBlockCache.listed;
}

void BeginNewRefinement()
{
    Hold library(libraryLock());
    DamBlockCache& c = gBlockCache;
    // Nothing to mark when the list is empty or the marker already stands in front, so repeated
    // calls have no further effect.
    if (c.head.next == nullptr || c.head.next == &c.marker) {
        return;
    }
    // Moves the marker to the front, with what was listed before behind it. It adds to the count
    // when it first enters the list; a later move unlinks and relinks it without counting again.
    // GetLoadedBlocks therefore includes it.
    if (DamBlock_IsLinked(&c.marker)) {
        DamBlock_Unlink(&c.marker);
    } else {
        ++c.listed;
    }
    DamBlock_LinkFront(&c.marker);
}

DamBlockLoader SetLoadBlockCallback(DamBlockLoader loader)
{
    Hold library(libraryLock());
    // The former loader is handed back, so that a caller can restore it later.
    const DamBlockLoader previous = gBlockLoader;
    gBlockLoader = loader;
    return previous;
}

// ---- Camera and view ----

void SetCameraPos_Fix(int32_t x, int32_t y, int32_t z)
{
    // All three coordinates change under one lock, so a refinement cannot see a mixture of old and
    // new position.
    Hold library(libraryLock());
    gDamCamera.x = x;
    gDamCamera.y = y;
    gDamCamera.z = z;
}

void GetCameraPos_Fix(int32_t* x, int32_t* y, int32_t* z)
{
    Hold library(libraryLock());
    *x = gDamCamera.x;
    *y = gDamCamera.y;
    *z = gDamCamera.z;
}

void SetCameraPos(float x, float y, float z)
{
    // Rounded to eighths here: 10.3 is 82.4 and becomes 82, which GetCameraPos returns as 10.25.
    SetCameraPos_Fix(Dam_Round8(x), Dam_Round8(y), Dam_Round8(z));
}

void GetCameraPos(float* x, float* y, float* z)
{
    Hold library(libraryLock());
    *x = static_cast<float>(gDamCamera.x) / 8.0f;
    *y = static_cast<float>(gDamCamera.y) / 8.0f;
    *z = static_cast<float>(gDamCamera.z) / 8.0f;
}

void SetCameraViewDirection(float a, float b, float c)
{
    Hold library(libraryLock());
    DamCamera_SetViewDirection(&gDamCamera, a, b, c);
}

void GetCameraViewDirection(float* x, float* y, float* z)
{
    Hold library(libraryLock());
    *x = static_cast<float>(gDamCamera.dirX) / 64.0f;
    *y = static_cast<float>(gDamCamera.dirY) / 64.0f;
    *z = static_cast<float>(gDamCamera.dirZ) / 64.0f;
}

void SetLightDir(float a, float b, float c)
{
    Hold library(libraryLock());
    DamCamera_SetLightDir(&gDamCamera, a, b, c);
}

void SetVerticalExageration(float e)
{
    Hold library(libraryLock());
    // Values up to 0.1, negative ones included, mean no exaggeration (8 is 1.0) rather than a flat
    // terrain. 1.5 is stored as 12.
    gDamCamera.exaggeration = e <= 0.1f ? 8 : Dam_Round8(e);
}

float GetVerticalExageration()
{
    Hold library(libraryLock());
    return static_cast<float>(gDamCamera.exaggeration) / 8.0f;
}

void SetScreenError(float e)
{
    Hold library(libraryLock());
    gDamCamera.screenError = Dam_Round8(e);
}

float GetScreenError()
{
    Hold library(libraryLock());
    return static_cast<float>(gDamCamera.screenError) / 8.0f;
}

void SetFieldOfViewParams(float horizontal, float vertical, int32_t width)
{
    // Both angles must lie strictly between 0 and 170 degrees; otherwise, NaN included, the call
    // is ignored and the former view stays.
    if (!(horizontal > 0.0f && horizontal < 170.0f && vertical > 0.0f && vertical < 170.0f)) {
        return;
    }
    Hold library(libraryLock());
    gDamCamera.vHalfAngle = halfAngle(vertical);
    gDamCamera.hHalfAngle = halfAngle(horizontal);
    // The constant is pi / 360, which turns the full angle in degrees into half of it in radians.
    const float t = std::tan(horizontal * 0.008726646f);
    // At 90 degrees the tangent is 1, so a width of 1000 gives a factor of 1000, stored as 8000.
    gDamCamera.focalFactor = Dam_Round8(static_cast<float>(width) / t);
}

int32_t GetTilesInViewFrustum(float range, int32_t* list, int32_t max)
{
    Hold library(libraryLock());
    return DamCamera_GetTilesInViewFrustum(&gDamCamera, rangeOf(range), list, max);
}

int TileIsInViewFrustum(int32_t tile, float range)
{
    Hold library(libraryLock());
    return DamCamera_TileIsInViewFrustum(&gDamCamera, tile, rangeOf(range));
}

// ---- Heights ----

int GetZValue(double x, double y, int32_t frame, float* height, float* waterDepth, int32_t* tile)
{
    Hold library(libraryLock());
    double pos[2] = {x, y};
    // Brings the position into dataset coordinates: frame 0 is world, 1 is dataset already and 3
    // is the scaled frame of DatasetToW3D. Other values are refused with -1.
    if (frame == 0) {
        pos[0] -= gDatasetMgr.header.originX;
        pos[1] -= gDatasetMgr.header.originY;
    } else if (frame == 3) {
        pos[0] *= 256.0 / gDamCamera.worldScale;
        pos[1] *= 256.0 / gDamCamera.worldScale;
    } else if (frame != 1) {
        return -1;
    }
    const int32_t index = DatasetMgr_FindTileByPos(mgr(), pos);
    // Outside all tiles the outputs stay unwritten, unlike the case of a tile without a height
    // below.
    if (index < 0) {
        return -1;
    }
    // Reported even when the tile is not loaded, so the caller can learn from a result of 0 which
    // tile to load.
    if (tile != nullptr) {
        *tile = index;
    }
    int found = 0;
    int32_t h = 0;
    int32_t d = 0;
    if (DamTile* t = loaded(index)) {
        found = DamTile_GetMeshValue(t, Dam_Round8(pos[0]), Dam_Round8(pos[1]), 1, &h, &d, 0);
    }
    // Covers a tile that is not loaded as well as a point for which the mesh has no height.
    if (found == 0) {
        *height = FLT_MAX;
        if (waterDepth != nullptr) {
            *waterDepth = 0;
        }
    } else {
        *height = static_cast<float>(h) / 8.0f;
        if (waterDepth != nullptr) {
            *waterDepth = static_cast<float>(d) / 8.0f;
        }
    }
    return found;
}

// ---- Contour lines and profiles ----

int32_t GetContourLines(const DcViewRect* rect, DamImage* lines, int32_t levels, const float* intervals,
                        const uint16_t* colours, int32_t* mesh, int32_t meshCapacity, DamImage* bands)
{
    if (bands != nullptr && bands->bytesPerPixel != 2) {
        return DAM_BAND_DEPTH;
    }
    if (lines == nullptr || lines->pixels == nullptr || lines->bytesPerPixel != 2 || lines->width < 1 ||
        lines->height < 1 || levels < 1 || intervals == nullptr || colours == nullptr) {
        return DAM_BAND_DEPTH;
    }
    const int32_t W = lines->width, H = lines->height;
    // One sample more than the line image in each direction, so that each pixel has band samples
    // at all four corners.
    if (bands != nullptr && (bands->width != W + 1 || bands->height != H + 1 || bands->pixels == nullptr)) {
        return DAM_BAND_SIZE;
    }
    for (int32_t i = 0; i < levels; ++i) {
        // Checked for all levels before any memory is taken or tile loaded.
        if (DamTexture_BandScale(intervals[i]) == 0) {
            return DAM_CONTOUR_MISMATCH;
        }
    }
    // The pixel pointer stays null unless the image is allocated here, so the free at the end
    // leaves a caller's band image alone.
    DamImage made{0, W + 1, H + 1, nullptr, 2};
    int32_t* ownMesh = nullptr;
    if (bands == nullptr) {
        made.pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(W + 1) * (H + 1) * 2));
        bands = &made;
    }
    if (mesh == nullptr || meshCapacity <= 0) {
        // 12 bytes a vertex, three 32-bit integers. A caller's mesh without capacity is replaced
        // as well.
        ownMesh = static_cast<int32_t*>(std::malloc(size_t{DAM_CONTOUR_MESH_VERTICES} * 12));
        mesh = ownMesh;
        meshCapacity = DAM_CONTOUR_MESH_VERTICES;
    }
    // Remains the result when either allocation failed.
    int32_t result = -1;
    if (bands->pixels != nullptr && mesh != nullptr) {
        Hold library(libraryLock());
        DamRect r = {};
        // The view rectangle is in world coordinates, the contour code works relative to the
        // dataset's origin.
        r.xMin = rect->x1 - gDatasetMgr.header.originX;
        r.yMin = rect->y1 - gDatasetMgr.header.originY;
        r.xMax = rect->x2 - gDatasetMgr.header.originX;
        r.yMax = rect->y2 - gDatasetMgr.header.originY;
        const uint32_t generation = sTileGeneration;
        result = DatasetMgr_GetContourLines(mgr(), &r, lines, levels, intervals, colours, mesh, meshCapacity, bands);
        // Tiles it loaded are gone again.
        sTileGeneration = generation + 1;
    }
    std::free(made.pixels);
    std::free(ownMesh);
    return result;
}

int GetZProfile(const double* xs, const double* ys, int32_t n, int32_t m, int32_t mode, void* heights,
                double* outX, double* outY)
{
    if (n < 1 || m < 1) {
        return -1;
    }
    std::vector<double> px, py, qx, qy;
    std::vector<int32_t> codes;
    // All work arrays are sized before the lock is taken, and running out of memory becomes -1
    // instead of an exception leaving the library.
    try {
        px.resize(static_cast<size_t>(n));
        py.resize(static_cast<size_t>(n));
        qx.resize(static_cast<size_t>(m));
        qy.resize(static_cast<size_t>(m));
        codes.resize(static_cast<size_t>(m));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    Hold library(libraryLock());
    const double ox = gDatasetMgr.header.originX, oy = gDatasetMgr.header.originY;
    for (int32_t i = 0; i < n; ++i) {
        px[static_cast<size_t>(i)] = xs[i] - ox;
        py[static_cast<size_t>(i)] = ys[i] - oy;
    }
    // Resampled relative to the origin, in the coordinates that the tile search expects. The
    // origin is added back for the points returned.
    const int resampled = InterpPolyLine(px.data(), py.data(), n, qx.data(), qy.data(), m);
    if (resampled != 0) {
        return resampled;
    }
    if (outX != nullptr && outY != nullptr) {
        for (int32_t i = 0; i < m; ++i) {
            outX[i] = qx[static_cast<size_t>(i)] + ox;
            outY[i] = qy[static_cast<size_t>(i)] + oy;
        }
    }
    // The profile may load tiles and release them again, so pending validity maps are invalidated
    // beforehand.
    ++sTileGeneration;
    DatasetMgr_GetZProfile(mgr(), qx.data(), qy.data(), m, codes.data());
    for (int32_t i = 0; i < m; ++i) {
        const int32_t code = codes[static_cast<size_t>(i)];
        if (mode == 0) {
            const float v = code == DAM_NO_HEIGHT ? DAM_PROFILE_NO_DATA : static_cast<float>(code) / 8.0f;
            std::memcpy(static_cast<uint8_t*>(heights) + 4 * static_cast<size_t>(i), &v, 4);
        } else {
            // Mode 2 gives 16.16 fixed point: code 20 is 2.5 m and becomes 163840, which is 2.5 x
            // 65536. The code for no height is passed unshifted, and other modes but 0 deliver the
            // raw codes.
            const int32_t v = mode == 2 && code != DAM_NO_HEIGHT
                                  ? static_cast<int32_t>(static_cast<uint32_t>(code) << 13)
                                  : code;
            // Copied bytewise, as the untyped output carries no promise of alignment.
            std::memcpy(static_cast<uint8_t*>(heights) + 4 * static_cast<size_t>(i), &v, 4);
        }
    }
    return 0;
}

// ---- Meshes ----

int32_t RefineTileStrip(int32_t tile, float* vertices, void*, float* water, float* texCoords, int32_t capacity,
                        int32_t* indices, int32_t indexCapacity, int32_t* indexCount)
{
    // A whole tile is a sub-tile without a rectangle and with mode 0. The lock is left to the
    // function called, and the unnamed pointer parameter is ignored.
    return RefineSubTileStrip(tile, nullptr, vertices, nullptr, water, texCoords, 0, capacity, indices,
                              indexCapacity, indexCount);
}

int32_t RefineTileMesh(int32_t tile, float* vertices, void*, float* water, float* texCoords, int32_t capacity)
{
    return RefineSubTileMesh(tile, nullptr, vertices, nullptr, water, texCoords, 0, capacity);
}

int32_t RefineTileStrip_Fix(int32_t tile, int32_t* vertices, int32_t* water, int32_t* texCoords, int32_t capacity,
                            int32_t* indices, int32_t indexCapacity, int32_t* indexCount)
{
    return RefineSubTileStrip_Fix(tile, nullptr, vertices, water, texCoords, 0, capacity, indices, indexCapacity,
                                  indexCount);
}

int32_t RefineTileMesh_Fix(int32_t tile, int32_t* vertices, int32_t* water, int32_t* texCoords, int32_t capacity)
{
    return RefineSubTileMesh_Fix(tile, nullptr, vertices, water, texCoords, 0, capacity);
}

int32_t RefineSubTileStrip(int32_t tile, const double* rect, float* vertices, void*, float* water, float* texCoords,
                           int32_t mode, int32_t capacity, int32_t* indices, int32_t indexCapacity,
                           int32_t* indexCount)
{
    Hold library(libraryLock());
    DamTile* t = loaded(tile);
    const DamIndexOutput out = {indices, indexCapacity, indexCount};
    // Without a loaded tile the result is 0 and the index count is not written, so the caller has
    // to test the result first.
    return t != nullptr ? DamTile_RefineTileStrip(t, rect, vertices, water, texCoords, mode, capacity, &out) : 0;
}

int32_t RefineSubTileMesh(int32_t tile, const double* rect, float* vertices, void*, float* water, float* texCoords,
                          int32_t mode, int32_t capacity)
{
    Hold library(libraryLock());
    DamTile* t = loaded(tile);
    return t != nullptr ? DamTile_RefineTileMesh(t, rect, vertices, water, texCoords, mode, capacity) : 0;
}

int32_t RefineSubTileStrip_Fix(int32_t tile, const int32_t* rect, int32_t* vertices, int32_t* water,
                               int32_t* texCoords, int32_t mode, int32_t capacity, int32_t* indices,
                               int32_t indexCapacity, int32_t* indexCount)
{
    Hold library(libraryLock());
    DamTile* t = loaded(tile);
    const DamIndexOutput out = {indices, indexCapacity, indexCount};
    return t != nullptr ? DamTile_RefineTileStrip_Fix(t, rect, vertices, water, texCoords, mode, capacity, &out)
                        : 0;
}

int32_t RefineSubTileMesh_Fix(int32_t tile, const int32_t* rect, int32_t* vertices, int32_t* water,
                              int32_t* texCoords, int32_t mode, int32_t capacity)
{
    Hold library(libraryLock());
    DamTile* t = loaded(tile);
    return t != nullptr ? DamTile_RefineTileMesh_Fix(t, rect, vertices, water, texCoords, mode, capacity) : 0;
}

// ---- Texture links ----

int OpenTextureLinkFile(const char* path)
{
    // Needs the codec lock alone: the link table is independent of the dataset and can be opened
    // before it.
    Hold codec(codecLock());
    return DamTxl_OpenTxlMgr(&gDamTxlMgr, path, 0);
}

void CloseTextureLinkFile()
{
    Hold codec(codecLock());
    DamTxl_CloseTxlMgr(&gDamTxlMgr);
}

int GetTextureLink(int32_t tile, int32_t resolution, char* name, int32_t* x, int32_t* y, int32_t* width,
                   int32_t* height)
{
    return GetSubTileTextureLink(tile, resolution, name, nullptr, x, y, width, height);
}

int GetSubTileTextureLink(int32_t tile, int32_t resolution, char* name, const int32_t* subRect, int32_t* x,
                          int32_t* y, int32_t* width, int32_t* height)
{
    // These stay 0 without a sub-rectangle, which selects the entry's whole area.
    int32_t level = 0, column = 0, row = 0;
    if (subRect != nullptr) {
        Hold library(libraryLock());
        const DamTile* t = loaded(tile);
        if (t == nullptr) {
            return 0;
        }
        DamTile_GetSubTileIndices(t, subRect[0], subRect[1], subRect[2], &level, &column, &row);
        // Keeps the low byte and limits it to 31, the largest shift allowed on a 32-bit integer.
        level = std::min(level & 0xFF, 31);
    }
    DamTxlEntry entry;
    {
        // The library lock has been released by now, so the two locks are taken one after the
        // other and not nested.
        Hold codec(codecLock());
        if (DamTxl_GetEntry(&gDamTxlMgr, resolution, tile, &entry) != 1) {
            return 0;
        }
    }
    std::memcpy(name, entry.name, DAM_TXL_NAME_BYTES);
    // The caller's buffer needs one byte more than DAM_TXL_NAME_BYTES for this terminator.
    name[DAM_TXL_NAME_BYTES] = '\0';
    // Each level halves the area: a width of 512 at level 2 gives 128, and column 3 then starts
    // 384 to the right of the entry.
    const int32_t w = entry.width >> level, h = entry.height >> level;
    *x = static_cast<int32_t>(static_cast<uint32_t>(entry.x) + static_cast<uint32_t>(column) * static_cast<uint32_t>(w));
    *y = static_cast<int32_t>(static_cast<uint32_t>(entry.y) + static_cast<uint32_t>(row) * static_cast<uint32_t>(h));
    *width = w;
    *height = h;
    return 1;
}

// ---- Height colour map ----

int LoadHeightMap(const char* path)
{
    Hold codec(codecLock());
    // Filled with white before the file is opened, so a missing file also replaces the former
    // colours although the result is 0.
    std::memset(gDamHeightMap, 255, sizeof gDamHeightMap);
    FILE* file = std::fopen(host_Path(path).c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    const size_t read = std::fread(gDamHeightMap, 1, sizeof gDamHeightMap, file);
    static_cast<void>(read);  // a short file leaves the rest white
    std::fclose(file);
    return 1;
}

int SetHeightMapBits(const uint8_t* bits)
{
    // A null pointer leaves the current colours in place.
    if (bits == nullptr) {
        return 0;
    }
    Hold codec(codecLock());
    std::memcpy(gDamHeightMap, bits, sizeof gDamHeightMap);
    return 1;
}

int SetHeightMap(int32_t count, const float* heights, const uint8_t* colours)
{
    // Takes count colours and count + 1 heights as their borders, at most 256 bands. The first
    // height must be below 0 and the last above, which also rules out both divisions by 0 further
    // down.
    if (count < 1 || count + 1 > 257 || !(heights[0] < 0.0f) || !(heights[count] > 0.0f)) {
        return 0;
    }
    const double lo = std::fabs(static_cast<double>(heights[0]));
    const double hi = heights[count];
    int32_t idx[257];
    for (int32_t k = 0; k <= count; ++k) {
        const double v = heights[k];
        // Heights below 0 fill 0 to 128 and the others 128 to 256, each side with its own scale.
        // From -100 to 400, a height of -50 gives 64 and 200 gives 192.
        const double t = v < 0.0 ? (v - heights[0]) * 128.0 / lo : v * 128.0 / hi + 128.0;
        idx[k] = t > 0.0 ? ch2_Trunc(t + 1.0 - 0.5) : ch2_Trunc(t - 0.5);
    }
    Hold codec(codecLock());
    int32_t j = 1;
    for (int32_t i = 0; i < 256; ++i) {
        // j - 1 < count is tested before idx[j] is read.
        while (j - 1 < count && idx[j] <= i && i <= 254) {
            // Borders that fall on the same index are passed together, so a band too thin for an
            // entry is skipped. The last border maps to 256, which i does not reach, so j does not
            // go beyond count.
            ++j;
        }
        // The table runs from high to low. With borders -100, 0 and 400 the first colour fills
        // entries 255 to 128 and the second 127 to 0.
        std::memcpy(gDamHeightMap + 3 * (255 - i), colours + 3 * (j - 1), 3);
    }
    return 1;
}
