// The port-services directory over 5000 sites spread over a 400 km square
// (the chart writer's sample directory in a companion file): the nearest
// 2, 6 and 30 sites, an area search of about 200 sites, a name search.
// Counters: page loads (misses, one read call each) per call, with the
// caches warm from the calls before.
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "marine/bp.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Writes a sample directory file once into a temporary sandbox, binds it to a chart slot and times
// three kinds of query against it. The benchmarks share one Directory through directory(), so the
// first bound() call does the writing and binding outside the timed loop. Each benchmark then
// resets the cache counts, runs its loop and hands the first word of its result list to count(),
// which turns the page loads into a per-call figure.
constexpr ChartSlot kSlot = 151;
constexpr int kSites = 5000;
// 200 of 5000 sites spread evenly: a square of side 400 km × sqrt(200/5000).
constexpr int32_t kAreaHalfSide = 40000;

class Directory {
public:
    Directory()
    {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/k5-bench-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        chartwriter::BluePagesPlan plan = chartwriter::SampleBluePagesPlan(kSites);
        plan.storage = chartwriter::BpStorage::kCompanion;
        // The file is written under root_ + path but opened as path alone, so K5_ROOT has to be
        // set before the two po_open calls.
        const std::string path = "/mnt/UPDATE/QUILLARE/CHARTS/BENCH.bp3";
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/QUILLARE/CHARTS");
        chartwriter::WriteFile(root_ + path, chartwriter::BuildBluePagesFile(plan, chartwriter::ChartPlan{}, nullptr));
        ChInfo[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        ctx_ = std::make_unique<BPContext>();
        bp_ResetBPTable(ctx_.get());
        bp_SetBluePagesStatus(ctx_.get(), BP_FORMAT_COMPANION, 0);
        // The filters are set only when the table address was read; bound_ stays false if either
        // step fails, and the benchmarks then skip.
        bound_ = bp_ReadBPTableAddr(ctx_.get(), kSlot) == KTX_SUCCESS &&
                 bp_SetSiteFilters(ctx_.get(), BP_FILTER_ALL, BP_SELECT_ALL, nullptr) == KTX_SUCCESS;
    }

    ~Directory()
    {
        po_close(ChInfo[kSlot]);
        po_close(drch_cfFile[kSlot]);
        sandbox_Remove(root_);
    }

    BPContext* ctx() { return ctx_.get(); }
    bool bound() const { return bound_; }

private:
    std::string root_;
    std::unique_ptr<BPContext> ctx_;
    bool bound_ = false;
};

Directory& directory()
{
    // Built on the first call and destroyed at program exit, so repeated runs of a benchmark
    // function reuse one bound directory.
    static Directory instance;
    return instance;
}

// Call it after the loop, when state.iterations() is the full number of calls: 50 page loads over
// 1000 iterations give 0.05.
void count(benchmark::State& state, double results)
{
    const ChCacheCounts counts = cha_GetCacheCounts(cha_ReaderSide());
    const double calls = static_cast<double>(state.iterations());
    state.counters["page_loads"] = static_cast<double>(counts.pageLoads) / calls;
    state.counters["results"] = results;
    state.counters["sites"] = kSites;
}

void BM_SmartClosest(benchmark::State& state)
{
    if (!directory().bound()) {
        state.SkipWithError("the directory does not bind");
        return;
    }
    const auto n = static_cast<int32_t>(state.range(0));
    // One word more than the sites asked for, since word 0 receives the number found.
    std::vector<int32_t> list(static_cast<size_t>(n) + 1);
    cha_ResetCacheCounts();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bp_SmartGetClosestPortCodes(directory().ctx(), 12345, -6789, list.data(), n));
    }
    count(state, list[0]);
}
BENCHMARK(BM_SmartClosest)->Arg(2)->Arg(6)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_Area(benchmark::State& state)
{
    if (!directory().bound()) {
        state.SkipWithError("the directory does not bind");
        return;
    }
    const BPRect rect = {-kAreaHalfSide, -kAreaHalfSide, kAreaHalfSide, kAreaHalfSide};
    int32_t list[1 + 400];
    cha_ResetCacheCounts();
    for (auto _ : state) {
        // A fresh range with isNew 1 makes each iteration a whole new search, not the continuation
        // of the last one.
        BPRange range = {};
        benchmark::DoNotOptimize(bp_GetPortCodesByArea(directory().ctx(), &rect, 1, &range, list, 400));
    }
    count(state, list[0]);
}
BENCHMARK(BM_Area)->Unit(benchmark::kMicrosecond);

void BM_Name(benchmark::State& state)
{
    if (!directory().bound()) {
        state.SkipWithError("the directory does not bind");
        return;
    }
    int32_t list[1 + 20];
    cha_ResetCacheCounts();
    for (auto _ : state) {
        BPRange range = {};
        benchmark::DoNotOptimize(bp_GetPortCodesByName(directory().ctx(), "Marina 42", 0, &range, 1, list, 20));
    }
    count(state, list[0]);
}
BENCHMARK(BM_Name)->Unit(benchmark::kMicrosecond);

} // namespace
