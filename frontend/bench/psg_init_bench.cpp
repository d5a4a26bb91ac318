// The port-services guide for a resort whose port-guide companion lists
// 600 objects of class 214 within its square (codes 1-61 in turn) and
// whose service tree offers six sub-services in two groups: time per
// Init_PSG3_Info, the part of opening the guide that reads the site's tree
// and objects, and per psg_OpenRIDUDAMenu, the whole opening (header, bar,
// port list and that data) with the guide's windows closed again between
// runs.
#include "frontend/bench/bench_chart.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_windows.h"
#include "frontend/features/fe_spot.h"
#include "frontend/psg/psg_internal.h"

#include "chart/cfa.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "chart/ch2_choose.h"
#include "marine/bp.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Guide, a static shared through guideDb(), writes two files: a chart with the services directory
// from directory(), and a companion with the objects from guide(). They are joined by number, as
// the ids in the directory's object list are the uniqid values of the companion's points. The
// constructor opens both, loads the companion's map directory and the services directory, then
// selects the site through the global PortInfo. Both benchmarks work on the one front-end record,
// and BM_OpenGuide also needs the graphic items built.
constexpr int32_t kChart = 2;
// The slot tables are laid out by family, CHA_CHARTS slots to each, so the companion sits at the
// same offset in its family as the chart has in the first.
constexpr int32_t kGuideSlot = CHA_FAMILY_PORT_GUIDE * CHA_CHARTS + kChart;
constexpr int kObjects = 600;
constexpr uint8_t kPortGuideLayer = 188;
constexpr uint16_t kResort = 49;
constexpr int32_t kX = fe_bench::kXMin + 50000, kY = fe_bench::kYMin + 50000;

chartwriter::BluePagesPlan directory()
{
    chartwriter::BluePagesPlan plan;
    plan.languages = {{1, "English", {"Objects", "Repair", "Diesel", "Sail", "Utilities", "Laundry", "Water",
                                      "Showers", "Garbage"}}};
    plan.modes = {{1, 74, {{1, std::vector<uint8_t>(72, 0x5A)}}}};
    plan.storage = chartwriter::BpStorage::kChart;
    // The second number of a group or item is a text's place in the list above, counted from 1,
    // and an item's third is its group, 0 for none. So {0, 3, 1} is Diesel under Repair and {0, 8,
    // 2} is Showers under Utilities.
    plan.groups = {{0, 2, 0}, {0, 5, 0}};
    plan.items = {{0, 1, 0}, {0, 3, 1}, {0, 4, 1}, {0, 6, 2}, {0, 7, 2}, {0, 8, 2}, {0, 9, 2}};
    plan.itemData = {{BP_DATA_OBJECTS, 1}};
    plan.externalNames = {"GUIDE.psg"};
    chartwriter::BpObjectGroupPlan list;
    list.code = 214;
    for (int i = 0; i < kObjects; ++i) {
        // Ids 1000 to 1599, which must stay equal to the uniqid values given in guide().
        list.objects.emplace_back(1, 1000 + i);
    }
    plan.objectLists = {{list}};
    chartwriter::BpSitePlan site;
    site.name = "Resort";
    site.x = kX;
    site.y = kY;
    site.siteType = kResort;
    // The numbers refer to the seven items, counted from 1. Only the first service has an index as
    // well, 0, for the object list; the other six just fill the tree.
    site.services = {{1, 0}, {2}, {3}, {4}, {5}, {6}, {7}};
    plan.sites = {site};
    return plan;
}

chartwriter::ChartPlan guide()
{
    chartwriter::ChartPlan plan =
        chartwriter::CompanionChart(chartwriter::kClassPortGuide, kX - 100000, kY - 100000, kX + 100000, kY + 100000);
    // A reference into plan, so the changes below reach the chart that is returned.
    chartwriter::LayerPlan& layer = *plan.maps[0].layers[0].layer;
    layer.code = kPortGuideLayer;
    // Drops the features the helper supplied, leaving only the 600 points added here.
    layer.features.clear();
    for (int i = 0; i < kObjects; ++i) {
        chartwriter::FeaturePlan point;
        point.type = chartwriter::kPoint;
        point.code = chartwriter::kClassPortGuide;
        // The points form a grid of 50 to a row and 12 rows, 10 units apart: point 123 lies at
        // +230, +20 and the last at +490, +110, well inside the companion's square.
        point.x = kX + 10 * (i % 50);
        point.y = kY + 10 * (i / 50);
        // catser runs from 1 to 61 and starts again: point 60 gets 61 and point 61 gets 1. With
        // 600 points, codes 1 to 51 occur ten times and the rest nine.
        point.named = {{"uniqid", std::to_string(1000 + i)}, {"catser", std::to_string(1 + i % 61)}};
        layer.features.push_back(chartwriter::Item(point));
    }
    return plan;
}

class Guide {
public:
    Guide()
    {
        char pattern[] = "/tmp/k5-bench-psg-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        fe_bench::startUp();
        cfa_Init();
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/PSG");
        const std::string chart = "/mnt/UPDATE/PSG/GUIDE.qx2", companion = "/mnt/UPDATE/PSG/GUIDE.psg";
        chartwriter::BluePagesLayout layout;
        chartwriter::WriteFile(root_ + chart,
                               chartwriter::BuildBluePagesFile(directory(), chartwriter::ChartPlan{}, &layout));
        chartwriter::WriteFile(root_ + companion, chartwriter::BuildChart(guide()));
        // Each slot opens its file twice, once for each table, so the destructor has four
        // descriptors to close.
        for (int32_t slot : {kChart, kGuideSlot}) {
            const std::string& path = slot == kChart ? chart : companion;
            ChInfo[slot] = po_open(path.c_str(), O_RDONLY, 0);
            drch_cfFile[slot] = po_open(path.c_str(), O_RDONLY, 0);
        }
        NumOfLoadedCharts = kChart;
        std::snprintf(ChartNames[kChart], sizeof ChartNames[kChart], "GUIDE");
        // Only the companion needs its map directory here, as the objects are in its maps; the
        // chart is built from an empty plan.
        cdt_loadMapDir(kGuideSlot);
        db_ = fe_GetFrontendDB();
        *db_ = FrontEndDBase{};
        // Follows the clearing of the record, which would undo it.
        db_->settings = KTXPage_ConstPageID;
        CACHE_Reset();
        fe_InitBluePages(db_, kChart);
        PortInfo = PsgPortInfo{};
        // Selects the resort, the only site in the directory.
        PortInfo.code = 1;
    }
    // Runs at program exit; the slots are closed and marked so before their files are removed.
    ~Guide()
    {
        for (int32_t slot : {kChart, kGuideSlot}) {
            po_close(ChInfo[slot]);
            po_close(drch_cfFile[slot]);
            ChInfo[slot] = drch_cfFile[slot] = CHA_CLOSED;
        }
        sandbox_Remove(root_);
    }
    FrontEndDBase* db() const { return db_; }

private:
    std::string root_;
    FrontEndDBase* db_ = nullptr;
};

// One sandbox for both benchmarks.
FrontEndDBase* guideDb()
{
    static Guide instance;
    return instance.db();
}

void BM_GuideStartUpData(benchmark::State& state)
{
    FrontEndDBase* db = guideDb();
    KtxStatus result = KTX_SUCCESS;
    for (auto _ : state) {
        result = Init_PSG3_Info(db);
    }
    int present = 0;
    // Adds up the flags left by the last run, which gives the number of codes as long as a flag is
    // 0 or 1. The objects carry 61 different codes.
    for (uint8_t flag : CatserPresence) {
        present += flag;
    }
    state.counters["codes present"] = present;
    state.counters["ok"] = result == KTX_SUCCESS ? 1 : 0;
}
BENCHMARK(BM_GuideStartUpData)->Unit(benchmark::kMillisecond);

void BM_OpenGuide(benchmark::State& state)
{
    FrontEndDBase* db = guideDb();
    // Built once, however often the library calls this function, and after guideDb() has set up
    // the sandbox. The kept result lets every later call skip with the same error if the build
    // failed.
    static const bool windows = fe_InitializeGraphicItems() == KTX_SUCCESS;
    // One icon with the resort's code and position, chosen as item 0, stands in for the user's
    // pick on the chart.
    db->portIcons[0].count = 1;
    db->portIcons[0].icons[0] = {1, kX, kY};
    db->selectedItem = 0;
    if (!windows) {
        state.SkipWithError("the windows were not built");
        return;
    }
    KtxStatus result = KTX_SUCCESS;
    for (auto _ : state) {
        // Set again before each opening, so that every run starts from the same request whatever
        // the last one changed.
        db->spotSearchKind = FE_SPOT_ICONS_1;
        db->optEvent.dialogId = psg::kDialogBar;
        result = psg_OpenRIDUDAMenu(db, &db->optEvent);
        // Closing the windows is left out of the time, but must happen so that the next run opens
        // them anew.
        state.PauseTiming();
        for (WD* window : {&PSG3PortInfoWD, &PSG3MenuWD, &PSG3PortWD, &ScrlBarWD}) {
            psg::closeIfShown(window);
        }
        state.ResumeTiming();
    }
    state.counters["ok"] = result == KTX_SUCCESS ? 1 : 0;
    // Counted after the loop, from the service types as the last opening and closing left them.
    state.counters["listable types"] = static_cast<double>(
        std::count_if(std::begin(Services_buff), std::end(Services_buff),
                      [](const PsgServiceType& type) { return type.state == PSG_TYPE_LISTABLE; }));
}
BENCHMARK(BM_OpenGuide)->Unit(benchmark::kMillisecond);

} // namespace
