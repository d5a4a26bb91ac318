// What the chart-draw task's tests share: the task started in a thread of
// its own over the sandbox's real DRAWCH and MERGE queues and its
// semaphores, a chart written with the chart writer and viewed 512 x 512
// in the front end's family-0 context, and a requester that sends
// numbered requests and waits for the replies to its own number.
#pragma once

#include "chart/cha.h"
#include "chart/drch.h"
#include "chart/drch_request.h"
#include "chart/drch_state.h"
#include "chart/plot/tests/plotting_fixture.h"
#include "chart/tests/drch_neighbours.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"

#include <atomic>
#include <thread>
#include <vector>

class DrawTaskTest : public PlottingTest {
protected:
    static constexpr int32_t kTries = 1500;  // 15 s in 10-ms tries

    void SetUp() override
    {
        PlottingTest::SetUp();
        setenv("K5_ROOT", root_.c_str(), 1);
        drawNeighbours = DrawNeighbours{};
        ASSERT_EQ(Frontend_Queues_Create(), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 100, 10), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_DRC_INT, "DRC_INT", 0), KTX_SUCCESS);
        for (int s : {KTX_SEM_PCAS_FL, KTX_SEM_FZ_STR, KTX_SEM_TCL_SEM, KTX_SEM_FED_SEM, KTX_SEM_PLTK_SEM}) {
            ASSERT_EQ(Create_KTX_Semaphore(s, "DRCH", 1), KTX_SUCCESS);
        }
        for (MapContext* map : {&QX2MapContext, &PPMapContext, &PSGMapContext}) {
            ctk2r_InitMapContext(map, plotting::kView, plotting::kView);
        }
        for (ResourceContext* resources : {&QX2ResourceContext, &PPResourceContext, &PSGResourceContext}) {
            ctk2r_InitResourceContext(resources);
        }
        NumOfLoadedCharts = 1;
    }

    void TearDown() override
    {
        StopTask();
        NumOfLoadedCharts = 0;
        PlottingTest::TearDown();
    }

    // Writes the chart (with a port directory) into slot 1 and views it in
    // the front end's family-0 context as the plotting tests do.
    void OpenDrawMap(const chartwriter::MapPlan& map)
    {
        chartwriter::ChartPlan plan;
        plan.maps.push_back(map);
        plan.portTables = std::vector<uint32_t>{64};
        cha_CloseChartFile();
        OpenChart(kSlot, plan);
        ctk2r_InitMapContext(&context_, plotting::kView, plotting::kView);
        ch2_ClearMapDirectory(&QX2MapDirectory);
        int32_t count = 0;
        ASSERT_EQ(ch2_LoadMapDirectory(kSlot, &QX2MapDirectory, &count), KTX_SUCCESS);
        ch2_SetMapHeader(&context_, &QX2MapDirectory.maps[0]);
        ch2_CalcMapZoom(&context_, 14, plotting::kView, plotting::kView);
        const ChPixel centre = {kCentre << CH2_STORED_PIXEL_SHIFT, kCentre << CH2_STORED_PIXEL_SHIFT};
        int32_t centred = 0;
        ch2_CalcMapView(&context_, &centre, 0, &centred);
        ch2_CalcChartView(&context_);
        ch2_CountLayers(&context_);
        QX2MapContext = context_;
        NumOfLoadedCharts = 1;
    }

    // The chart's aerial-photo index in the slot of its family.
    void OpenPhotoIndex(const std::vector<chartwriter::PhotoPlan>& photos)
    {
        chartwriter::PhotoIndexPlan plan;
        for (const chartwriter::PhotoPlan& photo : photos) {
            plan.items.push_back({photo, {}, {}});
            // The photo's file on the card (the fake toolkit does not read it).
            char path[CFA_PATH_CHARS];
            cfa_MakeFullPath(photo.name.c_str(), "", CFA_DIR_TOPDOWN, path);
            WriteBytes(path, {0});
        }
        OpenBytes(kSlot + CHA_FAMILY_AERIAL * CHA_CHARTS, chartwriter::BuildPhotoIndex(plan), "PHOTOS");
    }

    void StartTask()
    {
        stop_ = false;
        task_ = std::thread([this] {
            drch_TaskStartUp();
            while (!stop_) {
                drch_TaskLoopPass();
            }
        });
        ASSERT_EQ(Obtain_Semaphore(KTX_SEM_DRC_INT, kTries), KTX_SUCCESS);
    }

    void StopTask()
    {
        if (!task_.joinable()) {
            return;
        }
        stop_ = true;
        Send(Request(DRCH_STOP, 0));
        task_.join();
    }

    // A request of the front end's defaults: full chart details, normal
    // symbols, day palette, no photos, the chart's own contour lines.
    static DrwData Request(char command, uint32_t number, double range = 0.5)
    {
        DrwData r{};
        drch_SetRequestField(&r, DrchField::Type, 1);
        drch_SetRequestCommand(&r, command);
        drch_SetRequestNumber(&r, number);
        drch_SetRequestRange(&r, range);
        drch_SetRequestReference(&r, {MetresX(kCentre), MetresY(kCentre)});
        GrRotContext rotation{};
        gr_ResetRotationContext(&rotation);
        drch_SetRequestRotation(&r, &rotation);
        drch_SetRequestField(&r, DrchField::DepthUnit, 1);
        drch_SetRequestField(&r, DrchField::LineOption, PL_NO_CONTOUR_LIMIT);
        drch_SetRequestField(&r, DrchField::SafetyDepth, 5);
        drch_SetRequestField(&r, DrchField::Palette, 1);
        drch_SetRequestField(&r, DrchField::Presentation, 2);
        drch_SetRequestField(&r, DrchField::SymbolSize, PL_SIZE_NORMAL);
        drch_SetRequestField(&r, DrchField::ChartDetails, PL_DETAILS_FULL);
        drch_SetRequestField(&r, DrchField::ContourLineSet, PL_CONTOURS_FROM_CHART);
        drch_SetRequestField(&r, DrchField::PhotoOverlay, 1);
        drch_SetRequestField(&r, DrchField::Date, 170326);
        drch_SetRequestField(&r, DrchField::Time, 120000);
        return r;
    }

    static void Send(const DrwData& request) { ASSERT_EQ(Send_To_Queue(KTX_Q_DRAWCH, &request, 0), KTX_SUCCESS); }

    // The next MERGE reply; false when none came in `tries` x 10 ms. The
    // task posts the front-end queues' count after the message, so a reply
    // received may not have its count yet: the reply counts all the same.
    static bool NextReply(MergeMsg* reply, int32_t tries = kTries)
    {
        if (Receive_From_Queue(KTX_Q_MERGE, reply, tries) != KTX_SUCCESS) {
            return false;
        }
        Obtain_Semaphore(KTX_SEM_FEQ_REC, 0);
        return true;
    }

    // The replies up to the finished picture (85) of request `number`.
    static std::vector<MergeMsg> RepliesUntilDone(uint32_t number)
    {
        std::vector<MergeMsg> replies;
        MergeMsg reply{};
        while (NextReply(&reply)) {
            replies.push_back(reply);
            if (reply.code == DRCH_MERGE_DONE && drch_MergeNumber(&reply) == number) {
                return replies;
            }
        }
        ADD_FAILURE() << "no finished picture for request " << number << " after " << replies.size() << " replies";
        return replies;
    }

    // Draws the view with a request and waits for its finished picture.
    void DrawView(uint32_t number, DrwData request)
    {
        drch_SetRequestNumber(&request, number);
        Send(request);
        RepliesUntilDone(number);
    }

    // The public area's pixel at chart-area (x, y), y up.
    static uint16_t PublicAt(int32_t x, int32_t y)
    {
        return gf_GetPixel(&PublicChartAreaGC, x, PublicChartAreaGC.height - 1 - y);
    }

    // Ports in the view, one every 40 stored pixels along the diagonal.
    static std::vector<FakePort> PortsInView(int n)
    {
        std::vector<FakePort> ports;
        for (int i = 0; i < n; ++i) {
            FakePort port;
            port.code = 1000 + i;
            const int stored = kOrigin + 20 + (i * 4) % 480;
            port.icon = {MetresX(stored), MetresY(stored)};
            ports.push_back(port);
        }
        return ports;
    }

    // Land and a coastline.
    static chartwriter::MapPlan LandMap()
    {
        using namespace plotting;
        const int o = kOrigin;
        return MapOf({{62, {Area(Class("LNDARE"), {Square(o + 20, o + 20, 100)})}},
                      {61, {Line(Class("COALNE"), {{o + 20, o + 400}, {o + 490, o + 410}})}}});
    }

    // A photo over stored pixels [x0, x1) x [y0, y1) of the map, 1000 pixels
    // square.
    static chartwriter::PhotoPlan Photo(const char* name, int x0, int y0, int x1, int y1)
    {
        chartwriter::PhotoPlan photo;
        photo.box[0] = MetresX(x0);
        photo.box[1] = MetresY(y0);
        photo.box[2] = MetresX(x1);
        photo.box[3] = MetresY(y1);
        photo.width = 1000;
        photo.height = 1000;
        photo.name = name;
        return photo;
    }

    std::thread task_;
    std::atomic<bool> stop_{false};
};
