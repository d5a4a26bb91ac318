// The tile and texture loader: requests posted by the tile resource
// manager travel as cache entries through four queues (tile and texture
// requests in, tile and texture results out) to the loader thread, which
// loads the tile into the terrain library and fills the entry's texture.
// Queues take in at the front and give out at the back; every queue
// operation runs under gLoaderMutex, decoding outside it.
#pragma once

#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/txtcache.h"

#include <pthread.h>
#include <semaphore.h>

#include <cstdint>

// The outdoor loader's image buffer: a decoded 24-bit image of at most
// 1024 x 1024.
constexpr int32_t LOADER_BUFFER_BYTES = 0x300000;

// Fetch results.
constexpr int32_t LOADER_BUSY = 1;       // being loaded: ask again later
constexpr int32_t LOADER_FINISHED = 2;   // returned from the results
constexpr int32_t LOADER_QUEUED = 3;     // returned before loading
constexpr int32_t LOADER_UNKNOWN = 4;

// Texture source failures.
constexpr int32_t LOADER_CANT_LOAD_TXT = -7;
constexpr int32_t LOADER_UNKNOWN_TILE = -11;
constexpr int32_t LOADER_UNLOADED_TILE = -12;
constexpr int32_t LOADER_UNEXPECTED = -13;
constexpr int32_t LOADER_NO_RGB_TXT = -14;

struct LoaderQueues {
    TxtList tileIn;
    TxtList textureIn;
    TxtList tileOut;
    TxtList textureOut;
};

extern pthread_t gLoaderThread;
extern pthread_mutex_t gLoaderMutex;
extern sem_t gLoaderInSem;
extern LoaderQueues gLoaderQueues;
extern TileTxtCacheEntry* gLoaderLoadingItem;
extern int32_t gTileLoading;
// The buffer every decode of the loader stays inside, and its size: the
// outdoor program's static one of LOADER_BUFFER_BYTES, or the road
// program's work buffer in its texture block (none while no block is laid
// out, and every decode is refused).
extern uint8_t* gLoaderBuffer;
extern int32_t gLoaderBufferBytes;

// Creates the semaphore and mutex, empties the queues and starts the loader
// thread with that policy and priority: 0 or -1.
int32_t LoaderInterfaceInit(int32_t policy, int32_t priority);
int32_t LoaderInit(int32_t policy, int32_t priority);
// Stops the loader thread, the build's: outdoors 0 or -8; in the road
// program it waits for the thread's end too, 0 or -1.
int32_t LoaderInterfaceShutDown();
int32_t LoaderShutDown();
extern bool gLoaderThreadRunning;

// The loader's texts, the build's (loader_thread_*.cpp): outdoors the
// standard output (a loaded tile on the error output, no text for a failed
// start), in the road program its log entry with the level (0 information,
// 1 error).
constexpr int32_t LOADER_NO_SEMAPHORE = 0;
constexpr int32_t LOADER_NO_THREAD = 1;
void LoaderPrint(int32_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LoaderReportLoaded(int32_t tile);
void LoaderReportInitFailure(int32_t step);
// Empties the queues without a thread: the state a started loader has
// before its thread runs (the threads' tests drive LoaderDoLoad themselves).
void LoaderResetQueues();

// Posts a request for each tile with an entry of the cache of that texture
// size, reusing a cached entry of the same tile, type and level when
// allowed; the entries accepted go to `entries` (if given), their number
// to `posted`.
void LoaderInterfacePostReq(int32_t tileRequests, const int32_t* tiles, int32_t count, TileTxtCacheEntry** entries,
                            int32_t* posted, int32_t level, int32_t size, int32_t reuse);
// Takes one request back: LOADER_BUSY, LOADER_FINISHED, LOADER_QUEUED or
// LOADER_UNKNOWN ("scrambled").
int32_t LoaderInterfaceFetch(int32_t tileRequests, int32_t tile, int32_t level, TileTxtCacheEntry** entry);
// Up to `max` finished entries, oldest first.
void LoaderInterfaceGetTxt(int32_t tileRequests, TileTxtCacheEntry** entries, int32_t max, int32_t* count);
int32_t Loader_GetTileUnderLoading();
int32_t Loader_GetTextureUnderLoading();
void LoderInterfacePrintQueues();

// One pass of the loader thread: waits for a request, loads it, puts the
// entry in its result queue.
void LoaderDoLoad();
void* LoaderThreadFunc(void* unused);

// Texture sources into the entry's pixels: 0 or a negative code.
int32_t LoadEmbeddedTxt(TileTxtCacheEntry* entry);
int32_t LoadExternalTxt_TPG(TileTxtCacheEntry* entry);
int32_t LoadExternalTxt_JPX(TileTxtCacheEntry* entry);
int32_t LoadExternalTxt(TileTxtCacheEntry* entry);
// A 24-bit image decoded into image (pixels: the loader buffer, width its
// room): the image takes the decoded size.
int32_t Loader_LoadJp2Texture(const char* path, DamImage* image);
int32_t Loader_LoadJpgTexture(const char* path, DamImage* image);
void MarkTexture(TileTxtCacheEntry* entry, uint16_t colour);
