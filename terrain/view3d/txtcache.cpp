/*
 * Keeps pools of texture entries, one pool per texture size, on doubly linked lists whose two
 * sentinels spare push and unlink a null check. A cache allocates its entries and their pixels up
 * front; an entry taken from the back of the list comes back through TileResMgr_RestoreToCache.
 * Tile -1 marks a free entry, and free ones belong behind the used ones, because TxtList_Find and
 * EmptyTxtCache stop at the first they meet. The table gTileTxtCacheArr is global, and nothing
 * here locks it.
 */
#include "terrain/view3d/txtcache.h"

#include <cstddef>
#include <new>

TileTxtCache* gTileTxtCacheArr = nullptr;
int32_t gTileTxtCacheArrCount = 0;

// Joins the sentinels to each other and drops whatever was linked. The links are addresses inside
// the list itself, so a list must not be copied or moved after this call.
void TxtList_Init(TxtList* list)
{
    list->count = 0;
    list->head = {};
    list->tail = {};
    list->head.tile = -1;
    list->tail.tile = -1;
    list->head.next = &list->tail;
    list->tail.prev = &list->head;
}

void TxtList_PushFront(TxtList* list, TileTxtCacheEntry* entry)
{
    entry->prev = &list->head;
    entry->next = list->head.next;
    list->head.next->prev = entry;
    list->head.next = entry;
    ++list->count;
}

void TxtList_PushBack(TxtList* list, TileTxtCacheEntry* entry)
{
    entry->next = &list->tail;
    entry->prev = list->tail.prev;
    list->tail.prev->next = entry;
    list->tail.prev = entry;
    ++list->count;
}

// The entry must be in this very list: its links are followed unchecked and this list's count
// drops. They are null afterwards, so it cannot be unlinked twice.
void TxtList_Unlink(TxtList* list, TileTxtCacheEntry* entry)
{
    entry->prev->next = entry->next;
    entry->next->prev = entry->prev;
    entry->prev = nullptr;
    entry->next = nullptr;
    --list->count;
}

TileTxtCacheEntry* TxtList_PopBack(TxtList* list)
{
    TileTxtCacheEntry* last = list->tail.prev;
    // On an empty list tail.prev is the head sentinel, which must not be handed out.
    if (last == &list->head) {
        return nullptr;
    }
    TxtList_Unlink(list, last);
    return last;
}

TileTxtCacheEntry* TxtList_Find(const TxtList* list, int32_t tile, int32_t level, int32_t type)
{
    for (TileTxtCacheEntry* e = list->head.next; e != &list->tail && e->tile != -1; e = e->next) {
        if (e->tile == tile && e->level == level && (type < 0 || e->type == type)) {
            return e;
        }
    }
    return nullptr;
}

namespace {

int32_t Log2(int32_t size)
{
    int32_t log = 0;
    // Rounds down: 300 gives 8, since 256 fits and 512 does not. The 64-bit shift keeps the test
    // valid when log + 1 reaches 31.
    while ((int64_t{1} << (log + 1)) <= size) {
        ++log;
    }
    return log;
}

} // namespace

// Overwrites the fields without freeing, so a filled cache must be released first, as
// ResizeTxtCache does. Every failure leaves no entries, capacity 0 and an empty list; a size of 0
// or less also returns TXT_CACHE_NO_MEMORY.
int32_t InitTileTxtCache(TileTxtCache* cache, int32_t size, int32_t count)
{
    cache->size = size;
    cache->entries = nullptr;
    cache->capacity = 0;
    TxtList_Init(&cache->list);
    if (count < 1 || count > TXT_CACHE_MAX_ENTRIES) {
        return TXT_CACHE_BAD_COUNT;
    }
    cache->entries = new (std::nothrow) TileTxtCacheEntry[static_cast<size_t>(count)]();
    if (cache->entries == nullptr || size <= 0) {
        ReleaseTileTxtCache(cache);
        return TXT_CACHE_NO_MEMORY;
    }
    // Set before the pixel loop, so that a release after a failure halfway reaches the buffers
    // already allocated.
    cache->capacity = count;
    const size_t pixels = static_cast<size_t>(size) * static_cast<size_t>(size);
    for (int32_t i = 0; i < count; ++i) {
        TileTxtCacheEntry& e = cache->entries[i];
        e.tile = -1;
        e.texture.width = size;
        e.texture.height = size;
        e.texture.log2Width = Log2(size);
        e.texture.log2Height = Log2(size);
        e.texture.pixels = new (std::nothrow) uint16_t[pixels]();
        e.texture.mask = nullptr;
        if (e.texture.pixels == nullptr) {
            ReleaseTileTxtCache(cache);
            return TXT_CACHE_NO_MEMORY;
        }
        TxtList_PushBack(&cache->list, &e);
    }
    return 0;
}

int32_t InitTileTxtCaches(const int32_t* sizes, const int32_t* counts, int32_t n)
{
    ReleaseAllTileTxtCaches();
    if (n <= 0) {
        return 0;
    }
    // Value-initialised, so that after a failure the caches not yet built have null entries and
    // capacity 0 for the release.
    gTileTxtCacheArr = new (std::nothrow) TileTxtCache[static_cast<size_t>(n)]();
    if (gTileTxtCacheArr == nullptr) {
        return TXT_CACHE_NO_MEMORY;
    }
    gTileTxtCacheArrCount = n;
    for (int32_t i = 0; i < n; ++i) {
        TxtList_Init(&gTileTxtCacheArr[i].list);
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t result = InitTileTxtCache(&gTileTxtCacheArr[i], sizes[i], counts[i]);
        if (result != 0) {
            ReleaseAllTileTxtCaches();
            return result;
        }
    }
    return 0;
}

// Rebuilds instead of growing: the old entries are freed, so no queue or tile may still point to
// one. A bad count leaves the cache as it was, a failed allocation leaves it empty.
int32_t ResizeTxtCache(TileTxtCache* cache, int32_t count)
{
    if (count == cache->capacity) {
        return 0;
    }
    if (count < 1 || count > TXT_CACHE_MAX_ENTRIES) {
        return TXT_CACHE_BAD_COUNT;
    }
    const int32_t size = cache->size;
    ReleaseTileTxtCache(cache);
    return InitTileTxtCache(cache, size, count);
}

void ReleaseTileTxtCache(TileTxtCache* cache)
{
    if (cache->entries != nullptr) {
        // Entries past a failed allocation hold no pixels.
        for (int32_t i = 0; i < cache->capacity; ++i) {
            delete[] cache->entries[i].texture.pixels;
        }
        delete[] cache->entries;
    }
    cache->entries = nullptr;
    cache->capacity = 0;
    TxtList_Init(&cache->list);
}

void ReleaseAllTileTxtCaches()
{
    for (int32_t i = 0; i < gTileTxtCacheArrCount; ++i) {
        ReleaseTileTxtCache(&gTileTxtCacheArr[i]);
    }
    delete[] gTileTxtCacheArr;
    gTileTxtCacheArr = nullptr;
    gTileTxtCacheArrCount = 0;
}

// Walks the array, so entries out in a queue or in the world are marked too; EmptyTxtCache reaches
// only those in the list.
void ResetTileTxtCache(TileTxtCache* cache)
{
    for (int32_t i = 0; i < cache->capacity; ++i) {
        cache->entries[i].tile = -1;
    }
}

void ResetAllTileTxtCaches()
{
    for (int32_t i = 0; i < gTileTxtCacheArrCount; ++i) {
        ResetTileTxtCache(&gTileTxtCacheArr[i]);
    }
}

void EmptyTxtCache(TileTxtCache* cache)
{
    for (TileTxtCacheEntry* e = cache->list.head.next; e != &cache->list.tail && e->tile != -1; e = e->next) {
        e->tile = -1;
    }
}

TileTxtCache* TileTxtCache_OfSize(int32_t size)
{
    for (int32_t i = 0; i < gTileTxtCacheArrCount; ++i) {
        if (gTileTxtCacheArr[i].size == size && gTileTxtCacheArr[i].capacity > 0) {
            return &gTileTxtCacheArr[i];
        }
    }
    return nullptr;
}

// The entry must be in no list, because the push overwrites its links. On 0 it stays unlinked and
// remains the caller's.
int32_t TileResMgr_RestoreToCache(TileTxtCacheEntry* entry, int32_t atEnd)
{
    TileTxtCache* cache = TileTxtCache_OfSize(entry->texture.width);
    if (cache == nullptr) {
        return 0;
    }
    if (atEnd != 0) {
        TxtList_PushBack(&cache->list, entry);
    } else {
        TxtList_PushFront(&cache->list, entry);
    }
    return 1;
}
