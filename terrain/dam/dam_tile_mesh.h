// The tile layer of the meshes (CDamTile): the camera in the tile's frame,
// the error constant, the refinement of one or both trees into float or
// fixed vertices with water depths and texture coordinates, sub-tile
// indices, and point queries. Tree coordinates are 1/8 grid cell from the
// tile's origin corner, so a tile of grid size N spans 0 to (N - 1) x 8.
#pragma once

#include "terrain/dam/dam_tile.h"

#include <cstdint>

// Where the strip forms put their indices.
struct DamIndexOutput {
    int32_t* indices;
    int32_t capacity;
    int32_t* count;  // indices produced
};

// The sub-square a rectangle (fixed x0, y0, x1) covers: 1 with level,
// column and row; 0 for an empty rectangle or one wider than the tile.
int DamTile_GetSubTileIndices(const DamTile* tile, int32_t x0, int32_t y0, int32_t x1, int32_t* level,
                              int32_t* column, int32_t* row);
// Height and water depth at a point: frame 1 dataset-fixed, 2 tile-relative
// fixed, 3 tree coordinates; any other frame 0. The lookup's result.
int DamTile_GetMeshValue(DamTile* tile, int32_t x, int32_t y, int32_t frame, int32_t* height, int32_t* waterDepth,
                         int32_t level);
// The triangle under a tree-coordinate point as 16 floats: corners (grid
// cells), the edges 1-0, 2-1, 0-2, then minimum x, y and maximum x, y; 0
// when neither tree holds the point.
int DamTile_GetFace2D(DamTile* tile, int32_t x, int32_t y, float* face);

// The refinement for the terrain camera, the whole tile (rect null) or the
// sub-square a rectangle covers (x0, y0, x1, y1; the float forms in
// dataset doubles, the fixed forms in fixed values); mode 1 makes texture
// coordinates relative to that sub-square. Water and texture coordinates
// are left out when null. The vertex count; 0 for a rectangle that covers
// no sub-square of the tile.
//
// Float forms: x, y, height x exaggeration in metres; texture coordinates
// 0 to 1. Fixed forms: (x, height x exaggeration, -y) in 1/8 m; texture
// coordinates 0 to 65535.
int32_t DamTile_RefineTileStrip(DamTile* tile, const double* rect, float* vertices, float* water, float* texCoords,
                                int32_t mode, int32_t capacity, const DamIndexOutput* indices);
int32_t DamTile_RefineTileMesh(DamTile* tile, const double* rect, float* vertices, float* water, float* texCoords,
                               int32_t mode, int32_t capacity);
int32_t DamTile_RefineTileStrip_Fix(DamTile* tile, const int32_t* rect, int32_t* vertices, int32_t* water,
                                    int32_t* texCoords, int32_t mode, int32_t capacity, const DamIndexOutput* indices);
int32_t DamTile_RefineTileMesh_Fix(DamTile* tile, const int32_t* rect, int32_t* vertices, int32_t* water,
                                   int32_t* texCoords, int32_t mode, int32_t capacity);
