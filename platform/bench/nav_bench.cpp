// Per-fix and per-chart-point costs: the magnetic variation (once per fix)
// and the degree/metre conversions (per chart point).
#include "platform/gp_wmm.h"
#include "platform/nv.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// 1024 positions spread over the charted latitudes.
std::vector<NvGeoPos> positions()
{
    std::vector<NvGeoPos> result;
    for (int i = 0; i < 1024; ++i) {
        // Latitude climbs evenly from -79 to 79. Longitude jumps by 37 steps each time, and as 37
        // and 1024 share no factor, each of the 1024 longitudes comes up once; i = 1 gives about
        // -166.05.
        result.push_back(NvGeoPos{-79.0 + 158.0 * i / 1023.0, -179.0 + 358.0 * ((i * 37) % 1024) / 1023.0});
    }
    return result;
}

void BM_WmmGetMagVariation(benchmark::State& state)
{
    // Built before the timed loop, so making the positions is not measured.
    std::vector<NvGeoPos> input = positions();
    size_t i = 0;
    for (auto _ : state) {
        // One position per iteration, starting over after the last, so items equal iterations.
        const NvGeoPos& p = input[i++ % input.size()];
        double declination = 0.0;
        benchmark::DoNotOptimize(wmm_GetMagVariation(static_cast<float>(p.lat), static_cast<float>(p.lon), 350.0f,
                                                     2012.4f, &declination));
        // Together with the wrapper around the call, this keeps the compiler from dropping unused
        // results.
        benchmark::DoNotOptimize(declination);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WmmGetMagVariation);

// One conversion per item, over the 1024 positions.
void BM_DegrToMeter(benchmark::State& state)
{
    std::vector<NvGeoPos> input = positions();
    for (auto _ : state) {
        for (const NvGeoPos& p : input) {
            NvMeterPos m;
            benchmark::DoNotOptimize(nv_DegrToMeter(&p, &m));
            benchmark::DoNotOptimize(m);
        }
    }
    // One iteration converts the whole list, so the item count is iterations times 1024.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_DegrToMeter);

void BM_MeterToDegr(benchmark::State& state)
{
    // The metre positions come from the forward conversion, done before timing starts, so only the
    // way back is measured.
    std::vector<NvMeterPos> input;
    for (const NvGeoPos& p : positions()) {
        NvMeterPos m;
        nv_DegrToMeter(&p, &m);
        input.push_back(m);
    }
    for (auto _ : state) {
        for (const NvMeterPos& m : input) {
            NvGeoPos p;
            benchmark::DoNotOptimize(nv_MeterToDegr(&m, &p));
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_MeterToDegr);

} // namespace
