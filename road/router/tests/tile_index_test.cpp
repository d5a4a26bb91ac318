// The tile index over hand-made ".sxt" headers and ".sti" tables: the grid
// and its rectangles and polygons, the records of both data versions and
// what is derived from them, and damaged grids and tables.
#include "road/router/CTileIndex.h"
#include "road/router/tests/router_test_support.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// Checks CTileIndex against small ".sxt" and ".sti" files built byte by byte and written to a
// temporary directory. CNetworkFiles opens them by base name and carries the data version, which
// decides how long a table record is. ReadHeader is handed those files and Load takes no argument,
// so the tests call them in that order, with the version set before a table is read. The loaded
// index is then asked for tiles by rectangle, polygon and directed id, and for link counts and
// classes. Damaged or absent input is expected to end in empty lists, zero counts or -1.
struct Record {
    int32_t cumulative[6];
    int32_t first;
    int32_t last;
};

// The index takes words 1 to 4 as left, bottom, right and top, words 5 and 6 as rows and columns,
// and word 7 as the tile size.
std::vector<uint8_t> header(std::vector<int64_t> words)
{
    std::vector<uint8_t> out;
    for (int64_t w : words) {
        router_Put32(out, w);
    }
    return out;
}

// The count is written as given, not taken from the records, so a test can make the two disagree.
// Below version 4 only the first three cumulative values go out, which makes a record 20 bytes
// instead of 32.
std::vector<uint8_t> table(const std::vector<Record>& records, int32_t version, int64_t count)
{
    std::vector<uint8_t> plain;
    for (const Record& r : records) {
        for (int c = 0; c < (version >= 4 ? 6 : 3); ++c) {
            router_Put32(plain, r.cumulative[c]);
        }
        router_Put32(plain, r.first);
        router_Put32(plain, r.last);
    }
    std::vector<uint8_t> out;
    router_Put32(out, count);
    const std::vector<uint8_t> block = router_Block(plain);
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

// The grid of 5 columns and 3 rows of 1000 units from the origin.
const std::vector<int64_t> kGrid = {1, 0, 0, 5000, 3000, 3, 5, 1000};

class TileIndex : public ::testing::Test {
protected:
    // Writes the files (an empty vector writes no file) and loads them.
    void Load(const std::vector<uint8_t>& sxt, const std::vector<uint8_t>& sti, int32_t version)
    {
        if (!sxt.empty()) {
            router_WriteFile(dir_ / "net.sxt", sxt);
        }
        if (!sti.empty()) {
            router_WriteFile(dir_ / "net.sti", sti);
        }
        files_.OpenAll((dir_ / "net").c_str());
        // The version has to be set before Load, because the table bytes do not say which record
        // length they use.
        files_.SetDataVersion(version);
        // Both calls give 1 even when the files are absent or the table is damaged, so a test sees
        // such damage only in what the index holds afterwards.
        EXPECT_EQ(index_.ReadHeader(&files_), 1);
        EXPECT_EQ(index_.Load(), 1);
    }
    // The rectangle comes by value because TilesInRect clamps the one it is given; the caller's
    // copy keeps its numbers.
    std::vector<int32_t> InRect(NETRECT rect)
    {
        std::vector<int32_t> tiles;
        EXPECT_EQ(index_.TilesInRect(&rect, &tiles), 1);
        return tiles;
    }

    RouterTempDir dir_;
    CNetworkFiles files_;
    CTileIndex index_;
};

TEST_F(TileIndex, GridRectanglesAndPolygons)
{
    Load(header(kGrid), {}, 4);
    EXPECT_EQ(index_.IsGeographic(), 1);
    EXPECT_EQ(index_.GetRows(), 3);
    EXPECT_EQ(index_.GetColumns(), 5);
    EXPECT_EQ(index_.GetTileSize(), 1000);
    const NETRECT extent = index_.GetExtent();
    EXPECT_EQ(extent.left, 0);
    EXPECT_EQ(extent.right, 5000);
    EXPECT_EQ(extent.top, 3000);
    EXPECT_EQ(extent.bottom, 0);

    // Rectangles are left, right, top, bottom, and tiles are numbered by row from the bottom: row
    // * 5 + column. The first case spans columns 0 to 1 and rows 0 to 1, giving 0, 1, 5 and 6. The
    // point (2500, 1200) is column 2 of row 1, tile 7.
    struct Case {
        NETRECT rect;
        std::vector<int32_t> tiles;
    } cases[] = {
        {{500, 1500, 1200, 800}, {0, 1, 5, 6}},
        {{2500, 2500, 1200, 1200}, {7}},             // the point (2500, 1200)
        {{4999, 9000, 3500, 2999}, {14}},            // up to the extent's edges: still the last tile
        {{-100, 100, 100, -100}, {0}},
        {{6000, 7000, 100, 0}, {}},                  // right of the extent
        {{100, 200, -10, -20}, {}},                  // below it
        {{-INT32_MAX, INT32_MAX, INT32_MAX, -INT32_MAX}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InRect(c.rect), c.tiles) << c.rect.left << " " << c.rect.right << " " << c.rect.top;
    }
    NETRECT clamped = {-300, 1500, 9000, 800};
    std::vector<int32_t> tiles;
    index_.TilesInRect(&clamped, &tiles);
    EXPECT_EQ(clamped.left, 0);  // the caller sees the clamped rectangle
    EXPECT_EQ(clamped.top, 3000);
    EXPECT_EQ(clamped.right, 1500);
    EXPECT_EQ(clamped.bottom, 800);

    // A triangle over the lower left: tiles with a corner inside it.
    const POINT triangle[] = {{-10, -10}, {3100, -10}, {-10, 2100}};
    tiles.clear();
    EXPECT_EQ(index_.TilesInPolygon(triangle, 3, &tiles), 1);
    // Tile 3 is listed for its corner (3000, 0) alone, and tile 10 for (0, 2000). Tile 7 is left
    // out although its neighbour 6 is in, since its nearest corner (2000, 1000) already lies
    // beyond the slanted side.
    EXPECT_EQ(tiles, (std::vector<int32_t>{0, 1, 2, 3, 5, 6, 10}));
    tiles.clear();
    const POINT outside[] = {{6000, 0}, {7000, 0}, {7000, 1000}};
    index_.TilesInPolygon(outside, 3, &tiles);
    EXPECT_TRUE(tiles.empty());
}

TEST_F(TileIndex, DamagedGridsListNoTiles)
{
    struct Case {
        const char* what;
        size_t word;
        int64_t value;
    } cases[] = {
        {"tile size 0", 7, 0},      {"negative tile size", 7, -1000}, {"no rows", 5, 0},
        {"negative rows", 5, -3},   {"no columns", 6, 0},             {"negative columns", 6, -5},
        {"a grid past 32-bit tile indexes", 5, 1 << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int64_t> words = kGrid;
        words[c.word] = c.value;
        // Rows alone would not do: 2^20 * 5 still fits in 32 bits. With both at 2^20 the grid has
        // 2^40 tiles, whose low 32 bits are 0.
        if (c.word == 5 && c.value > 0) {
            words[6] = 1 << 20;
        }
        RouterTempDir dir;
        router_WriteFile(dir / "net.sxt", header(words));
        CNetworkFiles files;
        files.OpenAll((dir / "net").c_str());
        CTileIndex index;
        index.ReadHeader(&files);
        index.Load();
        NETRECT rect = {0, 5000, 3000, 0};
        std::vector<int32_t> tiles;
        index.TilesInRect(&rect, &tiles);
        // The square encloses the whole sound grid, so an empty result comes from the damaged word
        // and not from a polygon that misses.
        const POINT square[] = {{-1, -1}, {-1, 5001}, {5001, 5001}, {5001, -1}};
        index.TilesInPolygon(square, 4, &tiles);
        EXPECT_TRUE(tiles.empty());
    }

    // No ".sxt" at all: the grid and extent stay 0.
    Load({}, {}, 4);
    EXPECT_EQ(index_.GetTileSize(), 0);
    EXPECT_EQ(index_.IsGeographic(), 0);
    EXPECT_TRUE(InRect({0, 1000, 1000, 0}).empty());
    EXPECT_EQ(index_.GetTileCount(), 0);
    EXPECT_EQ(index_.ReadHeader(nullptr), 0);

    // An inverted extent holds no rectangle.
    std::vector<int64_t> inverted = kGrid;
    // Left becomes 5000 and right 0, while rows, columns and tile size stay valid.
    std::swap(inverted[1], inverted[3]);
    CTileIndex other;
    RouterTempDir dir;
    router_WriteFile(dir / "net.sxt", header(inverted));
    CNetworkFiles files;
    files.OpenAll((dir / "net").c_str());
    other.ReadHeader(&files);
    NETRECT rect = {0, 5000, 3000, 0};
    std::vector<int32_t> tiles;
    other.TilesInRect(&rect, &tiles);
    EXPECT_TRUE(tiles.empty());
}

// The cumulative values are last positions: class 0 has the first value plus 1, each later class
// the difference to the one before. Tile 3 gives 7 + 1 = 8, 9 - 7 = 2 and 13 - 9 = 4. The usable
// records repeat their third value to the end, so both versions expect the same results.
const std::vector<Record> kRecords = {
    {{3, 5, 5, 5, 5, 5}, 0, 39},          // counts 4, 2
    {{0, 1, 1, 1, 1, 1}, 40, 99},         // both results of 1 stand for none
    {{-1, -1, -1, -1, -1, -1}, 99, 99},   // empty
    {{7, 9, 13, 13, 13, 13}, 100, 113},
    {{1, 3, 5, 7, 9, 11}, -1, -1},        // unusable
};

TEST_F(TileIndex, RecordsOfBothVersions)
{
    for (int32_t version : {3, 4}) {
        SCOPED_TRACE(version);
        RouterTempDir dir;
        router_WriteFile(dir / "net.sxt", header(kGrid));
        router_WriteFile(dir / "net.sti", table(kRecords, version, static_cast<int64_t>(kRecords.size())));
        CNetworkFiles files;
        files.OpenAll((dir / "net").c_str());
        files.SetDataVersion(version);
        CTileIndex index;
        index.ReadHeader(&files);
        index.Load();
        ASSERT_EQ(index.GetTileCount(), 5);
        const TILERECORD* r = index.GetRecord(3);
        ASSERT_NE(r, nullptr);
        // Version 3 stores only 7, 9 and 13; the index fills the last three places with the third
        // value.
        const int32_t expanded[6] = {7, 9, 13, 13, 13, 13};
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(r->cumulative[c], expanded[c]) << c;
        }
        EXPECT_EQ(r->firstDirected, 100);
        EXPECT_EQ(r->lastDirected, 113);
        EXPECT_EQ(index.GetRecord(5), nullptr);

        // Id 99 lies in tile 1 and also in the empty tile 2, and tile 1 is the answer. An id past
        // the last range goes to tile 3, one below the first range gives -1.
        const int32_t found[][2] = {{0, 0}, {39, 0}, {40, 1}, {99, 1}, {100, 3}, {5000, 3}, {-5, -1}};
        for (const auto& f : found) {
            EXPECT_EQ(index.FindTileOfDirected(f[0]), f[1]) << f[0];
        }

        struct Counts {
            int32_t tile;
            int32_t result;
            int32_t counts[6];
        } counts[] = {
            {0, 1, {4, 2, 0, 0, 0, 0}},
            {1, 1, {0, 0, 0, 0, 0, 0}},
            {3, 1, {8, 2, 4, 0, 0, 0}},
            {4, 0, {0, 0, 0, 0, 0, 0}},
            {5, 0, {0, 0, 0, 0, 0, 0}},
            {-1, 0, {0, 0, 0, 0, 0, 0}},
        };
        for (const Counts& c : counts) {
            // Filled with 9 so that a refused tile shows its counts were set to 0, not just left
            // alone.
            int32_t got[6] = {9, 9, 9, 9, 9, 9};
            EXPECT_EQ(index.GetClassCounts(c.tile, got), c.result) << c.tile;
            int32_t first[3] = {9, 9, 9};
            EXPECT_EQ(index.GetFirstClassCounts(c.tile, &first[0], &first[1], &first[2]), c.result) << c.tile;
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ(got[k], c.counts[k]) << "tile " << c.tile << " class " << k;
            }
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(first[k], c.counts[k]) << "tile " << c.tile << " class " << k;
            }
        }
        // Two directed ids make one link: 100 to 113 are 14 ids, so 7 links. The single id of tile
        // 2 halves to 0.
        EXPECT_EQ(index.GetLinksInTile(3), 7);
        EXPECT_EQ(index.GetLinksInTile(2), 0);
        EXPECT_EQ(index.GetLinksInTile(0), 20);
        EXPECT_EQ(index.GetLinksInTile(9), 0);
        // Even ids by the class ranges of tile 0: 0, 2 class 0; 4 class 1.
        EXPECT_EQ(index.GetClassOfDirected(2, 0), 0);
        EXPECT_EQ(index.GetClassOfDirected(4, 0), 1);
        // Id 30 is within the tile's 0 to 39 but past its last cumulative value, 5, so no class
        // range holds it.
        EXPECT_EQ(index.GetClassOfDirected(30, 0), 13);
        EXPECT_EQ(index.GetClassOfDirected(30, 4), 0);
    }
}

// A table whose count disagrees with its records: never more records than
// the inflated block holds, never more than the count.
TEST_F(TileIndex, TableCountsAgainstTheBlock)
{
    // The tile count is the smaller of the count and the whole records in the block. Five 20-byte
    // records are 100 bytes, which hold three of 32; five 32-byte records are 160 bytes, which
    // would hold eight of 20, but the count stops at 5. The count of 4 billion would be -16 if
    // taken as signed.
    struct Case {
        const char* what;
        int64_t count;
        int32_t written;  // records in the block
        int32_t version;  // the version written
        int32_t read;     // the version read
        int32_t tiles;
    } cases[] = {
        {"a count beyond the block", 1000, 5, 4, 4, 5},
        {"a count of 4 billion", 0xFFFFFFF0LL, 5, 4, 4, 5},
        {"a block beyond the count", 2, 5, 4, 4, 2},
        {"20-byte records read as 32", 5, 5, 3, 4, 3},
        {"32-byte records read as 20", 5, 5, 4, 3, 5},
        {"an empty block", 3, 0, 4, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouterTempDir dir;
        std::vector<Record> records(kRecords.begin(), kRecords.begin() + c.written);
        router_WriteFile(dir / "net.sti", table(records, c.version, c.count));
        CNetworkFiles files;
        files.OpenAll((dir / "net").c_str());
        files.SetDataVersion(c.read);
        CTileIndex index;
        // No ".sxt" is written here; the table is read without a grid.
        index.ReadHeader(&files);
        index.Load();
        EXPECT_EQ(index.GetTileCount(), c.tiles);
    }

    // A damaged stream or no table: no records.
    std::vector<uint8_t> broken = table(kRecords, 4, 5);
    // The count takes bytes 0 to 3, so these two lie in the block and the count itself stays 5.
    broken[12] = broken[13] = 0xFF;
    Load(header(kGrid), broken, 4);
    EXPECT_EQ(index_.GetTileCount(), 0);
    EXPECT_EQ(index_.FindTileOfDirected(50), -1);
    CTileIndex again;
    again.ReadHeader(&files_);
    // Load hides the zlib result behind its 1, so the table is read directly to see the error
    // code.
    EXPECT_EQ(again.ReadTileTable(), Z_DATA_ERROR);
}

}  // namespace
