// The loader's queues and its thread.
#include "terrain/view3d/loader.h"

#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/mt_lib.h"
#include "terrain/view3d/resmgr.h"

#include <cerrno>
#include <cstdio>

// Guards the four queues, the loading item and its flag. The loader thread gives it up while it
// loads, so requests can be posted and fetched meanwhile.
pthread_mutex_t gLoaderMutex = PTHREAD_MUTEX_INITIALIZER;
// Counts the entries waiting in the two in-queues; the loader thread sleeps on it.
sem_t gLoaderInSem;
LoaderQueues gLoaderQueues;
// The entry being loaded, which is in no queue during that time; null when the loader has none.
TileTxtCacheEntry* gLoaderLoadingItem = nullptr;
// Nonzero if the loading item came from the tile queue; it has a meaning only while that item is
// not null.
int32_t gTileLoading = 0;
pthread_t gLoaderThread;
bool gLoaderThreadRunning = false;

namespace {

bool gLoaderSemMade = false;

// Holds gLoaderMutex for a scope, early returns included. The mutex is not recursive, so code
// under one of these must not make a second.
class Locked {
public:
    Locked() { pthread_mutex_lock(&gLoaderMutex); }
    ~Locked() { pthread_mutex_unlock(&gLoaderMutex); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

TxtList* InQueue(int32_t tileRequests) { return tileRequests ? &gLoaderQueues.tileIn : &gLoaderQueues.textureIn; }
TxtList* OutQueue(int32_t tileRequests) { return tileRequests ? &gLoaderQueues.tileOut : &gLoaderQueues.textureOut; }

// A tile outside the table has no type of its own and takes the general one.
int32_t TypeOf(int32_t tile)
{
    return tile >= 0 && tile < TRM_TILE_INDEXES ? gTileResMgr.tileTextureType[tile] : gTileResMgr.textureType;
}

} // namespace

void LoaderResetQueues()
{
    Locked lock;
    TxtList_Init(&gLoaderQueues.tileIn);
    TxtList_Init(&gLoaderQueues.textureIn);
    TxtList_Init(&gLoaderQueues.tileOut);
    TxtList_Init(&gLoaderQueues.textureOut);
    gLoaderLoadingItem = nullptr;
    gTileLoading = 0;
    if (gLoaderSemMade) {
        // Uses up the counts of the dropped requests, which would otherwise wake the thread for
        // entries no longer queued. The semaphore itself is initialised only once.
        while (sem_trywait(&gLoaderInSem) == 0) {
        }
    } else {
        gLoaderSemMade = sem_init(&gLoaderInSem, 0, 0) == 0;
    }
}

int32_t LoaderInit(int32_t policy, int32_t priority)
{
    LoaderResetQueues();
    if (!gLoaderSemMade) {
        LoaderReportInitFailure(LOADER_NO_SEMAPHORE);
        return -1;
    }
    // Cleared first, so that after a failed creation a changed id shows that a thread did start.
    gLoaderThread = pthread_t{};
    if (mtThread_Create(&gLoaderThread, policy, priority, LoaderThreadFunc, nullptr) != 0) {
        // A thread that started but did not take its priority is stopped:
        // a later start would run a second loader beside it.
        if (!pthread_equal(gLoaderThread, pthread_t{})) {
            mtThread_Kill(gLoaderThread);
        }
        LoaderReportInitFailure(LOADER_NO_THREAD);
        return -1;
    }
    gLoaderThreadRunning = true;
    return 0;
}

int32_t LoaderInterfaceInit(int32_t policy, int32_t priority) { return LoaderInit(policy, priority); }

int32_t LoaderInterfaceShutDown() { return LoaderShutDown(); }

// Each tile takes one entry out of the cache list of the given size: a match goes straight to the
// out-queue, otherwise the entry at the back is given a new key and queued for loading. Tiles that
// find the list empty are skipped, so two cached entries and three tiles give a posted count of 2.
// The entries array is filled without gaps and need not line up with tiles.
void LoaderInterfacePostReq(int32_t tileRequests, const int32_t* tiles, int32_t count, TileTxtCacheEntry** entries,
                            int32_t* posted, int32_t level, int32_t size, int32_t reuse)
{
    *posted = 0;
    Locked lock;
    TileTxtCache* cache = TileTxtCache_OfSize(size);
    if (cache == nullptr) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t tile = tiles[i];
        const int32_t type = TypeOf(tile);
        TileTxtCacheEntry* entry = reuse ? TxtList_Find(&cache->list, tile, level, type) : nullptr;
        if (entry != nullptr) {
            TxtList_Unlink(&cache->list, entry);
            TxtList_PushFront(OutQueue(tileRequests), entry);
            // The texture is already there, but a tile request also wants the tile itself, which
            // is loaded here on the caller's thread.
            if (tileRequests) {
                LoadTile(tile);
            }
        } else {
            entry = TxtList_PopBack(&cache->list);
            if (entry == nullptr) {
                continue;
            }
            entry->tile = tile;
            entry->level = level;
            entry->type = type;
            entry->status = 0;
            entry->busy = 0;
            TxtList_PushFront(InQueue(tileRequests), entry);
            // Posted after the entry is queued, one count for each entry, so a woken loader finds
            // its work.
            sem_post(&gLoaderInSem);
        }
        if (entries != nullptr) {
            entries[*posted] = entry;
        }
        ++*posted;
    }
}

// Looks for the request in the order it travels: waiting, loading, finished. A queued or finished
// entry is unlinked and passes to the caller; a busy or unknown one leaves the entry pointer null.
int32_t LoaderInterfaceFetch(int32_t tileRequests, int32_t tile, int32_t level, TileTxtCacheEntry** entry)
{
    *entry = nullptr;
    Locked lock;
    // The in-queue is searched whatever the semaphore says: the loader may
    // have taken a count and not yet its entry.
    TxtList* in = InQueue(tileRequests);
    if (TileTxtCacheEntry* queued = TxtList_Find(in, tile, level, -1)) {
        TxtList_Unlink(in, queued);
        // Its count, if one is left; a wake-up without work is harmless.
        sem_trywait(&gLoaderInSem);
        *entry = queued;
        return LOADER_QUEUED;
    }
    if (gLoaderLoadingItem != nullptr && (gTileLoading != 0) == (tileRequests != 0) &&
        gLoaderLoadingItem->tile == tile && gLoaderLoadingItem->level == level) {
        return LOADER_BUSY;
    }
    TxtList* out = OutQueue(tileRequests);
    if (TileTxtCacheEntry* finished = TxtList_Find(out, tile, level, -1)) {
        TxtList_Unlink(out, finished);
        *entry = finished;
        return LOADER_FINISHED;
    }
    LoaderPrint(1, "LoaderInterfaceFetch error: scrambled!");
    return LOADER_UNKNOWN;
}

// Takes finished entries oldest first and does not wait for more. With five finished and a max of
// 3 it returns three; a max of zero or less gives none.
void LoaderInterfaceGetTxt(int32_t tileRequests, TileTxtCacheEntry** entries, int32_t max, int32_t* count)
{
    Locked lock;
    TxtList* out = OutQueue(tileRequests);
    const int32_t n = out->count < max ? out->count : (max > 0 ? max : 0);
    *count = n;
    for (int32_t i = 0; i < n; ++i) {
        entries[i] = TxtList_PopBack(out);
    }
}

// A snapshot: the loader may move on as soon as the lock is released. The result is -1 when it is
// idle or busy with a plain texture.
int32_t Loader_GetTileUnderLoading()
{
    Locked lock;
    return gLoaderLoadingItem != nullptr && gTileLoading ? gLoaderLoadingItem->tile : -1;
}

int32_t Loader_GetTextureUnderLoading()
{
    Locked lock;
    return gLoaderLoadingItem != nullptr && !gTileLoading ? gLoaderLoadingItem->tile : -1;
}

void LoderInterfacePrintQueues() {}

namespace {

// The file texture by USE_TPG: a container region, else JPEG then JPEG 2000.
bool LoadFileTexture(TileTxtCacheEntry* entry)
{
    return (gTileResMgr.useTpg ? LoadExternalTxt_TPG(entry) : LoadExternalTxt_JPX(entry)) == 0;
}

// An embedded texture is read only if its tile is already loaded (status 1); a file texture does
// not depend on the tile's status.
void LoadTexture(TileTxtCacheEntry* entry)
{
    if (entry->type == TXT_TYPE_EMBEDDED) {
        entry->status = GetTileStatus(entry->tile) == 1 && LoadEmbeddedTxt(entry) == 0 ? TXT_STATUS_LOADED
                                                                                      : TXT_STATUS_FAILED;
    } else {
        entry->status = LoadFileTexture(entry) ? TXT_STATUS_LOADED : TXT_STATUS_MISSING;
    }
}

// Loads the tile, then its texture. A file texture that cannot be loaded is replaced by the
// embedded one, and the entry's type changes with it.
void LoadTileRequest(TileTxtCacheEntry* entry)
{
    const int32_t tile = entry->tile;
    const int before = GetTileStatus(tile);
    if (before == 1) {
        LoaderPrint(0, "LoaderDoLoad tile already loaded\n");
    }
    if (!LoadTile(tile)) {
        LoaderPrint(1, "LoaderDoLoad ERR3D_CANT_LOAD_TILE\n");
        entry->status = TXT_STATUS_FAILED;
        return;
    }
    LoaderReportLoaded(tile);
    if (entry->type == TXT_TYPE_EMBEDDED) {
        if (LoadEmbeddedTxt(entry) == 0) {
            entry->status = TXT_STATUS_LOADED;
            return;
        }
        entry->status = TXT_STATUS_FAILED;
    } else {
        if (LoadFileTexture(entry)) {
            entry->status = TXT_STATUS_LOADED;
            return;
        }
        if (tile >= 0 && tile < TRM_TILE_INDEXES) {
            // Recorded for the tile, so that TypeOf gives later requests the embedded type and the
            // file is not tried again.
            gTileResMgr.highestLevel[tile] = 2;
            gTileResMgr.tileTextureType[tile] = TXT_TYPE_EMBEDDED;
        }
        if (LoadEmbeddedTxt(entry) == 0) {
            entry->type = TXT_TYPE_EMBEDDED;
            entry->status = TXT_STATUS_LOADED;
            return;
        }
        entry->status = TXT_STATUS_MISSING;
    }
    // Reached only when no texture was obtained. A tile that was already loaded before this
    // request stays; one whose status was 0 is given back.
    if (before == 0) {
        ReleaseTile(tile);
    }
}

} // namespace

namespace {

void WaitForRequest()
{
    // A signal can interrupt the wait without a request having arrived, so it is resumed.
    while (sem_wait(&gLoaderInSem) != 0 && errno == EINTR) {
    }
}

// Takes the oldest request, tiles first, and loads it.
void TakeAndLoad()
{
    TileTxtCacheEntry* entry = nullptr;
    int32_t tileRequest = 0;
    {
        Locked lock;
        entry = TxtList_PopBack(&gLoaderQueues.tileIn);
        tileRequest = entry != nullptr ? 1 : 0;
        if (entry == nullptr) {
            entry = TxtList_PopBack(&gLoaderQueues.textureIn);
        }
        // Set under the same lock as the removal from the queue, so LoaderInterfaceFetch finds the
        // entry either queued or loading and not in between.
        gLoaderLoadingItem = entry;
        gTileLoading = tileRequest;
    }
    // A count can outlive its entry when LoaderInterfaceFetch withdrew the request; the wake-up
    // then ends here.
    if (entry == nullptr) {
        return;
    }
    if (tileRequest) {
        LoadTileRequest(entry);
    } else {
        LoadTexture(entry);
    }
    // Clearing the loading item and queueing the result under one lock closes the same gap at the
    // end of the load.
    Locked lock;
    gLoaderLoadingItem = nullptr;
    gTileLoading = 0;
    TxtList_PushFront(OutQueue(tileRequest), entry);
}

} // namespace

// One round of the thread's work for a direct caller; it blocks until a request is posted.
void LoaderDoLoad()
{
    WaitForRequest();
    TakeAndLoad();
}

// Cancellation reaches the thread only while it waits for a request, so a
// kill never leaves the loader's or the terrain library's locks held.
void* LoaderThreadFunc(void*)
{
    int previous = 0;
    for (;;) {
        pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &previous);
        WaitForRequest();
        pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previous);
        TakeAndLoad();
    }
    return nullptr;
}
