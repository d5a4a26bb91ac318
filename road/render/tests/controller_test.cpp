// The map screen driven through its controller over the sandbox's card: the
// real engine and map data reader, the fakes' navigator replaying a drive
// along the card's main roads, the fakes' map view, and a map window whose
// screen is what the LCD shows. The presentation comes from the setup's
// choice; the window is panned, zoomed, placed by the heading, turned with
// the travel heading and followed, and the screens are compared with the
// references in reference/ (K5_UPDATE_REFERENCES=1 rewrites them).
#include "road/render/tests/controller_wraps.h"
#include "road/render/tests/draw_support.h"
#include "road/render/tests/map_screen.h"
#include "road/render/tests/map_screen_calls.h"
#include "road/render/tests/render_calls.h"
#include "road/render/tests/render_fixture.h"

#include "road/core/CNewRVXController.h"
#include "road/core/app/road_neighbours.h"
#include "road/core/core_neighbours.h"
#include "road/core/sensor_link.h"
#include "road/datamodel/HeadingFromSensor.h"
#include "road/datamodel/ObjectNames.h"
#include "road/navigator/CNavigator.h"
#include "road/render/CMapController.h"
#include "road/render/MAPDE.h"
#include "road/views/CMapView.h"
#include "tools/sandbox/roadmap.h"
#include "ui/tests/reference_compare.h"
#include "ui/win_types.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace rendertest {
namespace {

constexpr const char* kDrawMapTrace = "UINT32 CMapController::DrawMap(MAPRECT*, int)";
constexpr int32_t kMatched = 305;
constexpr uint32_t kOutsideWindow = 0x1000100e;

// A point of the drive and its heading in whole degrees (0 north,
// clockwise).
struct DrivePoint {
    int32_t x;
    int32_t y;
    int16_t heading;
};

int16_t HeadingOf(roadmapwriter::Point from, roadmapwriter::Point to)
{
    const double degrees = std::atan2(double(to.x - from.x), double(to.y - from.y)) * 180.0 / M_PI;
    return static_cast<int16_t>(std::lround(degrees < 0 ? degrees + 360 : degrees));
}

// The points of the main road's link from the one point to the other, in
// steps of the distance (metres).
std::vector<DrivePoint> AlongRoad(roadmapwriter::Point from, roadmapwriter::Point to, int32_t step)
{
    std::vector<DrivePoint> points;
    const double length = std::hypot(double(to.x - from.x), double(to.y - from.y));
    const int16_t heading = HeadingOf(from, to);
    for (double d = 0; d <= length; d += step) {
        points.push_back({static_cast<int32_t>(std::lround(from.x + (to.x - from.x) * d / length)),
                          static_cast<int32_t>(std::lround(from.y + (to.y - from.y) * d / length)), heading});
    }
    return points;
}

// The link of the named main road in the town (its points as the card
// holds them).
const SandboxRoad& MainRoad(const std::string& name, int32_t town)
{
    const auto& roads = sandbox_RoadMap().roads;
    const auto found = std::find_if(roads.begin(), roads.end(), [&](const SandboxRoad& r) {
        return r.name == name && r.linkClass == 0 && r.town == town;
    });
    EXPECT_NE(found, roads.end());
    return *found;
}

class MapScreenRun : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        InstallProgramTables();
        ASSERT_EQ(sandbox_WriteRoadMap(Folder()), "");
        project_ = Folder() + "/" + SANDBOX_ROAD_MAP + "/map.prj.EU";
        AddViewSetting(project_, "EnableRotationScale=30000");
        // The first presentation of the list is no file at all: only the
        // second opens the map.
        FakeController().m_appVariables.PresentationNames = {Folder() + "/missing.prj", project_};
        MapFakes().presentationIndex = 1;
        screen_ = std::make_unique<MapScreen>();
        mc_ = std::make_unique<CMapController>();
        mc_->m_pNavigator = &FakeNavigator();
        mc_->m_pController = &FakeController();
        loaded_ = mc_->LoadMapDE("the map view's name");
        mc_->EnableAutoZoom(false);
        mc_->SetActiveView(&FakeMapView());
        mc_->m_rcScreen = {0, 320, 240, 0};
        FakeMapView().m_mapComplete = 1;
        render_TraceLines().clear();
    }

    void TearDown() override
    {
        if (mc_) {
            EXPECT_EQ(mc_->UnLoadMapDE(), 1u);
        }
        mc_.reset();
        screen_.reset();
        RenderTest::TearDown();
    }

    // Adds the key to [View Settings] of the INI file.
    static void AddViewSetting(const std::string& file, const std::string& line)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const std::string section = "[View Settings]\n";
        const size_t at = s.find(section);
        ASSERT_NE(at, std::string::npos);
        s.insert(at + section.size(), line + "\n");
        std::ofstream(file, std::ios::trunc) << s;
    }

    // The navigator's position: matched to a road at the point.
    static void DriveAt(const DrivePoint& p, float speed = 50.0f, int32_t status = kMatched)
    {
        MapFakes().current = MatchedAt(p.x, p.y, speed, p.heading, p.heading);
        MapFakes().currentStatus = status;
        if (status == kMatched) {
            MapFakes().previous = MapFakes().current;
            MapFakes().previousStatus = status;
        }
    }

    static int32_t Draws()
    {
        const auto& lines = render_TraceLines();
        return static_cast<int32_t>(std::count(lines.begin(), lines.end(), kDrawMapTrace));
    }

    static int32_t Scale()
    {
        int32_t scale = 0;
        MAPDE_GetScale(&scale);
        return scale;
    }

    // The picture point of the map position.
    static POINT OnPicture(int32_t x, int32_t y)
    {
        MAPDE_MapToScreen(&x, &y);
        return {x, y};
    }

    // The window at the shuttle origin, as the screen shows it, compared.
    void Expect(const char* name) { Compare(screen_->Window(g_ptShuttleOrigin.x, g_ptShuttleOrigin.y), name); }

    static void Compare(const Rgb565Image& image, const char* name)
    {
        SCOPED_TRACE(name);
        scr_CompareWithReference(image, std::string(K5_TEST_SOURCE_DIR) + "/reference/" + name + ".png", name);
        // To be looked at beside the reference.
        scr_WritePng(image, std::string(K5_TEST_OUTPUT_DIR) + "/" + name + ".png");
    }

    // The drive north along the main road into the centre, following.
    void StartDrive()
    {
        const SandboxRoad& north = MainRoad("E 45", 1);
        drive_ = AlongRoad(north.points.front(), north.points.back(), 100);
        ASSERT_GT(drive_.size(), 20u);
        FakeNavigator().SetUseCase(0);
        g_bMapRotation = 0;
        mc_->EnableAutoZoom(true);
        DriveAt(drive_[10]);
        ASSERT_EQ(mc_->ZoomToCenter(1600), 1u);
        ASSERT_EQ(mc_->CheckShuttlePosAndDraw(), 1u);
        ASSERT_EQ(mc_->m_nAppliedZoomHeight, 1600);
        render_TraceLines().clear();
    }

    std::string project_;
    uint32_t loaded_ = 0;
    std::unique_ptr<MapScreen> screen_;
    std::unique_ptr<CMapController> mc_;
    std::vector<DrivePoint> drive_;
};

TEST_F(MapScreenRun, TheSetupsPresentationIsTheEnginesMapProjectAndTheControllersSettings)
{
    // The second presentation of the list, whatever name the view gave: the
    // first is no file, so only the setup's choice opens the engine.
    ASSERT_NE(g_pMapDisplayEngine, nullptr);
    EXPECT_EQ(loaded_, 1u);
    EXPECT_EQ(mc_->m_strDefaultRoutingTheme, SANDBOX_ROUTING_THEME);
    EXPECT_EQ(mc_->m_strDefaultPoiTheme, SANDBOX_POI_THEME);
    EXPECT_EQ(mc_->m_lEnableRotationScale, 30000);
    EXPECT_EQ(mc_->m_fZoomFactor, 0.5f);
    const SandboxRoadGrid& grid = sandbox_RoadMap().grid;
    const int32_t side = grid.columns * grid.blockSize;
    const tagMAPRECT extents = {grid.left, grid.bottom + side, grid.left + side, grid.bottom};
    EXPECT_EQ(mc_->m_rcMapExtents.left, extents.left);
    EXPECT_EQ(mc_->m_rcMapExtents.top, extents.top);
    EXPECT_EQ(mc_->m_rcMapExtents.right, extents.right);
    EXPECT_EQ(mc_->m_rcMapExtents.bottom, extents.bottom);

    // An index past the list keeps the given name; a file without the
    // rotation scale and the extents keeps both.
    const std::string other = Folder() + "/other.ini";
    std::ofstream(other) << "[Defaults]\nDefaultRoutingTheme=Other\n[View Settings]\nMapExtents=1 2 3\n";
    MapFakes().presentationIndex = 2;
    MYSTRING name = other;
    mc_->ReadPresentation(name);
    EXPECT_EQ(name, other);
    EXPECT_EQ(mc_->m_strDefaultRoutingTheme, "Other");
    EXPECT_EQ(mc_->m_lEnableRotationScale, 30000);
    EXPECT_EQ(mc_->LoadViewExtents(""), 1u);
    EXPECT_EQ(mc_->m_rcMapExtents.left, extents.left);
    EXPECT_EQ(mc_->m_rcMapExtents.bottom, extents.bottom);
    EXPECT_EQ(mc_->SaveViewExtents(), 0x80000000u);

    const auto& lines = render_TraceLines();
    EXPECT_EQ(lines.front(), "void CMapController::ReadPresentation(MYSTRING&)");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "void CMapController::ReadMapIniSettings()"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "UINT32 CMapController::LoadViewExtents(MYSTRING)"), lines.end());
}

TEST_F(MapScreenRun, TheNightSwitchTakesEffectAtTheNextPresentationAndTheOldSettingsOutliveTheHandOver)
{
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    ASSERT_NE(engine, nullptr);
    MYSTRING name = project_;
    mc_->SwitchPresentation(name);
    EXPECT_EQ(engine->m_ViewSettings.m_nBackGroundColor, Rgb(228));
    EXPECT_EQ(MAPDE_ShowMapMode(true), 1);
    EXPECT_EQ(engine->m_ViewSettings.m_nNight, 1);
    EXPECT_EQ(engine->m_ViewSettings.m_nBackGroundColor, Rgb(228));
    // A presentation read while the engine still holds the last one: the
    // engine draws with it (its cursor colour read at every draw) until the
    // hand-over.
    mc_->ReadPresentation(name);
    FakeNavigator().SetUseCase(2);
    ASSERT_EQ(mc_->DrawMap(&mc_->m_rcScreen, 1), 1u);
    mc_->SwitchPresentation(name);
    EXPECT_EQ(engine->m_ViewSettings.m_nBackGroundColor, Rgb(17));
    ASSERT_EQ(mc_->DrawMap(&mc_->m_rcScreen, 0), 1u);
    EXPECT_EQ(gf_GetPixel(screen_->Picture(), 5, 5), Rgb(17));
}

TEST_F(MapScreenRun, PanningAcceleratesAndTheWindowLeavingThePictureDrawsAgain)
{
    FakeNavigator().SetUseCase(2);
    const SandboxTown& town = sandbox_RoadMap().towns[0];
    mc_->m_rcMapExtents = {town.centre.x - 750, town.centre.y + 1000, town.centre.x + 750, town.centre.y - 1000};
    ASSERT_EQ(mc_->DrawMap(&mc_->m_rcScreen, 0), 1u);
    mc_->CenterMapAtPt(256, 256, 0);
    // The picture about the window's middle, the window in the picture's.
    ASSERT_EQ(mc_->DrawMapAtShuttle(), 1u);
    EXPECT_EQ(g_ptShuttleOrigin.x, 136);
    EXPECT_EQ(g_ptShuttleOrigin.y, 96);
    render_TraceLines().clear();
    g_ptShuttleOrigin = {60, 96};
    std::vector<int32_t> steps;
    std::vector<int32_t> counts;
    std::vector<uint32_t> inside;
    for (int press = 1; press <= 35; ++press) {
        const int32_t before = g_ptShuttleOrigin.x;
        inside.push_back(mc_->PanningHandler(77));
        steps.push_back(g_ptShuttleOrigin.x - before);
        counts.push_back(g_nPanRepeatCount);
        if (press == 20) {
            Expect("map_screen_panned");
        }
    }
    std::vector<int32_t> expected(35, 12);
    std::fill(expected.begin(), expected.begin() + 7, 1);
    std::fill(expected.begin() + 7, expected.begin() + 15, 3);
    std::fill(expected.begin() + 15, expected.begin() + 23, 5);
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(counts[31], 32);
    EXPECT_EQ(counts[32], 33);
    EXPECT_EQ(counts[34], 33);
    EXPECT_EQ(g_sPanStepX, 12);
    EXPECT_EQ(g_sPanStepY, 0);
    EXPECT_EQ(g_ptShuttleOrigin.y, 96);
    // 60 + 215: the window's right edge passed 511 at the last press.
    EXPECT_EQ(g_ptShuttleOrigin.x, 275);
    EXPECT_EQ(inside[33], 1u);
    EXPECT_EQ(inside[34], 0u);
    EXPECT_EQ(Draws(), 0);

    // The release resets the count without a move; the zoom keys too.
    EXPECT_EQ(mc_->PanningHandler(205), 1u);
    EXPECT_EQ(g_nPanRepeatCount, 0);
    EXPECT_EQ(g_ptShuttleOrigin.x, 275);
    mc_->PanningHandler(72);
    EXPECT_EQ(g_ptShuttleOrigin.y, 97);
    EXPECT_EQ(mc_->PanningHandler(74), 1u);
    EXPECT_EQ(g_nPanRepeatCount, 0);

    // The window's middle becomes the new picture's centre.
    g_ptShuttleOrigin = {272, 96};
    tagVERTEX middle{272 + 120, 96 + 160};
    mc_->ScrToMap(middle);
    ASSERT_EQ(mc_->CheckShuttlePosAndDraw(), 1u);
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(g_ptShuttleOrigin.x, 136);
    EXPECT_EQ(g_ptShuttleOrigin.y, 96);
    const POINT shown = OnPicture(middle.x, middle.y);
    EXPECT_NEAR(shown.x, 256, 1);
    EXPECT_NEAR(shown.y, 256, 1);
    // Inside the picture nothing is drawn.
    ASSERT_EQ(mc_->CheckShuttlePosAndDraw(), 1u);
    EXPECT_EQ(Draws(), 1);
}

TEST_F(MapScreenRun, ADrawStoppedByAKeyIsShownContinuedAndDrawnAgainAtTheShuttleCheck)
{
    FakeNavigator().SetUseCase(2);
    const SandboxTown& town = sandbox_RoadMap().towns[0];
    mc_->m_rcMapExtents = {town.centre.x - 750, town.centre.y + 1000, town.centre.x + 750, town.centre.y - 1000};
    mc_->CenterMapAtPt(256, 256, 0);
    // A key arrives with the first refresh while the themes are drawn.
    MapWindowHooks& hooks = render_MapWindowHooks();
    const auto event = hooks.event;
    bool stop = true;
    hooks.event = [&](int32_t code, void* input) {
        if (code == WEV_Refresh && stop) {
            g_bKeepDrawing = 0;
            stop = false;
        }
        return event(code, input);
    };
    EXPECT_EQ(mc_->DrawMap(&mc_->m_rcScreen, 1), 0u);
    EXPECT_EQ(mc_->m_nDrawResult, 0u);
    EXPECT_EQ(FakeMapView().m_mapComplete, 0u);
    EXPECT_EQ(g_bKeepDrawing.load(), 0);
    // The map view continues it over the picture.
    mc_->m_bRedrawPending = true;
    EXPECT_EQ(mc_->DrawFullMap(), 1u);
    EXPECT_FALSE(mc_->m_bRedrawPending);
    EXPECT_EQ(g_bKeepDrawing.load(), 0);
    // Had it not, the shuttle check draws anew although the window is
    // inside the picture.
    stop = true;
    EXPECT_EQ(mc_->DrawMap(&mc_->m_rcScreen, 1), 0u);
    render_TraceLines().clear();
    ASSERT_EQ(mc_->CheckShuttlePos(), 1u);
    EXPECT_EQ(mc_->CheckShuttlePosAndDraw(), 1u);
    EXPECT_EQ(Draws(), 1);
}

TEST_F(MapScreenRun, ShuttleChecksPlacementsAndExtents)
{
    struct Origin {
        POINT origin;
        uint32_t inside;
    };
    for (const Origin& c : {Origin{{271, 191}, 1}, Origin{{272, 191}, 0}, Origin{{0, 10}, 0},
                            Origin{{10, 192}, 0}, Origin{{1, 1}, 1}, Origin{{10, 0}, 0}}) {
        g_ptShuttleOrigin = c.origin;
        EXPECT_EQ(mc_->CheckShuttlePos(), c.inside) << c.origin.x << ", " << c.origin.y;
    }

    // The placement of (256, 256) by the use case, the rotation and the
    // heading.
    struct Placement {
        int32_t useCase;
        uint8_t rotation;
        int32_t angle;
        POINT origin;
    };
    const Placement placements[] = {
        {0, 0, 0, {136, 150}},  {0, 0, 45, {156, 123}},  {0, 0, 90, {176, 97}},  {0, 0, 180, {136, 44}},
        {0, 0, 270, {96, 97}},  {0, 0, 359, {135, 149}}, {0, 0, 360, {7, 7}},    {0, 0, -1, {7, 7}},
        {1, 0, 90, {176, 97}},  {0, 1, 90, {136, 150}},  {2, 0, 90, {136, 96}},
    };
    for (const Placement& c : placements) {
        SCOPED_TRACE(std::to_string(c.useCase) + " " + std::to_string(c.rotation) + " " + std::to_string(c.angle));
        FakeNavigator().SetUseCase(c.useCase);
        g_bMapRotation = c.rotation;
        g_ptShuttleOrigin = {7, 7};
        EXPECT_EQ(mc_->CenterMapAtPt(256, 256, c.angle), 1u);
        EXPECT_EQ(g_ptShuttleOrigin.x, c.origin.x);
        EXPECT_EQ(g_ptShuttleOrigin.y, c.origin.y);
    }

    struct Extents {
        tagMAPRECT extents;
        uint32_t result;
    };
    const tagMAPRECT kept = {1, 2, 3, 4};
    for (const Extents& c : {Extents{{-5, 900, 800, 100}, 1}, Extents{{0, 0, 0, 0}, 0},
                             Extents{{10, 900, 800, -1}, 0}, Extents{{10, -900, 800, 1}, 0},
                             Extents{{10, 900, -800, 1}, 0}}) {
        mc_->m_rcMapExtents = kept;
        EXPECT_EQ(mc_->SetMapExtents(c.extents), c.result);
        const tagMAPRECT& now = c.result == 1 ? c.extents : kept;
        EXPECT_EQ(mc_->m_rcMapExtents.left, now.left);
        EXPECT_EQ(mc_->m_rcMapExtents.bottom, now.bottom);
    }

    struct ZoomExtents {
        std::vector<POINT> points;
        int32_t shift;
        tagMAPRECT extents;
    };
    FakeNavigator().SetUseCase(2);
    const ZoomExtents zooms[] = {
        {{{1000, 2000}}, 45, {999, 2001, 1001, 1999}},
        {{{1000, 2000}}, 250, {999, 2004, 1001, 2002}},
        {{{0, 0}, {1000, 500}}, 0, {-200, 600, 1200, -100}},
        {{{1000, 500}, {0, 0}, {500, 700}}, 45, {-200, 840, 1200, -140}},
    };
    for (const ZoomExtents& c : zooms) {
        std::vector<POINT> points = c.points;
        tagMAPRECT r{};
        mc_->GetZoomExtents(points, r, c.shift);
        EXPECT_EQ(r.left, c.extents.left);
        EXPECT_EQ(r.top, c.extents.top);
        EXPECT_EQ(r.right, c.extents.right);
        EXPECT_EQ(r.bottom, c.extents.bottom);
    }
    EXPECT_EQ(mc_->ShowMapScale(0), 0x80000000u);
    EXPECT_TRUE(MapFakes().calls.empty());
}

TEST_F(MapScreenRun, AZoomStepLandsOnTheNextLevelAndComesBack)
{
    StartDrive();
    const std::vector<int32_t> levels = MAPDE_GetZoomScales();
    const int32_t start = Scale();
    const auto at = std::find(levels.begin(), levels.end(), start);
    ASSERT_NE(at, levels.end());
    ASSERT_NE(at + 1, levels.end());
    ASSERT_NE(at, levels.begin());
    mc_->ShowVehicle();
    Expect("map_screen_north_up");

    mc_->EnableAutoZoom(false);
    mc_->m_nAppliedZoomHeight = 700;
    EXPECT_EQ(mc_->Zoom(ZOOM_IN), 1u);
    EXPECT_EQ(mc_->m_nAppliedZoomHeight, 0);
    EXPECT_EQ(Scale(), *(at + 1));
    mc_->ShowVehicle();
    Expect("map_screen_zoomed_in");
    EXPECT_EQ(mc_->Zoom(ZOOM_OUT), 1u);
    EXPECT_EQ(Scale(), start);
    EXPECT_EQ(mc_->Zoom(ZOOM_OUT), 1u);
    EXPECT_EQ(Scale(), *(at - 1));
    mc_->ShowVehicle();
    Expect("map_screen_zoomed_out");
    EXPECT_EQ(Draws(), 3);
}

TEST_F(MapScreenRun, TheMapTurnsWithTheTravelHeadingInStepsOf25Degrees)
{
    StartDrive();
    g_bMapRotation = 1;
    ASSERT_LE(Scale(), mc_->m_lEnableRotationScale);
    // The rotation of every picture the engine shows.
    std::vector<int32_t> shown;
    MapWindowHooks& hooks = render_MapWindowHooks();
    const auto event = hooks.event;
    hooks.event = [&](int32_t code, void* input) {
        if (code == WEV_Refresh) {
            shown.push_back(g_pMapDisplayEngine->m_ViewSettings.m_nRotation);
        }
        return event(code, input);
    };
    const auto turn = [&](int32_t from, int16_t heading, float speed = 50.0f) {
        mc_->m_nRotationAngle = from;
        g_pMapDisplayEngine->m_fRotationAngle = static_cast<float>(from);
        mc_->m_bRedrawPending = false;
        shown.clear();
        render_TraceLines().clear();
        DrivePoint p = drive_[10];
        p.heading = heading;
        DriveAt(p, speed);
        return mc_->UpdateRotationAngle();
    };
    const auto distinct = [&] {
        std::vector<int32_t> angles = shown;
        angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
        return angles;
    };

    EXPECT_EQ(turn(0, 100), 1u);
    EXPECT_EQ(distinct(), (std::vector<int32_t>{25, 50}));
    EXPECT_EQ(Draws(), 2);
    EXPECT_EQ(mc_->m_nRotationAngle, 100);
    EXPECT_EQ(g_pMapDisplayEngine->m_fRotationAngle, 100.0f);
    EXPECT_TRUE(mc_->m_bRedrawPending);
    EXPECT_EQ(g_pMapDisplayEngine->m_ViewSettings.m_nVehicleHeading, 100);

    EXPECT_EQ(turn(10, 300), 1u);
    EXPECT_EQ(distinct(), (std::vector<int32_t>{345}));
    EXPECT_EQ(mc_->m_nRotationAngle, 300);

    // The tolerance (10), the speed limit and the heading's range.
    struct Case {
        int32_t from;
        int16_t heading;
        float speed;
        uint32_t result;
        int32_t angle;
        bool pending;
    };
    const Case cases[] = {
        {80, 85, 50.0f, 1, 80, false},   {80, 90, 50.0f, 1, 90, true},     {80, 71, 50.0f, 1, 80, false},
        {80, 70, 50.0f, 1, 70, true},    {80, 120, 3.0f, 0, 80, false},    {80, 120, 3.01f, 1, 120, true},
        {340, 360, 50.0f, 1, 360, true}, {340, 361, 50.0f, 0, 340, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.heading) + " at " + std::to_string(c.speed));
        EXPECT_EQ(turn(c.from, c.heading, c.speed), c.result);
        EXPECT_EQ(mc_->m_nRotationAngle, c.angle);
        EXPECT_EQ(mc_->m_bRedrawPending, c.pending);
        EXPECT_EQ(Draws(), 0);
    }

    // Turned to the road east: the pending redraw at the shuttle check, the
    // vehicle pointing up.
    const SandboxRoad& east = MainRoad("E 11", 5);
    const std::vector<DrivePoint> road = AlongRoad(east.points.front(), east.points.back(), 100);
    turn(0, road[3].heading);
    DriveAt(road[3]);
    ASSERT_EQ(mc_->CheckShuttlePosAndDraw(), 1u);
    EXPECT_FALSE(mc_->m_bRedrawPending);
    mc_->ShowVehicle();
    EXPECT_EQ(g_pMapDisplayEngine->m_nVehicleAngle, 0);
    Expect("map_screen_turned");

    // Zoomed out beyond the rotation range: north up, drawn once.
    mc_->m_lEnableRotationScale = Scale() - 1;
    render_TraceLines().clear();
    DriveAt(road[4]);
    EXPECT_EQ(mc_->UpdateRotationAngle(), 1u);
    EXPECT_EQ(mc_->m_nRotationAngle, 0);
    EXPECT_EQ(Draws(), 1);
    EXPECT_FALSE(mc_->m_bRotationActive);
    EXPECT_EQ(mc_->UpdateRotationAngle(), 1u);
    EXPECT_EQ(Draws(), 1);
}

TEST_F(MapScreenRun, TheVehicleIsFollowedGatedAndZoomedAutomatically)
{
    StartDrive();
    // Along the road: the symbol moves with each matched position.
    for (size_t i = 10; i < 14; ++i) {
        DriveAt(drive_[i]);
        EXPECT_EQ(mc_->ShowVehicle(), 0x80000000u);
        EXPECT_EQ(g_pMapDisplayEngine->m_ptVehicle.x, drive_[i].x);
        EXPECT_EQ(g_pMapDisplayEngine->m_ptVehicle.y, drive_[i].y);
    }

    // Unmatched moving positions with a limit of 5: the first is held back,
    // the second moves the vehicle, a matched one resets the count.
    MapFakes().maxInvalidSignals = 5;
    DriveAt(drive_[14], 50.0f, 0);
    EXPECT_EQ(mc_->ShowVehicle(), 1u);
    EXPECT_EQ(mc_->m_nInvalidSignalCount, 4);
    EXPECT_EQ(g_pMapDisplayEngine->m_ptVehicle.y, drive_[13].y);
    DriveAt(drive_[15], 50.0f, 0);
    EXPECT_EQ(mc_->ShowVehicle(), 0x80000000u);
    EXPECT_EQ(mc_->m_nInvalidSignalCount, 5);
    EXPECT_EQ(g_pMapDisplayEngine->m_ptVehicle.y, drive_[15].y);
    DriveAt(drive_[16]);
    mc_->ShowVehicle();
    EXPECT_EQ(mc_->m_nInvalidSignalCount, 3);

    // A vehicle 5 pixels right of the window: the window moves to put it
    // 120 pixels from its left edge; y, inside, stays.
    g_ptShuttleOrigin = {100, 100};
    int32_t x = 100 + 240 + 5;
    int32_t y = 250;
    MAPDE_ScreenToMap(&x, &y, true);
    const POINT onPicture = OnPicture(x, y);
    EXPECT_EQ(mc_->SetVehiclePos(x, y), 1u);
    EXPECT_EQ(g_ptShuttleOrigin.x, onPicture.x - 120);
    EXPECT_EQ(g_ptShuttleOrigin.y, 100);
    // Not following, the window stays and the status is handed on.
    mc_->EnableAutoZoom(false);
    g_ptShuttleOrigin = {100, 100};
    EXPECT_EQ(mc_->SetVehiclePos(x, y), kOutsideWindow);
    EXPECT_EQ(g_ptShuttleOrigin.x, 100);
    EXPECT_EQ(mc_->SetVehiclePos(-1, y), 0x80000000u);
    mc_->EnableAutoZoom(true);

    // The automatic zoom: three times the radius, at least 100 units high.
    g_bAutoZoom = 1;
    DriveAt(drive_[20]);
    render_TraceLines().clear();
    EXPECT_EQ(mc_->AutoZoom(200), 0u);
    EXPECT_EQ(mc_->m_nAutoZoomHeight, 600);
    EXPECT_EQ(mc_->m_nAppliedZoomHeight, 600);
    EXPECT_EQ(Draws(), 1);
    // The same height again draws nothing; radius 0 keeps the height.
    EXPECT_EQ(mc_->AutoZoom(0), 0u);
    EXPECT_EQ(mc_->m_nAutoZoomHeight, 600);
    EXPECT_EQ(Draws(), 1);
    mc_->ShowVehicle();
    Expect("map_screen_auto_zoomed");
    EXPECT_EQ(mc_->ZoomToCenter(40), 1u);
    EXPECT_EQ(mc_->m_nAutoZoomHeight, 100);
    EXPECT_EQ(mc_->m_rcMapExtents.top - mc_->m_rcMapExtents.bottom, 100);
    EXPECT_EQ(mc_->m_rcMapExtents.top, drive_[20].y + 50);
    // Switching the tracking off stops it.
    mc_->EnableAutoZoom(false);
    EXPECT_EQ(mc_->AutoZoom(200), 0u);
    EXPECT_EQ(mc_->m_nAutoZoomHeight, 100);
    // Without a position the zoom has nothing to centre on.
    MapFakes().current = MatchedAt(-1, -1, 0.0f, 0, 0);
    MapFakes().previous = MapFakes().current;
    EXPECT_EQ(mc_->ZoomToCenter(400), 0u);
    g_bAutoZoom = 0;
}

TEST_F(MapScreenRun, AValidSensorHeadingTurnsTheVehicleOnceTheScaleIsKnown)
{
    const SandboxTown& town = sandbox_RoadMap().towns[0];
    const tagMAPRECT extents = {town.centre.x - 750, town.centre.y + 1000, town.centre.x + 750,
                                town.centre.y - 1000};
    int32_t& heading = g_pMapDisplayEngine->m_ViewSettings.m_nVehicleHeading;
    heading = 7;
    // Invalid: nothing.
    render_SensorHeading() = SENSOR_HEADING{123.7f, 0};
    EXPECT_EQ(mc_->ZoomToExtents(extents), 1u);
    EXPECT_EQ(heading, 7);
    render_SensorHeading() = SENSOR_HEADING{123.7f, 1};
    EXPECT_EQ(mc_->ZoomToExtents(extents), 1u);
    EXPECT_EQ(heading, 123);
    EXPECT_EQ(Draws(), 2);
    // Without an engine there is no scale: nothing.
    EXPECT_EQ(mc_->UnLoadMapDE(), 1u);
    render_SensorHeading() = SENSOR_HEADING{200.0f, 1};
    UpdateHeadingFromSensor();
    EXPECT_EQ(mc_->UnLoadMapDE(), 1u);
}

TEST_F(MapScreenRun, TheCursorViewShowsTheCentreCross)
{
    FakeNavigator().SetUseCase(2);
    MapFakes().cursorView = true;
    MapFakes().cursorViewState = true;
    const SandboxTown& town = sandbox_RoadMap().towns[0];
    mc_->m_rcMapExtents = {town.centre.x - 750, town.centre.y + 1000, town.centre.x + 750, town.centre.y - 1000};
    EXPECT_EQ(mc_->CenterMapAtPt(256, 256, 0), 1u);
    EXPECT_EQ(g_ptShuttleOrigin.x, 136);
    EXPECT_EQ(g_ptShuttleOrigin.y, 96);
    // The windows the refreshes of the draw show.
    std::vector<Rgb565Image> shown;
    MapWindowHooks& hooks = render_MapWindowHooks();
    const auto event = hooks.event;
    hooks.event = [&](int32_t code, void* input) {
        if (code == WEV_Refresh) {
            shown.push_back(screen_->Window(g_ptShuttleOrigin.x, g_ptShuttleOrigin.y));
        }
        return event(code, input);
    };
    ASSERT_EQ(mc_->DrawMap(&mc_->m_rcScreen, 1), 1u);
    EXPECT_EQ(g_ptRotationIndicator.x, 0);
    // The scale bar shown with the cursor view.
    EXPECT_NE(std::find(MapFakes().calls.begin(), MapFakes().calls.end(), "wm_MapScaleShowHide 0"),
              MapFakes().calls.end());
    // The refreshes while the themes are drawn show the cross; the picture
    // keeps none after the draw.
    const Rgb565Image after = screen_->Window(g_ptShuttleOrigin.x, g_ptShuttleOrigin.y);
    const auto withCross = std::find_if(shown.rbegin(), shown.rend(),
                                        [&](const Rgb565Image& image) { return image.pixels != after.pixels; });
    ASSERT_NE(withCross, shown.rend());

    Compare(*withCross, "map_screen_cursor_cross");
}


// The ids of the card's first roads of the main road's town.
std::vector<long> FirstRoads(size_t count)
{
    std::vector<long> ids;
    for (const SandboxRoad& r : sandbox_RoadMap().roads) {
        if (ids.size() < count) {
            ids.push_back(r.id);
        }
    }
    return ids;
}

TEST_F(MapScreenRun, RoutesTakeTwoPolylinesASectionAndTheirIdsBackToZeroWhenCleared)
{
    ASSERT_EQ(loaded_, 1u);
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    ASSERT_NE(engine, nullptr);
    uint8_t id = 0;
    EXPECT_EQ(mc_->SetRouteFlags2({1000, 1000}, 1, id), 1u);
    EXPECT_EQ(mc_->SetRouteFlags2({9000, 9000}, 2, id), 1u);
    ASSERT_EQ(id, 1);
    EXPECT_EQ(Draws(), 0);

    POINT a0[] = {{1, 1}, {2, 2}};
    POINT b0[] = {{3, 3}};
    POINT a1[] = {{4, 4}, {5, 5}, {6, 6}};
    POINT b1[] = {{7, 7}, {8, 8}};
    int16_t countsA[] = {2, 3};
    int16_t countsB[] = {1, 2};
    POINT* listsA[] = {a0, a1};
    POINT* listsB[] = {b0, b1};
    const std::vector<long> roads = FirstRoads(3);
    std::vector<int32_t> ids(roads.begin(), roads.end());
    std::vector<POINT> three(3);
    EXPECT_EQ(mc_->ShowRoute(id, three, 3, ids.data(), countsA, listsA, countsB, listsB), 1u);
    EXPECT_EQ(Draws(), 1);
    const CMapRouteLayer* route = engine->RouteObject(id);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->m_vecRouteIds, ids);
    ASSERT_NE(route->m_pDynSegment, nullptr);
    EXPECT_EQ(route->m_pDynSegment->byPartCount, 4);
    EXPECT_EQ(route->m_pDynSegment->vecPartCounts, (std::vector<int32_t>{2, 1, 3, 2}));
    std::vector<int32_t> xs;
    for (const POINT& p : route->m_pDynSegment->vecPoints) {
        xs.push_back(p.x);
    }
    EXPECT_EQ(xs, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));

    // One route point: no section; nothing drawn by ShowRoute2.
    std::vector<POINT> one(1);
    EXPECT_EQ(mc_->ShowRoute2(id, one, 3, ids.data(), countsA, listsA, countsB, listsB), 1u);
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(route->m_pDynSegment->byPartCount, 0);
    EXPECT_TRUE(route->m_pDynSegment->vecPoints.empty());
    EXPECT_TRUE(route->m_pDynSegment->vecPartCounts.empty());

    // A polyline the engine refuses (a bad id) is released by the
    // controller: the leak check of the sanitizer build sees it otherwise.
    uint8_t bad = 9;
    EXPECT_EQ(mc_->SetPloyLineForDynSeg(bad, 4, countsA, listsA, countsB, listsB), 1u);
    EXPECT_EQ(mc_->HighlightRoute(bad, 2, 3, ids.data(), countsA, listsA, countsB, listsB), 0u);

    // Placing a flag draws about the focus point and answers the draw.
    EXPECT_EQ(mc_->SetRouteFlags({5000, 5000}, 3, id), 1u);
    EXPECT_EQ(Draws(), 2);
    EXPECT_EQ(route->m_vecVias.size(), 1u);
    EXPECT_TRUE(route->m_vecRouteIds.empty());
    EXPECT_EQ(mc_->RemoveRouteFlag(id, 3), 1u);
    EXPECT_TRUE(route->m_vecVias.empty());

    // A bad id: the engine's answer, and the id back to 0.
    uint8_t five = 5;
    EXPECT_EQ(mc_->ClearRoute(five), 0u);
    EXPECT_EQ(five, 0);
    EXPECT_EQ(Draws(), 3);
    mc_->m_pNavigator = nullptr;
    uint8_t kept = id;
    EXPECT_EQ(mc_->ClearRoute(kept), 0u);
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(Draws(), 3);
    EXPECT_EQ(engine->m_vecRouteObjects.size(), 1u);
    mc_->m_pNavigator = &FakeNavigator();
    EXPECT_EQ(mc_->ClearAllRoutes(), 1u);
    EXPECT_TRUE(engine->m_vecRouteObjects.empty());
    // Without an engine the polyline is refused and released too.
    MAPDE_Unload();
    EXPECT_EQ(mc_->SetPloyLineForDynSeg(id, 4, countsA, listsA, countsB, listsB), 1u);
    loaded_ = mc_->LoadMapDE("again");
}

TEST_F(MapScreenRun, AvoidedRoadsJoinTheRoutingThemesOverlaySetInViewAndLeaveIt)
{
    ASSERT_EQ(loaded_, 1u);
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    const MYSTRING theme = mc_->m_strDefaultRoutingTheme;
    ASSERT_FALSE(theme.empty());
    const auto overlay = [&]() -> std::vector<int32_t> {
        const auto found = engine->m_mapOverlayIds.find(theme);
        return found == engine->m_mapOverlayIds.end() || !found->second ? std::vector<int32_t>{} : *found->second;
    };
    const tagMAPRECT before = mc_->m_rcMapExtents;
    std::vector<long> none;
    // Shown, none: no extents changed, nothing added, yet drawn.
    mc_->ShowRoadsAvoided(none, static_cast<enumSET>(0));
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(mc_->m_rcMapExtents.left, before.left);
    EXPECT_TRUE(overlay().empty());

    std::vector<long> roads = FirstRoads(2);
    EXPECT_EQ(mc_->ShowRoadsAvoided(roads, static_cast<enumSET>(0)), 1u);
    EXPECT_EQ(Draws(), 2);
    EXPECT_EQ(overlay(), (std::vector<int32_t>(roads.begin(), roads.end())));
    EXPECT_NE(mc_->m_rcMapExtents.left, before.left);
    std::vector<long> first = {roads[0]};
    EXPECT_EQ(mc_->ShowRoadsAvoided(first, static_cast<enumSET>(1)), 1u);
    EXPECT_EQ(overlay(), (std::vector<int32_t>{static_cast<int32_t>(roads[1])}));
    EXPECT_EQ(Draws(), 3);
    // Hidden, none: the whole set goes.
    EXPECT_EQ(mc_->ShowRoadsAvoided(none, static_cast<enumSET>(1)), 1u);
    EXPECT_TRUE(overlay().empty());
    EXPECT_EQ(mc_->ShowRoadsAvoided(roads, static_cast<enumSET>(2)), 0u);
    EXPECT_EQ(Draws(), 4);
}

TEST_F(MapScreenRun, TheNearestPointOfInterestMovesFromTheEntitiesToTheOverlaySetAndBack)
{
    ASSERT_EQ(loaded_, 1u);
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    const MYSTRING theme = mc_->m_strDefaultPoiTheme;
    ASSERT_FALSE(theme.empty());
    const auto list = [&](const auto& lists) -> std::vector<int32_t> {
        const auto found = lists.find(theme);
        return found == lists.end() || !found->second ? std::vector<int32_t>{} : *found->second;
    };
    std::vector<int32_t> near = {11, 12, 13};
    EXPECT_EQ(mc_->ShowEntitiesOnTop(theme, &near), 1u);
    POIINFO none;
    none.poiId = 0;
    POIINFO twelve;
    twelve.poiId = 12;
    twelve.x = 100;
    twelve.name = "Fuel";
    EXPECT_FALSE(ktx_IsFatal(mc_->HighlightNearstPoi(none, twelve)));
    EXPECT_EQ(list(engine->m_mapEntitiesOnTop), (std::vector<int32_t>{11, 13}));
    EXPECT_EQ(list(engine->m_mapOverlayIds), (std::vector<int32_t>{12}));
    EXPECT_EQ(mc_->m_HighlightedPoi.poiId, 12);
    EXPECT_EQ(mc_->m_HighlightedPoi.name, "Fuel");
    EXPECT_EQ(Draws(), 1);

    EXPECT_FALSE(ktx_IsFatal(mc_->HighlightNearstPoi(twelve, none)));
    EXPECT_TRUE(list(engine->m_mapOverlayIds).empty());
    EXPECT_TRUE(list(engine->m_mapEntitiesOnTop).empty());
    EXPECT_EQ(mc_->m_HighlightedPoi.poiId, -1);
    EXPECT_EQ(Draws(), 2);
    EXPECT_EQ(mc_->ShowEntitiesOnTop(theme, &near), 1u);
    EXPECT_EQ(mc_->ClearEntitiesOnTop(theme, 11), 1u);
    EXPECT_EQ(list(engine->m_mapEntitiesOnTop), (std::vector<int32_t>{12, 13}));
}

TEST_F(MapScreenRun, FavouritesRoadNamesAndTheNightViewAreHandedOn)
{
    ASSERT_EQ(loaded_, 1u);
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    std::vector<FAVOURITE> empty;
    EXPECT_EQ(mc_->ShowFavouriteList(&empty, false, false), 0x80000000u);
    EXPECT_EQ(Draws(), 0);
    std::vector<FAVOURITE> favourites(1);
    favourites[0].name = "Home";
    favourites[0].x = 5000;
    favourites[0].y = 5000;
    EXPECT_EQ(mc_->ShowFavouriteList(&favourites, true, true), 1u);
    EXPECT_EQ(Draws(), 1);
    ASSERT_EQ(engine->m_vecFavourites.size(), 1u);
    FAVOURITE moved = favourites[0];
    moved.x = 6000;
    EXPECT_EQ(mc_->EditFavourite(favourites[0], moved), 1u);
    EXPECT_EQ(Draws(), 2);
    EXPECT_EQ(engine->m_vecFavourites[0].x, 6000);
    EXPECT_EQ(mc_->ShowFavouriteList(&favourites, false, false), 1u);
    EXPECT_TRUE(engine->m_vecFavourites.empty());

    EXPECT_EQ(mc_->ShowRoadNames(false), 1u);
    const THEMESTYLE* roads = engine->FindThemeStyle(mc_->m_strDefaultRoutingTheme);
    ASSERT_NE(roads, nullptr);
    EXPECT_EQ(roads->bShowNames, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(mc_->ShowMapMode(true), 1u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "night view1\n");
    EXPECT_EQ(Draws(), 2);
}


// Consecutive roads of the card's routing theme that share end points, from
// the main road into the first town, and the points where they meet.
struct RoadChain {
    std::vector<int32_t> ids;
    std::vector<roadmapwriter::Point> joints;  // start, the meeting points, end
    std::vector<const SandboxRoad*> roads;
};

RoadChain ChainOfRoads(size_t count)
{
    RoadChain chain;
    const auto& roads = sandbox_RoadMap().roads;
    const SandboxRoad* road = &MainRoad("E 45", 1);
    roadmapwriter::Point at = road->points.front();
    chain.joints.push_back(at);
    while (road && chain.ids.size() < count) {
        chain.ids.push_back(road->id);
        chain.roads.push_back(road);
        at = road->points.front().x == at.x && road->points.front().y == at.y ? road->points.back()
                                                                                : road->points.front();
        chain.joints.push_back(at);
        const SandboxRoad* next = nullptr;
        for (const SandboxRoad& r : roads) {
            const bool shares = (r.points.front().x == at.x && r.points.front().y == at.y) ||
                                (r.points.back().x == at.x && r.points.back().y == at.y);
            if (shares && std::find(chain.ids.begin(), chain.ids.end(), r.id) == chain.ids.end()) {
                next = &r;
                break;
            }
        }
        road = next;
    }
    return chain;
}

TEST_F(MapScreenRun, RoutesFlagsOverlaysAndTheSchematicJunctionOverTheCard)
{
    ASSERT_EQ(loaded_, 1u);
    const RoadChain chain = ChainOfRoads(3);
    ASSERT_EQ(chain.ids.size(), 3u);
    FakeNavigator().SetUseCase(2);
    int32_t left = INT32_MAX, bottom = INT32_MAX, right = INT32_MIN, top = INT32_MIN;
    for (const auto& p : chain.joints) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    // The whole route, or a close-up about a point (below the arrow and
    // favourite display scales).
    const POINT middle{(left + right) / 2, (bottom + top) / 2};
    const int32_t whole = std::max(right - left, top - bottom) * 3 / 4 + 100;
    const auto show = [&](const char* name, POINT centre, int32_t half) {
        mc_->m_rcMapExtents = {centre.x - half * 3 / 4, centre.y + half, centre.x + half * 3 / 4, centre.y - half};
        mc_->CenterMapAtPt(256, 256, 0);
        ASSERT_EQ(mc_->DrawMap(&mc_->m_rcScreen, 0), 1u);
        Expect(name);
    };
    const POINT second{chain.joints[2].x, chain.joints[2].y};
    constexpr int32_t kClose = 60;

    // Start, destination and two vias, the route handed over with its
    // first and last roads as the dynamic segment.
    uint8_t id = 0;
    const auto vertex = [](roadmapwriter::Point p) { return tagVERTEX{p.x, p.y}; };
    mc_->SetRouteFlags2(vertex(chain.joints.front()), 1, id);
    mc_->SetRouteFlags2(vertex(chain.joints.back()), 2, id);
    mc_->SetRouteFlags2(vertex(chain.joints[1]), 3, id);
    mc_->SetRouteFlags2(vertex(chain.joints[2]), 3, id);
    std::vector<POINT> first, last;
    for (const auto& p : chain.roads.front()->points) {
        first.push_back({p.x, p.y});
    }
    for (const auto& p : chain.roads.back()->points) {
        last.push_back({p.x, p.y});
    }
    int16_t countsA[] = {static_cast<int16_t>(first.size()), 0, 0};
    int16_t countsB[] = {0, 0, static_cast<int16_t>(last.size())};
    POINT* listsA[] = {first.data(), nullptr, nullptr};
    POINT* listsB[] = {nullptr, nullptr, last.data()};
    std::vector<int32_t> ids = chain.ids;
    std::vector<POINT> routePoints(4);
    mc_->ShowRoute(id, routePoints, static_cast<int32_t>(ids.size()), ids.data(), countsA, listsA, countsB, listsB);
    show("map_screen_route", middle, whole);
    show("map_screen_route_arrows", second, kClose);
    mc_->ClearAllRoutes();

    // The schematic junction of the last two roads.
    std::vector<SCHJUNINFO> junction = {{chain.ids[1], {}, chain.ids[2]}};
    ASSERT_EQ(MAPDE_ShowSchJunInfo(&junction), 1);
    show("map_screen_schematic", second, kClose);
    std::vector<SCHJUNINFO> noJunction;
    MAPDE_ShowSchJunInfo(&noJunction);

    // Favourites with their names, the avoided roads, a highlighted point
    // of interest.
    std::vector<FAVOURITE> favourites(2);
    favourites[0] = {0, second.x - 40, second.y + 40, "Home", ""};
    favourites[1] = {1, second.x + 40, second.y - 60, "Work", ""};
    mc_->ShowFavouriteList(&favourites, true, false);
    std::vector<long> avoided = {chain.ids[1], chain.ids[2]};
    mc_->ShowRoadsAvoided(avoided, static_cast<enumSET>(0));
    POIINFO none;
    none.poiId = 0;
    POIINFO poi;
    poi.poiId = 1;
    mc_->HighlightNearstPoi(none, poi);
    show("map_screen_favourites_avoided", middle, whole);
    show("map_screen_favourites_close", second, kClose);

    // The navigator's route in the hiking look.
    MapFakes().navigatorRoute = chain.ids;
    MapFakes().mapController = mc_.get();
    const int32_t mode = g_nTravelMode;
    g_nTravelMode = 5;
    show("map_screen_navigator_hiking", middle, whole);

    // The same at night.
    MYSTRING name = project_;
    MAPDE_ShowMapMode(true);
    mc_->SwitchPresentation(name);
    show("map_screen_navigator_hiking_night", middle, whole);
    g_nTravelMode = mode;
}

// The extents ZoomToPos gives about the point with the junction shift, the
// controller's extents left as they were.
tagMAPRECT ZoomedTo(CMapController& mc, tagVERTEX at)
{
    const tagMAPRECT kept = mc.m_rcMapExtents;
    const bool centre = mc.m_bCentreOnTarget;
    mc.ZoomToPos(at, 45);
    const tagMAPRECT zoomed = mc.m_rcMapExtents;
    mc.m_rcMapExtents = kept;
    mc.m_bCentreOnTarget = centre;
    return zoomed;
}

// The draw widens the extents to its least size about their centre.
bool SameCentre(const tagMAPRECT& a, const tagMAPRECT& b)
{
    return a.left + a.right == b.left + b.right && a.top + a.bottom == b.top + b.bottom;
}

TEST_F(MapScreenRun, SectionJunctionsZoomToTheCommonPointAndRouteEndsToTheirPoints)
{
    ASSERT_EQ(loaded_, 1u);
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    const RoadChain chain = ChainOfRoads(3);
    ASSERT_EQ(chain.ids.size(), 3u);
    const auto& id = chain.ids;
    const tagMAPRECT start{1000, 9000, 7000, 1000};
    auto& fakes = MapFakes();
    fakes.routePoints = {{111, 222}, {333, 444}, {555, 666}};
    using Section = MapScreenFakes::Section;

    // Route ends: the first section zooms to route point 0, the last (and
    // the first of a one-section route) to the last point; no junction.
    struct EndCase {
        size_t sections;
        int32_t section;
        POINT point;
    };
    const EndCase ends[] = {{3, 0, {111, 222}}, {3, 2, {555, 666}}, {1, 0, {555, 666}}};
    for (const EndCase& c : ends) {
        SCOPED_TRACE(c.section);
        fakes.sections.assign(c.sections, Section{id[0], id[1], {id[2]}, id[0]});
        mc_->m_rcMapExtents = start;
        const tagMAPRECT expected = ZoomedTo(*mc_, {c.point.x, c.point.y});
        const int32_t draws = Draws();
        EXPECT_EQ(mc_->ShowSchJunInfo(true, c.section), 0u);
        EXPECT_TRUE(SameCentre(mc_->m_rcMapExtents, expected));
        EXPECT_EQ(Draws(), draws + 1);
        EXPECT_TRUE(engine->m_vecSchJunInfo.empty());
    }

    // Junctions between section 1 and section 2: the arriving road is the
    // last of section 1, the view zoomed to where the junction's two roads
    // meet, not zoomed for roads that do not meet.
    struct JunctionCase {
        const char* name;
        Section next;
        SCHJUNINFO record;
        int32_t roadA, roadB;  // the roads whose common point is the zoom
        bool meet;
    };
    const JunctionCase junctions[] = {
        {"no links: the next section's first road", {id[1], id[2], {}, 0}, {id[0], {}, id[1]}, id[0], id[1], true},
        {"one link", {0, 0, {id[1]}, id[2]}, {id[0], {id[1]}, id[2]}, id[0], id[1], true},
        {"two links", {0, 0, {id[1], id[2]}, 77}, {id[0], {id[1], id[2]}, 77}, id[0], id[1], true},
        {"three links: the middle two", {0, 0, {id[0], id[1], id[2]}, 77}, {id[0], {id[0], id[1], id[2]}, 77}, id[1],
         id[2], true},
        {"roads that do not meet", {0, 0, {id[2]}, id[1]}, {id[0], {id[2]}, id[1]}, id[0], id[2], false},
    };
    for (const JunctionCase& c : junctions) {
        SCOPED_TRACE(c.name);
        fakes.sections = {Section{id[2], id[2], {}, 0}, Section{id[2], id[0], {}, 0}, c.next, Section{}};
        mc_->m_rcMapExtents = start;
        tagVERTEX common{}, far{};
        ASSERT_EQ(GetCommonPoint(mc_->m_strDefaultRoutingTheme, c.roadA, c.roadB, &common, &far) == 1, c.meet);
        const tagMAPRECT expected = c.meet ? ZoomedTo(*mc_, common) : start;
        const int32_t draws = Draws();
        EXPECT_EQ(mc_->ShowSchJunInfo(true, 1), 1u);
        EXPECT_TRUE(SameCentre(mc_->m_rcMapExtents, expected));
        EXPECT_EQ(Draws(), draws + 1);
        ASSERT_EQ(engine->m_vecSchJunInfo.size(), 1u);
        EXPECT_EQ(engine->m_vecSchJunInfo[0].nFromRoadId, c.record.nFromRoadId);
        EXPECT_EQ(engine->m_vecSchJunInfo[0].vecViaRoadIds, c.record.vecViaRoadIds);
        EXPECT_EQ(engine->m_vecSchJunInfo[0].nToRoadId, c.record.nToRoadId);
    }

    // Hidden: the view emptied and drawn; without a navigator nothing.
    EXPECT_EQ(mc_->ShowSchJunInfo(false, 1), 1u);
    EXPECT_TRUE(engine->m_vecSchJunInfo.empty());
    std::vector<SCHJUNINFO> kept = {{id[0], {}, id[1]}};
    MAPDE_ShowSchJunInfo(&kept);
    mc_->m_pNavigator = nullptr;
    const int32_t draws = Draws();
    EXPECT_EQ(mc_->ShowSchJunInfo(false, 1), 0u);
    EXPECT_EQ(mc_->ShowSchJunInfo(true, 1), 0u);
    EXPECT_EQ(mc_->HighlightDynamicSchJunInfo(false, 1), 0u);
    EXPECT_EQ(Draws(), draws);
    EXPECT_EQ(engine->m_vecSchJunInfo.size(), 1u);
    mc_->m_pNavigator = &FakeNavigator();
}

TEST_F(MapScreenRun, AdviceJunctionsTakeTheRoadsBetweenTheirPositionsAndOnlyPositionsOnTheRoute)
{
    ASSERT_EQ(loaded_, 1u);
    CMapDisplayEngine* engine = g_pMapDisplayEngine;
    auto& fakes = MapFakes();
    fakes.routeIds = {10, 11, 12, 13, 14, 15};
    using Advice = MapScreenFakes::Advice;
    struct Case {
        const char* name;
        std::vector<Advice> advice;
        int32_t index;
        uint32_t result;
        SCHJUNINFO record;  // what the view holds afterwards
    };
    const SCHJUNINFO before{99, {98}, 97};
    const Case cases[] = {
        {"to the junction point", {{true, 0, 1, -1}, {true, 5, 5, 4}}, 1, 1, {11, {12, 13}, 14}},
        {"no junction point: the advice's first value", {{true, 0, 1, -1}, {true, 3, 5, -1}}, 1, 1, {11, {12}, 13}},
        {"adjacent roads", {{true, 0, 2, -1}, {true, 0, 0, 3}}, 1, 1, {12, {}, 13}},
        {"the last road", {{true, 0, 4, -1}, {true, 0, 0, 5}}, 1, 1, {14, {}, 15}},
        {"advice 0", {{true, 0, 1, 2}}, 0, 0, before},
        {"no values for the previous advice", {{false, 0, 0, -1}, {true, 3, 5, 4}}, 1, 0, before},
        {"neither junction nor values", {{true, 0, 1, -1}, {false, 0, 0, -1}}, 1, 0, before},
        {"start beyond the ids", {{true, 0, 6, -1}, {true, 0, 0, 5}}, 1, 0, before},
        {"end beyond the ids", {{true, 0, 1, -1}, {true, 0, 0, 6}}, 1, 0, before},
        {"negative start", {{true, 0, -1, -1}, {true, 0, 0, 2}}, 1, 0, before},
        {"negative end", {{true, 0, 1, -1}, {true, -3, 0, -1}}, 1, 0, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SCHJUNINFO> shown = {before};
        MAPDE_ShowSchJunInfo(&shown);
        fakes.advice = c.advice;
        const int32_t draws = Draws();
        EXPECT_EQ(mc_->HighlightDynamicSchJunInfo(true, c.index), c.result);
        EXPECT_EQ(Draws(), draws);
        ASSERT_EQ(engine->m_vecSchJunInfo.size(), 1u);
        EXPECT_EQ(engine->m_vecSchJunInfo[0].nFromRoadId, c.record.nFromRoadId);
        EXPECT_EQ(engine->m_vecSchJunInfo[0].vecViaRoadIds, c.record.vecViaRoadIds);
        EXPECT_EQ(engine->m_vecSchJunInfo[0].nToRoadId, c.record.nToRoadId);
    }
    // No route: every position is outside it.
    fakes.routeIds.clear();
    fakes.advice = {{true, 0, 0, -1}, {true, 0, 0, 0}};
    EXPECT_EQ(mc_->HighlightDynamicSchJunInfo(true, 1), 0u);
    EXPECT_EQ(mc_->HighlightDynamicSchJunInfo(false, 1), 1u);
    EXPECT_TRUE(engine->m_vecSchJunInfo.empty());
}

}  // namespace
}  // namespace rendertest
