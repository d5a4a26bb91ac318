// The object search of the find menu over one chart map of 400 km holding
// 4499 named land elevations inside the 100 km square around the ship (the
// most the 4500-entry object list takes): the search, the ordering by name
// and the copy into the find results, under the busy box. Time per search,
// its ratio to the 50 ms a handheld may take, and same_as_before 1 while
// the results, entry for entry, are those found before the chart texts were
// indexed (their digest below).
#include "frontend/bench/bench_chart.h"
#include "frontend/core/fe_calls.h"
#include "frontend/features/gp_places.h"
#include "frontend/info/fe_findmenu.h"

#include "chart/ch2_choose.h"
#include "chart/ch2_s57.h"
#include "chart/cha.h"
#include "chart/cfa.h"
#include "chart/cha_read.h"
#include "chart/popup/chart_popups.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/class_attributes.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int32_t kPoints = 4499;
constexpr int32_t kX0 = 0, kY0 = 4000000, kSide = 400000;
constexpr uint16_t kFirstText = 10;
constexpr double kGoalMs = 50.0;
// FNV-1a of the find results (count, then each entry's name, x and y) as
// the search gave them before the chart texts were indexed.
constexpr uint64_t kResultsBefore = 1205101762493168687ull;

uint64_t resultsDigest(const PortInfoList& list)
{
    uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](const void* bytes, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            h = (h ^ static_cast<const uint8_t*>(bytes)[i]) * 1099511628211ull;
        }
    };
    mix(&list.count, sizeof list.count);
    for (int32_t i = 0; i < list.count; ++i) {
        const PortInfoEntry& entry = list.entries[list.sorted[i]];
        mix(entry.name, std::strlen(entry.name) + 1);
        mix(&entry.x, sizeof entry.x);
        mix(&entry.y, sizeof entry.y);
    }
    return h;
}

chartwriter::ChartPlan chart(int32_t shipX, int32_t shipY)
{
    chartwriter::MapPlan map = chartwriter::Map(kX0, kY0, kX0 + kSide, kY0 + kSide, 4096, 4096);
    map.level1 = 3;
    map.level2 = 3;
    const uint8_t code = chartwriter::WriterClassCode("LNDELV");
    chartwriter::LayerPlan layer;
    layer.code = ch2_GetS57CodeLayerNumberFromNumber(code);
    chartwriter::TextBlockPlan block;
    block.first = kFirstText;
    block.last = kFirstText + kPoints;
    for (int32_t i = 0; i < kPoints; ++i) {
        const uint16_t id = static_cast<uint16_t>(kFirstText + i);
        block.entries.push_back({id, chartwriter::Bytes("Peak Number " + std::to_string((i * 7919) % kPoints))});
        chartwriter::FeaturePlan f;
        f.type = chartwriter::kPoint;
        f.code = code;
        f.x = shipX + (i % 67 - 33) * 1000;
        f.y = shipY + (i / 67 - 33) * 1000;
        f.named = {{"OBJNAM", std::to_string(id)}};
        layer.features.push_back(chartwriter::Item(f));
    }
    map.layers = {chartwriter::Item(layer)};
    chartwriter::ChartPlan plan;
    plan.maps = {map};
    plan.languages = {chartwriter::Language("EN", 0, {block})};
    return plan;
}

void BM_ObjectSearchFill(benchmark::State& state)
{
    char pattern[] = "/tmp/k5-bench-objects-XXXXXX";
    const std::string root = mkdtemp(pattern);
    sandbox_Create(root);
    setenv("K5_ROOT", root.c_str(), 1);
    fe_bench::startUp();
    cfa_Init();
    OperationInProgress_Init();
    FrontEndDBase* db = fe_GetFrontendDB();
    *db = FrontEndDBase{};
    db->settings = KTXPage_ConstPageID;
    db->previousStatus = FE_ST_NAV;
    db->ship.x = kX0 + kSide / 2;
    db->ship.y = kY0 + kSide / 2;
    const std::string path = "/mnt/UPDATE/OBJECTS.qx2";
    std::filesystem::create_directories(root + "/mnt/UPDATE");
    chartwriter::WriteFile(root + path, chartwriter::BuildChart(chart(db->ship.x, db->ship.y)));
    ChInfo[1] = po_open(path.c_str(), O_RDONLY, 0);
    drch_cfFile[1] = po_open(path.c_str(), O_RDONLY, 0);
    cdt_initMapdir(0);
    cdt_loadMapDir(1);
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        gp_SearchObjFillPortInfoList(db, 75, 109, 0, 0, FE_RANGE_100_KM);
        spent += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(gp_SearchInfo.count);
    }
    const double ms = state.iterations() ? std::chrono::duration<double, std::milli>(spent).count() /
                                               static_cast<double>(state.iterations())
                                         : 0.0;
    const uint64_t digest = resultsDigest(gp_SearchInfo);
    state.counters["found"] = gp_SearchInfo.count;
    state.counters["ms_per_search"] = ms;
    state.counters["ratio_to_50ms"] = ms / kGoalMs;
    state.counters["same_as_before"] = digest == kResultsBefore ? 1 : 0;
    if (digest != kResultsBefore) {
        state.SetLabel("results digest " + std::to_string(digest));
    }
    po_close(ChInfo[1]);
    po_close(drch_cfFile[1]);
    ChInfo[1] = drch_cfFile[1] = CHA_CLOSED;
    sandbox_Remove(root);
}
BENCHMARK(BM_ObjectSearchFill)->Unit(benchmark::kMillisecond);

} // namespace
