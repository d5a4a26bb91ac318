// Fixture of the route and goto tests: the status machine's sandbox with
// charts loaded (the jump to NAV asks for the ship's view), a map context of
// 10 m a pixel over the card chart, the plan window open in PLAN with a fix,
// and a copy of the navigation engine's route pages that takes every COMMAND
// the front end sends, so that the front end's route (page 8) and the
// engine's (page 6) can be compared point for point.
#pragma once

#include "frontend/core/tests/charts_fixture.h"
#include "frontend/core/tests/status_fixture.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_task.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_routedraw.h"

#include "backend/ne_engine.h"
#include "backend/rtm.h"
#include "chart/popup/chart_popups.h"
#include "chart/popup/obj_info.h"
#include "backend/nd_navdata.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "ui/graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The engine's route pages and the parts of its state a route command
// changes; each command is applied as the engine's cycle applies it.
class EngineCopy {
public:
    void Start(const NvGeoPos& ship)
    {
        for (int semaphore : {KTX_SEM_RTE_DB, KTX_SEM_NAV_DB}) {
            ASSERT_EQ(Create_KTX_Semaphore(semaphore, "engine", 1), KTX_SUCCESS);
        }
        ASSERT_EQ(ktx_InitPage(RoutePage(), &KTX_Semaphores_Table[KTX_SEM_RTE_DB], &KTXPage_RouteBkendDB, -1, 0),
                  KTX_SUCCESS);
        ASSERT_EQ(ktx_InitPage(NavPage(), &KTX_Semaphores_Table[KTX_SEM_NAV_DB], &KTXPage_NavDataBkendDB, -1, 0),
                  KTX_SUCCESS);
        Reset(ship);
    }

    // No route and no navigation, as the engine starts.
    void Reset(const NvGeoPos& ship)
    {
        ASSERT_EQ(Route_Page_Init(RoutePage()), KTX_SUCCESS);
        ASSERT_EQ(nd_NavData_Page_Init(NavPage()), KTX_SUCCESS);
        ne_InitState(&state);
        state.status = NE_STATUS_RUNNING;
        state.fix.lastReported = NE_FIX_VALID;
        state.fix.positionState = NE_ITEM_VALID;
        state.fix.latitude = ship.lat;
        state.fix.longitude = ship.lon;
    }

    void Apply(const SentCommand& command)
    {
        ASSERT_TRUE(command.code >= 0 && command.code < NE_COMMANDS) << command.code;
        ASSERT_EQ(CommandFuncTable[command.code](command.parameters, &state), KTX_SUCCESS) << command.code;
        ASSERT_EQ(Edit_Route(NavPage(), RoutePage(), &state.edit, &state.routeStatus), KTX_SUCCESS);
        // Only the route requests: following the ship would raise the
        // arrival alarms of a test route.
        if (state.route.commandState != NE_ROUTE_PENDING) {
            return;
        }
        const KtxStatus navigated =
            Navigation_Manager(NavPage(), RoutePage(), &state, &state.fix, &state.routeStatus);
        ASSERT_FALSE(ktx_IsFatal(navigated)) << std::hex << navigated;
    }

    static std::vector<NvMeterPos> Points() { return PointsOf(KTXPage_RouteBkendDB.bytes); }

    static std::vector<NvMeterPos> PointsOf(void* page)
    {
        int16_t count = 0;
        EXPECT_EQ(rtm_GetCountOfLine(page, &count), KTX_SUCCESS);
        std::vector<NvMeterPos> points(static_cast<size_t>(count));
        for (int16_t i = 0; i < count; ++i) {
            EXPECT_EQ(rtm_SHSI_GetPosition(page, i, &points[static_cast<size_t>(i)]), KTX_SUCCESS);
        }
        return points;
    }

    NavEngineState state{};

private:
    static KtxPage* RoutePage() { return &KTX_Pages_Table[KTX_PAGE_ROUTE_BKEND_DB]; }
    static KtxPage* NavPage() { return &KTX_Pages_Table[KTX_PAGE_NAVDATA_BKEND_DB]; }
};

inline bool operator==(const NvMeterPos& a, const NvMeterPos& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& out, const NvMeterPos& p) { return out << "(" << p.x << ", " << p.y << ")"; }

class RouteTest : public WithCharts<StatusTest> {
protected:
    static constexpr int32_t kMetresPerPixel = 10;
    static constexpr int32_t kShipX = 120, kShipY = 160;

    void SetUp() override
    {
        StatusTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadCharts());
        int32_t card = 0;
        cfa_CheckStatus(0, &card);  // seen again after the charts' reset
        ASSERT_EQ(ObjInfo_Init(), KTX_SUCCESS);
        ASSERT_EQ(Details_Init(), KTX_SUCCESS);
        ASSERT_EQ(fe_InitInputAndFixStatus(db), KTX_SUCCESS);
        UseMap();
        const NvMeterPos ship = At(kShipX, kShipY);
        NvGeoPos degrees{};
        ASSERT_EQ(nv_MeterToDegr(&ship, &degrees), KTX_SUCCESS);
        db->ship = {degrees.lat, degrees.lon, ship.x, ship.y, kShipX, kShipY, 0, 0, 0, 0, 0, 0};
        db->chartRange = 0.5;
        pc_SetInt(db->settings, PC_TRIP_WINDOW, PCONST_OFF);
        pc_SetInt(db->settings, PC_SATELLITE_WINDOW, PCONST_OFF);
        pc_SetInt(db->settings, PC_3D_WINDOW, PCONST_OFF);
        ASSERT_NO_FATAL_FAILURE(engine.Start(degrees));
        REDRAW_SetStatus(REDRAW_PHASE_TRACK);
        REDRAW_SetRubberBand(0);  // none on the chart yet
        WptPropSaved = 0;
        ActivateRoute = 0;
        db->status = FE_ST_PLAN;
        db->previousStatus = FE_ST_NAV;
        db->fixStatus = db->lastFixStatus = FE_FIX_OK;
        db->inputStatus = db->previousInputStatus = FE_INPUT_PRESENT;
        db->navigationMode = FE_TARGET_NONE;
        db->targetPoint = RTM_NO_HANDLE;
        db->selectedItem = RTM_NO_HANDLE;
        ASSERT_EQ(fe_OpenCurrentPlanWindow(db, FE_PLAN_GENERIC), KTX_SUCCESS);
        Sync();
    }

    // The view's map context: 10 m a pixel, pixel (0, 0) at the card chart's
    // south-west corner.
    static void UseMap()
    {
        MapContext* context = nullptr;
        ASSERT_EQ(fe_GetMapContext(&context, 0), KTX_SUCCESS);
        context->header.xMin = 0;
        context->header.yMin = kCardChartY0;
        context->header.width = context->header.height = 1u << 20;
        context->zoom.zoom = 0;
        context->zoom.metresPerPixelX = context->zoom.metresPerPixelY = kMetresPerPixel;
        context->view.originX = context->view.originY = 0;
        context->view.viewMinX = context->view.viewMinY = 0;
        context->view.viewMaxX = context->view.viewMaxY = 1023;
    }

    static NvMeterPos At(int32_t x, int32_t y) { return {x * kMetresPerPixel, kCardChartY0 + y * kMetresPerPixel}; }

    // The chart area's pixel at a view pixel, its pixels, and how many of a
    // box's pixels differ from a snapshot.
    static uint16_t Pixel(int32_t x, int32_t y) { return gf_GetPixel(&ChRotAreaGC, x, ChRotAreaGC.height - 1 - y); }
    static std::vector<uint32_t> Area() { return {ChRotAreaVS, ChRotAreaVS + 512 * 1024}; }
    static int Changed(const std::vector<uint32_t>& before, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        GrContext then = ChRotAreaGC;
        then.pixels = const_cast<uint32_t*>(before.data());
        int count = 0;
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                count += gf_GetPixel(&then, x, then.height - 1 - y) != Pixel(x, y);
            }
        }
        return count;
    }

    void CursorAt(int32_t x, int32_t y)
    {
        const NvMeterPos metres = At(x, y);
        db->cursor.x = metres.x;
        db->cursor.y = metres.y;
        NvGeoPos geo{};
        ASSERT_EQ(nv_MeterToDegr(&metres, &geo), KTX_SUCCESS);
        db->cursor.latitude = geo.lat;
        db->cursor.longitude = geo.lon;
    }

    // Runs an event through the status processors as the event processing
    // does, until it is used up.
    void Run(int32_t event)
    {
        db->event = event;
        for (int turn = 0; db->event != EV_NONE && db->event != 0; ++turn) {
            ASSERT_LT(turn, 20) << "event " << db->event << " is never used up";
            const int32_t now = db->event;
            const KtxStatus result = fe_StatusProcessors[db->status](now, db);
            ASSERT_FALSE(ktx_IsFatal(result)) << "event " << now << " in status " << db->status << ": " << std::hex
                                              << result;
        }
    }
    // A key pressed and released, each event run.
    void Press(uint8_t code)
    {
        ASSERT_NO_FATAL_FAILURE(Run(Key(code)));
        ASSERT_FALSE(ktx_IsFatal(last_)) << std::hex << last_;
        ASSERT_NO_FATAL_FAILURE(Run(Key(static_cast<uint8_t>(code + FE_KEY_RELEASE))));
        ASSERT_FALSE(ktx_IsFatal(last_)) << std::hex << last_;
    }
    // ENTER with the cursor at a pixel and nothing under it: a new waypoint.
    void AddAt(int32_t x, int32_t y)
    {
        ASSERT_NO_FATAL_FAILURE(CursorAt(x, y));
        ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    }

    // The commands sent since the last call, applied to the engine's copy;
    // the backups asked for are taken off their queue.
    std::vector<SentCommand> Sync()
    {
        const std::vector<SentCommand> commands = Commands();
        for (const SentCommand& c : commands) {
            engine.Apply(c);
        }
        KtxMessageOf<KTX_BODY_BACKUP> backup{};
        while (Receive_From_Queue(KTX_Q_BACKUP, &backup, 0) == KTX_SUCCESS) {
            ++backups_;
        }
        return commands;
    }

    static void* RoutePage() { return KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data; }
    static std::vector<NvMeterPos> Route() { return EngineCopy::PointsOf(RoutePage()); }
    static int32_t IndexOf(uint32_t handle)
    {
        int16_t index = -1;
        return rtm_SHPH_GetSequentialIndex(RoutePage(), handle, &index) == KTX_SUCCESS ? index : -1;
    }
    static uint32_t HandleAt(int32_t index)
    {
        uint32_t handle = RTM_NO_HANDLE;
        EXPECT_EQ(rtm_SHSI_GetPointHandle(RoutePage(), index, &handle), KTX_SUCCESS);
        return handle;
    }
    static uint8_t PropertiesAt(int32_t index)
    {
        uint8_t kind = 0xFF;
        uint16_t attributes = 0;
        EXPECT_EQ(rtm_SHSI_GetProperties(RoutePage(), index, &kind, &attributes), KTX_SUCCESS);
        return kind;
    }

    // The engine's copy agrees with page 8: the same points (a single point
    // is no route for the engine) and the same active target.
    void ExpectCopiesAgree(const std::string& what)
    {
        Sync();
        const std::vector<NvMeterPos> front = Route();
        const std::vector<NvMeterPos> back = EngineCopy::Points();
        if (front.size() == 1) {
            EXPECT_TRUE(back.empty()) << what << ": the engine hears of a route from its second point";
        } else {
            EXPECT_EQ(front, back) << what;
        }
        const NeRouteStatus& route = engine.state.routeStatus;
        if (db->navigationMode == FE_TARGET_ACTIVE) {
            EXPECT_EQ(route.active, 1) << what;
            EXPECT_EQ(route.target, IndexOf(db->targetPoint)) << what;
        } else {
            EXPECT_EQ(route.active, 0) << what << ": navigation mode " << db->navigationMode;
        }
    }

    // No route in either copy, no target and no edit.
    void NoRoute()
    {
        Sync();
        ASSERT_EQ(rtm_InitPage(RoutePage(), RTM_ROUTE_PAGE_BYTES), KTX_SUCCESS);
        ASSERT_EQ(rtm_InitLine(RoutePage(), RTM_LINE_ROUTE), KTX_SUCCESS);
        NvGeoPos ship{db->ship.latitude, db->ship.longitude};
        ASSERT_NO_FATAL_FAILURE(engine.Reset(ship));
        db->navigationMode = FE_TARGET_NONE;
        db->targetPoint = RTM_NO_HANDLE;
        db->selectedItem = RTM_NO_HANDLE;
        db->spotSearchKind = FE_ITEM_NONE;
        db->routeEditPhase = db->previousRouteEditPhase = FE_PHASE_NONE;
        db->status = FE_ST_PLAN;
        db->previousStatus = FE_ST_NAV;
    }

    // A route of points at the pixels given, placed with ENTER.
    void BuildRoute(const std::vector<std::pair<int32_t, int32_t>>& pixels)
    {
        for (const auto& [x, y] : pixels) {
            ASSERT_NO_FATAL_FAILURE(AddAt(x, y));
        }
        ASSERT_EQ(Route().size(), pixels.size());
    }

    // The spot search's selection of a waypoint (kind 5) or of the leg from a
    // point (kind 4), as the cursor over it leaves it.
    void Select(int32_t kind, int32_t index)
    {
        db->spotSearchKind = kind;
        db->selectedItem = HandleAt(index);
    }

    static constexpr uint8_t kEnterKey = 28, kPageKey = 47, kGotoKey = 71, kUpKey = 72, kDownKey = 80,
                             kLeftKey = 75, kRightKey = 77;

    EngineCopy engine;
    int backups_ = 0;
};
