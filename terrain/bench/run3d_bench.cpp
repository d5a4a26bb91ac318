// The 3D loop in a sandbox over the whole-run tests' card (2 x 2 tiles of
// 2048 m, 33 x 33 samples each, textures from the height map): passes and
// frames a second during a scripted flight: from the requested pose the
// camera moves forward for 120 passes. The loop paces itself (60 ms of
// work plus 22 ms of sleep at least), so about 12 passes a second is the
// expected figure. And the time from a run's start to its first frame on
// the screen with 20 datasets of 16383 tiles (127 x 129 tiles of 2048 m,
// their tile files absent) on the card, the position in the last one
// listed (the first frame is seen at the next pass, after the first
// pass's sleeps of at least 22 ms). The view's threads never end: one
// start a process, whose sandbox lies in the working directory.
#include "terrain/view3d/3d_main.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/tests/run3d_fixture.h"
#include "tools/sandbox/sandbox.h"
#include "tools/terrainwriter/terrainwriter.h"
#include "terrain/view3d/tests/view3d_neighbours.h"

#include "chart/popup/chart_popups.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_task.h"
#include "ui/fonts.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/win_system.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <cstdlib>

namespace {

constexpr int kFlightPasses = 120;

struct Flight {
    int passes = 0;
    int flown = 0;
    int stage = 0;
    int64_t framesAtStart = 0;
    std::chrono::steady_clock::time_point start;
    double seconds = 0;
    int64_t frames = 0;
};
Flight gFlight;

void send(uint8_t code)
{
    const KtxMessageOf<KTX_BODY_KBD> key = {1, {code, 0, 0, 0}};
    Frontend_Queues_Send(KTX_Q_KBD, &key);
}

// Waits for the tiles, switches to key mode 1, holds up for the flight,
// then ends the run.
int32_t fly(uint32_t, uint32_t, uint32_t*)
{
    Flight& f = gFlight;
    ++f.passes;
    if (f.stage == 0 && (gTileResMgr.worldCount == 4 || f.passes > 200)) {
        send(V3D_KEY_ENTER_RELEASED);
        send(V3D_KEY_UP);
        f.stage = 1;
        f.start = std::chrono::steady_clock::now();
        f.framesAtStart = gMain3DFramesDrawn;
    } else if (f.stage == 1 && ++f.flown == kFlightPasses) {
        f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - f.start).count();
        f.frames = gMain3DFramesDrawn - f.framesAtStart;
        send(V3D_KEY_UP + V3D_KEY_RELEASED);
        send(V3D_KEY_ENTER_RELEASED);
        send(V3D_KEY_ENTER_RELEASED);
        send(V3D_KEY_GOTO);
        f.stage = 2;
    }
    return 0;
}

// Ends the run at the first callback after a frame was drawn.
int64_t gFramesBefore = 0;
std::chrono::steady_clock::time_point gStarted;
double gToFirstFrame = 0;
int32_t firstFrame(uint32_t, uint32_t, uint32_t*)
{
    if (gToFirstFrame == 0 && gMain3DFramesDrawn > gFramesBefore) {
        gToFirstFrame = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gStarted).count();
        send(V3D_KEY_GOTO);
    }
    return 0;
}

int32_t hostRefuses() { return 1; }

constexpr int32_t kLargeDatasets = 20;
constexpr int32_t kAcross = 127;
constexpr int32_t kDown = 129;

// The large datasets "big00" .. "big19", side by side to the west of the
// card's one, the last around its centre.
bool writeLargeDatasets(const std::string& root)
{
    for (int32_t d = 0; d < kLargeDatasets; ++d) {
        terrainwriter::DatasetContent dataset;
        const double west = run3d_test::kCentreX - 1000.0 - (kLargeDatasets - 1 - d) * 300000.0;
        const double south = run3d_test::kCentreY - 1000.0;
        dataset.originX = west;
        dataset.originY = south;
        dataset.world = {west, south, west + kAcross * 2048.0, south + kDown * 2048.0};
        for (int32_t j = 0; j < kDown; ++j) {
            for (int32_t i = 0; i < kAcross; ++i) {
                terrainwriter::DatasetTile tile;
                char name[16];
                std::snprintf(name, sizeof name, "b%02dt%05d", d, j * kAcross + i);
                tile.name = name;
                tile.rect = {i * 2048.0, j * 2048.0, (i + 1) * 2048.0, (j + 1) * 2048.0};
                tile.zMin = 500;
                tile.zMax = 1500;
                tile.gridStep = 64;
                tile.gridSize = 33;
                tile.dataSize = 4096;
                dataset.tiles.push_back(tile);
            }
        }
        char file[32];
        std::snprintf(file, sizeof file, "/big%02d.dds", d);
        if (!terrainwriter::WriteFile(root + run3d_test::kBase + file, terrainwriter::WriteDataset(dataset))) {
            return false;
        }
    }
    return true;
}

bool startViewOnce()
{
    char pattern[] = "k5-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        return false;
    }
    static const std::string root = std::filesystem::absolute(pattern).string();
    std::atexit([] { sandbox_Remove(root); });
    if (!sandbox_Create(root).empty() || !run3d_test::WriteCard(root).empty() || !writeLargeDatasets(root)) {
        return false;
    }
    static GrFont fonts[2];
    wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr);
    fnt_INIT_Quillarex06x11(&fonts[0]);
    fnt_INIT_Quillarex07x13(&fonts[1]);
    WinAddFont small = {2, &fonts[0]}, label = {3, &fonts[1]};
    wfr_ProcessEvent(nullptr, WEV_AddFont, &small, nullptr, nullptr);
    wfr_ProcessEvent(nullptr, WEV_AddFont, &label, nullptr, nullptr);
    WinVideoMode mode = {240, 320, nullptr};
    wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &mode, nullptr, &scrfull);
    Frontend_Queues_Create();
    OperationInProgress_Init();
    v3dNeighbours.datasets = {"alps"};
    TestFrontEnd().fixStatus = FE_FIX_NONE;
    gI3DHostRefusesRealTime = hostRefuses;
    return I3D_Init(run3d_test::kBase) == 0;
}

// The view of the process, started by the first benchmark that runs.
bool startView()
{
    static const bool started = startViewOnce();
    return started;
}

void BM_LoopPassesInFlight(benchmark::State& state)
{
    const bool started = startView();
    if (!started) {
        state.SkipWithError("the 3D view did not start");
        return;
    }
    for (auto _ : state) {
        gFlight = Flight{};
        I3D_SetCameraPose(run3d_test::kCentreX + 300, run3d_test::kCentreY + 300, 30.0f);
        I3D_SetPeriodicCallback(fly, 0);
        benchmark::DoNotOptimize(I3D_Start3D());
    }
    state.counters["passes_per_s"] = gFlight.seconds > 0 ? kFlightPasses / gFlight.seconds : 0;
    state.counters["frames_per_s"] = gFlight.seconds > 0 ? static_cast<double>(gFlight.frames) / gFlight.seconds : 0;
}
BENCHMARK(BM_LoopPassesInFlight)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

namespace {

void BM_StartToFirstFrameWithLargeDatasets(benchmark::State& state)
{
    const bool started = startView();
    if (!started) {
        state.SkipWithError("the 3D view did not start");
        return;
    }
    std::vector<std::string> names;
    for (int32_t d = 0; d < kLargeDatasets; ++d) {
        char name[8];
        std::snprintf(name, sizeof name, "big%02d", d);
        names.emplace_back(name);
    }
    double total = 0;
    for (auto _ : state) {
        v3dNeighbours.datasets = names;
        gToFirstFrame = 0;
        gFramesBefore = gMain3DFramesDrawn;
        I3D_SetCameraPose(run3d_test::kCentreX, run3d_test::kCentreY, 0.0f);
        I3D_SetPeriodicCallback(firstFrame, 0);
        I3D_CloseDataset();  // each start opens its dataset
        gStarted = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(I3D_Start3D());
        total += gToFirstFrame;
    }
    v3dNeighbours.datasets = {"alps"};
    state.counters["ms_to_first_frame"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartToFirstFrameWithLargeDatasets)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
