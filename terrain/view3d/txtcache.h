// Tile texture caches: fixed pools of texture buffers, one pool per texture
// size, each a list from the most recently returned entry (first) to the
// one handed out next (last). The same entries travel through the loader's
// queues and stand for the tiles in the world.
#pragma once

#include "terrain/tre/tre_types.h"

#include <cstdint>

// Texture types: a file of the texture directory, or the tile's own.
constexpr int32_t TXT_TYPE_FILE = 0;
constexpr int32_t TXT_TYPE_EMBEDDED = 1;

// Load statuses the loader writes.
constexpr int32_t TXT_STATUS_LOADED = 2;
constexpr int32_t TXT_STATUS_FAILED = 4;
constexpr int32_t TXT_STATUS_MISSING = 5;

constexpr int32_t TXT_CACHE_MAX_ENTRIES = 1000;
constexpr int32_t TXT_CACHE_NO_MEMORY = -9;
constexpr int32_t TXT_CACHE_BAD_COUNT = -10;

struct TileTxtCacheEntry {
    TileTxtCacheEntry* prev;
    TileTxtCacheEntry* next;
    int32_t tile;        // -1: no valid texture
    int32_t level;       // 0..4
    int32_t type;        // TXT_TYPE_*
    TreTexture texture;  // over the entry's own pixels, no mask
    int32_t status;      // TXT_STATUS_*
    int32_t busy;        // 1 while a release waits for the refiner
};

// A list between two sentinels, with its count: a cache's or a queue's.
struct TxtList {
    int32_t count;
    TileTxtCacheEntry head;
    TileTxtCacheEntry tail;
};

void TxtList_Init(TxtList* list);
void TxtList_PushFront(TxtList* list, TileTxtCacheEntry* entry);
void TxtList_PushBack(TxtList* list, TileTxtCacheEntry* entry);
void TxtList_Unlink(TxtList* list, TileTxtCacheEntry* entry);
// The last entry, unlinked; none when the list is empty.
TileTxtCacheEntry* TxtList_PopBack(TxtList* list);
// From the front, stopping at an entry with tile -1: the entry of that
// tile and level (and type unless type < 0), or none.
TileTxtCacheEntry* TxtList_Find(const TxtList* list, int32_t tile, int32_t level, int32_t type);

struct TileTxtCache {
    int32_t size;                  // texture size in pixels
    TileTxtCacheEntry* entries;    // `capacity` entries
    int32_t capacity;
    TxtList list;
};

extern TileTxtCache* gTileTxtCacheArr;
extern int32_t gTileTxtCacheArrCount;

// 0, TXT_CACHE_NO_MEMORY (all freed, the table empty) or TXT_CACHE_BAD_COUNT.
int32_t InitTileTxtCaches(const int32_t* sizes, const int32_t* counts, int32_t n);
int32_t InitTileTxtCache(TileTxtCache* cache, int32_t size, int32_t count);
int32_t ResizeTxtCache(TileTxtCache* cache, int32_t count);
void ReleaseTileTxtCache(TileTxtCache* cache);
void ReleaseAllTileTxtCaches();
void ResetTileTxtCache(TileTxtCache* cache);
void ResetAllTileTxtCaches();
void EmptyTxtCache(TileTxtCache* cache);
// The cache of that texture size, or none.
TileTxtCache* TileTxtCache_OfSize(int32_t size);
// Puts an entry back in the cache of its width: at the end (handed out
// next) with atEnd set, else at the front. 1, or 0 without such a cache.
int32_t TileResMgr_RestoreToCache(TileTxtCacheEntry* entry, int32_t atEnd);
