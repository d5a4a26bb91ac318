// The tile caches: one list of entries per tile size, most recently used
// first, entries in use before free ones.
#include "terrain/image/iit.h"
#include "terrain/image/image_status.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps decoded photo tiles in memory, found by photo name and tile origin. InitTileCaches builds
// the global array and ReleaseAllTileCaches takes it down. Each cache owns a block of entries
// linked between its head and tail sentinels, and lookups stop at the first unnamed entry, so
// named entries must stay ahead of free ones. CopyImageToCache recycles entries from the tail and
// pushes them to the front; CopyImageFromCache draws from them without changing the order.
iitTileCache* gTileCacheArr = nullptr;
int32_t gTileCacheArrCount = 0;

namespace {

// The links point at sentinels inside the cache record itself, so an iitTileCache must stay at its
// address while it has entries.
void emptyList(iitTileCache* cache)
{
    cache->head.previous = nullptr;
    cache->head.next = &cache->tail;
    cache->tail.previous = &cache->head;
    cache->tail.next = nullptr;
}

// The count is passed in because InitTileCache can fail part way, while cache->count is still 0.
// With count 0 and null entries this merely resets the list, so a release can be repeated.
void freeEntries(iitTileCache* cache, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        itlDeallocateImage(&cache->entries[i].image);
    }
    std::free(cache->entries);
    cache->entries = nullptr;
    cache->count = 0;
    emptyList(cache);
}

// Rounds towards minus infinity, where C++ division rounds towards zero: with b 256, -1 gives -1
// and -257 gives -2. This keeps tile origins below 0 on the grid. b must be positive.
int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

// The first empty name marks the start of the free entries and ends the search. A hit does not
// count as a use; CopyImageToCache moves the entry to the front itself.
iitCacheEntry* iit_FindEntry(const iitTileCache* cache, const char* name, int32_t x, int32_t y)
{
    for (iitCacheEntry* e = cache->head.next; e != nullptr && e != &cache->tail && e->name[0] != '\0'; e = e->next) {
        if (e->tileX == x && e->tileY == y && std::strcmp(e->name, name) == 0) {
            return e;
        }
    }
    return nullptr;
}

// The entry must be in a list; the sentinels then guarantee it two neighbours.
void iit_Unlink(iitCacheEntry* entry)
{
    entry->previous->next = entry->next;
    entry->next->previous = entry->previous;
    entry->previous = entry->next = nullptr;
}

void iit_PushFront(iitTileCache* cache, iitCacheEntry* entry)
{
    entry->previous = &cache->head;
    entry->next = cache->head.next;
    cache->head.next->previous = entry;
    cache->head.next = entry;
}

void iit_PushBack(iitTileCache* cache, iitCacheEntry* entry)
{
    entry->next = &cache->tail;
    entry->previous = cache->tail.previous;
    cache->tail.previous->next = entry;
    cache->tail.previous = entry;
}

// The tail holds a free entry while there is one, else the tile longest away from the front. The
// caller must push the entry back, or the cache stays one short.
iitCacheEntry* iit_TakeLeastRecent(iitTileCache* cache)
{
    iitCacheEntry* e = cache->tail.previous;
    if (e == nullptr || e == &cache->head) {
        return nullptr;
    }
    iit_Unlink(e);
    return e;
}

iitTileCache* iit_CacheOfSize(int32_t tileSize)
{
    for (int32_t i = 0; i < gTileCacheArrCount; ++i) {
        if (gTileCacheArr[i].tileSize == tileSize) {
            return &gTileCacheArr[i];
        }
    }
    return nullptr;
}

int32_t InitTileCache(iitTileCache* cache, int32_t tileSize, int32_t entryCount)
{
    if (entryCount < 1 || entryCount > IIT_MAX_ENTRIES || tileSize < 1) {
        return IIT_BAD_ARGUMENT;
    }
    cache->tileSize = tileSize;
    cache->count = 0;
    emptyList(cache);
    // Zeroed memory gives each entry an empty name, which is what marks it free.
    cache->entries = static_cast<iitCacheEntry*>(std::calloc(static_cast<size_t>(entryCount), sizeof(iitCacheEntry)));
    if (cache->entries == nullptr) {
        cache->tileSize = 0;
        return IIT_NO_MEMORY;
    }
    for (int32_t i = 0; i < entryCount; ++i) {
        if (!itlAllocateImage(&cache->entries[i].image, tileSize, tileSize, 2, 1)) {
            freeEntries(cache, i);
            cache->tileSize = 0;
            return IIT_NO_MEMORY;
        }
        iit_PushBack(cache, &cache->entries[i]);
    }
    cache->count = entryCount;
    return IIT_OK;
}

int32_t InitTileCaches(const int32_t tileSizes[], const int32_t entryCounts[], int32_t count)
{
    if (count < 0) {
        return IIT_BAD_ARGUMENT;
    }
    // At least one record is requested, since calloc of 0 may return null and count 0 would then
    // look like a memory failure.
    gTileCacheArr = static_cast<iitTileCache*>(std::calloc(static_cast<size_t>(count > 0 ? count : 1), sizeof(iitTileCache)));
    if (gTileCacheArr == nullptr) {
        return IIT_NO_MEMORY;
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t result = InitTileCache(&gTileCacheArr[i], tileSizes[i], entryCounts[i]);
        if (result != IIT_OK) {
            // The failing cache holds no entries, so just the i caches before it need releasing.
            gTileCacheArrCount = i;
            ReleaseAllTileCaches();
            return result;
        }
    }
    gTileCacheArrCount = count;
    return IIT_OK;
}

// Bad counts are refused before anything is freed, leaving the cache as it was. A real change
// drops the cached tiles; if memory then runs out, the cache is left with tile size 0 and no
// entries.
int32_t ResizeCache(iitTileCache* cache, int32_t entryCount)
{
    if (entryCount == cache->count) {
        return IIT_OK;
    }
    if (entryCount < 1 || entryCount > IIT_MAX_ENTRIES) {
        return IIT_BAD_ARGUMENT;
    }
    const int32_t tileSize = cache->tileSize;
    freeEntries(cache, cache->count);
    return InitTileCache(cache, tileSize, entryCount);
}

void ReleaseTileCache(iitTileCache* cache)
{
    freeEntries(cache, cache->count);
    cache->tileSize = 0;
}

void ReleaseAllTileCaches()
{
    for (int32_t i = 0; i < gTileCacheArrCount; ++i) {
        ReleaseTileCache(&gTileCacheArr[i]);
    }
    std::free(gTileCacheArr);
    gTileCacheArr = nullptr;
    gTileCacheArrCount = 0;
}

// Clearing the names is enough: the images stay allocated, and CopyImageToCache wipes an entry's
// pixels before reuse.
void EmptyCache(iitTileCache* cache)
{
    for (iitCacheEntry* e = cache->head.next; e != nullptr && e != &cache->tail && e->name[0] != '\0'; e = e->next) {
        e->name[0] = '\0';
    }
}

// Puts the largest remaining value in each place in turn, giving descending order, and moves
// companion alike: {128, 512, 256} with {1, 2, 3} becomes {512, 256, 128} with {2, 3, 1}.
void BubbleSort(int32_t values[], int32_t companion[], int32_t count)
{
    for (int32_t i = 0; i + 1 < count; ++i) {
        int32_t largest = i;
        for (int32_t j = i + 1; j < count; ++j) {
            if (values[j] > values[largest]) {
                largest = j;
            }
        }
        if (largest != i) {
            std::swap(values[i], values[largest]);
            std::swap(companion[i], companion[largest]);
        }
    }
}

// Looks up each grid square the rectangle touches: x 300 and width 400 at tile size 256 need the
// origins 256 and 512. One absent tile makes ReadJPGImage decode the photo.
int CheckCacheImages(const char* name, const itlRect* rect, const iitTileCache* cache)
{
    const int64_t t = cache->tileSize;
    if (t <= 0) {
        return 0;
    }
    for (int64_t ty = t * floorDiv(rect->y, t); ty < int64_t{rect->y} + rect->height; ty += t) {
        for (int64_t tx = t * floorDiv(rect->x, t); tx < int64_t{rect->x} + rect->width; tx += t) {
            if (iit_FindEntry(cache, name, static_cast<int32_t>(tx), static_cast<int32_t>(ty)) == nullptr) {
                return 0;
            }
        }
    }
    return 1;
}

int32_t CopyImageToCache(iitTileCache* cache, const char* name, const itlImage* image)
{
    const int32_t t = cache->tileSize;
    // Only pixels the copies can convert to RGB565 are cached.
    if (t <= 0 || (image->bytesPerPixel != 2 && image->bytesPerPixel != 3)) {
        return IIT_OK;
    }
    const int64_t across = (int64_t{image->width} + t - 1) / t, down = (int64_t{image->height} + t - 1) / t;
    // Skipping still counts as success, as ReadJPGImage then draws from its decoded image. A photo
    // that fits cannot push out its own tiles handled earlier in this call, because those are at
    // the front.
    if (across * down > cache->count) {
        std::fprintf(stderr, "Warning: jpg %s exceeds cache size\n", name);
        return IIT_OK;
    }
    for (int32_t ty = 0; ty < image->height; ty += t) {
        for (int32_t tx = 0; tx < image->width; tx += t) {
            iitCacheEntry* e = iit_FindEntry(cache, name, tx, ty);
            if (e != nullptr) {
                iit_Unlink(e);
                iit_PushFront(cache, e);
                continue;
            }
            e = iit_TakeLeastRecent(cache);
            if (e == nullptr) {
                return IIT_DECODE_FAILED;
            }
            // An edge tile fills part of its entry: a photo 600 wide at tile size 256 has 88
            // columns in the tile at x 512. Clearing removes what an earlier tile left in the
            // rest.
            std::memset(e->image.pixels, 0, static_cast<size_t>(e->image.size));
            const itlRect square = {tx, ty, std::min(t, image->width - tx), std::min(t, image->height - ty)};
            const itlRect corner = {0, 0, square.width, square.height};
            itlCopyImage(image, &e->image, &square, &corner, ITL_PLAIN);
            std::snprintf(e->name, sizeof e->name, "%s", name);
            e->tileX = tx;
            e->tileY = ty;
            iit_PushFront(cache, e);
        }
    }
    return IIT_OK;
}

int32_t CopyImageFromCache(const iitTileCache* cache, const char* name, itlImage* destination,
                           const itlRect* sourceRect, const itlRect* destinationRect)
{
    const int64_t t = cache->tileSize;
    const itlRect& s = *sourceRect;
    const itlRect& d = *destinationRect;
    if (t <= 0 || s.width <= 0 || s.height <= 0) {
        return IIT_OK;
    }
    const float fx = static_cast<float>(d.width) / static_cast<float>(s.width);
    const float fy = static_cast<float>(d.height) / static_cast<float>(s.height);
    int32_t result = IIT_OK;
    // The last covered pixel decides, so a rectangle ending exactly on a tile border does not ask
    // for the next tile.
    const int64_t lastY = t * floorDiv(int64_t{s.y} + s.height - 1, t), lastX = t * floorDiv(int64_t{s.x} + s.width - 1, t);
    for (int64_t ty = t * floorDiv(s.y, t); ty <= lastY; ty += t) {
        for (int64_t tx = t * floorDiv(s.x, t); tx <= lastX; tx += t) {
            const iitCacheEntry* e = iit_FindEntry(cache, name, static_cast<int32_t>(tx), static_cast<int32_t>(ty));
            if (e == nullptr) {
                // The other tiles are still drawn; the gap shows in the result code.
                result = IIT_TILE_MISSING;
                continue;
            }
            const itlRect square = {static_cast<int32_t>(tx), static_cast<int32_t>(ty), static_cast<int32_t>(t),
                                    static_cast<int32_t>(t)};
            itlRect in;
            if (!itlRectIntersect(&square, &s, &in)) {
                continue;
            }
            // With x 300 and width 400 drawn into 200 columns at tile size 256, fx is 0.5: the
            // first tile's 212 columns become 106 at offset 0, the second's 188 become 94 at
            // offset 106.
            const itlRect to = {static_cast<int32_t>(fx * static_cast<float>(in.x - s.x)) + d.x,
                                static_cast<int32_t>(fy * static_cast<float>(in.y - s.y)) + d.y,
                                static_cast<int32_t>(fx * static_cast<float>(in.width)),
                                static_cast<int32_t>(fy * static_cast<float>(in.height))};
            const itlRect from = {in.x - square.x, in.y - square.y, in.width, in.height};
            itlCopyImage(&e->image, destination, &from, &to, gIITInterpMethod);
        }
    }
    return result;
}
