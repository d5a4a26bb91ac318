// The tide engine's work for a year: quarter-hour heights of the
// 37-constituent test station (35 040 heights, the astronomical array and
// pairs refreshed every 1800 s as the harmonic method does), with the time
// per constituent term and, in the same run, the time of a plain
// double-precision harmonic sum over the same constituents and their ratio
// (in the thread's processor time); and the admiralty search for a year of
// high and low waters.
#include "marine/tc_engine.h"
#include "tests/tide_reference.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kYearStart = 757382400;  // 2024-01-01 00:00
constexpr uint32_t kYear = 366 * 86400;

constexpr uint32_t kQuarterHours = 35040;

// The engine's heights of the year, summed.
int64_t engineYear(const HarmonicSet& set, std::vector<TidePair>& pairs)
{
    uint32_t refresh = 0;
    bool prepared = false;
    int64_t sum = 0;
    for (uint32_t i = 0; i < kQuarterHours; ++i) {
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
    return sum;
}

// The plain sum of A cos(w t + phase) in double precision, the amplitudes
// and phases those of the year's first pairs.
struct DoubleTerm {
    double amplitude;
    double speed;  // radians a second
    double phase;  // radians
};

double doubleYear(const std::vector<DoubleTerm>& terms)
{
    double sum = 0;
    for (uint32_t i = 0; i < kQuarterHours; ++i) {
        const double t = kYearStart + i * 900.0;
        for (const DoubleTerm& term : terms) {
            sum += term.amplitude * std::cos(term.speed * t + term.phase);
        }
    }
    return sum;
}

// The thread's processor time: other work on the machine counts little.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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
    std::vector<DoubleTerm> terms;
    {
        int32_t values[TC_ASTRO_WORDS];
        compute_global_tide_data(values, kYearStart);
        set_tide_data(&set, values, pairs.data());
        constexpr double kTwoPi = 6.283185307179586;
        for (size_t i = 0; i < records.size(); ++i) {
            const TideConstituent& row = tc_ConstituentRow(records[i].constituent);
            terms.push_back({pairs[i].x / 65536.0, kTwoPi * std::ldexp(1.0, static_cast<int>(row.k)) / row.d,
                             kTwoPi * static_cast<uint16_t>(pairs[i].y) / 65536.0});
        }
    }
    double engine = 0, plain = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        benchmark::DoNotOptimize(engineYear(set, pairs));
        const double summed = threadSeconds();
        benchmark::DoNotOptimize(doubleYear(terms));
        engine += summed - start;
        plain += threadSeconds() - summed;
    }
    const double termCount =
        static_cast<double>(state.iterations()) * kQuarterHours * static_cast<double>(records.size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kQuarterHours);
    state.counters["constituents"] = static_cast<double>(records.size());
    state.counters["ns_per_term"] = engine / termCount * 1e9;
    state.counters["double_ns_per_term"] = plain / termCount * 1e9;
    state.counters["ratio"] = plain > 0 ? engine / plain : 0;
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
