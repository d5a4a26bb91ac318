// The marine port stage of the draw-all over one chart whose port-services
// directory holds 20,000 ports spread over 200 km x 200 km (each with a
// display flag shown at every range): 1,000 stages, each with the cursor
// and the view at a random place of the chart, the 30 closest ports looked
// up, the visible ones drawn with their icons into the on-screen list.
// Milliseconds for the 1,000 stages and microseconds for one.
#include "chart/cdt_stage.h"
#include "chart/ch2_choose.h"
#include "chart/ch2_view.h"
#include "chart/cfa.h"
#include "chart/cha.h"
#include "chart/plot/tests/plot_window.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "marine/bp.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <chrono>
#include <random>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Sets up one large chart with its window, colours and mark bitmaps, then runs the port stage of
// drawing repeatedly at random places. PortCard does the costly preparation once and leaves the
// result in global state: the open handles, the map context and the front-end database. Bound
// tells whether the directory was taken up, and has to be checked before Stage is of use. Each
// Stage call moves the view, places the ship, resets the redraw status and runs the stage, and the
// benchmark sums the time and the number of ports drawn.
constexpr int kPorts = 20000;
constexpr int kStages = 1000;
constexpr int32_t kX = 1141227, kY = 5416633;
constexpr int32_t kHalf = 100000;      // metres
constexpr int32_t kMapSide = 1024;     // pixels
constexpr uint16_t kShownAtEveryRange = 20;
constexpr ChartSlot kSlot = 0;
constexpr int32_t kBeforePorts = 4;

// A value in [0, n) of the benchmark's fixed sequence.
int Next(std::minstd_rand& random, int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); }

chartwriter::BluePagesPlan Directory()
{
    chartwriter::BluePagesPlan plan;
    plan.languages = {{1, "English", {"Fuel"}}};
    plan.items.push_back({1, 1, 0});
    std::minstd_rand random(20000);
    for (int i = 0; i < kPorts; ++i) {
        chartwriter::BpSitePlan site;
        site.name = "Port" + std::to_string(i);
        // Offsets run from -100000 to 99999 metres, so each port lies within the map written for
        // this chart.
        site.x = kX - kHalf + Next(random, 2 * kHalf);
        site.y = kY - kHalf + Next(random, 2 * kHalf);
        site.rangeClass = kShownAtEveryRange;
        site.services.push_back({1, -1, 0});
        plan.sites.push_back(site);
    }
    return plan;
}

class PortCard {
public:
    PortCard()
    {
        char pattern[] = "/tmp/k5-bench-portstage-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        // Set before cfa_Init and the opens; the file is written under root_ + path but opened by
        // path alone.
        setenv("K5_ROOT", root_.c_str(), 1);
        cfa_Init();
        chartwriter::ChartPlan chart;
        chart.maps.push_back(chartwriter::Map(kX - kHalf, kY - kHalf, kX + kHalf, kY + kHalf, kMapSide, kMapSide));
        char path[CFA_PATH_CHARS];
        cfa_MakeFullPath("PORTS", ".qx2", CFA_DIR_CHARTS, path);
        std::filesystem::create_directories(std::filesystem::path(root_ + path).parent_path());
        chartwriter::BluePagesLayout layout;
        chartwriter::WriteFile(root_ + path, chartwriter::BuildBluePagesFile(Directory(), chart, &layout));
        ChInfo[kSlot] = po_open(path, O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path, O_RDONLY, 0);
        // The order matters: || stops at the first failure, so plt_InitWL gets ChRotWin only once
        // the window has been built. A failure aborts, as there is no benchmark state here to
        // report it to.
        if (ChInfo[kSlot] < 0 || drch_cfFile[kSlot] < 0 || window_.Build(&ChRotWin) != KTX_SUCCESS ||
            plt_InitWL(&ChRotWin, 0, nullptr, 12, 1) != KTX_SUCCESS) {
            std::abort();
        }
        plotting::InstallColourTable();
        // The port marks' bitmap slots, as the program's start-up adds them.
        WinAddBitmap marks[] = {{DAM_TABLE_MARK, Bitmap_21x21, 21, 21, DAM_MARK_BYTES, 12},
                                      {DAM_TABLE_MARK_LARGE, Bitmap_34x34, 34, 34, DAM_MARK_LARGE_BYTES, 20}};
        for (WinAddBitmap& table : marks) {
            // The table is added first, since the colour depth is then set on the slot of the same
            // index.
            if (WN_AddBitMapTable(&table) != KTX_SUCCESS || gr_SetBmpColorDepth(table.index, 4) != KTX_SUCCESS) {
                std::abort();
            }
        }
        fe_SetConstPageDefaults(KTXPage_ConstPageID);
        db_ = fe_GetFrontendDB();
        // The settings page is filled and attached before the blue pages start up with this
        // database.
        db_->settings = KTXPage_ConstPageID;
        fe_InitBluePages(db_, kSlot);
        // The steps build on each other: the directory is loaded, its first map becomes the
        // context's header, the zoom is worked out from it, and the range is read last. Stage
        // moves the view but leaves the zoom alone, so one range serves the whole run.
        ch2_ClearMapDirectory(&QX2MapDirectory);
        int32_t count = 0;
        ch2_LoadMapDirectory(kSlot, &QX2MapDirectory, &count);
        ctk2r_InitMapContext(&QX2MapContext, plotting::kArea, plotting::kArea);
        ch2_SetMapHeader(&QX2MapContext, &QX2MapDirectory.maps[0]);
        ch2_CalcMapZoom(&QX2MapContext, CH2_STORED_PIXEL_SHIFT, plotting::kArea, plotting::kArea);
        float range = 0.0f;
        ctk2r_GetViewRange(&QX2MapContext, &range);
        range_ = range;
        db_->status = FE_ST_NAV;
    }

    ~PortCard()
    {
        po_close(ChInfo[kSlot]);
        po_close(drch_cfFile[kSlot]);
        ChInfo[kSlot] = drch_cfFile[kSlot] = CHA_CLOSED;
        // Clears the global window while window_, which built it, still exists; members are
        // destroyed only after this body.
        ChRotWin = WD{};
        sandbox_Remove(root_);
    }

    bool Bound() const { return db_->portFlagSummary == 1 && db_->portServicesStatus == 2; }

    // One stage with the cursor and the view at map pixel (x, y); the
    // count of ports it drew, -1 when it failed.
    int32_t Stage(int32_t x, int32_t y)
    {
        // The place comes in map pixels, while the view is centred in stored pixels, hence the
        // shift.
        const ChPixel centre = {x << CH2_STORED_PIXEL_SHIFT, y << CH2_STORED_PIXEL_SHIFT};
        int32_t centred = 0;
        ch2_CalcMapView(&QX2MapContext, &centre, 0, &centred);
        ch2_CalcChartView(&QX2MapContext);
        // The scale is a whole number of metres, 200000 / 1024 = 195 a pixel: x = 512 gives kX -
        // 100000 + 99840 = kX - 160.
        db_->ship.x = kX - kHalf + x * (2 * kHalf / kMapSide);
        // Pixel rows count down from the north edge, so y is subtracted from the top.
        db_->ship.y = kY + kHalf - y * (2 * kHalf / kMapSide);
        db_->ship.state = db_->cursor.state = FE_MARK_HIDDEN;
        // Put back before each stage, so that every call starts from the same redraw status.
        REDRAW_SetStatus(kBeforePorts);
        CdtStages stages(db_);
        bool ran = false;
        // A stage that reports success without having run also counts as a failure; otherwise
        // empty calls would lower the mean time.
        if (cdt_DrawPortStages(db_, stages, range_, &ran) != KTX_SUCCESS || !ran) {
            return -1;
        }
        return db_->portIcons[0].count;
    }

private:
    std::string root_;
    plotting::ChartWindow window_;
    FrontEndDBase* db_ = nullptr;
    double range_ = 0.0;
};

void BM_MarinePortStagesAtRandomCentres(benchmark::State& state)
{
    static PortCard card;
    if (!card.Bound()) {
        state.SkipWithError("the chart's ports are not bound");
        return;
    }
    // Seeded on each entry, so a repeated run visits the same places.
    std::minstd_rand random(20000);
    double seconds = 0;
    int64_t drawn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kStages; ++i) {
            // Both coordinates fall between 64 and 959, which keeps the centre at least 64 pixels
            // from the map's edges.
            const int32_t n = card.Stage(64 + Next(random, kMapSide - 128), 64 + Next(random, kMapSide - 128));
            if (n < 0) {
                state.SkipWithError("a port stage failed");
                return;
            }
            drawn += n;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_per_1000"] = 1000.0 * seconds / n;
    // With 1000 stages an iteration the two figures are numerically equal: 0.5 s in one iteration
    // is 500 ms per 1000 and 500 µs per stage.
    state.counters["us_per_stage"] = 1.0e6 * seconds / (n * kStages);
    state.counters["ports_per_stage"] = static_cast<double>(drawn) / (n * kStages);
    state.SetLabel("1000 stages, 20000 ports");
}
// One iteration is enough, as it already averages over 1000 stages.
BENCHMARK(BM_MarinePortStagesAtRandomCentres)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
