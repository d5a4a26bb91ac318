// The chart-draw task over its real queues on the dense map of the plotting
// benchmark (40 layers of 20,000 areas, 10,000 lines and 2,000 points,
// about a million vertices, all in the 512 x 512 view): from an 'A' to the
// first intermediate picture (170) and to the finished one (85), normal and
// large symbols, with the bytes each copy to the public area moves and the
// pictures published; and the front end's cdt_DrawAll with 'A' on the same
// map, from the send to its last stage, with the share of that time spent
// waiting for the task's reply (the overlays are the test definitions'
// stand-ins).
#include "chart/cdt.h"
#include "chart/ch2_choose.h"
#include "chart/cha.h"
#include "chart/tests/cdt_neighbours.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_view.h"
#include "chart/drch.h"
#include "chart/drch_request.h"
#include "chart/drch_state.h"
#include "platform/cfapi.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

constexpr uint32_t kSide = 4096;
constexpr int32_t kX0 = 1000000;
constexpr int32_t kY0 = 4000000;
constexpr int32_t kStored = 1024;
constexpr int kCentre = 2048;
constexpr int32_t kView = 512;
constexpr int kViewOrigin = kCentre - kView / 2;
constexpr ChartSlot kSlot = 1;

class DrawTask {
public:
    DrawTask()
    {
        char pattern[] = "/tmp/k5-bench-drch-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/QUILLARE/CHARTS");
        chartwriter::ChartPlan plan;
        chartwriter::MapPlan map =
            chartwriter::Map(kX0, kY0, kX0 + int32_t{kSide} * kStored, kY0 + int32_t{kSide} * kStored, kSide, kSide);
        map.layers = chartwriter::DenseLayers(1, {}, kViewOrigin, kViewOrigin, kView, kX0, kY0, kStored);
        plan.maps = {map};
        const std::string path = "/mnt/UPDATE/QUILLARE/CHARTS/DENSE.qx2";
        chartwriter::WriteFile(root_ + path, chartwriter::BuildChart(plan));
        ChInfo[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        NumOfLoadedCharts = 1;
        viewDenseMap();
        if (Frontend_Queues_Create() != KTX_SUCCESS ||
            Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 100, 10) != KTX_SUCCESS ||
            Create_KTX_Semaphore(KTX_SEM_DRC_INT, "DRC_INT", 0) != KTX_SUCCESS) {
            std::abort();
        }
        for (int s : {KTX_SEM_PCAS_FL, KTX_SEM_FZ_STR, KTX_SEM_TCL_SEM, KTX_SEM_FED_SEM, KTX_SEM_PLTK_SEM}) {
            Create_KTX_Semaphore(s, "DRCH", 1);
        }
        task_ = std::thread([this] {
            drch_TaskStartUp();
            while (!stop_) {
                drch_TaskLoopPass();
            }
        });
        Obtain_Semaphore(KTX_SEM_DRC_INT, -1);
    }

    ~DrawTask()
    {
        stop_ = true;
        DrwData stop{};
        drch_SetRequestField(&stop, DrchField::Type, 1);
        drch_SetRequestCommand(&stop, DRCH_STOP);
        Send_To_Queue(KTX_Q_DRAWCH, &stop, 0);
        task_.join();
        po_close(ChInfo[kSlot]);
        po_close(drch_cfFile[kSlot]);
        ChInfo[kSlot] = drch_cfFile[kSlot] = CHA_CLOSED;
        sandbox_Remove(root_);
    }

    struct Picture {
        double firstPartial;   // seconds to the first 170
        double done;           // seconds to the 85
        int partials;
    };

    // One 'A' answered to its finished picture.
    Picture Draw(uint32_t number, int32_t symbolSize)
    {
        DrwData request{};
        drch_SetRequestField(&request, DrchField::Type, 1);
        drch_SetRequestCommand(&request, DRCH_DRAW_ALL);
        drch_SetRequestNumber(&request, number);
        drch_SetRequestRange(&request, 0.5);
        GrRotContext rotation{};
        gr_ResetRotationContext(&rotation);
        drch_SetRequestRotation(&request, &rotation);
        drch_SetRequestField(&request, DrchField::DepthUnit, 1);
        drch_SetRequestField(&request, DrchField::SafetyDepth, 5);
        drch_SetRequestField(&request, DrchField::Palette, 1);
        drch_SetRequestField(&request, DrchField::Presentation, 2);
        drch_SetRequestField(&request, DrchField::SymbolSize, symbolSize);
        drch_SetRequestField(&request, DrchField::ChartDetails, PL_DETAILS_FULL);
        drch_SetRequestField(&request, DrchField::ContourLineSet, PL_CONTOURS_FROM_CHART);
        drch_SetRequestField(&request, DrchField::PhotoOverlay, 1);
        const auto start = std::chrono::steady_clock::now();
        Send_To_Queue(KTX_Q_DRAWCH, &request, 0);
        Picture picture{0, 0, 0};
        MergeMsg reply{};
        while (FEQ_ReceiveFromSpecificQueue(KTX_Q_MERGE, &reply, -1) == KTX_SUCCESS) {
            const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (drch_MergeNumber(&reply) != number) {
                continue;
            }
            if (reply.code == DRCH_MERGE_PARTIAL && picture.partials++ == 0) {
                picture.firstPartial = at;
            }
            if (reply.code == DRCH_MERGE_DONE) {
                picture.done = at;
                break;
            }
        }
        return picture;
    }

private:
    static void viewDenseMap()
    {
        for (MapContext* map : {&PPMapContext, &PSGMapContext}) {
            ctk2r_InitMapContext(map, kView, kView);
        }
        ch2_ClearMapDirectory(&QX2MapDirectory);
        int32_t count = 0;
        ch2_LoadMapDirectory(kSlot, &QX2MapDirectory, &count);
        MapContext* context = &QX2MapContext;
        ctk2r_InitMapContext(context, kView, kView);
        ch2_SetMapHeader(context, &QX2MapDirectory.maps[0]);
        ch2_CalcMapZoom(context, 14, kView, kView);
        const ChPixel centre = {int32_t{kCentre} << CH2_STORED_PIXEL_SHIFT, int32_t{kCentre} << CH2_STORED_PIXEL_SHIFT};
        int32_t centred = 0;
        ch2_CalcMapView(context, &centre, 0, &centred);
        ch2_CalcChartView(context);
        ch2_CountLayers(context);
    }

    std::string root_;
    std::thread task_;
    std::atomic<bool> stop_{false};
};

// range(0): the symbol size (1 normal, 2 large).
void BM_DrawAllToFirstAndFinishedPicture(benchmark::State& state)
{
    static DrawTask task;
    static uint32_t number = 0;
    const int32_t size = static_cast<int32_t>(state.range(0));
    double first = 0, done = 0, partials = 0;
    for (auto _ : state) {
        const DrawTask::Picture picture = task.Draw(++number, size);
        state.SetIterationTime(picture.done);
        first += picture.firstPartial;
        done += picture.done;
        partials += picture.partials;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_170_ms"] = 1000.0 * first / n;
    state.counters["done_85_ms"] = 1000.0 * done / n;
    state.counters["pictures_170"] = partials / n;
    const int32_t side = size == PL_SIZE_LARGE ? DRCH_AREA_SIDE : DRCH_AREA_SIDE_NORMAL;
    state.counters["bytes_per_copy"] = double(side) * double((side + 1) / 2) * 4.0;
    state.SetLabel(size == PL_SIZE_LARGE ? "dense map, 1024 x 1024 (large symbols)" : "dense map, 512 x 512");
}
BENCHMARK(BM_DrawAllToFirstAndFinishedPicture)->Arg(PL_SIZE_NORMAL)->Arg(PL_SIZE_LARGE)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(5);

// cdt_DrawAll with 'A': the request sent, the wait for the first reply of
// its number, then the stages; the drawing is finished before the next.
void BM_ChartViewDrawAll(benchmark::State& state)
{
    static DrawTask task;
    static FrontEndDBase db{};
    double total = 0, waiting = 0;
    for (auto _ : state) {
        ResetCdtNeighbours(&db);
        db.status = FE_ST_PLAN;
        db.portServicesStatus = 2;
        db.largestSiteRange = 1.0e6;
        db.displayMaps = 1;
        wkCdtViewCtx.range = 0.5;
        std::chrono::steady_clock::time_point firstStage{};
        cdtNeighbours.onCall = [&](const std::string&) {
            if (firstStage == std::chrono::steady_clock::time_point{}) {
                firstStage = std::chrono::steady_clock::now();
            }
        };
        int32_t event = 0;
        const auto start = std::chrono::steady_clock::now();
        cdt_DrawAll(&db, &event, 1, DRCH_DRAW_ALL);
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        waiting += std::chrono::duration<double>(firstStage - start).count();
        // The stages' suspend checks may have taken the later replies: a
        // zoom of the same view finishes the picture and says so.
        DrwData zoom{};
        cdt_FillDrawRequest(&db, DRCH_ZOOM, &zoom);
        static uint32_t zooms = 0;
        const uint32_t number = 0x800000u + ++zooms;
        drch_SetRequestNumber(&zoom, number);
        Send_To_Queue(KTX_Q_DRAWCH, &zoom, 0);
        MergeMsg reply{};
        while (FEQ_ReceiveFromSpecificQueue(KTX_Q_MERGE, &reply, -1) == KTX_SUCCESS &&
               !(reply.code == DRCH_MERGE_DONE && drch_MergeNumber(&reply) == number)) {
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_all_ms"] = 1000.0 * total / n;
    state.counters["waiting_share"] = total > 0 ? waiting / total : 0;
    state.SetLabel("dense map, 512 x 512, to the first reply and the stages");
}
BENCHMARK(BM_ChartViewDrawAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
