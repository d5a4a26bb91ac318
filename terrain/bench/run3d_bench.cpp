// The 3D loop in a sandbox over the whole-run tests' card (2 x 2 tiles of
// 2048 m, 33 x 33 samples each, textures from the height map): passes and
// frames a second during a scripted flight: from the requested pose the
// camera moves forward for 120 passes. The loop paces itself (60 ms of
// work plus 22 ms of sleep at least), so about 12 passes a second is the
// expected figure. The view's threads never end: one start a process.
#include "terrain/view3d/3d_main.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/tests/run3d_fixture.h"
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

int32_t hostRefuses() { return 1; }

bool startView()
{
    char pattern[] = "/tmp/k5-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        return false;
    }
    static const std::string root = pattern;
    std::atexit([] { sandbox_Remove(root); });
    if (!sandbox_Create(root).empty() || !run3d_test::WriteCard(root).empty()) {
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

void BM_LoopPassesInFlight(benchmark::State& state)
{
    static const bool started = startView();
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
