// The triangle trees of a tile (CDamTree, CDamNode): a tile's square split
// on its diagonal into two right triangles, each the root of a tree whose
// nodes split at the midpoint M of their hypotenuse. Nodes are decoded on
// the fly from the tile's blocks into a stack of 25 records; a walk never
// reads outside the block it is in, and a child it cannot reach soundly is
// a missing child.
#pragma once

#include <cstdint>

struct DamTile;
struct DamTree;

constexpr int32_t DAM_NODE_STACK = 25;

// Node coordinates are grid cells from the tile's origin corner; point
// queries take them x 8.
struct DamNode {
    int32_t id;
    DamNode* parent;
    DamTree* tree;
    int32_t scale;
    int32_t mz;     // height of M
    int32_t error;
    int32_t x[3];   // P0 (the right angle), P1, P2 (the hypotenuse)
    int32_t y[3];
    int32_t z[3];
    int32_t water[4];  // M, P0, P1, P2
    uint16_t attr[3];
    int16_t mAttr;
    int32_t mx;
    int32_t my;
    int32_t radius;
    uint8_t flags;
    const uint8_t* childData[2];
    uint16_t level;
    int32_t inherited;
    int32_t childOffset[2];
    int16_t childBlock[2];
    int16_t block;
    const uint8_t* end;  // end of the loaded bytes of the node's block
};

struct DamTree {
    DamTile* tile;
    int16_t reserved;
    int16_t cornerAttr[3];
    uint8_t* data;
    int32_t ownsData;
    int32_t dataSize;
    uint8_t* stageData[16];
    int32_t stageSize[16];
    int32_t blockCount;
    int32_t rootBlock;
    DamNode nodes[DAM_NODE_STACK];
    int32_t depth;
    int32_t zeroCorner;
    // Kept as the tile hands them over: the level count and the vector from
    // the third corner to the second.
    int32_t levels;
    int32_t edgeX;
    int32_t edgeY;
};

// A triangle for the face value: corners in node units, fixed heights and
// water levels.
struct DamFace {
    int32_t x[3];
    int32_t y[3];
    int32_t z[3];
    int32_t water[3];
};

void DamTree_DamTree(DamTree* tree, DamTile* tile, int32_t zeroCorner);
void DamTree_InitDamTree(DamTree* tree);
int DamTree_ReserveTreeData(DamTree* tree, int32_t size, int exact);
int DamTree_ReserveStageData(DamTree* tree, int32_t stage, int32_t size);
void DamTree_ReleaseStage(DamTree* tree, int32_t stage);
void DamTree_ReleaseDamTree(DamTree* tree);
void DamTree_Destructor(DamTree* tree);
// The tile's corners for node 1 (coordinates, fixed heights), their
// attributes, the third-to-second corner vector, the level count, and the
// tree's blocks (count and first block).
void DamTree_SetCorners(DamTree* tree, const int32_t x[3], const int32_t y[3], const int32_t z[3],
                        const uint16_t attr[3], int32_t edgeX, int32_t edgeY, int32_t levels, int32_t blockCount,
                        int32_t firstBlock);
void DamTree_SetWaterLevels(DamTree* tree, const int32_t water[3]);

// Fixed-level mesh: triangles whose error is at most the limit, within the
// bounds (x0, y0, x1, y1 in node units) when given, as (x, y, z) int32
// vertices in node units; the vertices written.
int32_t DamTree_GetTreeMesh(DamTree* tree, const int32_t* bounds, int32_t errorLimit, int32_t* vertices,
                            int32_t capacity);
// Height (and water depth, and the triangle as three (x x 8, y x 8, z)) at
// a point in node units x 8; 1 when the point lies in the tree's triangle
// and its blocks are loaded, else 0.
int DamTree_GetMeshValue(DamTree* tree, int32_t x, int32_t y, int32_t* height, int32_t* waterDepth,
                         int32_t* triangle);

// How a walk meets a child: set up on the next stack node, missing (none
// stored, or stored out of reach: past its block's end, in a block the
// tile does not have, deeper than the stack), or in a block that cannot be
// loaded (no free cache block, a failed load), which ends that subtree.
enum class DamChild { Present, Missing, Unloaded };

// The tile's block made ready for reading (taken from the cache, loaded
// through the tile, moved to the front of the cache's list): its bytes.
DamChild DamTree_FetchBlock(DamTree* tree, int32_t block, const uint8_t** data, const uint8_t** end);
// Node 1 set up from the root block, the depth 1; false when the root
// cannot be had.
bool DamTree_InitRoot(DamTree* tree);
// The child on the side of the node at the top of the stack, set up on
// the stack slot above it.
DamChild DamNode_StepToChild(DamNode* node, int32_t side);

// True when bounds are given (x0, y0, x1, y1) and the node's three
// corners all lie beyond one of them.
bool DamNode_OutsideBounds(const DamNode* node, const int32_t* bounds);

void DamNode_DamNode(DamNode* node, DamTree* tree);
// Sets the node up under the parent (none: the root) on the side and
// decodes its stream when data is given (end: the end of its block); false
// when the stream runs out of the block.
bool DamNode_InitBlockNode(DamNode* node, DamNode* parent, int32_t side, const uint8_t* data, const uint8_t* end);
int DamNode_Contains(const DamNode* node, int32_t x, int32_t y);
int32_t DamNode_GetFaceValue(const DamFace* face, int32_t x, int32_t y, int32_t* waterDepth);
int32_t DamNode_RefineNode(DamNode* node, const int32_t* bounds, int32_t errorLimit, int32_t* vertices,
                           int32_t capacity);
int DamNode_RefineBlockNodeZValue(DamNode* node, int32_t x, int32_t y, int32_t* height, int32_t* waterDepth,
                                  int32_t* triangle);
void DamNode_GetSubVerticesZero(const DamNode* node, int32_t side, int32_t* vertices);
// The older node layout: flags (bit 0 left child referenced, bit 1 right,
// bits 2-3 and 4-5 the byte lengths of the two child fields, bit 7
// coarse), the height of M and the error, the attribute when the tile
// stores them, then the two child fields.
bool DamNode_InitNode(DamNode* node, DamNode* parent, int32_t side, const uint8_t* data, const uint8_t* end);
