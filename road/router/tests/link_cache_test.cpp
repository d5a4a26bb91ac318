// The link cache: the default grid, headers that keep or break the grid's
// rules, code ranges, and links near random points against a brute force
// over the network writer's links.
#include "road/router/CLinkCache.h"
#include "road/router/CTileIndex.h"
#include "road/router/tests/router_test_support.h"
#include "road/router/utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

TEST(LinkCache, DefaultGrid)
{
    CLinkCache cache;
    const LINKCACHEHEADER& h = cache.GetHeader();
    EXPECT_EQ(h.levels, 5);
    EXPECT_EQ(h.baseSize, 1000);
    // Each origin lies half a side of its own level beyond that level's predecessor: -7500 + 500 =
    // -7000, then + 1000 = -6000, + 2000 = -4000 and + 4000 = 0. Cells halve as sides double, so
    // each level spans the same 32768 * 1000 = 32768000 units.
    const int32_t origins[5] = {-7500, -7000, -6000, -4000, 0};
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(h.cells[j], 32768 >> j) << j;
        EXPECT_EQ(h.sides[j], 1000 << j) << j;
        EXPECT_EQ(h.originX[j], origins[j]) << j;
        EXPECT_EQ(h.originY[j], origins[j]) << j;
    }
    EXPECT_TRUE(CLinkCache::HeaderValid(h));

    LINKCACHEHEADER bad = h;
    bad.levels = 9;
    EXPECT_FALSE(CLinkCache::FinishHeader(&bad));
    // Eight levels are allowed, as the good header of the next test shows, so this refusal comes
    // from the side alone: 2^25 << 7 is 2^32.
    bad.levels = 8;
    bad.baseSize = 1 << 25;  // the top level's side would pass 32 bits
    EXPECT_FALSE(CLinkCache::FinishHeader(&bad));
}

// Writes the header as the 34 words that follow from levels on, 34 * 4 = 136 bytes. This relies on
// levels being the first field and on the struct being an unbroken run of 32-bit words.
std::vector<uint8_t> slcHeader(const LINKCACHEHEADER& h)
{
    std::vector<uint8_t> out;
    const int32_t* words = &h.levels;
    for (int i = 0; i < 34; ++i) {
        router_Put32(out, words[i]);
    }
    return out;
}

// Only a complete header that keeps the rules replaces the default grid.
TEST(LinkCache, HeadersThatBreakTheRulesKeepTheDefaultGrid)
{
    // Only the level count, the base side and the top level's origin (index 7 of 8 levels) are set
    // by hand; FinishHeader has to make the rest fit the rules.
    LINKCACHEHEADER good = {};
    good.levels = 8;
    good.baseSize = 50;
    good.originX[7] = 1000;
    good.originY[7] = -2000;
    ASSERT_TRUE(CLinkCache::FinishHeader(&good));
    // One changed header: change edits a copy of the good one, length cuts the file, and replaced
    // tells whether the cache should take it over the default grid.
    struct Case {
        const char* what;
        void (*change)(LINKCACHEHEADER&);
        size_t length;
        bool replaced;
    } cases[] = {
        {"a good header", [](LINKCACHEHEADER&) {}, 136, true},
        {"short", [](LINKCACHEHEADER&) {}, 135, false},
        {"L = 9", [](LINKCACHEHEADER& h) { h.levels = 9; }, 136, false},
        {"L = 0", [](LINKCACHEHEADER& h) { h.levels = 0; }, 136, false},
        {"L = -3", [](LINKCACHEHEADER& h) { h.levels = -3; }, 136, false},
        {"s_0 = 0", [](LINKCACHEHEADER& h) { h.baseSize = 0; }, 136, false},
        {"s_0 negative", [](LINKCACHEHEADER& h) { h.baseSize = -50; }, 136, false},
        {"a wrong cell count", [](LINKCACHEHEADER& h) { h.cells[2] = 4096; }, 136, false},
        {"a zero side", [](LINKCACHEHEADER& h) { h.sides[5] = 0; }, 136, false},
        {"L = 5 with the rest of an 8-level header", [](LINKCACHEHEADER& h) { h.levels = 5; }, 136, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LINKCACHEHEADER h = good;
        c.change(h);
        std::vector<uint8_t> bytes = slcHeader(h);
        bytes.resize(c.length);
        RouterTempDir dir;
        router_WriteFile(dir / "net.slc", bytes);
        CNetworkFiles files;
        files.OpenAll((dir / "net").c_str());
        CLinkCache cache;
        // The result is 1 for refused headers too, so it does not tell which grid is in use; only
        // GetHeader does.
        EXPECT_EQ(cache.LoadHeader(&files), 1);
        EXPECT_EQ(cache.GetHeader().levels, c.replaced ? h.levels : 5);
        // The base side settles the case with L = 5, where the level count equals the default's:
        // 50 means the file's header, 1000 the default.
        EXPECT_EQ(cache.GetHeader().baseSize, c.replaced ? 50 : 1000);
        if (!c.replaced) {
            EXPECT_EQ(cache.GetHeader().originX[4], 0);
        }
        // A query runs on whichever grid is in use.
        std::vector<int32_t> links;
        EXPECT_EQ(cache.Collect(0, 0, &links, 100), 0);
        EXPECT_TRUE(links.empty());
    }
}

// A square that covers a whole aligned block of cells yields one range for
// it: the four level-0 cells (2..3, 2..3) of the default grid give codes
// 12..15.
TEST(LinkCache, AnAlignedBlockIsOneRange)
{
    CLinkCache cache;
    const int64_t x = -7500;  // level 0's origin
    std::vector<std::pair<int32_t, int32_t>> ranges;
    cache.CodeRanges(x + 2001, x + 2001, x + 4000, x + 4000, &ranges);
    ASSERT_FALSE(ranges.empty());
    // -1 is the code of links that fit no cell. It leads the ranges so that a query also finds
    // those links.
    EXPECT_EQ(ranges.front(), std::make_pair(-1, -1));
    // Level 0 has 2^15 by 2^15 cells, so a cell number takes the low 30 bits and the tag sits
    // above them. Interleaving the bits of column and row turns (2, 2) into binary 1100 = 12 and
    // (3, 3) into 1111 = 15.
    const int32_t tag = LINKCACHE_LEVEL_TAGS[0];
    EXPECT_NE(std::find(ranges.begin(), ranges.end(), std::make_pair(tag | 12, tag | 15)), ranges.end());
    for (const auto& [lo, hi] : ranges) {
        // Masking off the low 30 bits leaves the tag, which picks out level 0. Such a range may
        // touch 12..15 only if it starts at 12; the ascending check below then rules out a second
        // one with the same start.
        EXPECT_FALSE((lo & ~0x3FFFFFFF) == tag && lo != (tag | 12) && lo <= (tag | 15) && hi >= (tag | 12))
            << "a single cell of the block listed on its own";
    }
    for (size_t i = 1; i < ranges.size(); ++i) {
        EXPECT_LT(ranges[i - 1].second, ranges[i].first);  // ascending
    }
}

// Inclusive bounds, in 64 bits so that the starting extremes of boxOf fit.
struct Box {
    int64_t minX, minY, maxX, maxY;
};

Box boxOf(const roadnet::Link& link)
{
    // The box starts inside out, so the first point sets all four bounds. A link without points
    // would keep it that way.
    Box b = {INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const roadnet::Point& p : link.shape) {
        b = {std::min<int64_t>(b.minX, p.x), std::min<int64_t>(b.minY, p.y), std::max<int64_t>(b.maxX, p.x),
             std::max<int64_t>(b.maxY, p.y)};
    }
    return b;
}

// The level of a cell code: the tags fall as the levels rise.
int levelOf(int32_t code)
{
    int level = 0;
    while (level < 7 && code < LINKCACHE_LEVEL_TAGS[level]) {
        ++level;
    }
    return level;
}

// Random polylines over 40 km, three of them running 200 km (no cell holds
// those), in tiles of 5 km.
roadnet::Network randomNetwork(uint32_t seed, int32_t dataVersion)
{
    // A fixed seed gives the same network on each run. The draws depend on their order, so an
    // extra random() call changes all links after it.
    std::mt19937 random(seed);
    roadnet::Network network;
    network.dataVersion = dataVersion;
    network.tileSize = 5000;
    for (int i = 0; i < 1500; ++i) {
        roadnet::Link link;
        roadnet::Point p = {static_cast<int32_t>(random() % 40000) - 20000,
                            static_cast<int32_t>(random() % 40000) + 100000};
        const int points = 2 + static_cast<int>(random() % 4);
        // Every 50th link, 30 in all, takes steps of up to 3000 units instead of 300, which
        // spreads the links over more levels of the grid.
        const int32_t reach = i % 50 == 0 ? 3000 : 300;
        for (int k = 0; k < points; ++k) {
            link.shape.push_back(p);
            // The modulus 2 * 300 + 1 = 601 gives 0..600, and taking off 300 gives -300..300, both
            // ends included.
            p.x += static_cast<int32_t>(random() % (2 * reach + 1)) - reach;
            p.y += static_cast<int32_t>(random() % (2 * reach + 1)) - reach;
        }
        link.linkClass = static_cast<uint8_t>(random() % (dataVersion >= 4 ? 6 : 3));
        network.links.push_back(link);
    }
    for (int i = 0; i < 3; ++i) {
        roadnet::Link across;
        across.shape = {{-20000 + i, 100000}, {180000, 140000 - i}};
        across.linkClass = 0;
        network.links.push_back(across);
    }
    return network;
}

// Every link whose box meets the square shrunk by one unit on each side,
// and every link without a cell; nothing whose cell lies beyond the square.
TEST(LinkCache, LinksNearPointsAgainstABruteForce)
{
    for (int32_t version : {3, 4}) {
        SCOPED_TRACE(version);
        const roadnet::Network network = randomNetwork(static_cast<uint32_t>(7 + version), version);
        auto opened = router_OpenNetwork(network);
        const roadnet::Layout& layout = opened->layout;
        CLinkCache cache;
        cache.LoadHeader(&opened->files);
        // Had the file's header been refused, the cache would hold the default grid. The checks
        // below take cell codes and sides from the writer's grid, so the two must agree first.
        ASSERT_EQ(cache.GetHeader().levels, layout.cellGrid.levels);
        ASSERT_EQ(cache.GetHeader().baseSize, layout.cellGrid.baseSize);
        CTileIndex index;
        index.ReadHeader(&opened->files);
        index.Load();
        for (int32_t t = 0; t < index.GetTileCount(); ++t) {
            const int32_t links = index.GetLinksInTile(t);
            if (links > 0) {
                // The tile record holds a directed id, while LoadTile wants the number of the
                // tile's first link, hence EdgeToLink.
                ASSERT_EQ(cache.LoadTile(t, links, EdgeToLink(index.GetRecord(t)->firstDirected)), 1) << t;
            }
        }
        ASSERT_EQ(cache.GetEntryCount(), network.links.size());
        const size_t noCell = static_cast<size_t>(std::count(layout.cellCodes.begin(), layout.cellCodes.end(), -1));
        EXPECT_GE(noCell, 3u);

        std::mt19937 random(123);
        for (int query = 0; query < 300; ++query) {
            const int32_t x = static_cast<int32_t>(random() % 44000) - 22000;
            const int32_t y = static_cast<int32_t>(random() % 44000) + 98000;
            const int32_t r = 1 + static_cast<int32_t>(random() % 1500);
            std::vector<int32_t> found;
            EXPECT_EQ(cache.Collect(x, y, &found, r), 0);
            // A multiset keeps repeats, so a count of exactly 1 also catches a link reported
            // twice.
            const std::multiset<int32_t> result(found.begin(), found.end());
            for (size_t i = 0; i < network.links.size(); ++i) {
                const int32_t number = layout.linkNumbers[i];
                const Box b = boxOf(network.links[i]);
                // The outermost unit is left open: with x = 0 and r = 10 a box starting at 9 must
                // be found, while one starting at 10 may or may not be.
                const bool meets = b.minX <= x + r - 1 && b.maxX >= x - r + 1 && b.minY <= y + r - 1 &&
                                   b.maxY >= y - r + 1;
                const int32_t code = layout.cellCodes[i];
                if (meets || code == -1) {
                    EXPECT_EQ(result.count(number), 1u) << "query " << query << " link " << number;
                }
                // The other direction is looser, because the cache matches cells and not boxes: a
                // link can be found when only its cell reaches the square.
                if (code != -1 && result.count(number) != 0) {
                    // Its cell meets the square: the box lies within a cell side of it.
                    const int level = levelOf(code);
                    // A side doubles per level, so with a base side of 1000 a level-2 link may lie
                    // up to 4000 units outside the square.
                    const int64_t side = static_cast<int64_t>(layout.cellGrid.baseSize) << level;
                    EXPECT_TRUE(b.minX <= x + r + side && b.maxX >= x - r - side && b.minY <= y + r + side &&
                                b.maxY >= y - r - side)
                        << "query " << query << " link " << number;
                }
            }
        }
        cache.Clear();
        std::vector<int32_t> found;
        // This square meets every link of the network, so an empty result shows that Clear also
        // drops the links without a cell.
        cache.Collect(0, 120000, &found, 100000);
        EXPECT_TRUE(found.empty());
    }
}

TEST(LinkCache, TilesLoadedAndQueried)
{
    roadnet::Network network = randomNetwork(5, 4);
    auto opened = router_OpenNetwork(network);
    CLinkCache cache;
    cache.LoadHeader(&opened->files);
    CTileIndex index;
    index.ReadHeader(&opened->files);
    index.Load();
    int32_t tile = 0;
    // Finds the first tile that holds links; it relies on the network having at least one.
    while (index.GetLinksInTile(tile) == 0) {
        ++tile;
    }
    const int32_t count = index.GetLinksInTile(tile);
    const int32_t first = EdgeToLink(index.GetRecord(tile)->firstDirected);
    EXPECT_EQ(cache.LoadTile(tile, count + 1, first), 0);  // the block holds another count
    EXPECT_EQ(cache.LoadTile(-1, count, first), 0);
    EXPECT_EQ(cache.LoadTile(tile, -1, first), 0);
    // A refused load must leave no entries behind, or the counts further down would be off.
    EXPECT_EQ(cache.GetEntryCount(), 0u);
    ASSERT_EQ(cache.LoadTile(tile, count, first), 1);
    // Loading a tile again adds its links a second time, so a caller that wants each link once
    // must load a tile only once between clears.
    ASSERT_EQ(cache.LoadTile(tile, count, first), 1);

    // Every link of the tile twice, with a radius that covers the network;
    // a negative radius takes s_0 + 1.
    std::vector<int32_t> all;
    cache.Collect(0, 120000, &all, 100000);
    // Results come in no promised order of link numbers, so they are sorted before the comparison
    // with k, k, k + 1, k + 1 and so on.
    std::sort(all.begin(), all.end());
    std::vector<int32_t> twice;
    for (int32_t k = first; k < first + count; ++k) {
        twice.insert(twice.end(), {k, k});
    }
    EXPECT_EQ(all, twice);
    // Link numbers start at 1, so number first stands at index first - 1, which gives its place in
    // the model.
    const roadnet::Link& link = network.links[static_cast<size_t>(opened->layout.linksByNumber[first - 1])];
    const int32_t s0 = cache.GetHeader().baseSize;
    std::vector<int32_t> negative;
    std::vector<int32_t> explicitRadius;
    cache.Collect(link.shape[0].x, link.shape[0].y, &negative, -1);
    cache.Collect(link.shape[0].x, link.shape[0].y, &explicitRadius, s0 + 1);
    EXPECT_EQ(negative, explicitRadius);
    // The query is centred on the link's own first point, so its box meets the square, and it is
    // found once per load.
    EXPECT_EQ(std::count(negative.begin(), negative.end(), first), 2);

    // Without a file set nothing loads.
    CLinkCache unloaded;
    EXPECT_EQ(unloaded.LoadTile(0, 1, 1), 0);
}

}  // namespace
