// The block cache and the load buffer.
#include "terrain/dam/dam_block.h"
#include "terrain/dam/dam_tile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the terrain library's block cache and load buffer through their global state. The fixture
// constructs one tile and leaves the cache for each test to set up, so counts, sizes and pool
// ownership can differ. Blocks taken for the tile are entered both in its slots and in the cache's
// recency list, which Listed walks to show the order. Tear-down destroys the tile first, then
// releases the cache and the load buffer.
class BlockCacheTest : public ::testing::Test {
protected:
    void SetUp() override { DamTile_DamTile(&tile_, 0); }
    void TearDown() override
    {
        // The blocks go back before the cache does.
        DamTile_Destructor(&tile_);
        ReleaseBlockCache();
        ReleaseLoadBuffer();
    }

    // The record numbers in list order, most recent first.
    static std::vector<int> Listed()
    {
        std::vector<int> numbers;
        // The head and tail are end markers, not blocks, so the walk starts after one and stops at
        // the other.
        for (const DamBlock* b = gBlockCache.head.next; b != &gBlockCache.tail; b = b->next) {
            numbers.push_back(b->number);
        }
        return numbers;
    }

    DamTile tile_;
};

TEST_F(BlockCacheTest, RecordsCoverTheCallersPoolWhichStaysTheCallers)
{
    std::vector<uint8_t> pool(4 * 100);
    EXPECT_EQ(InitBlockCache(4, 100, pool.data()), 400);
    EXPECT_EQ(gBlockCache.ownsPool, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gBlockCache.records[i].number, i);
        // Record i starts i block sizes into the pool, so record 3 covers bytes 300 to 399.
        EXPECT_EQ(gBlockCache.records[i].data, pool.data() + 100 * i);
        EXPECT_EQ(gBlockCache.records[i].state, DAM_BLOCK_FREE);
        EXPECT_EQ(gBlockCache.freeList[i], i);
    }
    EXPECT_EQ(gBlockCache.handedOut, 0);
    EXPECT_TRUE(Listed().empty());
    ReleaseBlockCache();
    EXPECT_EQ(gBlockCache.records, nullptr);
    // Still the caller's to use (a freed pool would be caught here).
    pool[399] = 1;
    EXPECT_EQ(InitBlockCache(3, 64, nullptr), 192);
    EXPECT_EQ(gBlockCache.ownsPool, 1);
}

TEST_F(BlockCacheTest, RefusedSetUpsLeaveNoCache)
{
    // 40000 blocks of 16 bytes are just 640000 bytes, so there the count itself is refused. 32767
    // blocks of 131072 bytes make 4294836224, past a signed 32-bit total.
    for (const auto& [count, size] : {std::pair{0, 4096}, {10, 0}, {-1, 4096}, {40000, 16}, {32767, 1 << 17}}) {
        EXPECT_EQ(InitBlockCache(count, size, nullptr), 0) << count << " x " << size;
        EXPECT_EQ(gBlockCache.records, nullptr);
        EXPECT_EQ(gBlockCache.count, 0);
    }
    EXPECT_EQ(InitBlockCache(32767, 16, nullptr), 32767 * 16);
}

TEST_F(BlockCacheTest, TakenBlocksGoToTheFrontUntilNoneIsFree)
{
    ASSERT_EQ(InitBlockCache(3, 64, nullptr), 192);
    // The tile is constructed but not loaded, so its block count is set by hand before slots up to
    // 9 are used.
    tile_.blockCount = 10;
    DamBlock* a = DamBlock_Take(&tile_, 4);
    DamBlock* b = DamBlock_Take(&tile_, 7);
    DamBlock* c = DamBlock_Take(&tile_, 9);
    EXPECT_EQ(Listed(), (std::vector<int>{c->number, b->number, a->number}));
    EXPECT_EQ(tile_.blockSlots[7], b->number);
    EXPECT_EQ(b->tile, &tile_);
    EXPECT_EQ(b->block, 7);
    EXPECT_EQ(gBlockCache.handedOut, 3);
    EXPECT_EQ(gBlockCache.listed, 3);
    // All handed out: the null block, never loaded, entered nowhere.
    DamBlock* none = DamBlock_Take(&tile_, 1);
    EXPECT_EQ(none, &gNullBlock);
    EXPECT_EQ(none->number, -1);
    EXPECT_EQ(none->state, DAM_BLOCK_NULL);
    EXPECT_EQ(tile_.blockSlots[1], -1);
    DamBlock_Touch(a);
    EXPECT_EQ(Listed(), (std::vector<int>{a->number, c->number, b->number}));
    DamBlock_Touch(a);
    EXPECT_EQ(Listed(), (std::vector<int>{a->number, c->number, b->number}));
    // Given back, a block is free again for the next take.
    DamTile_DiscardBlock(c);
    EXPECT_EQ(tile_.blockSlots[9], -1);
    EXPECT_EQ(Listed(), (std::vector<int>{a->number, b->number}));
    // The discarded record was the one free block, so the next take must return the same pointer.
    EXPECT_EQ(DamBlock_Take(&tile_, 2), c);
    EXPECT_EQ(DamBlock_OfSlot(-1), &gNullBlock);
    // With three records the valid numbers are 0 to 2; 3 is the first one past the end.
    EXPECT_EQ(DamBlock_OfSlot(3), &gNullBlock);
}

TEST_F(BlockCacheTest, TheLoadBufferIsOwnedOnlyWhenAllocated)
{
    uint8_t mine[32];
    EXPECT_EQ(InitLoadBuffer(32, mine), 1);
    EXPECT_EQ(gLoadBuffer, mine);
    EXPECT_EQ(gLoadBufferSize, 32);
    EXPECT_EQ(gOwnsLoadBuffer, 0);
    ReleaseLoadBuffer();
    EXPECT_EQ(gLoadBuffer, nullptr);
    EXPECT_EQ(gLoadBufferSize, 0);
    EXPECT_EQ(InitLoadBuffer(786432, nullptr), 1);
    EXPECT_EQ(gOwnsLoadBuffer, 1);
    EXPECT_EQ(gLoadBufferSize, 786432);
    // A refused size leaves the recorded size at 0, not at the 786432 of the buffer before it.
    EXPECT_EQ(InitLoadBuffer(0, nullptr), 0);
    EXPECT_EQ(gLoadBufferSize, 0);
}

} // namespace
