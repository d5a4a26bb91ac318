// The 3D view's sign fill from the road map: FillSignsFromRoadMap over a
// ground square of 20 x 20 km holding 3,000 named points of interest of
// layers 58, 59 and 62 (2 x 2 cells of 10 km), written once per run into a
// temporary folder; every fill gives 6,000 signs (fills per second).
#include "road/datamodel/tests/datamodel_test_support.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/NavSign.h"
#include "road/datamodel/tests/signs_map.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSide = 20000;
constexpr int32_t kPois = 3000;
constexpr int32_t kCapacity = 7000;

class SignsMap {
public:
    SignsMap()
    {
        char pattern[] = "/tmp/k5-signs-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        const uint8_t codes[] = {58, 59, 62};
        std::vector<SignPoi> pois;
        for (int32_t i = 0; i < kPois; ++i) {
            // Spread over the square, never on a block's edge.
            pois.push_back({codes[i % 3], 13 + (i * 7919) % (kSide - 26), 13 + (i * 104729) % (kSide - 26),
                            "Point of interest " + std::to_string(i)});
        }
        std::string error;
        if (!WriteSignsMap(pois, kSide, folder_, &error)) {
            std::abort();
        }
        dm_ResetCalls();
        dm_Calls().mapVariables.DefaultPoiTheme = "signs";
    }
    ~SignsMap()
    {
        while (OpenMapData() != nullptr) {
            MAPDATAREADER_UnInitialise();
        }
        std::filesystem::remove_all(folder_);
    }

private:
    std::string folder_;
};

void BM_FillSignsFromRoadMap(benchmark::State& state)
{
    SignsMap map;
    const tagVERTEX corners[4] = {{-1, -1}, {kSide + 1, -1}, {kSide + 1, kSide + 1}, {-1, kSide + 1}};
    const VERTEX_LIST area{corners, 4};
    std::vector<NAV_SIGN> signs(kCapacity);
    int32_t count = 0;
    for (auto _ : state) {
        count = kCapacity;
        int32_t more = 0;
        FillSignsFromRoadMap(&area, signs.data(), &count, &more);
        benchmark::DoNotOptimize(signs.data());
    }
    if (count != 2 * kPois) {
        state.SkipWithError("the fill did not give a symbol and a label for every point");
    }
    state.counters["signs"] = count;
    state.counters["fills/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillSignsFromRoadMap)->Unit(benchmark::kMillisecond);

} // namespace
