// Datasets opened from their ".dds" files: the identifier and the limits,
// tiles by position and by rectangle, the tile file names, and the tiles
// made and released by the manager.
#include "terrain/dam/tests/dam_fixture.h"

#include "terrain/dam/dam_numeric.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

using namespace terrainwriter;

namespace {

// A 2 x 2 dataset of 100 m tiles (dataset coordinates 0..200) whose world
// origin is (1000, 2000); tile 1 is the east one of the first row.
DatasetContent Square(bool supertiles)
{
    DatasetContent d;
    d.originX = 1000;
    d.originY = 2000;
    d.world = {1000, 2000, 1200, 2200};
    for (int32_t j = 0; j < 2; ++j) {
        for (int32_t i = 0; i < 2; ++i) {
            DatasetTile t;
            t.name = "t" + std::to_string(i) + std::to_string(j);
            // Tiles are numbered i + 2 * j, so tile 2 covers (0, 100) to (100, 200). The
            // rectangles are relative to the origin, while the world rectangle above has the
            // origin already added.
            t.rect = {100.0 * i, 100.0 * j, 100.0 * i + 100, 100.0 * j + 100};
            t.gridSize = 17;
            t.supertile = static_cast<uint16_t>(j);
            // The offset depends on the column alone: tiles 0 and 2 get 64, tiles 1 and 3 get
            // 1064. It shows up in a file lookup only when the dataset has supertiles.
            t.offset = 64 + 1000 * i;
            d.tiles.push_back(t);
        }
    }
    if (supertiles) {
        // One supertile a row, in reverse order: the second row's first.
        d.gridA = 1;
        d.gridB = 2;
        // The last three numbers are base, count and addend. The first tile is base + addend, so
        // row1 starts at 1 + 1 = 2 and takes tiles 2 and 3, and row0 takes tiles 0 and 1.
        d.supertiles = {DatasetSupertile{"row1", {0, 100, 200, 200}, 0, 0, 1, 2, 1},
                        DatasetSupertile{"row0", {0, 0, 200, 100}, 0, 0, 0, 2, 0}};
        // A tile names its supertile by position in the table above, not by row, so the reversed
        // order has to be repeated here.
        d.tiles[2].supertile = d.tiles[3].supertile = 0;
        d.tiles[0].supertile = d.tiles[1].supertile = 1;
    }
    return d;
}

class DatasetTest : public DamTest {
protected:
    // Tests call this repeatedly without closing in between, so they also rely on an open
    // replacing whatever the manager held before.
    int Open(const DatasetContent& d, const std::string& name = "set.dds")
    {
        return DatasetMgr_OpenDataset(&gDatasetMgr, folder_.Write(name, WriteDataset(d)).c_str());
    }
    // Takes raw bytes, for files that are cut short or altered after WriteDataset has laid them
    // out.
    int Open(const Bytes& bytes) { return DatasetMgr_OpenDataset(&gDatasetMgr, folder_.Write("set.dds", bytes).c_str()); }

    std::string FileOf(int32_t tile, int32_t* offset = nullptr)
    {
        char name[DAM_PATH_BYTES];
        int32_t at = -1;
        const int named = DatasetMgr_GetTileFileInfo(&gDatasetMgr, tile, name, &at);
        // The result and the name must agree. The buffer starts uninitialised, so a lookup that
        // fails has to write an empty string itself, and callers can then test for "" alone.
        EXPECT_EQ(named == 1, name[0] != '\0');
        if (offset != nullptr) {
            *offset = at;
        }
        return name;
    }
};

TEST_F(DatasetTest, TheIdentifierIsDqxAtARevisionFrom200a0)
{
    // The order is decided at the first differing character: '3' beats '2' whatever follows, and
    // '`' comes just before 'a', so "200`9" falls below "200a0" although '9' is above '0'.
    const struct {
        const char* identifier;
        int accepted;
    } cases[] = {
        {"DQX200a0", 1}, {"DQX271r0", 1}, {"DQX200a1", 1}, {"DQX300\x01\x01", 1}, {"DQX200`9", 0},
        {"DQX1zzzz", 0}, {"DQX200a", 0},  {"DQY200a0", 0}, {"dqx200a0", 0},       {"", 0},
    };
    for (const auto& c : cases) {
        DatasetContent d = Square(false);
        d.identifier = c.identifier;
        EXPECT_EQ(Open(d), c.accepted) << c.identifier;
        EXPECT_EQ(gDatasetMgr.open, c.accepted);
        DamRect bounds = {};
        // Reading the bounds must accept the same identifiers as opening does. The bounds come
        // back in world coordinates, with the origin left in: 1000 and 2200, not 0 and 200.
        EXPECT_EQ(DatasetMgr_ReadDatasetBounds(&gDatasetMgr, folder_.Path("set.dds").c_str(), &bounds), c.accepted);
        if (c.accepted == 1) {
            EXPECT_EQ(bounds.xMin, 1000);
            EXPECT_EQ(bounds.yMax, 2200);
            EXPECT_STREQ(gDatasetFilePath, folder_.Path("set.dds").c_str());
        } else {
            // An accepted case runs before the refused ones, so the path was set earlier and a
            // refusal has to clear it.
            EXPECT_STREQ(gDatasetFilePath, "");
        }
    }
    DamRect bounds = {};
    EXPECT_EQ(DatasetMgr_ReadDatasetBounds(&gDatasetMgr, folder_.Path("none.dds").c_str(), &bounds), 0);
    EXPECT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, folder_.Path("none.dds").c_str()), 0);
    // Fewer bytes than a header.
    EXPECT_EQ(Open(Bytes(111, 0)), 0);
}

TEST_F(DatasetTest, TheHeaderAndRecordsAreRead)
{
    DatasetContent d = Square(true);
    d.originX = 1000.3;
    d.formatA = 0x0102;
    d.formatB = 0x001C;
    d.resolution = 0.5;
    d.tiles[3].name = std::string(24, 'n');  // no terminator
    d.tiles[3].zMin = -12.0625f;
    d.tiles[3].zMax = 812.4375f;
    d.tiles[3].gridStep = 6.25;
    d.tiles[3].stageCount = 3;
    d.tiles[3].dataSize = 123456;
    ASSERT_EQ(Open(d), 1);
    const DatasetMgr& m = gDatasetMgr;
    EXPECT_EQ(m.tileCount, 4);
    EXPECT_EQ(m.supertileCount, 2);
    // The manager keeps the origin in eighths of a metre: 2000 * 8 = 16000, while 1000.3 * 8 =
    // 8002.4 has to be rounded.
    EXPECT_EQ(m.originX, Dam_Round8(1000.3));
    EXPECT_EQ(m.originY, 16000);
    EXPECT_EQ(m.header.formatA, 0x0102);
    EXPECT_EQ(m.header.formatB, 0x001C);
    EXPECT_EQ(m.header.resolution, 0.5);
    // The name fills its 24 bytes, so building a string from it works only if the manager keeps a
    // terminator behind them.
    EXPECT_EQ(std::string(m.tiles[3].name), std::string(24, 'n'));
    EXPECT_EQ(m.tiles[3].stageCount, 3);
    EXPECT_EQ(m.tiles[3].dataSize, 123456);
    EXPECT_EQ(m.tiles[3].gridStep, 6.25);
    EXPECT_EQ(std::string(m.supertiles[1].id), "row0");
    EXPECT_EQ(m.supertiles[0].base, 1);
    EXPECT_EQ(m.supertiles[0].addend, 1);
    EXPECT_EQ(m.locations[1].offset, 1064);
    // Tile 1 lies in the first row, whose supertile is second in the table, hence index 1. Tile 4
    // equals the tile count and is the first index out of range.
    EXPECT_EQ(DatasetMgr_GetTileSuperTileId(&gDatasetMgr, 1), 1);
    EXPECT_EQ(DatasetMgr_GetTileSuperTileId(&gDatasetMgr, 4), -1);
    // Fixed extents: trunc8 of the rectangle, round8 of the heights.
    EXPECT_EQ(m.tileInfo[3].initialised, 0);
    DatasetMgr_InitTileInfoFix(&gDatasetMgr, 3);
    EXPECT_EQ(m.tileInfo[3].initialised, 1);
    // Tile 3 starts at (100, 100) in dataset coordinates, so x0 is 100 * 8 = 800. The origin takes
    // no part in these extents.
    EXPECT_EQ(m.tileInfo[3].x0, 800);
    EXPECT_EQ(m.tileInfo[3].y1, 1600);
    // -12.0625 * 8 = -96.5 becomes -96, and 812.4375 * 8 = 6499.5 becomes 6500. Both halves go up,
    // and rounding away from 0 would give -97 for the first.
    EXPECT_EQ(m.tileInfo[3].zmin, -96);
    EXPECT_EQ(m.tileInfo[3].zmax, 6500);
    DatasetMgr_InitSupertileInfoFix(&gDatasetMgr, 0);
    EXPECT_EQ(m.supertileInfo[0].y0, 800);
    EXPECT_EQ(m.supertileInfo[0].x1, 1600);
    // Without supertiles there is no supertile index.
    ASSERT_EQ(Open(Square(false)), 1);
    // The tile still carries supertile 0 from its row, but without a supertile grid that number is
    // not reported.
    EXPECT_EQ(DatasetMgr_GetTileSuperTileId(&gDatasetMgr, 1), -1);
}

TEST_F(DatasetTest, TileCountsAndSupertileGridsOutsideTheTablesFail)
{
    DatasetContent d = Square(false);
    const DatasetTile tile = d.tiles[0];
    // The limit itself is refused: 16383 tiles is the largest count that opens, and the one pushed
    // below makes 16384.
    d.tiles.assign(16383, tile);
    EXPECT_EQ(Open(d), 1);
    EXPECT_EQ(gDatasetMgr.tileCount, 16383);
    d.tiles.push_back(tile);
    // Capturing has to start before the open, as the message is compared in full, including its
    // line end.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Open(d), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: dataset tile number=16384 exceeding MAX_TILENUM=16384\n");
    EXPECT_EQ(gDatasetMgr.open, 0);
    EXPECT_STREQ(gDatasetFilePath, "");

    DatasetContent small = Square(false);
    // The count is set apart from the tile list, which still holds four tiles. A negative count is
    // refused, while 0 opens a dataset in which a position finds nothing.
    small.tileCount = -1;
    EXPECT_EQ(Open(small), 0);
    small.tileCount = 0;
    EXPECT_EQ(Open(small), 1);
    double at[2] = {50, 50};
    EXPECT_EQ(DatasetMgr_FindTileByPos(&gDatasetMgr, at), -1);
    // 64 x 64 supertiles fill the table; 65 x 64 pass it.
    small = Square(false);
    small.gridA = 64;
    small.gridB = 64;
    EXPECT_EQ(Open(small), 1);
    EXPECT_EQ(gDatasetMgr.supertileCount, 4096);
    small.gridA = 65;
    EXPECT_EQ(Open(small), 0);
    // 65535 * 65535 is 4294836225, which wraps to -131071 in a signed 32-bit integer. A limit
    // check on the wrapped product would let it pass as less than 4096.
    small.gridA = 65535;
    small.gridB = 65535;
    EXPECT_EQ(Open(small), 0);
}

TEST_F(DatasetTest, AShortTileTableLeavesTheDatasetClosed)
{
    // A good dataset is opened first, so that the checks below show the failed open clearing its
    // state and not merely leaving the initial values.
    ASSERT_EQ(Open(Square(false)), 1);
    Bytes bytes = WriteDataset(Square(false));
    // One byte is missing from the fourth record. The three records before it are whole, yet the
    // open fails and the tile count goes back to 0, so no partial table is kept.
    bytes.resize(dds::kHeader + 4 * dds::kTileRecord - 1);
    EXPECT_EQ(Open(bytes), 0);
    EXPECT_EQ(gDatasetMgr.open, 0);
    EXPECT_EQ(gDatasetMgr.tileCount, 0);
    EXPECT_STREQ(gDatasetFilePath, "");
    // A tile table offset before the file's start.
    bytes = WriteDataset(Square(false));
    SetI32(bytes, dds::kTileTable, -80);
    EXPECT_EQ(Open(bytes), 0);
    // A path that would not fit the manager's 260 bytes.
    const std::string longPath = folder_.path() + "/" + std::string(260, 'p') + ".dds";
    EXPECT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, longPath.c_str()), 0);
}

TEST_F(DatasetTest, PositionsFindTheFirstTileThatHoldsThem)
{
    for (bool supertiles : {false, true}) {
        SCOPED_TRACE(supertiles ? "supertiles" : "tiles");
        ASSERT_EQ(Open(Square(supertiles)), 1);
        const struct {
            // Positions are in dataset coordinates. That is why (1050, 2050), a valid world
            // position inside tile 0, finds nothing.
            double x, y;
            // The two expected columns differ only on the line y = 100, where both rows hold the
            // point: a plain scan meets tile 0 first, the supertile scan meets row1 and so tile 2.
            int32_t tiles, supertiles;
        } cases[] = {
            {50, 50, 0, 0},       {150, 50, 1, 1},       {50, 150, 2, 2},
            {0, 0, 0, 0},         {200, 200, 3, 3},      // the world's corners are inside
            {100, 50, 0, 0},      {100, 150, 2, 2},      // a shared edge: the first tile scanned
            {50, 100, 0, 2},      {100, 100, 0, 2},      // the second row's supertile comes first
            {-0.001, 50, -1, -1}, {50, 200.001, -1, -1}, {1050, 2050, -1, -1},
        };
        for (const auto& c : cases) {
            const double at[2] = {c.x, c.y};
            EXPECT_EQ(DatasetMgr_FindTileByPos(&gDatasetMgr, at), supertiles ? c.supertiles : c.tiles)
                << c.x << "," << c.y;
        }
    }
    // A tile outside the world rectangle is never found.
    DatasetContent d = Square(false);
    d.world = {1000, 2000, 1100, 2100};
    ASSERT_EQ(Open(d), 1);
    // This position is (1150, 2050) in the world, past the reduced xMax of 1100, although tile 1's
    // own rectangle holds it.
    const double east[2] = {150, 50};
    EXPECT_EQ(DatasetMgr_FindTileByPos(&gDatasetMgr, east), -1);
}

TEST_F(DatasetTest, RectanglesListTheTilesTheyOverlap)
{
    for (bool supertiles : {false, true}) {
        SCOPED_TRACE(supertiles ? "supertiles" : "tiles");
        ASSERT_EQ(Open(Square(supertiles)), 1);
        // The buffer has 8 slots, so max must not exceed 8. A negative result comes back as a list
        // of that one number, which lets an error be compared in the same way as a list.
        const auto list = [](double x0, double y0, double x1, double y1, int32_t mode, int32_t max) {
            const DamRect r = {{}, x0, y0, x1, y1};
            std::vector<int32_t> out(8, -7);
            const int32_t n = DatasetMgr_GetTilesInRect(&gDatasetMgr, &r, mode, out.data(), max);
            out.resize(n < 0 ? 0 : static_cast<size_t>(n));
            return n < 0 ? std::vector<int32_t>{n} : out;
        };
        using V = std::vector<int32_t>;
        EXPECT_EQ(list(10, 10, 20, 20, 1, 8), V{0});
        EXPECT_EQ(list(90, 10, 110, 20, 1, 8), (V{0, 1}));
        EXPECT_EQ(list(90, 90, 110, 110, 1, 8), supertiles ? (V{2, 3, 0, 1}) : (V{0, 1, 2, 3}));
        // With room for one index the scan stops at the first tile it meets, so the answer depends
        // on the scan order and not on which tile overlaps most.
        EXPECT_EQ(list(90, 90, 110, 110, 1, 1), supertiles ? V{2} : V{0});
        // Touching edges do not overlap.
        EXPECT_EQ(list(100, 10, 150, 20, 1, 8), V{1});
        EXPECT_EQ(list(200, 0, 300, 200, 1, 8), V{});
        // Mode 0 takes world coordinates: 1090 to 1110 less the origin of 1000 is 90 to 110, the
        // same span that mode 1 was given directly above.
        EXPECT_EQ(list(1090, 2010, 1110, 2020, 0, 8), (V{0, 1}));
        EXPECT_EQ(list(1100, 2010, 1150, 2020, 0, 8), V{1});
        // No room is not an error: the result is an empty list, whereas a mode other than 0 or 1
        // gives -1.
        EXPECT_EQ(list(10, 10, 20, 20, 1, 0), V{});
        EXPECT_EQ(list(10, 10, 20, 20, 2, 8), V{-1});
        EXPECT_EQ(list(10, 10, 20, 20, -1, 8), V{-1});
    }
    // Mode 0 takes the origin in single precision: 1000.3 is
    // 1000.29998779... as a float, so a rectangle ending at the double's
    // edge of tile 0 reaches 12 micrometres into tile 1.
    DatasetContent d = Square(false);
    d.originX = 1000.3;
    d.world = {1000.3, 2000, 1200.3, 2200};
    ASSERT_EQ(Open(d), 1);
    const DamRect r = {{}, 1000.3 + 90, 2010, 1000.3 + 100, 2020};
    // Checks the premise of this case: in double precision the right edge lands exactly on 100,
    // which would only touch tile 1. The second tile below therefore comes from the
    // single-precision origin alone.
    ASSERT_EQ(1000.3 + 100 - 1000.3, 100.0);
    int32_t out[4];
    EXPECT_EQ(DatasetMgr_GetTilesInRect(&gDatasetMgr, &r, 0, out, 4), 2);
    EXPECT_EQ(out[1], 1);
}

TEST_F(DatasetTest, TileFilesAreNamedInTheDatasetsFolder)
{
    DatasetContent d = Square(false);
    d.tiles[1].name = std::string(24, 'x');
    // Names that could lead out of the folder get no file: one with a separator here, and the bare
    // ".." and "." added below as tiles 4 and 5.
    d.tiles[2].name = "../up";
    d.tiles.push_back(d.tiles[0]);
    d.tiles.back().name = "..";
    d.tiles.push_back(d.tiles[0]);
    d.tiles.back().name = ".";
    ASSERT_EQ(Open(d), 1);
    int32_t offset = -1;
    EXPECT_EQ(FileOf(0, &offset), folder_.Path("t00.dam"));
    // Tile 0's record says 64, but a tile with a file of its own starts at 0.
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(FileOf(1), folder_.Path(std::string(24, 'x') + ".dam"));
    // Tiles 2, 4 and 5 have the refused names, 6 is the tile count, and -1 lies before the table.
    for (int32_t tile : {2, 4, 5, 6, -1}) {
        EXPECT_EQ(FileOf(tile), "") << tile;
    }
    // In a folder of 249 characters a 24-character name would pass the 260
    // bytes: no file rather than a cut name.
    const std::string deep = folder_.Path(std::string(230, 'd'));
    // The 249 includes the closing slash. "t00.dam" needs 249 + 7 + 1 = 257 bytes and fits, while
    // the 24-character name needs 249 + 28 + 1 = 278. The assertion stops the test if the
    // temporary folder's path has another length, since these sums would no longer hold.
    ASSERT_EQ(deep.size() + 1, 249u);
    ASSERT_TRUE(std::filesystem::create_directory(deep));
    ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, folder_.Write(std::string(230, 'd') + "/set.dds", WriteDataset(d)).c_str()),
              1);
    EXPECT_EQ(FileOf(0), deep + "/t00.dam");
    EXPECT_EQ(FileOf(1), "");

    // With supertiles: the supertile's ".tdm" at the location's offset; a
    // location naming no supertile of the dataset has no file.
    d = Square(true);
    d.supertiles[0].id = "ABCDEFGH";
    // Index 2 equals the supertile count, the first one past the table, and 65535 is the largest
    // value the 16-bit field can hold.
    d.tiles[1].supertile = 2;
    d.tiles[2].supertile = 65535;
    ASSERT_EQ(Open(d), 1);
    EXPECT_EQ(FileOf(0, &offset), folder_.Path("row0.tdm"));
    EXPECT_EQ(offset, 64);
    EXPECT_EQ(FileOf(3, &offset), folder_.Path("ABCDEFGH.tdm"));
    EXPECT_EQ(offset, 1064);
    EXPECT_EQ(FileOf(1), "");
    EXPECT_EQ(FileOf(2), "");
    // With no file name to be had, loading fails as well.
    EXPECT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 2), 0);
}

TEST_F(DatasetTest, APathWithoutAFolderLooksInTheWorkingDirectory)
{
    // The working directory belongs to the whole process. It is put back before the first
    // expectation, and nothing in between may return early, or later tests would run in this
    // test's folder.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    folder_.Write("set.dds", WriteDataset(Square(false)));
    const int opened = DatasetMgr_OpenDataset(&gDatasetMgr, "set.dds");
    const std::string name = FileOf(1);
    std::filesystem::current_path(here);
    EXPECT_EQ(opened, 1);
    EXPECT_STREQ(gDatasetMgr.dataPath, "");
    EXPECT_EQ(name, "t10.dam");
}

// A supertile's range (base + addend, count) is taken only where it lies
// among the dataset's tiles.
TEST_F(DatasetTest, SupertileRangesStayWithinTheTiles)
{
    DatasetContent d = Square(true);
    // The range starts at tile 1 + 1 = 2, so of the 60000 tiles only 2 and 3 exist, and those two
    // are still found.
    d.supertiles[0].count = 60000;  // tiles 2.. past the end
    d.supertiles[1].base = -70000;  // before the first tile
    // -70000 + 2 is still negative, so the whole range is dropped and not clipped to start at tile
    // 0. The position in tile 0 then finds nothing.
    d.supertiles[1].addend = 2;
    ASSERT_EQ(Open(d), 1);
    const double north[2] = {150, 150}, south[2] = {50, 50};
    EXPECT_EQ(DatasetMgr_FindTileByPos(&gDatasetMgr, north), 3);
    EXPECT_EQ(DatasetMgr_FindTileByPos(&gDatasetMgr, south), -1);
    const DamRect all = {{}, 0, 0, 200, 200};
    int32_t out[8];
    EXPECT_EQ(DatasetMgr_GetTilesInRect(&gDatasetMgr, &all, 1, out, 8), 2);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 3);
}

class DatasetTileTest : public DamTest {};

// The scale is the tile's grid step over the resolution, halves away from
// 0: with 20 levels, a scale of 3 fills the radii to 23, a scale of 4 is
// refused.
TEST_F(DatasetTileTest, TheScaleComesFromTheStepAndResolution)
{
    TileContent tile = BuildTile(Plane(9, 1, 1, 0), {});
    // Overrides the level count BuildTile worked out, so that 20 levels plus a scale of 3 reach
    // exactly 23, the highest index of the radii.
    tile.levels = 20;
    for (const auto& [step, resolution, scale] : {std::tuple{2.5, 1.0, 3}, {3.49, 1.0, 3}, {3.5, 1.0, 4},
                                                  {1.0, 4.0, 0}, {1.5, 1.0, 2}, {1.0, -1.0, -1}}) {
        SCOPED_TRACE(step / resolution);
        DamTile* t = LoadOneTile(tile, step, resolution);
        // 2.5 and 3.49 both round to 3 and load, 3.5 rounds to 4 and is refused, and 1 / 4 rounds
        // to 0, which is valid. A negative resolution gives -1, refused too.
        ASSERT_EQ(t != nullptr, scale >= 0 && scale <= 3);
        if (t != nullptr) {
            EXPECT_NE(t->radii[20 + scale], 0);
            // The test for scale 3 has to come first: it keeps index 21 + 3 = 24, past the highest
            // one, from being read.
            EXPECT_TRUE(scale == 3 || t->radii[21 + scale] == 0);
        }
        DatasetMgr_CloseDataset(&gDatasetMgr);
    }
}

TEST_F(DatasetTileTest, TilesAreMadeOnceAndGoneWithTheirDataset)
{
    TileOptions options;
    options.blockSize = 128;
    DamTile* tile = LoadOneTile(BuildTile(Rough(17, 5, 6400, 2400), options));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(gDatasetMgr.loadedTiles, 1);
    EXPECT_EQ(gDatasetMgr.tileInfo[0].initialised, 1);
    // A second load succeeds but keeps the existing object, so pointers to the tile stay valid.
    // Index 1 equals the tile count and fails.
    EXPECT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 0), 1);
    EXPECT_EQ(gDatasetMgr.tileObjects[0], tile);
    EXPECT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 1), 0);
    EXPECT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, -1), 0);
    int32_t h = 0;
    // The height query makes the tile take blocks from the cache. Without it the later check that
    // none are handed out would prove nothing.
    ASSERT_EQ(TileHeightAt(tile, 8, 8, &h), 1);
    EXPECT_GT(gBlockCache.handedOut, 0);
    // Another dataset opened over it: the tile and its blocks are gone.
    terrainwriter::DatasetContent other = OneTileDataset(BuildTile(Plane(9, 0, 0, 0), {}), 1, 1, "absent");
    // This open releases the first dataset's tile, so the local pointer dangles from here on. The
    // checks below go through the manager only.
    ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, folder_.Write("other.dds", WriteDataset(other)).c_str()), 1);
    EXPECT_EQ(gDatasetMgr.loadedTiles, 0);
    EXPECT_EQ(gDatasetMgr.tileObjects[0], nullptr);
    EXPECT_EQ(gBlockCache.handedOut, 0);
    // Its tile file is missing: no tile object.
    EXPECT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 0), 0);
    EXPECT_EQ(gDatasetMgr.tileObjects[0], nullptr);
    EXPECT_EQ(DatasetMgr_GetTileLoadedStages(&gDatasetMgr, 0), -1);
    EXPECT_EQ(DatasetMgr_GetTileLastUsedStage(&gDatasetMgr, 0), -1);
    EXPECT_EQ(DatasetMgr_GetTileBlocks(&gDatasetMgr, 0), 0);
    // Releasing a tile that has no object counts as success, so callers need not check first.
    EXPECT_EQ(DatasetMgr_ReleaseTile(&gDatasetMgr, 0), 1);
    DatasetMgr_CloseDataset(&gDatasetMgr);
    EXPECT_EQ(gDatasetMgr.open, 0);
    EXPECT_STREQ(gDatasetFilePath, "");
}

} // namespace
