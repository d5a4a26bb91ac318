// The current window's refresh on the next-day key, over 30 days from 1
// June 2025, for a rotary primary current (3 constituents a component) and
// a secondary reversing current, through a chart's port-services directory
// of eight stations: the day's events, 96 quarter-hour rates, sun, moon and
// the moon phase, the curve drawn. The refresh waits 10 ms before drawing
// the curve, as the window does: the real time per key includes it, the
// processor time does not. Counters: ms per key, real and processor time.
#include "frontend/bench/bench_sandbox.h"
#include "frontend/core/fe_init.h"
#include "frontend/tides/tca.h"

#include "chart/ch2_view.h"
#include "platform/cfapi.h"
#include "platform/nv.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/station_fixtures.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

constexpr int32_t kSlot = 1;
constexpr int kDays = 30;

class Stations {
public:
    Stations() : sandbox_("tide", 10625.0, 120000.0), root_(sandbox_.root()), db_(sandbox_.db())
    {
        pc_SetInt(db_->settings, PC_SPEED_UNIT, 1);
        NvMeterPos at{};
        const NvGeoPos brest{48.38, -4.49};
        nv_DegrToMeter(&brest, &at);
        chartwriter::BluePagesPlan plan = chartwriter::StationFixturePlan(at.x, at.y, at.x, at.y + 100000);
        plan.storage = chartwriter::BpStorage::kChart;
        chartwriter::ChartPlan chart;
        chart.maps = {chartwriter::Map(0, 4000000, 400000, 4400000, 4096, 4096)};
        const std::string path = "/mnt/UPDATE/tides.qx2";
        std::filesystem::create_directories(root_ + "/mnt/UPDATE");
        chartwriter::WriteFile(root_ + path, chartwriter::BuildBluePagesFile(plan, chart, nullptr));
        ChInfo[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        bound_ = fe_initDrawBPContext(db_, kSlot) == KTX_SUCCESS && db_->tideCurrentContext.slot == kSlot &&
                 tca_InitGraph() == KTX_SUCCESS && tca_InitAllObjects() == KTX_SUCCESS;
    }

    ~Stations()
    {
        po_close(ChInfo[kSlot]);
        po_close(drch_cfFile[kSlot]);
    }

    FrontEndDBase* db() { return db_; }
    bool bound() const { return bound_; }

private:
    fe_bench::FixSandbox sandbox_;
    const std::string& root_;
    FrontEndDBase* db_;
    bool bound_ = false;
};

Stations& stations()
{
    static Stations instance;
    return instance;
}

double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void nextDays(benchmark::State& state, int32_t port)
{
    Stations& s = stations();
    if (!s.bound()) {
        state.SkipWithError("stations not bound");
        return;
    }
    FrontEndDBase* db = s.db();
    tca_STATION_SetSiteQual(TCA_CURRENT_STATION);
    tca_STATION_SetSiteCode(port);
    TideCurrentIsOpened = 0;
    tca_ShowTideCurrentWindow(&CurrentWD);
    int answered = 0;
    std::chrono::steady_clock::duration real{};
    double processor = 0.0;
    for (auto _ : state) {
        tca_STATION_SetDate(10625);
        tca_UpdateTideOrCurrent(db);
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = processorSeconds();
        for (int day = 0; day < kDays; ++day) {
            answered += tca_NextDayTideCurrentEvent(db) == KTX_SUCCESS && CurrentGraph.fillIndex > 0;
        }
        processor += processorSeconds() - startCpu;
        real += std::chrono::steady_clock::now() - start;
    }
    const double keys = static_cast<double>(state.iterations()) * kDays;
    state.counters["ms_per_key"] = std::chrono::duration<double, std::milli>(real).count() / keys;
    state.counters["cpu_ms_per_key"] = processor * 1000.0 / keys;
    state.counters["days_with_curve"] = static_cast<double>(answered) / static_cast<double>(state.iterations());
}

void BM_NextDayRotaryCurrent(benchmark::State& state) { nextDays(state, chartwriter::kFixtureRotary); }
void BM_NextDaySecondaryCurrent(benchmark::State& state) { nextDays(state, chartwriter::kFixtureSecondaryReversing); }
BENCHMARK(BM_NextDayRotaryCurrent)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NextDaySecondaryCurrent)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
