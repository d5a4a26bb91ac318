// The marine 3D view at 240 x 320 on one core, frames of boat following:
// the linked camera 1540 m behind the sailing boat as it sails 300 frames
// north-east over a flat ground of 4 x 4 textured tiles of 2 km, with its
// depth line and label, a 20-point route and the billboards of a table of
// 7000 signs (navigation aids and chart texts 200 m apart, read from a
// chart in the sign mode of both settings), in the view's frame order.
// And one refill of that table (FillSignsTable and its sorting into
// cells), as the view does about every 13 km ahead.
#include "chart/chart_frontend.h"
#include "chart/chart_neighbours.h"
#include "editions/marine/v3d_boat.h"
#include "frontend/core/fe_settings.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/tests/signs_chart.h"
#include "tools/sandbox/sandbox.h"
#include "ui/fonts.h"
#include "ui/graphics.h"
#include "ui/win_dispatch.h"
#include "ui/win_system.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Times two jobs that work on global view state: whole frames drawn by Scene, and refills of the
// signs table. World sets up a temporary chart and a renderer that draws into memory, with the
// sign, camera, boat, compass and route modules, and takes it down again. Scene builds on a World,
// fills the signs once, and then each frame is a Sail, which moves boat and camera, followed by a
// Frame, which draws. State such as gSignsMgr and gBarca is global, so each benchmark makes its
// own World and ends it before returning.
constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kFrames = 300;
constexpr int32_t kWater = 80;   // the water surface, world units

// Output to /dev/null while it lives (the refill prints its time).
struct Quiet {
    int saved = -1;
    Quiet()
    {
        // Text still buffered belongs to the real output; without this flush it would end up in
        // /dev/null.
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            close(null);
        }
    }
    ~Quiet()
    {
        // Flushed while the descriptor still leads to /dev/null, or the text held back would
        // appear once the output is restored.
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, STDOUT_FILENO);
            close(saved);
        }
    }
};

// Buoys and chart texts in turn on a lattice of 200 m around the origin.
chartwriter::ChartPlan Lattice(int n)
{
    std::vector<chartwriter::FeaturePlan> buoys, labels;
    int side = 1;
    // The smallest square that holds n points: for 7000 the side is 84 (83 x 83 is only 6889), so
    // east runs from -8400 to 8200 m. As 84 is even, buoys and texts then stand in alternate
    // north-south lines.
    while (side * side < n) {
        ++side;
    }
    for (int i = 0; i < n; ++i) {
        const int32_t east = (i % side - side / 2) * 200, north = (i / side - side / 2) * 200;
        if (i % 2 == 0) {
            buoys.push_back(signs::Point("BOYLAT", east, north));
        } else {
            labels.push_back(signs::Label(east, north, "3000", "4,0,0,0"));
        }
    }
    return signs::Chart({signs::Layer(16, labels), signs::Layer(88, buoys)}, {{3000, "Porto Vecchio"}});
}

struct World {
    std::string root;
    // The renderer draws straight into this storage, so it must not be resized while the World
    // lives.
    std::vector<uint16_t> frame = std::vector<uint16_t>(kWidth * kHeight);
    GrFont font{};
    bool ready = false;

    World()
    {
        char pattern[] = "/tmp/k5-bench-XXXXXX";
        if (!mkdtemp(pattern) || !sandbox_Create(pattern).empty()) {
            return;
        }
        // Set only once the sandbox exists; an empty root tells the destructor that there is
        // nothing to remove, and ready stays false.
        root = pattern;
        cfa_Init();
        SetFEthreadID(pthread_self());
        fe_GetFrontendDB()->settings = KTXPage_ConstPageID;
        Tre_LibInit(0, kWidth, kHeight, 4000, 5000, 12000);
        Tre_BindFrameBuffer(frame.data());
        Tre_SetRenderMode(TRE_RENDER_FILL);
        Tre_SetFOV(54.0f);
        Tre_SetCameraNearPlane(400);
        Tre_SetAmbientLight(0.5f);
        SetVerticalExageration(1.0f);
        wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr);
        fnt_INIT_Quillarex06x11(&font);
        WinAddFont small = {2, &font};
        wfr_ProcessEvent(nullptr, WEV_AddFont, &small, nullptr, nullptr);
        Create3DFontWindow();
        InitNavSigns(4096, 0.8f);
        SetNavSignsOrigin(signs::kOriginX, signs::kOriginY);
        InitNav3D();
        SetNav3DMinHeight(120.0f);
        BarcaInit();
        Compass3DInit();
        R3DInit();
        ready = signs::OpenChartBytes(root, chartwriter::BuildChart(Lattice(NAV_SIGNS)));
        ResetNavSigns();
        SetVisibleNavSigns(3);
    }

    ~World()
    {
        cha_CloseChartFile();
        ch2_ClearMapDirectory(&QX2MapDirectory);
        // Font slot 2 points at the font member, so it is emptied before that member goes.
        gr_AddFont(nullptr, 2);
        Tre_LibShutDown();
        if (!root.empty()) {
            sandbox_Remove(root);
        }
    }
};

struct Tile {
    std::vector<TreVertex> vertices;
    std::vector<TreTexCoord> coords;
    std::vector<int> indices;
};

struct Scene {
    // Declared first, so that the libraries are up before the constructor's body uses them, and
    // are shut down after the other members are gone.
    World world;
    std::vector<Tile> tiles;
    std::vector<uint16_t> texels = std::vector<uint16_t>(256 * 256);
    TreTexture texture{};

    Scene()
    {
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                texels[static_cast<size_t>(y * 256 + x)] = ((x / 32 + y / 32) % 2) ? 0x2C7F : 0x3D9F;
            }
        }
        texture = {256, 256, 8, 8, texels.data(), nullptr};
        // 4 x 4 tiles of 2048 m, 8 x 8 cells each, around the origin.
        constexpr int kCells = 8;
        // 16384 units for 2048 m makes 8 units a metre, so kWater is 10 m above the ground at 0.
        // The four tiles a side reach from -32768 to 32768, the same bounds the route gets below.
        constexpr int32_t kTile = 16384;
        for (int ty = 0; ty < 4; ++ty) {
            for (int tx = 0; tx < 4; ++tx) {
                Tile t;
                // One more row and column of corners than cells: 81 vertices for 64 cells.
                for (int row = 0; row <= kCells; ++row) {
                    for (int col = 0; col <= kCells; ++col) {
                        t.vertices.push_back({(tx - 2) * kTile + col * kTile / kCells, 0,
                                              (ty - 2) * kTile + row * kTile / kCells});
                        // Runs from 0 to 65535 across each tile, so every tile shows the texture
                        // in the same way.
                        t.coords.push_back({col * 65535 / kCells, row * 65535 / kCells});
                    }
                }
                for (int row = 0; row < kCells; ++row) {
                    for (int col = 0; col < kCells; ++col) {
                        const int a = row * (kCells + 1) + col, b = a + 1, c = a + kCells + 1, d = c + 1;
                        // Two triangles with the same winding. In row 1, column 2 the corners are
                        // a = 11, b = 12, c = 20 and d = 21, giving 11, 20, 12 and 12, 20, 21.
                        t.indices.insert(t.indices.end(), {a, c, b, b, c, d});
                    }
                }
                tiles.push_back(std::move(t));
            }
        }
        {
            Quiet quiet;
            FillSignsTable(0, 0);
            FillSignsTiles();
        }
        CheckForUpdates(0, 0, 8192, -8192, -8192, 8192);
        // All billboards, in use or not, get the water's height directly, and the count of
        // unplaced ones is cleared to agree.
        for (int i = 0; i < NAV_SIGN_BILLBOARDS; ++i) {
            gSignsMgr.billboards[i].y = kWater;
        }
        gSignsMgr.unplaced = 0;
        std::vector<TreVertex> route;
        for (int i = 0; i < 20; ++i) {
            // A zigzag drifting towards negative z: point 0 is at (-9000, 2000), point 5, the
            // target, at (-4500, -5000).
            route.push_back({-9000 + i * 900, kWater, (i % 2 ? -2000 : 2000) - i * 600});
        }
        R3DSetBounds(32768, -32768, -32768, 32768);
        R3DSetRoute(route.data(), static_cast<int32_t>(route.size()));
        R3DSetStatus(ROUTE3D_NAVIGATING);
        R3DSetTarget(5);
        // 10 m of water under the boat: its line and green label.
        gBarca.depthMark = -80;
        TextureFromString("10.0m", &gBarca.depthLabel, 0x0780, 1, BARCA_DEPTH_LABEL_WIDTH * BARCA_LABEL_HEIGHT);
        BarcaChange change{};
        BarcaUpdatePos(-4000, kWater, 4000, 45.0f, 1, &change);
        SetNav3DBoatTransform(&gBarca.transform, 1024, 1);
        SetNav3DMode(NAV3D_MODE_LINKED);
    }

    // The boat 8 units further north-east, the camera following.
    void Sail(int step)
    {
        BarcaChange change{};
        // A metre east and a metre north a step, north being negative z: step 299 ends at (-1608,
        // 1608). The next iteration starts again from step 0. The pose is updated last, so that
        // the camera follows this step's boat and not the one before.
        BarcaUpdatePos(-4000 + 8 * step, kWater, 4000 - 8 * step, 45.0f, 1, &change);
        SetNav3DBoatTransform(&gBarca.transform, 1024, 1);
        Nav3DUpdatePose();
    }

    void Frame()
    {
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        Tre_SetTexture(&texture);
        Tre_EnableTexture();
        Tre_DisableShading();
        for (const Tile& t : tiles) {
            Tre_DrawTriangles(t.vertices.data(), static_cast<int>(t.vertices.size()), t.coords.data(), nullptr,
                              t.indices.data(), static_cast<int>(t.indices.size()));
        }
        BarcaDraw(1);
        R3DDrawRoute(1);
        DrawNavSigns();
        // Clearing depth but not colour keeps the picture while nothing drawn so far can hide the
        // depth line; the second clear does the same for the compass.
        Tre_ClearBuffer(TRE_CLEAR_DEPTH);
        BarcaDepthLine(1);
        Tre_ClearBuffer(TRE_CLEAR_DEPTH);
        Compass3DDraw(0);
    }
};

void BM_MarineBoatFollowingFrames(benchmark::State& state)
{
    Scene scene;
    // A partly filled table would draw fewer signs and give a flattering time, so it counts as an
    // error.
    if (!scene.world.ready || gSignsMgr.count < NAV_SIGNS) {
        state.SkipWithError("the chart did not load or its table did not fill");
        return;
    }
    double elapsedMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            scene.Sail(i);
            scene.Frame();
            benchmark::DoNotOptimize(scene.world.frame.data());
        }
        elapsedMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // An iteration is 300 frames, so three make 900; if they took 9000 ms, that would be 100 fps
    // and 10 ms a frame.
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["fps"] = frames / (elapsedMs / 1000.0);
    state.counters["ms_per_frame"] = elapsedMs / frames;
    state.counters["signs"] = gSignsMgr.count;
    // The pool's size less its free entries gives the billboards in use after the last frame.
    state.counters["billboards"] = NAV_SIGN_BILLBOARDS - gSignsMgr.free;
}
// With the count fixed, the library does not call the function again to find one, so the costly
// Scene is not rebuilt for trial runs.
BENCHMARK(BM_MarineBoatFollowingFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MarineSignsRefill(benchmark::State& state)
{
    World world;
    if (!world.ready) {
        state.SkipWithError("the chart did not load");
        return;
    }
    // Made after the World, so it ends first and the output is back before the World is taken down
    // and the results are printed.
    Quiet quiet;
    for (auto _ : state) {
        FillSignsTable(0, 0);
        FillSignsTiles();
    }
    state.counters["signs"] = gSignsMgr.count;
}
BENCHMARK(BM_MarineSignsRefill)->Unit(benchmark::kMillisecond);

} // namespace
