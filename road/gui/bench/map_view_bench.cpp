// The map view over the real map controller and display engine, drawing the
// dense town of road/render/bench/dense_town.h (about 2,000 roads, 300 areas
// and 500 named points of interest in the 240 x 320 window), the navigator
// the render tests' fake:
// - 1,000 POSITION_UPDATED through CMapView::Update, the vehicle moving 10
//   map units a fix at 36 km/h, "MinSignalsToZoom" 0 (every fix zooms, to
//   a radius of 30 s x 10 m/s): median and 99th-percentile milliseconds a
//   fix, and the fixes above 10 ms (those that draw the picture anew);
// - Update(REDRAW) after a cut-short map, a full 512 x 512 drawing;
// - 300 held presses of the right key and their release: microseconds a
//   key, milliseconds of the release's completing DrawFullMap.
#include "road/core/CNewRVXController.h"
#include "road/core/app/road_startup.h"
#include "road/navigator/CNavigator.h"
#include "road/render/bench/dense_town.h"
#include "road/render/tests/map_screen_calls.h"
#include "road/render/tests/render_calls.h"
#include "road/views/CMapView.h"
#include "ui/graphics.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFixes = 1000;
constexpr int kHeldKeys = 300;
constexpr int32_t kStep = 10;

// The town written once, the view initialised over it and switched on in
// navigation, the vehicle at the town's centre.
class TownView {
public:
    TownView() : pixels_(512 * 256)
    {
        char pattern[] = "/tmp/k5-map-view-bench-XXXXXX";
        folder_ = mkdtemp(pattern) ? pattern : "";
        std::string error;
        loaded_ = !folder_.empty() && roadmapwriter::WriteMapDirectory(densetown::DenseTown(), folder_, &error) &&
                  install_fonts() == 0x80000000u && install_bitmaps() == 0x80000000u &&
                  install_patterns() == 0x80000000u;
        gr_InitGC(&picture_, 512, 512, pixels_.data());
        render_MapWindowHooks().picture = &picture_;
        ResetMapFakes();
        // The map settings' automatic zoom on: the zoom follows the speed.
        g_bAutoZoom = 1;
        FakeNavigator().SetUseCase(0);
        FakeNavigator().GetGpsFixInfo()->GetSatelliteTable()->fixMode = '3';
        FakeController().m_appVariables.PresentationNames = {folder_ + "/map.prj.EU"};
        FakeController().m_appVariables.MinSignalsToZoom = 0;
        FakeController().m_appVariables.AutoZoomSeconds = 30;
        FakeController().m_appVariables.AutoZoomStartSeconds = 10;
        FakeController().m_appVariables.AutoZoomScaleChangeSeconds = 5;
        MapFakes().presentationIndex = 0;
        Drive(densetown::kSide / 2, densetown::kSide / 2);
        view_ = std::make_unique<CMapView>();
        view_->m_dataDirectory = "the town";
        const int32_t rect[4] = {0, 320, 240, 0};
        std::copy(rect, rect + 4, view_->m_clientRect);
        FakeController().m_pMapView = view_.get();
        view_->Initialise(&FakeNavigator(), &FakeController());
        view_->SetActiveStatus(true);
    }
    ~TownView()
    {
        FakeController().m_pMapView = nullptr;
        view_.reset();
        render_MapWindowHooks() = MapWindowHooks{};
        std::filesystem::remove_all(folder_);
    }

    // The navigator's matched position at 36 km/h heading east.
    static void Drive(int32_t x, int32_t y)
    {
        MapFakes().current = MatchedAt(x, y, 36.0f, 90, 90);
        MapFakes().currentStatus = 305;
        MapFakes().previous = MapFakes().current;
        MapFakes().previousStatus = 305;
    }

    bool Loaded() const { return loaded_; }
    CMapView& View() { return *view_; }

private:
    std::string folder_;
    bool loaded_ = false;
    std::vector<uint32_t> pixels_;
    GrContext picture_{};
    std::unique_ptr<CMapView> view_;
};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

void BM_PositionUpdates(benchmark::State& state)
{
    TownView town;
    if (!town.Loaded()) {
        state.SkipWithError("the town did not load");
        return;
    }
    std::vector<double> perFix;
    int32_t slowFixes = 0;
    for (auto _ : state) {
        perFix.clear();
        const int32_t start = densetown::kSide / 2 - kFixes * kStep / 2;
        for (int i = 0; i < kFixes; ++i) {
            TownView::Drive(start + i * kStep, densetown::kSide / 2);
            const Clock::time_point before = Clock::now();
            benchmark::DoNotOptimize(town.View().Update(POSITION_UPDATED));
            perFix.push_back(Milliseconds(Clock::now() - before));
            slowFixes += perFix.back() > 10.0 ? 1 : 0;
        }
    }
    state.counters["fixes_over_10ms"] = slowFixes;
    state.counters["median_ms"] = Percentile(perFix, 0.5);
    state.counters["p99_ms"] = Percentile(perFix, 0.99);
}
BENCHMARK(BM_PositionUpdates)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RedrawAfterCutShortMap(benchmark::State& state)
{
    TownView town;
    if (!town.Loaded()) {
        state.SkipWithError("the town did not load");
        return;
    }
    for (auto _ : state) {
        town.View().m_mapComplete = 0;
        benchmark::DoNotOptimize(town.View().Update(REDRAW));
    }
}
BENCHMARK(BM_RedrawAfterCutShortMap)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HeldRightKeyAndRelease(benchmark::State& state)
{
    TownView town;
    if (!town.Loaded()) {
        state.SkipWithError("the town did not load");
        return;
    }
    double keys = 0;
    double release = 0;
    for (auto _ : state) {
        const Clock::time_point before = Clock::now();
        for (int i = 0; i < kHeldKeys; ++i) {
            town.View().ProcessKey(77);
        }
        const Clock::time_point held = Clock::now();
        // The drawing was cut short by the keys: the release completes it.
        town.View().m_mapComplete = 0;
        town.View().ProcessKey(205);
        keys = std::chrono::duration<double, std::micro>(held - before).count() / kHeldKeys;
        release = Milliseconds(Clock::now() - held);
    }
    state.counters["us_per_key"] = keys;
    state.counters["release_ms"] = release;
}
BENCHMARK(BM_HeldRightKeyAndRelease)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
