// The terrain writer against the formats worked by hand: a 3 x 3 tile's
// node streams byte by byte, the tile file's header, tables and block
// forms, the dataset's records, the grids and the planned terrains.
#include "tools/terrainwriter/terrainwriter.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <map>
#include <optional>

using namespace terrainwriter;

namespace {

// 3 x 3 samples, 0 but for 20 (2.5 m) in the middle.
Grid Peak()
{
    Grid g = Plane(3, 0, 0, 0);
    // Samples run row by row, so index 4 is x = 1, y = 1 of the 3 x 3 grid. Both trees split there
    // first, which makes it the correction of both roots.
    g.heights[4] = 20;
    return g;
}

// `size` is the room given to zlib. uncompress sets n to the length it really wrote, and the
// result is cut to that, so a comparison with the original block also checks its length. Data that
// needs more than `size` bytes fails the Z_OK check.
Bytes Inflate(const Bytes& stored, size_t size)
{
    Bytes out(size);
    uLongf n = size;
    EXPECT_EQ(uncompress(out.data(), &n, stored.data(), static_cast<uLong>(stored.size())), Z_OK);
    out.resize(n);
    return out;
}

// Each root splits at the middle sample (on the diagonal B-D): corrections
// and errors of 20 stored fine as bytes of 40; both children lie on the
// plane 0 (error 0, stored as a byte: it is not the parent's), leaves at
// level 2, packed inline as layout 3.
TEST(TerrainWriter, ATinyTilesNodesAreTheFormatsBytes)
{
    TileOptions options;
    // 16 is the smallest block size BuildTile accepts. Each tree's stream takes 11 bytes, so it
    // still fits one block whole.
    options.blockSize = 16;
    options.gridStepMetres = 2;
    const TileContent t = BuildTile(Peak(), options);
    EXPECT_EQ(t.gridSize, 3);
    EXPECT_EQ(t.levels, 2);
    // The root is 0x33 (one-byte correction, one-byte error, layout 3), then 0x28 = 40 for the
    // correction and again for the error. 03 00 is the left child's length, low byte first, and
    // each leaf is 30 00 00. That makes 3 + 2 + 3 + 3 = 11 bytes.
    const Bytes root = {0x33, 0x28, 0x28, 0x03, 0x00, 0x30, 0x00, 0x00, 0x30, 0x00, 0x00};
    ASSERT_EQ(t.blocks.size(), 2u);
    EXPECT_EQ(t.blocks[0], root);
    EXPECT_EQ(t.blocks[1], root);
    EXPECT_EQ(t.blocks0, 1);
    EXPECT_EQ(t.corners[1].x, 2);
    EXPECT_EQ(t.corners[1].y, 0);
    EXPECT_EQ(t.corners[3].x, 0);
    EXPECT_EQ(t.corners[3].y, 2);
    EXPECT_EQ(t.rect[2], 4.0);
    EXPECT_EQ(t.zMax, 2.5);

    const Bytes file = WriteTile(t);
    // The parts are the 192-byte header, one stage record of 28 bytes, a single block table entry
    // of 4 bytes, and two blocks filled up to 16 bytes each.
    ASSERT_EQ(file.size(), 192u + 28 + 4 + 2 * 16);
    EXPECT_EQ(U16(file, tile::kGridSize), 3);
    EXPECT_EQ(file[tile::kLevels], 2);
    EXPECT_EQ(file[tile::kFlag], 0);
    EXPECT_EQ(U16(file, tile::kBlocks0), 1);
    EXPECT_EQ(U16(file, tile::kBlocks1), 1);
    EXPECT_EQ(U16(file, tile::kBlockSize), 16);
    EXPECT_EQ(file[tile::kBlockFlags], 1);
    EXPECT_EQ(file[tile::kStageCount], 1);
    EXPECT_EQ(I32(file, tile::kStageTable), 192);
    EXPECT_EQ(I32(file, tile::kAuxiliary), 0);
    EXPECT_EQ(I32(file, tile::kBlockTable), 220);
    EXPECT_EQ(I32(file, 220), 224);  // the block area follows
    // The stage: tree 0's block 0, tree 1's block 1.
    EXPECT_EQ(I32(file, 192), 0);
    EXPECT_EQ(I32(file, 192 + 8), 1);
    EXPECT_EQ(I32(file, 192 + 12), 1);
    EXPECT_EQ(I32(file, 192 + 20), 1);
    // Blocks of a fixed size need no offset each: block 1 starts at 224 + 16 = 240.
    EXPECT_TRUE(std::equal(root.begin(), root.end(), file.begin() + 240));
    EXPECT_EQ(file[240 + 11], 0);  // padded to the block size
    // Corner B: (2, 0), 0 m; the heights' doubles, low word first.
    EXPECT_EQ(I32(file, tile::kCorners + 12), 2);
    EXPECT_EQ(I32(file, tile::kCorners + 16), 0);
    // 2.5 as a double is 0x4004000000000000, so in low-byte-first order only the last two bytes
    // are non-zero.
    const uint8_t twoAndAHalf[8] = {0, 0, 0, 0, 0, 0, 0x04, 0x40};
    EXPECT_EQ(std::memcmp(file.data() + 48, twoAndAHalf, 8), 0);
}

// Raw and Zlib blocks keep their own lengths, so the table holds one offset per block and one more
// for the end of the last. Block b is the bytes between entries b and b + 1.
TEST(TerrainWriter, VariableBlocksAreListedByOffsets)
{
    for (Blocks mode : {Blocks::Raw, Blocks::Zlib}) {
        TileOptions options;
        options.mode = mode;
        options.blockSize = 64;
        const TileContent t = BuildTile(Rough(17, 3, 400, 800), options);
        ASSERT_GT(t.blocks.size(), 4u);
        const Bytes file = WriteTile(t);
        EXPECT_EQ(file[tile::kBlockFlags], mode == Blocks::Raw ? 0 : 2);
        const size_t table = static_cast<size_t>(I32(file, tile::kBlockTable));
        // The first offset equals the end of the table itself: with B blocks, B + 1 entries of 4
        // bytes lie in between.
        EXPECT_EQ(static_cast<size_t>(I32(file, table)), table + 4 * (t.blocks.size() + 1));
        EXPECT_EQ(static_cast<size_t>(I32(file, table + 4 * t.blocks.size())), file.size());
        for (size_t b = 0; b < t.blocks.size(); ++b) {
            const auto from = file.begin() + I32(file, table + 4 * b), to = file.begin() + I32(file, table + 4 * b + 4);
            // Stops before a Bytes is built from a reversed range, and also rules out empty
            // blocks.
            ASSERT_LT(from, to);
            const Bytes stored(from, to);
            // Raw bytes must equal the block as packed, without padding. Zlib bytes must inflate
            // to the same, with 64 bytes of room since no block exceeds the block size.
            EXPECT_EQ(mode == Blocks::Raw ? stored : Inflate(stored, 64), t.blocks[b]) << b;
            EXPECT_LE(t.blocks[b].size(), 64u);
        }
    }
}

TEST(TerrainWriter, WaterLevelsSitAmongOtherDirectoryEntries)
{
    Grid g = Peak();
    // Corner C, the last sample, is 12 where the other corners are 10. Tree 1 therefore inherits
    // 12 at its root and tree 0 inherits 10, and the middle's 7 differs from both.
    g.water = {10, 10, 10, 10, 7, 10, 10, 10, 12};
    TileOptions options;
    options.otherAuxEntries = 2;
    TileStats stats;
    const TileContent t = BuildTile(g, options, &stats);
    // Both roots' M carries the middle sample's 7; their children inherit
    // it as their M's level and so each store their own 10.
    EXPECT_EQ(stats.waterNodes, 6);
    ASSERT_TRUE(t.cornerWater.has_value());
    EXPECT_EQ((*t.cornerWater)[0], 20);  // 1/16 m
    const Bytes file = WriteTile(t);
    const size_t directory = static_cast<size_t>(I32(file, tile::kAuxiliary));
    // The directory starts right behind the header and the one stage record. It opens with its
    // entry count: the two other entries and the water levels.
    ASSERT_EQ(directory, 192u + 28);
    ASSERT_EQ(I32(file, directory), 3);
    std::map<int32_t, int32_t> entries;
    for (size_t e = 0; e < 3; ++e) {
        // Each entry takes 12 bytes, its key at 0 and the offset of its data at 4. Collecting them
        // in a map lets the water levels be found by their key, 1.
        entries[I32(file, directory + 4 + 12 * e)] = I32(file, directory + 4 + 12 * e + 4);
    }
    EXPECT_EQ(I32(file, directory + 4 + 12), 1);  // the middle entry
    const size_t levels = static_cast<size_t>(entries[1]);
    // A, B, C, D.
    for (size_t c = 0; c < 4; ++c) {
        // Corner levels are stored doubled, so C's 12 becomes 24 and the 10 of the others becomes
        // 20.
        EXPECT_EQ(I32(file, levels + 4 * c), c == 2 ? 24 : 20);
    }
    // Four levels of 4 bytes end 16 bytes on, and the block table follows directly.
    EXPECT_EQ(I32(file, tile::kBlockTable), static_cast<int32_t>(levels + 16));
}

TEST(TerrainWriter, NodeFieldsAndReferencesEncode)
{
    // Sets every field in one call, so that a case in the table below fits on a line.
    const auto fields = [](uint8_t layout, bool coarse, std::optional<int32_t> water, bool byteCorrection,
                           int32_t correction, ErrorField error, int32_t errorValue, std::optional<int16_t> attribute) {
        NodeFields f;
        f.layout = layout;
        f.coarse = coarse;
        f.water = water;
        f.byteCorrection = byteCorrection;
        f.correction = correction;
        f.error = error;
        f.errorValue = errorValue;
        f.attribute = attribute;
        return f;
    };
    const struct {
        NodeFields fields;
        Bytes bytes;
    } cases[] = {
        {NodeFields{}, {0x00, 0x00, 0x00, 0x00, 0x00}},
        {fields(3, true, {}, true, -3, ErrorField::Byte, 7, {}), {0xB3, 0xFD, 0x07}},
        // With a water level the error takes two bytes.
        {fields(15, false, 10, false, 20, ErrorField::Byte, 80, {}), {0x6F, 0x0A, 0x00, 0x14, 0x00, 0x50, 0x00}},
        {fields(1, false, {}, true, 4, ErrorField::Parent, 0, {}), {0x51, 0x04}},
        {fields(0, false, {}, false, -2, ErrorField::Word, 300, 0x1234), {0x00, 0xFE, 0xFF, 0x2C, 0x01, 0x34, 0x12}},
    };
    // Read against the table, the low half of the first byte is the layout. In the high half 0x80
    // marks a coarse node and 0x10 a one-byte correction, while 0x20 goes with a byte error, 0x40
    // with the parent's error and 0x60 with the water case. Words are written low byte first, so
    // 300 is 2C 01 and -2 is FE FF.
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeNode(c.fields), c.bytes);
    }
    // A reference is 24 bits, low byte first, with the block number above a 14-bit offset: 5 *
    // 16384 + 300 = 82220 = 0x01412C. The next check fills all the bits, 10 for the block and 14
    // for the offset.
    EXPECT_EQ(Reference(5, 300), (Bytes{0x2C, 0x41, 0x01}));
    EXPECT_EQ(Reference(1023, 16383), (Bytes{0xFF, 0xFF, 0xFF}));
}

TEST(TerrainWriter, DatasetRecordsFollowTheHeader)
{
    DatasetContent d;
    d.world = {1, 2, 3, 4};
    d.gridA = 1;
    d.gridB = 1;
    d.tiles = {DatasetTile{std::string(24, 'n'), {0, 0, 8, 8}, 1, 2, 0.5, 17, 3, 999, 0, 64},
               DatasetTile{"b", {8, 0, 16, 8}, 0, 0, 0.5, 17, 3, 5, 0, 1063}};
    d.supertiles = {DatasetSupertile{"ABCDEFGH", {0, 0, 16, 8}, 0, 2, 1, 2, -1}};
    const Bytes dds = WriteDataset(d);
    // The tables follow each other without gaps. Tile records of 80 bytes start at 112, so the
    // locations start at 112 + 160 = 272 and the supertiles, after two locations of 8 bytes, at
    // 288.
    ASSERT_EQ(dds.size(), dds::kHeader + 2 * dds::kTileRecord + 2 * dds::kLocation + dds::kSupertileRecord);
    const uint8_t one[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    EXPECT_EQ(std::memcmp(dds.data() + 8, one, 8), 0);
    EXPECT_EQ(std::memcmp(dds.data() + dds::kIdentifier, "DQX200a0", 8), 0);
    EXPECT_EQ(I32(dds, dds::kTileCount), 2);
    EXPECT_EQ(U16(dds, dds::kGridA), 1);
    EXPECT_EQ(I32(dds, dds::kTileTable), 112);
    EXPECT_EQ(I32(dds, dds::kLocationTable), 272);
    EXPECT_EQ(I32(dds, dds::kSupertileTable), 288);
    // The 24-character name fills its field; the grid step follows it.
    EXPECT_EQ(dds[112 + 23], 'n');
    EXPECT_EQ(U16(dds, 112 + 72), 17);
    EXPECT_EQ(U16(dds, 112 + 74), 3);
    EXPECT_EQ(I32(dds, 112 + 76), 999);
    // The second record starts at 112 + 80 = 192. Its short name is followed by a zero, while the
    // 24-character name above leaves no room for one.
    EXPECT_EQ(dds[192], 'b');
    EXPECT_EQ(dds[193], 0);
    EXPECT_EQ(I32(dds, 272 + 8 + 4), 1063);
    EXPECT_EQ(std::memcmp(dds.data() + 288 + 40, "ABCDEFGH", 8), 0);
    EXPECT_EQ(U16(dds, 288 + 56), 1);
    EXPECT_EQ(U16(dds, 288 + 58), 2);
    EXPECT_EQ(I32(dds, 288 + 60), -1);
    // A tileCount set by hand is written as it stands, even a negative one. Left alone, the count
    // written above was the length of the tile list.
    d.tileCount = -5;
    EXPECT_EQ(I32(WriteDataset(d), dds::kTileCount), -5);
}

TEST(TerrainWriter, GridsAreSquaresOfTwoToTheKPlusOne)
{
    // 4 - 1 = 3 is no power of two. Size 2 would be 2^0 + 1 and is refused as well.
    EXPECT_THROW(Plane(4, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(Rough(2, 1, 0, 10), std::invalid_argument);
    EXPECT_EQ(Plane(5, 3, -2, 7).height(4, 1), 3 * 4 - 2 + 7);
    // The last two arguments shift the origin, so east starts 16 samples to the right of west and
    // its first column must repeat west's last.
    const Grid west = Rough(17, 9, 100, 800), east = Rough(17, 9, 100, 800, 16, 0);
    for (int32_t y = 0; y < 17; ++y) {
        EXPECT_EQ(west.height(16, y), east.height(0, y));
    }
    EXPECT_EQ(Rough(17, 9, 100, 800).heights, west.heights);
    EXPECT_NE(Rough(17, 10, 100, 800).heights, west.heights);
    TileOptions options;
    options.blockSize = 8;
    EXPECT_THROW(BuildTile(west, options), std::invalid_argument);
    // The options are reset first; otherwise the block size of 8 would cause the throw and the
    // attribute check would go untested.
    options = {};
    options.attributes = true;
    EXPECT_THROW(BuildTile(west, options), std::invalid_argument);
}

TEST(TerrainWriter, PlannedTerrainsPackTheirTilesBySupertile)
{
    TerrainPlan plan;
    plan.across = 3;
    plan.down = 2;
    plan.gridSize = 9;
    plan.supertileAcross = 2;
    plan.supertileDown = 1;
    std::vector<std::pair<std::string, Bytes>> files;
    const Terrain terrain = PlanTerrain(plan, &files);
    const DatasetContent& d = terrain.dataset;
    // 3 x 2 tiles in supertiles of 2 x 1 give two supertiles per row, of 2 and 1 tiles, over two
    // rows. That makes 4 supertiles, and 5 files once the dataset is added.
    ASSERT_EQ(d.tiles.size(), 6u);
    ASSERT_EQ(d.supertiles.size(), 4u);
    EXPECT_EQ(d.gridA, 2);
    EXPECT_EQ(d.gridB, 2);
    std::map<std::string, Bytes> byName(files.begin(), files.end());
    ASSERT_EQ(byName.size(), 5u);
    EXPECT_TRUE(byName.count("terrain.dds"));
    int32_t next = 0;
    for (const DatasetSupertile& s : d.supertiles) {
        // base + addend is the index of the supertile's first tile. The tiles are listed supertile
        // by supertile, so each run must start where the one before ended.
        EXPECT_EQ(s.base + s.addend, next);
        const Bytes& pack = byName.at(s.id + ".tdm");
        for (int32_t i = next; i < next + s.count; ++i) {
            const DatasetTile& t = d.tiles[static_cast<size_t>(i)];
            EXPECT_EQ(t.supertile, &s - d.supertiles.data());
            EXPECT_GE(t.offset, 64);
            ASSERT_LE(static_cast<size_t>(t.offset + t.dataSize), pack.size());
            // Finding the grid size at the tile's offset shows that the offset leads to a tile
            // header inside the pack.
            EXPECT_EQ(U16(pack, static_cast<size_t>(t.offset) + tile::kGridSize), 9);
            EXPECT_GE(t.rect[0], s.rect[0]);
            EXPECT_LE(t.rect[2], s.rect[2]);
        }
        next += s.count;
    }
    EXPECT_EQ(next, 6);
    // 9 samples span 8 steps and neighbours share an edge, so three tiles are 24 steps wide.
    EXPECT_EQ(d.world[2] - d.world[0], 3 * 8 * plan.gridStepMetres);
    // 200 x 100 is 20000 tiles in 10000 supertiles, which the planner must refuse.
    plan.across = 200;
    plan.down = 100;
    EXPECT_THROW(PlanTerrain(plan, nullptr), std::invalid_argument);
}

} // namespace
