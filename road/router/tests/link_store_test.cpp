// The link store: directed ids, the corridor marked tile by tile from the
// level lists, tile slots, the link mask, and shapes from ".pts" or the
// shape callback, bounded by the file and the caller's buffer.
#include "road/router/CLinkStore.h"
#include "road/router/tests/router_test_support.h"

#include <gtest/gtest.h>

namespace {

roadnet::Link segment(int32_t x, int32_t y, uint8_t linkClass)
{
    roadnet::Link l;
    l.shape = {{x, y}, {x + 10, y + 5}};
    l.linkClass = linkClass;
    return l;
}

// Tile 0 with 50 links (directed ids 0..99), tile 1 with the counts
// (4, 2, 0, 6, 0, 0) from directed id 100.
roadnet::Network twoTiles()
{
    roadnet::Network n;
    n.tileSize = 1000;
    n.extent = std::vector<int32_t>{0, 0, 2000, 1000};
    // The last link starts at x = 10 + 19 x 49 = 941 and ends at 951, so all 50 stay left of 1000,
    // in tile 0. A wider step or more links would reach into tile 1 and shift the ids the tests
    // expect.
    for (int32_t i = 0; i < 50; ++i) {
        n.links.push_back(segment(10 + 19 * i, 100, 5));
    }
    for (uint8_t c : {0, 0, 1, 3, 3, 3}) {
        // The size is read before the push, so x runs from 1100 to 1600. Two links of class 0, one
        // of class 1 and three of class 3, at two directed ids each, give the counts 4, 2, 0, 6.
        n.links.push_back(segment(1100 + 100 * static_cast<int32_t>(n.links.size() - 50), 500, c));
    }
    return n;
}

// Keeps the opened files alive for as long as the store that reads them. `opened` must stay
// declared before `store`: members are destroyed in reverse order, so the store goes first.
struct Store {
    explicit Store(const roadnet::Network& network, roadnet::Damage damage = roadnet::Damage::None)
        : opened(router_OpenNetwork(network, damage))
    {
        store.AttachFiles(&opened->files);
    }
    std::unique_ptr<OpenedNetwork> opened;
    CLinkStore store;
};

// Passes the six lists, indexed by level, and drops what SetLevelTiles prints. Google Test allows
// one stdout capture at a time, so do not call this inside another.
void setLevels(CLinkStore& store, std::vector<int32_t> lists[6])
{
    testing::internal::CaptureStdout();
    store.SetLevelTiles(lists);
    testing::internal::GetCapturedStdout();
}

TEST(LinkStore, DirectedIds)
{
    // No files are attached: the id conversions are plain arithmetic, link k owning 2k - 2 and 2k
    // - 1, while the link count is 0.
    CLinkStore store;
    struct Case {
        int32_t link, even, odd;
    } cases[] = {{1, 0, 1}, {3, 4, 5}, {1000, 1998, 1999}};
    for (const Case& c : cases) {
        int32_t first = 0;
        int32_t second = 0;
        EXPECT_EQ(store.GetDirectedPair(c.link, &first, &second), 1);
        EXPECT_EQ(first, c.even);
        EXPECT_EQ(second, c.odd);
        // Direction 1 selects the even id and 0 the odd one, the opposite of the id's own low bit.
        EXPECT_EQ(store.GetDirectedId(c.link, 1), c.even);
        EXPECT_EQ(store.GetDirectedId(c.link, 0), c.odd);
        for (int32_t d : {c.even, c.odd}) {
            int32_t link = 0;
            EXPECT_EQ(store.GetLinkOfDirected(d, &link), 1);
            EXPECT_EQ(link, c.link) << d;
        }
    }
    EXPECT_EQ(store.GetLinkCount(), 0);
    EXPECT_EQ(store.SetTileOption(12345), 1);
}

TEST(LinkStore, CorridorByLevels)
{
    Store s(twoTiles());
    CLinkStore& store = s.store;
    EXPECT_EQ(store.GetLinkCount(), 56);
    int32_t counts[6] = {};
    store.GetTileIndex()->GetClassCounts(1, counts);
    ASSERT_EQ(std::vector<int32_t>(counts, counts + 6), (std::vector<int32_t>{4, 2, 0, 6, 0, 0}));

    struct Case {
        const char* what;
        std::vector<int32_t> lists[6];
        // A level takes classes 0 up to itself from the front of the tile's ids: level 1 covers 4
        // + 2 = 6 of them, 100 to 105. Level 2 ends there too, because class 2 is empty.
        int32_t firstClear;  // bits 100..firstClear - 1 set, the rest of tile 1 clear
        // Counted in directed ids and summed over both lists when two name the tile: 12 for level
        // 5 plus 6 for level 2 make 18, although 6 bits stay set.
        int32_t corridorLinks;
        // The value is 0 for a tile listed at level 0 and for an unlisted one alike, so 0 does not
        // show whether the tile was marked.
        int16_t level;
    } cases[] = {
        {"level 1", {{}, {1}, {}, {}, {}, {}}, 106, 6, 1},
        {"level 0", {{1}, {}, {}, {}, {}, {}}, 104, 4, 0},
        {"levels 5 and 2: the lower wins", {{}, {}, {1}, {}, {}, {1}}, 106, 18, 5},
        {"level 5", {{}, {}, {}, {}, {}, {1}}, 112, 12, 5},
        {"a tile off the table", {{}, {7}, {}, {}, {}, {}}, 100, 0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.Reset();
        setLevels(store, c.lists);
        for (int32_t d = 0; d < 112; ++d) {
            EXPECT_EQ(store.IsInCorridor(d), d >= 100 && d < c.firstClear ? 1 : 0) << d;
        }
        EXPECT_EQ(store.GetCorridorLinkCount(), c.corridorLinks);
        EXPECT_EQ(store.LevelOfTile(1), c.level);
        EXPECT_EQ(store.GetCorridorMask().GetBitCount(), 112);
    }
    // MarkTile adds to the count; a tile the index rejects changes nothing.
    EXPECT_EQ(store.MarkTile(3, 1), 12);
    EXPECT_EQ(store.MarkTile(3, -1), 12);
    EXPECT_EQ(store.SetCorridorBit(3, 1), 1);
    EXPECT_EQ(store.IsInCorridor(3), 1);
    EXPECT_EQ(store.SetCorridorBit(3, 2), 0);
    EXPECT_EQ(store.IsInCorridor(3), 1);
    EXPECT_EQ(store.SetCorridorBit(3, 0), 1);
    EXPECT_EQ(store.IsInCorridor(3), 0);

    // Clear: no buffers (the bit count stays), no lists, no count.
    store.Clear();
    EXPECT_EQ(store.GetCorridorMask().GetData(), nullptr);
    // The count outlives the buffer, so code that walks the mask has to test the data pointer, not
    // the bit count.
    EXPECT_EQ(store.GetCorridorMask().GetBitCount(), 112);
    EXPECT_EQ(store.IsInCorridor(100), 0);
    EXPECT_EQ(store.SetCorridorBit(100, 1), 0);
    EXPECT_EQ(store.GetCorridorLinkCount(), 0);
    EXPECT_EQ(store.LevelOfTile(1), 0);
    EXPECT_FALSE(store.HasSlotMap());
}

TEST(LinkStore, TileSlots)
{
    Store s(twoTiles());
    CLinkStore& store = s.store;
    // No slot map before the level lists are set.
    store.GetOrCreateTileSlots(1, 1);
    store.SetTileSlot(100, 5, 1);
    EXPECT_EQ(store.GetTileSlot(100), -1);

    std::vector<int32_t> lists[6] = {{}, {1}, {}, {}, {}, {}};
    setLevels(store, lists);
    store.GetOrCreateTileSlots(1, 1);  // classes 0 and 1: 6 slots
    struct Case {
        int32_t directed, value, tile;
        int32_t read;
    } cases[] = {
        {100, 7, 1, 7},
        {105, 9, 1, 9},
        {106, 4, 1, -1},  // beyond the array
        {99, 4, 1, -1},   // before the tile: the tile of 99 has no array
        {20, 3, 0, -1},   // a tile without array
        {102, 8, 0, -1},  // the store asks the given tile
    };
    // A write that finds no slot shows up as -1 on the read. Id 106 has position 106 - 100 = 6,
    // one past slots 0 to 5, and id 99 has position -1.
    for (const Case& c : cases) {
        store.SetTileSlot(c.directed, c.value, c.tile);
        EXPECT_EQ(store.GetTileSlot(c.directed), c.read) << c.directed;
    }
    EXPECT_EQ(store.GetTileSlot(101), -1);
    // Class 5 would call for 12 slots, but an existing array is neither grown nor cleared.
    store.GetOrCreateTileSlots(5, 1);  // the array stays
    EXPECT_EQ(store.GetTileSlot(100), 7);
    EXPECT_EQ(store.GetTileSlot(106), -1);
    // Tile 0's 100 ids capped at the 4 a decoded tile holds.
    store.GetOrCreateTileSlots(5, 0, 4);
    store.SetTileSlot(3, 6, 0);
    store.SetTileSlot(4, 6, 0);
    EXPECT_EQ(store.GetTileSlot(3), 6);
    EXPECT_EQ(store.GetTileSlot(4), -1);
    store.Reset();
    EXPECT_EQ(store.GetTileSlot(100), -1);
}

TEST(LinkStore, LinkMask)
{
    roadnet::Network n;
    for (int32_t i = 0; i < 5; ++i) {
        n.links.push_back(segment(100 * i, 0, 5));
    }
    n.maskedLinks = {1, 3};
    Store s(n);
    CLinkStore& store = s.store;
    EXPECT_EQ(store.IsLinkMasked(1), 0);  // before the mask is read
    testing::internal::CaptureStdout();
    // The tile is added first to show that loading the mask also empties the destination list.
    store.AddDestinationTile(4);
    store.LoadLinkMask();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "size 1\npvtarray 1\n");
    EXPECT_TRUE(store.GetDestinationTiles().empty());
    // One byte: 8 bits, byte count 2.
    EXPECT_EQ(store.GetLinkMask().GetBitCount(), 8);
    // The loop steps one past both ends of the 8 bits; -1 and 8 must read as not masked.
    for (int32_t k = -1; k <= 8; ++k) {
        EXPECT_EQ(store.IsLinkMasked(k), k == 1 || k == 3 ? 1 : 0) << k;
    }
    // A directed id d belongs to link d / 2 + 1: ids 4 and 5 give link 3, and id 2 gives link 2,
    // which is not masked.
    EXPECT_EQ(store.IsDirectedLinkMasked(4), 1);  // link 3
    EXPECT_EQ(store.IsDirectedLinkMasked(5), 1);
    EXPECT_EQ(store.IsDirectedLinkMasked(2), 0);
    EXPECT_EQ(store.ReleaseLinkMask(), 0);
    EXPECT_EQ(store.IsLinkMasked(1), 0);
    EXPECT_EQ(store.IsDirectedLinkMasked(0), 0);

    // A damaged block leaves the mask as it was.
    Store damaged(n, roadnet::Damage::MaskBadZlib);
    testing::internal::CaptureStdout();
    damaged.store.LoadLinkMask();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(damaged.store.IsLinkMasked(1), 0);
}

// Four links; link 3's offsets are 96 and 96.
std::vector<uint8_t> handMadePoints()
{
    std::vector<uint8_t> pts;
    // Link k runs from entry k to entry k + 1, so entry 0 starts no link. Link 1 has (40 - 24) / 8
    // = 2 points, link 2 (96 - 40) / 8 = 7 and link 4 (112 - 96) / 8 = 2.
    for (int64_t offset : {24, 24, 40, 96, 96, 112}) {
        router_Put32(pts, offset);
    }
    // Eleven points of 8 bytes behind the 24-byte table end at byte 112, so link 4 stops exactly
    // at the end of the file.
    for (int32_t i = 0; i < 11; ++i) {
        router_Put32(pts, 1000 + i);
        router_Put32(pts, -i);
    }
    return pts;
}

TEST(LinkStore, ShapesFromPoints)
{
    Store s(twoTiles());
    CLinkStore& store = s.store;
    const roadnet::Network n = twoTiles();
    std::vector<tagVERTEX> points;
    for (size_t i = 0; i < n.links.size(); ++i) {
        const int32_t k = s.opened->layout.linkNumbers[i];
        ASSERT_EQ(store.ReadShape(k, &points), 1);
        ASSERT_EQ(points.size(), n.links[i].shape.size()) << k;
        for (size_t p = 0; p < points.size(); ++p) {
            EXPECT_EQ(points[p].x, n.links[i].shape[p].x);
            EXPECT_EQ(points[p].y, n.links[i].shape[p].y);
        }
    }
    points.assign(3, {5, 5});
    // ReadShape answers 0 for link 0 and leaves the vector alone; GetShape answers 1 and empties
    // it. A caller of GetShape therefore has to look at the size to learn that there is no shape.
    EXPECT_EQ(store.ReadShape(0, &points), 0);
    EXPECT_EQ(points.size(), 3u);  // untouched
    EXPECT_EQ(store.GetShape(0, &points), 1);
    EXPECT_TRUE(points.empty());

    // The caller's buffer takes no more than its capacity.
    tagVERTEX buffer[3] = {{-1, -1}, {-1, -1}, {-1, -1}};
    int16_t count = -1;
    EXPECT_EQ(store.GetShape(1, buffer, 1, &count), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(buffer[1].x, -1);
    EXPECT_EQ(store.GetShape(1, buffer, 3, &count), 1);
    EXPECT_EQ(count, 2);

    // Hand-made offsets: equal, reversed, past the file, past the table.
    const std::string pts = s.opened->base + ".pts";
    router_WriteFile(pts, handMadePoints());
    // A second file set opens the rewritten points. It is declared before `own`, which holds a
    // pointer to it, and so is destroyed after it.
    CNetworkFiles files;
    files.OpenAll(s.opened->base.c_str());
    CLinkStore own;
    own.AttachFiles(&files);
    struct Case {
        int32_t link;
        size_t points;
    } cases[] = {{1, 2}, {2, 7}, {3, 0}, {4, 2}, {5, 0}, {500, 0}};
    // Link 5 starts at 112, and its end would be read at byte 24, where the first point's x of
    // 1000 lies, beyond the file. Link 500's entry would be at byte 2000. Both still return 1,
    // with no points.
    for (const Case& c : cases) {
        EXPECT_EQ(own.ReadShape(c.link, &points), 1);
        EXPECT_EQ(points.size(), c.points) << c.link;
    }
    EXPECT_EQ(points.size(), 0u);
    own.ReadShape(2, &points);
    // Link 2 starts at byte 40, which is point (40 - 24) / 8 = 2, so its seventh point is number
    // 8: (1008, -8).
    EXPECT_EQ(points[6].x, 1008);
    EXPECT_EQ(points[6].y, -8);
}

// The callback's points stay its own: the store copies them.
tagVERTEX g_callbackPoints[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
int32_t g_callbackResult = 1;
int16_t g_callbackCount = 4;

// A plain function that the tests steer through the globals above. Link 99 reports a count
// together with a null array, a mix the store must turn down.
int32_t shapeCallback(int32_t link, int16_t* count, tagVERTEX** points)
{
    *count = g_callbackCount;
    *points = link == 99 ? nullptr : g_callbackPoints;
    return g_callbackResult;
}

TEST(LinkStore, ShapesFromTheCallback)
{
    CLinkStore store;
    EXPECT_EQ(store.SetShapeCallback(shapeCallback), 1);
    std::vector<tagVERTEX> points;
    ASSERT_EQ(store.GetShape(5, &points), 1);
    ASSERT_EQ(points.size(), 4u);
    g_callbackPoints[0].x = 100;
    EXPECT_EQ(points[0].x, 1);
    g_callbackPoints[0].x = 1;

    struct Case {
        const char* what;
        // The result counts as a 16-bit value: 0x10000 - 1 is 65535 as int32_t but -1 as int16_t,
        // and is treated as a failure like 0. A negative count is no failure; it copies nothing
        // and returns 1.
        int32_t link, result;
        int16_t count;
        int32_t capacity;
        int32_t returned;
        int16_t copied;
    } cases[] = {
        {"all points", 5, 1, 4, 10, 1, 4},
        {"capacity 2", 5, 1, 4, 2, 1, 2},
        {"no points", 99, 1, 4, 10, 0, 0},
        {"result 0", 5, 0, 4, 10, 0, 0},
        {"result negative as int16", 5, 0x10000 - 1, 4, 10, 0, 0},
        {"negative count", 5, 1, -3, 10, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_callbackResult = c.result;
        g_callbackCount = c.count;
        tagVERTEX buffer[10] = {};
        int16_t count = -1;
        EXPECT_EQ(store.GetShape(c.link, buffer, c.capacity, &count), c.returned);
        EXPECT_EQ(count, c.copied);
        if (c.copied > 1) {
            EXPECT_EQ(buffer[1].y, 4);
        }
    }
    // The globals outlive this test, so they go back to their starting values.
    g_callbackResult = 1;
    g_callbackCount = 4;
    // Without the callback the shape comes from ".pts", here closed.
    store.SetShapeCallback(nullptr);
    // With no files attached ReadShape fails, yet GetShape still reports 1 and an empty shape.
    EXPECT_EQ(store.GetShape(5, &points), 1);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(store.ReadShape(5, &points), 0);
}

}  // namespace
