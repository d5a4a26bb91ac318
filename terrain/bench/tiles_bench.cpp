// Tile streaming and frames of the 3D view on one core (the process pinned
// to one CPU, as the device has): a frame of 40 refined writer tiles
// (33 samples, 8 x 5 tiles of 128 m) wearing 128-, 256- and 512-pixel
// textures at 240 x 320 with the boat, a route and the compass, against the
// main loop's 12 passes a second (60 ms of work); one refinement of that
// world; 100 decodes of each texture source; and a jump of the point ahead
// by 10 km over a dataset of 12 x 3 tiles of 1 km until every tile of the
// new request area is in the world at level 0.
#include "terrain/dam/dam_lib.h"
#include "terrain/image/iit.h"
#include "terrain/image/itl.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/loader.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/txtcache.h"
#include "tools/imagewriter/imagewriter.h"
#include "tools/terrainwriter/terrainwriter.h"
#include "terrain/view3d/navsigns.h"
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/win_dispatch.h"
#include "ui/win_system.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using terrainwriter::Bytes;

// Pid 0 names the calling thread, and threads created later inherit its mask, so a benchmark calls
// this before it starts anything else. When sched_getcpu fails with a negative value, CPU 0 is
// taken instead.
void PinToOneCpu()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// Builds a square picture with its components interleaved pixel by pixel, each component a
// gradient of a different slope that wraps at 256. At x = 10, y = 20 the three components are 10 +
// 60 = 70, 20 + 40 = 60 and 30 + 20 = 50. With one component only the first gradient, x + 3y,
// remains.
imagewriter::Picture Pattern(int32_t size, int32_t components)
{
    imagewriter::Picture p{size, size, components, {}};
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            for (int32_t c = 0; c < components; ++c) {
                p.pixels.push_back(static_cast<uint8_t>((x * (c + 1) + y * (3 - c)) & 0xFF));
            }
        }
    }
    return p;
}

// A writer dataset opened in the terrain library, with the manager over it.
struct Dataset {
    std::string folder;
    // Stays false when the temporary folder cannot be made or OpenDataset does not return 1. Users
    // test it before they touch the manager or the caches.
    bool ready = false;

    // Writes a planned terrain into a fresh temporary folder and opens it. A tile has 33 samples
    // and so 32 steps a side: stepMetres 4 gives tiles of 128 m, 32 gives tiles of 1024 m. The
    // image toolkit and the terrain library are global, so one Dataset may live at a time.
    Dataset(int32_t across, int32_t down, int32_t stepMetres, int32_t imageSize)
    {
        char pattern[] = "/tmp/k5-tiles-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        folder = pattern;
        iitInitToolkit(0x400000, 0, nullptr, nullptr);
        InitDamLib(786432, nullptr, 600, 4096, nullptr);
        terrainwriter::TerrainPlan plan;
        plan.across = across;
        plan.down = down;
        plan.gridSize = 33;
        plan.gridStepMetres = stepMetres;
        std::vector<std::pair<std::string, Bytes>> files;
        terrainwriter::PlanTerrain(plan, &files);
        terrainwriter::TileImages images;
        images.rgb = {imagewriter::EncodeJpeg(Pattern(imageSize, 3)), static_cast<uint16_t>(imageSize), 2};
        images.heightMap = {imagewriter::EncodeJpeg(Pattern(imageSize, 1)), static_cast<uint16_t>(imageSize), 2};
        images.shading = {imagewriter::EncodeJpeg(Pattern(imageSize, 1)), static_cast<uint16_t>(imageSize), 2};
        images.heightMapMax = 300;
        std::string dds;
        for (auto& [name, bytes] : files) {
            // The length test comes first because size() - 4 is unsigned and would wrap for a
            // shorter name. The images go into a tile's bytes before the write below, so the file
            // on disk carries them.
            if (name.size() > 4 && name.substr(name.size() - 4) == ".dam") {
                terrainwriter::AddTileImages(bytes, images);
            }
            terrainwriter::WriteFile(folder + "/" + name, bytes);
            if (name.size() > 4 && name.substr(name.size() - 4) == ".dds") {
                dds = folder + "/" + name;
            }
        }
        ready = OpenDataset(dds.c_str()) == 1;
        Refiner_Init();
        LoaderResetQueues();
    }
    // Takes down in reverse what the constructor and the benchmark set up: pending loads first,
    // then the manager and the texture caches, then the libraries, and the folder last, once the
    // dataset that was opened from it is shut down.
    ~Dataset()
    {
        LoaderResetQueues();
        TileResMgr_Destroy();
        ReleaseAllTileTxtCaches();
        ShutDownDamLib();
        iitShutdown();
        std::filesystem::remove_all(folder);
    }
    // A copy would shut the global libraries down and remove the folder a second time.
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    // Sets the manager up over the open dataset; tileStep is the tile's side in world units, 8 to
    // the metre (1024 for 128 m, 8192 for 1024 m). The halving is done in integers and both
    // products are truncated: 1024 gives 588 and 1126. The names R1 to R4 are the level suffixes
    // of the texture files, as in t001_001R1.g1.
    void Manager(int32_t tileStep, int32_t useTpg = 0)
    {
        const char* names[] = {"R1", "R2", "R3", "R4"};
        TileResMgr_Init(tileStep, static_cast<int32_t>(tileStep / 2 * 1.15), static_cast<int32_t>(1.1f * tileStep),
                        (folder + "/topdown").c_str(), "g1", 0, 4, names, useTpg);
        TileResMgr_AlignToDataset();
    }
};

// The world of 40 tiles in the view's buffers, textures of 128 to 512.
struct FrameWorld {
    // Declared first, so it is destroyed last: the renderer and the fonts are gone before the
    // dataset, its caches and the libraries close.
    Dataset data{8, 5, 4, 64};
    GrFont fonts[2] = {};
    bool ready = false;

    FrameWorld()
    {
        const int32_t sizes[] = {128, 256, 512};
        // Tiles are dealt to the sizes by t % 3, so 40 tiles need 14, 13 and 13 entries. More
        // tiles need larger counts here, or the lists run out.
        const int32_t counts[] = {14, 14, 14};
        if (!data.ready || InitTileTxtCaches(sizes, counts, 3) != 0) {
            return;
        }
        data.Manager(1024);
        SetVerticalExageration(1.0f);
        wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr);
        fnt_INIT_Quillarex06x11(&fonts[0]);
        fnt_INIT_Quillarex07x13(&fonts[1]);
        WinAddFont small = {2, &fonts[0]}, label = {3, &fonts[1]};
        wfr_ProcessEvent(nullptr, WEV_AddFont, &small, nullptr, nullptr);
        wfr_ProcessEvent(nullptr, WEV_AddFont, &label, nullptr, nullptr);
        if (ktx_IsFatal(Create3DFontWindow()) || RendererInit() != 0) {
            return;
        }
        InitNav3D();
        BarcaInit();
        R3DInit();
        TileResMgrRecord& m = gTileResMgr;
        for (int32_t t = 0; t < 40; ++t) {
            LoadTile(t);
            // The entry is taken from its cache's list and filled by hand with a checkerboard of
            // 16-pixel squares, so no image is decoded in this setup. Size follows t % 3, and the
            // level is set to the same number.
            TileTxtCacheEntry* e = TxtList_PopBack(&gTileTxtCacheArr[t % 3].list);
            e->tile = t;
            e->level = t % 3;
            e->type = TXT_TYPE_EMBEDDED;
            const int32_t size = e->texture.width;
            for (int32_t i = 0; i < size * size; ++i) {
                e->texture.pixels[i] = static_cast<uint16_t>(((i % size) / 16 + (i / size) / 16) % 2 ? 0x3DA8 : 0x2C45);
            }
            m.world[m.worldCount++] = t;
            m.worldEntry[t] = e;
        }
        int32_t visible = 0;
        TileResMgr_SortTiles(m.world, m.worldCount, 0, &visible, 1);
        // South of the 1024 x 640 m world, looking north over it.
        const TreVertex eye = {4096, 11000, 900}, target = {4096, 7200, -2560};
        Tre_SetCameraPosition(&eye);
        Tre_CameraPointAt(&target);
        // The refiner's camera takes east, north, up, hence the swapped axes and the minus sign.
        // It must describe the same view as the two Tre calls above, or the mesh is refined for a
        // view other than the one drawn.
        SetCameraPos_Fix(eye.x, -eye.z, eye.y);
        // North and up parts of the view direction, scaled to length 1 below: 3460 and -3800 over
        // a length of about 5139 give 0.673 and -0.739.
        const float dn = static_cast<float>(eye.z - target.z), du = static_cast<float>(target.y - eye.y);
        const float length = std::sqrt(dn * dn + du * du);
        SetCameraViewDirection(0.0f, dn / length, du / length);
        SetFieldOfViewParams(60.0f, 70.0f, 240);
        SetScreenError(3.0f);
        const TreVertex route[] = {{1000, 9000, -500}, {4000, 9200, -2500}, {7000, 9000, -4500}};
        R3DSetRoute(route, 3);
        R3DSetStatus(ROUTE3D_NAVIGATING);
        BarcaChange change{};
        BarcaUpdatePos(4000, 9200, -2500, 0.0f, 1, &change);
        SetNav3DBoatTransform(&gBarca.transform, 2048, 1);
        // Reached only when every step above succeeded; each early return leaves it false, and the
        // benchmarks then skip.
        ready = true;
    }
    // Empties every font slot while the fonts member still exists, since the slots were filled
    // from it.
    ~FrameWorld()
    {
        RendererShutDown();
        for (int i = 0; i < GR_FONT_SLOTS; ++i) {
            gr_AddFont(nullptr, i);
        }
    }

    // One complete refinement; the result lands in the buffer behind gRefinerGeoDataPtr.
    void Refine()
    {
        BeginNewRefinement();
        Refiner_RefineWorld();
    }
};

// Times drawing alone: the world is refined once before the clock starts, and every iteration
// draws that same mesh.
void BM_RendererPerFrameOps(benchmark::State& state)
{
    PinToOneCpu();
    FrameWorld world;
    if (!world.ready) {
        state.SkipWithError("the world did not load");
        return;
    }
    world.Refine();
    // The refinement filled the refiner's buffer and the renderer draws from its own, so the two
    // pointers change places. Without the swap the new mesh would not be the one drawn or counted
    // below.
    std::swap(gRendererGeoDataPtr, gRefinerGeoDataPtr);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        RendererPerFrameOps(1, 0);
        benchmark::DoNotOptimize(gImgBuffer);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / state.iterations();
    state.counters["fps"] = 1000.0 / ms;
    // A fraction of one pass at 12 a second, not a rate: 41.7 ms of 83.3 ms gives 0.5. The next
    // counter is likewise a fraction, 30 ms giving 0.5.
    state.counters["passes_of_12_per_s"] = ms / (1000.0 / 12.0);
    state.counters["budget_60ms_used"] = ms / 60.0;
    state.counters["tiles"] = gRendererGeoDataPtr->tileCount;
    state.counters["vertices"] = gRendererGeoDataPtr->vertexCount;
    state.counters["indices"] = gRendererGeoDataPtr->indexCount;
}
BENCHMARK(BM_RendererPerFrameOps)->Unit(benchmark::kMillisecond);

void BM_RefineWorld(benchmark::State& state)
{
    PinToOneCpu();
    FrameWorld world;
    if (!world.ready) {
        state.SkipWithError("the world did not load");
        return;
    }
    // The camera stays put, so each iteration refines the same view. The buffers are not swapped
    // here, which is why the counters read the refiner's side.
    for (auto _ : state) {
        world.Refine();
    }
    state.counters["tiles"] = gRefinerGeoDataPtr->tileCount;
    state.counters["vertices"] = gRefinerGeoDataPtr->vertexCount;
}
BENCHMARK(BM_RefineWorld)->Unit(benchmark::kMillisecond);

// 100 decodes of one source into an entry of the size: 0 embedded JPEG,
// 1 composite, 2 ".g1" JPEG file, 3 ".g2" JPEG 2000 file, 4 container
// region (the argument d: its decimation).
void BM_TextureDecodes(benchmark::State& state)
{
    PinToOneCpu();
    const int32_t source = static_cast<int32_t>(state.range(0));
    const int32_t size = static_cast<int32_t>(state.range(1));
    const int32_t d = static_cast<int32_t>(state.range(2));
    Dataset data(3, 3, 4, 512);
    // The cache holds a single entry of the size under test, and all decodes go into it.
    const int32_t sizes[] = {size};
    const int32_t counts[] = {1};
    if (!data.ready || InitTileTxtCaches(sizes, counts, 1) != 0) {
        state.SkipWithError("the dataset did not load");
        return;
    }
    data.Manager(1024, source == 4 ? 1 : 0);
    // Tile 4 is the middle of the 3 x 3 tiles, column 1 and row 1, which is why the files written
    // below are named t001_001.
    LoadTile(4);
    const imagewriter::Picture picture = Pattern(1024, 3);
    std::filesystem::create_directories(data.folder + "/topdown");
    if (source == 2) {
        terrainwriter::WriteFile(data.folder + "/topdown/t001_001R1.g1", imagewriter::EncodeJpeg(picture));
    } else if (source == 3) {
        terrainwriter::WriteFile(data.folder + "/topdown/t001_001R1.g2", imagewriter::EncodeJp2(picture));
    } else if (source == 4) {
        terrainwriter::WriteFile(data.folder + "/topdown/AREA.tpg", imagewriter::WriteTpg(picture));
        terrainwriter::TextureLinks links;
        links.tiles = 9;
        // One level of nine links, one per tile, each to a region of size * d pixels a side that
        // is reduced to size. For 256 and d = 4 that is 1024, the whole picture, so a larger
        // product would reach past it.
        links.links.assign(1, std::vector<terrainwriter::TextureLink>(9, {"AREA", 0, 0, size * d, size * d}));
        terrainwriter::WriteFile(data.folder + "/links.d2t", terrainwriter::WriteTextureLinks(links));
        OpenTextureLinkFile((data.folder + "/links.d2t").c_str());
    }
    // Sources 0 and 1 share LoadEmbeddedTxt and differ only by this mode. It is written for every
    // source because the manager is global and outlives a run.
    gTileResMgr.embeddedTextureMode = source == 1 ? DAM_TEXTURE_COMPOSITE : 0;
    TileTxtCacheEntry* e = TxtList_PopBack(&gTileTxtCacheArr[0].list);
    e->tile = 4;
    e->level = 0;
    bool ok = true;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // A load returns 0 on success. One failure leaves ok false for good, but the loop goes
            // on and the error is reported after it.
            ok &= (source <= 1 ? LoadEmbeddedTxt(e) : source == 4 ? LoadExternalTxt_TPG(e) : LoadExternalTxt_JPX(e)) == 0;
        }
    }
    // The entry was popped from its list, so it goes back before the Dataset's destructor releases
    // the caches.
    TileResMgr_RestoreToCache(e, 1);
    CloseTextureLinkFile();
    if (!ok) {
        state.SkipWithError("a decode failed");
    }
}
// An iteration is already 100 decodes, so one is enough; a reported 500 ms means 5 ms a decode.
BENCHMARK(BM_TextureDecodes)
    ->ArgNames({"source", "size", "d"})
    ->Args({0, 512, 1})
    ->Args({1, 512, 1})
    ->Args({2, 128, 1})
    ->Args({2, 256, 1})
    ->Args({2, 512, 1})
    ->Args({3, 256, 1})
    ->Args({4, 256, 1})
    ->Args({4, 256, 2})
    ->Args({4, 256, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Times the wait from the jump until no tile is loading. The loop polls every 200 microseconds, so
// the result is no finer than that, and as sleeping uses no CPU time the wall time is the figure
// to read.
void BM_CameraJump(benchmark::State& state)
{
    PinToOneCpu();
    Dataset data(12, 3, 32, 64);
    const int32_t sizes[] = {128, 256, 512, 1024};
    const int32_t counts[] = {20, 12, 6, 2};
    if (!data.ready || InitTileTxtCaches(sizes, counts, 4) != 0 || LoaderInterfaceInit(SCHED_RR, 1) != 0) {
        state.SkipWithError("the dataset did not load");
        return;
    }
    data.Manager(8192);
    int32_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Setup, untimed: the start is the middle of the first column (half of 8192) and of the
        // second row (1.5 x 8192). Its tiles must all be loaded before the clock resumes, or their
        // loads would count towards the jump.
        TileResMgr_UpdatePosition(4096, 12288);
        while (gTileResMgr.loadingCount > 0) {
            TileResMgr_ProcessLoadedTiles();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.ResumeTiming();
        // 10 km east: the old tiles wait for the refiner, the new ones load.
        TileResMgr_UpdatePosition(4096 + 80000, 12288);
        // No refinement runs here, so the loop itself validates the tiles being released and then
        // releases them, in that order, while it collects the loaded ones.
        while (gTileResMgr.loadingCount > 0) {
            TileResMgr_ProcessLoadedTiles();
            Refiner_ValidateReleasingTiles();
            TileResMgr_DoReleaseTiles();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Read before the cleanup moves the position away; the counter shows the last iteration's
        // value.
        tiles = gTileResMgr.visibleCount;
        state.PauseTiming();
        // A position far from every tile empties the request area. Releasing all 36 tiles (12 x 3)
        // and resetting the caches then makes the next iteration load from the files again.
        TileResMgr_UpdatePosition(INT32_MAX, INT32_MAX);
        Refiner_ValidateReleasingTiles();
        TileResMgr_DoReleaseTiles();
        for (int32_t t = 0; t < 36; ++t) {
            ReleaseTile(t);
        }
        ResetAllTileTxtCaches();
        state.ResumeTiming();
    }
    // The loader stops before the Dataset's destructor, at the end of the function, takes away the
    // caches and the library it works with.
    LoaderInterfaceShutDown();
    state.counters["tiles_in_area"] = tiles;
}
BENCHMARK(BM_CameraJump)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
