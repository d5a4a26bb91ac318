// The general information page's update with 20 loaded charts, each with a
// port-services directory of 300 harmonic tide stations of 37 constituents
// (a grid 2.5 km apart, each chart's grid shifted), the ship moving 40 m
// east before every update: every update searches the two nearest stations
// of each chart, predicts up to 40 series of 48 heights, draws the curve
// (after the graph's 10 ms wait), the axis, sun and moon. 100 updates per
// run; counters: the mean and the maximum of the updates' real time and
// the mean processor time, in ms, against the device's 1-second cycle.
#include "frontend/bench/bench_sandbox.h"
#include "frontend/core/fe_init.h"
#include "frontend/info/wm_generalinfo_internal.h"
#include "frontend/tides/tca.h"

#include "chart/cha.h"
#include "platform/cfapi.h"
#include "platform/nv.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/station_fixtures.h"
#include "tools/sandbox/sandbox.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

// Measures how long the general information page takes to update while the ship moves through a
// dense field of tide stations. Charts writes and opens the station charts once and keeps them for
// the life of the program. The benchmark opens the page, then alternates PlaceShip with a timed
// update and closes the page at the end. The ship's position travels through the shared front end
// record, which Charts fills and the page is given.
constexpr int32_t kCharts = 20;
constexpr int32_t kColumns = 20, kRows = 15;
constexpr int32_t kSpacing = 2500;
constexpr int32_t kConstituents = 37;
constexpr int kUpdates = 100;
constexpr int32_t kStep = 40;

// Owns the sandbox and the open chart files. A failure while building is not thrown but kept in
// ready_, which has to be checked before use.
class Charts {
public:
    Charts() : sandbox_("ginfo", 150625.0, 103000.0), root_(sandbox_.root()), db_(sandbox_.db())
    {
        db_->inputStatus = FE_INPUT_PRESENT;
        pc_SetInt(db_->settings, PC_TIME_REFERENCE, PCONST_OFF);
        pc_SetInt(db_->settings, PC_DEPTH_UNIT, 1);
        db_->gotoPortLists[wm_ginfo::kTideStationList].count = kColumns * kRows;
        const NvGeoPos brest{48.38, -4.49};
        nv_DegrToMeter(&brest, &origin_);
        std::filesystem::create_directories(root_ + "/mnt/UPDATE");
        bool written = true;
        for (int32_t chart = 1; chart <= kCharts; ++chart) {
            std::vector<chartwriter::TideSiteFixture> sites;
            for (int32_t i = 0; i < kColumns * kRows; ++i) {
                chartwriter::TideSiteFixture site;
                char name[24];
                std::snprintf(name, sizeof name, "C%02d STATION %03d", chart, i);
                site.name = name;
                // Columns run from -10 to 9 and rows from -7 to 7 around the origin, so the ship
                // starts well inside the grid. The shift grows to 1940 m east and 1220 m north for
                // chart 20, less than one spacing, so no two charts share a station position.
                site.x = origin_.x + (i % kColumns - kColumns / 2) * kSpacing + chart * 97;
                site.y = origin_.y + (i / kColumns - kRows / 2) * kSpacing + chart * 61;
                site.scale = 0.5f + 0.002f * static_cast<float>(i);
                site.constituents = kConstituents;
                sites.push_back(site);
            }
            chartwriter::BluePagesPlan plan = chartwriter::TideStationsPlan(sites);
            plan.storage = chartwriter::BpStorage::kChart;
            chartwriter::ChartPlan map;
            map.maps = {chartwriter::Map(0, 4000000, 400000, 4400000, 4096, 4096)};
            // The file is written with the sandbox root in front, while po_open gets the path
            // without it.
            const std::string path = "/mnt/UPDATE/ginfo" + std::to_string(chart) + ".qx2";
            written = written && chartwriter::WriteFile(root_ + path, chartwriter::BuildBluePagesFile(plan, map, nullptr));
            ChInfo[chart] = po_open(path.c_str(), O_RDONLY, 0);
            drch_cfFile[chart] = po_open(path.c_str(), O_RDONLY, 0);
            written = written && ChInfo[chart] >= 0;
        }
        // Slots are filled from 1, so this number is also the last slot in use.
        NumOfLoadedCharts = kCharts;
        // The chain stops at the first failure, so the graph and the window are set up only if the
        // charts were written and opened.
        ready_ = written && tca_InitGraph() == KTX_SUCCESS && tca_InitAllObjects() == KTX_SUCCESS &&
                 WN_WinInit(&GInfoWD, &GInfoInfo) == KTX_SUCCESS;
    }

    // The files are closed here first; the sandbox member removes its folder after this body has
    // run.
    ~Charts()
    {
        for (int32_t chart = 1; chart <= kCharts; ++chart) {
            po_close(ChInfo[chart]);
            po_close(drch_cfFile[chart]);
        }
        NumOfLoadedCharts = 0;
    }

    // Takes metres east of the origin and sets the position both in metres and in degrees, so that
    // the two forms agree.
    void PlaceShip(int32_t dx)
    {
        const NvMeterPos at{origin_.x + dx, origin_.y};
        NvGeoPos geo{};
        nv_MeterToDegr(&at, &geo);
        db_->ship.x = at.x;
        db_->ship.y = at.y;
        db_->latitude = geo.lat;
        db_->longitude = geo.lon;
        db_->latitudeValid = db_->longitudeValid = 1;
    }

    FrontEndDBase* db() { return db_; }
    bool ready() const { return ready_; }

private:
    // Must stay the first member: root_ refers into it and db_ is fetched from it during
    // construction.
    fe_bench::FixSandbox sandbox_;
    const std::string& root_;
    FrontEndDBase* db_;
    NvMeterPos origin_{};
    bool ready_ = false;
};

// Counts the calling thread's processor time only, so time spent waiting is left out.
double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_GeneralInfoUpdate(benchmark::State& state)
{
    static Charts charts;
    if (!charts.ready()) {
        state.SkipWithError("charts not written");
        return;
    }
    FrontEndDBase* db = charts.db();
    charts.PlaceShip(0);
    if (wm_OpenGeneralInfo(db) != KTX_SUCCESS) {
        state.SkipWithError("the page did not open");
        return;
    }
    double total = 0.0, longest = 0.0, processor = 0.0;
    int curves = 0, updates = 0;
    for (auto _ : state) {
        for (int i = 0; i < kUpdates; ++i) {
            // The count runs on across passes, so the ship never jumps back. The first update is
            // at 40 m and the hundredth at 4000 m, more than one grid spacing.
            charts.PlaceShip(kStep * (updates + 1));
            const auto start = std::chrono::steady_clock::now();
            // The processor time is read inside the span of real time, and the ship is placed
            // before both clocks start.
            const double startCpu = processorSeconds();
            const KtxStatus result = wm_UpdateGeneralInfo(db, 0);
            processor += processorSeconds() - startCpu;
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            longest = std::max(longest, ms);
            // Adds 1 only if the update succeeded and both tide entries are in use. The counter
            // made from it is 1.0 when that held for each update, which shows that the times cover
            // the full work.
            curves += result == KTX_SUCCESS && wm_ginfo::ClosestTide[0].state == wm_ginfo::kUsed &&
                      wm_ginfo::ClosestTide[1].state == wm_ginfo::kUsed;
            ++updates;
        }
    }
    wm_CloseGeneralInfo(db);
    state.counters["mean_ms"] = total / updates;
    state.counters["max_ms"] = longest;
    state.counters["cpu_mean_ms"] = processor * 1000.0 / updates;
    state.counters["updates_with_two_stations"] = static_cast<double>(curves) / updates;
}
// One pass is already 100 updates; the time reported by the library is for the whole pass, the
// counters are per update.
BENCHMARK(BM_GeneralInfoUpdate)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
