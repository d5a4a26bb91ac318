// The chart side's pixel work: 3,000 labels of 20 characters through
// text_to_pixels (labels per second), and the picture viewer scrolling a
// 2048 x 1536 JPEG 20 steps to the right in its 240 x 320 window (seconds per
// step).
#include "road/mapreader/CPictureView.h"
#include "road/mapreader/View3DServices.h"
#include "road/mapreader/tests/charts/chart_side_calls.h"
#include "terrain/image/iit.h"
#include "tools/imagewriter/imagewriter.h"
#include "ui/fonts.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int32_t kLabels = 3000;
constexpr int32_t kSteps = 20;

void BM_TextToPixels(benchmark::State& state)
{
    // Static, so the address given to WN_AddFont outlives this call; the benchmark library may run
    // the function several times while it settles the iteration count.
    static GrFont font{};
    fnt_INIT_Quillarex07x13(&font);
    WinAddFont add{0, &font};
    WN_AddFont(&add);
    std::vector<std::string> labels;
    for (int32_t i = 0; i < kLabels; ++i) {
        // The prefix has 15 characters and the numbers 10000 to 12999 have five digits, so each
        // label is already 20 long.
        std::string label = "Gasthof Nummer " + std::to_string(10000 + i);
        label.resize(20, '.');
        labels.push_back(label);
    }
    std::vector<uint16_t> out(TEXT_AREA_WIDTH * TEXT_AREA_HEIGHT);
    for (auto _ : state) {
        for (const std::string& label : labels) {
            int32_t width = 0, height = 0;
            // The capacity of 2600 pixels is enough for 200 columns at a font height of 13.
            text_to_pixels(label.c_str(), 0, 0x001F, 0xFFFF, out.data(), 2600, &width, &height);
            benchmark::DoNotOptimize(out.data());
        }
    }
    // One iteration prints all the labels, so the count is iterations times kLabels, divided by
    // the elapsed time.
    state.counters["labels/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLabels, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextToPixels)->Unit(benchmark::kMillisecond);

void BM_ScrollRight(benchmark::State& state)
{
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/k5-picture-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::abort();
    }
    const std::string folder = pattern;
    const std::string path = folder + "/harbour.jpg";
    imagewriter::WriteFile(path, imagewriter::EncodeJpeg(imagewriter::Harbour(2048, 1536)));
    const int32_t sizes[] = {256, 128, 64, 32};
    const int32_t counts[] = {8, 16, 32, 64};
    iitInitToolkit(16 * 1024 * 1024, 4, sizes, counts);
    chart_Calls().Reset(240, 320);
    CWin window;
    CPictureView view(&window);
    MYSTRING picture = path;
    if (view.Open(picture) < 0 || view.ZoomIn() < 0) {
        // After this call the loop below runs no iteration, but control still reaches the clean-up
        // at the end, so the temporary folder is removed.
        state.SkipWithError("the picture does not open");
    }
    for (auto _ : state) {
        // The zooming between two runs of scroll steps is kept out of the measured time.
        state.PauseTiming();
        view.ZoomOut();
        view.ZoomIn();
        state.ResumeTiming();
        for (int32_t step = 0; step < kSteps; ++step) {
            benchmark::DoNotOptimize(view.ScrollRight());
        }
    }
    // Seconds a step (shown with an SI prefix: "10m" is 10 ms).
    state.counters["s/step"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    iitForceFileClose();
    iitShutdown();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ScrollRight)->Unit(benchmark::kMillisecond);

} // namespace
