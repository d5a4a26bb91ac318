// Tiles loaded from their files: the header handed to the trees, the
// limits, blocks loaded one by one and by stage, given back and released,
// and tiles packed into supertile files.
#include "terrain/dam/tests/dam_fixture.h"

#include "platform/host.h"
#include "terrain/dam/dam_block_files.h"
#include "terrain/dam/dam_bytes.h"
#include "terrain/dam/dam_numeric.h"

#include <zlib.h>

#include <cstring>
#include <optional>
#include <set>

using namespace terrainwriter;

namespace {

class TileTest : public DamTest {
protected:
    // A 17 x 17 rough tile's file, written with the options.
    Bytes RoughTile(TileOptions options = {}, uint32_t seed = 5)
    {
        return WriteTile(BuildTile(Rough(17, seed, 6400, 2400), options));
    }

    // Loads the bytes as a tile of the given info straight through the
    // tile object; its code.
    int32_t Load(const Bytes& bytes, int32_t scale = 1, int32_t offset = 0)
    {
        const std::string path = folder_.Write("direct.dam", bytes);
        TileInfoFix info = {0, 0, 16 * 8 * 4, 16 * 8 * 4, 0, 0, 1};
        DamTile_Destructor(&tile_);
        DamTile_DamTile(&tile_, 0);
        return DamTile_LoadDamData(&tile_, path.c_str(), offset, scale, &info);
    }

    void TearDown() override
    {
        DamTile_Destructor(&tile_);
        DamTest::TearDown();
    }

    DamTile tile_ = {};
    bool made_ = [this] {
        DamTile_DamTile(&tile_, 0);
        return true;
    }();
};

TEST_F(TileTest, TheHeaderReachesTheTileAndItsTrees)
{
    TileContent content = BuildTile(Rough(17, 5, 6400, 2400), {});
    content.corners[0].attribute = 0x0101;
    content.corners[1].attribute = 0x0202;
    content.corners[2].attribute = 0x0303;
    content.corners[3].attribute = 0x0404;
    content.cornerWater = std::array<int32_t, 4>{100, -7, 300, 401};
    content.otherAuxEntries = 2;
    Bytes bytes = WriteTile(content);
    SetU8(bytes, tile::kFlag, 9);
    SetI32(bytes, 156, 2000);  // height-map image offset
    SetI32(bytes, 168, 0x41200000);  // its range: 10.0 ...
    SetI32(bytes, 172, 0x41A00000);  // ... 20.0
    SetI32(bytes, 176, 77);
    ASSERT_EQ(Load(bytes, 0), DAM_OK);
    // 64 m wide on 16 cells: 4 m, round8 32.
    EXPECT_EQ(tile_.gridSize, 17);
    EXPECT_EQ(tile_.gridStep, 32);
    EXPECT_EQ(tile_.levelCount, 8);
    EXPECT_EQ(tile_.flag, 1);
    EXPECT_EQ(tile_.zMin, static_cast<int32_t>(content.zMin * 8));
    EXPECT_EQ(tile_.centreX, 16 * 8 * 2);
    EXPECT_EQ(tile_.centreZ, (tile_.zMin + tile_.zMax) >> 1);
    EXPECT_EQ(tile_.blockCount, content.blocks.size());
    EXPECT_EQ(tile_.textures.kept, 77);
    float lo = 0, hi = 0;
    EXPECT_EQ(DamTile_GetHMapMinMax(&tile_, &lo, &hi), 1);
    EXPECT_EQ(lo, 10.0f);
    EXPECT_EQ(hi, 20.0f);
    // Tree 0 takes A, B, D; tree 1 C, D, B; water levels halved.
    const DamNode& r0 = tile_.trees[0]->nodes[1];
    const DamNode& r1 = tile_.trees[1]->nodes[1];
    EXPECT_EQ(r0.x[1], 16);
    EXPECT_EQ(r0.y[2], 16);
    EXPECT_EQ(r1.x[0], 16);
    EXPECT_EQ(r1.y[0], 16);
    EXPECT_EQ(tile_.trees[0]->cornerAttr[2], 0x0404);
    EXPECT_EQ(tile_.trees[1]->cornerAttr[0], 0x0303);
    EXPECT_EQ(r0.water[1], 50);
    EXPECT_EQ(r0.water[2], -4);
    EXPECT_EQ(r0.water[3], 200);
    EXPECT_EQ(r1.water[1], 150);
    EXPECT_EQ(tile_.trees[0]->edgeX, 16);
    EXPECT_EQ(tile_.trees[0]->edgeY, -16);
    EXPECT_EQ(tile_.trees[1]->edgeX, -16);
    EXPECT_EQ(tile_.trees[1]->rootBlock, content.blocks0);
    EXPECT_EQ(tile_.trees[1]->blockCount, content.blocks.size() - content.blocks0);
    EXPECT_EQ(r0.z[0], Dam_Round8(content.corners[0].height));
}

TEST_F(TileTest, RadiiGrowFromTheFinestLevel)
{
    // Step 1 m: r = 0.70710677 m at level L + scale, then x sqrt 2 a level
    // up, each radius adding the one below.
    tile_.gridStep = 8;
    tile_.levelCount = 4;
    DamTile_SetRadii(&tile_, 0);
    EXPECT_EQ(tile_.radii[4], 6);
    EXPECT_EQ(tile_.radii[3], 14);
    EXPECT_EQ(tile_.radii[2], 26);
    EXPECT_EQ(tile_.radii[1], 42);
    EXPECT_EQ(tile_.radii[0], 0);
    DamTile_SetRadii(&tile_, 1);
    EXPECT_EQ(tile_.radii[5], 4);
    EXPECT_EQ(tile_.radii[4], 10);
    tile_.levelCount = 23;
    DamTile_SetRadii(&tile_, 0);
    EXPECT_EQ(tile_.radii[23], 6);
    EXPECT_GT(tile_.radii[1], tile_.radii[2]);
}

// Levels and a scale that the 24 radii do not hold leave them unset and
// the tile as it was.
TEST_F(TileTest, RadiiPastTheTableAreNotSet)
{
    const struct {
        uint16_t levels;
        int32_t scale;
    } cases[] = {{10, INT32_MAX}, {10, -1}, {0, INT32_MIN}, {0, 24}, {20, 4}, {24, 0}, {65535, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levels << " levels, scale " << c.scale);
        DamTile_Destructor(&tile_);
        DamTile_DamTile(&tile_, 5);
        tile_.levelCount = c.levels;
        DamTile_SetRadii(&tile_, c.scale);
        for (int32_t r : tile_.radii) {
            EXPECT_EQ(r, 0);
        }
        EXPECT_EQ(tile_.index, 5);
        EXPECT_EQ(tile_.gridStep, 8);
        EXPECT_EQ(tile_.levelCount, c.levels);
    }
    // The last that fits.
    tile_.levelCount = 20;
    DamTile_SetRadii(&tile_, 3);
    EXPECT_GT(tile_.radii[23], 0);
    EXPECT_GT(tile_.radii[1], tile_.radii[2]);
}

TEST_F(TileTest, LevelsScalesAndTablesPastTheLimitsAreRefused)
{
    const Bytes good = RoughTile();
    struct Case {
        const char* name;
        size_t field;
        int bytes;
        int32_t value;
        int32_t scale;
        int32_t code;
    };
    const Case cases[] = {
        {"23 levels", tile::kLevels, 1, 23, 0, DAM_OK},
        {"24 levels", tile::kLevels, 1, 24, 0, DAM_TOO_MANY_LEVELS},
        {"22 levels and scale 1", tile::kLevels, 1, 22, 1, DAM_OK},
        {"22 levels and scale 2", tile::kLevels, 1, 22, 2, DAM_TOO_MANY_LEVELS},
        {"a negative scale", tile::kLevels, 1, 8, -1, DAM_TOO_MANY_LEVELS},
        {"the lowest scale", tile::kLevels, 1, 8, INT32_MIN, DAM_TOO_MANY_LEVELS},
        {"the highest scale", tile::kLevels, 1, 10, INT32_MAX, DAM_TOO_MANY_LEVELS},
        {"no levels and scale 0", tile::kLevels, 1, 0, 0, DAM_OK},
        {"no levels and scale 23", tile::kLevels, 1, 0, 23, DAM_OK},
        {"no levels and scale 24", tile::kLevels, 1, 0, 24, DAM_TOO_MANY_LEVELS},
        {"23 levels and scale 1", tile::kLevels, 1, 23, 1, DAM_TOO_MANY_LEVELS},
        {"255 levels", tile::kLevels, 1, 255, 0, DAM_TOO_MANY_LEVELS},
        {"grid of 1", tile::kGridSize, 2, 1, 0, DAM_BAD_HEADER},
        {"grid of 0", tile::kGridSize, 2, 0, 0, DAM_BAD_HEADER},
        {"grid of 2", tile::kGridSize, 2, 2, 0, DAM_OK},
        {"17 stages", tile::kStageCount, 1, 17, 0, DAM_BAD_HEADER},
        {"a block size above the cache's", tile::kBlockSize, 2, 4097, 0, DAM_BAD_HEADER},
        {"1025 fixed blocks", tile::kBlocks1, 2, 1025 - U16(good, tile::kBlocks0), 0, DAM_BAD_HEADER},
        {"1024 fixed blocks", tile::kBlocks1, 2, 1024 - U16(good, tile::kBlocks0), 0, DAM_OK},
        {"a corner far out", tile::kCorners + 12, 4, (1 << 24) + 1, 0, DAM_BAD_HEADER},
        {"a corner at the limit", tile::kCorners + 4, 4, -(1 << 24), 0, DAM_OK},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        if (c.bytes == 1) {
            SetU8(bytes, c.field, static_cast<uint8_t>(c.value));
        } else if (c.bytes == 2) {
            SetU16(bytes, c.field, static_cast<uint16_t>(c.value));
        } else {
            SetI32(bytes, c.field, c.value);
        }
        if (c.field == tile::kStageCount) {
            bytes.resize(bytes.size() + 28 * 17);
        }
        EXPECT_EQ(Load(bytes, c.scale), c.code) << c.name;
    }
    // Variable blocks: the offset table holds 1024 entries.
    Bytes raw = RoughTile({.mode = Blocks::Raw});
    const uint16_t first = U16(raw, tile::kBlocks0);
    raw.resize(raw.size() + 4 * 1024);
    SetU16(raw, tile::kBlocks1, static_cast<uint16_t>(1024 - first));
    EXPECT_EQ(Load(raw), DAM_BAD_HEADER);
    SetU16(raw, tile::kBlocks1, static_cast<uint16_t>(1023 - first));
    EXPECT_EQ(Load(raw), DAM_OK);
    EXPECT_EQ(Load(good, 0, 5), DAM_BAD_HEADER);
    EXPECT_EQ(DamTile_LoadDamData(&tile_, folder_.Path("absent.dam").c_str(), 0, 0, &gDatasetMgr.tileInfo[0]),
              DAM_FILE_NOT_FOUND);
}

TEST_F(TileTest, TheHeaderReadsWithItsDoublesInThePlatformsOrder)
{
    Bytes bytes = RoughTile();
    SetF64(bytes, 8, -1234.5);
    SetF64(bytes, 48, 1e300);
    const std::string path = folder_.Write("header.dam", bytes);
    uint8_t header[DAM_TILE_HEADER_BYTES];
    ASSERT_EQ(DamTile_ReadTileHeader(path.c_str(), 0, header), DAM_OK);
    double v;
    std::memcpy(&v, header + 8, sizeof v);
    EXPECT_EQ(v, -1234.5);
    std::memcpy(&v, header + 48, sizeof v);
    EXPECT_EQ(v, 1e300);
    EXPECT_EQ(std::memcmp(header + 56, bytes.data() + 56, 136), 0);
    EXPECT_EQ(DamTile_ReadTileHeader(path.c_str(), static_cast<int32_t>(bytes.size()) - 100, header), DAM_BAD_HEADER);
    EXPECT_EQ(DamTile_ReadTileHeader(folder_.Path("none").c_str(), 0, header), DAM_FILE_NOT_FOUND);
}

// Block by block: taken from the cache once, loaded once, counted.
TEST_F(TileTest, BlocksLoadOnceAndNeedAFreeSlot)
{
    ASSERT_EQ(InitBlockCache(2, 4096, nullptr), 2 * 4096);
    TileOptions options;
    options.blockSize = 128;
    DamTile* tile = LoadOneTile(BuildTile(Rough(17, 5, 6400, 2400), options));
    ASSERT_NE(tile, nullptr);
    ASSERT_GE(tile->blockCount, 3);
    EXPECT_EQ(DamTile_LoadBlock(tile, 0), DAM_OK);
    EXPECT_EQ(tile->cachedBlocks, 1);
    EXPECT_EQ(DamBlock_OfSlot(tile->blockSlots[0])->state, DAM_BLOCK_LOADED);
    EXPECT_EQ(DamBlock_OfSlot(tile->blockSlots[0])->length, 128);
    // Loaded: not read again, even with the file gone.
    std::filesystem::remove(folder_.Path("tile.dam"));
    EXPECT_EQ(DamTile_LoadBlock(tile, 0), DAM_OK);
    EXPECT_EQ(tile->cachedBlocks, 1);
    EXPECT_EQ(DamTile_LoadBlock(tile, 1), DAM_BLOCK_FILE_NOT_FOUND);
    // Block 1 holds a slot in the loading state now; the cache is full.
    EXPECT_EQ(DamBlock_OfSlot(tile->blockSlots[1])->state, DAM_BLOCK_LOADING);
    EXPECT_EQ(DamTile_LoadBlock(tile, 1), DAM_OK);
    EXPECT_EQ(DamTile_LoadBlock(tile, 2), DAM_NO_FREE_BLOCK);
    EXPECT_EQ(DoLoadBlock(0, 2), DAM_BLOCK_FILE_NOT_FOUND);
    EXPECT_EQ(DamTile_LoadBlock(tile, tile->blockCount), DAM_OUT_OF_RANGE);
    EXPECT_EQ(DamTile_LoadBlock(tile, -1), DAM_OUT_OF_RANGE);
    EXPECT_EQ(DoLoadBlock(1, 0), DAM_TILE_NOT_LOADED);
    EXPECT_EQ(DatasetMgr_GetTileLoadedBlocks(&gDatasetMgr, 0), 1);
}

// A tile file opens once for its blocks and stays open while it is the
// same file; a copy in its place is opened anew; the files held stay
// within their bound, the least recently used closed first.
TEST_F(TileTest, TileFilesStayOpenWhileTheyAreTheSame)
{
    ASSERT_EQ(InitBlockCache(4, 4096, nullptr), 4 * 4096);
    TileOptions options;
    options.blockSize = 128;
    const TileContent content = BuildTile(Rough(17, 5, 6400, 2400), options);
    DamTile* tile = LoadOneTile(content);
    ASSERT_NE(tile, nullptr);
    DamBlockFiles_CloseAll();
    const std::string path = host_Path(folder_.Path("tile.dam").c_str());
    ASSERT_EQ(DamTile_LoadBlock(tile, 0), DAM_OK);
    EXPECT_EQ(DamBlockFiles_OpenCount(), 1);
    const std::shared_ptr<DamBlockFile> first = DamBlockFiles_Open(path);
    ASSERT_EQ(DamTile_LoadBlock(tile, 1), DAM_OK);
    EXPECT_EQ(DamBlockFiles_Open(path), first);

    // A copy put in the file's place.
    std::filesystem::copy_file(path, path + ".copy");
    std::filesystem::rename(path + ".copy", path);
    const std::shared_ptr<DamBlockFile> second = DamBlockFiles_Open(path);
    EXPECT_NE(second, first);
    ASSERT_EQ(DamTile_LoadBlock(tile, 2), DAM_OK);
    for (int32_t b = 0; b < 3; ++b) {
        const DamBlock* block = DamBlock_OfSlot(tile->blockSlots[b]);
        const Bytes& expected = content.blocks[static_cast<size_t>(b)];
        ASSERT_GE(block->length, static_cast<int32_t>(expected.size()));
        EXPECT_EQ(std::memcmp(block->data, expected.data(), expected.size()), 0) << b;
    }

    // More files than the bound: the least recently used goes.
    std::vector<std::shared_ptr<DamBlockFile>> copies;
    for (int k = 0; k < DAM_OPEN_BLOCK_FILES; ++k) {
        const std::string copy = path + std::to_string(k);
        std::filesystem::copy_file(path, copy);
        copies.push_back(DamBlockFiles_Open(copy));
        ASSERT_NE(copies.back(), nullptr);
    }
    EXPECT_EQ(DamBlockFiles_OpenCount(), DAM_OPEN_BLOCK_FILES);
    EXPECT_EQ(DamBlockFiles_Open(path + "0"), copies[0]);
    EXPECT_NE(DamBlockFiles_Open(path), second);
    EXPECT_NE(DamBlockFiles_Open(path + "1"), copies[1]);
    EXPECT_EQ(DamBlockFiles_OpenCount(), DAM_OPEN_BLOCK_FILES);
    EXPECT_EQ(DamBlockFiles_Open(path + "missing"), nullptr);
    DatasetMgr_CloseDataset(&gDatasetMgr);
    EXPECT_EQ(DamBlockFiles_OpenCount(), 0);
}

// The loaded bytes of each block form: fixed blocks whole, variable ones
// by their stored lengths, compressed ones inflated.
TEST_F(TileTest, EveryBlockFormLoadsItsBytes)
{
    for (Blocks mode : {Blocks::Fixed, Blocks::Raw, Blocks::Zlib}) {
        TileOptions options;
        options.mode = mode;
        options.blockSize = 300;
        const TileContent content = BuildTile(Rough(17, 5, 6400, 2400), options);
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        DamTile* tile = LoadOneTile(content);
        ASSERT_NE(tile, nullptr);
        for (int32_t b = 0; b < tile->blockCount; ++b) {
            ASSERT_EQ(DamTile_LoadBlock(tile, b), DAM_OK);
            const DamBlock* block = DamBlock_OfSlot(tile->blockSlots[b]);
            const Bytes& expected = content.blocks[static_cast<size_t>(b)];
            ASSERT_EQ(block->length, mode == Blocks::Fixed ? 300 : static_cast<int32_t>(expected.size()));
            EXPECT_EQ(std::memcmp(block->data, expected.data(), expected.size()), 0);
        }
        EXPECT_EQ(tile->cachedBlocks, tile->blockCount);
        DatasetMgr_CloseDataset(&gDatasetMgr);
        EXPECT_EQ(gBlockCache.handedOut, 0);
    }
}

// Stored lengths outside the block, cut blocks and streams that inflate
// past the block give their codes without passing the slot; a failed
// block stays loading and uncounted.
TEST_F(TileTest, BadBlockLengthsAreRefusedWithoutReading)
{
    struct Case {
        const char* name;
        Blocks mode;
        std::optional<int32_t> length;  // the stored length of block 0 (none: as written)
        bool cut;        // the file cut inside block 0's bytes
        int32_t code;
    };
    const Case cases[] = {
        {"raw, length 0", Blocks::Raw, 0, false, DAM_SHORT_BLOCK},
        {"raw, negative length", Blocks::Raw, -5, false, DAM_SHORT_BLOCK},
        {"raw, past the block size", Blocks::Raw, 257, false, DAM_SHORT_BLOCK},
        {"zlib, past the staging buffer", Blocks::Zlib, 16385, false, DAM_SHORT_BLOCK},
        {"zlib, cut short", Blocks::Zlib, std::nullopt, true, DAM_SHORT_BLOCK},
        {"fixed, cut short", Blocks::Fixed, std::nullopt, true, DAM_SHORT_BLOCK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileOptions options;
        options.mode = c.mode;
        options.blockSize = 256;
        TileContent content = BuildTile(Rough(17, 5, 6400, 2400), options);
        content.blocks.resize(1);
        content.blocks0 = 1;
        content.stages = {};
        Bytes bytes = WriteTile(content);
        const size_t table = static_cast<size_t>(I32(bytes, tile::kBlockTable));
        if (c.length) {
            SetI32(bytes, table + 4, I32(bytes, table) + *c.length);
        }
        if (c.cut) {
            bytes.resize(bytes.size() - 10);
        }
        DatasetMgr_DatasetMgr(&gDatasetMgr);
        folder_.Write("tile.dam", bytes);
        const std::string dds = folder_.Write("one.dds", WriteDataset(OneTileDataset(content, 1, 1)));
        ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()), 1);
        ASSERT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 0), 1);
        DamTile* tile = gDatasetMgr.tileObjects[0];
        EXPECT_EQ(DamTile_LoadBlock(tile, 0), c.code);
        EXPECT_EQ(DamBlock_OfSlot(tile->blockSlots[0])->state, DAM_BLOCK_LOADING);
        EXPECT_EQ(tile->cachedBlocks, 0);
        int32_t h;
        EXPECT_EQ(TileHeightAt(tile, 8, 8, &h), 0);
        DatasetMgr_CloseDataset(&gDatasetMgr);
    }
}

TEST_F(TileTest, AStreamInflatingPastTheBlockGivesZlibsCode)
{
    TileOptions options;
    options.mode = Blocks::Zlib;
    options.blockSize = 256;
    TileContent content = BuildTile(Rough(17, 5, 6400, 2400), options);
    content.blocks = {Bytes(4000, 0x11), Bytes(10, 0x22)};
    content.blocks0 = 1;
    content.blockSize = 4096;
    Bytes bytes = WriteTile(content);
    SetU16(bytes, tile::kBlockSize, 256);
    folder_.Write("tile.dam", bytes);
    const std::string dds = folder_.Write("one.dds", WriteDataset(OneTileDataset(content, 1, 1)));
    ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()), 1);
    ASSERT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 0), 1);
    DamTile* tile = gDatasetMgr.tileObjects[0];
    const DamBlock* next = &gBlockCache.records[1];
    EXPECT_EQ(DamTile_LoadBlock(tile, 0), Z_BUF_ERROR);
    // The slot after it untouched.
    EXPECT_EQ(next->data[0], 0);
    EXPECT_EQ(DamTile_LoadBlock(tile, 1), DAM_OK);
    EXPECT_EQ(DamBlock_OfSlot(tile->blockSlots[1])->length, 10);
}

TEST_F(TileTest, StagesLoadTheirBlocksThroughTheDefaultLoader)
{
    TileOptions options;
    options.blockSize = 128;
    options.stages = 3;
    const TileContent content = BuildTile(Rough(17, 5, 6400, 2400), options);
    DamTile* tile = LoadOneTile(content);
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->stageCount, 3);
    EXPECT_EQ(tile->stageState[0], DAM_STAGE_NOT_LOADED);
    static int calls;
    calls = 0;
    gBlockLoader = [](int32_t, int32_t) {
        ++calls;
        return 0;
    };
    EXPECT_EQ(DoLoadStage(0, 1), DAM_OK);
    EXPECT_EQ(calls, 0);
    const int32_t stage1 = content.stages[1].count0 + content.stages[1].count1;
    EXPECT_EQ(tile->cachedBlocks, stage1);
    // The installed loader again afterwards.
    EXPECT_EQ(DamTile_LoadBlock(tile, content.stages[0].first0), 0);
    EXPECT_EQ(calls, 1);
    gBlockLoader = DoLoadBlock;
    EXPECT_EQ(DoLoadStage(0, 3), DAM_OUT_OF_RANGE);
    EXPECT_EQ(DoLoadStage(0, -1), DAM_OUT_OF_RANGE);
    EXPECT_EQ(DoLoadStage(7, 0), DAM_TILE_NOT_LOADED);
    // A stage reaching past the tile's blocks.
    tile->stageInfo[2].blockCount1 += 1;
    EXPECT_EQ(DoLoadStage(0, 2), DAM_OUT_OF_RANGE);
    tile->stageInfo[2].firstBlock0 = -3;
    EXPECT_EQ(DoLoadStage(0, 2), DAM_OUT_OF_RANGE);
    // Nothing sets a stage loaded: no stage reads loaded afterwards.
    EXPECT_EQ(DatasetMgr_GetTileLoadedStages(&gDatasetMgr, 0), -1);
}

TEST_F(TileTest, LoadingAStageLoadsTheTileFirst)
{
    TileOptions options;
    options.blockSize = 128;
    options.stages = 2;
    const TileContent content = BuildTile(Rough(17, 5, 6400, 2400), options);
    const std::string dds = WriteOneTile(content);
    ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()), 1);
    EXPECT_EQ(DatasetMgr_LoadTileStage(&gDatasetMgr, 0, 1), 1);
    EXPECT_EQ(DatasetMgr_GetTileLoadedBlocks(&gDatasetMgr, 0), static_cast<int32_t>(content.blocks.size()));
    EXPECT_EQ(DatasetMgr_GetTileBlocks(&gDatasetMgr, 0), static_cast<int32_t>(content.blocks.size()));
    // Already loaded: nothing done.
    EXPECT_EQ(DatasetMgr_LoadTileStage(&gDatasetMgr, 0, 1), 0);
    ASSERT_EQ(DatasetMgr_ReleaseTile(&gDatasetMgr, 0), 1);
    EXPECT_EQ(gBlockCache.handedOut, 0);
    EXPECT_EQ(DatasetMgr_LoadTileStage(&gDatasetMgr, 0, -1), 1);
    EXPECT_EQ(DatasetMgr_GetTileLoadedBlocks(&gDatasetMgr, 0), 0);
    ASSERT_EQ(DatasetMgr_ReleaseTile(&gDatasetMgr, 0), 1);
    EXPECT_EQ(DatasetMgr_LoadTileStage(&gDatasetMgr, 0, 2), 0);
    EXPECT_EQ(DatasetMgr_GetTileLastUsedStage(&gDatasetMgr, 0), -1);
}

// Stages marked by hand, as a loader of the 3D view would: released from
// the last down to the one asked, stopping at one still loading, which
// also keeps its tile.
TEST_F(TileTest, ReleasingStagesWalksDownToALoadingOne)
{
    TileOptions options;
    options.stages = 4;
    options.blockSize = 128;
    DamTile* tile = LoadOneTile(BuildTile(Rough(17, 5, 6400, 2400), options));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(DatasetMgr_ReleaseTileStage(&gDatasetMgr, 0, 0), 0);
    for (int s = 0; s < 4; ++s) {
        tile->stageState[s] = DAM_STAGE_LOADED;
        ASSERT_EQ(DamTree_ReserveStageData(tile->trees[0], s, 100 + s), 1);
        ASSERT_EQ(DamTree_ReserveStageData(tile->trees[1], s, 10), 1);
    }
    EXPECT_EQ(DatasetMgr_GetTileLoadedStages(&gDatasetMgr, 0), 3);
    EXPECT_EQ(DatasetMgr_GetTileLoadedSize(&gDatasetMgr, 0), 100 + 101 + 102 + 103 + 40);
    tile->stageState[1] = DAM_STAGE_LOADING;
    EXPECT_EQ(DatasetMgr_GetTileLoadedStages(&gDatasetMgr, 0), 0);
    EXPECT_EQ(DatasetMgr_ReleaseTileStage(&gDatasetMgr, 0, 0), 1);
    EXPECT_NE(tile->stageState[0], DAM_STAGE_NOT_LOADED);
    EXPECT_EQ(tile->stageState[2], DAM_STAGE_NOT_LOADED);
    EXPECT_EQ(tile->trees[0]->stageData[3], nullptr);
    EXPECT_NE(tile->trees[0]->stageData[0], nullptr);
    EXPECT_EQ(DatasetMgr_GetTileLoadedSize(&gDatasetMgr, 0), 110);
    EXPECT_EQ(DatasetMgr_ReleaseTileStage(&gDatasetMgr, 0, 2), 0);
    // The loading stage keeps the tile; once done it goes.
    EXPECT_EQ(DatasetMgr_ReleaseTile(&gDatasetMgr, 0), 0);
    EXPECT_EQ(gDatasetMgr.tileObjects[0], tile);
    tile->stageState[1] = DAM_STAGE_NOT_LOADED;
    EXPECT_EQ(DatasetMgr_ReleaseTile(&gDatasetMgr, 0), 1);
    EXPECT_EQ(gDatasetMgr.loadedTiles, 0);
}

// Every block a tile holds goes back with it, a failed one too, so that no
// cache record is left pointing at a tile that is gone.
TEST_F(TileTest, DiscardingGivesBackEverySlotOfTheTile)
{
    TileOptions options;
    options.blockSize = 128;
    options.mode = Blocks::Raw;
    TileContent content = BuildTile(Rough(17, 5, 6400, 2400), options);
    Bytes bytes = WriteTile(content);
    // Block 0's stored length past the block: it fails and stays loading.
    const size_t table = static_cast<size_t>(I32(bytes, tile::kBlockTable));
    SetI32(bytes, table, I32(bytes, table + 4) - 200);
    folder_.Write("tile.dam", bytes);
    const std::string dds = folder_.Write("one.dds", WriteDataset(OneTileDataset(content, 1, 1)));
    ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, dds.c_str()), 1);
    ASSERT_EQ(DatasetMgr_LoadTile(&gDatasetMgr, 0), 1);
    DamTile* tile = gDatasetMgr.tileObjects[0];
    EXPECT_EQ(DamTile_LoadBlock(tile, 0), DAM_SHORT_BLOCK);
    for (int32_t b = 1; b < tile->blockCount; ++b) {
        ASSERT_EQ(DamTile_LoadBlock(tile, b), DAM_OK);
    }
    EXPECT_EQ(tile->cachedBlocks, tile->blockCount - 1);
    EXPECT_EQ(gBlockCache.handedOut, tile->blockCount);
    EXPECT_EQ(DatasetMgr_DiscardAllTileBlocks(&gDatasetMgr, 0), 0);
    EXPECT_EQ(tile->cachedBlocks, 0);
    EXPECT_EQ(gBlockCache.handedOut, 0);
    EXPECT_EQ(gBlockCache.listed, 0);
    for (int32_t b = 0; b < tile->blockCount; ++b) {
        EXPECT_EQ(tile->blockSlots[b], -1);
    }
    // Again with the tile destroyed while holding them.
    EXPECT_EQ(DamTile_LoadBlock(tile, 0), DAM_SHORT_BLOCK);
    EXPECT_EQ(DamTile_LoadBlock(tile, 1), DAM_OK);
    ASSERT_EQ(DatasetMgr_ReleaseTile(&gDatasetMgr, 0), 1);
    for (int32_t i = 0; i < gBlockCache.count; ++i) {
        EXPECT_EQ(gBlockCache.records[i].tile, nullptr);
    }
    EXPECT_EQ(gBlockCache.handedOut, 0);
}

// Blocks not touched since the refinement marker went to the front are
// the ones given back, least recent first, and only once a marker is in.
TEST_F(TileTest, UnusedBlocksAreThoseBehindTheRefinementMarker)
{
    TileOptions options;
    options.blockSize = 64;
    DamTile* tile = LoadOneTile(BuildTile(Rough(17, 5, 6400, 2400), options));
    ASSERT_NE(tile, nullptr);
    ASSERT_GE(tile->blockCount, 6);
    for (int32_t b = 0; b < 4; ++b) {
        ASSERT_EQ(DamTile_LoadBlock(tile, b), DAM_OK);
    }
    EXPECT_EQ(DamTile_ReleaseUnusedBlocks(10), 0);
    DamBlock_LinkFront(&gBlockCache.marker);
    ++gBlockCache.listed;
    ASSERT_EQ(DamTile_LoadBlock(tile, 4), DAM_OK);
    ASSERT_EQ(DamTile_LoadBlock(tile, 5), DAM_OK);
    DamBlock_Touch(DamBlock_OfSlot(tile->blockSlots[1]));
    // Behind the marker, least recent first: 0, 2, 3.
    EXPECT_EQ(DamTile_ReleaseUnusedBlocks(2), 2);
    EXPECT_EQ(tile->blockSlots[0], -1);
    EXPECT_EQ(tile->blockSlots[2], -1);
    EXPECT_NE(tile->blockSlots[3], -1);
    EXPECT_EQ(DamTile_ReleaseUnusedBlocks(10), 1);
    EXPECT_EQ(tile->blockSlots[3], -1);
    EXPECT_NE(tile->blockSlots[1], -1);
    EXPECT_NE(tile->blockSlots[4], -1);
    EXPECT_EQ(tile->cachedBlocks, 3);
    EXPECT_EQ(gBlockCache.listed, 4);
    EXPECT_EQ(DamTile_ReleaseUnusedBlocks(10), 0);
    DamBlock_Unlink(&gBlockCache.marker);
    --gBlockCache.listed;
}

// The height queries take their blocks from the cache as they go and give
// 0 where a block cannot be had.
TEST_F(TileTest, QueriesFetchBlocksAndStopWhereNoneIsFree)
{
    ASSERT_EQ(InitBlockCache(1, 4096, nullptr), 4096);
    TileOptions options;
    options.blockSize = 64;
    const Grid rough = Rough(17, 5, 6400, 2400);
    DamTile* tile = LoadOneTile(BuildTile(rough, options));
    ASSERT_NE(tile, nullptr);
    int32_t h = 0;
    // The root's block alone fits; the walk below needs more.
    EXPECT_EQ(TileHeightAt(tile, 8 * 3, 8 * 5, &h), 0);
    EXPECT_EQ(gBlockCache.handedOut, 1);
    DamTile_DiscardAllBlocks(tile);
    ASSERT_EQ(InitBlockCache(300, 4096, nullptr), 300 * 4096);
    ASSERT_EQ(TileHeightAt(tile, 8 * 3, 8 * 5, &h), 1);
    EXPECT_EQ(h, rough.height(3, 5));
    EXPECT_GT(tile->cachedBlocks, 1);
    EXPECT_EQ(gBlockCache.head.next->state, DAM_BLOCK_LOADED);
}

// A supertile's ".tdm" holds its tiles at offsets; each reads its tables
// from its own start.
TEST_F(TileTest, TilesPackedInSupertilesReadFromTheirOffsets)
{
    TerrainPlan plan;
    plan.across = 3;
    plan.down = 1;
    plan.gridSize = 17;
    plan.supertileAcross = 3;
    plan.supertileDown = 1;
    plan.tile.mode = Blocks::Zlib;
    plan.tile.blockSize = 256;
    plan.tile.stages = 2;
    const Terrain terrain = WriteTerrain(folder_.path(), plan);
    ASSERT_EQ(DatasetMgr_OpenDataset(&gDatasetMgr, folder_.Path("terrain.dds").c_str()), 1);
    std::set<int32_t> offsets;
    for (int32_t t = 0; t < 3; ++t) {
        char name[DAM_PATH_BYTES];
        int32_t offset = 0;
        ASSERT_EQ(DatasetMgr_GetTileFileInfo(&gDatasetMgr, t, name, &offset), 1);
        EXPECT_EQ(std::string(name), folder_.Path("s0000.tdm"));
        EXPECT_GT(offset, 0);
        offsets.insert(offset);
        ASSERT_EQ(DatasetMgr_LoadTileStage(&gDatasetMgr, t, 1), 1);
        DamTile* tile = gDatasetMgr.tileObjects[t];
        const Grid& grid = terrain.grids[static_cast<size_t>(t)];
        for (int32_t y = 0; y < 17; ++y) {
            for (int32_t x = 0; x < 17; ++x) {
                int32_t h = 0;
                ASSERT_EQ(TileHeightAt(tile, 8 * x, 8 * y, &h), 1);
                ASSERT_EQ(h, grid.height(x, y)) << t << ": " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(offsets.size(), 3u);
    // Neighbouring tiles share their edge's heights.
    EXPECT_EQ(terrain.grids[0].height(16, 7), terrain.grids[1].height(0, 7));
}

} // namespace
