// The marine blue-pages start-up (fe_InitBluePages) over 50 charts on the
// card, each with a port-services directory inside of 400 ports (each
// offering three of the directory's 100 service items, every fourth port
// with a display flag), 20 tide and 10 current stations: the place list
// emptied, then every chart's start-up in turn. Milliseconds for the 50
// charts and for one.
#include "chart/cfa.h"
#include "chart/cha.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/gp_places.h"
#include "marine/bp.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Writes a card of generated charts into a temporary sandbox and times how long the front end
// takes to start their directories. Directory makes the plan of one chart, and Card's constructor
// turns the plans into files and leaves each open in the two global handle tables that the
// start-up works from. StartAll then runs the start-up slot by slot and compares the results with
// the counts Directory wrote, so a change to the plan has to be matched there. The benchmark
// reports figures only if those checks held in each pass.
constexpr int kCharts = 50;
constexpr int kPorts = 400;
constexpr int kServices = 100;
constexpr int32_t kX = 1141227, kY = 5416633;

chartwriter::BluePagesPlan Directory(int chart)
{
    chartwriter::BluePagesPlan plan;
    plan.languages = {{1, "English", {"Service"}}};
    for (int i = 0; i < kServices; ++i) {
        plan.items.push_back({static_cast<uint16_t>(i + 1), 1, 0});
    }
    // The 30 sites after the ports are the stations: 400 to 419 get type 17 and 420 to 429 type
    // 25, the 20 and 10 that StartAll expects.
    for (int i = 0; i < kPorts + 30; ++i) {
        chartwriter::BpSitePlan site;
        site.name = "Port" + std::to_string(chart) + "_" + std::to_string(i);
        // The last site lies 37 * 429 = 15873 east and 23 * 429 = 9867 north, inside the map's
        // 20000 on each side.
        site.x = kX + 37 * i;
        site.y = kY + 23 * i;
        if (i < kPorts) {
            site.rangeClass = i % 4 == 3 ? 5 : 0;
            for (int k = 0; k < 3; ++k) {
                // Item numbers run from 1 to 100 and wrap: port 0 offers 1, 2 and 3, port 33
                // offers 100, 1 and 2.
                site.services.push_back({static_cast<uint16_t>(1 + (i * 3 + k) % kServices), -1, 0});
            }
        } else {
            site.siteType = i < kPorts + 20 ? 17 : 25;
        }
        plan.sites.push_back(site);
    }
    return plan;
}

class Card {
public:
    Card()
    {
        char pattern[] = "/tmp/k5-bench-bluepages-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        // The root is set before cfa_Init and the opens below: files are written under root_ +
        // path but opened by path alone.
        setenv("K5_ROOT", root_.c_str(), 1);
        cfa_Init();
        chartwriter::ChartPlan chart;
        chart.maps.push_back(chartwriter::Map(kX - 20000, kY - 20000, kX + 20000, kY + 20000, 1024, 1024));
        for (int n = 1; n <= kCharts; ++n) {
            char path[CFA_PATH_CHARS];
            cfa_MakeFullPath(("PORTS" + std::to_string(n)).c_str(), ".qx2", CFA_DIR_CHARTS, path);
            std::filesystem::create_directories(std::filesystem::path(root_ + path).parent_path());
            chartwriter::BluePagesLayout layout;
            chartwriter::WriteFile(root_ + path, chartwriter::BuildBluePagesFile(Directory(n), chart, &layout));
            ChInfo[slot(n)] = po_open(path, O_RDONLY, 0);
            drch_cfFile[slot(n)] = po_open(path, O_RDONLY, 0);
            if (ChInfo[slot(n)] < 0 || drch_cfFile[slot(n)] < 0) {
                std::abort();
            }
        }
        fe_SetConstPageDefaults(KTXPage_ConstPageID);
        db.settings = KTXPage_ConstPageID;
    }

    ~Card()
    {
        // The handles are closed and their slots marked closed before the sandbox with the files
        // is removed.
        for (int n = 1; n <= kCharts; ++n) {
            po_close(ChInfo[slot(n)]);
            po_close(drch_cfFile[slot(n)]);
            ChInfo[slot(n)] = drch_cfFile[slot(n)] = CHA_CLOSED;
        }
        sandbox_Remove(root_);
    }

    // Chart n of 1..50 in slots 0..49.
    static ChartSlot slot(int n) { return n - 1; }

    // Every chart's start-up; false when one found no ports.
    bool StartAll()
    {
        gp_resetPortInfo();
        bool all = true;
        for (int n = 1; n <= kCharts; ++n) {
            bp_ResetBPTable(&db.portServicesContext);
            bp_ResetBPTable(&db.tideCurrentContext);
            fe_InitBluePages(&db, slot(n));
            // The counts are those of a single chart, not running totals: the second chart must
            // again show 20 and 10, not 40 and 20. The start-up above runs even after an earlier
            // chart failed, so the work timed stays the same.
            all = all && db.portServicesStatus == 2 && db.gotoNearestPortCount == kPorts &&
                  db.portItemsSummary == 1 && db.gotoPortLists[1].count == 20 && db.gotoPortLists[2].count == 10;
        }
        return all;
    }

private:
    std::string root_;
    FrontEndDBase db{};
};

void BM_InitBluePagesOfFiftyCharts(benchmark::State& state)
{
    static Card card;
    double seconds = 0;
    bool all = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // StartAll stands on the left of && so that it still runs once a pass has failed.
        all = card.StartAll() && all;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Returns before the counters are set, so a failed run shows no figures.
    if (!all) {
        state.SkipWithError("a chart's ports, services or stations were not all found");
        return;
    }
    const double ms = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["ms_per_chart"] = ms / kCharts;
    state.SetLabel("50 charts x 400 ports, 100 service items, 20 tides, 10 currents");
}
BENCHMARK(BM_InitBluePagesOfFiftyCharts)->Unit(benchmark::kMillisecond);

} // namespace
