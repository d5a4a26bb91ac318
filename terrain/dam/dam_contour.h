// Contour lines of a dataset rectangle drawn into a 16-bit image, and
// heights sampled along a polyline: both load the tiles they need, use
// those already loaded and release only what they loaded.
#pragma once

#include "chart/chart_neighbours.h"
#include "terrain/dam/dam_tile.h"
#include "terrain/dam/dataset_mgr.h"

#include <cstdint>

constexpr int32_t DAM_CONTOUR_TILES = 256;
constexpr int32_t DAM_CONTOUR_MESH_VERTICES = 131072;
constexpr int32_t DAM_PROFILE_TILES = 64;
constexpr int32_t DAM_NO_HEIGHT = 1 << 24;
constexpr float DAM_PROFILE_NO_DATA = -99999.0f;

constexpr int32_t DAM_CONTOUR_MISMATCH = -9;
constexpr int32_t DAM_BAND_SIZE = -24;
constexpr int32_t DAM_BAND_DEPTH = -25;

// The fixed-level mesh of both trees within the fixed rectangle clipped to
// the tile: vertices (x, y in grid cells from the tile's origin, z in 1/8
// m); how many, 0 when the clipped rectangle is empty.
int32_t DamTile_GetTileMesh_Fix(DamTile* tile, const int32_t* rect, int32_t errorLimit, int32_t* mesh,
                                int32_t capacity);

// The rectangle in dataset coordinates; the band image is (W + 1) x (H + 1)
// of the line image. 0, -2 (a tile would not load), -9 (the rectangle and
// the image do not match).
int32_t DatasetMgr_GetContourLines(DatasetMgr* mgr, const DamRect* rect, DamImage* lines, int32_t levels,
                                   const float* intervals, const uint16_t* colours, int32_t* mesh,
                                   int32_t meshCapacity, DamImage* bands);

// Height codes (1/8 m, DAM_NO_HEIGHT where there is none) of dataset
// points.
void DatasetMgr_GetZProfile(DatasetMgr* mgr, const double* xs, const double* ys, int32_t count, int32_t* codes);
// Codes from `position` on while the points lie in the tile; the next
// point's index.
int32_t DamTile_GetZProfile(DamTile* tile, const double* xs, const double* ys, int32_t count, int32_t* codes,
                            int32_t position);
