// The dynamic advice for one hour of matched fixes at 1 Hz (3,600 fixes at
// 100 km/h) along a route of 2,000 links of 50 m, every second one stored
// against the driving direction: 50 rows of 39 links joined by one link
// each, a combined pair of turns at every row's end (100 records). The map
// is generated and read through the map data reader. Counters: the median
// and the 99th percentile of one ADVICEGEN_GetDynamicAdvice (microseconds)
// and the map data reader's use cases registered per fix.
#include "road/advice/tests/drive_route.h"
#include "road/advice/tests/generated_map.h"
#include "road/mapreader/MapDataReader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

constexpr int32_t kRows = 50;
constexpr int32_t kRowLinks = 39;
constexpr int32_t kLinkLength = 50;
constexpr int32_t kFixes = 3600;
constexpr float kSpeed = 100.0F;

ROUTESECTION section(int32_t first, int32_t last, uint8_t direction, int32_t length, const std::string& name)
{
    ROUTESECTION r = advice_Section(0, 0, direction, name.c_str(), "", length);
    r.firstLinkIndex = static_cast<uint16_t>(first);
    r.lastLinkIndex = static_cast<int16_t>(last);
    return r;
}

drive::RouteLayout serpentine()
{
    drive::RouteLayout layout;
    constexpr int32_t x0 = 10000;
    constexpr int32_t y0 = 10000;
    layout.records.push_back({0, section(0, 0, 0, 0, "Strada 0")});
    int32_t first = 0;
    for (int32_t row = 0; row < kRows; ++row) {
        const bool east = row % 2 == 0;
        const int32_t y = y0 + row * kLinkLength;
        for (int32_t j = 0; j < kRowLinks; ++j) {
            const int32_t a = east ? x0 + j * kLinkLength : x0 + (kRowLinks - j) * kLinkLength;
            const int32_t b = east ? a + kLinkLength : a - kLinkLength;
            std::vector<POINT> points = {{a, y}, {a + (b - a) * 2 / 5, y}, {b, y}};
            const bool reversed = layout.links.size() % 2 == 1;
            if (reversed) {
                std::reverse(points.begin(), points.end());
            }
            layout.entries.push_back({layout.links.size(), reversed, 0, kLinkLength});
            layout.links.push_back({"Strada " + std::to_string(row), points});
        }
        const int32_t x = east ? x0 + kRowLinks * kLinkLength : x0;
        layout.entries.push_back({layout.links.size(), false, 0, kLinkLength});
        layout.links.push_back({"Salita " + std::to_string(row), {{x, y}, {x, y + 20}, {x, y + kLinkLength}}});
        // Into the joining link and out of it the same way: left on the
        // eastward rows, right on the westward ones.
        const uint8_t turn = east ? 9 : 3;
        const int32_t last = row * (kRowLinks + 1) + kRowLinks - 1;
        layout.records.push_back({0, section(first, last, turn, (last - first + 1) * kLinkLength, "Salita")});
        const bool final = row + 1 == kRows;
        layout.records.push_back({0, section(last + 1, last + 1, final ? 1 : turn, kLinkLength, "Strada")});
        first = last + 2;
    }
    return layout;
}

int32_t nextUseCase()
{
    int32_t probe = -1;
    MAPDATAREADER_RegisterUseCase(&probe);
    MAPDATAREADER_UnRegisterUseCase(probe);
    return probe + 1;
}

void DynamicAdvice3600FixesOn2000Links(benchmark::State& state)
{
    AdviceTempDir dir;
    const drive::RouteLayout layout = serpentine();
    std::vector<int32_t> ids;
    std::string error;
    if (!drive::WriteRouteMap(layout.links, dir / "", &ids, &error) ||
        MAPDATAREADER_Initialise(dir / "map.prj.EU") != 1) {
        state.SkipWithError(("no map: " + error).c_str());
        return;
    }
    drive::Route route(layout, ids);
    std::vector<tagGPSMATCHEDINFO> fixes;
    for (int64_t i = 0; i < kFixes; ++i) {
        fixes.push_back(route.FixAt(static_cast<int32_t>(i * route.Length() / kFixes), kSpeed));
    }
    drive::SampleGenerator generator;
    std::vector<ROUTESECTION> records = route.Records(0);

    std::vector<double> micros;
    int64_t registrations = 0;
    int64_t advised = 0;
    for (auto _ : state) {
        ADVICEGEN_InitPathPlans(&route.Plan());
        int16_t count = static_cast<int16_t>(records.size());
        ADVICEGEN_GenerateAdvices(records.data(), &count, 0);
        const int32_t before = nextUseCase();
        std::chrono::duration<double> total{};
        for (const tagGPSMATCHEDINFO& fix : fixes) {
            ADVICEINFO advice;
            std::string text;
            int16_t index = -1;
            int32_t kind = -1;
            const auto start = std::chrono::steady_clock::now();
            const int32_t result = ADVICEGEN_GetDynamicAdvice(&fix, &advice, &text, &index, &kind);
            const auto end = std::chrono::steady_clock::now();
            total += end - start;
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            advised += result == 1 ? 1 : 0;
            benchmark::DoNotOptimize(advice.distance);
        }
        registrations += nextUseCase() - before - 1;
        state.SetIterationTime(total.count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["use_cases_per_fix"] =
        static_cast<double>(registrations) / static_cast<double>(state.iterations() * kFixes);
    state.counters["advised_share"] = static_cast<double>(advised) / static_cast<double>(state.iterations() * kFixes);
    state.SetItemsProcessed(state.iterations() * kFixes);
    while (OpenMapData() != nullptr) {
        MAPDATAREADER_UnInitialise();
    }
}
BENCHMARK(DynamicAdvice3600FixesOn2000Links)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
