// The road network object and its registry (one network per base path,
// holders, release and destruction), and every damaged set of the writer
// read link by link: no crash, and the failure results the damage calls
// for.
#include "road/router/CRoadNetwork.h"
#include "road/router/CRouteTileReader.h"
#include "road/router/tests/router_test_support.h"

#include <gtest/gtest.h>

namespace {

// Tells an open file from a closed one by rewinding it and reading one byte. An open but empty
// file also gives false, and a successful call leaves the file position at 1.
bool readable(CNetworkFiles& files, int32_t entry)
{
    CStdFile& file = files.GetEntry(entry)->file;
    file.SeekToBegin();
    uint8_t byte = 0;
    return file.Read(&byte, 1) == 1;
}

TEST(NetworkObject, LoadsTheFileSet)
{
    RouterTempDir dir;
    const std::string base = dir / "networkdata/Roads";
    roadnet::Network n = roadnet::SampleNetwork({});
    roadnet::Layout layout;
    ASSERT_EQ(roadnet::Write(n, base, &layout), "");
    // Output of the acquire is captured and dropped. Each capture has to be ended before the next
    // one starts, since gtest aborts on a second stdout capture while one is active.
    testing::internal::CaptureStdout();
    CRoadNetwork* network = AcquireNetwork(base.c_str(), 4);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->GetHolders(), 1);
    EXPECT_EQ(network->GetDataVersion(), 4);
    EXPECT_EQ(network->GetFiles().GetDataVersion(), 4);
    EXPECT_EQ(network->GetTileIndex()->GetTileCount(), layout.grid.tileCount());
    EXPECT_EQ(network->GetLinkStore().GetLinkCount(), static_cast<int32_t>(n.links.size()));
    const NETRECT extent = network->GetExtent();
    EXPECT_EQ(extent.left, layout.grid.xMin);
    EXPECT_EQ(extent.right, layout.grid.xMax);
    // The extent has y growing upwards, so top is the larger y and bottom the smaller one.
    EXPECT_EQ(extent.top, layout.grid.yMax);
    EXPECT_EQ(extent.bottom, layout.grid.yMin);
    EXPECT_EQ(network->GetLinkCache().GetHeader().baseSize, layout.cellGrid.baseSize);
    for (int32_t entry : {NETFILE_SNT, NETFILE_STI, NETFILE_SXT, NETFILE_SLC, NETFILE_PTS, NETFILE_SNX}) {
        EXPECT_TRUE(readable(network->GetFiles(), entry)) << entry;
    }
    // The registry outlives a single test, so the one holder taken here is given back; otherwise
    // the network would still be registered when the next test runs.
    EXPECT_EQ(ReleaseNetwork(base.c_str()), 1);
}

TEST(NetworkObject, RegistryHoldersAndKeys)
{
    RouterTempDir dir;
    const std::string base = dir / "networkdata/Roads";
    ASSERT_EQ(roadnet::Write(roadnet::SampleNetwork({}), base, nullptr), "");
    testing::internal::CaptureStdout();
    CRoadNetwork* first = AcquireNetwork(base.c_str(), 4);
    CRoadNetwork* again = AcquireNetwork(base.c_str(), 4);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->GetHolders(), 2);
    // Tile 2 goes into list 5, so the level 0 expected after the release cannot be mistaken for
    // the number of the list it was put in.
    std::vector<int32_t> lists[6] = {{0}, {1}, {}, {}, {}, {2}};
    first->GetLinkStore().SetLevelTiles(lists);
    testing::internal::GetCapturedStdout();

    // One release: still registered with one holder, its link store reset
    // and its files closed.
    EXPECT_EQ(ReleaseNetwork(base.c_str()), 1);
    // The pointer may still be used because one holder is left. Once the last holder is released
    // it must not be touched, and the test uses it no further from there.
    EXPECT_EQ(first->GetHolders(), 1);
    EXPECT_EQ(first->GetLinkStore().LevelOfTile(2), 0);
    EXPECT_FALSE(first->GetLinkStore().HasSlotMap());
    EXPECT_FALSE(readable(first->GetFiles(), NETFILE_STI));
    testing::internal::CaptureStdout();
    // Acquiring after a partial release finds the same object and counts up from 1 to 2. The
    // releases below then take it to 1 and to none, and a third finds nothing registered and
    // returns 0.
    EXPECT_EQ(AcquireNetwork(base.c_str(), 4), first);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(first->GetHolders(), 2);
    EXPECT_EQ(ReleaseNetwork(base.c_str()), 1);
    EXPECT_EQ(ReleaseNetwork(base.c_str()), 1);
    EXPECT_EQ(ReleaseNetwork(base.c_str()), 0);  // gone
    testing::internal::CaptureStdout();
    // A different version is asked for on the same path. Had the old entry survived, the holders
    // would read 2 or the version 4; 1 and 3 show a newly made object.
    CRoadNetwork* fresh = AcquireNetwork(base.c_str(), 3);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fresh->GetHolders(), 1);
    EXPECT_EQ(fresh->GetDataVersion(), 3);
    EXPECT_TRUE(readable(fresh->GetFiles(), NETFILE_STI));
    EXPECT_EQ(ReleaseNetwork(base.c_str()), 1);

    // The key upper-cases the first character only; missing files are no
    // reason to refuse a network.
    struct Case {
        // Worked keys: "maps/europe" and "Maps/europe" both become "Maps/europe", while
        // "maps/Europe" becomes "Maps/Europe". With a leading slash the first character has no
        // upper case, so "/maps/europe" and "/Maps/europe" stay apart.
        const char* acquired;
        const char* same;
        const char* other;
    } cases[] = {
        {"maps/europe", "Maps/europe", "maps/Europe"},
        {"/maps/europe", "/maps/europe", "/Maps/europe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acquired);
        CRoadNetwork* network = AcquireNetwork(c.acquired, 4);
        ASSERT_NE(network, nullptr);
        EXPECT_EQ(network->GetTileIndex()->GetTileCount(), 0);
        EXPECT_EQ(network->GetLinkStore().GetLinkCount(), 0);
        EXPECT_EQ(AcquireNetwork(c.same, 4), network);
        CRoadNetwork* other = AcquireNetwork(c.other, 4);
        EXPECT_NE(other, network);
        // Two acquires under the shared key give 2 holders; the acquire of the other path must not
        // have added a third.
        EXPECT_EQ(network->GetHolders(), 2);
        EXPECT_EQ(ReleaseNetwork(c.same), 1);
        EXPECT_EQ(ReleaseNetwork(c.acquired), 1);
        EXPECT_EQ(ReleaseNetwork(c.acquired), 0);
        EXPECT_EQ(ReleaseNetwork(c.other), 1);
    }

    // Every network destroyed at once; the registry starts empty again.
    AcquireNetwork("a/one", 4);
    AcquireNetwork("b/two", 4);
    // Networks go whatever their holder count, so pointers from earlier acquires are dangling
    // after this call.
    DestroyAllNetworks();
    EXPECT_EQ(ReleaseNetwork("a/one"), 0);
    // A surviving entry would show 2 holders here instead of 1.
    EXPECT_EQ(AcquireNetwork("b/two", 4)->GetHolders(), 1);
    DestroyAllNetworks();
}

// Covers the numeric attributes only. The tile field is left out because an unread record holds -1
// there, which the caller checks by itself.
bool zero(const LINKRECORD& r)
{
    return r.length == 0 && r.roadType == 0 && r.linkKind == 0 && r.successorCount == 0 && r.cost == 0 &&
           r.difficulty == 0;
}

// What a damaged set leaves of the link records.
enum class Left {
    Everything,      // the tile data is untouched
    Nothing,         // no tile table: every record reads 0
    ClassZeroOnly,   // every class block of ".snt" is refused
    AboveClassZero,  // the class-0 data is refused
    Some,            // part of the tile data is wrong or refused
};

// Damage kinds not listed fall to the default, the strictest expectation: every record must equal
// the model. A new kind that harms tile data therefore has to be added here, or the test fails on
// it. The kinds that harm only shapes or the grid size belong to the default.
Left leftBy(roadnet::Damage damage)
{
    using D = roadnet::Damage;
    switch (damage) {
    case D::StiTruncated:
    case D::StiBadZlib:
    case D::StiUnpackedHuge:
    case D::StiPackedBeyondEnd:
        return Left::Nothing;
    case D::SntBadZlib:
    case D::SntOffsetsBeyondEnd:
    case D::SntUnpackedSmall:
    case D::SntUnpackedLarge:
    case D::SntUnpackedMismatch:
        return Left::ClassZeroOnly;
    case D::SnaBadZlib:
    case D::SnaTableBadZlib:
    case D::SnaUnpackedHuge:
        return Left::AboveClassZero;
    case D::SntTruncated:
    case D::SntBlockOversized:
    case D::StreamOffsetsBeyond:
    case D::StreamOffsetsReversed:
    case D::ForwardCountsFull:
    case D::ClassZeroTruncated:
    case D::ClassZeroReversed:
    case D::ClassZeroBeyondData:
    case D::ClassZeroShort:
    case D::SnaTruncated:
        return Left::Some;
    default:
        return Left::Everything;
    }
}

// Every directed id of each damaged set, then every link's attributes and
// shape: nothing crashes or reads past its data, and the records are what
// the damage leaves.
TEST(NetworkObject, DamagedSets)
{
    roadnet::SampleOptions options;
    options.columns = 9;
    options.rows = 7;
    roadnet::Network n = roadnet::SampleNetwork(options);
    n.maskedLinks = {2, 9, 30};
    for (const auto& [damage, name] : roadnet::Damages()) {
        SCOPED_TRACE(name);
        LoadedNetwork network(n, damage);
        const roadnet::Layout& layout = network.layout();
        CRouteTileReader& reader = CRouteTileReader::Instance();
        CRouteOptions all;
        all.SetTravelMode(4);  // flags kept, no refusals
        const Left left = leftBy(damage);
        int32_t differing = 0;
        for (size_t k = 1; k <= n.links.size(); ++k) {
            // Link numbers start at 1 and follow the writer's order, so they are mapped back to
            // the index in the model before anything is compared.
            const size_t i = static_cast<size_t>(layout.linksByNumber[k - 1]);
            for (int direction : {roadnet::kEven, roadnet::kOdd}) {
                // Link k owns the directed ids 2k-2 (even) and 2k-1 (odd); link 3 has 4 and 5.
                const int32_t d = static_cast<int32_t>(2 * k) - (direction == roadnet::kEven ? 2 : 1);
                LINKRECORD r;
                reader.LoadLink(&r, d, network.get(), &all);
                // This has to stop the test rather than just report, because the count is used
                // below as the end of a range over the fixed successor array.
                ASSERT_LE(r.successorCount, ROUTE_MAX_CONNECTIONS);
                std::vector<int32_t> expected;
                for (const roadnet::Connection& c : layout.connections[direction][i]) {
                    expected.push_back(router_Directed(layout, c));
                }
                // Successors are compared as sequences, so their order counts as well as their
                // ids.
                const bool model = r.length == layout.lengths[i] && r.roadType == n.links[i].roadType &&
                                   std::vector<int32_t>(r.successors, r.successors + r.successorCount) == expected;
                differing += model ? 0 : 1;
                const bool classZero = n.links[i].linkClass == 0;
                switch (left) {
                case Left::Everything:
                    EXPECT_TRUE(model) << d;
                    break;
                case Left::Nothing:
                    EXPECT_TRUE(zero(r)) << d;
                    EXPECT_EQ(r.tile, -1);
                    break;
                // Where data survives, only the length is compared; the refused classes must read
                // as zero throughout.
                case Left::ClassZeroOnly:
                    if (classZero) {
                        EXPECT_EQ(r.length, layout.lengths[i]) << d;
                    } else {
                        EXPECT_TRUE(zero(r)) << d;
                    }
                    break;
                case Left::AboveClassZero:
                    if (classZero) {
                        EXPECT_TRUE(zero(r)) << d;
                    } else {
                        EXPECT_EQ(r.length, layout.lengths[i]) << d;
                    }
                    break;
                // Which records suffer is not predicted for these kinds; only the count of
                // differing records after the loop is checked.
                case Left::Some:
                    break;
                }
            }
        }
        if (left != Left::Everything) {
            // Without this, a damage that changed nothing would pass unnoticed, above all in the
            // Some case, which checks no single record against the model.
            EXPECT_GT(differing, 0);  // the damage shows
        }

        // Restricted reads with tile slots, attribute queries and shapes.
        std::vector<int32_t> lists[6];
        // Valid tiles run from 0 to the count less one, so both ends of this loop hand the link
        // store a tile number outside the grid.
        for (int32_t t = -1; t <= layout.grid.tileCount(); ++t) {
            lists[5].push_back(t);
        }
        testing::internal::CaptureStdout();
        network->GetLinkStore().SetLevelTiles(lists);
        network->GetLinkStore().LoadLinkMask();
        testing::internal::GetCapturedStdout();
        network->GetLinkStore().AddDestinationTile(1);
        network.RenewCache();
        CRouteOptions restricted;
        restricted.SetTravelMode(3);
        restricted.SetRestrictedSearch(1);
        // Valid directed ids are 0 to twice the link count less one. The loop starts two below and
        // runs four past them, so ids without a link are read too.
        for (int32_t d = -2; d < 2 * static_cast<int32_t>(n.links.size()) + 4; ++d) {
            LINKRECORD r;
            reader.LoadLink(&r, d, network.get(), &restricted);
            ASSERT_LE(r.successorCount, ROUTE_MAX_CONNECTIONS);
            // The slot is not checked; the call only has to survive any id.
            network->GetLinkStore().GetTileSlot(d);
        }
        network.RenewCache();
        std::vector<tagVERTEX> shape;
        // Numbers 0 and count + 1 have no link. For 0 the attribute query below gets the directed
        // id -2.
        for (int32_t k = 0; k <= static_cast<int32_t>(n.links.size()) + 1; ++k) {
            for (int32_t selector = 1; selector <= 8; ++selector) {
                reader.GetLinkAttribute(network.get(), 2 * k - 2, selector);
            }
            // The result is 1 even for a number without a link or for damaged shape data, so
            // callers can tell a failure only by the empty shape. The vector is reused between
            // calls, which also shows that old points are cleared.
            EXPECT_EQ(network->GetLinkStore().GetShape(k, &shape), 1);
            // Shapes do not depend on the tile data: even with no tile table at all they must have
            // their full point count. Of the three kinds excluded here, two must leave every shape
            // empty, while the truncated file carries no expectation on point counts.
            const bool shapes = damage != roadnet::Damage::PtsReversed && damage != roadnet::Damage::PtsBeyondEnd &&
                                damage != roadnet::Damage::PtsTruncated;
            if (k >= 1 && k <= static_cast<int32_t>(n.links.size()) && shapes) {
                EXPECT_EQ(shape.size(), n.links[static_cast<size_t>(layout.linksByNumber[static_cast<size_t>(k - 1)])].shape.size());
            } else if (damage != roadnet::Damage::PtsTruncated) {
                EXPECT_TRUE(shape.empty()) << k;
            }
        }
        // A grid without rows or columns leaves the cache disabled: every
        // decoded tile stays the last decoded one.
        if (damage == roadnet::Damage::RowsZero || damage == roadnet::Damage::ColumnsNegative) {
            // Both kinds fall under Left::Everything, so the records above were already found
            // correct with the cache off.
            EXPECT_EQ(reader.IsCacheEnabled(), 0);
            EXPECT_NE(reader.GetLastDecoded(), nullptr);
        }
    }
}

}  // namespace
