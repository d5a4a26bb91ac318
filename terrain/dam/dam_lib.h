// The terrain dataset library's interface (DamLib) for the 3D view and the
// chart's contour drawing: start and shutdown, the dataset, coordinate
// frames, tile queries, the block cache, the camera, heights, meshes,
// textures and the height colour map, over one manager, one camera and one
// block cache.
//
// Two locks guard it, both with priority inheritance: the library lock
// (tiles, blocks, the manager and the camera), held by every entry point
// that touches them, and the codec lock (the load buffer, the decoders,
// the validity staging buffer and the colour map). A texture decode holds
// only the codec lock, so it never holds up a height query; no thread
// takes the library lock while it holds the codec lock.
#pragma once

#include "chart/chart_neighbours.h"
#include "terrain/dam/dam_contour.h"
#include "terrain/dam/dam_tile.h"
#include "terrain/dam/dam_tile_texture.h"
#include "terrain/dam/dam_txtlink.h"

#include <cstdint>

// ---- Life cycle ----
// 0 for more than 32766 blocks, a second start, or a cache or load buffer
// that cannot be had (everything undone); else the load buffer's result.
int InitDamLib(int32_t loadBufferSize, uint8_t* loadBuffer, int32_t blockCount, int32_t blockSize,
               uint8_t* blockBuffer);
void ShutDownDamLib();
int DamLibIsInitialised();

// ---- Dataset ----
int OpenDataset(const char* path);
int DatasetIsOpen();
void CloseDataset();
void SetDataPath(const char* path);
void GetDataPath(char* path);  // 260 bytes
int GetDatasetFormatInfo(int32_t kind);
void GetDatasetOrigin(double* x, double* y);
void GetDatasetMinMaxZ(double* min, double* max);
double GetDatasetResolution();
// Rectangles: x minimum, y minimum, x maximum, y maximum.
void GetDatasetExtents(double* rect);
int ReadDatasetExtents(const char* path, double* rect);
int32_t GetDatasetTileNum();
int32_t GetTileNum();
int32_t GetTilesInRect(const double* rect, int32_t mode, int32_t* list, int32_t max);

// ---- Coordinate frames, in place ----
void WorldToDataset(double* x, double* y);
void DatasetToWorld(double* x, double* y);
void DatasetToW3D(double* x, double* y);
void W3DToDataset(double* x, double* y);
void WorldToW3D(double* x, double* y);
void W3DToWorld(double* x, double* y);

// ---- Tile queries: an index out of range gives -1 or 0 as listed ----
int GetTileStatus(int32_t tile);                                     // -1
int GetTileExtents(int32_t tile, double* rect);                      // 0
int GetTileExtents_Fix(int32_t tile, int32_t* rect);                 // 0
int GetTileMinMaxZ(int32_t tile, double* min, double* max);          // 0
int GetTileMinMaxZ_Fix(int32_t tile, int32_t* min, int32_t* max);    // 0
int32_t GetTileGridSize(int32_t tile);                               // 0
double GetTileGridStep(int32_t tile);                                // 0
int32_t GetTileDataSize(int32_t tile);                               // 0
int32_t GetTileStageNum(int32_t tile);                               // -1
int32_t GetTileLoadedStages(int32_t tile);                           // -1
int32_t GetTileLoadedBlocks(int32_t tile);                           // -1
int32_t GetTileBlocks(int32_t tile);                                 // -1
int32_t DiscardAllTileBlocks(int32_t tile);                          // -1
int LoadTile(int32_t tile);                                          // 0
int LoadTileStage(int32_t tile, int32_t stage);                      // 0
int GetTileFileName(int32_t tile, char* name);                       // 0
int GetTileName(int32_t tile, char* name);                           // 0
int GetHMapMinMax(int32_t tile, float* min, float* max);             // 0
int GetValidityMap(int32_t tile, DamImage* image);                   // 0
int TileHasInvalidPoints(int32_t tile);                              // 0
int32_t GetTileTexture(int32_t tile);                                // 0
int SetTileTexture(int32_t tile, int32_t handle);                    // 0
int GetTextureInfo(int32_t tile, int32_t kind, DamTextureInfo* info); // 0
int ReadTexture(int32_t tile, int32_t kind, DamImage* image);        // 0
int ReleaseTile(int32_t tile);
int ReleaseTileStage(int32_t tile, int32_t stage);
// Loaded tiles in index order, at most max written; the loaded count.
int32_t GetLoadedTiles(int32_t* list, int32_t max);

// ---- Block cache ----
int32_t GetLoadedBlocks();
// By how much the listed count fell.
int32_t DiscardUnusedBlocks(int32_t count);
void BeginNewRefinement();
DamBlockLoader SetLoadBlockCallback(DamBlockLoader loader);

// ---- Camera and view ----
void SetCameraPos_Fix(int32_t x, int32_t y, int32_t z);
void GetCameraPos_Fix(int32_t* x, int32_t* y, int32_t* z);
void SetCameraPos(float x, float y, float z);
void GetCameraPos(float* x, float* y, float* z);
void SetCameraViewDirection(float a, float b, float c);
void GetCameraViewDirection(float* x, float* y, float* z);
void SetLightDir(float a, float b, float c);
void SetVerticalExageration(float e);
float GetVerticalExageration();
void SetScreenError(float e);
float GetScreenError();
void SetFieldOfViewParams(float horizontal, float vertical, int32_t width);
int32_t GetTilesInViewFrustum(float range, int32_t* list, int32_t max);
int TileIsInViewFrustum(int32_t tile, float range);

// ---- Heights ----
// Frame 0 world, 1 dataset, 3 W3D; -1 for another frame or no tile there;
// 0 (height the largest float) in a tile not loaded.
int GetZValue(double x, double y, int32_t frame, float* height, float* waterDepth, int32_t* tile);
// m points at equal distances along the n-point world polyline and their
// heights: mode 0 floats in metres (-99999.0 for no data), 1 the codes in
// 1/8 m (16777216 for no data), 2 the codes in 16.16 metres (no data kept);
// another mode is taken as 1. The points in world coordinates into outX
// and outY when given. 0, -1 when memory runs out, or the resampling's
// result.
int GetZProfile(const double* xs, const double* ys, int32_t n, int32_t m, int32_t mode, void* heights,
                double* outX, double* outY);
// GetContourLines: chart/chart_neighbours.h.

// ---- Meshes: 0 for a tile out of range or not loaded ----
int32_t RefineTileStrip(int32_t tile, float* vertices, void* unused, float* water, float* texCoords,
                        int32_t capacity, int32_t* indices, int32_t indexCapacity, int32_t* indexCount);
int32_t RefineTileMesh(int32_t tile, float* vertices, void* unused, float* water, float* texCoords,
                       int32_t capacity);
int32_t RefineTileStrip_Fix(int32_t tile, int32_t* vertices, int32_t* water, int32_t* texCoords, int32_t capacity,
                            int32_t* indices, int32_t indexCapacity, int32_t* indexCount);
int32_t RefineTileMesh_Fix(int32_t tile, int32_t* vertices, int32_t* water, int32_t* texCoords, int32_t capacity);
int32_t RefineSubTileStrip(int32_t tile, const double* rect, float* vertices, void* unused, float* water,
                           float* texCoords, int32_t mode, int32_t capacity, int32_t* indices, int32_t indexCapacity,
                           int32_t* indexCount);
int32_t RefineSubTileMesh(int32_t tile, const double* rect, float* vertices, void* unused, float* water,
                          float* texCoords, int32_t mode, int32_t capacity);
int32_t RefineSubTileStrip_Fix(int32_t tile, const int32_t* rect, int32_t* vertices, int32_t* water,
                               int32_t* texCoords, int32_t mode, int32_t capacity, int32_t* indices,
                               int32_t indexCapacity, int32_t* indexCount);
int32_t RefineSubTileMesh_Fix(int32_t tile, const int32_t* rect, int32_t* vertices, int32_t* water,
                              int32_t* texCoords, int32_t mode, int32_t capacity);

// ---- Texture links ----
int OpenTextureLinkFile(const char* path);
void CloseTextureLinkFile();
// The entry's picture stem (17 bytes: terminated at 16) and rectangle; 0
// without a file or an entry.
int GetTextureLink(int32_t tile, int32_t resolution, char* name, int32_t* x, int32_t* y, int32_t* width,
                   int32_t* height);
// The same; with a sub-rectangle (fixed x0, y0, x1, y1) of a loaded tile,
// the part of the entry's rectangle that covers it.
int GetSubTileTextureLink(int32_t tile, int32_t resolution, char* name, const int32_t* subRect, int32_t* x,
                          int32_t* y, int32_t* width, int32_t* height);

// ---- Height colour map ----
int LoadHeightMap(const char* path);
int SetHeightMapBits(const uint8_t* bits);
int SetHeightMap(int32_t count, const float* heights, const uint8_t* colours);
