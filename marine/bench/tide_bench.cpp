// The tide engine's work for a year: quarter-hour heights of the
// 37-constituent test station (35 040 heights, the astronomical array and
// pairs refreshed every 1800 s as the harmonic method does), and the
// admiralty search for a year of high and low waters.
#include "marine/tc_engine.h"
#include "tests/tide_reference.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kYearStart = 757382400;  // 2024-01-01 00:00
constexpr uint32_t kYear = 366 * 86400;

void BM_HarmonicYearOfQuarterHours(benchmark::State& state)
{
    const std::string path = std::string(K5_TEST_SOURCE_DIR) + "/data/tide_stations.txt";
    const std::vector<tide_reference::Station> stations = tide_reference::loadStations(path.c_str());
    std::vector<ConstituentRecord> records;
    for (const tide_reference::StationConstituent& c : stations.back().constituents) {
        records.push_back({static_cast<int32_t>(c.phase / 360.0 * 65536.0 + 0.5),
                           static_cast<uint16_t>(c.amplitude * 1000.0 + 1e-9), static_cast<uint16_t>(c.row)});
    }
    const HarmonicSet set{3800, static_cast<int32_t>(records.size()), records.data(), 0, 0};
    std::vector<TidePair> pairs(records.size());
    int64_t heights = 0;
    for (auto _ : state) {
        uint32_t refresh = 0;
        bool prepared = false;
        int64_t sum = 0;
        for (uint32_t i = 0; i < 35040; ++i) {
            const uint32_t t = kYearStart + i * 900;
            if (!prepared || t - refresh > TC_REFRESH_SECONDS) {
                int32_t values[TC_ASTRO_WORDS];
                compute_global_tide_data(values, t);
                set_tide_data(&set, values, pairs.data());
                refresh = t;
                prepared = true;
            }
            sum += sum_variable_components(&set, pairs.data(), t);
        }
        benchmark::DoNotOptimize(sum);
        heights += 35040;
    }
    state.SetItemsProcessed(heights);
    state.counters["constituents"] = static_cast<double>(records.size());
}
BENCHMARK(BM_HarmonicYearOfQuarterHours)->Unit(benchmark::kMillisecond);

void BM_AdmiraltyYearOfExtremes(benchmark::State& state)
{
    AdmiraltyTideParams p{};
    p.meanLevel = 3100;
    p.groups[BA_GROUP_M2] = {19115, 1600};
    p.groups[BA_GROUP_S2] = {27307, 550};
    p.groups[BA_GROUP_K1] = {14564, 90};
    p.groups[BA_GROUP_O1] = {58254, 75};
    p.groups[BA_GROUP_QUARTER] = {7282, 30};
    p.groups[BA_GROUP_SIXTH] = {36409, 8};
    p.stationOffset = 3600;
    int64_t extremes = 0;
    for (auto _ : state) {
        uint32_t t = kYearStart;
        while (t < kYearStart + kYear) {
            TideExtreme next{};
            ba_next_primary_tide(&next, &p, t);
            t = next.time + 10800;  // as the prediction wrappers step on
            ++extremes;
        }
    }
    state.SetItemsProcessed(extremes);
}
BENCHMARK(BM_AdmiraltyYearOfExtremes)->Unit(benchmark::kMillisecond);

}  // namespace
