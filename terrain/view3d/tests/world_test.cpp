// The tile resource manager over the real loader and refiner threads:
// tiles of the request area loaded into the world nearest first wearing
// their embedded textures, the centre's grid and hysteresis, releases that
// wait for the refiner, reuse without loading, sorting, texture levels and
// texture file names.
#include "cmake/k5_test_source_dir.h"
#include "terrain/view3d/mt_lib.h"
#include "terrain/view3d/tests/tiles_fixture.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

int32_t Channel(uint16_t pixel, int shift, int bits) { return ((pixel >> shift) & ((1 << bits) - 1)) << (8 - bits); }

TEST_F(TileWorldTest, TilesEnterTheWorldAndLeaveOnceTheRefinerConsents)
{
    // Three steps across: an odd count, so the centre snaps to multiples.
    EXPECT_EQ(gTileResMgr.alignedX, 1);
    EXPECT_EQ(gTileResMgr.alignedY, 1);
    EXPECT_EQ(gTileResMgr.centreX, 0);
    StartLoader();

    EXPECT_EQ(TileResMgr_UpdatePosition(1536, 1536), 1);
    EXPECT_EQ(gTileResMgr.centreX, 2048);
    EXPECT_EQ(gTileResMgr.centreY, 2048);
    EXPECT_EQ(gTileResMgr.visibleCount, 9);
    EXPECT_EQ(gTileResMgr.loadingCount + gTileResMgr.worldCount, 9);
    ASSERT_TRUE(WaitForWorld(9));
    EXPECT_EQ(gTileResMgr.loadingCount, 0);
    for (int32_t t = 0; t < 9; ++t) {
        SCOPED_TRACE(t);
        const TileTxtCacheEntry* e = gTileResMgr.worldEntry[t];
        ASSERT_NE(e, nullptr);
        // No file textures: the tile's own, and at most level 2 from now on.
        EXPECT_EQ(e->status, TXT_STATUS_LOADED);
        EXPECT_EQ(e->type, TXT_TYPE_EMBEDDED);
        EXPECT_EQ(e->level, 0);
        EXPECT_EQ(gTileResMgr.highestLevel[t], 2);
        EXPECT_EQ(gTileResMgr.tileTextureType[t], TXT_TYPE_EMBEDDED);
        EXPECT_EQ(GetTileStatus(t), 1);
        const uint16_t pixel = e->texture.pixels[64 * 128 + 64];
        const auto c = TileColour(t);
        EXPECT_NEAR(Channel(pixel, 11, 5), c[0], 12);
        EXPECT_NEAR(Channel(pixel, 5, 6), c[1], 12);
        EXPECT_NEAR(Channel(pixel, 0, 5), c[2], 12);
    }
    EXPECT_EQ(gTileTxtCacheArr[0].list.count, 11);

    // Back and forth across a grid line within the hysteresis: no change.
    for (int32_t x : {2048 + 588, 2048 - 588, 2048 + 100}) {
        EXPECT_EQ(TileResMgr_UpdatePosition(x, 2048 - 588), 0) << x;
        EXPECT_EQ(gTileResMgr.centreX, 2048);
    }

    // Leaving: every world tile asks to be released, and waits for the
    // refiner, which leaves those tiles out.
    EXPECT_EQ(TileResMgr_UpdatePosition(INT32_MAX, INT32_MAX), 1);
    EXPECT_EQ(gTileResMgr.visibleCount, 0);
    EXPECT_EQ(gTileResMgr.releaseCount, 9);
    EXPECT_EQ(TileResMgr_UpdatePosition(INT32_MAX, INT32_MAX), 0);
    EXPECT_EQ(gTileResMgr.worldCount, 9);

    // A tile that comes back before the refiner consented stays.
    EXPECT_EQ(TileResMgr_UpdatePosition(1536, 1536), 1);
    EXPECT_EQ(gTileResMgr.releaseCount, 0);
    EXPECT_EQ(gTileResMgr.loadingCount, 0);
    EXPECT_EQ(TileResMgr_UpdatePosition(INT32_MAX, INT32_MAX), 1);

    pthread_t refiner;
    ASSERT_EQ(mtThread_Create(&refiner, SCHED_RR, 1, Refiner_ThreadFunc, nullptr), 0);
    ASSERT_EQ(sem_wait(&gRefinerReadySem), 0);
    ASSERT_EQ(sem_post(&gRefinerGoSem), 0);
    ASSERT_EQ(sem_wait(&gRefinerReadySem), 0);
    EXPECT_EQ(gRefinerGeoDataPtr->tileCount, 0);
    EXPECT_EQ(TileResMgr_UpdatePosition(INT32_MAX, INT32_MAX), 0);
    sem_post(&gRefinerReadySem);
    EXPECT_EQ(mtThread_Kill(refiner), 0);
    EXPECT_EQ(gTileResMgr.worldCount, 0);
    EXPECT_EQ(gTileResMgr.releaseCount, 0);
    EXPECT_EQ(gTileTxtCacheArr[0].list.count, 20);
    for (int32_t t = 0; t < 9; ++t) {
        EXPECT_EQ(GetTileStatus(t), 0) << t;
    }

    // Returning: the cached textures come back without a load.
    EXPECT_EQ(TileResMgr_UpdatePosition(1536, 1536), 1);
    EXPECT_EQ(gLoaderQueues.tileIn.count, 0);
    EXPECT_EQ(TileResMgr_ProcessLoadedTiles(), 9);
    EXPECT_EQ(gTileResMgr.worldCount, 9);
    for (int32_t t = 0; t < 9; ++t) {
        EXPECT_EQ(GetTileStatus(t), 1) << t;
    }
}

TEST_F(TileWorldTest, RefinementFollowsTheWorldOrder)
{
    StartLoader();
    TileResMgr_UpdatePosition(1536, 1536);
    ASSERT_TRUE(WaitForWorld(9));
    TileResMgr_RemoveTileFromWorld(gTileResMgr.world[3]);
    const int32_t released = gTileResMgr.world[3];
    gTileResMgr.releaseEntry[released]->busy = 1;
    // High above the middle with a coarse screen error: every tile fits.
    SetCameraPos_Fix(1536, 1536, 8 * 3000);
    SetCameraViewDirection(0.0f, 0.0f, -1.0f);
    SetScreenError(20.0f);
    BeginNewRefinement();
    Refiner_RefineWorld();
    const GeoData& g = *gRefinerGeoDataPtr;
    ASSERT_EQ(g.tileCount, 8);
    int32_t vertices = 0, indices = 0;
    for (int32_t i = 0, w = 0; i < g.tileCount; ++i, ++w) {
        if (gTileResMgr.world[w] == released) {
            ++w;
        }
        EXPECT_EQ(g.tiles[i].tile, gTileResMgr.world[w]);
        EXPECT_EQ(g.tiles[i].vertices, g.vertices + 3 * vertices);
        EXPECT_EQ(g.tiles[i].indices, g.indices + indices);
        EXPECT_GT(g.tiles[i].vertexCount, 0);
        vertices += g.tiles[i].vertexCount;
        indices += g.tiles[i].indexCount;
    }
    EXPECT_EQ(g.vertexCount, vertices);
    EXPECT_EQ(g.indexCount, indices);
    EXPECT_LE(vertices, GEO_MAX_VERTICES);
    EXPECT_EQ(gTileResMgr.releaseEntry[released]->busy, 0);
}

TEST_F(TileWorldTest, SortingByManhattanDistance)
{
    for (int32_t t = 0; t < 9; ++t) {
        ASSERT_EQ(LoadTile(t), 1);
    }
    // From the middle of tile 0 (512, 512): tiles 1 and 3 tie and keep
    // their order.
    gTileResMgr.positionX = 512;
    gTileResMgr.positionY = 512;
    struct Case {
        std::vector<int32_t> in;
        std::vector<int32_t> out;
        int32_t visible;
    };
    const Case cases[] = {
        {{8, 3, 1, 0, 4}, {0, 3, 1, 4, 8}, 5},
        {{1, 3}, {1, 3}, 2},
        {{3, 1}, {3, 1}, 2},
        {{8, 99, 0}, {8, 99, 0}, 0},  // a tile without extents: left alone
    };
    for (const Case& c : cases) {
        std::vector<int32_t> tiles = c.in;
        int32_t visible = -1;
        TileResMgr_SortTiles(tiles.data(), static_cast<int32_t>(tiles.size()), 0, &visible, 1);
        EXPECT_EQ(tiles, c.out);
        EXPECT_EQ(visible, c.visible);
    }
    // The bounds of the tiles with extents, in metres.
    EXPECT_EQ(gTileResMgr.eastMin, 0);
    EXPECT_EQ(gTileResMgr.eastMax, 384);
    EXPECT_EQ(gTileResMgr.northMin, 0);
    EXPECT_EQ(gTileResMgr.northMax, 384);
}

TEST_F(TileWorldTest, LevelsFollowTheDistanceWithHysteresis)
{
    ASSERT_EQ(LoadTile(0), 1);
    int32_t zMin = 0, zMax = 0;
    ASSERT_EQ(GetTileMinMaxZ_Fix(0, &zMin, &zMax), 1);
    gTreCamera.dist = 100;
    // Tile 0 spans 0..1024: g = 720 around its middle 512.
    struct Case {
        int32_t level;
        int32_t h;  // world units a pixel at the tile's nearest point
        int32_t wanted;
    };
    const Case cases[] = {
        {4, 300, 0}, {0, 300, 0}, {4, 200, 1}, {4, 100, 2}, {4, 50, 3}, {0, 20, 4}, {0, 5, 4},
        {2, 70, 2},  {2, 75, 2},  {3, 60, 3},  {1, 100, 1},  // within 2 m a pixel of its level: kept
        {1, 95, 2},
    };
    for (const Case& c : cases) {
        SetCameraPos_Fix(512 + 720 + c.h * 100, 512, zMax);
        EXPECT_EQ(TileResMtr_TxtResFromDistance(0, c.level), c.wanted) << c.level << " " << c.h;
    }
    // Height counts as well.
    SetCameraPos_Fix(512, 512, zMax + 200 * 100);
    EXPECT_EQ(TileResMtr_TxtResFromDistance(0, 4), 1);
    EXPECT_EQ(TileResMtr_TxtResFromDistance(1, 4), 0);  // not loaded
}

TEST_F(TileWorldTest, TextureFileNames)
{
    char name[TRM_PATH_SIZE];
    const std::string d = folder_ + "/topdown";
    StartManager(0);
    ASSERT_EQ(TileResMgr_GetTextureFileName(4, 0, name), 1);
    EXPECT_EQ(std::string(name), d + "/t001_001R1.g1");
    ASSERT_EQ(TileResMgr_GetTextureFileName(4, 3, name), 1);
    EXPECT_EQ(std::string(name), d + "/t001_001R3.g1");
    EXPECT_EQ(TileResMgr_GetTextureFileName(4, 5, name), 0);
    EXPECT_EQ(TileResMgr_GetTextureFileName(99, 0, name), 0);
    StartManager(1);
    ASSERT_EQ(TileResMgr_GetTextureFileName(2, 1, name), 1);
    EXPECT_EQ(std::string(name), d + "/R1/t002_000.g1");
    ASSERT_EQ(TileResMgr_GetTextureFileName(2, 4, name), 1);
    EXPECT_EQ(std::string(name), d + "/R4/t002_000.g1");

    // Folder names hold 127 characters; names that leave the directory or
    // overrun a path mean no file.
    const std::string longName(100, 'L');
    const char* names[] = {longName.c_str(), "../up", "a/b", "R4"};
    TileResMgr_Init(kTileStep, 588, 1126, d.c_str(), "g1", 1, 4, names, 0);
    ASSERT_EQ(TileResMgr_GetTextureFileName(2, 0, name), 1);
    EXPECT_EQ(std::string(name), d + "/" + longName + "/t002_000.g1");
    EXPECT_EQ(TileResMgr_GetTextureFileName(2, 2, name), 0);
    EXPECT_EQ(TileResMgr_GetTextureFileName(2, 3, name), 0);
    const std::string deep(240, 'D');
    TileResMgr_Init(kTileStep, 588, 1126, deep.c_str(), "g1", 1, 4, names, 0);
    EXPECT_EQ(TileResMgr_GetTextureFileName(2, 0, name), 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(TileResMgr_GetTextureFileName(2, 4, name), 1);

    // Containers through the link file: resolution 1 serves levels 0 and 1.
    terrainwriter::TextureLinks links;
    links.tiles = 9;
    for (int32_t r = 0; r < 4; ++r) {
        std::vector<terrainwriter::TextureLink> table(9);
        for (int32_t t = 0; t < 9; ++t) {
            table[t] = {"PIC" + std::to_string(r + 1), 128 * (t % 3), 128 * (t / 3), 128 >> r, 128 >> r};
        }
        links.links.push_back(table);
    }
    links.links[1][5] = {"..", 0, 0, 64, 64};
    links.links[2][5] = {"X", 0, 0, 0, 32};
    terrainwriter::WriteFile(folder_ + "/links.d2t", terrainwriter::WriteTextureLinks(links));
    ASSERT_EQ(OpenTextureLinkFile((folder_ + "/links.d2t").c_str()), 1);
    StartManager(1, 1);
    int32_t x = -1, y = -1, w = -1, h = -1;
    ASSERT_EQ(TileResMgr_GetTpgFileName(5, 0, name, &x, &y, &w, &h), 1);
    EXPECT_EQ(std::string(name), d + "/R1/PIC1.tpg");
    EXPECT_EQ(x, 256);
    EXPECT_EQ(y, 128);
    EXPECT_EQ(w, 128);
    ASSERT_EQ(TileResMgr_GetTpgFileName(5, 1, name, &x, &y, &w, &h), 1);
    EXPECT_EQ(std::string(name), d + "/R1/PIC1.tpg");
    EXPECT_EQ(TileResMgr_GetTpgFileName(5, 2, name, &x, &y, &w, &h), 0);  // ".."
    EXPECT_EQ(TileResMgr_GetTpgFileName(5, 3, name, &x, &y, &w, &h), 0);  // no width
    ASSERT_EQ(TileResMgr_GetTpgFileName(4, 4, name, &x, &y, &w, &h), 1);
    EXPECT_EQ(std::string(name), d + "/R4/PIC4.tpg");
    EXPECT_EQ(w, 16);
    StartManager(0, 1);
    ASSERT_EQ(TileResMgr_GetTpgFileName(4, 3, name, &x, &y, &w, &h), 1);
    EXPECT_EQ(std::string(name), d + "/PIC3.tpg");
}

} // namespace

namespace {

TEST_F(TileWorldTest, CentresSnapOnTheGridWithTheCoordinatesSign)
{
    struct Case {
        int32_t v;
        int32_t aligned;
        int32_t centre;
    };
    const Case cases[] = {
        {0, 1, 0},           {511, 1, 0},          {512, 1, 1024},       {-511, 1, 0},
        {-512, 1, -1024},    {1536, 1, 2048},      {0, 0, 512},          {1023, 0, 512},
        {1024, 0, 1536},     {-1, 0, -512},        {-1025, 0, -1536},    {INT32_MAX, 1, INT32_MAX},
        {INT32_MAX, 0, INT32_MAX - 511}, {INT32_MIN, 1, INT32_MIN}, {INT32_MIN, 0, INT32_MIN},
    };
    for (const Case& c : cases) {
        gTileResMgr.alignedX = c.aligned;
        gTileResMgr.alignedY = c.aligned;
        TileResMgr_CalcResCenter(c.v, c.v);
        EXPECT_EQ(gTileResMgr.centreX, c.centre) << c.v << " " << c.aligned;
        EXPECT_EQ(gTileResMgr.centreY, c.centre) << c.v << " " << c.aligned;
    }
}

// The dataset's extents come from its header: those past the 32-bit range
// of 1/16 m, or not numbers, align as the range's ends (NaN as 0) would.
TEST_F(TileWorldTest, ExtentsPastTheRangeAlignAsItsEnds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double extent;
        int32_t aligned;
    };
    // wu = (w + 1) >> 1 with w the extent x 16: 1024 units a tile step.
    const Case cases[] = {
        {"three tiles", 384, 1},
        {"none", 0, 0},
        {"half a tile", 64, 0},
        {"w at INT32_MAX", 134217728, 0},
        {"one tile step past it", 134217792, 0},
        {"far past it", 1e300, 0},
        {"negative, far past it", -1e300, 0},
        {"negative, one tile", -128, 1},
        {"not a number", nan, 0},
    };
    const std::string path = folder_ + "/wide.dds";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        terrainwriter::DatasetContent dataset;
        dataset.world = {1000, 2000, 1000 + c.extent, 2000 + c.extent};
        ASSERT_TRUE(terrainwriter::WriteFile(path, terrainwriter::WriteDataset(dataset)));
        CloseDataset();
        ASSERT_EQ(OpenDataset(path.c_str()), 1);
        gTileResMgr.alignedX = gTileResMgr.alignedY = -1;
        TileResMgr_AlignToDataset();
        EXPECT_EQ(gTileResMgr.alignedX, c.aligned);
        EXPECT_EQ(gTileResMgr.alignedY, c.aligned);
        EXPECT_EQ(gTileResMgr.centreX, c.aligned ? 0 : kTileStep / 2);
        EXPECT_EQ(gTileResMgr.centreY, c.aligned ? 0 : kTileStep / 2);
    }
}

TEST_F(TileWorldTest, EmptyingTheQueuesResetAndTextureType)
{
    // Requests still queued (no loader thread) come back to their caches.
    TileResMgr_UpdatePosition(1536, 1536);
    EXPECT_EQ(gTileResMgr.loadingCount, 9);
    EXPECT_EQ(gTileTxtCacheArr[0].list.count, 11);
    TileResMgr_EmptyLoadTileQueue();
    EXPECT_EQ(gTileResMgr.loadingCount, 0);
    EXPECT_EQ(gLoaderQueues.tileIn.count, 0);
    EXPECT_EQ(gTileTxtCacheArr[0].list.count, 20);
    // A tile the loader does not know leaves the loading set too.
    gTileResMgr.loading[0] = 7;
    gTileResMgr.isLoading[7] = 1;
    gTileResMgr.loadingCount = 1;
    TileResMgr_EmptyLoadTileQueue();
    EXPECT_EQ(gTileResMgr.loadingCount, 0);

    StartLoader();
    gTileResMgr.updatePending = 1;
    TileResMgr_UpdatePosition(1536, 1536);
    ASSERT_TRUE(WaitForWorld(9));
    LoaderInterfaceShutDown();
    loaderStarted_ = false;
    LoaderResetQueues();
    SetCameraPos_Fix(1536, 1536, 9000);
    gTreCamera.dist = 100;
    for (int32_t t = 0; t < 9; ++t) {
        TileResMgr_HandleResolutionDecrease(t, 1);
    }
    EXPECT_EQ(gTileResMgr.textureQueueCount, 9);
    EXPECT_EQ(gTileTxtCacheArr[1].list.count, 3);
    TileResMgr_EmptyLoadTextureQueue();
    EXPECT_EQ(gTileResMgr.textureQueueCount, 0);
    EXPECT_EQ(gTileTxtCacheArr[1].list.count, 12);

    // The texture type: a reset, every tile's type, level 2 for their own.
    EXPECT_EQ(TileResMgr_SetTextureType(TXT_TYPE_EMBEDDED), TXT_TYPE_FILE);
    EXPECT_EQ(gTileResMgr.worldCount, 0);
    EXPECT_EQ(gTileResMgr.textureType, TXT_TYPE_EMBEDDED);
    EXPECT_EQ(gTileResMgr.tileTextureType[5], TXT_TYPE_EMBEDDED);
    EXPECT_EQ(gTileResMgr.highestLevel[5], 2);
    EXPECT_EQ(gTileResMgr.updatePending, 1);
    EXPECT_EQ(gTileTxtCacheArr[0].list.count, 20);
    EXPECT_EQ(TileResMgr_SetTextureType(TXT_TYPE_EMBEDDED), TXT_TYPE_EMBEDDED);
}

TEST_F(TileWorldTest, AFullWorldLeavesFinishedTilesWaiting)
{
    TileResMgrRecord& m = gTileResMgr;
    // 79 tiles of the world held elsewhere.
    std::vector<TileTxtCacheEntry> held(TRM_MAX_TILES - 1);
    for (int32_t i = 0; i < TRM_MAX_TILES - 1; ++i) {
        m.world[i] = 100 + i;
        m.worldEntry[100 + i] = &held[static_cast<size_t>(i)];
    }
    m.worldCount = TRM_MAX_TILES - 1;
    const int32_t tiles[] = {0, 1};
    TileTxtCacheEntry* entries[2] = {};
    int32_t posted = 0;
    for (const int32_t t : tiles) {
        LoadTile(t);
    }
    // Both cached: handed over without a load.
    for (const int32_t t : tiles) {
        TileTxtCacheEntry* e = TxtList_PopBack(&gTileTxtCacheArr[0].list);
        e->tile = t;
        e->level = 0;
        e->type = TXT_TYPE_FILE;
        TileResMgr_RestoreToCache(e, 0);
    }
    LoaderInterfacePostReq(1, tiles, 2, entries, &posted, 0, 128, 1);
    ASSERT_EQ(posted, 2);
    EXPECT_EQ(TileResMgr_ProcessLoadedTiles(), 1);
    EXPECT_EQ(m.worldCount, TRM_MAX_TILES);
    EXPECT_EQ(gLoaderQueues.tileOut.count, 1);
    EXPECT_EQ(TileResMgr_ProcessLoadedTiles(), 0);
    m.worldCount = 0;
    std::memset(m.worldEntry, 0, sizeof m.worldEntry);
    EXPECT_EQ(TileResMgr_ProcessLoadedTiles(), 1);
}

} // namespace

namespace {

TEST_F(TileWorldTest, APointAheadAlongAPath)
{
    // A request square of 800 units: one to four tiles at each step.
    const char* names[] = {"R1", "R2", "R3", "R4"};
    TileResMgr_Init(kTileStep, 588, 400, (folder_ + "/topdown").c_str(), "g1", 0, 4, names, 0);
    TileResMgr_AlignToDataset();
    StartLoader();
    gTreCamera.dist = 100;
    SetCameraViewDirection(0.0f, 0.7f, -0.7f);
    for (int32_t step = 0; step <= 9; ++step) {
        const int32_t p = 150 + 300 * step;
        SCOPED_TRACE(p);
        TileResMgr_UpdatePosition(p, p);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (gTileResMgr.loadingCount > 0 && std::chrono::steady_clock::now() < end) {
            TileResMgr_ProcessLoadedTiles();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(gTileResMgr.loadingCount, 0);
        Refiner_RefineWorld();
        TileResMgr_UpdatePosition(p, p);  // the consented releases
        // The world is the request area's set.
        std::vector<int32_t> world(gTileResMgr.world, gTileResMgr.world + gTileResMgr.worldCount);
        std::vector<int32_t> visible(gTileResMgr.visible, gTileResMgr.visible + gTileResMgr.visibleCount);
        std::sort(world.begin(), world.end());
        std::sort(visible.begin(), visible.end());
        EXPECT_EQ(world, visible);
        EXPECT_GE(visible.size(), 1u);
        EXPECT_LE(visible.size(), 4u);
        EXPECT_EQ(gTileResMgr.releaseCount, 0);
        // Levels settle where the distance wants them, at most level 2 for
        // the tiles' own textures, one level up an update; the camera near
        // every third step, high above otherwise.
        int32_t zMin = 0, zMax = 0;
        ASSERT_EQ(GetTileMinMaxZ_Fix(gTileResMgr.world[0], &zMin, &zMax), 1);
        SetCameraPos_Fix(p, p - 400, zMax + 100 * (step % 3 == 0 ? 10 : 150));
        for (int32_t update = 0; update < 5; ++update) {
            TileResMgr_UpdateTextures();
            ASSERT_TRUE(WaitForTextures());
        }
        for (const int32_t t : world) {
            const TileTxtCacheEntry* e = gTileResMgr.worldEntry[t];
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->status, TXT_STATUS_LOADED);
            EXPECT_EQ(e->texture.width, 128 << e->level);
            const int32_t wanted = TileResMtr_TxtResFromDistance(t, e->level);
            // A hidden tile climbs only to a level known to exist.
            if (TileIsInViewFrustum(t, 0.0f) || wanted <= 2) {
                EXPECT_EQ(e->level, std::min(wanted, 2)) << t;
            } else {
                EXPECT_LE(e->level, 2) << t;
            }
        }
    }
    EXPECT_EQ(gTileResMgr.textureQueueCount, 0);
}

} // namespace
