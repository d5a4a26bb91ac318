// Loading a card of 49 charts, each with its four companions (".pp",
// ".psg", ".bp3", ".ap"): fe_LoadAllCharts, then fe_UnLoadAllCharts between
// passes. Counters: directory searches of the chart directory and charts
// loaded per pass.
#include "chart/cfa.h"
#include "chart/ch2_choose.h"
#include "chart/cha.h"
#include "chart/cha_load.h"
#include "chart/tests/chart_neighbours.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Times loading a full card of charts into an empty front end. The card is generated once, in a
// temporary sandbox, and shared by each run of the benchmark. A pass resets the search counter,
// loads, reads both counters and then unloads with the clock stopped.
constexpr int kCharts = CHA_MAX_CARD_CHARTS;

class Card {
public:
    Card()
    {
        // Must be a writable array: mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/k5-bench-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        cfa_Init();
        const std::string charts = root_ + "/mnt/UPDATE/QUILLARE/CHARTS";
        std::filesystem::create_directories(charts);
        for (int i = 0; i < kCharts; ++i) {
            chartwriter::CardChartPlan plan;
            char name[16];
            std::snprintf(name, sizeof name, "CH%02d", i);
            plan.name = name;
            // Charts are 16384 m wide at a 20000 m step, so they never overlap: chart 0 ends at
            // 116384 and chart 1 starts at 120000.
            const int32_t x = 100000 + 20000 * i;
            plan.chart.maps.push_back(chartwriter::Map(x, 4000000, x + 16384, 4016384, 4, 4));
            plan.panoramic = plan.portGuide = plan.portDatabase = plan.photoIndex = true;
            chartwriter::WriteCardChart(charts, plan);
        }
    }
    ~Card() { sandbox_Remove(root_); }

private:
    std::string root_;
};

void LoadAllCharts(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles the
    // iteration count.
    static Card card;
    FrontEndDBase frontEnd{};
    int64_t searches = 0, loaded = 0;
    for (auto _ : state) {
        cha_ResetDirectorySearches();
        benchmark::DoNotOptimize(fe_LoadAllCharts(&frontEnd));
        searches += cha_GetDirectorySearches();
        loaded += NumOfLoadedCharts;
        // Unloading gives the next pass a fresh load, but its time must not count.
        state.PauseTiming();
        fe_UnLoadAllCharts(&frontEnd);
        state.ResumeTiming();
    }
    state.counters["directory_searches"] =
        benchmark::Counter(static_cast<double>(searches), benchmark::Counter::kAvgIterations);
    state.counters["charts"] = benchmark::Counter(static_cast<double>(loaded), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LoadAllCharts)->Unit(benchmark::kMillisecond);

} // namespace
