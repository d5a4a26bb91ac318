// What the terrain fuzz targets share: the library's block cache (the
// standard 300 blocks of 4096 bytes, or 3 of them), the card folder of the
// dataset, and the checks that the cache and the manager hold together
// after an input.
#pragma once

#include "fuzz/fuzz_support.h"
#include "terrain/dam/dam_block.h"
#include "terrain/dam/dam_tile.h"
#include "terrain/dam/dataset_mgr.h"

#include <string>

inline const char* const kTerrainFolder = "/mnt/UPDATE/TERRAIN/";

inline void terrain_SetUp(int32_t blocks)
{
    static int32_t current = 0;
    fuzz_Sandbox();
    if (current != blocks) {
        fuzz_Require(InitBlockCache(blocks, 4096, nullptr) == blocks * 4096, "the block cache does not start");
        current = blocks;
    }
    gBlockLoader = DoLoadBlock;
}

// The cache's list runs both ways through every block handed out, each
// the one its tile's table names.
inline void terrain_CheckCache()
{
    const DamBlockCache& c = gBlockCache;
    int32_t n = 0;
    for (const DamBlock* b = c.head.next; b != &c.tail; b = b->next) {
        fuzz_Require(b != nullptr && b->next != nullptr && b->next->previous == b && ++n <= c.count,
                     "the block cache's list is broken");
        fuzz_Require(b->tile != nullptr && b->block >= 0 && b->block < b->tile->blockCount &&
                         b->tile->blockSlots[b->block] == b->number,
                     "a cached block is not its tile's");
        fuzz_Require(b->length >= 0 && b->length <= c.blockSize, "a block holds more than its slot");
    }
    fuzz_Require(n == c.listed && n == c.handedOut, "the block cache lost a block");
}

// Closed, the dataset leaves no tile and no block behind.
inline void terrain_Close()
{
    DatasetMgr_CloseDataset(&gDatasetMgr);
    fuzz_Require(gDatasetMgr.loadedTiles == 0, "a tile outlives its dataset");
    fuzz_Require(gBlockCache.handedOut == 0 && gBlockCache.listed == 0, "a block outlives its tile");
}
