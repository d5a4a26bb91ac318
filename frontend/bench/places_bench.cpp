// The service place lists at their size: 50 charts whose port-services
// directories hold 100 resorts, 100 huts and 100 parks each, read as the
// chart loading reads them and sorted (time per load of all 50); the same
// 15000 places added and sorted without reading them; and one keystroke of
// the name search over the 5000 parks: the matching places and the letters
// that may follow (time per call, for a one-letter and a six-letter prefix).
#include "frontend/bench/bench_directories.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_init.h"
#include "frontend/features/fe_nearest.h"
#include "frontend/features/gp_places.h"

#include "chart/cha.h"
#include "chart/cha_read.h"
#include "tools/chartwriter/bluepages.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t kCharts = 50;
constexpr int32_t kPlacesPerKind = 100;
// The directory's site types of the three kinds: resorts, huts, parks.
constexpr uint16_t kSiteTypes[3] = {49, 33, 57};
constexpr int32_t kLists[3] = {GP_RESORTS, GP_HUTS, GP_PARKS};

// Two words from short lists and a number: many names share a first word,
// some a second.
std::string placeName(int32_t chart, int32_t kind, int32_t i)
{
    static const char* const first[] = {"Col",   "Alpe",  "Rifugio", "Baita", "Monte", "Passo", "Lago",
                                        "Valle", "Punta", "Capanna", "Malga", "Cima",  "Forcella"};
    static const char* const second[] = {"Alto",  "Bianco", "Rosso",  "Verde", "Grande", "Piccolo", "Nero",
                                         "Lungo", "Chiaro", "Antico", "Alpino"};
    const int32_t n = chart * 3 * kPlacesPerKind + kind * kPlacesPerKind + i;
    return std::string(first[n % 13]) + " " + second[(n / 13) % 11] + " " + std::to_string(n % 997);
}

chartwriter::BluePagesPlan directory(int32_t chart)
{
    chartwriter::BluePagesPlan plan;
    plan.languages = {{1, "English", {"Services"}}};
    plan.modes = {{1, 74, {{1, std::vector<uint8_t>(72, 0x5A)}}}};
    for (int32_t kind = 0; kind < 3; ++kind) {
        for (int32_t i = 0; i < kPlacesPerKind; ++i) {
            chartwriter::BpSitePlan site;
            site.name = placeName(chart, kind, i);
            site.x = fe_bench::kXMin + 1000 * i;
            site.y = fe_bench::kYMin + 1000 * (chart * 3 + kind);
            site.siteType = kSiteTypes[kind];
            plan.sites.push_back(site);
        }
    }
    return plan;
}

// The sandbox with the 50 charts open in slots 0-49.
class Charts {
public:
    Charts() : card_("PLACES", kCharts, directory)
    {
        db_ = fe_GetFrontendDB();
        *db_ = FrontEndDBase{};
        db_->settings = KTXPage_ConstPageID;
        db_->gnSearch.mode = FE_GN_NO_RESULT;
    }
    FrontEndDBase* db() const { return db_; }

private:
    fe_bench::DirectoryCharts card_;
    FrontEndDBase* db_ = nullptr;
};

Charts& charts()
{
    static Charts instance;
    return instance;
}

void BM_LoadAndSortPlaceLists(benchmark::State& state)
{
    FrontEndDBase* db = charts().db();
    for (auto _ : state) {
        gp_resetPortInfo();
        GN_InitServicesList();
        for (int32_t chart = 0; chart < kCharts; ++chart) {
            CACHE_Reset();
            fe_InitBluePages(db, chart);
        }
        gp_sortPortLists();
    }
    state.counters["places"] = gp_getNumberOfPorts(GP_RESORTS) + gp_getNumberOfPorts(GP_HUTS) +
                               gp_getNumberOfPorts(GP_PARKS);
    state.counters["sorted"] = gp_ResortInfo.sortedCount + gp_HutInfo.sortedCount + gp_ParkInfo.sortedCount;
}
BENCHMARK(BM_LoadAndSortPlaceLists)->Unit(benchmark::kMillisecond);

// The places of all charts, in the order the loading adds them.
const std::vector<std::pair<int32_t, PortInfoEntry>>& places()
{
    static const std::vector<std::pair<int32_t, PortInfoEntry>> all = [] {
        std::vector<std::pair<int32_t, PortInfoEntry>> out;
        for (int32_t chart = 0; chart < kCharts; ++chart) {
            for (int32_t kind = 0; kind < 3; ++kind) {
                for (int32_t i = 0; i < kPlacesPerKind; ++i) {
                    PortInfoEntry entry{i + 1, "", fe_bench::kXMin + 1000 * i, fe_bench::kYMin + chart};
                    const std::string name = placeName(chart, kind, i);
                    std::strncpy(entry.name, name.c_str(), GP_NAME_BYTES - 1);
                    out.emplace_back(chart * 3 + kind, entry);
                }
            }
        }
        return out;
    }();
    return all;
}

void fillLists()
{
    gp_resetPortInfo();
    for (const auto& [chartKind, entry] : places()) {
        gp_DataAddPortToList(&entry, chartKind / 3, kLists[chartKind % 3]);
    }
    gp_sortPortLists();
}

void BM_AddAndSortPlaceLists(benchmark::State& state)
{
    for (auto _ : state) {
        fillLists();
    }
    state.counters["sorted"] = gp_ResortInfo.sortedCount + gp_HutInfo.sortedCount + gp_ParkInfo.sortedCount;
}
BENCHMARK(BM_AddAndSortPlaceLists)->Unit(benchmark::kMillisecond);

const char* const kPatterns[] = {"a", "col al"};

void BM_PlacesWithPattern(benchmark::State& state)
{
    fillLists();
    static int32_t indexes[GP_PATTERN_WORDS];
    const char* pattern = kPatterns[state.range(0)];
    for (auto _ : state) {
        gp_getPortNdxsWithPattern(GP_PARKS, indexes, pattern);
        benchmark::DoNotOptimize(indexes[GP_PATTERN_COUNT]);
    }
    state.SetLabel(pattern);
    state.counters["found"] = indexes[GP_PATTERN_COUNT];
}
BENCHMARK(BM_PlacesWithPattern)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LettersAfterPattern(benchmark::State& state)
{
    fillLists();
    char letters[GP_CHARS_BYTES];
    const char* pattern = kPatterns[state.range(0)];
    for (auto _ : state) {
        gp_getCharsWithPattern(GP_PARKS, pattern, letters);
        benchmark::DoNotOptimize(letters[0]);
    }
    state.SetLabel(std::string(pattern) + " -> " + letters);
}
BENCHMARK(BM_LettersAfterPattern)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
