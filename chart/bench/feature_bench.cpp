// Walking every feature of a large map through its coordinate streams: a
// layer of 10,000 lines of 100 vertices (a million vertices, 1.3 MB), at
// zoom 14 (every vertex put) and zoom 17 (most vertices dropped as they
// fall on the pixel put last). Choosing the map for a point and the view
// for two points over a directory of 3000 maps.
#include "chart/ch2_choose.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_math.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

namespace {

// Times two kinds of work on charts built once by charts(). walkFeatures opens a context on the
// feature map and reads layers, features and vertex buffers in three nested loops, counting what
// comes out. The choosing benchmarks use the map directory that the Charts constructor loaded from
// the second slot, so loading it is not in their times. All of them fetch the charts before their
// timed loop, which keeps building and opening out of the results.
constexpr ChartSlot kFeatureSlot = 2;
constexpr ChartSlot kDirectorySlot = 3;
constexpr int kLines = 10000;
constexpr int kVertices = 100;
constexpr int kMaps = CH2_MAX_MAPS;
constexpr uint32_t kSide = 4096;          // stored pixels of the feature map
constexpr int32_t kX0 = 1000000;
constexpr int32_t kY0 = 4000000;
constexpr int32_t kStored = 1024;         // metres a stored pixel

void openSlot(ChartSlot slot, const std::string& path)
{
    ChInfo[slot] = po_open(path.c_str(), O_RDONLY, 0);
    drch_cfFile[slot] = po_open(path.c_str(), O_RDONLY, 0);
}

// Builds one map with one layer, whose lines are random walks of 100 vertices each.
chartwriter::ChartPlan featureChart()
{
    // The fixed seed makes each run with the same standard library build the same lines, so that
    // timings can be compared.
    std::mt19937 random(1);
    std::uniform_int_distribution<int> step(-3, 3);
    chartwriter::LayerPlan layer;
    layer.code = 5;
    for (int i = 0; i < kLines; ++i) {
        std::vector<std::pair<int, int>> points = {{200 + (i % 100) * 36, 200 + (i / 100) * 36}};
        for (int v = 1; v < kVertices; ++v) {
            const auto [x, y] = points.back();
            int dx = step(random);
            const int dy = step(random);
            // A step of 0, 0 would repeat the vertex before it. It becomes 1, 0, so each vertex
            // differs from the one before.
            if (dx == 0 && dy == 0) {
                dx = 1;
            }
            points.push_back({x + dx, y + dy});
        }
        chartwriter::FeaturePlan line;
        line.type = chartwriter::kLine;
        line.code = 29;
        line.box[0] = static_cast<uint16_t>(points[0].first - 400);
        line.box[1] = static_cast<uint16_t>(points[0].second - 400);
        line.box[2] = static_cast<uint16_t>(points[0].first + 400);
        line.box[3] = static_cast<uint16_t>(points[0].second + 400);
        line.segments.push_back(chartwriter::Segment(points));
        layer.features.push_back(chartwriter::Item(line));
    }
    // kSide is unsigned, so without the casts the products and sums would be unsigned too. The map
    // is 4096 * 1024 = 4,194,304 m on each side.
    chartwriter::MapPlan map = chartwriter::Map(kX0, kY0, kX0 + int32_t{kSide} * kStored,
                                                kY0 + int32_t{kSide} * kStored, kSide, kSide);
    map.layers = {chartwriter::Item(layer)};
    chartwriter::ChartPlan plan;
    plan.maps = {map};
    return plan;
}

chartwriter::ChartPlan directoryChart()
{
    chartwriter::ChartPlan plan;
    // A grid of 60 x 50 maps of 100 km with a few large ones over them.
    for (int i = 0; i < kMaps; ++i) {
        // Every hundredth map is 4000 km wide, 30 of the 3000, beginning with map 0. The others
        // are 100 km wide at a spacing of 80 km, so neighbours overlap by 20 km. Map 61 lies in
        // column 1, row 1, with its corner at 80,000 and kY0 + 80,000.
        const int32_t side = i % 100 == 0 ? 4000000 : 100000;
        const int32_t x = (i % 60) * 80000;
        const int32_t y = kY0 + (i / 60) * 80000;
        plan.maps.push_back(chartwriter::Map(x, y, x + side, y + side, 4096, 4096));
    }
    return plan;
}

class Charts {
public:
    // The sandbox and K5_ROOT come first, since openSlot passes paths without the sandbox root.
    // The directory is loaded last, as its chart has to be open by then.
    Charts()
    {
        char pattern[] = "/tmp/k5-bench-features-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/QUILLARE/CHARTS");
        const std::string features = "/mnt/UPDATE/QUILLARE/CHARTS/FEATURES.qx2";
        const std::vector<uint8_t> bytes = chartwriter::BuildChart(featureChart());
        // Only the feature chart's size is kept, so file_MB does not include the directory chart.
        size_ = bytes.size();
        chartwriter::WriteFile(root_ + features, bytes);
        openSlot(kFeatureSlot, features);
        const std::string maps = "/mnt/UPDATE/QUILLARE/CHARTS/MAPS.qx2";
        chartwriter::WriteFile(root_ + maps, chartwriter::BuildChart(directoryChart()));
        openSlot(kDirectorySlot, maps);
        directory_ = std::make_unique<MapDirectory>();
        ch2_ClearMapDirectory(directory_.get());
        int32_t count = 0;
        ch2_LoadMapDirectory(kDirectorySlot, directory_.get(), &count);
    }

    // Both handles of both slots are closed before their files are removed with the sandbox.
    ~Charts()
    {
        for (ChartSlot slot : {kFeatureSlot, kDirectorySlot}) {
            po_close(ChInfo[slot]);
            po_close(drch_cfFile[slot]);
        }
        sandbox_Remove(root_);
    }

    size_t size() const { return size_; }
    // The directory stays owned by this object; callers must not free it.
    const MapDirectory* directory() const { return directory_.get(); }

private:
    std::string root_;
    size_t size_ = 0;
    std::unique_ptr<MapDirectory> directory_;
};

// Built on the first call and kept until exit, so the benchmarks share the same two files.
Charts& charts()
{
    static Charts instance;
    return instance;
}

// A context on the feature map at the zoom, the view over its middle.
void openContext(MapContext* context, int32_t zoom)
{
    // This directory is of the feature chart and lasts only for this call; the one kept in Charts
    // belongs to the other slot.
    auto directory = std::make_unique<MapDirectory>();
    ch2_ClearMapDirectory(directory.get());
    int32_t count = 0;
    ch2_LoadMapDirectory(kFeatureSlot, directory.get(), &count);
    ctk2r_InitMapContext(context, 240, 320);
    ch2_SetMapHeader(context, &directory->maps[0]);
    ch2_CalcMapZoom(context, zoom, 240, 320);
    // 2048 is half of the map's 4096 stored pixels, shifted into the finer units the view works
    // in.
    const ChPixel centre = {int32_t{2048} << CH2_STORED_PIXEL_SHIFT, int32_t{2048} << CH2_STORED_PIXEL_SHIFT};
    int32_t centred = 0;
    ch2_CalcMapView(context, &centre, 0, &centred);
    ch2_CalcChartView(context);
}

// The context is prepared once outside the timed loop, so a pass measures only the reading of
// layers, features and coordinates.
void walkFeatures(benchmark::State& state, int32_t zoom)
{
    charts();
    auto context = std::make_unique<MapContext>();
    openContext(context.get(), zoom);
    uint64_t points = 0;
    uint64_t features = 0;
    for (auto _ : state) {
        LayerInfo layer = {};
        // The last argument is 1 to begin with the map's first layer and 0 below to go on to the
        // next.
        KtxStatus result = ch2_GetLayer(context.get(), &layer, 1);
        while (result == KTX_SUCCESS) {
            FeatureInfo feature = {};
            // Set once for each layer. The same feature is then handed back on each call, so its
            // state carries the walk forward.
            feature.newRecord = 1;
            while (ch2_GetFeature(context.get(), &layer, &feature, 0) == KTX_SUCCESS) {
                ++features;
                // Declared inside the feature loop so that each feature starts with a cleared
                // vector state, which is then kept from buffer to buffer.
                VectorState vector = {};
                VectorBuffer buffer = {};
                // A feature may need several buffers. The end shows in the layer's state, not in
                // the vector's, and is tested after each read, so the last buffer is counted too.
                do {
                    ch2_GetVector(context.get(), &layer, &feature, &vector, &buffer);
                    // The buffer counts single coordinates, two to a point: a count of 200 adds
                    // 100 points.
                    points += static_cast<uint64_t>(buffer.count / 2);
                } while (layer.state != CH2_STATE_COORDINATES_READ);
            }
            result = ch2_GetLayer(context.get(), &layer, 0);
        }
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters["features"] = static_cast<double>(features) / passes;
    state.counters["points_put"] = static_cast<double>(points) / passes;
    // Features and points are averages per pass, but this is a rate: the total of 1,000,000
    // vertices times the passes, divided by the run's time.
    state.counters["vertices"] = benchmark::Counter(static_cast<double>(kLines) * kVertices * passes,
                                                    benchmark::Counter::kIsRate);
    state.counters["file_MB"] = static_cast<double>(charts().size()) / 1e6;
}

void BM_WalkMillionVertices_Zoom14(benchmark::State& state) { walkFeatures(state, 14); }
void BM_WalkMillionVertices_Zoom17(benchmark::State& state) { walkFeatures(state, 17); }

void BM_ChooseTheMap3000(benchmark::State& state)
{
    const MapDirectory* directory = charts().directory();
    // The point is the corner of map 25 * 60 + 25 = 1525 and also lies in the overlap with its
    // neighbours to the left and below, so several maps compete for it.
    const NvMeterPos point = {2000000, kY0 + 2000000};
    // Map 1 is one of the ordinary 100 km maps, while map 0 is one of the large ones, so the range
    // is derived from the common size.
    const double range = ch2_Single(directory->maps[1].groundWidthZoom0 / CH2_RANGE_UNIT) * 65536;
    for (auto _ : state) {
        // Both results are reset in each pass, so no pass sees the choice of the one before.
        int32_t index = -1;
        double chosen = 0.0;
        benchmark::DoNotOptimize(ch2_ChooseTheMap(directory, &point, 1, range, 1, 14, &index, &chosen));
        benchmark::DoNotOptimize(index);
    }
    state.counters["maps"] = directory->count;
}

void BM_ChooseView3000(benchmark::State& state)
{
    const MapDirectory* directory = charts().directory();
    // The points are 30 km apart on both axes and both lie within map 1525, which spans x from
    // 2,000,000 to 2,100,000, so one ordinary map can hold the pair.
    const NvMeterPos points[] = {{2000000, kY0 + 2000000}, {2030000, kY0 + 2030000}};
    const double range = ch2_Single(directory->maps[1].groundWidthZoom0 / CH2_RANGE_UNIT) * 65536;
    auto context = std::make_unique<MapContext>();
    for (auto _ : state) {
        // The context is set up again in each pass because choosing a view changes it; the time of
        // this is included in the result.
        ctk2r_InitMapContext(context.get(), 240, 320);
        int32_t centred = 0;
        benchmark::DoNotOptimize(ctk2r_ChooseView(context.get(), directory, points, 2, range, 1, 1, &centred));
    }
    state.counters["maps"] = directory->count;
}

} // namespace

BENCHMARK(BM_WalkMillionVertices_Zoom14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkMillionVertices_Zoom17)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseTheMap3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChooseView3000)->Unit(benchmark::kMicrosecond);
