// The block cache (a fixed pool of data blocks into which tile nodes are
// loaded, listed most recently used first) and the library's load buffer.
#pragma once

#include <cstdint>

struct DamTile;

// Block states: the null block, empty (to be loaded), loading, loaded.
constexpr int32_t DAM_BLOCK_NULL = 0;
constexpr int32_t DAM_BLOCK_FREE = 1;
constexpr int32_t DAM_BLOCK_LOADING = 2;
constexpr int32_t DAM_BLOCK_LOADED = 3;

struct DamBlock {
    int16_t number;
    DamBlock* previous;
    DamBlock* next;
    uint8_t* data;
    DamTile* tile;
    int16_t block;
    int32_t spare;
    int32_t state;
    int32_t length;  // bytes the block holds once loaded; node reads stay below
};

// The refinement marker, when linked, splits the list: the blocks between
// the least recent end and the marker are the ones not touched since the
// marker was last moved to the front.
struct DamBlockCache {
    uint8_t* pool;
    int32_t ownsPool;
    DamBlock* records;
    int32_t* freeList;
    int32_t count;
    int32_t handedOut;
    int32_t blockSize;
    int32_t listed;
    DamBlock head;
    DamBlock tail;
    DamBlock marker;
};

extern DamBlockCache gBlockCache;
// Returned when no block is free; never loaded, so a walk that meets it
// treats the subtree as missing.
extern DamBlock gNullBlock;

extern uint8_t* gLoadBuffer;
extern int32_t gLoadBufferSize;
extern int32_t gOwnsLoadBuffer;

// n blocks of size bytes in the given pool (not owned) or in one the cache
// allocates; n x size, or 0 (everything freed) on failure.
int32_t InitBlockCache(int32_t count, int32_t size, uint8_t* pool);
void ReleaseBlockCache();
int InitLoadBuffer(int32_t size, uint8_t* buffer);
void ReleaseLoadBuffer();

// A free block for the tile's block number, at the front of the list and
// entered in the tile's block table; the null block when none is free.
DamBlock* DamBlock_Take(DamTile* tile, int32_t block);
// Moves the block to the front of the list unless it is there already.
void DamBlock_Touch(DamBlock* block);
// The record of a slot number of a tile's block table (the null block for
// a number that names none).
DamBlock* DamBlock_OfSlot(int32_t slot);
bool DamBlock_IsLinked(const DamBlock* block);
void DamBlock_Unlink(DamBlock* block);
void DamBlock_LinkFront(DamBlock* block);
