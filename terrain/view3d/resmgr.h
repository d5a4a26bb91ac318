// The tile resource manager: the square request area that follows the
// point ahead of the camera on a coarse grid, the tiles requested from the
// loader (nearest first), the world the refiner meshes, the releases the
// refiner consents to, and the texture level of every tile in the world.
// World units are 1/8 m, (east, north) from the dataset origin.
#pragma once

#include "terrain/view3d/txtcache.h"

#include <pthread.h>

#include <cstdint>

constexpr int32_t TRM_MAX_TILES = 80;
constexpr int32_t TRM_TILE_INDEXES = 16384;
constexpr int32_t TRM_LEVELS = 5;
constexpr int32_t TRM_MAX_LOADED_TEXTURES = 80;
constexpr size_t TRM_PATH_SIZE = 260;
constexpr size_t TRM_NAME_SIZE = 128;

struct TileResMgrRecord {
    int32_t positionX, positionY;
    int32_t centreX, centreY;
    int32_t alignedX, alignedY;
    int32_t tileStep;
    int32_t recentreDistance;
    int32_t halfRange;
    int32_t updatePending;

    int32_t visibleCount;
    int32_t visible[TRM_MAX_TILES];
    uint8_t isVisible[TRM_TILE_INDEXES];
    int32_t loadingCount;
    int32_t loading[TRM_MAX_TILES];
    uint8_t isLoading[TRM_TILE_INDEXES];
    int32_t worldCount;
    int32_t world[TRM_MAX_TILES];
    TileTxtCacheEntry* worldEntry[TRM_TILE_INDEXES];
    pthread_mutex_t worldMutex;
    int32_t releaseCount;
    int32_t release[TRM_MAX_TILES];
    TileTxtCacheEntry* releaseEntry[TRM_TILE_INDEXES];
    pthread_mutex_t releaseMutex;
    int32_t textureQueueCount;
    TileTxtCacheEntry* textureQueue[TRM_TILE_INDEXES];

    uint8_t highestLevel[TRM_TILE_INDEXES];
    uint8_t tileTextureType[TRM_TILE_INDEXES];
    int32_t metresPerPixel[TRM_LEVELS];
    int32_t levelSize[TRM_LEVELS];
    int32_t levelCount;
    int32_t embeddedTextureMode;  // 0, or 3 with the height colour map
    int32_t useTpg;
    int32_t textureType;          // TXT_TYPE_*
    int32_t texturesInFolders;

    char textureDir[TRM_PATH_SIZE];
    char extension[4];
    char levelNames[TRM_LEVELS][TRM_NAME_SIZE];  // 0 and 1 both RES1

    int32_t eastMax, eastMin, northMax, northMin;  // metres
};

extern TileResMgrRecord gTileResMgr;

void TileResMgr_Init(int32_t tileStep, int32_t recentreDistance, int32_t halfRange, const char* textureDir,
                     const char* extension, int32_t texturesInFolders, int32_t levels, const char* const* levelNames,
                     int32_t useTpg);
void TileResMgr_Destroy();
void TileResMgr_AlignToDataset();
int32_t TileResMgr_UpdatePosition(int32_t x, int32_t y);
void TileResMgr_CalcResCenter(int32_t x, int32_t y);
void TileResMgr_UpdateTiles();
int32_t TileResMgr_ProcessLoadedTiles();
void TileResMgr_EmptyLoadTileQueue();
void TileResMgr_EmptyLoadTextureQueue();
void TileResMgr_Reset();
int32_t TileResMgr_SetTextureType(int32_t type);
void TileResMgr_SortTiles(int32_t* tiles, int32_t count, int32_t useFrustum, int32_t* visibleCount,
                          int32_t recordBounds);
int32_t TileResMgr_RemoveTileFromWorld(int32_t tile);
int32_t TileResMgr_RemoveTileFromLoading(int32_t tile);
void TileResMgr_DoReleaseTiles();
void TileResMgr_AddReleaseReq(int32_t tile, TileTxtCacheEntry* entry);
int32_t TileResMgr_EraseReleaseReq(int32_t tile);
void TileResMgr_RemoveAllTiles();

// Texture levels (txtresmgr).
int32_t TileResMtr_TxtResFromDistance(int32_t tile, int32_t level);
void TileResMgr_UpdateTextures();
void TileResMgr_HandleResolutionIncrease(int32_t tile, int32_t level);
void TileResMgr_HandleResolutionDecrease(int32_t tile, int32_t level);
// The finished textures taken from the loader (at most 80).
int32_t TileResMgr_ProcessLoadedTextures();
// 1 with the name in `name` (TRM_PATH_SIZE bytes), else 0.
int32_t TileResMgr_GetTextureFileName(int32_t tile, int32_t level, char* name);
// The same for the tile's container, with its rectangle there.
int32_t TileResMgr_GetTpgFileName(int32_t tile, int32_t level, char* name, int32_t* x, int32_t* y, int32_t* width,
                                  int32_t* height);
