// Image toolkit: any rectangle of a JPEG, JPEG 2000 or TPG photo drawn,
// scaled, into a rectangle of an RGB565 image, decoded at the coarsest
// reduction the resampling threshold allows and through caches of decoded
// tiles, one cache a tile size. Callers serialise it with FED_SEM; the
// readers also hold the toolkit's own file lock, which iitForceFileClose
// takes when the card goes away. Results are the codes of image_status.h.
#pragma once

#include "terrain/image/itl.h"

#include <cstdint>

// A photo's size: width, height, bytes a pixel (the component count), and
// for TPG the tile size, tiles across and down.
struct iitImageInfo {
    int32_t width;
    int32_t height;
    int32_t bytesPerPixel;
    int32_t tileSize;
    int32_t tilesAcross;
    int32_t tilesDown;
};

// The reduction s = 2^L and the remaining horizontal and vertical scale.
struct iitScale {
    int32_t factor;
    int32_t level;
    float scaleX;
    float scaleY;
};

constexpr int IIT_NAME_BYTES = 260;

// A decoded tile of C x C RGB565 pixels keyed by file name and origin (in
// the pixel space it was decoded in); an empty name marks the entry free.
struct iitCacheEntry {
    iitCacheEntry* previous;
    iitCacheEntry* next;
    itlImage image;
    char name[IIT_NAME_BYTES];
    int32_t tileX;
    int32_t tileY;
};

// The entries of one tile size in one list between the sentinels, most
// recently used first, entries in use before free ones.
struct iitTileCache {
    int32_t tileSize;
    iitCacheEntry* entries;
    int32_t count;
    iitCacheEntry head;
    iitCacheEntry tail;
};

// File types.
constexpr int IIT_TYPE_UNKNOWN = 0;
constexpr int IIT_TYPE_JPEG = 1;
constexpr int IIT_TYPE_JP2 = 2;
constexpr int IIT_TYPE_TPG = 3;

constexpr int32_t IIT_MAX_ENTRIES = 1000;

// The work buffer, the caches in creation order, the sampling method and
// the resampling threshold (stored halved).
extern uint8_t* gIITLoadBuffer;
extern int32_t gIITLoadBufferSize;
extern iitTileCache* gTileCacheArr;
extern int32_t gTileCacheArrCount;
extern int32_t gIITInterpMethod;
extern float gIITResamplingThresh;
// Decodes the readers have made (whole JPEG files, JPEG 2000 and TPG
// regions and tiles): what the caches save shows in it.
extern int32_t gIITDecodeCount;

int32_t iitInitToolkit(int32_t loadBufferSize, int32_t cacheCount, const int32_t tileSizes[],
                       const int32_t entryCounts[]);
void iitShutdown();
int iitForceFileClose();
int32_t iitEmptyCache(int32_t tileSize);
int32_t iitResizeCache(int32_t tileSize, int32_t entryCount);
float iitSetResamplingThreshold(float threshold);
int32_t iitSetInterpolationMethod(int32_t method);
int32_t iitReadImage(const char* path, itlImage* destination, const itlRect* sourceRect,
                     const itlRect* destinationRect);
int32_t iitGetImageInfo(const char* path, iitImageInfo* info);
// A new width x height x bytes image holding the source rectangle, or none.
itlImage* iitGetImage(const char* path, const itlRect* sourceRect, int32_t width, int32_t height,
                      int32_t bytesPerPixel);
int TypeFromExtension(const char* name);

int32_t InitTileCaches(const int32_t tileSizes[], const int32_t entryCounts[], int32_t count);
int32_t InitTileCache(iitTileCache* cache, int32_t tileSize, int32_t entryCount);
int32_t ResizeCache(iitTileCache* cache, int32_t entryCount);
void ReleaseTileCache(iitTileCache* cache);
void ReleaseAllTileCaches();
void EmptyCache(iitTileCache* cache);
void BubbleSort(int32_t values[], int32_t companion[], int32_t count);
int CheckCacheImages(const char* name, const itlRect* rect, const iitTileCache* cache);

// Cache list operations shared by the readers.
iitCacheEntry* iit_FindEntry(const iitTileCache* cache, const char* name, int32_t x, int32_t y);
void iit_Unlink(iitCacheEntry* entry);
void iit_PushFront(iitTileCache* cache, iitCacheEntry* entry);
void iit_PushBack(iitTileCache* cache, iitCacheEntry* entry);
// The least recently used entry, taken out of the list; none when empty.
iitCacheEntry* iit_TakeLeastRecent(iitTileCache* cache);
iitTileCache* iit_CacheOfSize(int32_t tileSize);

// Information a region reader plans with: size, components, tiled flag and
// square tile size (0: none).
struct iitSourceInfo {
    int32_t width;
    int32_t height;
    int32_t components;
    int32_t tileSize;
};

// Scale planning: the scale, the cache of tile size T >> L (none when no
// cache fits or the source has no square tiles) and the source rectangle
// widened to whole tiles.
void GetCacheAndBounds(const iitSourceInfo* info, const itlRect* sourceRect, const itlRect* destinationRect,
                       iitTileCache** cache, iitScale* scale, itlRect* bounds);
void Tpg_GetCacheAndBounds(const iitSourceInfo* info, const itlRect* sourceRect, const itlRect* destinationRect,
                           iitTileCache** cache, iitScale* scale, itlRect* bounds);

// Tile fetch at the reduced scale: the entry's image, or none with the
// status (0 and none: a TPG tile without data).
int32_t LoadJP2Tile(iitTileCache* cache, const char* name, const iitSourceInfo* info, const iitScale* scale,
                    const itlRect* tile, itlImage** image);
int32_t LoadTpgTile(iitTileCache* cache, const char* name, const iitSourceInfo* info, const iitScale* scale,
                    const itlRect* tile, itlImage** image);

int32_t CopyImageToCache(iitTileCache* cache, const char* name, const itlImage* image);
int32_t CopyImageFromCache(const iitTileCache* cache, const char* name, itlImage* destination,
                           const itlRect* sourceRect, const itlRect* destinationRect);

int32_t ReadJPGImage(const char* path, itlImage* destination, itlRect* sourceRect, itlRect* destinationRect);
int32_t ReadJP2Image(const char* path, itlImage* destination, itlRect* sourceRect, itlRect* destinationRect);
int32_t ReadTpgImage(const char* path, itlImage* destination, itlRect* sourceRect, itlRect* destinationRect);
