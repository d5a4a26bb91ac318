// Link records read back through the tile reader from networks the writer
// made: every directed id of networks in both data versions, with ".snx"
// and ".sna", odd and even class-0 counts, 2- and 4-byte entries, random
// kinds, road types, difficulties, extras and flags, against the writer's
// model; restricted searches, the link mask, single attribute queries, the
// cache's work, the tiles kept from one search for the next and the
// class-0 buffer.
#include "road/router/CRouteTileReader.h"
#include "road/router/tests/router_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using roadnet::kEven;
using roadnet::kOdd;

// The sample's streets with random attributes and flagged connections.
roadnet::Network model(int32_t version, bool compressed, int32_t columns, int32_t rows, uint32_t seed)
{
    roadnet::SampleOptions options;
    options.columns = columns;
    options.rows = rows;
    options.dataVersion = version;
    roadnet::Network n = roadnet::SampleNetwork(options);
    n.compressedClassZero = compressed;
    std::mt19937 random(seed);
    for (size_t i = 0; i < n.links.size(); ++i) {
        roadnet::Link& l = n.links[i];
        l.roadType = static_cast<uint8_t>(random() % 32);
        l.linkKind = static_cast<uint8_t>(random() % 16);
        l.restricted = random() % 2 == 0;
        l.difficulty = static_cast<uint8_t>(random() % 8);
        l.extraLow = static_cast<uint16_t>(random() % 512);
        l.extraMid = static_cast<uint8_t>(random() % 16);
        for (int direction : {kEven, kOdd}) {
            std::vector<roadnet::Connection> list = roadnet::ConnectionsOf(n, i, direction);
            for (roadnet::Connection& c : list) {
                c.flag = random() % 3 == 0;
            }
            l.connections[direction] = list;
        }
    }
    return n;
}

// The directed ids of a link's direction, flagged ones dropped when asked.
std::vector<int32_t> successors(const roadnet::Layout& layout, size_t link, int direction, bool dropFlagged)
{
    std::vector<int32_t> out;
    for (const roadnet::Connection& c : layout.connections[direction][link]) {
        if (!(dropFlagged && c.flag)) {
            out.push_back(router_Directed(layout, c));
        }
    }
    return out;
}

std::vector<int32_t> successorsOf(const LINKRECORD& r) { return {r.successors, r.successors + r.successorCount}; }

// What the variants of the model cover: tiles with an odd and an even
// class-0 count, 2- and 4-byte entries, class 1 after class-0 streams that
// need the padding and streams that do not.
struct Coverage {
    bool oddClassZero = false;
    bool evenClassZero = false;
    bool narrow = false;
    bool wide = false;
    bool padded = false;
    bool unpadded = false;
};

void cover(const roadnet::Network& n, const roadnet::Layout& layout, Coverage* c)
{
    for (size_t t = 0; t < layout.tiles.size(); ++t) {
        int64_t classZero = 0;
        int64_t halves = 0;
        bool classOne = false;
        for (size_t i = 0; i < n.links.size(); ++i) {
            if (layout.tileOfLink[i] != static_cast<int32_t>(t)) {
                continue;
            }
            if (n.links[i].linkClass == 0) {
                ++classZero;
                halves += static_cast<int64_t>(layout.connections[kEven][i].size() + layout.connections[kOdd][i].size()) *
                          (layout.wide[i] ? 2 : 1);
            }
            classOne = classOne || n.links[i].linkClass == 1;
        }
        if (classZero > 0) {
            (classZero % 2 == 1 ? c->oddClassZero : c->evenClassZero) = true;
        }
        if (classZero > 0 && classOne) {
            ((halves + (n.dataVersion >= 4 ? classZero : 0)) % 2 == 1 ? c->padded : c->unpadded) = true;
        }
    }
    for (bool w : layout.wide) {
        (w ? c->wide : c->narrow) = true;
    }
}

void expectRecord(const roadnet::Network& n, const roadnet::Layout& layout, size_t i, int direction,
                  const LINKRECORD& r, bool dropFlagged)
{
    const roadnet::Link& l = n.links[i];
    EXPECT_EQ(r.length, layout.lengths[i]);
    EXPECT_EQ(r.roadType, l.roadType);
    EXPECT_EQ(r.linkKind, l.linkKind);
    // Full decodes hold the extra values of classes 3 to 5 only.
    EXPECT_EQ(r.difficulty, n.dataVersion >= 4 && l.linkClass > 2 ? l.difficulty : 0);
    EXPECT_EQ(r.tile, layout.tileOfLink[i]);
    EXPECT_EQ(successorsOf(r), successors(layout, i, direction, dropFlagged));
}

TEST(LinkRecords, EveryDirectedIdAsTheWriterWroteIt)
{
    Coverage coverage;
    for (int32_t version : {3, 4}) {
        for (bool compressed : {false, true}) {
            for (const auto& [columns, rows] : {std::pair{8, 6}, std::pair{7, 5}, std::pair{9, 7}}) {
                SCOPED_TRACE(testing::Message() << "version " << version << (compressed ? " .sna " : " .snx ")
                                                << columns << " x " << rows);
                const roadnet::Network n = model(version, compressed, columns, rows, 17u * columns + rows);
                LoadedNetwork network(n);
                const roadnet::Layout& layout = network.layout();
                cover(n, layout, &coverage);
                CRouteTileReader& reader = CRouteTileReader::Instance();

                // Mode 3 drops flagged entries and costs the time at the
                // road type's speed; mode 4 keeps them and costs the length.
                CRouteOptions fastest;
                fastest.SetTravelMode(3);
                fastest.SetRouteType(ROUTETYPE_FASTEST);
                std::vector<uint8_t> speeds(33);
                for (size_t t = 0; t < speeds.size(); ++t) {
                    speeds[t] = static_cast<uint8_t>(t % 7 == 0 ? 0 : 3 * t + 1);
                }
                fastest.SetSpeeds(speeds.data(), static_cast<int32_t>(speeds.size()));
                CRouteOptions shortest;
                shortest.SetTravelMode(4);
                for (const CRouteOptions* options : {&fastest, &shortest}) {
                    network.RenewCache();
                    const bool drop = options->GetHonourFlags() == 1;
                    for (size_t k = 1; k <= n.links.size(); ++k) {
                        const size_t i = static_cast<size_t>(layout.linksByNumber[k - 1]);
                        for (int direction : {kEven, kOdd}) {
                            const int32_t d = static_cast<int32_t>(2 * k) - (direction == kEven ? 2 : 1);
                            SCOPED_TRACE(d);
                            LINKRECORD r;
                            reader.LoadLink(&r, d, network.get(), options);
                            EXPECT_EQ(r.id, d);
                            expectRecord(n, layout, i, direction, r, drop);
                            const roadnet::Link& l = n.links[i];
                            int64_t cost = r.length;
                            if (options == &fastest) {
                                const double speed = speeds[l.roadType] * (l.linkKind == 15 ? 0.9 : 1.0);
                                cost = speed == 0.0 ? 65535 : std::min<int64_t>(65535, static_cast<int64_t>(r.length / speed));
                            }
                            EXPECT_EQ(r.cost, cost);
                        }
                    }
                }
                // Without options: every entry, the length as the cost.
                LINKRECORD r;
                reader.LoadLink(&r, 1, network.get(), nullptr);
                expectRecord(n, layout, static_cast<size_t>(layout.linksByNumber[0]), kOdd, r, false);
                EXPECT_EQ(r.cost, r.length);
            }
        }
    }
    EXPECT_TRUE(coverage.oddClassZero && coverage.evenClassZero);
    EXPECT_TRUE(coverage.narrow && coverage.wide);
    EXPECT_TRUE(coverage.padded && coverage.unpadded);
}

// Under a restricted search a tile is decoded to its corridor level: the
// links of higher classes read 0 and have no successors, and the tile gets
// its slot array.
TEST(LinkRecords, RestrictedSearchLoadsTheCorridorLevel)
{
    const roadnet::Network n = model(4, false, 8, 6, 5);
    LoadedNetwork network(n);
    const roadnet::Layout& layout = network.layout();
    CLinkStore& store = network->GetLinkStore();
    std::vector<int32_t> lists[6];
    for (int32_t t = 0; t < layout.grid.tileCount(); ++t) {
        lists[1 + t % 2].push_back(t);  // even tiles at level 1, odd ones at level 2
    }
    testing::internal::CaptureStdout();
    store.SetLevelTiles(lists);
    testing::internal::GetCapturedStdout();
    CRouteOptions options;
    std::vector<uint8_t> everyType;
    for (uint8_t t = 1; t < 32; ++t) {
        everyType.push_back(t);
    }
    everyType.push_back(0);
    options.SetAllowedRoadTypes(everyType.data());  // 1..31 (the zero ends the text)
    options.SetRouteLevel(2);
    options.SetRestrictedSearch(1);
    CRouteTileReader& reader = CRouteTileReader::Instance();
    for (size_t k = 1; k <= n.links.size(); ++k) {
        const size_t i = static_cast<size_t>(layout.linksByNumber[k - 1]);
        const roadnet::Link& l = n.links[i];
        const int32_t level = 1 + layout.tileOfLink[i] % 2;
        for (int direction : {kEven, kOdd}) {
            const int32_t d = static_cast<int32_t>(2 * k) - (direction == kEven ? 2 : 1);
            SCOPED_TRACE(d);
            LINKRECORD r;
            reader.LoadLink(&r, d, network.get(), &options);
            if (l.linkClass > level) {
                EXPECT_EQ(r.length, 0);
                EXPECT_EQ(r.roadType, 0);
                EXPECT_EQ(r.successorCount, 0);
            } else if (l.roadType == 0) {
                // Refused: road type 0 is not allowed.
                EXPECT_EQ(r.length, layout.lengths[i]);
                EXPECT_EQ(r.successorCount, 0);
            } else {
                expectRecord(n, layout, i, direction, r, false);
            }
            // The tile's slots exist: a slot set is read back.
            store.SetTileSlot(d, 77, layout.tileOfLink[i]);
            EXPECT_EQ(store.GetTileSlot(d), l.linkClass <= level ? 77 : -1);
        }
    }
}

// With a masked route end the successors honour the link mask: all entries
// of a masked link, else the filtered entries followed by those of masked
// links (a target may stand twice).
TEST(LinkRecords, TheLinkMaskAddsMaskedTargets)
{
    roadnet::Network n = model(4, true, 8, 6, 9);
    for (int32_t k = 1; k <= static_cast<int32_t>(n.links.size()); k += 3) {
        n.maskedLinks.push_back(k);
    }
    LoadedNetwork network(n);
    const roadnet::Layout& layout = network.layout();
    CLinkStore& store = network->GetLinkStore();
    testing::internal::CaptureStdout();
    store.LoadLinkMask();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "size " + std::to_string(n.links.size() / 8 + 1) + "\npvtarray " + std::to_string(n.links.size() / 8 + 1) +
                  "\n");
    store.AddDestinationTile(0);
    EXPECT_EQ(store.HasDestinationTile(), 0);
    store.AddDestinationTile(3);
    ASSERT_EQ(store.HasDestinationTile(), 1);
    CRouteOptions options;
    options.SetTravelMode(3);
    const auto masked = [&](int32_t directed) { return (directed / 2 + 1) % 3 == 1; };
    bool twice = false;
    for (size_t k = 1; k <= n.links.size(); ++k) {
        const size_t i = static_cast<size_t>(layout.linksByNumber[k - 1]);
        for (int direction : {kEven, kOdd}) {
            const int32_t d = static_cast<int32_t>(2 * k) - (direction == kEven ? 2 : 1);
            std::vector<int32_t> expected = successors(layout, i, direction, !masked(d));
            if (!masked(d)) {
                for (int32_t target : successors(layout, i, direction, false)) {
                    if (masked(target)) {
                        twice = twice || std::find(expected.begin(), expected.end(), target) != expected.end();
                        expected.push_back(target);
                    }
                }
            }
            LINKRECORD r;
            CRouteTileReader::Instance().LoadLink(&r, d, network.get(), &options);
            EXPECT_EQ(successorsOf(r), expected) << d;
        }
    }
    EXPECT_TRUE(twice);
}

// Selectors 1 to 8 through single-class decodes agree with the model; the
// query of the router asks for the even directed id of each link.
TEST(LinkRecords, AttributeQueriesAgreeWithTheModel)
{
    for (int32_t version : {3, 4}) {
        for (bool compressed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "version " << version << (compressed ? " .sna" : " .snx"));
            const roadnet::Network n = model(version, compressed, 8, 6, 3);
            LoadedNetwork network(n);
            const roadnet::Layout& layout = network.layout();
            CRouteTileReader& reader = CRouteTileReader::Instance();
            const bool extras = version >= 4;
            for (int32_t selector = 1; selector <= 9; ++selector) {
                for (size_t k = 1; k <= n.links.size(); ++k) {
                    const roadnet::Link& l = n.links[static_cast<size_t>(layout.linksByNumber[k - 1])];
                    const int32_t expected[] = {0,
                                                l.linkKind,
                                                l.roadType,
                                                0,
                                                l.restricted ? 0 : 1,
                                                layout.lengths[static_cast<size_t>(layout.linksByNumber[k - 1])],
                                                extras ? l.difficulty : 0,
                                                extras ? l.extraMid : 0,
                                                extras ? l.extraLow : 0,
                                                0};
                    EXPECT_EQ(reader.GetLinkAttribute(network.get(), static_cast<int32_t>(2 * k - 2), selector),
                              expected[selector])
                        << "link " << k << " selector " << selector;
                }
            }
            // A full decode in the cache serves the attributes its classes hold.
            network.RenewCache();
            LINKRECORD r;
            reader.LoadLink(&r, 0, network.get(), nullptr);
            const int64_t decodes = reader.GetDecodeCount();
            EXPECT_EQ(reader.GetLinkAttribute(network.get(), 0, LINKATTR_LENGTH), r.length);
            EXPECT_EQ(reader.GetDecodeCount(), decodes);
        }
    }
}

TEST(LinkRecords, TheCacheSavesDecodes)
{
    const roadnet::Network n = model(4, false, 10, 8, 21);
    LoadedNetwork network(n);
    const roadnet::Layout& layout = network.layout();
    CRouteTileReader& reader = CRouteTileReader::Instance();

    // The cache of grouterCacheSize KB, announced as it is made.
    testing::internal::CaptureStdout();
    reader.CreateCache(network->GetTileIndex()->GetRows(), network->GetTileIndex()->GetColumns());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "grouterCacheSize = 2000\n");
    EXPECT_EQ(reader.GetCache()->GetCapacityBytes(), 2048000u);
    EXPECT_EQ(reader.GetCacheCapacityKB(), 2000);
    EXPECT_EQ(reader.IsCacheEnabled(), 1);

    // Two links of one tile: one decode.
    const int64_t before = reader.GetDecodeCount();
    LINKRECORD r;
    reader.LoadLink(&r, 10, network.get(), nullptr);
    reader.LoadLink(&r, 11, network.get(), nullptr);
    EXPECT_EQ(reader.GetDecodeCount(), before + 1);
    EXPECT_EQ(reader.GetCurrentTile(), layout.tileOfLink[static_cast<size_t>(layout.linksByNumber[5])]);

    // A cache of 0 KB takes no tile: each stays the last decoded one, and
    // the next link of that tile decodes nothing.
    const int32_t kept = grouterCacheSize;
    grouterCacheSize = 0;
    network.RenewCache();
    grouterCacheSize = kept;
    testing::internal::CaptureStdout();
    reader.LoadLink(&r, 0, network.get(), nullptr);
    const int64_t once = reader.GetDecodeCount();
    reader.LoadLink(&r, 1, network.get(), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("shrinking cache"), std::string::npos);
    EXPECT_EQ(reader.GetDecodeCount(), once);
    ASSERT_NE(reader.GetLastDecoded(), nullptr);
    EXPECT_EQ(reader.GetCache()->GetTileCount(), 0u);

    // A cache for a few tiles shrinks as a walk over every tile goes on,
    // and every record still reads right.
    grouterCacheSize = 1;
    network.RenewCache();
    grouterCacheSize = kept;
    testing::internal::CaptureStdout();
    for (size_t k = 1; k <= n.links.size(); ++k) {
        reader.LoadLink(&r, static_cast<int32_t>(2 * k - 1), network.get(), nullptr);
        expectRecord(n, layout, static_cast<size_t>(layout.linksByNumber[k - 1]), kOdd, r, false);
        EXPECT_LE(reader.GetCache()->GetUsedBytes(), reader.GetCache()->GetCapacityBytes());
    }
    EXPECT_NE(testing::internal::GetCapturedStdout().find("shrinking cache"), std::string::npos);
    EXPECT_GT(reader.GetCache()->GetTileCount(), 0u);
}

// Every record of the network, read through a fresh cache, in the order of
// the directed ids or backwards.
std::vector<LINKRECORD> allRecords(const LoadedNetwork& network, const CRouteOptions* options, bool backwards = false)
{
    network.RenewCache();
    std::vector<LINKRECORD> out(static_cast<size_t>(2 * network->GetLinkStore().GetLinkCount()));
    for (size_t k = 0; k < out.size(); ++k) {
        const size_t d = backwards ? out.size() - 1 - k : k;
        CRouteTileReader::Instance().LoadLink(&out[d], static_cast<int32_t>(d), network.get(), options);
    }
    return out;
}

bool sameRecords(const std::vector<LINKRECORD>& a, const std::vector<LINKRECORD>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const LINKRECORD& x, const LINKRECORD& y) {
               return x.id == y.id && x.length == y.length && x.roadType == y.roadType && x.linkKind == y.linkKind &&
                      x.tile == y.tile && x.cost == y.cost && x.difficulty == y.difficulty &&
                      successorsOf(x) == successorsOf(y);
           });
}

// The tiles of a search stay for the next one: a tile decoded alike is
// taken without a decode and reads the same records; the kept tiles stay
// within their bound, the oldest going first; a search at another level
// decodes its tiles again; another network opened drops them.
TEST(LinkRecords, TilesKeptForTheNextSearch)
{
    const roadnet::Network n = model(4, false, 12, 10, 5);
    LoadedNetwork network(n);
    CRouteTileReader& reader = CRouteTileReader::Instance();

    int64_t before = reader.GetDecodeCount();
    const std::vector<LINKRECORD> first = allRecords(network, nullptr);
    const int64_t decoded = reader.GetDecodeCount() - before;
    ASSERT_GT(decoded, 4);
    before = reader.GetDecodeCount();
    EXPECT_TRUE(sameRecords(allRecords(network, nullptr), first));
    EXPECT_EQ(reader.GetDecodeCount(), before);
    EXPECT_EQ(reader.GetRetainedCount(), 0u);
    network.RenewCache();
    EXPECT_EQ(static_cast<int64_t>(reader.GetRetainedCount()), decoded);

    // A bound of a third: the oldest (the lowest tiles) go; the newest serve
    // a search that reaches them first.
    const int64_t all = reader.GetRetainedBytes();
    reader.SetRetainedTileBytes(all / 3);
    network.RenewCache();
    EXPECT_LE(reader.GetRetainedBytes(), all / 3);
    EXPECT_GT(reader.GetRetainedCount(), 0u);
    before = reader.GetDecodeCount();
    EXPECT_TRUE(sameRecords(allRecords(network, nullptr, true), first));
    EXPECT_GT(reader.GetDecodeCount() - before, 0);
    EXPECT_LT(reader.GetDecodeCount() - before, decoded);
    EXPECT_LE(reader.GetRetainedBytes(), all / 3);
    reader.SetRetainedTileBytes(ROUTER_RETAINED_TILE_BYTES);

    // A restricted search at level 0 decodes every tile again.
    std::vector<int32_t> lists[6];
    for (int32_t t = 0; t < network->GetTileIndex()->GetTileCount(); ++t) {
        lists[0].push_back(t);
    }
    testing::internal::CaptureStdout();
    network->GetLinkStore().SetLevelTiles(lists);
    testing::internal::GetCapturedStdout();
    CRouteOptions restricted;
    restricted.SetRestrictedSearch(1);
    network.RenewCache();
    before = reader.GetDecodeCount();
    const std::vector<LINKRECORD> levelZero = allRecords(network, &restricted);
    EXPECT_EQ(reader.GetDecodeCount() - before, decoded);
    before = reader.GetDecodeCount();
    EXPECT_TRUE(sameRecords(allRecords(network, &restricted), levelZero));
    EXPECT_EQ(reader.GetDecodeCount(), before);

    // Another network opened: nothing of the first one is kept, and its
    // own records read right.
    network.RenewCache();
    EXPECT_GT(reader.GetRetainedCount(), 0u);
    const roadnet::Network other = model(4, false, 12, 10, 6);
    LoadedNetwork second(other);
    EXPECT_EQ(reader.GetRetainedCount(), 0u);
    const std::vector<LINKRECORD> records = allRecords(second, nullptr);
    for (size_t k = 1; k <= other.links.size(); ++k) {
        for (int direction : {kEven, kOdd}) {
            const LINKRECORD& r = records[2 * k - (direction == kOdd ? 1 : 2)];
            expectRecord(other, second.layout(), static_cast<size_t>(second.layout().linksByNumber[k - 1]), direction,
                         r, false);
        }
    }
}

// The road type within the tile's level: 6 beyond it, without a decode.
TEST(LinkRecords, RoadTypeInLevel)
{
    const roadnet::Network n = model(4, false, 8, 6, 2);
    LoadedNetwork network(n);
    const roadnet::Layout& layout = network.layout();
    std::vector<int32_t> lists[6];
    for (int32_t t = 0; t < layout.grid.tileCount(); ++t) {
        lists[1].push_back(t);
    }
    testing::internal::CaptureStdout();
    network->GetLinkStore().SetLevelTiles(lists);
    testing::internal::GetCapturedStdout();
    CRouteTileReader& reader = CRouteTileReader::Instance();
    bool above = false;
    for (size_t k = 1; k <= n.links.size(); ++k) {
        const roadnet::Link& l = n.links[static_cast<size_t>(layout.linksByNumber[k - 1])];
        const int64_t decodes = reader.GetDecodeCount();
        const uint8_t type = reader.GetLinkRoadTypeInLevel(static_cast<int32_t>(2 * k - 1), network.get(), nullptr);
        if (l.linkClass > 1) {
            EXPECT_EQ(type, 6) << k;
            EXPECT_EQ(reader.GetDecodeCount(), decodes);
            above = true;
        } else {
            EXPECT_EQ(type, l.roadType) << k;
        }
    }
    EXPECT_TRUE(above);
}

}  // namespace
