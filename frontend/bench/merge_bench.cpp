// Composition of the 240 x 320 chart view from a 512 x 512 overlay over the
// drawn chart: 1000 frames each, overlays 0 %, 5 % and 50 % opaque, with the
// shuttle word-aligned (x 100) and not (x 101). Time is per frame.
#include "frontend/core/fe_merge.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int32_t kArea = 512;

void Compose(benchmark::State& state)
{
    const int opaquePercent = static_cast<int>(state.range(0));
    const int32_t sourceX = static_cast<int32_t>(state.range(1));
    std::vector<uint32_t> overlayPixels(kArea * kArea / 2), publicPixels(kArea * kArea / 2, 0x04000400u),
        mergedPixels(240 * 320 / 2);
    GrContext overlay{}, merged{};
    gr_InitGC(&overlay, kArea, kArea, overlayPixels.data());
    gr_InitGC(&merged, 240, 320, mergedPixels.data());
    std::mt19937 random(7);
    auto* pixels = reinterpret_cast<uint16_t*>(overlayPixels.data());
    for (int32_t i = 0; i < kArea * kArea; ++i) {
        pixels[i] = static_cast<int>(random() % 100) < opaquePercent ? 0xE041 : 0xFFFE;
    }
    for (auto _ : state) {
        fe_ComposeChart(&overlay, publicPixels.data(), &merged, sourceX, 40, 240, 320);
        benchmark::DoNotOptimize(mergedPixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 240 * 320);
}

BENCHMARK(Compose)
    ->ArgNames({"opaque%", "x"})
    ->ArgsProduct({{0, 5, 50}, {100, 101}})
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
