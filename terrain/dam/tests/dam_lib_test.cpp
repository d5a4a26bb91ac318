// The library interface: start and shutdown, the out-of-range value of
// every tile query, what "loaded" changes, the camera and view setters'
// fixed-point forms, heights in the three frames, the block cache's
// refinement marker, the height colour map, and the loader's, refiner's
// and 3D loop's calls running together on one dataset.
#include "terrain/dam/dam_lib.h"

#include "terrain/dam/dam_block.h"
#include "terrain/dam/dam_camera.h"
#include "terrain/dam/tests/dam_fixture.h"
#include "tools/imagewriter/imagewriter.h"

#include <atomic>
#include <cfloat>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

using namespace terrainwriter;

namespace {

// Exercises the terrain library through its public calls, from start and dataset opening to tile
// loading, queries, refinement and shutdown. Most tests open a dataset holding one tile of a
// sloping plane, whose heights can be worked out by hand from the coordinates. Tests also read or
// change the library's globals, such as the camera, the tile records and the colour map, to check
// the stored fixed-point forms. The last test runs four threads on a nine-tile dataset and then
// compares the loaded count with the tile states. Tear-down shuts the library down after each
// test, so the next one can start it again.
class DamLibTest : public ::testing::Test {
protected:
    void TearDown() override { ShutDownDamLib(); }

    // Null buffers make the library allocate its own: 786432 bytes for loading and 300 blocks of
    // 4096 bytes.
    void Start() { ASSERT_EQ(InitDamLib(786432, nullptr, 300, 4096, nullptr), 1); }

    // A dataset of one 16 m tile of the plane h = x + 2y + 10 (metres),
    // dataset coordinates 0..16, world origin (5000, 7000); the .dds path.
    std::string PlaneDataset(const TileImages& images = {})
    {
        // The plane is given in eighths of a metre: slopes of 8 and 16 per node are 1 and 2
        // metres, and the base of 80 is 10 metres. The far corner is therefore 16 + 32 + 10 = 58,
        // the zMax entered below.
        const TileContent tile = BuildTile(Plane(17, 8, 16, 80), TileOptions{});
        Bytes bytes = WriteTile(tile);
        // The images lengthen the tile's bytes, so they are added before the file is written and
        // before its size goes into the dataset record.
        AddTileImages(bytes, images);
        folder_.Write("tile.dam", bytes);
        DatasetContent d;
        d.originX = 5000;
        d.originY = 7000;
        // These limits include the world origin, while the tile's own rectangle below is relative
        // to it.
        d.world = {5000, 7000, 5016, 7016};
        d.formatA = 0x0102;
        d.formatB = 0x0014;
        DatasetTile t;
        t.name = "tile";
        t.rect = {0, 0, 16, 16};
        t.zMin = 10;
        t.zMax = 58;
        t.gridSize = 17;
        t.dataSize = static_cast<int32_t>(bytes.size());
        d.tiles = {t};
        return folder_.Write("plane.dds", WriteDataset(d));
    }

    DamFolder folder_;
};

TEST_F(DamLibTest, StartAndShutdown)
{
    struct Case {
        int32_t loadBuffer;
        int32_t blocks;
        int32_t blockSize;
        int result;
    };
    // 32766 is the largest block count accepted here, one less than InitBlockCache takes when
    // called directly.
    const Case cases[] = {
        {786432, 32767, 16, 0}, {786432, 32766, 16, 1}, {0, 300, 4096, 0}, {786432, 0, 4096, 0},
        {786432, 300, 0, 0},    {786432, 300, 4096, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks);
        EXPECT_EQ(InitDamLib(c.loadBuffer, nullptr, c.blocks, c.blockSize, nullptr), c.result);
        EXPECT_EQ(DamLibIsInitialised(), c.result);
        // Opening a dataset has to fail after a refused start, so the expected value is the same
        // as for the start itself. The shutdown that follows must also cope with a library that
        // did not start.
        EXPECT_EQ(OpenDataset(PlaneDataset().c_str()), c.result);
        ShutDownDamLib();
        EXPECT_EQ(DamLibIsInitialised(), 0);
        EXPECT_EQ(gLoadBuffer, nullptr);
    }
    // The caller's buffers are used and not freed; a second start fails
    // and changes nothing.
    std::vector<uint8_t> load(4096), blocks(10 * 512);
    ASSERT_EQ(InitDamLib(4096, load.data(), 10, 512, blocks.data()), 1);
    EXPECT_EQ(gLoadBuffer, load.data());
    EXPECT_EQ(InitDamLib(786432, nullptr, 300, 4096, nullptr), 0);
    EXPECT_EQ(gLoadBuffer, load.data());
    EXPECT_EQ(gBlockCache.pool, blocks.data());
    // Shut down here, not just in TearDown: the two vectors are locals and are gone by the time
    // TearDown runs.
    ShutDownDamLib();
}

TEST_F(DamLibTest, DatasetQueries)
{
    Start();
    EXPECT_EQ(DatasetIsOpen(), 0);
    const std::string dds = PlaneDataset();
    ASSERT_EQ(OpenDataset(dds.c_str()), 1);
    EXPECT_EQ(DatasetIsOpen(), 1);
    // Word A 0x0102: bits 8 and 1; word B 0x14: bits 2 and 4.
    const int formats[][2] = {{1, 1}, {2, 1}, {4, 1}, {8, 0}, {16, 1}, {3, 0}, {0, 0}, {32, 0}};
    // A kind is one single bit. 1 and 2 are both present, yet their sum 3 gives 0, so kinds can't
    // be combined in one call.
    for (const auto& [kind, want] : formats) {
        EXPECT_EQ(GetDatasetFormatInfo(kind), want) << kind;
    }
    double x = 0, y = 0, rect[4] = {};
    GetDatasetOrigin(&x, &y);
    EXPECT_EQ(x, 5000);
    EXPECT_EQ(y, 7000);
    GetDatasetExtents(rect);
    EXPECT_EQ(rect[2], 5016);
    double other[4] = {};
    EXPECT_EQ(ReadDatasetExtents(dds.c_str(), other), 1);
    // A byte comparison demands exactly the same doubles from the file alone as from the open
    // dataset, with no rounding between them.
    EXPECT_EQ(std::memcmp(rect, other, sizeof rect), 0);
    EXPECT_EQ(ReadDatasetExtents(folder_.Path("none.dds").c_str(), other), 0);
    EXPECT_EQ(GetTileNum(), 1);
    int32_t list[4] = {-1};
    const double inRect[4] = {5001, 7001, 5002, 7002};
    EXPECT_EQ(GetTilesInRect(inRect, 0, list, 4), 1);
    EXPECT_EQ(list[0], 0);
    // With 1 as the second argument the same rectangle finds nothing, as the tile has not been
    // loaded yet.
    EXPECT_EQ(GetTilesInRect(inRect, 1, list, 4), 0);

    // Frames: W3D is the dataset frame scaled by s / 256.
    gDamCamera.worldScale = 512;
    x = 5004;
    y = 7002;
    WorldToW3D(&x, &y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 4);
    W3DToWorld(&x, &y);
    EXPECT_EQ(x, 5004);
    EXPECT_EQ(y, 7002);
    CloseDataset();
    EXPECT_EQ(DatasetIsOpen(), 0);
}

TEST_F(DamLibTest, TileQueriesOutOfRangeAndNotLoaded)
{
    Start();
    ASSERT_EQ(OpenDataset(PlaneDataset().c_str()), 1);
    double d[4];
    int32_t f[4];
    int32_t a = 0, b = 0;
    float fa = 0, fb = 0;
    char name[DAM_PATH_BYTES];
    DamImage image{};
    DamTextureInfo info{};
    // The dataset has the single tile 0, so these are the nearest invalid numbers on each side.
    for (int32_t tile : {-1, 1}) {
        SCOPED_TRACE(tile);
        // Status needs -1 for a bad number because 0 already means a valid tile that is not
        // loaded.
        EXPECT_EQ(GetTileStatus(tile), -1);
        EXPECT_EQ(GetTileExtents(tile, d), 0);
        EXPECT_EQ(GetTileExtents_Fix(tile, f), 0);
        EXPECT_EQ(GetTileMinMaxZ(tile, d, d + 1), 0);
        EXPECT_EQ(GetTileMinMaxZ_Fix(tile, &a, &b), 0);
        EXPECT_EQ(GetTileGridSize(tile), 0);
        EXPECT_EQ(GetTileGridStep(tile), 0);
        EXPECT_EQ(GetTileDataSize(tile), 0);
        EXPECT_EQ(GetTileStageNum(tile), -1);
        EXPECT_EQ(GetTileLoadedStages(tile), -1);
        EXPECT_EQ(GetTileLoadedBlocks(tile), -1);
        EXPECT_EQ(GetTileBlocks(tile), -1);
        EXPECT_EQ(DiscardAllTileBlocks(tile), -1);
        EXPECT_EQ(LoadTile(tile), 0);
        EXPECT_EQ(LoadTileStage(tile, 0), 0);
        EXPECT_EQ(GetTileFileName(tile, name), 0);
        EXPECT_EQ(GetTileName(tile, name), 0);
        EXPECT_EQ(GetHMapMinMax(tile, &fa, &fb), 0);
        EXPECT_EQ(GetValidityMap(tile, &image), 0);
        EXPECT_EQ(TileHasInvalidPoints(tile), 0);
        EXPECT_EQ(GetTileTexture(tile), 0);
        EXPECT_EQ(SetTileTexture(tile, 5), 0);
        EXPECT_EQ(GetTextureInfo(tile, 0, &info), 0);
        EXPECT_EQ(ReadTexture(tile, 0, &image), 0);
        // A vertex takes three integers, so the four in f are enough for the limit of one vertex.
        EXPECT_EQ(RefineTileMesh_Fix(tile, f, nullptr, nullptr, 1), 0);
    }
    // In range, not loaded: the record answers, the object's queries 0.
    EXPECT_EQ(GetTileStatus(0), 0);
    EXPECT_EQ(GetTileGridSize(0), 17);
    EXPECT_EQ(GetTileStageNum(0), 1);
    // The height range in fixed point needs the loaded tile, unlike the fixed-point extents, which
    // the record can answer.
    EXPECT_EQ(GetTileMinMaxZ_Fix(0, &a, &b), 0);
    EXPECT_EQ(SetTileTexture(0, 5), 0);
    EXPECT_EQ(GetTextureInfo(0, 0, &info), 0);
    EXPECT_EQ(TileHasInvalidPoints(0), 0);
    EXPECT_EQ(GetTileName(0, name), 1);
    EXPECT_STREQ(name, "tile");
    EXPECT_EQ(GetTileFileName(0, name), 1);
    EXPECT_EQ(std::string(name), folder_.Path("tile.dam"));
    // The record's doubles truncated and shifted.
    gDatasetMgr.tiles[0].xMin = 10.9;
    gDatasetMgr.tiles[0].yMin = -3.9;
    EXPECT_EQ(GetTileExtents_Fix(0, f), 1);
    EXPECT_EQ(f[0], 80);
    EXPECT_EQ(f[1], -24);
    EXPECT_EQ(f[2], 128);
    // The true corner is put back before the tile is loaded and used.
    gDatasetMgr.tiles[0].xMin = 0;
    gDatasetMgr.tiles[0].yMin = 0;

    ASSERT_EQ(LoadTile(0), 1);
    EXPECT_EQ(GetTileStatus(0), 1);
    EXPECT_EQ(GetTileExtents_Fix(0, f), 1);
    EXPECT_EQ(f[2], 128);
    EXPECT_EQ(GetTileMinMaxZ_Fix(0, &a, &b), 1);
    // These are the plane's lowest and highest points in eighths: 10 x 8 = 80 and 58 x 8 = 464.
    EXPECT_EQ(a, 80);
    EXPECT_EQ(b, 464);
    EXPECT_EQ(SetTileTexture(0, 42), 1);
    EXPECT_EQ(GetTileTexture(0), 42);
    EXPECT_EQ(GetTextureInfo(0, 0, &info), 1);
    EXPECT_EQ(GetTextureInfo(0, 4, &info), 0);
    int32_t loaded[2] = {-1, -1};
    // With room for no entries the call still returns the full count and writes nothing, so a
    // caller can ask for the size first.
    EXPECT_EQ(GetLoadedTiles(loaded, 0), 1);
    EXPECT_EQ(loaded[0], -1);
    EXPECT_EQ(GetLoadedTiles(loaded, 2), 1);
    EXPECT_EQ(loaded[0], 0);
    EXPECT_EQ(ReleaseTile(0), 1);
    EXPECT_EQ(GetTileStatus(0), 0);
}

TEST_F(DamLibTest, CameraAndView)
{
    Start();
    struct Exaggeration {
        float set;
        int32_t stored;
    };
    // The factor is stored in eighths, so 1.5 becomes 12 and 0.2 becomes 1.6, rounded to 2. The
    // settings of 0.1 and below are replaced by a factor of 1, stored as 8.
    for (const Exaggeration& e : {Exaggeration{0.1f, 8}, {0.2f, 2}, {0.05f, 8}, {-3.0f, 8}, {1.5f, 12}}) {
        SetVerticalExageration(e.set);
        EXPECT_EQ(gDamCamera.exaggeration, e.stored) << e.set;
    }
    EXPECT_EQ(GetVerticalExageration(), 1.5f);
    SetScreenError(2.3f);
    // 2.3 x 8 = 18.4 is stored as 18, so reading it back gives 18 / 8 = 2.25 and not the value
    // that was set.
    EXPECT_EQ(gDamCamera.screenError, 18);
    EXPECT_EQ(GetScreenError(), 2.25f);

    // 60 and 70 degrees over 240 pixels: half angles 43 and 50 (1/512 turn),
    // focal factor round8(240 / tan 30) = 3326.
    SetFieldOfViewParams(60.0f, 70.0f, 240);
    EXPECT_EQ(gDamCamera.hHalfAngle, 43);
    EXPECT_EQ(gDamCamera.vHalfAngle, 50);
    EXPECT_EQ(gDamCamera.focalFactor, 3326);
    // One bad angle refuses the whole call. The pixel count passed is 100 instead of 240, so a
    // call that was only partly applied would show in the focal factor.
    for (const auto& [h, v] : {std::pair{170.0f, 70.0f}, {60.0f, 170.0f}, {0.0f, 70.0f}, {60.0f, 0.0f},
                               {-10.0f, 70.0f}}) {
        SetFieldOfViewParams(h, v, 100);
        EXPECT_EQ(gDamCamera.hHalfAngle, 43) << h << " " << v;
        EXPECT_EQ(gDamCamera.vHalfAngle, 50);
        EXPECT_EQ(gDamCamera.focalFactor, 3326);
    }

    SetCameraPos(1.3f, -2.7f, 100.0f);
    int32_t x = 0, y = 0, z = 0;
    GetCameraPos_Fix(&x, &y, &z);
    // 1.3 x 16 = 20.8 is cut to 20, and (20 + 1) >> 1 = 10.
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, -21);  // (int)(-43.2) = -43, (-43 + 1) >> 1
    EXPECT_EQ(z, 800);
    float fx = 0, fy = 0, fz = 0;
    GetCameraPos(&fx, &fy, &fz);
    // The getter divides the stored eighths: 10 / 8 = 1.25 and -21 / 8 = -2.625.
    EXPECT_EQ(fx, 1.25f);
    EXPECT_EQ(fy, -2.625f);
    SetCameraViewDirection(0.0f, 1.0f, 0.0f);
    GetCameraViewDirection(&fx, &fy, &fz);
    EXPECT_EQ(fx, 0.0f);
    EXPECT_EQ(fy, 1.0f);
}

TEST_F(DamLibTest, HeightsInEachFrame)
{
    Start();
    ASSERT_EQ(OpenDataset(PlaneDataset().c_str()), 1);
    float h = 0, w = -1;
    int32_t tile = -5;
    // Not loaded: 0, the largest float, no water.
    EXPECT_EQ(GetZValue(3.5, 2.25, 1, &h, &w, &tile), 0);
    EXPECT_EQ(h, FLT_MAX);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(tile, 0);
    ASSERT_EQ(LoadTile(0), 1);
    // A scale of 128 halves dataset coordinates, so (1.75, 1.125) in frame 3 is the dataset point
    // (3.5, 2.25).
    gDamCamera.worldScale = 128;
    struct Case {
        double x, y;
        int32_t frame;
        int result;
        float height;
    };
    // That point has height 3.5 + 4.5 + 10 = 18 in each of frames 0, 1 and 3. The tile's far edge
    // still belongs to it, as (16, 16) gives 58. Frame 2 is refused even for coordinates that
    // frame 1 accepts, and dataset coordinates passed as world ones in frame 0 miss the tile; both
    // give -1, as does a point outside.
    const Case cases[] = {
        {3.5, 2.25, 1, 1, 18.0f},     {5003.5, 7002.25, 0, 1, 18.0f}, {1.75, 1.125, 3, 1, 18.0f},
        {16, 16, 1, 1, 58.0f},        {0, 0, 1, 1, 10.0f},            {3.5, 2.25, 2, -1, 0},
        {17, 2, 1, -1, 0},            {3.5, 2.25, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " frame " << c.frame);
        h = -1;
        EXPECT_EQ(GetZValue(c.x, c.y, c.frame, &h, nullptr, nullptr), c.result);
        // The height is compared only on success; the 0 in the failing rows is a filler.
        if (c.result == 1) {
            EXPECT_EQ(h, c.height);
        }
    }
}

TEST_F(DamLibTest, RefinementMarkerAndUnusedBlocks)
{
    Start();
    ASSERT_EQ(OpenDataset(PlaneDataset().c_str()), 1);
    ASSERT_EQ(LoadTile(0), 1);
    EXPECT_EQ(GetLoadedBlocks(), 0);
    EXPECT_EQ(DiscardUnusedBlocks(10), 0);  // no marker yet
    BeginNewRefinement();
    EXPECT_EQ(GetLoadedBlocks(), 1);  // the marker counts
    // A second call with no mesh in between must not add another marker, so the count stays at 1.
    BeginNewRefinement();
    EXPECT_EQ(GetLoadedBlocks(), 1);
    std::vector<int32_t> v(3 * 4000);
    ASSERT_GT(RefineTileMesh_Fix(0, v.data(), nullptr, nullptr, 4000), 0);
    // The marker is taken off the count to leave the blocks that the mesh made the tile load.
    const int32_t blocks = GetLoadedBlocks() - 1;
    ASSERT_GT(blocks, 0);
    // Touched after the marker: nothing to discard.
    EXPECT_EQ(DiscardUnusedBlocks(100), 0);
    // A new refinement that touches nothing: every block is unused.
    BeginNewRefinement();
    EXPECT_EQ(GetLoadedBlocks(), blocks + 1);
    EXPECT_EQ(DiscardUnusedBlocks(100), blocks);
    EXPECT_EQ(GetLoadedBlocks(), 1);

    // The setter returns the callback it replaces. Null is accepted, and the second call puts the
    // default loader back and returns that null.
    const DamBlockLoader previous = SetLoadBlockCallback(nullptr);
    EXPECT_EQ(previous, DoLoadBlock);
    EXPECT_EQ(SetLoadBlockCallback(previous), nullptr);
}

TEST_F(DamLibTest, HeightColourMap)
{
    Start();
    const float bands[] = {-10.0f, 0.0f, 10.0f};
    const uint8_t colours[] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(SetHeightMap(2, bands, colours), 1);
    // The table runs from high to low: entry e stands for index i = 255 - e. The band from -10 to
    // 0 fills the lower half of the indices, which is entries 128 to 255, and each entry takes
    // three bytes.
    for (int e = 0; e < 256; ++e) {
        const uint8_t want = e >= 128 ? 1 : 4;
        ASSERT_EQ(gDamHeightMap[3 * e], want) << e;
    }
    // heights[0] must be below 0, heights[count] above it.
    const float zeroFirst[] = {0.0f, 10.0f};
    const float zeroLast[] = {-5.0f, 0.0f};
    EXPECT_EQ(SetHeightMap(1, zeroFirst, colours), 0);
    EXPECT_EQ(SetHeightMap(1, zeroLast, colours), 0);
    // 257 bands need 258 bounds. The first is negative and the last positive, so the sign rule
    // holds and the count alone causes the refusal.
    std::vector<float> many(258, 1.0f);
    many[0] = -1.0f;
    std::vector<uint8_t> manyColours(3 * 257, 9);
    EXPECT_EQ(SetHeightMap(257, many.data(), manyColours.data()), 0);
    // 256 bands of 1 m: band k starts at entry index k; the last entry
    // keeps the colour of index 254, so the top band is never used.
    for (int32_t k = 0; k <= 256; ++k) {
        // The bounds run from -128 to 128 in steps of 1, and the first colour byte of band k is k,
        // so a table entry shows which band it came from.
        many[static_cast<size_t>(k)] = static_cast<float>(k - 128);
        manyColours[3 * static_cast<size_t>(k)] = static_cast<uint8_t>(k);
    }
    ASSERT_EQ(SetHeightMap(256, many.data(), manyColours.data()), 1);
    EXPECT_EQ(gDamHeightMap[3 * 1], 254);    // i = 254
    EXPECT_EQ(gDamHeightMap[3 * 0], 254);    // i = 255
    EXPECT_EQ(gDamHeightMap[3 * 255], 0);    // i = 0

    EXPECT_EQ(SetHeightMapBits(nullptr), 0);
    // A short file leaves the rest white; a missing one makes it all white.
    const std::string path = folder_.Write("hmap.raw", Bytes(300, 7));
    EXPECT_EQ(LoadHeightMap(path.c_str()), 1);
    // The 300 bytes fill 100 entries, so byte 299 is the last one read and bytes 300 to 767 keep
    // the white.
    EXPECT_EQ(gDamHeightMap[299], 7);
    EXPECT_EQ(gDamHeightMap[300], 255);
    EXPECT_EQ(gDamHeightMap[767], 255);
    EXPECT_EQ(LoadHeightMap(folder_.Path("none.raw").c_str()), 0);
    EXPECT_EQ(gDamHeightMap[0], 255);
}

// The 3D view's loader (tiles and textures), refiner (meshes, the marker
// and the discards) and loop (heights, releases, validity maps), and the
// chart-draw task's contour lines, at once.
TEST_F(DamLibTest, TheThreeThreadsTogether)
{
    Start();
    TerrainPlan plan;
    plan.across = 3;
    plan.down = 3;
    plan.gridSize = 33;
    std::vector<std::pair<std::string, Bytes>> files;
    const Terrain terrain = PlanTerrain(plan, &files);
    TileImages images;
    imagewriter::Picture grey{64, 64, 1, Bytes(64 * 64, 90)};
    images.heightMap = {imagewriter::EncodeJpeg(grey), 64, 2};
    images.shading = {imagewriter::EncodeJp2(grey), 64, 1};
    // A grid of 33 nodes a side has 32 x 32 cells; one of them is marked invalid so the validity
    // map has something to show.
    std::vector<bool> cells(32 * 32, true);
    cells[5] = false;
    images.validity = ValidityStream(33, cells);
    std::string dds;
    for (auto& [name, bytes] : files) {
        if (name.size() > 4 && name.substr(name.size() - 4) == ".dam") {
            // The images go in before the file is written, so the tiles on disk already contain
            // them.
            AddTileImages(bytes, images);
        }
        const std::string path = folder_.Write(name, bytes);
        if (name.substr(name.size() - 4) == ".dds") {
            dds = path;
        }
    }
    ASSERT_EQ(OpenDataset(dds.c_str()), 1);
    const int32_t tiles = GetTileNum();
    ASSERT_EQ(tiles, 9);
    std::atomic<bool> stop{false};
    std::atomic<int> textures{0}, meshes{0}, heights{0};
    std::thread loader([&] {
        std::vector<uint8_t> pixels(64 * 64 * 3);
        for (int i = 0; !stop; ++i) {
            const int32_t t = i % tiles;
            LoadTile(t);
            // The image describes a 64 x 64 buffer with three bytes a pixel, owned by this thread
            // alone. The tile may be released between the load and the read, so a failed read is
            // tolerated and simply adds no success.
            DamImage image{t, 64, 64, pixels.data(), 3};
            textures += ReadTexture(t, DAM_TEXTURE_COMPOSITE, &image);
        }
    });
    std::thread refiner([&] {
        std::vector<int32_t> v(3 * 3000), idx(9000);
        for (int i = 0; !stop; ++i) {
            // The marker must come first: the discard below picks blocks that no mesh has touched
            // since it was set.
            BeginNewRefinement();
            for (int32_t t = 0; t < tiles; ++t) {
                int32_t n = 0;
                // The comparison is made before the addition, so a mesh of any size adds 1.
                meshes += RefineTileStrip_Fix(t, v.data(), nullptr, nullptr, 3000, idx.data(), 9000, &n) > 0;
            }
            DiscardUnusedBlocks(50);
        }
    });
    std::thread loop([&] {
        std::vector<uint8_t> map(32 * 32);
        for (int i = 0; !stop; ++i) {
            float h = 0;
            // Comparing with 1 keeps the 0 and -1 results for tiles not loaded or points outside
            // from spoiling the sum.
            heights += GetZValue(plan.originX + (i * 7) % 200, plan.originY + (i * 13) % 200, 0, &h, nullptr,
                                 nullptr) == 1;
            DamImage image{0, 32, 32, map.data(), 1};
            GetValidityMap(i % tiles, &image);
            // On each fifth pass one tile is released, going round all nine, so the loader has to
            // bring tiles back while other threads are using them.
            if (i % 5 == 0) {
                ReleaseTile((i / 5) % tiles);
            }
        }
    });
    // The chart-draw task's contour lines over the same tiles.
    std::atomic<int> contours{0};
    std::thread chart([&] {
        std::vector<uint16_t> lines(64 * 64);
        // The pixels are 16-bit values passed as bytes, hence the pixel size of 2.
        DamImage image{0, 64, 64, reinterpret_cast<uint8_t*>(lines.data()), 2};
        const float interval = 5.0f;
        const uint16_t colour = 0xBD0C;
        for (int i = 0; !stop; ++i) {
            const double x = plan.originX + (i % 3) * 32, y = plan.originY + (i % 2) * 32;
            const DcViewRect rect{x, y, x + 64, y + 64};
            // Here it is a return of 0 that counts, whereas the heights above count a return of 1.
            contours += GetContourLines(&rect, &image, 1, &interval, &colour, nullptr, 0, nullptr) == 0;
        }
    });
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // The lambdas hold references to this function's locals, and destroying a thread that is still
    // joinable ends the program. No assertion that could return early may therefore stand between
    // starting the threads and joining them.
    stop = true;
    loader.join();
    refiner.join();
    loop.join();
    chart.join();
    // How often each thread gets its turn depends on scheduling, so the totals are only required
    // to be above zero.
    EXPECT_GT(contours.load(), 0);
    EXPECT_GT(textures.load(), 0);
    EXPECT_GT(meshes.load(), 0);
    EXPECT_GT(heights.load(), 0);
    // What is left is consistent: the loaded count matches the objects.
    int32_t list[9];
    // With the threads joined nothing changes any more, so the sum of the 0 and 1 states must
    // equal the reported count.
    const int32_t count = GetLoadedTiles(list, 9);
    int32_t objects = 0;
    for (int32_t t = 0; t < tiles; ++t) {
        objects += GetTileStatus(t);
    }
    EXPECT_EQ(count, objects);
}

} // namespace
