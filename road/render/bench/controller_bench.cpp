// The map controller over the sandbox's card (a 20 km square chart, the
// window about 1.2 x 1.6 km on the main road north of the centre):
// - 10,000 SetVehiclePos moves inside the visible window, each taking the
//   last symbol out and drawing the new one (time per move);
// - a turn of the map from north up to a heading of 180 degrees, drawing a
//   picture per 25-degree step (pictures per turn and time per turn).
#include "road/core/CNewRVXController.h"
#include "road/navigator/CNavigator.h"
#include "road/render/CMapController.h"
#include "road/render/MAPDE.h"
#include "road/render/tests/map_screen_calls.h"
#include "road/render/tests/render_calls.h"
#include "road/views/CMapView.h"
#include "tools/sandbox/roadmap.h"
#include "ui/win_types.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

constexpr int kMoves = 10000;

// The card written into a folder of its own, the controller loaded over it
// with the first picture drawn about the vehicle, driving north; removed
// with it.
class CardScreen {
public:
    CardScreen() : pixels_(512 * 512 / 2)
    {
        char folder[] = "/tmp/k5-controller-bench-XXXXXX";
        folder_ = mkdtemp(folder);
        sandbox_WriteRoadMap(folder_);
        gr_InitGC(&picture_, 512, 512, pixels_.data());
        render_MapWindowHooks().picture = &picture_;
        ResetMapFakes();
        FakeNavigator().SetUseCase(0);
        const SandboxRoad& road = *std::find_if(sandbox_RoadMap().roads.begin(), sandbox_RoadMap().roads.end(),
                                                [](const SandboxRoad& r) { return r.name == "E 45" && r.town == 1; });
        at_ = {(road.points.front().x + road.points.back().x) / 2, (road.points.front().y + road.points.back().y) / 2};
        MapFakes().current = MatchedAt(at_.x, at_.y, 50.0f, 0, 0);
        MapFakes().currentStatus = 305;
        MapFakes().previous = MapFakes().current;
        controller_.m_pNavigator = &FakeNavigator();
        controller_.m_pController = &FakeController();
        controller_.LoadMapDE(folder_ + "/" + SANDBOX_ROAD_MAP + "/map.prj.EU");
        controller_.SetActiveView(&FakeMapView());
        controller_.m_rcScreen = {0, 320, 240, 0};
        controller_.m_lEnableRotationScale = 1000000;
        controller_.EnableAutoZoom(true);
        controller_.ZoomToCenter(1600);
        controller_.CheckShuttlePosAndDraw();
        controller_.EnableAutoZoom(false);
    }
    ~CardScreen()
    {
        controller_.UnLoadMapDE();
        render_MapWindowHooks() = MapWindowHooks{};
        std::filesystem::remove_all(folder_);
    }

    CMapController& Controller() { return controller_; }
    POINT At() const { return at_; }

private:
    std::string folder_;
    std::vector<uint32_t> pixels_;
    GrContext picture_{};
    CMapController controller_;
    POINT at_{0, 0};
};

void SetVehiclePosInsideTheWindow(benchmark::State& state)
{
    CardScreen screen;
    CMapController& controller = screen.Controller();
    // Positions on a circle of 300 m about the vehicle, all in the window.
    std::vector<POINT> positions(kMoves);
    for (int i = 0; i < kMoves; ++i) {
        const double a = 2 * M_PI * i / 97;
        positions[i] = {screen.At().x + static_cast<int32_t>(300 * std::cos(a)),
                        screen.At().y + static_cast<int32_t>(300 * std::sin(a))};
    }
    uint32_t outside = 0;
    for (auto _ : state) {
        for (const POINT& p : positions) {
            outside += controller.SetVehiclePos(p.x, p.y) != 0x80000000u;
        }
    }
    if (outside != 0) {
        state.SkipWithError("a move left the window");
    }
    state.counters["per_move"] =
        benchmark::Counter(kMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SetVehiclePosInsideTheWindow)->Unit(benchmark::kMillisecond);

void TurnFromNorthTo180(benchmark::State& state)
{
    CardScreen screen;
    CMapController& controller = screen.Controller();
    g_bMapRotation = 1;
    MapFakes().current = MatchedAt(screen.At().x, screen.At().y, 50.0f, 180, 180);
    int64_t pictures = 0;
    for (auto _ : state) {
        controller.m_nRotationAngle = 0;
        MAPDE_SetRotationAngle(0);
        render_MapWindowEvents().clear();
        controller.UpdateRotationAngle();
        pictures += std::count_if(render_MapWindowEvents().begin(), render_MapWindowEvents().end(),
                                  [](const MapWindowEvent& e) { return e.code == WEV_Refresh; });
    }
    state.counters["pictures"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kAvgIterations);
}
BENCHMARK(TurnFromNorthTo180)->Unit(benchmark::kMillisecond);

}  // namespace
