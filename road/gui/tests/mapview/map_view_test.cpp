// The map view over the real map controller and display engine, drawing the
// sandbox's road map into a map window: positions with the automatic zoom,
// the refresh bracket around every code, the keys, the no-fix message, the
// panel toggle, the nearest points of interest and the route messages. The
// navigator is the render tests' fake, fed by the test.
#include "cmake/k5_test_output_dir.h"
#include "road/gui/tests/mapview/map_view_calls.h"
#include "road/render/tests/controller_wraps.h"
#include "road/render/tests/draw_support.h"
#include "road/render/tests/map_screen.h"
#include "road/render/tests/map_screen_calls.h"
#include "road/render/tests/render_calls.h"
#include "road/render/tests/render_fixture.h"

#include "road/core/CNewRVXController.h"
#include "road/core/app/road_neighbours.h"
#include "road/core/app_threads.h"
#include "road/navigator/CNavigator.h"
#include "road/render/CMapController.h"
#include "road/render/CMapDisplayEngine.h"
#include "road/render/CMapRouteLayer.h"
#include "road/render/MAPDE.h"
#include "road/views/CMapView.h"
#include "tools/sandbox/roadmap.h"
#include "ui/win_types.h"

#include <sys/msg.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>

namespace rendertest {
namespace {

constexpr int32_t kMatched = 305;
constexpr int32_t kUnmatched = 306;
constexpr uint32_t kSuccess = 0x80000000u;
constexpr const char* kAutoZoom = "UINT32 CMapController::AutoZoom(long)";
constexpr const char* kDrawMap = "UINT32 CMapController::DrawMap(MAPRECT*, int)";
constexpr const char* kShowVehicle = "UINT32 CMapController::ShowVehicle()";

class MapViewTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        InstallProgramTables();
        ASSERT_EQ(sandbox_WriteRoadMap(Folder()), "");
        FakeController().m_appVariables.PresentationNames = {Folder() + "/" + SANDBOX_ROAD_MAP + "/map.prj.EU"};
        MapFakes().presentationIndex = 0;
        ResetViewCalls();
        g_nTravelMode = 3;
        screen_ = std::make_unique<MapScreen>();
        Build();
        FakeNavigator().GetGpsFixInfo()->GetSatelliteTable()->fixMode = '3';
        const SandboxRoad& road = sandbox_RoadMap().roads.front();
        road_ = road.points;
        At(road_.front().x, road_.front().y, 36.0f);
    }

    void TearDown() override
    {
        FakeController().m_pMapView = nullptr;
        view_.reset();
        screen_.reset();
        g_nTravelMode = 3;
        RenderTest::TearDown();
    }

    // A new view as the controller creates and initialises it.
    void Build()
    {
        view_.reset();
        view_ = std::make_unique<CMapView>();
        view_->m_dataDirectory = "the map project";
        const int32_t rect[4] = {0, 320, 240, 0};
        std::copy(rect, rect + 4, view_->m_clientRect);
        FakeController().m_pMapView = view_.get();
        view_->Initialise(&FakeNavigator(), &FakeController());
    }

    // The navigator's position, matched to a road, heading north.
    static void At(int32_t x, int32_t y, float speed)
    {
        MapFakes().current = MatchedAt(x, y, speed, 0, 0);
        MapFakes().currentStatus = kMatched;
        MapFakes().previous = MapFakes().current;
        MapFakes().previousStatus = kMatched;
    }

    // The view switched on and drawn, the records cleared.
    void Activate()
    {
        view_->SetActiveStatus(true);
        ASSERT_EQ(view_->m_mapComplete, 1u);
        Clear();
    }

    static void Clear()
    {
        render_TraceLines().clear();
        render_MapWindowEvents().clear();
        ViewCalls().calls.clear();
    }

    static int Traced(const std::string& line)
    {
        const auto& lines = render_TraceLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    static bool Called(const std::string& call) { return ViewCalls().Count(call) > 0; }

    std::unique_ptr<MapScreen> screen_;
    std::unique_ptr<CMapView> view_;
    std::vector<roadmapwriter::Point> road_;
};

TEST_F(MapViewTest, PositionsRunTheAutomaticZoomEveryMinSignalsToZoomPositions)
{
    struct Row {
        uint16_t minSignals;
        int positions;
        int zooms;
    };
    const Row rows[] = {{0, 1, 1}, {0, 4, 4}, {3, 3, 0}, {3, 4, 1}, {3, 8, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.minSignals) + " " + std::to_string(row.positions));
        FakeController().m_appVariables.MinSignalsToZoom = row.minSignals;
        Build();
        Activate();
        for (int i = 0; i < row.positions; ++i) {
            At(road_.front().x, road_.front().y + 10 * i, 36.0f);
            ASSERT_EQ(view_->Update(POSITION_UPDATED), kSuccess);
        }
        EXPECT_EQ(Traced(kAutoZoom), row.zooms);
        EXPECT_EQ(Traced(kShowVehicle), row.positions);
    }
}

// With the map setting's automatic zoom on, the positions zoom the map in
// around the vehicle: the window shows the road driven along, not only the
// background.
TEST_F(MapViewTest, TheAutomaticZoomShowsTheRoadAroundTheVehicle)
{
    g_bAutoZoom = 1;
    RVX_APP_VARIABLES& settings = FakeController().m_appVariables;
    settings.MinSignalsToZoom = 3;
    settings.AutoZoomSeconds = 30;
    settings.AutoZoomRadius = 0;
    // Switched on before the first fix, then fixes not matched to a road
    // along the middle of the card's first road, as a receiver's first
    // seconds.
    Build();
    MapFakes().current = MatchedAt(-1, -1, 0.0f, 0, 0);
    MapFakes().previous = MapFakes().current;
    Activate();
    const roadmapwriter::Point a = road_[0];
    const roadmapwriter::Point b = road_[1];
    for (int i = 0; i < 8; ++i) {
        At(a.x + (b.x - a.x) * (i + 8) / 20, a.y + (b.y - a.y) * (i + 8) / 20, 36.0f);
        MapFakes().currentStatus = kUnmatched;
        ASSERT_EQ(view_->Update(POSITION_UPDATED), kSuccess);
    }
    EXPECT_EQ(Traced(kAutoZoom), 2);
    CMapController* mc = view_->GetMapController();
    EXPECT_EQ(mc->m_nAppliedZoomHeight, 900);
    const Rgb565Image shown = screen_->Window(g_ptShuttleOrigin.x, g_ptShuttleOrigin.y);
    scr_WritePng(shown, std::string(K5_TEST_OUTPUT_DIR) + "/map_view_auto_zoomed.png");
    // The background is the window's commonest colour; the vehicle symbol
    // and the rotation indicator alone cover some 300 pixels, a road more.
    std::map<uint16_t, int> colours;
    for (uint16_t p : shown.pixels) {
        ++colours[p];
    }
    const auto background = std::max_element(colours.begin(), colours.end(),
                                              [](const auto& l, const auto& r) { return l.second < r.second; });
    const int others = static_cast<int>(shown.pixels.size()) - background->second;
    EXPECT_GT(others, 1000);
    g_bAutoZoom = 0;
}

TEST_F(MapViewTest, TheZoomRadiusFollowsTheSpeedUnlessItIsFixed)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        uint16_t fixedRadius;
        float speed;
        int32_t expected;
    };
    // "AutoZoomSeconds" 20: 36 km/h are 10 m/s, a radius of 200; garbage
    // speeds count as standing still.
    const Row rows[] = {
        {0, 36.0f, 200}, {0, 0.0f, 0}, {0, 3.5f, 0}, {500, 36.0f, 500}, {500, 0.0f, 500},
        {0, nan, 0},     {0, -72.0f, 0}, {0, 1e30f, 0},
    };
    RVX_APP_VARIABLES& settings = FakeController().m_appVariables;
    settings.AutoZoomSeconds = 20;
    settings.AutoZoomStartSeconds = 10;
    settings.AutoZoomScaleChangeSeconds = 5;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        settings.AutoZoomRadius = row.fixedRadius;
        view_->Initialise(&FakeNavigator(), &FakeController());
        At(road_.front().x, road_.front().y, row.speed);
        EXPECT_EQ(view_->GetZoomRadius(), row.expected);
    }
    // At speed 0 the band is 0: any change replaces the kept radius.
    settings.AutoZoomRadius = 0;
    At(road_.front().x, road_.front().y, 36.0f);
    EXPECT_EQ(view_->GetZoomRadius(), 200);
    At(road_.front().x, road_.front().y, 0.0f);
    EXPECT_EQ(view_->GetZoomRadius(), 0);
    // Without a position there is no radius.
    MapFakes().current = MatchedAt(-1, -1, 36.0f, 0, 0);
    EXPECT_EQ(view_->GetZoomRadius(), 0);
}

TEST_F(MapViewTest, EveryCodeRunsBetweenRefreshModeZeroAndOneAndTheRefresh)
{
    Activate();
    for (enumWHATCHANGED code : {NOTHING_CHANGED, SATELLITES_CHANGED}) {
        SCOPED_TRACE(code);
        Clear();
        EXPECT_EQ(view_->Update(code), kSuccess);
        const auto& events = render_MapWindowEvents();
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].code, WEV_SetRefreshMode);
        EXPECT_EQ(events[0].value, 0);
        EXPECT_EQ(events[1].code, WEV_SetRefreshMode);
        EXPECT_EQ(events[1].value, 1);
        EXPECT_EQ(events[2].code, WEV_Refresh);
        // Nothing of the map is touched; the sub-views still hear the code.
        for (const std::string& line : render_TraceLines()) {
            EXPECT_EQ(line.find("CMapController"), std::string::npos) << line;
        }
        EXPECT_TRUE(Called("CToolTipView::Update " + std::to_string(code)));
        EXPECT_TRUE(Called("CPathView::Update " + std::to_string(code)));
    }
    // A refused refresh mode ends the code at once with the toolkit's code.
    constexpr uint32_t kRefused = 0x00000007u;
    render_MapWindowHooks().event = [](int32_t code, void*) {
        return code == WEV_SetRefreshMode ? kRefused : KTX_SUCCESS;
    };
    Clear();
    EXPECT_EQ(view_->Update(REDRAW), kRefused);
    EXPECT_EQ(render_MapWindowEvents().size(), 1u);
    EXPECT_TRUE(ViewCalls().calls.empty());
}

TEST_F(MapViewTest, AnInactiveViewRefreshesButShowsNoPosition)
{
    EXPECT_FALSE(view_->GetActiveStatus());
    EXPECT_EQ(view_->Update(POSITION_UPDATED), kSuccess);
    EXPECT_EQ(Traced(kShowVehicle), 0);
    EXPECT_EQ(render_MapWindowEvents().size(), 3u);
    Clear();
    EXPECT_EQ(view_->ProcessKey(77), kSuccess);
    EXPECT_TRUE(render_MapWindowEvents().empty());
    // The selector's 4 names no sub-view.
    Activate();
    view_->SetActiveStatus(static_cast<enumVIEW>(4), true);
    EXPECT_FALSE(view_->GetAcviewStatus(static_cast<enumVIEW>(4)));
    EXPECT_TRUE(ViewCalls().calls.empty());
}

// Switching waits for the network load while no network is loaded; a card
// whose network does not open (the id stays 0) must not block later
// switches once the load has ended.
TEST_F(MapViewTest, SwitchingWaitsForTheNetworkLoadOnlyUntilItHasEnded)
{
    ViewCalls().networkId = 0;
    std::atomic<int> switches{0};
    std::thread gui([&] {
        for (bool on : {true, false, true, false}) {
            view_->SetActiveStatus(on);
            ++switches;
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(switches.load(), 0);
    notify_network_load_complete(0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (switches.load() < 4 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(switches.load(), 4);
    while (switches.load() < 4) {
        notify_network_load_complete(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    gui.join();
}

TEST_F(MapViewTest, Key422AlwaysRedrawsOtherKeysOnlyAnUnfinishedMap)
{
    struct Row {
        int32_t key;
        uint32_t complete;
        int draws;
    };
    const Row rows[] = {{422, 1, 1}, {422, 0, 1}, {999, 1, 0}, {999, 0, 1}, {27, 1, 0}};
    Activate();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        view_->m_mapComplete = row.complete;
        Clear();
        EXPECT_EQ(view_->ProcessKey(row.key), kSuccess);
        EXPECT_EQ(Traced(kDrawMap), row.draws);
    }
}

TEST_F(MapViewTest, AReleaseCompletesACutShortMapOnlyWhenNoKeyWaits)
{
    ASSERT_EQ(setenv("K5_ROOT", Folder().c_str(), 1), 0);
    ASSERT_TRUE(create_message_queues());
    Activate();
    const int queue = keyboard_queue_id();
    APP_MESSAGE key{KEY_MESSAGE_TYPE, 77};
    ASSERT_EQ(msgsnd(queue, &key, APP_MESSAGE_BODY, IPC_NOWAIT), 0);
    struct Row {
        int32_t release;
        bool waiting;
        uint32_t complete;
    };
    // The map was cut short before each release.
    const Row rows[] = {{205, true, 0}, {202, true, 0}, {205, false, 1}, {202, false, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.release) + (row.waiting ? " waiting" : ""));
        if (!row.waiting) {
            APP_MESSAGE taken{};
            while (msgrcv(queue, &taken, APP_MESSAGE_BODY, 0, IPC_NOWAIT) >= 0) {
            }
        }
        view_->m_mapComplete = 0;
        EXPECT_EQ(view_->ProcessKey(row.release), kSuccess);
        EXPECT_EQ(view_->m_mapComplete, row.complete);
    }
    // A release while the map is complete draws nothing.
    Clear();
    EXPECT_EQ(view_->ProcessKey(205), kSuccess);
    EXPECT_EQ(Traced(kDrawMap), 0);
    EXPECT_EQ(Traced("UINT32 CMapController::DrawMapAtShuttle()"), 0);
    msgctl(queue, IPC_RMID, nullptr);
    msgctl(app_queue_id(), IPC_RMID, nullptr);
    unsetenv("K5_ROOT");
}

TEST_F(MapViewTest, ArrowKeysPanTheMapAndThenMoveTheCursor)
{
    Activate();
    const POINT start = g_ptShuttleOrigin;
    EXPECT_EQ(view_->ProcessKey(77), kSuccess);
    // The first movement key switches the cursor on (cursor mode 0) with
    // the map stopped following the vehicle.
    EXPECT_TRUE(Called("SetCursorMode 0"));
    EXPECT_TRUE(view_->GetAcviewStatus(CURSOR_VIEW));
    EXPECT_FALSE(FakeController().m_pMapView->GetMapController()->m_bAutoZoom);
    for (int i = 0; i < 9; ++i) {
        view_->ProcessKey(77);
    }
    EXPECT_GT(g_ptShuttleOrigin.x, start.x);
    // The cursor stays at the window's centre while the map slides.
    EXPECT_EQ(view_->GetCursorScreenPos().x, g_ptShuttleOrigin.x + 120);
    EXPECT_EQ(view_->GetCursorScreenPos().y, g_ptShuttleOrigin.y + 160);
    view_->ProcessKey(205);
    EXPECT_EQ(g_nPanRepeatCount, 0);
}

TEST_F(MapViewTest, TheFixQualityShowsOrHidesTheNoFixMessageAndMovesThePanels)
{
    struct Row {
        char fix;
        const char* text;
        const char* offset;
        bool shown;
    };
    const Row rows[] = {
        {'0', "wm_NoFixMsgUpdate 83", "0 25", true},
        {'1', "wm_NoFixMsgUpdate 174", "0 25", true},
        {'2', nullptr, "0 0", false},
        {'3', nullptr, "0 0", false},
    };
    Activate();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fix);
        FakeNavigator().GetGpsFixInfo()->GetSatelliteTable()->fixMode = row.fix;
        ViewCalls().noFixShown = !row.shown;
        Clear();
        EXPECT_EQ(view_->Update(NOTHING_CHANGED), kSuccess);
        if (row.text) {
            EXPECT_TRUE(Called(row.text));
        } else {
            EXPECT_EQ(ViewCalls().Count("wm_NoFixMsgShowHide 1"), 1);
        }
        EXPECT_EQ(ViewCalls().noFixShown, row.shown);
        for (const char* panel : {"CSchematicView", "CNavNoDestView", "CNearPoiView", "CPathView"}) {
            EXPECT_GE(ViewCalls().Count(std::string(panel) + "::UpdatePos " + row.offset), 1) << panel;
        }
    }
}

TEST_F(MapViewTest, ToggleSchematicHidesAndShowsThePanelOfTheRoute)
{
    struct Row {
        int32_t links;
        int32_t travelMode;
        bool infoWindow;
        const char* panel;
        bool shown;
    };
    const Row rows[] = {
        {5, 3, true, "CSchematicView", true},
        {5, 4, false, "CSchematicView", false},
        {0, 3, true, "CNavNoDestView", true},
        {5, 5, false, "CNavNoDestView", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.panel) + " " + std::to_string(row.travelMode));
        Build();
        Activate();
        MapFakes().routeLinks = row.links;
        g_nTravelMode = row.travelMode;
        ViewCalls().infoWindowOn = row.infoWindow;
        EXPECT_FALSE(view_->ToggleSchematic());
        EXPECT_TRUE(Called(std::string(row.panel) + "::SetActiveStatus 0"));
        Clear();
        EXPECT_EQ(view_->ToggleSchematic(), row.shown);
        EXPECT_EQ(Called(std::string(row.panel) + "::SetActiveStatus 1"), row.shown);
        // Still hidden: the next toggle tries to show it again.
        if (!row.shown) {
            Clear();
            EXPECT_FALSE(view_->ToggleSchematic());
            EXPECT_TRUE(Called("wm_IsInfoWindowOn 0"));
        }
        // While hidden a position keeps it off; shown, it is switched on.
        Clear();
        view_->Update(POSITION_UPDATED);
        EXPECT_EQ(Called(std::string(row.panel) + "::SetActiveStatus 1"), row.shown);
        ViewCalls().infoWindowOn = true;
        if (!row.shown) {
            EXPECT_TRUE(view_->ToggleSchematic());
        }
    }
}

TEST_F(MapViewTest, TheNearestPointsOfInterestAreShownWithHalfTheirSpanAroundThemAndSelectedWithTheKeys)
{
    Activate();
    const int32_t x = road_.front().x;
    const int32_t y = road_.front().y;
    CPoiList* list = FakeNavigator().GetPoiList();
    for (const POINT& p : {POINT{x, y}, POINT{x + 1000, y + 600}, POINT{x + 400, y + 100}}) {
        POIINFO poi;
        poi.poiId = static_cast<int32_t>(list->pois.size()) + 7;
        poi.x = p.x;
        poi.y = p.y;
        list->pois.push_back(poi);
    }
    // The points' extents (the map controller adds a fifth of the span on
    // each side: 1400 x 840) are widened by half their size on each side.
    std::vector<POINT> points;
    for (const POIINFO& poi : list->pois) {
        points.push_back(POINT{poi.x, poi.y});
    }
    tagMAPRECT fitted{};
    view_->GetMapController()->GetZoomExtents(points, fitted, 0);
    ASSERT_EQ(fitted.right - fitted.left, 1400);
    ASSERT_EQ(fitted.top - fitted.bottom, 840);
    view_->ZoomToNearPois();
    ASSERT_EQ(ViewCalls().zoomedExtents.size(), 1u);
    const tagMAPRECT e = ViewCalls().zoomedExtents[0];
    EXPECT_EQ(e.right - e.left, 2800);
    EXPECT_EQ(e.top - e.bottom, 1680);
    EXPECT_EQ((e.left + e.right) / 2, x + 500);
    EXPECT_EQ((e.top + e.bottom) / 2, y + 300);
    // Without a position the map stays where it is.
    MapFakes().current = MatchedAt(-1, -1, 0.0f, 0, 0);
    view_->ZoomToNearPois();
    EXPECT_EQ(ViewCalls().zoomedExtents.size(), 1u);
    At(x, y, 36.0f);
    EXPECT_EQ(view_->Update(POI_LIST_CHANGED), kSuccess);
    EXPECT_TRUE(view_->GetAcviewStatus(NEARPOI_VIEW));
    EXPECT_EQ(view_->GetSelectedNearPoi(), 0);
    EXPECT_EQ(view_->GetMapController()->m_HighlightedPoi.poiId, 7);
    // Down moves the selection; with the list shown it does not pan.
    const POINT origin = g_ptShuttleOrigin;
    view_->ProcessKey(80);
    EXPECT_EQ(view_->GetSelectedNearPoi(), 1);
    EXPECT_EQ(g_ptShuttleOrigin.x, origin.x);
    EXPECT_EQ(g_ptShuttleOrigin.y, origin.y);
    // With one entry left and right reach nothing; the clear key leaves.
    list->pois.resize(1);
    Clear();
    view_->ProcessKey(77);
    EXPECT_FALSE(Called("CNearPoiView::ProcessKey 77"));
    view_->ProcessKey(83);
    EXPECT_FALSE(view_->GetAcviewStatus(NEARPOI_VIEW));
    EXPECT_EQ(view_->GetSelectedNearPoi(), -1);
}

TEST_F(MapViewTest, ARouteNotFoundOrAbortedIsToldAndTheRouteErased)
{
    Activate();
    for (auto [code, text] : {std::pair{ROUTE_NOT_FOUND, 102}, std::pair{ROUTE_ABORTED, 70}}) {
        SCOPED_TRACE(code);
        Clear();
        EXPECT_EQ(view_->Update(code), kSuccess);
        EXPECT_TRUE(Called("wm_ProgressShowHide 1"));
        EXPECT_TRUE(Called("wm_MsgBoxShowText " + std::to_string(text) + " 40 160 160 1"));
        EXPECT_EQ(Traced("UINT32 CMapController::ClearRoute(byte&)"), 1);
    }
    // The popup shows only while the view is on.
    Clear();
    view_->Update(ROUTE_CALC_STARTED);
    EXPECT_TRUE(Called("wm_ProgressShowHide 0"));
    view_->SetActiveStatus(false);
    Clear();
    view_->Update(ROUTE_CALC_STARTED);
    EXPECT_FALSE(Called("wm_ProgressShowHide 0"));
}

// The navigator forgets the vehicle's match while it computes a route: the
// route it then reports (code 1) is shown all the same, its flags and its
// line over the route's extents, the line in the route's colour along the
// card's road.
TEST_F(MapViewTest, ARouteReportedWithoutAPositionIsDrawnOverItsExtents)
{
    Activate();
    const auto& roads = sandbox_RoadMap().roads;
    const auto road = std::find_if(roads.begin(), roads.end(), [](const SandboxRoad& r) { return r.name == "SP 1"; });
    ASSERT_NE(road, roads.end());
    std::vector<POINT> line;
    for (const roadmapwriter::Point& p : road->points) {
        line.push_back({p.x, p.y});
    }
    MapFakes().current = MatchedAt(-1, -1, 0.0f, 0, 0);
    MapFakes().currentStatus = 0;
    MapFakes().routeLinks = 1;
    MapFakes().routeIds = {road->id};
    MapFakes().routePoints = {line.front(), line.back()};
    MapFakes().routePointRoles = {FLAG_START, FLAG_DESTINATION};
    MapFakes().startLines = {line};
    MapFakes().endLines = {{line.back()}};
    Clear();
    EXPECT_EQ(view_->Update(ROUTE_CHANGED), kSuccess);
    EXPECT_EQ(Traced("UINT32 CMapController::ShowRoute(byte&, vector<POINT>&, int, long*, short*, POINT**, short*, "
                     "POINT**)"),
              1);
    ASSERT_NE(g_pMapDisplayEngine, nullptr);
    ASSERT_EQ(g_pMapDisplayEngine->m_vecRouteObjects.size(), 1u);
    const auto colour = static_cast<uint16_t>(g_pMapDisplayEngine->m_vecRouteObjects[0]->m_sColour);
    const Rgb565Image shown = screen_->Window(g_ptShuttleOrigin.x, g_ptShuttleOrigin.y);
    scr_WritePng(shown, std::string(K5_TEST_OUTPUT_DIR) + "/map_view_route.png");
    // The road runs corner to corner of its extents: the line crosses the
    // window.
    EXPECT_GT(std::count(shown.pixels.begin(), shown.pixels.end(), colour), 600);
    MapFakes() = MapScreenFakes{};
}

} // namespace
} // namespace rendertest
