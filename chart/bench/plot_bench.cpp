// Plotting a dense map on the 1024 x 1024 chart area: 40 layers of 20,000
// areas, 10,000 lines and 2,000 points (about a million vertices, all in
// the 512 x 512 view), upright and turned by 37 degrees, with the time per
// picture and the longest single layer (how long a newer request waits for
// the draw task to look at its queue). Also one area of 5,000 vertices, the
// polygon table's limit, covering the view, and 5,000 small areas. Beside
// each picture, in the same run, the time of a baseline pass of as many
// layers, each a solid word fill of the whole 512 x 512 view, and the ratio
// picture / baseline.
#include "chart/ch2_layer.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"
#include "chart/plot/pl_layer.h"
#include "chart/plot/pl_util.h"
#include "chart/plot/tests/plot_window.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/class_attributes.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr uint32_t kSide = 4096;
constexpr int32_t kX0 = 1000000;
constexpr int32_t kY0 = 4000000;
constexpr int32_t kStored = 1024;
constexpr int kCentre = 2048;
constexpr int kViewOrigin = kCentre - plotting::kView / 2;

enum Chart : ChartSlot { kDense = 4, kLimit = 5, kSmall = 6 };

chartwriter::MapPlan mapOf(std::vector<chartwriter::LayerItem> layers)
{
    chartwriter::MapPlan map =
        chartwriter::Map(kX0, kY0, kX0 + int32_t{kSide} * kStored, kY0 + int32_t{kSide} * kStored, kSide, kSide);
    map.layers = std::move(layers);
    return map;
}

chartwriter::LayerItem areaLayer(uint8_t code, const char* cls, const std::vector<std::vector<std::pair<int, int>>>& rings)
{
    chartwriter::LayerPlan layer;
    layer.code = code;
    for (const auto& ring : rings) {
        chartwriter::FeaturePlan f;
        f.type = chartwriter::kArea;
        f.code = chartwriter::WriterClassCode(cls);
        chartwriter::SetBox(ring, &f);
        f.segments.push_back(chartwriter::Segment(ring));
        layer.features.push_back(chartwriter::Item(f));
    }
    return chartwriter::Item(layer);
}

class Plotting {
public:
    Plotting()
    {
        char pattern[] = "/tmp/k5-bench-plot-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/QUILLARE/CHARTS");
        write(kDense, "DENSE", mapOf(chartwriter::DenseLayers(1, {}, kViewOrigin, kViewOrigin, plotting::kView, kX0,
                                                                 kY0, kStored)));
        write(kLimit, "LIMIT",
              mapOf({areaLayer(62, "LNDARE", {chartwriter::StarRing(kCentre, kCentre, 360, 5000)})}));
        std::vector<std::vector<std::pair<int, int>>> small;
        for (int i = 0; i < 5000; ++i) {
            const int x = kViewOrigin + 4 + (i % 100) * 5, y = kViewOrigin + 4 + (i / 100) * 10;
            small.push_back({{x, y}, {x + 3, y}, {x + 3, y + 6}, {x, y + 6}, {x, y}});
        }
        write(kSmall, "SMALL", mapOf({areaLayer(166, "VEGATN", small)}));
        if (ktx_IsFatal(window_.Build())) {
            std::abort();
        }
        plotting::InstallPlotting(window_);
        settings_ = plotting::DrawingSettings(window_);
        settings_.symbolSize = PL_SIZE_LARGE;
    }

    ~Plotting()
    {
        for (ChartSlot slot : {kDense, kLimit, kSmall}) {
            po_close(ChInfo[slot]);
            po_close(drch_cfFile[slot]);
        }
        sandbox_Remove(root_);
    }

    // One picture of the chart; the longest layer in seconds and the count
    // of layers.
    double Draw(ChartSlot slot, double degrees, MapContext* context, int* layers)
    {
        openContext(slot, context);
        plt_SetLayerOnOff(context, PL_DETAILS_FULL, nullptr);
        gr_SetRotationAngle(&window_.rotation, degrees);
        plt_SetOldEyes(settings_.symbolSize);
        plt_setChartAreaDim(settings_.symbolSize, 1);
        window_.Clear(plotting::kPaper);
        LayerDrawState state{};
        double longest = 0;
        ResourceContext resources{};
        *layers = 0;
        for (int first = 1;; first = 0) {
            const auto start = std::chrono::steady_clock::now();
            const KtxStatus result = plt_DrawLayer(context, &resources, &settings_, first, &state);
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (result == CH2_NO_MORE_LAYERS || ktx_IsFatal(result)) {
                break;
            }
            ++*layers;
        }
        return longest;
    }

    // The baseline: each layer a fill of the view's words in one colour.
    void Baseline(int layers)
    {
        const int32_t rowWords = plotting::kArea / 2;
        uint32_t* view = window_.areaPixels.data() + static_cast<size_t>(kViewTop) * rowWords + kViewLeft / 2;
        for (int layer = 0; layer < layers; ++layer) {
            const uint32_t both = static_cast<uint32_t>(layer) * 0x00010001u;
            for (int32_t row = 0; row < plotting::kView; ++row) {
                std::fill(view + row * rowWords, view + row * rowWords + plotting::kView / 2, both);
            }
            benchmark::ClobberMemory();
        }
    }

private:
    // The view's corner in the chart area (buffer rows).
    static constexpr int32_t kViewLeft = (plotting::kArea - plotting::kView) / 2;
    static constexpr int32_t kViewTop = (plotting::kArea - plotting::kView) / 2;

    void write(ChartSlot slot, const std::string& name, const chartwriter::MapPlan& map)
    {
        chartwriter::ChartPlan plan;
        plan.maps = {map};
        const std::string path = "/mnt/UPDATE/QUILLARE/CHARTS/" + name + ".qx2";
        chartwriter::WriteFile(root_ + path, chartwriter::BuildChart(plan));
        ChInfo[slot] = po_open(path.c_str(), O_RDONLY, 0);
        drch_cfFile[slot] = po_open(path.c_str(), O_RDONLY, 0);
    }

    static void openContext(ChartSlot slot, MapContext* context)
    {
        auto directory = std::make_unique<MapDirectory>();
        ch2_ClearMapDirectory(directory.get());
        int32_t count = 0;
        ch2_LoadMapDirectory(slot, directory.get(), &count);
        ctk2r_InitMapContext(context, plotting::kView, plotting::kView);
        ch2_SetMapHeader(context, &directory->maps[0]);
        ch2_CalcMapZoom(context, 14, plotting::kView, plotting::kView);
        const ChPixel centre = {int32_t{kCentre} << CH2_STORED_PIXEL_SHIFT, int32_t{kCentre} << CH2_STORED_PIXEL_SHIFT};
        int32_t centred = 0;
        ch2_CalcMapView(context, &centre, 0, &centred);
        ch2_CalcChartView(context);
        context->view.range = 0.5;
        context->chartView.rangeLevel = 2;
    }

    std::string root_;
    plotting::ChartWindow window_;
    PlotSettings settings_{};
};

Plotting& plotter()
{
    static Plotting instance;
    return instance;
}

// The thread's processor time: other work on the machine counts little.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void plot(benchmark::State& state, ChartSlot slot, double degrees)
{
    constexpr int kBaselinePasses = 4;
    auto context = std::make_unique<MapContext>();
    double longest = 0, picture = 0, baseline = 0;
    int layers = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        longest = std::max(longest, plotter().Draw(slot, degrees, context.get(), &layers));
        const double drawn = threadSeconds();
        for (int pass = 0; pass < kBaselinePasses; ++pass) {
            plotter().Baseline(layers);
        }
        picture += drawn - start;
        baseline += (threadSeconds() - drawn) / kBaselinePasses;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["longest_layer_ms"] = longest * 1000;
    state.counters["layers"] = layers;
    state.counters["picture_cpu_ms"] = picture / n * 1000;
    state.counters["baseline_cpu_ms"] = baseline / n * 1000;
    state.counters["ratio"] = baseline > 0 ? picture / baseline : 0;
}

void BM_DenseMap_Upright(benchmark::State& state) { plot(state, kDense, 0.0); }
void BM_DenseMap_Turned37(benchmark::State& state) { plot(state, kDense, 37.0); }
void BM_AreaOf5000Vertices(benchmark::State& state) { plot(state, kLimit, 0.0); }
void BM_5000SmallAreas(benchmark::State& state) { plot(state, kSmall, 0.0); }

} // namespace

BENCHMARK(BM_DenseMap_Upright)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseMap_Turned37)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaOf5000Vertices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_5000SmallAreas)->Unit(benchmark::kMillisecond);
