// CDamTree: the tree record, its data and stage buffers, the root block,
// the fixed-level mesh and the height query.
#include "terrain/dam/dam_tree.h"

#include "terrain/dam/dam_tile.h"

#include <cstdlib>

namespace {

// The most spare bytes a kept data buffer may have. A 200000-byte buffer serves a request for
// 150000 (50000 spare) but is replaced for one of 100000.
constexpr int32_t kMaxSlack = 65536;

void freeStages(DamTree* tree, int32_t count)
{
    for (int32_t s = 0; s < count && s < 16; ++s) {
        DamTree_ReleaseStage(tree, s);
    }
}

} // namespace

// The buffer pointers hold no usable value until DamTree_InitDamTree nulls them at the end, so
// nothing before that call may free or reserve.
void DamTree_DamTree(DamTree* tree, DamTile* tile, int32_t zeroCorner)
{
    tree->tile = tile;
    tree->zeroCorner = zeroCorner;
    for (DamNode& node : tree->nodes) {
        DamNode_DamNode(&node, tree);
    }
    tree->cornerAttr[0] = tree->cornerAttr[1] = tree->cornerAttr[2] = 0;
    tree->levels = 0;
    tree->edgeX = tree->edgeY = 0;
    tree->blockCount = 0;
    DamTree_InitDamTree(tree);
}

// Overwrites the buffer pointers without freeing them. A tree that already holds buffers must go
// through DamTree_ReleaseDamTree first.
void DamTree_InitDamTree(DamTree* tree)
{
    tree->depth = 0;
    tree->nodes[1].id = 1;
    tree->data = nullptr;
    tree->ownsData = 1;
    tree->dataSize = 0;
    tree->reserved = 0;
    tree->rootBlock = 0;
    for (int s = 0; s < 16; ++s) {
        tree->stageData[s] = nullptr;
        tree->stageSize[s] = 0;
    }
}

// Old bytes are not carried over when the buffer is replaced. A size of 0 or a failed allocation
// leaves a null buffer with dataSize 0 and returns 0.
int DamTree_ReserveTreeData(DamTree* tree, int32_t size, int exact)
{
    // The subtraction is done in 64 bits so that a negative size cannot overflow it.
    const bool keep = tree->data != nullptr && tree->dataSize >= size && int64_t{tree->dataSize} - size <= kMaxSlack &&
                      (exact == 0 || tree->dataSize == size);
    if (!keep) {
        if (tree->ownsData != 0) {
            std::free(tree->data);
        }
        // Replacing the tree data drops the stage buffers too. Their count comes from the tile, so
        // a tree without a tile frees none here.
        freeStages(tree, tree->tile != nullptr ? tree->tile->stageCount : 0);
        tree->data = size > 0 ? static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size))) : nullptr;
        tree->ownsData = 1;
        tree->dataSize = tree->data != nullptr ? size : 0;
    }
    return tree->data != nullptr ? 1 : 0;
}

int DamTree_ReserveStageData(DamTree* tree, int32_t stage, int32_t size)
{
    if (stage < 0 || stage >= 16) {
        return 0;
    }
    // Stage buffers get no slack: a different size means a new, uninitialised buffer, while the
    // same size keeps the bytes already there.
    if (tree->stageData[stage] == nullptr || tree->stageSize[stage] != size) {
        DamTree_ReleaseStage(tree, stage);
        tree->stageData[stage] = size > 0 ? static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size))) : nullptr;
        tree->stageSize[stage] = tree->stageData[stage] != nullptr ? size : 0;
    }
    return tree->stageData[stage] != nullptr ? 1 : 0;
}

void DamTree_ReleaseStage(DamTree* tree, int32_t stage)
{
    if (stage < 0 || stage >= 16) {
        return;
    }
    std::free(tree->stageData[stage]);
    // Nulling the pointer makes a second release harmless, since free accepts null.
    tree->stageData[stage] = nullptr;
    tree->stageSize[stage] = 0;
}

void DamTree_ReleaseDamTree(DamTree* tree)
{
    if (tree->ownsData != 0) {
        std::free(tree->data);
    }
    // A borrowed buffer is merely forgotten, not freed. ownsData returns to 1 for the next
    // reservation.
    tree->data = nullptr;
    tree->dataSize = 0;
    tree->ownsData = 1;
    freeStages(tree, 16);
}

void DamTree_Destructor(DamTree* tree) { DamTree_ReleaseDamTree(tree); }

void DamTree_SetCorners(DamTree* tree, const int32_t x[3], const int32_t y[3], const int32_t z[3],
                        const uint16_t attr[3], int32_t edgeX, int32_t edgeY, int32_t levels, int32_t blockCount,
                        int32_t firstBlock)
{
    DamNode& root = tree->nodes[1];
    for (int k = 0; k < 3; ++k) {
        root.x[k] = x[k];
        root.y[k] = y[k];
        root.z[k] = z[k];
        tree->cornerAttr[k] = static_cast<int16_t>(attr[k]);
    }
    tree->edgeX = edgeX;
    tree->edgeY = edgeY;
    tree->levels = levels;
    tree->blockCount = blockCount;
    tree->rootBlock = firstBlock;
}

void DamTree_SetWaterLevels(DamTree* tree, const int32_t water[3])
{
    for (int k = 0; k < 3; ++k) {
        // Entry 0 belongs to M and stays untouched, so the corner levels go to entries 1 to 3.
        tree->nodes[1].water[k + 1] = water[k];
    }
}

// The two outputs are written only when the result is Present.
DamChild DamTree_FetchBlock(DamTree* tree, int32_t block, const uint8_t** data, const uint8_t** end)
{
    DamTile* tile = tree->tile;
    if (block < 0 || block >= tile->blockCount) {
        return DamChild::Missing;
    }
    const int16_t slot = tile->blockSlots[block];
    // A negative slot means the cache does not hold the block, so one is taken for it; gNullBlock
    // means none could be had.
    DamBlock* b = slot < 0 ? DamBlock_Take(tile, block) : DamBlock_OfSlot(slot);
    if (b == &gNullBlock) {
        return DamChild::Unloaded;
    }
    if (b->state == DAM_BLOCK_FREE) {
        DamTile_LoadBlock(tile, block);
    }
    // The state is read again because the load just above may have failed.
    if (b->state != DAM_BLOCK_LOADED) {
        return DamChild::Unloaded;
    }
    DamBlock_Touch(b);
    *data = b->data;
    *end = b->data + b->length;
    return DamChild::Present;
}

// Both queries start here, so the root block is fetched and decoded anew for each query.
bool DamTree_InitRoot(DamTree* tree)
{
    tree->depth = 1;
    const uint8_t* data = nullptr;
    const uint8_t* end = nullptr;
    if (DamTree_FetchBlock(tree, tree->rootBlock, &data, &end) != DamChild::Present ||
        !DamNode_InitBlockNode(&tree->nodes[1], nullptr, 0, data, end)) {
        return false;
    }
    tree->nodes[1].block = static_cast<int16_t>(tree->rootBlock);
    return true;
}

// A root that cannot be set up and one outside the bounds both give 0 vertices.
int32_t DamTree_GetTreeMesh(DamTree* tree, const int32_t* bounds, int32_t errorLimit, int32_t* vertices,
                            int32_t capacity)
{
    if (!DamTree_InitRoot(tree)) {
        return 0;
    }
    if (DamNode_OutsideBounds(&tree->nodes[1], bounds)) {
        return 0;
    }
    return DamNode_RefineNode(&tree->nodes[1], bounds, errorLimit, vertices, capacity);
}

int DamTree_GetMeshValue(DamTree* tree, int32_t x, int32_t y, int32_t* height, int32_t* waterDepth,
                         int32_t* triangle)
{
    // A point outside the triangle ends here with the outputs unwritten.
    if (!DamTree_InitRoot(tree) || DamNode_Contains(&tree->nodes[1], x, y) == 0) {
        return 0;
    }
    return DamNode_RefineBlockNodeZValue(&tree->nodes[1], x, y, height, waterDepth, triangle);
}
