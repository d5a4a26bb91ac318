// The 3D scene at 240 x 320 on one core: a flat textured terrain of 8 x 8
// cells (a 256-pixel texture), the boat dart, its far picture pass and
// "NOFIX" pass, a 20-point route with its target, 200 navigation signs
// (100 peaks and 100 labels read from a chart, heights set on the flat
// terrain) and the compass rose, in the 3D view's frame order. The 3D main
// loop runs about 12 passes a second while its work stays under 60 ms:
// passes_per_s shows where a frame of this scene puts it. The refill reads
// a chart of 7000 lights and labels into the sign table and sorts it into
// its cells, as the view does about every 13 km ahead.
#include "chart/chart_frontend.h"
#include "chart/chart_neighbours.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/tests/signs_chart.h"
#include "terrain/view3d/tests/view3d_neighbours.h"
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
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr double kLoopPauseMs = 22.0;

const std::vector<std::pair<uint16_t, std::string>> kTexts = {
    {3000, "Piz Nair"}, {3001, "Lej da Staz"}, {3002, "Muottas Muragl"}};

// A sandbox, the window toolkit with the label font, the rasterizer and the
// scene's modules, and the chart of the plan loaded.
struct World {
    std::string root;
    std::vector<uint16_t> frame = std::vector<uint16_t>(kWidth * kHeight);
    GrFont font{};
    bool ready = false;

    explicit World(const chartwriter::ChartPlan& plan)
    {
        char pattern[] = "/tmp/k5-bench-XXXXXX";
        if (!mkdtemp(pattern) || !sandbox_Create(pattern).empty()) {
            return;
        }
        root = pattern;
        cfa_Init();
        SetFEthreadID(pthread_self());
        Tre_LibInit(0, kWidth, kHeight, 4000, 5000, 12000);
        Tre_BindFrameBuffer(frame.data());
        Tre_SetRenderMode(TRE_RENDER_FILL);
        Tre_SetFOV(70.0f);
        Tre_SetCameraNearPlane(400);
        Tre_SetAmbientLight(0.5f);
        SetVerticalExageration(1.0f);
        wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr);
        fnt_INIT_Quillarex07x13(&font);
        WinAddFont label = {3, &font};
        wfr_ProcessEvent(nullptr, WEV_AddFont, &label, nullptr, nullptr);
        InitNavSigns(4096, 0.8f);
        SetNavSignsOrigin(signs::kOriginX, signs::kOriginY);
        InitNav3D();
        BarcaInit();
        Compass3DInit();
        R3DInit();
        ready = signs::OpenChartBytes(root, chartwriter::BuildChart(plan));
        ResetNavSigns();
    }

    ~World()
    {
        cha_CloseChartFile();
        ch2_ClearMapDirectory(&QX2MapDirectory);
        gr_AddFont(nullptr, 3);
        Tre_LibShutDown();
        if (!root.empty()) {
            sandbox_Remove(root);
        }
    }
};

// Peaks and labels in turn, n in all, on a square lattice of the given step
// around the origin.
chartwriter::ChartPlan Lattice(int n, int32_t step)
{
    std::vector<chartwriter::FeaturePlan> peaks, labels;
    int side = 1;
    while (side * side < n) {
        ++side;
    }
    for (int i = 0; i < n; ++i) {
        const int32_t east = (i % side - side / 2) * step, north = (i / side - side / 2) * step;
        if (i % 2 == 0) {
            peaks.push_back(signs::Peak(east, north));
        } else {
            labels.push_back(signs::Label(east, north, i % 4 == 1 ? "3001" : "3002", "4,0,0,0"));
        }
    }
    return signs::Chart({signs::Layer(112, peaks), signs::Layer(16, labels)}, kTexts);
}

struct Scene {
    World world;
    std::vector<TreVertex> ground;
    std::vector<TreTexCoord> coords;
    std::vector<int> indices;
    std::vector<uint16_t> texels = std::vector<uint16_t>(256 * 256);
    TreTexture texture{};

    Scene() : world(Lattice(200, 200))
    {
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                texels[static_cast<size_t>(y * 256 + x)] = ((x / 32 + y / 32) % 2) ? 0x2C45 : 0x3DA8;
            }
        }
        texture = {256, 256, 8, 8, texels.data(), nullptr};
        constexpr int kCells = 8;
        constexpr int32_t kHalf = 24000;
        for (int row = 0; row <= kCells; ++row) {
            for (int col = 0; col <= kCells; ++col) {
                ground.push_back({-kHalf + col * 2 * kHalf / kCells, 80, -kHalf + row * 2 * kHalf / kCells});
                coords.push_back({col * 65535 / kCells, row * 65535 / kCells});
            }
        }
        for (int row = 0; row < kCells; ++row) {
            for (int col = 0; col < kCells; ++col) {
                const int a = row * (kCells + 1) + col, b = a + 1, c = a + kCells + 1, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        }
        // The signs of the zone, on the flat terrain at 10 m.
        SetVisibleNavSigns(3);
        CheckForUpdates(0, 0, 8192, -8192, -8192, 8192);
        for (int i = 0; i < NAV_SIGN_BILLBOARDS; ++i) {
            gSignsMgr.billboards[i].y = 80;
        }
        gSignsMgr.unplaced = 0;
        // A 20-point zigzag route, navigating to its fifth point.
        std::vector<TreVertex> route;
        for (int i = 0; i < 20; ++i) {
            route.push_back({-9000 + i * 900, 80, (i % 2 ? -2000 : 2000) - i * 600});
        }
        R3DSetBounds(2000, -2000, -2000, 2000);
        R3DSetRoute(route.data(), static_cast<int32_t>(route.size()));
        R3DSetStatus(ROUTE3D_NAVIGATING);
        R3DSetTarget(5);
        // The boat, and the camera linked behind it, raised to see the signs.
        BarcaChange change{};
        BarcaUpdatePos(0, 80, 2000, 0.0f, 1, &change);
        SetNav3DBoatTransform(&gBarca.transform, 2048, 1);
        const TreVertex eye = {0, 3000, 9000};
        const TreVertex boat = {0, 80, 2000};
        SetNav3DPosition(&eye);
        Nav3DPointAt(&boat);
    }

    void Frame()
    {
        Tre_ClearBuffer(TRE_CLEAR_COLOR | TRE_CLEAR_DEPTH);
        Tre_SetTexture(&texture);
        Tre_EnableTexture();
        Tre_DisableShading();
        Tre_DrawTriangles(ground.data(), static_cast<int>(ground.size()), coords.data(), nullptr, indices.data(),
                          static_cast<int>(indices.size()));
        BarcaDraw(1);
        R3DDrawRoute(1);
        DrawNavSigns();
        Tre_ClearBuffer(TRE_CLEAR_DEPTH);
        GpsIconPostClearZBufferDraw();
        GpsHeightInfo(1);
        Tre_ClearBuffer(TRE_CLEAR_DEPTH);
        Compass3DDraw(0);
    }
};

void BM_SceneFrame(benchmark::State& state)
{
    Scene scene;
    if (!scene.world.ready || NAV_SIGN_BILLBOARDS - gSignsMgr.free != NAV_SIGN_BILLBOARDS) {
        state.SkipWithError("the scene's chart did not load or its signs got no billboards");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.world.frame.data());
    }
    const double elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["ms_per_frame"] = elapsedMs / frames;
    state.counters["passes_per_s"] = 1000.0 / (elapsedMs / frames + kLoopPauseMs);
    state.counters["signs_drawn"] = NAV_SIGN_BILLBOARDS - gSignsMgr.free;
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->Threads(1);

void BM_SignsRefill(benchmark::State& state)
{
    // 7000 lights and labels 200 m apart over the 16.8 km around the origin.
    World world(Lattice(NAV_SIGNS, 200));
    if (!world.ready) {
        state.SkipWithError("the chart did not load");
        return;
    }
    SetVisibleNavSigns(3);
    // The refill's timing lines go to /dev/null while it runs.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    for (auto _ : state) {
        FillSignsTable(0, 0);
        FillSignsTiles();
    }
    std::fflush(stdout);
    if (saved >= 0) {
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    state.counters["signs"] = gSignsMgr.count;
}
BENCHMARK(BM_SignsRefill)->Unit(benchmark::kMillisecond)->Threads(1);

} // namespace
