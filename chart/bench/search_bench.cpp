// The object information at the cursor: xp_search_objects with flags 13
// (points, lines, areas) on a map of 20,000 landmark points, 30 of them in
// the cursor's 19 x 19-pixel square, under a land area of 50,000 vertices
// with 20 holes; and the details box's fill of a 100-slot group in each of
// the five languages.
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "chart/plot/pl_layer.h"
#include "chart/popup/obj_info.h"
#include "chart/xp/xp_info.h"
#include "chart/xp/xp_mlang.h"
#include "platform/cfapi.h"
#include "platform/ktx_task.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/chartwriter/class_attributes.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

namespace {

// Times two steps behind the object information box: finding the objects at a position and laying
// out one found group. The search part writes a generated chart into a sandbox, opens it in a
// chart slot and prepares the global map context, all once and outside the timed loop. The details
// part needs none of that; it fills a hand-made entry under the language given as the benchmark's
// argument.
constexpr uint32_t kSide = 4096;
constexpr int32_t kX0 = 1000000;
constexpr int32_t kY0 = 4000000;
constexpr int32_t kStored = 1024;
constexpr int kCentre = 2048;
constexpr ChartSlot kSlot = 7;
constexpr int kPoints = 20000;
constexpr int kInSquare = 30;

// Stored pixels to metres from the map's origin: metres(2048, 1000000) is 1000000 + 2048 * 1024 =
// 3097152.
int32_t metres(int stored, int32_t origin) { return origin + stored * kStored; }

chartwriter::LayerItem layerOf(uint8_t code, std::vector<chartwriter::FeaturePlan> features)
{
    chartwriter::LayerPlan layer;
    layer.code = code;
    for (auto& f : features) {
        layer.features.push_back(chartwriter::Item(f));
    }
    return chartwriter::Item(layer);
}

class Search {
public:
    Search()
    {
        char pattern[] = "/tmp/k5-bench-search-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/QUILLARE/CHARTS");
        Create_KTX_Semaphore(KTX_SEM_PLTK_SEM, "PLTK_SEM", 1);
        pltChartDetails = PL_DETAILS_FULL;
        const uint8_t landmark = chartwriter::WriterClassCode("LNDMRK");
        std::vector<chartwriter::FeaturePlan> points;
        // The fixed seed gives the same points in each run, so timings stay comparable.
        std::mt19937 random(5);
        for (int i = 0; i < kPoints; ++i) {
            chartwriter::FeaturePlan p;
            p.type = chartwriter::kPoint;
            p.code = landmark;
            // 30 in the square, the others spread over the view and beyond.
            const bool near = i < kInSquare;
            // Near points fall within -6..6 of the centre, well inside the square's 9 pixels to
            // each side; the others within -600..599.
            const int dx = near ? static_cast<int>(random() % 13) - 6 : static_cast<int>(random() % 1200) - 600;
            const int dy = near ? static_cast<int>(random() % 13) - 6 : static_cast<int>(random() % 1200) - 600;
            // A far point that lands in the square on both axes is moved 20 to the right: dx -9
            // becomes 11 and dx 9 becomes 29, both outside. This keeps the number in the square at
            // exactly kInSquare.
            const bool tooClose = !near && std::abs(dx) <= 9 && std::abs(dy) <= 9;
            p.x = metres(kCentre + dx + (tooClose ? 20 : 0), kX0);
            p.y = metres(kCentre + dy, kY0);
            points.push_back(p);
        }
        chartwriter::FeaturePlan land;
        land.type = chartwriter::kArea;
        land.code = chartwriter::WriterClassCode("LNDARE");
        std::vector<std::pair<int, int>> all = chartwriter::StarRing(kCentre, kCentre, 1500, 50000);
        land.segments.push_back(chartwriter::Segment(all));
        for (int h = 0; h < 20; ++h) {
            // The holes form a row 600 pixels from the cursor in y, with x from 1048 to 2948, each
            // 40 wide with a gap of 60. None of them contains the cursor.
            const int x = kCentre - 1000 + 100 * h, y = kCentre + 600;
            // The first corner is repeated at the end to close the ring.
            land.segments.push_back(chartwriter::Segment({{x, y}, {x + 40, y}, {x + 40, y + 40}, {x, y + 40}, {x, y}}));
        }
        chartwriter::SetBox(all, &land);
        chartwriter::MapPlan map =
            chartwriter::Map(kX0, kY0, kX0 + int32_t{kSide} * kStored, kY0 + int32_t{kSide} * kStored, kSide, kSide);
        map.layers = {layerOf(64, points), layerOf(150, {land})};
        chartwriter::ChartPlan plan;
        plan.maps = {map};
        const std::string path = "/mnt/UPDATE/QUILLARE/CHARTS/SEARCH.qx2";
        // The file is written under the sandbox root, while po_open below gets the path without
        // it; K5_ROOT, set above, names that root.
        chartwriter::WriteFile(root_ + path, chartwriter::BuildChart(plan));
        ChInfo[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        auto directory = std::make_unique<MapDirectory>();
        ch2_ClearMapDirectory(directory.get());
        int32_t count = 0;
        ch2_LoadMapDirectory(kSlot, directory.get(), &count);
        // The search call takes no context argument, so the map is set up in this global one.
        MapContext* context = &QX2MapContext;
        ctk2r_InitMapContext(context, 240, 320);
        ch2_SetMapHeader(context, &directory->maps[0]);
        ch2_CalcMapZoom(context, 14, 240, 320);
        const ChPixel centre = {int32_t{kCentre} << CH2_STORED_PIXEL_SHIFT, int32_t{kCentre} << CH2_STORED_PIXEL_SHIFT};
        int32_t centred = 0;
        ch2_CalcMapView(context, &centre, 0, &centred);
        ch2_CalcChartView(context);
        ch2_SetAllLayersOn(context);
        // Must follow ch2_SetAllLayersOn, which would otherwise switch layer 78 on again; the
        // layers are counted after both.
        ch2_SetLayerOff(context, 78);
        ch2_CountLayers(context);
    }

    ~Search()
    {
        // Both handles on the chart file are closed before the sandbox that holds it is removed.
        po_close(ChInfo[kSlot]);
        po_close(drch_cfFile[kSlot]);
        sandbox_Remove(root_);
    }

private:
    std::string root_;
};

Search& search()
{
    // Built on the first call, so a run of the details benchmark alone never writes the map.
    static Search instance;
    return instance;
}

void BM_SearchObjects13(benchmark::State& state)
{
    // Called before the loop to keep the building of the map out of the timing.
    search();
    const int32_t x = metres(kCentre, kX0), y = metres(kCentre, kY0);
    metPos = NvMeterPos{x, y};
    for (auto _ : state) {
        xp_search_objects(&ObjectInfoListCtx, x, y, XP_SEARCH_POPUP);
        benchmark::DoNotOptimize(ObjectInfoListCtx.count);
    }
    // The count left by the last pass; it shows whether the search still finds the same objects.
    state.counters["objects"] = ObjectInfoListCtx.count;
}

// A buoy with its light and topmark and 94 attribute slots more.
void BM_DetailsFill100Slots(benchmark::State& state)
{
    xp_SetLanguage(static_cast<int32_t>(state.range(0)));
    ObjectInfoEntry entry = {};
    const uint16_t classes[] = {14, 71, 143};
    const uint16_t attributes[] = {72, 2, 101, 128, 142, 135, 75, 151};
    for (int slot = 0; slot < XP_ENTRY_SLOTS; ++slot) {
        // Slots 0, 33 and 66 are objects; slot 99 also divides by 33 but gives 3, past the end of
        // classes, so it is an attribute.
        const bool object = slot % 33 == 0 && slot / 33 < 3;
        entry.kinds[slot] = object ? XP_SLOT_OBJECT : XP_SLOT_ATTRIBUTE;
        entry.codes[slot] = object ? classes[slot / 33] : attributes[slot % 8];
        entry.values[slot].type = entry.codes[slot] == 72 ? XP_VALUE_LIST : XP_VALUE_ENUM;
        // Attribute 72 is the list case, first met at slot 8. The other slots cycle through the
        // values 1 to 3: slot 1 gets 2, slot 2 gets 3, slot 3 gets 1.
        entry.values[slot].word = entry.codes[slot] == 72 ? 2 : 1 + slot % 3;
        entry.values[slot].data[0] = 3;
        entry.values[slot].data[1] = 1;
    }
    entry.count = XP_ENTRY_SLOTS;
    int32_t columns = 0, rows = 0;
    for (auto _ : state) {
        Details_Fill(&entry, &columns, &rows);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    // The language outlives this function, so it is put back for whatever runs next.
    xp_SetLanguage(XP_LANG_ENGLISH);
}

} // namespace

BENCHMARK(BM_SearchObjects13)->Unit(benchmark::kMillisecond);
// DenseRange includes both ends: five runs, languages 0 to 4.
BENCHMARK(BM_DetailsFill100Slots)->DenseRange(0, 4)->ArgName("language")->Unit(benchmark::kMicrosecond);
