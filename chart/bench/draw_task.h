// The chart-draw task over its real queues for the benchmarks: a chart of
// one 4096 x 4096 map with the given layers in the card's chart folder, its
// map in view at stored pixels (512 x 512 around the centre, 1024 m a
// stored pixel), the task on a thread of its own, and one 'A' at a time
// answered to its finished picture.
#pragma once

#include "chart/ch2_choose.h"
#include "chart/ch2_layer.h"
#include "chart/ch2_view.h"
#include "chart/cha.h"
#include "chart/drch.h"
#include "chart/drch_request.h"
#include "chart/drch_state.h"
#include "platform/cfapi.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox.h"

#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace drawbench {

// Runs the chart-draw task on its own thread and drives it through its request and merge queues.
// The constructor writes the chart, opens it, sets the view and creates the queues and semaphores
// before it starts the thread, then waits for the start signal. Draw sends one numbered request
// and reads replies until the finished one with that number. The destructor stops and joins the
// thread before it closes the handles the task reads through. Handles, map contexts and queues are
// globals, shared between the thread and the caller.
constexpr uint32_t kSide = 4096;
constexpr int32_t kX0 = 1000000;
constexpr int32_t kY0 = 4000000;
constexpr int32_t kStored = 1024;
constexpr int kCentre = 2048;
constexpr int32_t kView = 512;
// 2048 - 256 = 1792, so the view covers stored pixels 1792 to 2303 in both directions.
constexpr int kViewOrigin = kCentre - kView / 2;
constexpr ChartSlot kSlot = 1;

class DrawTask {
public:
    explicit DrawTask(const std::vector<chartwriter::LayerItem>& layers)
    {
        char pattern[] = "/tmp/k5-bench-drch-XXXXXX";
        root_ = mkdtemp(pattern);
        sandbox_Create(root_);
        setenv("K5_ROOT", root_.c_str(), 1);
        std::filesystem::create_directories(root_ + "/mnt/UPDATE/QUILLARE/CHARTS");
        chartwriter::ChartPlan plan;
        // The sides are 4096 * 1024 = 4,194,304 m, so x runs from 1,000,000 to 5,194,304. The cast
        // of kSide keeps the sum signed.
        chartwriter::MapPlan map =
            chartwriter::Map(kX0, kY0, kX0 + int32_t{kSide} * kStored, kY0 + int32_t{kSide} * kStored, kSide, kSide);
        map.layers = layers;
        plan.maps = {map};
        const std::string path = "/mnt/UPDATE/QUILLARE/CHARTS/DENSE.qx2";
        chartwriter::WriteFile(root_ + path, chartwriter::BuildChart(plan));
        ChInfo[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        drch_cfFile[kSlot] = po_open(path.c_str(), O_RDONLY, 0);
        NumOfLoadedCharts = 1;
        // The view is complete before the thread exists, so the task cannot meet it half set.
        viewDenseMap();
        // Without these no request could be delivered and Draw would have nothing to wait on, so a
        // failure ends the run. DRC_INT starts at 0 and can be obtained only once it has been
        // released.
        if (Frontend_Queues_Create() != KTX_SUCCESS ||
            Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 100, 10) != KTX_SUCCESS ||
            Create_KTX_Semaphore(KTX_SEM_DRC_INT, "DRC_INT", 0) != KTX_SUCCESS) {
            std::abort();
        }
        // These start at 1, so the first to obtain one does not block.
        for (int s : {KTX_SEM_PCAS_FL, KTX_SEM_FZ_STR, KTX_SEM_TCL_SEM, KTX_SEM_FED_SEM, KTX_SEM_PLTK_SEM}) {
            Create_KTX_Semaphore(s, "DRCH", 1);
        }
        // stop_ is declared after task_, yet it is already false here, since the members are
        // initialised before the constructor's body starts the thread.
        task_ = std::thread([this] {
            drch_TaskStartUp();
            while (!stop_) {
                drch_TaskLoopPass();
            }
        });
        // Waits without a time limit for the task's start-up, so that Draw cannot send before the
        // task is ready.
        Obtain_Semaphore(KTX_SEM_DRC_INT, -1);
    }

    ~DrawTask()
    {
        // The flag is set before the message goes out. The other way round, the task could handle
        // the stop, find the flag still false and begin another pass with no message left to end
        // it.
        stop_ = true;
        DrwData stop{};
        drch_SetRequestField(&stop, DrchField::Type, 1);
        drch_SetRequestCommand(&stop, DRCH_STOP);
        Send_To_Queue(KTX_Q_DRAWCH, &stop, 0);
        // The thread may still be reading the chart, so the handles are closed and the sandbox
        // removed only after the join.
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

    // One 'A' answered to its finished picture, the chart turned by
    // `degrees`.
    Picture Draw(uint32_t number, int32_t symbolSize, double degrees = 0.0)
    {
        // Fields not set below stay zero.
        DrwData request{};
        drch_SetRequestField(&request, DrchField::Type, 1);
        drch_SetRequestCommand(&request, DRCH_DRAW_ALL);
        drch_SetRequestNumber(&request, number);
        drch_SetRequestRange(&request, 0.5);
        GrRotContext rotation{};
        gr_ResetRotationContext(&rotation);
        if (degrees != 0.0) {
            gr_SetRotationAngle(&rotation, degrees);
        }
        drch_SetRequestRotation(&request, &rotation);
        drch_SetRequestField(&request, DrchField::DepthUnit, 1);
        drch_SetRequestField(&request, DrchField::SafetyDepth, 5);
        drch_SetRequestField(&request, DrchField::Palette, 1);
        drch_SetRequestField(&request, DrchField::Presentation, 2);
        drch_SetRequestField(&request, DrchField::SymbolSize, symbolSize);
        drch_SetRequestField(&request, DrchField::ChartDetails, PL_DETAILS_FULL);
        drch_SetRequestField(&request, DrchField::ContourLineSet, PL_CONTOURS_FROM_CHART);
        drch_SetRequestField(&request, DrchField::PhotoOverlay, 1);
        // The clock starts before the send, so the time in the queue counts as part of the
        // picture's time.
        const auto start = std::chrono::steady_clock::now();
        Send_To_Queue(KTX_Q_DRAWCH, &request, 0);
        Picture picture{0, 0, 0};
        MergeMsg reply{};
        // The wait has no time limit. If receiving fails, the loop ends and done stays 0.
        while (FEQ_ReceiveFromSpecificQueue(KTX_Q_MERGE, &reply, -1) == KTX_SUCCESS) {
            const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Replies left over from an earlier request are passed over, so each call needs a
            // number of its own.
            if (drch_MergeNumber(&reply) != number) {
                continue;
            }
            // The increment runs for each partial picture, but only the first one sets the time:
            // partials at 0.1, 0.2 and 0.3 s give firstPartial 0.1 and partials 3.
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
    // The steps build on each other: the directory supplies the header, the header and zoom come
    // before the map view, and the chart view and layer count follow from the context so prepared.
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
        // The centre is given in units finer than a stored pixel, hence the shift.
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

} // namespace drawbench
