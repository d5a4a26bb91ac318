// The chart view's draw with the real chart-draw task on the sandbox's
// queues: the request and its reply, the overlay stages in order, the
// suspend check between them and the resumption, requests and replies
// under load, the request's date, settings and layers, the map outlines
// and the key routing to the object-information boxes.
#include "chart/cdt.h"
#include "chart/tests/cdt_neighbours.h"
#include "chart/tests/dam_neighbours.h"
#include "chart/tests/drch_fixture.h"

#include "chart/ch2_choose.h"
#include "chart/popup/obj_info.h"
#include "ui/win_dispatch.h"
#include "platform/ktx_queue.h"
#include "ui/tests/reference_compare.h"
#include "ui/ui_neighbours.h"

#include <chrono>
#include <future>

namespace {

using namespace plotting;

constexpr int32_t kKeyEvent = EV_NEXT_WINDOW;   // any key the stages do not swallow
constexpr double kWideRange = 1.0e6;

class ChartViewDraw : public DrawTaskTest {
protected:
    void SetUp() override
    {
        DrawTaskTest::SetUp();
        OpenDrawMap(LandMap());
        QX2MapContext.view.range = 0.5;   // within the stations' 8.0
        StartTask();
        ResetCdtNeighbours(&db_);
        db_.status = db_.previousStatus = FE_ST_PLAN;
        db_.portServicesStatus = 2;
        db_.portFlagSummary = 1;
        db_.largestSiteRange = kWideRange;
        db_.displayMaps = 1;
        db_.fixStatus = FE_FIX_OK;
        db_.gpsDate = 170326;
        db_.gpsTime = 120000;
        wkCdtViewCtx = CdtViewRequest{};
        wkCdtViewCtx.range = 0.5;
        wkCdtViewCtx.points[0] = {MetresX(kCentre), MetresY(kCentre)};
        SetSetting(CDT_PC_PHOTO_OVERLAY, 2);
        SetSetting(CDT_PC_DISPLAY_MODE, 1);
        SetSetting(CDT_PC_OLD_EYES, 1);
        ASSERT_EQ(gr_InitGC(&ChRotAreaGC, kArea, kArea, areaPixels_.data()), KTX_SUCCESS);
        // The port stages draw into the front end's rotated chart window.
        ASSERT_EQ(window.Build(&ChRotWin), KTX_SUCCESS);
        WinAddBitmap marks{DAM_TABLE_MARK, Bitmap_21x21, 21, 21, DAM_MARK_BYTES, 12};
        ASSERT_EQ(WN_AddBitMapTable(&marks), KTX_SUCCESS);
        ASSERT_EQ(gr_SetBmpColorDepth(DAM_TABLE_MARK, 4), KTX_SUCCESS);
        db_.gnSearch.mode = FE_GN_NO_RESULT;
        overlayNeighbours = OverlayNeighbours{};
        for (FePortIconList& list : db_.portIcons) {
            list.count = 5;
        }
    }

    void TearDown() override
    {
        DrawTaskTest::TearDown();
        ChRotWin = WD{};
    }

    // cdt_DrawAll on a thread of its own; a draw that has not returned in
    // 20 s fails the test and is released with a reply of its number.
    KtxStatus Draw(int32_t send, char command, int32_t* event)
    {
        auto drawn = std::async(std::launch::async, [&] { return cdt_DrawAll(&db_, event, send, command); });
        if (drawn.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the draw still waits";
            MergeMsg release{1, DRCH_MERGE_DONE, {}, 0};
            const uint32_t number = cdt_LastRequestNumber();
            release.number[0] = static_cast<uint8_t>(number);
            release.number[1] = static_cast<uint8_t>(number >> 8);
            release.number[2] = static_cast<uint8_t>(number >> 16);
            Send_To_Queue(KTX_Q_MERGE, &release, 0);
        }
        return drawn.get();
    }

    static void QueueEvent(int32_t event)
    {
        KtxMessageOf<KTX_BODY_KBD> key{1, {static_cast<uint8_t>(event), 0, 0, 0}};
        ASSERT_EQ(Frontend_Queues_Send(KTX_Q_KBD, &key), KTX_SUCCESS);
    }

    // The statuses the stages set from the index `from` of the record on.
    static std::vector<int32_t> StatusesFrom(size_t from)
    {
        const auto& s = cdtNeighbours.statuses;
        return {s.begin() + static_cast<std::ptrdiff_t>(std::min(from, s.size())), s.end()};
    }

    static int Count(const std::string& call)
    {
        return static_cast<int>(std::count(cdtNeighbours.calls.begin(), cdtNeighbours.calls.end(), call));
    }

    static constexpr int32_t kArea = 512;
    FrontEndDBase db_{};
    std::vector<uint32_t> areaPixels_ = std::vector<uint32_t>(kArea * kArea / 2);
};

const std::vector<int32_t> kAllStages = {0, 6, 7, 9, 10, 11, 16, 17, 18, 22};

} // namespace

TEST_F(ChartViewDraw, ARequestIsAnsweredThenEveryStageRunsInOrder)
{
    feTideInfoList.count = 3;
    // A port search shown, with nothing found in the view: its results
    // come off and back like a stage and start blinking.
    db_.gnSearch.mode = 2;
    db_.gnSearch.kind = DAM_SEARCH_PORTS;
    int32_t event = 0;
    ASSERT_EQ(Draw(1, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    EXPECT_EQ(event, EV_NONE);
    EXPECT_EQ(cdtNeighbours.statuses, kAllStages);
    EXPECT_EQ(cdtNeighbours.pending, 0) << "finished";
    EXPECT_EQ(feTideInfoList.count, 0) << "emptied for the new request";
    // The task drew what the front end asked for, by its number.
    EXPECT_EQ(drch_RequestNumber(&pDrwData), cdt_LastRequestNumber());
    EXPECT_EQ(drch_RequestRange(&pDrwData), 0.5);
    EXPECT_EQ(drch_GetPublicChartAreaStatus(), 255);
    // The three port stages, each with its kind, the names collected.
    const std::vector<std::string> ports = {"ports 7", "ports 9", "ports 10"};
    std::vector<std::string> drawn;
    for (const std::string& call : cdtNeighbours.calls) {
        if (call.rfind("ports", 0) == 0) {
            drawn.push_back(call);
        }
    }
    EXPECT_EQ(drawn, ports);
    EXPECT_EQ(cdtNeighbours.portFlags, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(bPortsFlag, 0);
    for (const FePortIconList& list : db_.portIcons) {
        EXPECT_EQ(list.count, 0) << "no port near: each stage's list emptied";
    }
    // The port stages' icon recoloured into its table each time.
    EXPECT_EQ(Count("recolour 13 5"), 3);
    // Ship and cursor come off before each stage and the search results and
    // back after them; the overlays in the order of their stages.
    EXPECT_EQ(Count("cancel ship"), 10);
    EXPECT_EQ(Count("cancel cursor"), 10);
    const std::vector<std::string> order = {"blink", "arrow", "route", "connections", "markers",
                                            "item search", "track"};
    std::vector<std::string> overlays;
    for (const std::string& call : cdtNeighbours.calls) {
        if (std::find(order.begin(), order.end(), call) != order.end()) {
            overlays.push_back(call);
        }
    }
    EXPECT_EQ(overlays, order);
    EXPECT_EQ(Count("stations"), 0) << "no station to draw";
}

TEST_F(ChartViewDraw, AKeyDuringTheStagesStopsTheRedrawWhichResumesAfterTheLastStageDone)
{
    cdtNeighbours.onCall = [](const std::string& call) {
        if (call == "route") {
            QueueEvent(kKeyEvent);
        }
    };
    int32_t event = 0;
    ASSERT_EQ(Draw(1, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    EXPECT_EQ(event, kKeyEvent);
    EXPECT_EQ(cdtNeighbours.status, CDT_STAGE_ROUTE);
    EXPECT_EQ(cdtNeighbours.pending, 1) << "still pending";
    EXPECT_EQ(Count("markers"), 0);

    cdtNeighbours.onCall = nullptr;
    const size_t seen = cdtNeighbours.statuses.size();
    const size_t calls = cdtNeighbours.calls.size();
    ASSERT_EQ(Draw(0, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    EXPECT_EQ(event, EV_NONE);
    EXPECT_EQ(StatusesFrom(seen), (std::vector<int32_t>{CDT_STAGE_MARKERS, CDT_STAGE_TRACK}));
    EXPECT_EQ(cdtNeighbours.pending, 0);
    EXPECT_EQ(std::count(cdtNeighbours.calls.begin() + static_cast<std::ptrdiff_t>(calls), cdtNeighbours.calls.end(),
                         std::string("route")),
              0)
        << "the route stage is not drawn twice";
}

TEST_F(ChartViewDraw, WhatTheSuspendCheckLetsThrough)
{
    struct Case {
        int32_t event;
        int32_t routeEditPhase;
        int32_t jumped;
        bool stops;
        const char* what;
    };
    const Case cases[] = {
        {EV_BACKEND_DATA, 1, 0, false, "back-end data goes on"},
        {EV_ZOOM, 1, 0, true, "a zoom key stops: its release is never seen"},
        {EV_ROUTE_EDIT, 1, 0, true, "a route-edit step outside the edit stops"},
        {EV_ROUTE_EDIT, 7, 0, false, "a route-edit step while editing aborts the edit"},
        {EV_ROUTE_EDIT, 8, 1, false, "and jumps to navigation when it can"},
        {EV_CURSOR_MOVE, 1, 0, true, "a cursor key stops"},
    };
    for (const Case& c : cases) {
        ResetCdtNeighbours(&db_);
        db_.routeEditPhase = c.routeEditPhase;
        cdtNeighbours.jumped = c.jumped;
        QueueEvent(c.event);
        int32_t code = 0;
        ASSERT_EQ(fe_SUB_DrawSuspend(&code, &db_), KTX_SUCCESS) << c.what;
        EXPECT_EQ(code, c.stops ? c.event : EV_NONE) << c.what;
        const bool aborted = c.routeEditPhase != 1;
        EXPECT_EQ(Count("edit abort"), aborted ? 1 : 0) << c.what;
        EXPECT_EQ(Count("plan window"), aborted && !c.jumped ? 1 : 0) << c.what;
    }
    // Nothing waiting: go on. In the demo the demo decides.
    int32_t code = 0;
    ASSERT_EQ(fe_SUB_DrawSuspend(&code, &db_), KTX_SUCCESS);
    EXPECT_EQ(code, EV_NONE);
    db_.status = FE_ST_DEMO;
    cdtNeighbours.demoCode = EV_LEAVE;
    QueueEvent(EV_BACKEND_DATA);
    ASSERT_EQ(fe_SUB_DrawSuspend(&code, &db_), KTX_SUCCESS);
    EXPECT_EQ(code, EV_LEAVE);
}

TEST_F(ChartViewDraw, BackEndDataDuringTheStagesDoesNotStopTheRedraw)
{
    cdtNeighbours.onCall = [](const std::string& call) {
        if (call == "route" || call == "markers") {
            QueueEvent(EV_BACKEND_DATA);
        }
    };
    int32_t event = 0;
    ASSERT_EQ(Draw(1, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    EXPECT_EQ(event, EV_NONE);
    EXPECT_EQ(cdtNeighbours.statuses, kAllStages);
}

TEST_F(ChartViewDraw, ManyRedrawsOfAnUnprioritisedTaskAllReturnPassingStaleRepliesOver)
{
    // Replies to other requests keep arriving while the front end waits.
    std::atomic<bool> stop{false};
    std::thread stale([&] {
        MergeMsg old{1, DRCH_MERGE_DONE, {}, 0};
        while (!stop) {
            old.number[0] = static_cast<uint8_t>((cdt_LastRequestNumber() + 100) & 0xFF);
            old.number[1] = 0xEE;
            Send_To_Queue(KTX_Q_MERGE, &old, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (int i = 0; i < 40 && !HasFailure(); ++i) {
        ResetCdtNeighbours(&db_);
        int32_t event = 0;
        const char command = i % 3 == 2 ? DRCH_ZOOM : DRCH_DRAW_ALL;
        ASSERT_EQ(Draw(1, command, &event), KTX_SUCCESS) << i;
        EXPECT_EQ(cdtNeighbours.statuses, kAllStages) << i;
    }
    stop = true;
    stale.join();
}

TEST_F(ChartViewDraw, AReplyOfTheFinishedPictureAsksForTheMergeAndUnlocksTheRefresh)
{
    // A 'Z' of the view just drawn answers at once with the finished picture.
    int32_t event = 0;
    ASSERT_EQ(Draw(1, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    Send(Request(DRCH_ZOOM, 1000));
    RepliesUntilDone(1000);
    cdtNeighbours.refreshLocked = 1;
    cdtNeighbours.mergeRequired = 0;
    ASSERT_EQ(Draw(1, DRCH_ZOOM, &event), KTX_SUCCESS);
    EXPECT_EQ(cdtNeighbours.mergeRequired, 1);
    EXPECT_EQ(cdtNeighbours.refreshLocked, 0);
}

TEST_F(ChartViewDraw, WithoutARequestOnlyTheOverlaysAreDrawn)
{
    // 'N' starts them afresh; another command goes on from the status.
    cdtNeighbours.status = CDT_STAGE_ROUTE;
    int32_t event = 0;
    ASSERT_EQ(Draw(0, DRCH_NOTHING, &event), KTX_SUCCESS);
    EXPECT_EQ(cdtNeighbours.statuses, (std::vector<int32_t>{0, 6, 7, 9, 10, 11, 16, 17, 18, 22}));
    ResetCdtNeighbours(&db_);
    cdtNeighbours.status = CDT_STAGE_ROUTE;
    ASSERT_EQ(Draw(0, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    EXPECT_EQ(cdtNeighbours.statuses, (std::vector<int32_t>{18, 22}));
    MergeMsg reply{};
    EXPECT_FALSE(NextReply(&reply, 20)) << "no request was sent";
}

// The plan cursor is made at its position once for a new drawing, before
// the stages, which take it off and put it back where it is.
TEST_F(ChartViewDraw, ANewDrawingCreatesThePlanCursorBeforeTheStages)
{
    cdtNeighbours.cursorShown = 1;
    int32_t event = 0;
    ASSERT_EQ(Draw(1, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    EXPECT_EQ(cdtNeighbours.statuses, (std::vector<int32_t>{0, 1, 6, 7, 9, 10, 11, 16, 17, 18, 22}));
    std::vector<std::string> cursor;
    for (const std::string& call : cdtNeighbours.calls) {
        if (call.find("cursor") != std::string::npos && call != "cancel cursor") {
            cursor.push_back(call);
        }
    }
    ASSERT_FALSE(cursor.empty());
    EXPECT_EQ(cursor.front(), "create cursor");
    EXPECT_EQ(Count("create cursor"), 1);
    EXPECT_EQ(Count("place cursor"), 9) << "after each of the nine stages";
    // The overlays resumed on the same drawing keep the cursor made.
    ResetCdtNeighbours(&db_);
    cdtNeighbours.cursorShown = 1;
    cdtNeighbours.status = CDT_STAGE_ROUTE;
    ASSERT_EQ(Draw(0, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    EXPECT_EQ(Count("create cursor"), 0);
}

TEST_F(ChartViewDraw, TheStatusesLeaveOutWhatTheFrontEndDoesNotShow)
{
    // No port services: no station or port stage. The demo: no route,
    // markers or track. The goto-waypoint dialog: only the route edited.
    db_.portServicesStatus = 1;
    db_.status = FE_ST_DEMO;
    int32_t event = 0;
    ASSERT_EQ(Draw(1, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    EXPECT_EQ(cdtNeighbours.statuses, (std::vector<int32_t>{0, 16}));

    ResetCdtNeighbours(&db_);
    db_.status = FE_ST_DIALOG;
    db_.optEvent.dialogId = 10;
    db_.targetPoint = 4;
    ASSERT_EQ(Draw(0, DRCH_NOTHING, &event), KTX_SUCCESS);
    EXPECT_EQ(Count("temporary route"), 1);
    EXPECT_EQ(cdtNeighbours.temporaryRouteIndex, 5) << "the point's sequential index";
    EXPECT_EQ(Count("route"), 0);
    EXPECT_EQ(Count("item search"), 0) << "only in plan status";
}

TEST_F(ChartViewDraw, PortsAndStationsByTheirRangeLimits)
{
    // Above the port display range: the lists are emptied, no port drawn.
    db_.largestSiteRange = 0.0;
    feTideInfoList.count = 2;
    feCurrInfoList.count = 2;
    int32_t event = 0;
    ASSERT_EQ(Draw(0, DRCH_NOTHING, &event), KTX_SUCCESS);
    EXPECT_EQ(cdtNeighbours.portFlags.size(), 0u);
    for (const FePortIconList& list : db_.portIcons) {
        EXPECT_EQ(list.count, 0);
    }
    EXPECT_EQ(feTideInfoList.count, 0);
    EXPECT_EQ(feCurrInfoList.count, 0);
    EXPECT_EQ(Count("stations"), 0);

    // Within it the stations kept are drawn once.
    ResetCdtNeighbours(&db_);
    db_.largestSiteRange = kWideRange;
    feTideInfoList.count = 2;
    for (int32_t code = 1; code <= 3; ++code) {
        FakePort port;
        port.code = code;
        port.position = port.icon = {MetresX(kCentre + 20 * code), MetresY(kCentre)};
        drawNeighbours.ports.push_back(port);
    }
    ASSERT_EQ(Draw(0, DRCH_NOTHING, &event), KTX_SUCCESS);
    EXPECT_EQ(feTideInfoList.count, 2);
    EXPECT_EQ(Count("stations"), 1);
    ASSERT_EQ(db_.portIcons[2].count, 3) << "the last port stage's icons in its list";
    EXPECT_EQ(db_.portIcons[2].icons[0].code, 1) << "closest first";
    // Resumed past the station stages, they are not drawn again (XOR).
    cdtNeighbours.status = CDT_STAGE_PORTS + 2;
    ASSERT_EQ(Draw(0, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    EXPECT_EQ(Count("stations"), 1);

    // Without a site's display flag the station lists are emptied.
    ResetCdtNeighbours(&db_);
    db_.portFlagSummary = 2;
    feCurrInfoList.count = 4;
    ASSERT_EQ(Draw(0, DRCH_NOTHING, &event), KTX_SUCCESS);
    EXPECT_EQ(feCurrInfoList.count, 0);
}

TEST_F(ChartViewDraw, ADamagedPortTableEndsItsStageAndTheRedrawGoesOn)
{
    FakePort port;
    port.code = 1;
    port.position = port.icon = {MetresX(kCentre), MetresY(kCentre)};
    drawNeighbours.ports.push_back(port);
    overlayNeighbours.failingPort = 1;
    overlayNeighbours.readFailure = 0x00010005u;   // a fatal read code of the port database
    int32_t event = 0;
    ASSERT_EQ(Draw(0, DRCH_NOTHING, &event), KTX_SUCCESS);
    EXPECT_EQ(cdtNeighbours.statuses, kAllStages);
    EXPECT_EQ(cdtNeighbours.portFlags.size(), 3u);
    EXPECT_EQ(cdtNeighbours.pending, 0);

    // A fatal code of the window is the front end's to handle.
    ResetCdtNeighbours(&db_);
    overlayNeighbours = OverlayNeighbours{};
    overlayNeighbours.viewFailure = 0x00001003u;
    EXPECT_EQ(Draw(0, DRCH_NOTHING, &event), 0x00001003u);
    EXPECT_EQ(cdtNeighbours.status, CDT_STAGE_PORTS);

    // A name table that refuses the site filter: each port stage ends with
    // its list emptied and no port asked for, the redraw goes on.
    ResetCdtNeighbours(&db_);
    overlayNeighbours = OverlayNeighbours{};
    drawNeighbours.filterFailure = 0x0001000Au;   // a fatal code of the port database
    for (FePortIconList& list : db_.portIcons) {
        list.count = 5;
    }
    ASSERT_EQ(Draw(0, DRCH_NOTHING, &event), KTX_SUCCESS);
    EXPECT_EQ(cdtNeighbours.statuses, kAllStages);
    EXPECT_EQ(cdtNeighbours.portFlags.size(), 0u);
    for (const FePortIconList& list : db_.portIcons) {
        EXPECT_EQ(list.count, 0);
    }
}

TEST_F(ChartViewDraw, TheRequestDateByFixAndYear)
{
    struct Case {
        int32_t fix;
        double date;
        double time;
        int32_t expectedDate;
        int32_t expectedTime;
        const char* what;
    };
    const Case cases[] = {
        {FE_FIX_OK, 170326, 123456, 170326, 123456, "a date of 2026"},
        {FE_FIX_NONE, 170326, 123456, 10101, 0, "no fix: 01 01 01 and time 0"},
        {FE_FIX_OK, 320226, 123456, 10101, 123456, "an unconvertible date: 01 01 01, the time kept"},
        {FE_FIX_OK, 170326, 250000, 170326, 0, "an unconvertible time: 0"},
        {FE_FIX_OK, 10138, 80000, 10138, 80000, "2038 is within the predictions"},
        {FE_FIX_OK, 311250, 235959, 311250, 235959, "the last year predicted"},
        {FE_FIX_OK, 10151, 80000, 10101, 0, "2051 is past them"},
        {FE_FIX_OK, 10100, 80000, 10101, 0, "2000 is before them"},
    };
    for (const Case& c : cases) {
        db_.fixStatus = c.fix;
        db_.gpsDate = c.date;
        db_.gpsTime = c.time;
        int32_t date = 0, time = 0, offset = 0;
        cdt_RequestDateTime(&db_, &date, &time, &offset);
        EXPECT_EQ(date, c.expectedDate) << c.what;
        EXPECT_EQ(time, c.expectedTime) << c.what;
        EXPECT_EQ(offset, 0) << c.what;
    }
    // Local time: the settings' offset, truncated, and the local time.
    db_.fixStatus = FE_FIX_OK;
    db_.gpsDate = 170326;
    db_.gpsTime = 100000;
    SetSetting(CDT_PC_TIME_REFERENCE, 2);
    SetSettingDouble(CDT_PC_TIME_OFFSET, 13000.0);
    int32_t date = 0, time = 0, offset = 0;
    cdt_RequestDateTime(&db_, &date, &time, &offset);
    EXPECT_EQ(offset, 13000);
    EXPECT_EQ(time, 113000);

    // The task receives them with the request.
    db_.fixStatus = FE_FIX_NONE;
    int32_t event = 0;
    ASSERT_EQ(Draw(1, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    EXPECT_EQ(drch_RequestField(&pDrwData, DrchField::Date), 10101);
    EXPECT_EQ(drch_RequestField(&pDrwData, DrchField::Time), 0);
    EXPECT_EQ(drch_RequestField(&pDrwData, DrchField::TimeOffset), 13000);
}

TEST_F(ChartViewDraw, TheRequestCarriesTheSettingsWithTheirModes)
{
    struct Case {
        int32_t details;
        int32_t photos;
        int32_t expectedDetails;
        int32_t expectedPhotos;
    };
    const Case cases[] = {{1, 0, 3, 2}, {2, 1, 2, 3}, {0, 2, 1, 1}, {5, 7, 1, 1}};
    for (const Case& c : cases) {
        SetSetting(CDT_PC_CHART_DETAILS, c.details);
        SetSetting(CDT_PC_PHOTO_OVERLAY, c.photos);
        EXPECT_EQ(fe_GetPLTKChartDetail(cdtNeighbours.settings), c.expectedDetails) << c.details;
        DrwData request;
        cdt_FillDrawRequest(&db_, DRCH_DRAW_ALL, &request);
        EXPECT_EQ(drch_RequestField(&request, DrchField::ChartDetails), c.expectedDetails) << c.details;
        EXPECT_EQ(drch_RequestField(&request, DrchField::PhotoOverlay), c.expectedPhotos) << c.photos;
    }
    SetSetting(CDT_PC_DEPTH_UNIT, 3);
    cdtNeighbours.settings[CDT_PC_DEPTH_CONTOUR] = 20;
    cdtNeighbours.settings[CDT_PC_SAFETY_CONTOUR] = 7;
    SetSetting(CDT_PC_DISPLAY_MODE, 2);
    SetSetting(CDT_PC_OLD_EYES, 2);
    SetSetting(CDT_PC_ELEVATION_CONTOURS, 2);
    SetSetting(CDT_PC_DETAIL_GROUPS + 4 * 31, 1);
    SetSettingDouble(CDT_PC_ROTATION_LIMIT, 0.25);
    DrwData request;
    cdt_FillDrawRequest(&db_, DRCH_ZOOM, &request);
    EXPECT_EQ(drch_RequestCommand(&request), DRCH_ZOOM);
    EXPECT_EQ(drch_RequestField(&request, DrchField::Type), 1);
    EXPECT_EQ(drch_RequestField(&request, DrchField::DepthUnit), 3);
    EXPECT_EQ(drch_RequestField(&request, DrchField::LineOption), 20);
    EXPECT_EQ(drch_RequestField(&request, DrchField::SafetyDepth), 7);
    EXPECT_EQ(drch_RequestField(&request, DrchField::Palette), 2);
    EXPECT_EQ(drch_RequestField(&request, DrchField::SymbolSize), 2);
    EXPECT_EQ(drch_RequestField(&request, DrchField::ContourLineSet), 2);
    EXPECT_EQ(drch_RequestGroup(&request, 31), 1);
    EXPECT_EQ(drch_RequestGroup(&request, 30), 0);
    EXPECT_EQ(drch_RequestMaxRotationRange(&request), 0.25);
    EXPECT_EQ(drch_RequestReference(&request).x, MetresX(kCentre));
    // The outdoor request travels whole as the DRAWCH message.
    EXPECT_EQ(static_cast<size_t>(drch_RequestBytes()), sizeof(int32_t) + KTX_QueueBodySize(KTX_Q_DRAWCH));
}

TEST_F(ChartViewDraw, TheFrontEndsLayersSwitchUnderThePlottingSemaphore)
{
    SetSetting(CDT_PC_CHART_DETAILS, 2);
    ASSERT_EQ(Obtain_Semaphore(KTX_SEM_PLTK_SEM, -1), KTX_SUCCESS);
    std::atomic<bool> done{false};
    std::thread front([&] {
        EXPECT_EQ(cdt_SwitchLayers(&db_), KTX_SUCCESS);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(done) << "switched while the draw task held the plotting layer";
    ASSERT_EQ(Release_Semaphore(KTX_SEM_PLTK_SEM), KTX_SUCCESS);
    front.join();
    EXPECT_TRUE(done);
    MapContext* panoramic = nullptr;
    fe_GetMapContext(&panoramic, CHA_FAMILY_PANORAMIC);
    EXPECT_EQ(ch2_IsLayerOn(panoramic, 184), 1);
    EXPECT_EQ(ch2_IsLayerOn(panoramic, 183), 0);
    EXPECT_EQ(pltChartDetails, CDT_DETAILS_FULL);
}

TEST_F(ChartViewDraw, TheMapOutlinesAreClosedRectanglesOfTheViewPixels)
{
    int32_t words[CH2_OUTLINE_WORDS];
    MapContext* map = nullptr;
    MapDirectory* directory = nullptr;
    fe_GetMapContext(&map, CHA_FAMILY_CHART);
    fe_GetMapDirectory(&directory, CHA_FAMILY_CHART);
    ASSERT_EQ(ctk2r_GetMapCorners(map, directory, 1, words), KTX_SUCCESS);
    ASSERT_EQ(words[0], 4);
    const int32_t x1 = words[1], y1 = words[2], x2 = words[3], y2 = words[4];

    db_.displayMaps = 2;
    db_.chartOutlineRequest = 1;
    int32_t event = 0;
    ASSERT_EQ(Draw(0, DRCH_NOTHING, &event), KTX_SUCCESS);
    EXPECT_EQ(db_.chartOutlineShown, 1);
    EXPECT_EQ(db_.chartOutlineRequest, 0) << "the request is served";
    const std::vector<std::pair<int32_t, int32_t>> closed = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    ASSERT_EQ(cdtNeighbours.outlinePoints.size(), closed.size());
    for (size_t i = 0; i < closed.size(); ++i) {
        EXPECT_EQ(cdtNeighbours.outlinePoints[i].x, closed[i].first) << i;
        EXPECT_EQ(cdtNeighbours.outlinePoints[i].y, closed[i].second) << i;
    }
    // Drawn in the outline colour where the edges cross the area.
    const int32_t midX = (std::max(x1, 0) + std::min(x2, kArea - 1)) / 2;
    if (y1 >= 0 && y1 < kArea) {
        EXPECT_EQ(gf_GetPixel(&ChRotAreaGC, midX, ChRotAreaGC.height - 1 - y1), 0x8010);
    }
    // Shown once: a second redraw of the overlays leaves them.
    cdtNeighbours.outlinePoints.clear();
    ASSERT_EQ(Draw(0, DRCH_NOTHING, &event), KTX_SUCCESS);
    EXPECT_TRUE(cdtNeighbours.outlinePoints.empty());
    // A chart directory without maps has nothing to outline, and no halt.
    const int32_t maps = directory->count;
    directory->count = 0;
    db_.chartOutlineShown = 0;
    EXPECT_EQ(Draw(0, DRCH_NOTHING, &event), KTX_SUCCESS);
    directory->count = maps;
    EXPECT_TRUE(cdtNeighbours.outlinePoints.empty());
    EXPECT_EQ(db_.chartOutlineShown, 1);
}

TEST_F(ChartViewDraw, KeysReachTheBoxesOnlyInPlanStatusOnceTheRedrawIsPastTheArrow)
{
    const FeKeyEvent left = {OBJINFO_KEY_LEFT, 1, 0, 1};
    const FeKeyEvent leftUp = {OBJINFO_KEY_LEFT, 2, 0, 0};
    ObjectInfoTBox.state = DATBOX_FOCUSED;
    WhichTBox = TBOX_OBJECT_INFO;
    ConsumeReleasedKey = 0;
    struct Case {
        int32_t status;
        int32_t dialog;
        int32_t pending;
        int32_t redraw;
        KtxStatus answer;
    };
    const Case cases[] = {
        {FE_ST_PLAN, 0, 0, 0, CDT_KEY_CONSUMED},
        {FE_ST_PLAN, 0, 1, 16, CDT_KEY_CONSUMED},
        {FE_ST_PLAN, 0, 1, 15, CDT_KEY_NOT_CONSUMED},
        {FE_ST_NAV, 0, 0, 0, CDT_KEY_NOT_CONSUMED},
        {FE_ST_PLAN, 16, 0, 0, CDT_KEY_NOT_CONSUMED},
    };
    for (const Case& c : cases) {
        db_.status = c.status;
        db_.optEvent.dialogId = c.dialog;
        cdtNeighbours.pending = c.pending;
        cdtNeighbours.status = c.redraw;
        ConsumeReleasedKey = 0;
        EXPECT_EQ(cdt_GOI_KeyProcess(&db_, &left), c.answer) << c.status << " " << c.dialog << " " << c.redraw;
        // The release of a consumed press is swallowed once.
        EXPECT_EQ(cdt_GOI_KeyProcess(&db_, &leftUp), c.answer) << c.redraw;
        EXPECT_EQ(cdt_GOI_KeyProcess(&db_, &leftUp), CDT_KEY_NOT_CONSUMED);
    }
    // No box takes it.
    db_.status = FE_ST_PLAN;
    cdtNeighbours.pending = 0;
    WhichTBox = 5;
    EXPECT_EQ(cdt_GOI_KeyProcess(&db_, &left), CDT_KEY_NOT_CONSUMED);
    ObjectInfoTBox.state = DATBOX_NOT_INITIALISED;
    WhichTBox = TBOX_NONE;
}

TEST_F(ChartViewDraw, TheMapOutlinesOverTheDrawnChart)
{
    // The task's finished picture under the chart area, and a second map of
    // the directory inside the view whose outline shows over it.
    int32_t event = 0;
    ASSERT_EQ(Draw(1, DRCH_DRAW_ALL, &event), KTX_SUCCESS);
    // The suspend checks may have taken its later replies: a zoom of the
    // same view finishes the picture and says so.
    Send(Request(DRCH_ZOOM, 1000));
    RepliesUntilDone(1000);
    ASSERT_EQ(PublicChartAreaGC.width, kArea);
    std::copy_n(PublicChartAreaVS, areaPixels_.size(), areaPixels_.begin());
    MapDirectory* directory = nullptr;
    fe_GetMapDirectory(&directory, CHA_FAMILY_CHART);
    MapHeader inner = directory->maps[0];
    inner.xMin = MetresX(kOrigin + 60);
    inner.yMin = MetresY(kOrigin + 140);
    inner.xMax = MetresX(kOrigin + 420);
    inner.yMax = MetresY(kOrigin + 380);
    directory->maps[directory->count++] = inner;
    db_.displayMaps = 2;
    ASSERT_EQ(Draw(0, DRCH_NOTHING, &event), KTX_SUCCESS);
    --directory->count;
    EXPECT_EQ(cdtNeighbours.outlinePoints.size(), 10u) << "both maps outlined";
    scr_CompareWithReference(scr_SurfaceImage(&ChRotAreaGC),
                             std::string(K5_TEST_SOURCE_DIR) + "/reference/chart_view_outlines.png",
                             "chart_view_outlines");
}

TEST_F(DrawTaskTest, AReplyTakenBeforeItsCountIsPostedEndsTheWait)
{
    // A requester that answers on MERGE and posts the queue set's count
    // only afterwards (here: never): the reply still ends the wait.
    FrontEndDBase db{};
    ResetCdtNeighbours(&db);
    std::thread answer([] {
        DrwData request{};
        if (Receive_From_Queue(KTX_Q_DRAWCH, &request, 1500) == KTX_SUCCESS) {
            const uint32_t n = drch_RequestNumber(&request);
            MergeMsg reply{1, DRCH_MERGE_PARTIAL,
                           {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16)}, 0};
            Send_To_Queue(KTX_Q_MERGE, &reply, 0);
        }
    });
    int32_t event = 0;
    auto drawn = std::async(std::launch::async, [&] { return cdt_DrawAll(&db, &event, 1, DRCH_DRAW_ALL); });
    const bool ended = drawn.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(ended) << "the draw still waits";
    answer.join();
    if (!ended) {
        MergeMsg release{1, DRCH_MERGE_DONE, {}, 0};
        const uint32_t n = cdt_LastRequestNumber();
        release.number[0] = static_cast<uint8_t>(n);
        release.number[1] = static_cast<uint8_t>(n >> 8);
        release.number[2] = static_cast<uint8_t>(n >> 16);
        Send_To_Queue(KTX_Q_MERGE, &release, 0);
    }
    EXPECT_EQ(drawn.get(), KTX_SUCCESS);
}
