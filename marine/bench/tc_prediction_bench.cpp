// The harmonic method's requests: a year of daily high and low waters of
// the 37-constituent test station as a primary and through a secondary
// station's ring of extremes (365 requests each), and a day of a rotary
// current with 60 constituents a component (96 samples at 15 minutes and
// the 11 daily events).
#include "marine/tc_noaa.h"
#include "tests/tide_reference.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Times the harmonic prediction functions directly on station structures filled in memory, with no
// directory file or port code involved. The tide benchmarks share yearOfDailyTides(), which loads
// the test station and asks for one day after another, with a flag choosing the primary or the
// secondary method. The current benchmark makes up its own constituents in the context and repeats
// a single day. Setup comes before the loops, and a failed prediction ends the run with an error.
constexpr PackedDate kFirstDay = 10124;  // 1 January 2024

// day counts from 0, which stands for kFirstDay. As 2024 is a leap year, the last request, day
// 364, falls on 30 December.
PackedDate dayOfYear(int day)
{
    PackedDate date = 0;
    ut_calcdate(kFirstDay, ut_daystodateofs(day), &date);
    return date;
}

// Converts the last station of the file into engine units. Phases become 1/65536 of a turn,
// rounded, so 180 degrees give 32768. Amplitudes are scaled by 1000 and truncated; the added 1e-9
// keeps a product that lands just under a whole number from losing one unit.
std::vector<ConstituentRecord> testStation(int32_t* mean)
{
    const std::string path = std::string(K5_TEST_SOURCE_DIR) + "/data/tide_stations.txt";
    const tide_reference::Station s = tide_reference::loadStations(path.c_str()).back();
    std::vector<ConstituentRecord> records;
    for (const tide_reference::StationConstituent& c : s.constituents) {
        records.push_back({static_cast<int32_t>(c.phase / 360.0 * 65536.0 + 0.5),
                           static_cast<uint16_t>(c.amplitude * 1000.0 + 1e-9), static_cast<uint16_t>(c.row)});
    }
    *mean = static_cast<int32_t>(s.meanLevel * 1000.0);
    return records;
}

void yearOfDailyTides(benchmark::State& state, bool primary)
{
    auto ctx = std::make_unique<BPContext>();
    int32_t mean = 0;
    const std::vector<ConstituentRecord> records = testStation(&mean);
    auto station = std::make_unique<TideStation>();
    tc_InitGlobalsStruct(station.get(), ctx.get());
    // The set holds a pointer into records, which must therefore outlive the loop and not be
    // resized.
    station->set = HarmonicSet{mean, static_cast<int32_t>(records.size()), records.data(), 0, 0};
    const double raw[TC_RAW_VALUES] = {25.0, 1.1, 150.0, 40.0, 0.9, -50.0};
    std::copy(std::begin(raw), std::end(raw), station->raw);
    // The same corrections as raw, in scaled integers and another order: 25.0 × 60 = 1500, 1.1 ×
    // 65536 rounds to 72090, 40.0 × 60 = 2400 and 0.9 × 65536 gives 58982. Change the two
    // together.
    station->secondary = SecondaryTideCorrections{&station->set, 1500, 150, 72090, 2400, -50, 58982, 0, 0};
    int64_t days = 0;
    for (auto _ : state) {
        for (int day = 0; day < 365; ++day) {
            TCSample events[TC_DAILY_TIDE_EVENTS];
            if (tc_NOAADailyTides(station.get(), dayOfYear(day), events, primary) != KTX_SUCCESS) {
                state.SkipWithError("daily tides failed");
                return;
            }
            benchmark::DoNotOptimize(events);
        }
        days += 365;
    }
    state.SetItemsProcessed(days);
    state.counters["constituents"] = static_cast<double>(records.size());
}

void BM_PrimaryYearOfDailyTides(benchmark::State& state)
{
    yearOfDailyTides(state, true);
}
BENCHMARK(BM_PrimaryYearOfDailyTides)->Unit(benchmark::kMillisecond);

void BM_SecondaryYearOfDailyTides(benchmark::State& state)
{
    yearOfDailyTides(state, false);
}
BENCHMARK(BM_SecondaryYearOfDailyTides)->Unit(benchmark::kMillisecond);

void BM_RotaryCurrentDay(benchmark::State& state)
{
    auto ctx = std::make_unique<BPContext>();
    auto station = std::make_unique<CurrentStation>();
    tc_InitGlobalsStruct(station.get(), ctx.get());
    constexpr int kConstituents = 60;
    for (int i = 0; i < kConstituents; ++i) {
        // Amplitudes falling off from the first rows, phases spread.
        const auto amplitude = static_cast<uint16_t>(900 / (1 + i));
        ctx->tide.constituents[i] = {i * 7919, amplitude, static_cast<uint16_t>(i)};
        // Integer division leaves every amplitude above zero: the first table runs from 900 down
        // to 15, this one from 300 down to 5.
        ctx->tide.secondConstituents[i] = {i * 104729, static_cast<uint16_t>(amplitude / 3), static_cast<uint16_t>(i)};
    }
    for (int c = 0; c < 2; ++c) {
        const ConstituentRecord* table = c == 0 ? ctx->tide.constituents : ctx->tide.secondConstituents;
        station->sets[c] = CurrentSet{{c == 0 ? 50 : -30, kConstituents, table, 0, 0}, 1200, 12000, 0};
    }
    // The rotary set points at the two sets inside the same station, and those point at tables in
    // ctx, so both objects must stay in place while predictions run.
    station->rotary = RotarySet{{&station->sets[0], &station->sets[1]}, 1200, 1200, 12000};
    const uint16_t type = 0x0C;  // rotary along the flood axis
    int64_t days = 0;
    for (auto _ : state) {
        TCCurrentSample samples[96];
        TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
        // The daily events are requested only if the 96 samples succeeded; an iteration counts as
        // a day when both did.
        if (tc_NOAACurrents(station.get(), type, kFirstDay, 0, 96, 5, samples, true) != KTX_SUCCESS ||
            tc_NOAADailyCurrents(station.get(), type, kFirstDay, events, true) != KTX_SUCCESS) {
            state.SkipWithError("rotary day failed");
            return;
        }
        benchmark::DoNotOptimize(samples);
        benchmark::DoNotOptimize(events);
        ++days;
    }
    state.SetItemsProcessed(days);
    state.counters["constituents"] = kConstituents;
}
BENCHMARK(BM_RotaryCurrentDay)->Unit(benchmark::kMillisecond);

}  // namespace
