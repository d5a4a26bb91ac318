// The block cache and the load buffer.
#include "terrain/dam/dam_block.h"

#include "terrain/dam/dam_tile.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

DamBlockCache gBlockCache = {};
// Its links are null, so DamBlock_Touch leaves it alone, and its number -1 names no slot.
DamBlock gNullBlock = {-1, nullptr, nullptr, nullptr, nullptr, -1, 0, DAM_BLOCK_NULL, 0};

uint8_t* gLoadBuffer = nullptr;
int32_t gLoadBufferSize = 0;
int32_t gOwnsLoadBuffer = 0;

namespace {

// Differs from the slot numbers, which start at 0, and from the null block's -1, so a walk can
// tell the list's own nodes from blocks.
constexpr int16_t kMarkerNumber = -2;

// Head and tail are permanent end nodes, so linking and unlinking need no case for an empty list.
// The marker starts unlinked.
void emptyList()
{
    DamBlockCache& c = gBlockCache;
    c.head = {};
    c.tail = {};
    c.marker = {};
    c.head.number = c.tail.number = c.marker.number = kMarkerNumber;
    c.head.block = c.tail.block = c.marker.block = -1;
    c.head.next = &c.tail;
    c.tail.previous = &c.head;
    c.listed = 0;
}

} // namespace

int32_t InitBlockCache(int32_t count, int32_t size, uint8_t* pool)
{
    // Releasing first frees a pool from an earlier call and leaves the cache empty if the
    // arguments are then refused.
    ReleaseBlockCache();
    const int64_t bytes = int64_t{count} * size;
    // Record numbers are 16-bit, which limits the count. The product is formed in 64 bits so that
    // it can be compared before it is narrowed.
    if (count <= 0 || size <= 0 || count > std::numeric_limits<int16_t>::max() ||
        bytes > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    DamBlockCache& c = gBlockCache;
    // Set before the allocations are checked, so that the release on failure frees a pool
    // allocated here but not the caller's.
    c.ownsPool = pool == nullptr ? 1 : 0;
    c.pool = pool != nullptr ? pool : static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes)));
    c.records = new (std::nothrow) DamBlock[static_cast<size_t>(count)];
    c.freeList = new (std::nothrow) int32_t[static_cast<size_t>(count)];
    if (c.pool == nullptr || c.records == nullptr || c.freeList == nullptr) {
        ReleaseBlockCache();
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        c.records[i] = {static_cast<int16_t>(i), nullptr, nullptr, c.pool + int64_t{i} * size, nullptr, -1, 0,
                        DAM_BLOCK_FREE, 0};
        c.freeList[i] = i;
    }
    c.count = count;
    c.blockSize = size;
    c.handedOut = 0;
    emptyList();
    return static_cast<int32_t>(bytes);
}

void ReleaseBlockCache()
{
    DamBlockCache& c = gBlockCache;
    if (c.ownsPool != 0) {
        std::free(c.pool);
    }
    delete[] c.records;
    delete[] c.freeList;
    c.pool = nullptr;
    c.ownsPool = 0;
    c.records = nullptr;
    c.freeList = nullptr;
    // With a count of 0, DamBlock_OfSlot answers the null block for every slot number.
    c.count = 0;
    c.handedOut = 0;
    c.blockSize = 0;
    emptyList();
}

int InitLoadBuffer(int32_t size, uint8_t* buffer)
{
    ReleaseLoadBuffer();
    if (buffer != nullptr) {
        gLoadBuffer = buffer;
        gOwnsLoadBuffer = 0;
    } else if (size > 0) {
        gLoadBuffer = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
        gOwnsLoadBuffer = gLoadBuffer != nullptr ? 1 : 0;
    }
    gLoadBufferSize = gLoadBuffer != nullptr ? size : 0;
    return gLoadBuffer != nullptr ? 1 : 0;
}

void ReleaseLoadBuffer()
{
    if (gOwnsLoadBuffer != 0) {
        std::free(gLoadBuffer);
    }
    gLoadBuffer = nullptr;
    gLoadBufferSize = 0;
    gOwnsLoadBuffer = 0;
}

bool DamBlock_IsLinked(const DamBlock* block) { return block->previous != nullptr && block->next != nullptr; }

// The block must be linked, since both neighbours are written through. Clearing its links is what
// makes DamBlock_IsLinked false afterwards.
void DamBlock_Unlink(DamBlock* block)
{
    block->previous->next = block->next;
    block->next->previous = block->previous;
    block->previous = block->next = nullptr;
}

// The block must not be in the list already, or its old neighbours would keep pointing at it.
void DamBlock_LinkFront(DamBlock* block)
{
    DamBlock* head = &gBlockCache.head;
    block->previous = head;
    block->next = head->next;
    head->next->previous = block;
    head->next = block;
}

DamBlock* DamBlock_Take(DamTile* tile, int32_t block)
{
    DamBlockCache& c = gBlockCache;
    if (c.records == nullptr || c.handedOut >= c.count) {
        return &gNullBlock;
    }
    // Entries of freeList from handedOut on are the free ones. After a fresh start with a count of
    // 4, four calls give records 0 to 3 and the fifth gives the null block, leaving the tile's
    // table unchanged.
    DamBlock* b = &c.records[c.freeList[c.handedOut]];
    ++c.handedOut;
    ++c.listed;
    DamBlock_LinkFront(b);
    b->state = DAM_BLOCK_FREE;
    b->tile = tile;
    b->block = static_cast<int16_t>(block);
    b->length = 0;
    tile->blockSlots[block] = b->number;
    return b;
}

void DamBlock_Touch(DamBlock* block)
{
    // If the marker is at the front, a touched block still moves ahead of it and so counts as used
    // since the marker was placed.
    if (gBlockCache.head.next != block && DamBlock_IsLinked(block)) {
        DamBlock_Unlink(block);
        DamBlock_LinkFront(block);
    }
}

DamBlock* DamBlock_OfSlot(int32_t slot)
{
    return slot >= 0 && slot < gBlockCache.count ? &gBlockCache.records[slot] : &gNullBlock;
}
