// One details box's lookups in each description language: 100 texts, half
// the value texts of enumerated attributes spread over the value blocks,
// half the names of object classes. Every lookup walks the language's
// system-text table from its start (about 1,100 counted strings); the
// "per_lookup" counter gives the time of one.
#include "chart/xp/xp_mlang.h"
#include "chart/xp/xp_s57cd.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kLookups = 100;

struct Lookup {
    bool className;
    uint16_t code;
    uint8_t value;
};

// Enumerated attributes from the first value block to the last, and classes
// from the catalogue's and the system's own.
std::vector<Lookup> detailsBox()
{
    const uint16_t attributes[] = {1, 2, 11, 26, 36, 42, 72, 73, 75, 89, 101, 108, 120, 131, 135, 149, 151};
    std::vector<Lookup> out;
    for (int i = 0; i < kLookups / 2; ++i) {
        out.push_back({false, attributes[i % std::size(attributes)], static_cast<uint8_t>(1 + i % 3)});
        out.push_back({true, static_cast<uint16_t>(i < 40 ? (i * 37) % 160 : 200 + i % 18), 0});
    }
    return out;
}

void BM_DetailsBoxLookups(benchmark::State& state)
{
    xp_SetLanguage(static_cast<int32_t>(state.range(0)));
    const std::vector<Lookup> box = detailsBox();
    for (auto _ : state) {
        for (const Lookup& l : box) {
            const char* text = l.className ? xp_ch2_GetS57CodeTextShortDescription(l.code)
                                           : xp_ch2_GetAttributeEnumText(l.code, l.value);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLookups);
    state.counters["per_lookup"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLookups,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    xp_SetLanguage(XP_LANG_ENGLISH);
}

} // namespace

// 0 English, 1 French, 2 Spanish, 3 German, 4 Italian.
BENCHMARK(BM_DetailsBoxLookups)->DenseRange(0, 4)->ArgName("language");
