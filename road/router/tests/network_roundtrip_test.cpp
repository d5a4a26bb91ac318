// Networks from the network writer read back through the router's readers:
// the grid, tile records and directed ranges of a 3 x 2-tile network in
// both data versions, the speeds, link mask and shape points as the layouts
// place them, and every damaged set giving its failure result.
#include "road/router/CBitMask.h"
#include "road/router/CLinkCache.h"
#include "road/router/CTileIndex.h"
#include "road/router/tests/router_test_support.h"
#include "road/router/utilities.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// The road type is three times the class, so classes 0 to 5 give 0 to 15 and links of different
// classes never share a type.
roadnet::Link link(std::vector<roadnet::Point> shape, uint8_t linkClass, int32_t id = 0)
{
    roadnet::Link l;
    l.shape = std::move(shape);
    l.linkClass = linkClass;
    l.roadType = static_cast<uint8_t>(linkClass * 3);
    l.id = id;
    return l;
}

// Six tiles of 1000 over 0..3000 x 0..2000; tile 3 stays empty; links
// of several classes per tile, in no particular order.
roadnet::Network threeByTwo(int32_t version)
{
    roadnet::Network n;
    n.dataVersion = version;
    n.tileSize = 1000;
    n.extent = std::vector<int32_t>{0, 0, 3000, 2000};
    // The version 3 network keeps to classes 0 to 2, while version 4 also uses class 5, which
    // exercises the wider class counts.
    const uint8_t high = version >= 4 ? 5 : 2;
    // The positions in this list are what the test below uses as indices, so new links belong at
    // the end. The sixth link runs from tile 4 to x = 500 but is not counted in tile 3, which has
    // to stay empty.
    n.links = {
        link({{100, 100}, {900, 100}}, 1),           link({{1500, 1500}, {1500, 1900}, {1900, 1900}}, high),
        link({{100, 200}, {100, 900}}, 0),           link({{2999, 1999}, {3000, 2000}}, 0),
        link({{1100, 100}, {1900, 900}}, high),      link({{1500, 1500}, {500, 1500}}, 2),
        link({{100, 300}, {700, 300}}, high),        link({{1100, 200}, {1200, 200}}, 0),
        link({{200, 200}, {200, 800}}, 1),           link({{2500, 1500}, {2600, 1600}}, 1),
        link({{3000, 0}, {2900, 0}}, 0),             // on the right edge: the last column
    };
    n.speeds = {{0, 33}, {3, 25}, {15, 0}};
    n.maskedLinks = {1, 8, 11};
    return n;
}

// Finds the link mask behind the speeds: a count byte at 32, then two bytes for each speed. With
// three speeds the block starts at 32 + 1 + 6 = 39. The result of ReadCompressedBlock is passed
// on, and the mask is left untouched unless it is 1.
int32_t readMask(CNetworkFiles& files, CBitMask* mask)
{
    NETFILEENTRY* sxt = files.GetEntry(NETFILE_SXT);
    sxt->file.SeekToBegin();
    sxt->file.Seek(32, STDFILE_SEEK_BEGIN);
    uint8_t n = 0;
    sxt->file.Read(&n, 1);
    sxt->file.Seek(2 * n, STDFILE_SEEK_CURRENT);
    uint8_t* data = nullptr;
    uint32_t unpacked = 0;
    uint32_t packed = 0;
    const int32_t rc = ReadCompressedBlock(sxt, sxt->file.GetPosition(), &data, 0, &unpacked, &packed, 1);
    if (rc == 1) {
        testing::internal::CaptureStdout();
        mask->Assign(data, static_cast<int32_t>(unpacked));
        testing::internal::GetCapturedStdout();
        // The buffer is this function's to free. The mask is read after this point, so Assign must
        // have taken its own copy.
        delete[] data;
    }
    return rc;
}

TEST(NetworkRoundTrip, ThreeByTwoTilesInBothVersions)
{
    for (int32_t version : {3, 4}) {
        SCOPED_TRACE(version);
        const roadnet::Network network = threeByTwo(version);
        auto opened = router_OpenNetwork(network);
        const roadnet::Layout& layout = opened->layout;
        CTileIndex index;
        // The header supplies the extent and the grid, Load the tile records; the checks below
        // need both.
        ASSERT_EQ(index.ReadHeader(&opened->files), 1);
        ASSERT_EQ(index.Load(), 1);
        EXPECT_EQ(index.IsGeographic(), 0);
        const NETRECT extent = index.GetExtent();
        EXPECT_EQ(extent.left, 0);
        EXPECT_EQ(extent.right, 3000);
        EXPECT_EQ(extent.top, 2000);
        EXPECT_EQ(extent.bottom, 0);
        EXPECT_EQ(index.GetColumns(), 3);
        EXPECT_EQ(index.GetRows(), 2);
        EXPECT_EQ(index.GetTileSize(), 1000);
        ASSERT_EQ(index.GetTileCount(), 6);
        // The network's link count from the last tile's last directed id.
        EXPECT_EQ((index.GetRecord(5)->lastDirected + 1) / 2, 11);

        int32_t perTile[6][6] = {};
        for (size_t i = 0; i < network.links.size(); ++i) {
            // Two per link, because the class counts in the index are in directed ids. The link
            // totals below halve them again.
            perTile[layout.tileOfLink[i]][network.links[i].linkClass] += 2;
        }
        EXPECT_EQ(index.GetLinksInTile(3), 0);
        EXPECT_EQ(layout.tileOfLink[3], 5);   // the extent's top right corner
        // The link starts at x = 3000, and 3000 / 1000 would be column 3 of a grid that ends at 2,
        // so the edge is drawn into the last column.
        EXPECT_EQ(layout.tileOfLink[10], 2);  // the right edge
        for (int32_t t = 0; t < 6; ++t) {
            int32_t counts[6] = {};
            int32_t first[3] = {};
            EXPECT_EQ(index.GetClassCounts(t, counts), 1) << t;
            EXPECT_EQ(index.GetFirstClassCounts(t, &first[0], &first[1], &first[2]), 1) << t;
            int32_t links = 0;
            for (int c = 0; c < 6; ++c) {
                EXPECT_EQ(counts[c], perTile[t][c]) << "tile " << t << " class " << c;
                links += perTile[t][c] / 2;
            }
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(first[c], perTile[t][c]) << "tile " << t << " class " << c;
            }
            EXPECT_EQ(index.GetLinksInTile(t), links) << t;
        }
        // Every directed id in its link's tile, the even ids in their class.
        for (size_t i = 0; i < network.links.size(); ++i) {
            // The writer orders links its own way, so the link number comes from the layout and
            // not from i. It starts at 1, which makes 2k - 2 and 2k - 1 the directed ids.
            const int32_t k = layout.linkNumbers[i];
            for (int32_t d : {2 * k - 2, 2 * k - 1}) {
                EXPECT_EQ(index.FindTileOfDirected(d), layout.tileOfLink[i]) << "directed " << d;
            }
            EXPECT_EQ(index.GetClassOfDirected(2 * k - 2, layout.tileOfLink[i]), network.links[i].linkClass) << k;
            const TILERECORD* r = index.GetRecord(layout.tileOfLink[i]);
            EXPECT_GE(2 * k - 2, r->firstDirected);
            EXPECT_LE(2 * k - 1, r->lastDirected);
        }

        // Speeds at byte 32, the link mask after them.
        NETFILEENTRY* sxt = opened->files.GetEntry(NETFILE_SXT);
        sxt->file.Seek(32, STDFILE_SEEK_BEGIN);
        uint8_t speeds[7] = {};
        // One count byte and three pairs of road type and speed make the 7 bytes.
        ASSERT_EQ(sxt->file.Read(speeds, 7), 7);
        EXPECT_EQ(std::vector<uint8_t>(speeds, speeds + 7), (std::vector<uint8_t>{3, 0, 33, 3, 25, 15, 0}));
        CBitMask mask;
        ASSERT_EQ(readMask(opened->files, &mask), 1);
        EXPECT_EQ(mask.GetBitCount(), 16);  // link numbers 0..11 in two bytes
        for (int32_t k = 0; k < 16; ++k) {
            EXPECT_EQ(mask.GetBit(k), k == 1 || k == 8 || k == 11 ? 1 : 0) << k;
        }

        // Shape points: entry k at byte 4k starts link k, entry k + 1 ends it.
        NETFILEENTRY* pts = opened->files.GetEntry(NETFILE_PTS);
        for (size_t i = 0; i < network.links.size(); ++i) {
            const int32_t k = layout.linkNumbers[i];
            pts->file.Seek(4 * k, STDFILE_SEEK_BEGIN);
            uint8_t ends[8] = {};
            // Eight bytes take in entry k and entry k + 1, the start and the end of the link, in
            // one read.
            ASSERT_EQ(pts->file.Read(ends, 8), 8);
            // The top byte is cast before the shift: as a promoted int, a value of 128 or more
            // would be shifted into the sign bit.
            const uint32_t start = ends[0] | ends[1] << 8 | ends[2] << 16 | static_cast<uint32_t>(ends[3]) << 24;
            const uint32_t end = ends[4] | ends[5] << 8 | ends[6] << 16 | static_cast<uint32_t>(ends[7]) << 24;
            ASSERT_EQ((end - start) / 8, network.links[i].shape.size()) << k;
            pts->file.Seek(static_cast<int32_t>(start), STDFILE_SEEK_BEGIN);
            for (const roadnet::Point& p : network.links[i].shape) {
                int32_t xy[2] = {};
                // Reads straight into int32_t and so takes the host's byte order, unlike the
                // offsets above, which are put together byte by byte.
                ASSERT_EQ(pts->file.Read(xy, 8), 8);
                EXPECT_EQ(xy[0], p.x);
                EXPECT_EQ(xy[1], p.y);
            }
        }
    }
}

TEST(NetworkRoundTrip, ExampleGridOfFiveColumns)
{
    roadnet::Network network;
    network.tileSize = 1000;
    network.extent = std::vector<int32_t>{0, 0, 5000, 3000};
    network.links = {link({{2500, 1200}, {2600, 1300}}, 0)};
    auto opened = router_OpenNetwork(network);
    CTileIndex index;
    index.ReadHeader(&opened->files);
    index.Load();
    EXPECT_EQ(index.GetColumns(), 5);
    EXPECT_EQ(opened->layout.tileOfLink[0], 7);  // (2500, 1200) lies in tile 1 x 5 + 2
    // The rectangle reaches into columns 0 and 1 and rows 0 and 1. With row x 5 + column that
    // gives 0 and 1, then 5 and 6.
    NETRECT rect = {500, 1500, 1200, 800};
    std::vector<int32_t> tiles;
    index.TilesInRect(&rect, &tiles);
    EXPECT_EQ(tiles, (std::vector<int32_t>{0, 1, 5, 6}));
    // The one link has ids 0 and 1, and tiles 0 to 6 in front of it are empty. The search has to
    // pass over their records and not stop at the first one.
    EXPECT_EQ(index.FindTileOfDirected(0), 7);
    EXPECT_EQ(index.FindTileOfDirected(1), 7);

    roadnet::SampleOptions options;
    options.geographic = true;
    options.step = 2000;
    options.x0 = 10000000;
    options.y0 = 45000000;
    options.tileSize = 5000;
    auto geographic = router_OpenNetwork(roadnet::SampleNetwork(options));
    CTileIndex degrees;
    // The header alone is enough here: the geographic flag and the extent can be read without
    // Load.
    degrees.ReadHeader(&geographic->files);
    EXPECT_EQ(degrees.IsGeographic(), 1);
    EXPECT_EQ(degrees.GetExtent().left, 10000000);
}

// Each damaged set: nothing crashes, and the readers give their failure
// results: no tiles, no records, no mask, the default link-cache grid, no
// codes.
TEST(NetworkRoundTrip, DamagedSets)
{
    roadnet::SampleOptions options;
    options.columns = 12;
    options.rows = 9;
    const roadnet::Network network = roadnet::SampleNetwork(options);
    // The defaults are the results of an undamaged set, so each case below names just what its
    // damage takes away.
    struct Expected {
        bool tilesListed = true;
        bool recordsRead = true;
        int32_t mask = 1;
        bool defaultGrid = false;
        bool everyTileLoads = true;
    };
    for (const auto& [damage, name] : roadnet::Damages()) {
        SCOPED_TRACE(name);
        Expected e;
        using D = roadnet::Damage;
        switch (damage) {
        // The grid and the link mask both come from the ".sxt", so both are lost. The tile records
        // come from the ".sti" and still load.
        case D::SxtTruncated:
            e.tilesListed = false;
            e.mask = 0;
            break;
        case D::SxtMaskTruncated:
            e.mask = 0;
            break;
        case D::StiTruncated:
        case D::StiUnpackedHuge:
        case D::StiPackedBeyondEnd:
        case D::StiBadZlib:
            // Only the records are lost: the grid is in another file, so the rectangle and the
            // polygon still list their tiles.
            e.recordsRead = false;
            break;
        case D::SlcTruncated:
            e.everyTileLoads = false;
            break;
        case D::TileSizeZero:
        case D::TileSizeNegative:
        case D::RowsZero:
        case D::RowsNegative:
        case D::ColumnsZero:
        case D::ColumnsNegative:
            e.tilesListed = false;
            break;
        case D::MaskBadZlib:
            // zlib's own negative code comes through here, while a truncated file gives 0. Callers
            // must therefore compare with 1 and not just test for nonzero.
            e.mask = Z_DATA_ERROR;
            break;
        case D::SlcBadZlib:
        case D::SlcShortHeader:
            e.everyTileLoads = false;
            // A short header also loses the grid values, whereas bad tile data leaves the header
            // readable. In both cases no tile loads.
            e.defaultGrid = damage == D::SlcShortHeader;
            break;
        case D::SlcLevels9:
        case D::SlcBaseZero:
            // Header values out of range are replaced by the default grid, but the tiles
            // themselves still load.
            e.defaultGrid = true;
            break;
        // A damage kind without a case of its own must leave these results as they are for an
        // undamaged set.
        default:
            break;
        }
        auto opened = router_OpenNetwork(network, damage);
        const roadnet::Layout& layout = opened->layout;
        CTileIndex index;
        // The return values are not checked, since several damages make these calls fail; the
        // state they leave behind is what counts.
        index.ReadHeader(&opened->files);
        index.Load();
        EXPECT_EQ(index.GetTileCount(), e.recordsRead ? layout.grid.tileCount() : 0);

        // The limits of int32_t would overflow if a width were computed from them or list tiles
        // off the grid, so the index has to cut them to its extent.
        NETRECT all = {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN};
        std::vector<int32_t> tiles;
        index.TilesInRect(&all, &tiles);
        const POINT corridor[] = {{-100, -100}, {-100, 9000}, {12000, 9000}, {12000, -100}};
        // Adds to the tiles the rectangle already put in the vector, which is why twice the tile
        // count is expected below.
        index.TilesInPolygon(corridor, 4, &tiles);
        if (e.tilesListed) {
            EXPECT_EQ(tiles.size(), 2u * static_cast<size_t>(layout.grid.tileCount()));
        } else {
            EXPECT_TRUE(tiles.empty());
        }
        for (int32_t t : tiles) {
            EXPECT_TRUE(t >= 0 && t < index.GetRows() * index.GetColumns()) << t;
        }

        CBitMask mask;
        EXPECT_EQ(readMask(opened->files, &mask), e.mask);

        CLinkCache cache;
        cache.LoadHeader(&opened->files);
        // The default grid has 5 levels and a base size of 1000.
        EXPECT_EQ(cache.GetHeader().levels, e.defaultGrid ? 5 : layout.cellGrid.levels);
        EXPECT_EQ(cache.GetHeader().baseSize, e.defaultGrid ? 1000 : layout.cellGrid.baseSize);
        bool everyTile = true;
        for (size_t t = 0; t < layout.tiles.size(); ++t) {
            const roadnet::TileRecord& r = layout.tiles[t];
            // Equal ids mark an empty tile, since a link takes two. For 100 to 111 the count is 11
            // / 2 + 1 = 6. The range comes from the writer's layout because a damaged index may
            // hold no records.
            const int32_t links = r.firstDirected == r.lastDirected ? 0 : (r.lastDirected - r.firstDirected) / 2 + 1;
            if (links > 0 &&
                cache.LoadTile(static_cast<int32_t>(t), links, EdgeToLink(r.firstDirected)) != 1) {
                everyTile = false;
            }
        }
        EXPECT_EQ(everyTile, e.everyTileLoads);
        if (damage == D::SlcBadZlib || damage == D::SlcShortHeader) {
            EXPECT_EQ(cache.GetEntryCount(), 0u);
        }
        std::vector<int32_t> near;
        cache.Collect(3000, 3000, &near, 5000);
        // Whatever a damaged set lets through, the collected numbers must be usable as link
        // numbers, which start at 1 and not at 0.
        for (int32_t k : near) {
            EXPECT_TRUE(k >= 1 && k <= static_cast<int32_t>(network.links.size())) << k;
        }
    }
}

}  // namespace
