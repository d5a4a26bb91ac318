// CDamTile: blocks loaded into the block cache one by one and by stage,
// given back, and stages released. A tile's cached block count follows
// its slots in the loaded state.
#include "terrain/dam/dam_tile.h"

#include "platform/host.h"
#include "terrain/dam/dam_block_files.h"
#include "terrain/dam/dam_bytes.h"
#include "terrain/dam/dataset_mgr.h"
#include "terrain/dam/zipper.h"

#include <cstdio>

namespace {

// Compressed blocks pass through here, so no block read allocates.
uint8_t gStaging[DAM_STAGING_BYTES];

// Gives null for an index out of range as well as for a tile without an object; the loaders report
// both as DAM_TILE_NOT_LOADED.
DamTile* loadedTile(int32_t index)
{
    return index >= 0 && index < MAX_TILENUM ? gDatasetMgr.tileObjects[index] : nullptr;
}

// The block's slot, taken from the cache when it has none.
DamBlock* slotOf(DamTile* tile, int32_t block)
{
    // A full cache shows as the address of gNullBlock, which callers must test for before writing
    // to the block.
    const int16_t slot = tile->blockSlots[block];
    return slot < 0 ? DamBlock_Take(tile, block) : DamBlock_OfSlot(slot);
}

void markLoading(DamBlock* b)
{
    // A loaded block that is read again leaves the count first, because a successful read adds it
    // back: 5 goes to 4 and returns to 5. Without this, reloading would raise the count each time.
    if (b->state == DAM_BLOCK_LOADED && b->tile != nullptr) {
        --b->tile->cachedBlocks;
    }
    b->state = DAM_BLOCK_LOADING;
}

// The block's bytes into its slot: 0 with the length loaded, a code else.
int readBlock(const DamTile* tile, FILE* file, int64_t start, int32_t block, DamBlock* b)
{
    if ((tile->blockFlags & DAM_FIXED_BLOCKS) != 0) {
        // Fixed blocks lie end to end, so block 3 of size 4096 starts 12288 bytes into the area.
        // The product is taken in 64 bits.
        const int64_t at = start + tile->blockTable + int64_t{tile->blockSize} * block;
        if (!dam_ReadAt(file, at, b->data, tile->blockSize)) {
            return DAM_SHORT_BLOCK;
        }
        b->length = tile->blockSize;
        return DAM_OK;
    }
    // Entries of 1000 and 1600 mean 600 bytes at 1000 from the tile's start. Equal or falling
    // entries give a length below 1, which both branches below refuse.
    const int64_t length = int64_t{tile->offsetTable[block + 1]} - tile->offsetTable[block];
    const int64_t at = start + tile->offsetTable[block];
    if ((tile->blockFlags & DAM_ZLIB_BLOCKS) != 0) {
        if (length < 1 || length > DAM_STAGING_BYTES || !dam_ReadAt(file, at, gStaging, static_cast<size_t>(length))) {
            return DAM_SHORT_BLOCK;
        }
        // Goes in as the room in the slot and comes back as the number of bytes inflated.
        uint32_t inflated = tile->blockSize;
        const int status = Zipper_DecodeData(gStaging, static_cast<uint32_t>(length), b->data, &inflated);
        b->length = status == 0 ? static_cast<int32_t>(inflated) : 0;
        return status;
    }
    // An uncompressed block is read straight into the slot, so its length must not pass the block
    // size.
    if (length < 1 || length > tile->blockSize || !dam_ReadAt(file, at, b->data, static_cast<size_t>(length))) {
        return DAM_SHORT_BLOCK;
    }
    b->length = static_cast<int32_t>(length);
    return DAM_OK;
}

} // namespace

// DAM_OK means that the block holds a slot, not that its data is there: one still marked as
// loading is reported the same way.
int32_t DamTile_LoadBlock(DamTile* tile, int32_t block)
{
    if (block < 0 || block >= tile->blockCount) {
        return DAM_OUT_OF_RANGE;
    }
    DamBlock* b = slotOf(tile, block);
    if (b->state != DAM_BLOCK_FREE) {
        return b == &gNullBlock ? DAM_NO_FREE_BLOCK : DAM_OK;
    }
    // Marked before the loader runs, so a repeated request returns at the test above instead of
    // starting a second load.
    b->state = DAM_BLOCK_LOADING;
    return gBlockLoader(tile->index, block);
}

int DoLoadBlock(int32_t index, int32_t block)
{
    DamTile* tile = loadedTile(index);
    if (tile == nullptr) {
        return DAM_TILE_NOT_LOADED;
    }
    if (block < 0 || block >= tile->blockCount) {
        return DAM_OUT_OF_RANGE;
    }
    char name[DAM_PATH_BYTES];
    int32_t offset = 0;
    // The tile file stays open between blocks.
    const std::shared_ptr<DamBlockFile> file =
        DatasetMgr_GetTileFileInfo(&gDatasetMgr, index, name, &offset) == 1 ? DamBlockFiles_Open(host_Path(name))
                                                                             : nullptr;
    // Tested before the slot is taken, so a missing file does not use up a cache slot here.
    if (file == nullptr) {
        return DAM_BLOCK_FILE_NOT_FOUND;
    }
    DamBlock* b = slotOf(tile, block);
    if (b == &gNullBlock) {
        return DAM_NO_FREE_BLOCK;
    }
    markLoading(b);
    int result = DAM_OK;
    {
        // The open file is shared between callers, so the lock covers the whole read and two reads
        // cannot move each other's position. The shared pointer keeps the file object alive
        // meanwhile.
        const std::lock_guard<std::mutex> reading(file->lock);
        result = readBlock(tile, file->file, offset, block, b);
    }
    // After a failed read the block keeps its slot, marked as loading and not counted, until it is
    // discarded.
    if (result == DAM_OK) {
        ++tile->cachedBlocks;
        b->state = DAM_BLOCK_LOADED;
    }
    return result;
}

// Loads both trees' block ranges of a stage and stops at the first failure, keeping the blocks
// read so far. The stage's state is not changed here.
int DoLoadStage(int32_t index, int32_t stage)
{
    DamTile* tile = loadedTile(index);
    if (tile == nullptr) {
        return DAM_TILE_NOT_LOADED;
    }
    if (stage < 0 || stage >= tile->stageCount) {
        return DAM_OUT_OF_RANGE;
    }
    const DamBlockLoader previous = gBlockLoader;
    // The stage is read directly whatever loader is installed. There is no return before the
    // pointer is restored, and an added one would leave the wrong loader in place.
    gBlockLoader = DoLoadBlock;
    const DamStageInfo& info = tile->stageInfo[stage];
    const int32_t first[2] = {info.firstBlock0, info.firstBlock1};
    const int32_t count[2] = {info.blockCount0, info.blockCount1};
    int result = DAM_OK;
    for (int t = 0; t < 2 && result == DAM_OK; ++t) {
        for (int64_t i = 0; i < count[t] && result == DAM_OK; ++i) {
            // Added in 64 bits, so a bad first block or count from the file cannot wrap around
            // into the valid range.
            const int64_t block = int64_t{first[t]} + i;
            if (block < 0 || block >= tile->blockCount) {
                result = DAM_OUT_OF_RANGE;
            } else if (tile->blockSlots[block] < 0) {
                DamBlock* b = DamBlock_Take(tile, static_cast<int32_t>(block));
                if (b == &gNullBlock) {
                    result = DAM_NO_FREE_BLOCK;
                } else {
                    b->state = DAM_BLOCK_LOADING;
                    result = gBlockLoader(index, static_cast<int32_t>(block));
                }
            }
        }
    }
    gBlockLoader = previous;
    return result;
}

void DamTile_DiscardBlock(DamBlock* b)
{
    // Kept in a local because the block's own pointer is cleared further down.
    DamTile* tile = b->tile;
    if (b == &gNullBlock || tile == nullptr) {
        return;
    }
    if (b->block >= 0 && b->block < DAM_MAX_FIXED_BLOCKS) {
        tile->blockSlots[b->block] = -1;
    }
    // Blocks that were loading or had failed were not counted, so taking them off would make the
    // count drift.
    if (b->state == DAM_BLOCK_LOADED) {
        --tile->cachedBlocks;
    }
    DamBlockCache& c = gBlockCache;
    if (c.handedOut > 0 && DamBlock_IsLinked(b)) {
        DamBlock_Unlink(b);
        // The free list works as a stack with its top at handedOut: with 5 handed out, the count
        // drops to 4 and the number goes into freeList[4].
        --c.handedOut;
        --c.listed;
        c.freeList[c.handedOut] = b->number;
        b->state = DAM_BLOCK_FREE;
        b->tile = nullptr;
        b->block = -1;
        b->length = 0;
    }
}

void DamTile_DiscardAllBlocks(DamTile* tile)
{
    // Every slot the tile holds goes back, a failed block's too, so that no
    // cache record keeps the tile once it is gone.
    for (int32_t i = 0; i < tile->blockCount; ++i) {
        if (tile->blockSlots[i] >= 0) {
            DamTile_DiscardBlock(DamBlock_OfSlot(tile->blockSlots[i]));
        }
    }
}

int32_t DamTile_ReleaseUnusedBlocks(int32_t count)
{
    DamBlockCache& c = gBlockCache;
    if (!DamBlock_IsLinked(&c.marker)) {
        return 0;
    }
    int32_t released = 0;
    while (released < count && c.tail.previous != &c.marker && c.tail.previous != &c.head) {
        DamBlock* b = c.tail.previous;
        DamTile_DiscardBlock(b);
        // A block that could not be unlinked is still at the end of the list; without this stop
        // the loop would meet it again and again.
        if (c.tail.previous == b) {
            break;
        }
        ++released;
    }
    return released;
}

// Releases the given stage and the later ones, last first. A stage still loading stops the walk:
// with four stages and a request for 1, stage 2 loading means that 3 may go but 1 stays. A result
// of 1 therefore says that some stage was released, not necessarily the one asked for.
int DamTile_ReleaseStage(DamTile* tile, int32_t stage)
{
    if (stage < 0 || stage >= tile->stageCount || tile->stageState[stage] != DAM_STAGE_LOADED) {
        return 0;
    }
    int released = 0;
    for (int32_t s = tile->stageCount - 1; s >= stage; --s) {
        if (tile->stageState[s] == DAM_STAGE_LOADING) {
            break;
        }
        if (tile->stageState[s] == DAM_STAGE_LOADED) {
            DamTree_ReleaseStage(tile->trees[0], s);
            DamTree_ReleaseStage(tile->trees[1], s);
            tile->stageState[s] = DAM_STAGE_NOT_LOADED;
            released = 1;
        }
    }
    return released;
}
