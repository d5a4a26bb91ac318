// Plotting a dense map on the 1024 x 1024 chart area: 40 layers of 20,000
// areas, 10,000 lines and 2,000 points (about a million vertices, all in
// the 512 x 512 view), upright and turned by 37 degrees, with the time per
// picture and the longest single layer (how long a newer request waits for
// the draw task to look at its queue). Also one area of 5,000 vertices, the
// polygon table's limit, covering the view, and 5,000 small areas. Beside
// each picture, in the same run, two baselines of solid word fills:
//   ratio            the picture over fills of the pixels the picture covers:
//                    for each layer the mask pixels of its area fills (every
//                    fill of every area, inside the clip box) and the pixels
//                    its lines, borders, symbols and texts change (each
//                    once a layer), counted in a pass of their own;
//   view_fill_ratio  the picture over one fill of the whole 512 x 512 view
//                    a layer.
// same_as_before is 1 while the picture is byte for byte the one drawn
// before the graphics routines were made span- and word-wise (its digest
// below).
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
#include <bit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// While the pixels are counted, each polygon fill counts the mask pixels it
// would paint and paints a scratch surface instead (the bench links with
// --wrap on gr_PolyFillDraw), so that what a layer changes in the picture
// is its lines, borders, symbols and texts.
namespace coverage {
bool counting = false;
uint64_t areaPixels = 0;
std::vector<uint32_t> scratch;

uint64_t maskPixels(const PolyFillContext* mask, const GrContext* ctx)
{
    if (mask->dirtyLeft < 0 && mask->dirtyRight < 0) {
        return 0;
    }
    const int32_t firstRow = std::max({mask->boxTop - mask->dirtyTop, ctx->clipTop, 0});
    const int32_t lastRow =
        std::min({mask->boxTop - mask->dirtyBottom, ctx->clipBottom, mask->height - 1, ctx->height - 1});
    const int32_t left = std::max(ctx->clipLeft, 0);
    const int32_t right = std::min({ctx->clipRight, ctx->width - 1, mask->wordsPerRow * 32 - 1});
    uint64_t n = 0;
    for (int32_t row = firstRow; row <= lastRow && left <= right; ++row) {
        const uint32_t* bits = mask->bits + static_cast<int64_t>(row) * mask->wordsPerRow;
        for (int32_t k = left >> 5; k <= right >> 5; ++k) {
            uint32_t word = bits[k];
            if (k == left >> 5) {
                word &= ~uint32_t{0} << (left & 31);
            }
            if (k == right >> 5 && (right & 31) != 31) {
                word &= (uint32_t{1} << ((right & 31) + 1)) - 1;
            }
            n += static_cast<uint64_t>(std::popcount(word));
        }
    }
    return n;
}
} // namespace coverage

extern "C" KtxStatus __real__Z15gr_PolyFillDrawP15PolyFillContextP9GrContextt(PolyFillContext*, GrContext*,
                                                                             uint16_t);
extern "C" KtxStatus __wrap__Z15gr_PolyFillDrawP15PolyFillContextP9GrContextt(PolyFillContext* mask, GrContext* ctx,
                                                                             uint16_t colour)
{
    if (!coverage::counting) {
        return __real__Z15gr_PolyFillDrawP15PolyFillContextP9GrContextt(mask, ctx, colour);
    }
    coverage::areaPixels += coverage::maskPixels(mask, ctx);
    coverage::scratch.resize(static_cast<size_t>(ctx->wordsPerRow) * static_cast<size_t>(ctx->height));
    GrContext scratch = *ctx;
    scratch.pixels = coverage::scratch.data();
    const KtxStatus result = __real__Z15gr_PolyFillDrawP15PolyFillContextP9GrContextt(mask, &scratch, colour);
    scratch.pixels = ctx->pixels;
    *ctx = scratch;
    return result;
}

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
    // of layers. `before` and `after` (when given) run around each layer.
    double Draw(ChartSlot slot, double degrees, MapContext* context, int* layers,
                const std::function<void(int)>& before = {}, const std::function<void(int)>& after = {})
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
            if (before) {
                before(*layers);
            }
            const auto start = std::chrono::steady_clock::now();
            const KtxStatus result = plt_DrawLayer(context, &resources, &settings_, first, &state);
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (result == CH2_NO_MORE_LAYERS || ktx_IsFatal(result)) {
                break;
            }
            if (after) {
                after(*layers);
            }
            ++*layers;
        }
        return longest;
    }

    // The pixels each layer of the picture covers (see the top).
    std::vector<uint64_t> Cover(ChartSlot slot, double degrees, MapContext* context)
    {
        constexpr uint16_t kPapers[2] = {0xFFFF, 0x0000};
        const size_t pixels = window_.areaPixels.size() * 2;
        std::vector<std::vector<bool>> changed;
        std::vector<uint64_t> covered;
        coverage::counting = true;
        for (int pass = 0; pass < 2; ++pass) {
            const uint16_t paper = kPapers[pass];
            int layers = 0;
            Draw(slot, degrees, context, &layers, [&](int) {
                window_.Clear(paper);
                coverage::areaPixels = 0;
            }, [&](int layer) {
                if (pass == 0) {
                    changed.emplace_back(pixels);
                    covered.push_back(coverage::areaPixels);
                }
                std::vector<bool>& seen = changed[static_cast<size_t>(layer)];
                for (size_t i = 0; i < pixels; ++i) {
                    const uint16_t pixel = static_cast<uint16_t>(window_.areaPixels[i / 2] >> (i % 2 * 16));
                    if (pixel != paper && !seen[i]) {
                        seen[i] = true;
                        ++covered[static_cast<size_t>(layer)];
                    }
                }
            });
        }
        coverage::counting = false;
        return covered;
    }

    // The other baseline: each layer solid word fills of as many pixels as
    // it covers, row after row of the view.
    void CoveredBaseline(const std::vector<uint64_t>& covered)
    {
        const int32_t rowWords = plotting::kArea / 2;
        uint32_t* view = window_.areaPixels.data() + static_cast<size_t>(kViewTop) * rowWords + kViewLeft / 2;
        for (size_t layer = 0; layer < covered.size(); ++layer) {
            const uint32_t both = static_cast<uint32_t>(layer) * 0x00010001u;
            uint64_t words = covered[layer] / 2;
            for (int32_t row = 0; words > 0; row = (row + 1) % plotting::kView) {
                const uint64_t n = std::min<uint64_t>(words, plotting::kView / 2);
                std::fill(view + row * rowWords, view + row * rowWords + n, both);
                words -= n;
            }
            benchmark::ClobberMemory();
        }
    }

    // FNV-1a of the chart area's pixels.
    uint64_t Digest() const
    {
        uint64_t h = 14695981039346656037ull;
        for (const uint32_t word : window_.areaPixels) {
            for (int i = 0; i < 4; ++i) {
                h = (h ^ ((word >> (8 * i)) & 0xFFu)) * 1099511628211ull;
            }
        }
        return h;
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

// The pictures' digests before the graphics routines were made span- and
// word-wise, by chart and angle.
const std::map<std::pair<int, double>, uint64_t>& picturesBefore()
{
    static const std::map<std::pair<int, double>, uint64_t> digests = {
        {{kDense, 0.0}, 6345446935076550316ull},
        {{kDense, 37.0}, 11170395735627641186ull},
        {{kLimit, 0.0}, 8400361209593237181ull},
        {{kSmall, 0.0}, 11197748477278047397ull},
    };
    return digests;
}

void plot(benchmark::State& state, ChartSlot slot, double degrees)
{
    constexpr int kBaselinePasses = 4;
    auto context = std::make_unique<MapContext>();
    const std::vector<uint64_t> covered = plotter().Cover(slot, degrees, context.get());
    uint64_t coveredPixels = 0;
    for (const uint64_t n : covered) {
        coveredPixels += n;
    }
    double longest = 0, picture = 0, viewBaseline = 0, coveredBaseline = 0;
    int layers = 0;
    uint64_t digest = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        longest = std::max(longest, plotter().Draw(slot, degrees, context.get(), &layers));
        const double drawn = threadSeconds();
        picture += drawn - start;
        if (digest == 0) {
            digest = plotter().Digest();
        }
        const double filled = threadSeconds();
        for (int pass = 0; pass < kBaselinePasses; ++pass) {
            plotter().Baseline(layers);
        }
        const double viewFilled = threadSeconds();
        for (int pass = 0; pass < kBaselinePasses; ++pass) {
            plotter().CoveredBaseline(covered);
        }
        viewBaseline += (viewFilled - filled) / kBaselinePasses;
        coveredBaseline += (threadSeconds() - viewFilled) / kBaselinePasses;
    }
    const double n = static_cast<double>(state.iterations());
    const uint64_t before = picturesBefore().at({slot, degrees});
    state.counters["longest_layer_ms"] = longest * 1000;
    state.counters["layers"] = layers;
    state.counters["picture_cpu_ms"] = picture / n * 1000;
    state.counters["covered_Mpixels"] = static_cast<double>(coveredPixels) * 1e-6;
    state.counters["covered_fill_cpu_ms"] = coveredBaseline / n * 1000;
    state.counters["ratio"] = coveredBaseline > 0 ? picture / coveredBaseline : 0;
    state.counters["view_fill_cpu_ms"] = viewBaseline / n * 1000;
    state.counters["view_fill_ratio"] = viewBaseline > 0 ? picture / viewBaseline : 0;
    state.counters["same_as_before"] = digest == before ? 1 : 0;
    if (digest != before) {
        state.SetLabel("picture digest " + std::to_string(digest));
    }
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
