// The tile cache: capacities, rings around the tile being added, eviction
// from the outermost ring inward without ever touching ring 0, and grids
// that cannot give rings. Tiles of known sizes come from single-class
// decodes of one class-1 block that every tile of a 10 x 10 grid names.
#include "road/router/CRouteTileReader.h"
#include "road/router/rtilecache.h"
#include "road/router/tests/router_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// A 10 x 10 grid whose tiles all name one class-1 block of 7500 links.
class SizedTiles {
public:
    SizedTiles()
    {
        base_ = dir_ / "networkdata/Sized";
        roadnet::Network empty;
        empty.dataVersion = 3;
        empty.tileSize = 1000;
        empty.extent = std::vector<int32_t>{0, 0, 10000, 10000};
        EXPECT_EQ(roadnet::Write(empty, base_, nullptr), "");
        std::vector<uint8_t> snt;
        for (int32_t t = 0; t < 100; ++t) {
            for (int32_t c = 0; c < 3; ++c) {
                router_Put32(snt, c == 1 ? 1200 : 0);
            }
        }
        const std::vector<uint8_t> block = router_Block(std::vector<uint8_t>(6 * 7500, 0));
        snt.insert(snt.end(), block.begin(), block.end());
        router_WriteFile(base_ + ".snt", snt);
        files_.OpenAll(base_.c_str());
        files_.SetDataVersion(3);
    }

    // A decoded tile of the given size (a multiple of 4, at most 30,000).
    RTile* Make(int32_t tile, int32_t bytes)
    {
        auto rt = std::make_unique<RTile>(tile);
        const int32_t counts[6] = {0, bytes / 2, 0, 0, 0, 0};
        rt->SetRange(0, bytes / 2, nullptr, 0);
        rt->DecodeClass(1, counts, &files_, 1);
        EXPECT_EQ(rt->GetByteSize(), bytes);
        return rt.release();
    }

private:
    RouterTempDir dir_;
    std::string base_;
    CNetworkFiles files_;
};

TEST(TileCache, CapacitiesAndLookups)
{
    SizedTiles sized;
    RTileCache cache(4, 6);
    EXPECT_EQ(cache.GetRingCount(), 6);
    EXPECT_EQ(cache.IsEnabled(), 0);
    EXPECT_EQ(cache.GetCapacityBytes(), 1024000u);
    RTile* refused = sized.Make(1, 400);
    EXPECT_EQ(cache.Insert(1, refused), 0);  // disabled
    delete refused;

    cache.SetEnabled(1);
    RTile* one = sized.Make(1, 4000);
    ASSERT_EQ(cache.Insert(1, one), 1);
    EXPECT_EQ(cache.Lookup(1), one);
    EXPECT_EQ(cache.Lookup(1), one);  // from the memo
    EXPECT_EQ(cache.Lookup(2), nullptr);
    EXPECT_EQ(cache.GetUsedBytes(), 4000u);
    EXPECT_EQ(cache.GetUsedKB(), 3);
    // Replacing a tile destroys the old one and counts the new one.
    ASSERT_EQ(cache.Insert(1, sized.Make(1, 2000)), 1);
    EXPECT_EQ(cache.GetUsedBytes(), 2000u);
    EXPECT_NE(cache.Lookup(1), nullptr);
    EXPECT_EQ(cache.Insert(1, cache.Lookup(1)), 1);  // the same tile again changes nothing
    EXPECT_EQ(cache.GetUsedBytes(), 2000u);

    // Taken: the caller's, out of the memo and the count.
    std::unique_ptr<RTile> taken(cache.Take(1));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(cache.GetUsedBytes(), 0u);
    EXPECT_EQ(cache.Lookup(1), nullptr);
    EXPECT_EQ(cache.Take(1), nullptr);
    ASSERT_EQ(cache.Insert(3, sized.Make(3, 800)), 1);
    cache.Lookup(3);
    cache.Remove(3);
    EXPECT_EQ(cache.Lookup(3), nullptr);
    EXPECT_EQ(cache.GetUsedBytes(), 0u);

    // Each setting clears the cache; one of 10,000 KB or more (taken
    // unsigned) keeps the capacity.
    struct Case {
        int32_t kb;
        uint32_t capacity;
    } cases[] = {{9999, 10238976}, {10000, 10238976}, {2000, 2048000}, {-1, 2048000}, {1, 1024}, {0, 0}};
    for (const Case& c : cases) {
        std::unique_ptr<RTile> rt(sized.Make(4, 400));
        if (cache.Insert(4, rt.get()) == 1) {
            rt.release();
        }
        cache.SetCapacityKB(c.kb);
        EXPECT_EQ(cache.GetCapacityBytes(), c.capacity) << c.kb;
        EXPECT_EQ(cache.GetCapacityKB(), static_cast<int32_t>(c.capacity / 1024)) << c.kb;
        EXPECT_EQ(cache.GetTileCount(), 0u) << c.kb;
        EXPECT_EQ(cache.GetUsedBytes(), 0u);
    }
    cache.SetCapacityKB(100);
    ASSERT_EQ(cache.Insert(4, sized.Make(4, 400)), 1);
    cache.SetEnabled(0);
    EXPECT_EQ(cache.GetTileCount(), 0u);
    EXPECT_EQ(cache.Lookup(4), nullptr);
}

TEST(TileCache, Rings)
{
    SizedTiles sized;
    RTileCache cache(4, 6);
    cache.SetEnabled(1);
    for (int32_t t : {23, 5, 14, 0, 6}) {
        ASSERT_EQ(cache.Insert(t, sized.Make(t, 40)), 1);
    }
    cache.computeNeighbourhood(5);
    // Tile numbers split by rows (4): 5 is (1, 1), 14 is (3, 2), 23 is
    // (5, 3), 0 is (0, 0), 6 is (1, 2).
    EXPECT_EQ(cache.GetRing(0), (std::vector<int32_t>{5}));
    EXPECT_EQ(cache.GetRing(1), (std::vector<int32_t>{0, 6}));
    EXPECT_EQ(cache.GetRing(2), (std::vector<int32_t>{14}));
    EXPECT_EQ(cache.GetRing(4), (std::vector<int32_t>{23}));
    EXPECT_TRUE(cache.GetRing(3).empty());
    // Rings are counted afresh at every call.
    cache.computeNeighbourhood(23);
    EXPECT_EQ(cache.GetRing(0), (std::vector<int32_t>{23}));
    EXPECT_EQ(cache.GetRing(4), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(cache.GetRing(5), (std::vector<int32_t>{0}));
}

// 2,025,000 bytes in 81 tiles of 25,000 under 2,048,000, tile 85 of 28,000
// to add: one pass evicts from the outermost ring inward until 70 % is
// left, then the tile goes in.
TEST(TileCache, ShrinksFromTheOutermostRing)
{
    SizedTiles sized;
    RTileCache cache(10, 10);
    cache.SetEnabled(1);
    cache.SetCapacityKB(2000);
    for (int32_t t = 0; t < 81; ++t) {
        ASSERT_EQ(cache.Insert(t, sized.Make(t, 25000)), 1);
    }
    ASSERT_EQ(cache.GetUsedBytes(), 2025000u);
    testing::internal::CaptureStdout();
    ASSERT_EQ(cache.Insert(85, sized.Make(85, 28000)), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "shrinking cache\n");
    const uint32_t target = static_cast<uint32_t>(2025000.0f * (1.0f - 0.3f));
    const uint32_t kept = cache.GetUsedBytes() - 28000;
    EXPECT_LE(kept, target);
    EXPECT_GT(kept + 25000, target);
    // What stayed lies nearer to tile 85 than anything that went.
    const auto ring = [](int32_t t) { return std::max(std::abs(t / 10 - 8), std::abs(t % 10 - 5)); };
    int32_t farthestKept = 0;
    int32_t nearestGone = 10;
    for (int32_t t = 0; t < 81; ++t) {
        if (cache.Holds(t)) {
            farthestKept = std::max(farthestKept, ring(t));
        } else {
            nearestGone = std::min(nearestGone, ring(t));
        }
    }
    EXPECT_LE(farthestKept, nearestGone);
    EXPECT_TRUE(cache.Holds(85));
    EXPECT_TRUE(cache.Holds(75));

    // Passes until nothing but ring 0 is left: the tile itself stays.
    testing::internal::CaptureStdout();
    for (int i = 0; i < 20; ++i) {
        cache.Shrink(85);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(cache.GetTileCount(), 1u);
    EXPECT_TRUE(cache.Holds(85));
    EXPECT_EQ(cache.GetUsedBytes(), 28000u);
}

TEST(TileCache, RefusalsAfterFourPasses)
{
    SizedTiles sized;
    // A 1 x 1 grid never evicts: 4 passes, then the tile is refused.
    RTileCache single(1, 1);
    single.SetEnabled(1);
    single.SetCapacityKB(40);
    ASSERT_EQ(single.Insert(0, sized.Make(0, 30000)), 1);
    std::unique_ptr<RTile> second(sized.Make(1, 20000));
    testing::internal::CaptureStdout();
    EXPECT_EQ(single.Insert(1, second.get()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "shrinking cache\nshrinking cache\nshrinking cache\nshrinking cache\n");
    EXPECT_TRUE(single.Holds(0));

    // A tile larger than the capacity: every ring but ring 0 is emptied,
    // then the tile is refused.
    RTileCache grid(10, 10);
    grid.SetEnabled(1);
    grid.SetCapacityKB(20);
    for (int32_t t : {33, 34, 0, 99}) {
        ASSERT_EQ(grid.Insert(t, sized.Make(t, 4000)), 1);
    }
    std::unique_ptr<RTile> huge(sized.Make(33, 24000));
    testing::internal::CaptureStdout();
    EXPECT_EQ(grid.Insert(33, huge.get()), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(grid.GetTileCount(), 1u);
    EXPECT_TRUE(grid.Holds(33));
}

// A grid without positive rows or columns cannot give rings: the cache
// stays disabled and takes nothing.
TEST(TileCache, GridsWithoutRings)
{
    SizedTiles sized;
    for (const auto& [rows, cols] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 4}, std::pair{INT32_MIN, INT32_MIN}}) {
        RTileCache cache(rows, cols);
        cache.SetEnabled(1);
        EXPECT_EQ(cache.IsEnabled(), 0);
        std::unique_ptr<RTile> rt(sized.Make(2, 40));
        EXPECT_EQ(cache.Insert(2, rt.get()), 0);
        testing::internal::CaptureStdout();
        EXPECT_EQ(cache.Shrink(2), 0u);
        testing::internal::GetCapturedStdout();
        cache.computeNeighbourhood(2);
        EXPECT_TRUE(cache.GetRing(0).empty());
    }
}

}  // namespace
