// Screen-error refinement of a tile's triangle trees: each node is split
// while its error, seen from the terrain camera, is too large, and written
// whole when it is far, outside the view or accurate enough. The output is
// a plain triangle list or vertices with indices that reuse the previous
// triangle's vertices; one sub-square of the tile can be selected instead,
// and filled with its grid where the tree ends above it.
//
// Vertices are three int32: x, y in tree coordinates (node units x 8, that
// is 1/8 grid cell) and the height; attributes one int16 and water levels
// one int32 per vertex.
#pragma once

#include "terrain/dam/dam_tree.h"

#include <cstdint>

// Where a walk writes; every write moves the pointers on and takes its
// room from the capacities. indices and indexCapacity belong to the
// indexed form.
struct DamMeshOutput {
    int32_t* vertices;
    int16_t* attributes;  // or null
    int32_t* water;       // or null
    int32_t capacity;     // vertices
    int32_t* indices;
    int32_t indexCapacity;
};

// What a walk refines for: the sub-square (depth a of a 2^a x 2^a
// division, column x, row y; a = 0 the whole tree), the camera position
// (x, y in tile units, z in height units), the screen error (x 8) and the
// error constant K.
struct DamRefineRequest {
    int32_t depth;
    int32_t x;
    int32_t y;
    int32_t camera[3];
    int32_t screenError;
    int32_t errorConstant;
};

// Counters of the indexed form over both trees of a tile (the caller
// resets them), the vertex cache (the previous triangle's corners, most
// recent first: x, y in tree coordinates and the vertex number), the zero
// corner of the sub-square selection and its quadrant table.
extern int32_t DamNode_sVertexCount;
extern int32_t DamNode_sIdxCount;
extern int32_t DamNode_sVertexCache[3][3];
extern int32_t DamNode_sVertexCacheDim;
extern int32_t DamNode_sIdxCacheEnd;
extern int32_t DamNode_sZeroCorner;
extern const int32_t DamNode_sAngCoord[4];

// Counters and vertex cache emptied, for a new tile.
void DamNode_ResetCounters();

// The vertices written; 0 when the tree is empty, the capacity is 0 or the
// root block cannot be had.
int32_t DamTree_RefineTreeScreen(DamTree* tree, const DamRefineRequest* request, int32_t* vertices,
                                 int16_t* attributes, int32_t* water, int32_t capacity);
// The new vertices written; the indices count from the first vertex of the
// refinement (DamNode_sVertexCount).
int32_t DamTree_RefineTreeScreenIdx(DamTree* tree, const DamRefineRequest* request, int32_t* vertices,
                                    int16_t* attributes, int32_t* water, int32_t capacity, int32_t* indices,
                                    int32_t indexCapacity);

// The walk below a node set up on the tree's stack (depth: the sub-square
// levels still to select).
int32_t DamNode_RefineBlockNodeScreen(DamNode* node, const DamRefineRequest* request, int32_t depth,
                                      DamMeshOutput* out);
int32_t DamNode_RefineBlockNodeScreenIdx(DamNode* node, const DamRefineRequest* request, int32_t depth,
                                         DamMeshOutput* out);
// One half of the node (side 0 left, 1 right).
int32_t DamNode_GetSubVertices(const DamNode* node, int32_t side, DamMeshOutput* out);
int32_t DamNode_GetSubVerticesIdx(const DamNode* node, int32_t side, DamMeshOutput* out);
// The grid triangles of the sub-square (x, y) inside the leaf's half on
// the side, `levels` sub-square levels left below the node.
int32_t DamNode_GetQuadVertices(const DamNode* node, int32_t side, int32_t levels, int32_t x, int32_t y,
                                DamMeshOutput* out);
int32_t DamNode_GetQuadVerticesIdx(const DamNode* node, int32_t side, int32_t levels, int32_t x, int32_t y,
                                   DamMeshOutput* out);

// A right triangle with legs along x and y: the right-angle corner and the
// ends of its x and y legs, in node units, with heights, water levels and
// attributes.
struct DamRightTriangle {
    int32_t x[3];  // T0, Tx, Ty
    int32_t y[3];
    int32_t z[3];
    int32_t water[3];
    uint16_t attr[3];
};
// The grid triangle (corners in node units) written when it lies inside
// the right triangle, its heights, water levels and attributes
// interpolated; 3 (or the new vertices), else 0.
int32_t DamNode_AddTriangleToBuffers(const int32_t gx[3], const int32_t gy[3], const DamRightTriangle* triangle,
                                     DamMeshOutput* out);
int32_t DamNode_AddTriangleToBuffersIdx(const int32_t gx[3], const int32_t gy[3],
                                        const DamRightTriangle* triangle, DamMeshOutput* out);

// The attribute between two: low 7 bits and the 9-bit angle averaged part
// by part, the angle the short way round.
uint16_t DamNode_AverageAttribute(uint16_t a, uint16_t b);
