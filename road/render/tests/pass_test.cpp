// The map drawing pass over a small card from the road-map writer: an area
// theme (a lake under the whole map with a pond in it, a square near the
// west edge), the routing theme (two crossing roads with casings, a thin
// road, a dashed road, a road of class 31, a one-way road) and a point
// theme, drawn into a 512 x 512 picture with the road program's fonts,
// bitmaps and patterns. The engine's temporaries of the tests trace what
// comes over the themes; the order of the drawing shows in the pixels
// where objects overlap.
#include "road/render/tests/draw_support.h"
#include "road/render/tests/render_calls.h"
#include "road/render/tests/render_fixture.h"
#include "road/render/tests/render_temporaries.h"
#include "road/render/tests/writer_card.h"

#include "road/core/app/road_neighbours.h"
#include "road/core/app/road_startup.h"
#include "road/core/core_neighbours.h"
#include "road/render/MAPDE.h"
#include "cmake/k5_test_output_dir.h"
#include "ui/screenshot.h"
#include "ui/win_types.h"

#include <thread>

namespace rendertest {
namespace {

using roadmapwriter::LayerKeys;
using roadmapwriter::MapDirectory;
using roadmapwriter::Object;
using roadmapwriter::Presentation;
using roadmapwriter::ThemeKeys;

constexpr int32_t kSide = 2000;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kGrey = 0x8410;

// Palette indexes of the card's colours.
enum Colour : int32_t {
    kBackground = 2,
    kLakeEdge = 5,
    kLake = 60,
    kSquare = 70,
    kMainLine = 10,
    kMainCasing = 20,
    kMainText = 30,
    kCrossLine = 13,
    kCrossCasing = 21,
    kCrossText = 31,
    kThinLine = 100,
    kThinCasing = 22,
    kDashed = 90,
    kMarkedLine = 14,
    kMarkedCasing = 24,
    kArrow = 36,
};

uint16_t C(int32_t index) { return static_cast<uint16_t>(Rgb(index)); }

// A line through the corners, no step longer than the writer's byte deltas
// hold.
roadmapwriter::Part Line(POINT from, POINT to)
{
    roadmapwriter::Part part = {{from.x, from.y}};
    const int32_t steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 100 + 1;
    for (int32_t k = 1; k <= steps; ++k) {
        part.push_back({from.x + (to.x - from.x) * k / steps, from.y + (to.y - from.y) * k / steps});
    }
    return part;
}

roadmapwriter::Theme Grid(uint8_t kind, std::vector<std::vector<uint8_t>> layers)
{
    return GridTheme(kind, std::move(layers), kSide, 2);
}

// Road codes of version 4 data: the road class in the low five bits.
enum Road : uint8_t { kMain = 1, kCross = 3, kThin = 5, kDash = 6, kMarked = 31 };

Presentation CardPresentation()
{
    Presentation p;
    ThemeKeys areas;
    areas.name = "areas";
    areas.visible = "1 0";
    // The lake: fill and a casing colour as its outline, one pass.
    areas.layers = {{40, "", "1 1 1 1 1 1 1 1", {std::to_string(-1) + " " + std::to_string(kLakeEdge) + " " +
                                                      std::to_string(kLake), ""}, {}, "", ""},
                    {41, "", "1 1 1 1 1 1 1 1", {"-1 -1 " + std::to_string(kSquare), ""}, {}, "", ""}};
    areas.scales = {{40, "100000000,0,0,0,0,0"}, {41, "100000000,0,0,0,0,0"}};
    const auto colours = [](int32_t line, int32_t casing) {
        return roadmapwriter::DayNight{std::to_string(line) + " " + std::to_string(casing) + " -1", ""};
    };
    ThemeKeys roads;
    roads.name = "roads";
    roads.visible = "1 1";
    roads.fontIndex = "0";
    roads.layers = {
        {kMain, "", "3 9 3 9 3 9 3 9", colours(kMainLine, kMainCasing), {std::to_string(kMainText), ""}, "", ""},
        {kCross, "", "3 9 3 9 3 9 3 9", colours(kCrossLine, kCrossCasing), {std::to_string(kCrossText), ""}, "",
         ""},
        // Thin inner lines over a casing, without a fill pattern.
        {kThin, "", "1 3 1 3 1 3 1 3", colours(kThinLine, kThinCasing), {}, "", ""},
        {kDash, "", "1 1 1 1 1 1 1 1", colours(kDashed, -1), {std::to_string(kMainText), ""}, "", "1"},
        {kMarked, "", "3 9 3 9 3 9 3 9", colours(kMarkedLine, kMarkedCasing), {std::to_string(kArrow), ""}, "",
         ""},
    };
    roads.scales = {{0, "100000000,0,100000000,0,100000000,0"}};
    ThemeKeys pois;
    pois.name = "pois";
    pois.visible = "1 1";
    pois.bitmapTableIndex = "0";
    pois.layers = {{3, "", "", {"-1 -1 -1", ""}, {std::to_string(kMainText), ""}, "", ""},
                   {86, "", "", {"-1 -1 -1", ""}, {std::to_string(kMainText), ""}, "", ""}};
    pois.scales = {{3, "100000000,0,0,0,0,0"}, {86, "100000000,0,0,0,0,0"}};
    p.themes = {areas, roads, pois};
    p.routingTheme = "roads";
    p.poiTheme = "pois";
    p.refreshThemes[0] = "areas";
    p.refreshThemes[1] = "pois";
    p.minRefreshTheme = "areas";
    p.version = "4";
    p.view.mapExtents = "0 2000 2000 0";
    p.view.backGroundColor = {std::to_string(kBackground), ""};
    p.view.maxDisplayScale = "100";
    p.view.favouriteDisplayScale = "25000";
    p.view.pixelsPerInch = "113";
    return p;
}

MapDirectory Card(const Presentation& presentation = CardPresentation())
{
    MapDirectory map;
    map.routingTheme = "roads";
    map.poiTheme = "pois";
    map.maxCities = {{"roads", "10"}, {"pois", "10"}};
    roadmapwriter::Theme areas = Grid(roadmapwriter::kPolygons, {{40, 41}});
    // The lake's first point lies in block 1, the pond's too, after it;
    // the lake meets every block.
    areas.objects = {Item(40, {{{100, 100}, {1900, 100}, {1900, 1900}, {100, 1900}}}),
                     Item(40, {{{200, 200}, {400, 200}, {400, 400}, {200, 400}}}),
                     Item(41, {{{200, 1300}, {400, 1300}, {400, 1500}, {200, 1500}}})};
    roadmapwriter::Theme roads = Grid(roadmapwriter::kLines, {{kMain, kCross, kThin, kDash, kMarked}});
    // The road of class 31 is one-way.
    roads.objects = {Item(kMain, {Line({200, 1000}, {1800, 1000})}), Item(kCross, {Line({1000, 200}, {1000, 1800})}),
                     Item(kThin, {Line({200, 1600}, {800, 1600})}), Item(kDash, {Line({1200, 400}, {1800, 400})}),
                     Item(kMarked, {Line({1600, 1200}, {1600, 1800})}, 1)};
    roadmapwriter::Theme pois = Grid(roadmapwriter::kPoints, {{3, 86}});
    pois.objects = {Item(3, {{{1400, 600}}}), Item(86, {{{600, 600}}})};
    for (roadmapwriter::Theme* t : {&areas, &roads, &pois}) {
        std::string error;
        EXPECT_TRUE(roadmapwriter::NumberObjects(*t, &error)) << error;
    }
    map.themes = {{"areas", areas, {}}, {"roads", roads, {}}, {"pois", pois, {}}};
    std::vector<roadmapwriter::NamedObject> named;
    for (const Object& o : roads.objects) {
        if (o.code == kMain || o.code == kCross || o.code == kDash) {
            named.push_back({o.id, 0, o.code == kMain ? "Main" : o.code == kCross ? "Via" : "Dash", 0, {}, 0, {}});
        }
    }
    map.indexes["roads"] = roadmapwriter::IndexOf(named, false, 1);
    OneTown(map, 4);
    map.presentation = presentation;
    return map;
}

// The map point's pixel in the last picture.
POINT Pixel(int32_t x, int32_t y)
{
    g_pMapDisplayEngine->MapToScr(x, y);
    return {x, y};
}

class DrawingPass : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        InstallProgramTables();
        Reset();
    }
    void TearDown() override
    {
        Reset();
        RenderTest::TearDown();
    }
    void Reset()
    {
        g_bKeepDrawing = 1;
        g_nResumeTheme = 0;
        g_nTravelMode = 3;
        render_Trace().clear();
        render_TraceHook() = nullptr;
        render_MapWindowEvents().clear();
    }
    CMapDisplayEngine* LoadCard(const Presentation& presentation = CardPresentation())
    {
        CMapDisplayEngine* engine = LoadMap(Card(presentation));
        if (engine) {
            const std::vector<int32_t> symbols = {0, 0, 0, 86, 0, 0, 0, 0, 0, 0};
            EXPECT_EQ(MAPDE_SetThemeSymbols("pois", &symbols), 1);
        }
        return engine;
    }
    // A draw of the map rectangle, fitted to the 240 x 320 window, into the
    // picture; the whole card by default (0.24 pixels a map unit).
    int32_t Draw(tagMAPRECT map = kWholeCard, int32_t newPicture = 1, int32_t showProgress = 1)
    {
        map_ = map;
        return MAPDE_DrawMap(&picture.gc, &kWindow, &map_, 1, showProgress, newPicture, 0, 0);
    }
    // Goes on over the picture with the rectangle the last draw fitted.
    int32_t Continue() { return MAPDE_DrawMap(&picture.gc, &kWindow, &map_, 1, 1, 0, 0, 0); }

    static constexpr tagMAPRECT kWindow = {0, 320, 240, 0};
    static constexpr tagMAPRECT kWholeCard = {500, 1500, 1500, 500};
    uint16_t At(int32_t x, int32_t y) const
    {
        const POINT p = Pixel(x, y);
        return picture.At(p.x, p.y);
    }

    Surface picture{512, 512};
    tagMAPRECT map_{};
};

TEST_F(DrawingPass, ThemesAreDrawnInTheirOrderWithCasingsFirstAndNamesLast)
{
    CMapDisplayEngine* engine = LoadCard();
    ASSERT_NE(engine, nullptr);
    g_nTravelMode = 5;
    Surface atRoutes(512, 512);
    render_TraceHook() = [&](const std::string& call, GrContext* gc) {
        if (call == "routes") {
            std::copy_n(gc->pixels, 512 * 256, atRoutes.gc.pixels);
        }
    };
    EXPECT_EQ(Draw(), 1);
    EXPECT_EQ(render_Trace(), (std::vector<std::string>{"refresh", "routes", "refresh", "navigator route",
                                                        "favourites", "overlays", "entities"}));
    // Each refresh theme's three events, then the shown picture.
    const auto& events = render_MapWindowEvents();
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[6].code, WEV_SetRefreshMode);
    EXPECT_EQ(events[6].value, 1);
    EXPECT_EQ(events[7].code, WEV_Refresh);

    // The crossing at (1000, 1000): both casings 9 wide, both lines 3. The
    // main road's line is drawn last, over the crossing road's; the crossing
    // road's line over both casings; its casing over the main road's.
    const POINT centre = Pixel(1000, 1000);
    const auto ExpectLayers = [&](const Surface& s) {
        EXPECT_EQ(s.At(centre.x, centre.y), C(kMainLine));
        EXPECT_EQ(s.At(centre.x, centre.y + 3), C(kCrossLine));
        EXPECT_EQ(s.At(centre.x + 3, centre.y), C(kMainLine));
        EXPECT_EQ(s.At(centre.x + 3, centre.y + 3), C(kCrossCasing));
        EXPECT_EQ(s.At(centre.x - 3, centre.y - 3), C(kCrossCasing));
    };
    ExpectLayers(atRoutes);
    ExpectLayers(picture);
    // The routes come after the routing theme's lines, before its names
    // and arrows and before the points.
    EXPECT_EQ(atRoutes.Count(C(kMainText)), 0);
    EXPECT_GT(picture.Count(C(kMainText)), 0);
    EXPECT_GT(picture.Count(C(kCrossText)), 0);
    EXPECT_EQ(atRoutes.Count(kYellow), 0);
    EXPECT_GT(picture.Count(kYellow), 0);
    // To be looked at.
    scr_WriteSurfacePng(&picture.gc, std::string(K5_TEST_OUTPUT_DIR) + "/drawing-pass.png");
}

// The picture's pixels inside the box of a point symbol at the map point.
int32_t CountAround(const Surface& s, POINT mapPoint, uint16_t colour)
{
    const POINT c = Pixel(mapPoint.x, mapPoint.y);
    int32_t n = 0;
    for (int32_t y = c.y - 9; y <= c.y + 9; ++y) {
        for (int32_t x = c.x - 9; x <= c.x + 9; ++x) {
            n += s.At(x, y) == colour;
        }
    }
    return n;
}

TEST_F(DrawingPass, ObjectsAreDrawnOnceWithTheirStyles)
{
    CMapDisplayEngine* engine = LoadCard();
    ASSERT_NE(engine, nullptr);
    size_t marksAtRoutes = 0;
    render_TraceHook() = [&](const std::string& call, GrContext*) {
        if (call == "routes") {
            marksAtRoutes = engine->m_vecLineMarks.size();
        }
    };
    EXPECT_EQ(Draw(), 1);
    // The lake meets every cell but is filled in the first only: the pond
    // drawn after it there keeps its outline.
    EXPECT_EQ(At(200, 300), C(kLakeEdge));
    EXPECT_EQ(At(300, 300), C(kLake));
    // The road of class 31 left one mark, drawn at the end and gone.
    EXPECT_EQ(marksAtRoutes, 1u);
    EXPECT_TRUE(engine->m_vecLineMarks.empty());
    EXPECT_EQ(At(1600, 1500), kYellow);
    // A symbol of the theme's list is drawn without its grey, one by its
    // code with it.
    EXPECT_EQ(CountAround(picture, {1400, 600}, kGrey), 0);
    EXPECT_GT(CountAround(picture, {1400, 600}, kYellow), 0);
    EXPECT_GT(CountAround(picture, {600, 600}, kGrey), 0);
    // A thin inner line without a fill pattern is solid.
    const POINT thinFrom = Pixel(250, 1600);
    const POINT thinTo = Pixel(750, 1600);
    int32_t inner = 0;
    for (int32_t x = thinFrom.x; x <= thinTo.x; ++x) {
        inner += picture.At(x, thinFrom.y) == C(kThinLine);
    }
    EXPECT_EQ(inner, thinTo.x - thinFrom.x + 1);
    // The dashed road breaks, and gets no name.
    int32_t dashes = 0;
    int32_t gaps = 0;
    const POINT dashFrom = Pixel(1250, 400);
    for (int32_t x = dashFrom.x; x <= Pixel(1750, 400).x; ++x) {
        dashes += picture.At(x, dashFrom.y) == C(kDashed);
        gaps += picture.At(x, dashFrom.y) == C(kLake);
    }
    EXPECT_GT(dashes, 3 * gaps / 2);
    EXPECT_GT(gaps, 10);
    int32_t text = 0;
    for (int32_t y = dashFrom.y - 20; y <= dashFrom.y + 20; ++y) {
        for (int32_t x = dashFrom.x; x <= Pixel(1750, 400).x; ++x) {
            text += picture.At(x, y) == C(kMainText);
        }
    }
    EXPECT_EQ(text, 0);
    // A second draw records and draws the mark again.
    EXPECT_EQ(Draw(), 1);
    EXPECT_TRUE(engine->m_vecLineMarks.empty());
    EXPECT_EQ(At(1600, 1500), kYellow);
}

TEST_F(DrawingPass, ALakeLargerThanTheViewFillsThePicture)
{
    ASSERT_NE(LoadCard(), nullptr);
    EXPECT_EQ(Draw({575, 1425, 825, 1175}), 1);
    EXPECT_EQ(picture.Count(C(kLake)), 512 * 512);
}

TEST_F(DrawingPass, ATurnedMapIsDrawnIntoTheCornersOfThePicture)
{
    CMapDisplayEngine* engine = LoadCard();
    ASSERT_NE(engine, nullptr);
    // The square west of the view of 467 to 1533: outside it north up,
    // in the picture's lower left corner turned by 45 degrees.
    const tagMAPRECT view = {750, 1650, 1250, 1150};
    EXPECT_EQ(Draw(view), 1);
    EXPECT_EQ(picture.Count(C(kSquare)), 0);
    EXPECT_EQ(picture.At(20, 20), C(kLake));
    EXPECT_EQ(MAPDE_SetRotationAngle(45), 1);
    EXPECT_EQ(Draw(view), 1);
    EXPECT_EQ(engine->m_ViewSettings.m_nRotation, 45);
    EXPECT_EQ(picture.At(20, 20), C(kSquare));
    const tagMAPRECT& e = engine->m_rcDrawExtents;
    const tagMAPRECT& v = engine->m_rcView;
    EXPECT_LT(e.left, v.left);
    EXPECT_GT(e.top, v.top);
    EXPECT_GT(e.right, v.right);
    EXPECT_LT(e.bottom, v.bottom);
    scr_WriteSurfacePng(&picture.gc, std::string(K5_TEST_OUTPUT_DIR) + "/drawing-pass-45.png");
}

// The context's state as the pass must give it back.
struct ContextState {
    explicit ContextState(const GrContext& gc)
        : mode(gc.rasterMode), colour(gc.color), pixelSize(gc.pixelSize), transparency(gc.transparency),
          penX(gc.penX), penRow(gc.penRow), bitmapType(gc.bitmapType), bitmapZoomX(gc.bitmapZoomX),
          transparent(gc.transparentColor)
    {
    }
    bool operator==(const ContextState&) const = default;
    uint8_t mode;
    uint16_t colour;
    int32_t pixelSize;
    int32_t transparency;
    int32_t penX;
    int32_t penRow;
    uint8_t bitmapType;
    uint8_t bitmapZoomX;
    uint16_t transparent;
};

void SetOddState(GrContext* gc)
{
    gr_SetColor(gc, 0x1234);
    gr_SetPixelSize(gc, 2);
    gr_SetTranspAttr(gc, 1, 0x4321);
    gr_SetAbsPenPos(gc, 17, 33);
    gc->bitmapType = 7;
    gc->bitmapZoomX = 3;
    gr_SetGMode(gc, GR_MODE_OR);
}

// Clears the drawing flag from a thread of its own, as the keypad thread
// does, when the traced call comes.
void ClearFlagAt(const std::string& at)
{
    render_TraceHook() = [at](const std::string& call, GrContext*) {
        if (call == at) {
            std::thread keypad([] { g_bKeepDrawing = 0; });
            keypad.join();
        }
    };
}

TEST_F(DrawingPass, AKeyStopsThePassAfterTheRefreshThemeAndTheContinuationFinishesIt)
{
    ASSERT_NE(LoadCard(), nullptr);
    Surface whole(512, 512);
    tagMAPRECT map = kWholeCard;
    ASSERT_EQ(MAPDE_DrawMap(&whole.gc, &kWindow, &map, 1, 1, 1, 0, 0), 1);
    Reset();

    // The refresh theme is the first: a key in the second stops it at its
    // next checkpoint, before its names.
    SetOddState(&picture.gc);
    const ContextState before(picture.gc);
    ClearFlagAt("routes");
    EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(g_nResumeTheme, 1);
    EXPECT_EQ(render_Trace(), (std::vector<std::string>{"refresh", "routes"}));
    EXPECT_EQ(render_MapWindowEvents().size(), 3u);
    EXPECT_TRUE(ContextState(picture.gc) == before);
    EXPECT_EQ(picture.Count(C(kMainText)), 0);

    // Going on over the picture from that theme, the vehicle taken out
    // first, completes the same picture.
    Reset();
    g_nResumeTheme = 1;
    EXPECT_EQ(Continue(), 1);
    EXPECT_EQ(g_nResumeTheme, 0);
    EXPECT_EQ(render_Trace(), (std::vector<std::string>{"vehicle", "routes", "refresh", "favourites", "overlays",
                                                        "entities"}));
    EXPECT_EQ(picture.Differences(whole), "");
}

TEST_F(DrawingPass, ThemesUpToTheRefreshThemeAreAlwaysDrawnToTheirEnd)
{
    const struct {
        const char* what;
        const char* refreshTheme;
        const char* clearAt;  // empty: cleared before the pass
        int32_t resume;
        bool names;
    } cases[] = {
        {"a key in the refresh theme", "roads", "routes", 2, true},
        {"a refresh theme not in the list", "towns", "", 1, false},
        {"the flag cleared before the first theme", "areas", "", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Presentation p = CardPresentation();
        p.minRefreshTheme = c.refreshTheme;
        ASSERT_NE(LoadCard(p), nullptr);
        Reset();
        if (*c.clearAt) {
            ClearFlagAt(c.clearAt);
        } else {
            g_bKeepDrawing = 0;
        }
        EXPECT_EQ(Draw(), 0);
        EXPECT_EQ(g_nResumeTheme, c.resume);
        EXPECT_EQ(picture.Count(C(kMainText)) > 0, c.names);
        // Nothing of the points theme.
        EXPECT_EQ(CountAround(picture, {1400, 600}, kYellow), 0);
        Reset();
    }
}

TEST_F(DrawingPass, AKeyInTheFinalPartLeavesOnlyTheFinalPartToDo)
{
    CMapDisplayEngine* engine = LoadCard();
    ASSERT_NE(engine, nullptr);
    engine->m_vecSchJunInfo = {SCHJUNINFO{}};
    ClearFlagAt("schematic");
    EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(g_nResumeTheme, 3);
    EXPECT_EQ(render_Trace(), (std::vector<std::string>{"refresh", "routes", "refresh", "schematic"}));
    Reset();
    g_nResumeTheme = 3;
    EXPECT_EQ(Continue(), 1);
    EXPECT_EQ(render_Trace(), (std::vector<std::string>{"vehicle", "schematic", "favourites", "overlays", "entities"}));
    // A continuation after a complete pass starts with the first theme.
    Reset();
    EXPECT_EQ(Continue(), 1);
    EXPECT_EQ(render_Trace().at(1), "refresh");
}

TEST_F(DrawingPass, TheFinalPartFollowsTheTravelModeAndTheFavouriteScale)
{
    CMapDisplayEngine* engine = LoadCard();
    ASSERT_NE(engine, nullptr);
    const auto drew = [](const std::string& call) {
        const auto& t = render_Trace();
        return std::find(t.begin(), t.end(), call) != t.end();
    };
    for (const int32_t mode : {3, 4, 5, 6, 7}) {
        SCOPED_TRACE(mode);
        Reset();
        g_nTravelMode = mode;
        EXPECT_EQ(Draw(), 1);
        EXPECT_EQ(drew("navigator route"), mode != 3 && mode != 4);
    }
    // Favourites only below their scale.
    Reset();
    engine->m_ViewSettings.m_nFavouriteDisplayScale = engine->m_nScale;
    EXPECT_EQ(Draw(), 1);
    EXPECT_FALSE(drew("favourites"));
    Reset();
    engine->m_ViewSettings.m_nFavouriteDisplayScale = engine->m_nScale + 1;
    EXPECT_EQ(Draw(), 1);
    EXPECT_TRUE(drew("favourites"));
    // No refresh while drawing without progress.
    Reset();
    EXPECT_EQ(Draw(kWholeCard, 1, 0), 1);
    EXPECT_FALSE(drew("refresh"));
    EXPECT_EQ(render_MapWindowEvents().size(), 2u);
}

TEST_F(DrawingPass, TheRoutesGoWithTheRoutingTheme)
{
    const struct {
        const char* what;
        const char* visible;
        const char* scales;
        bool routes;
        bool roads;
    } cases[] = {
        {"drawn", "1 1", "100000000,0,100000000,0,100000000,0", true, true},
        {"every layer filtered out", "1 1", "1,0,1,0,1,0", true, false},
        {"the theme not drawn", "0 0", "100000000,0,100000000,0,100000000,0", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Presentation p = CardPresentation();
        p.themes[1].visible = c.visible;
        p.themes[1].scales = {{0, c.scales}};
        ASSERT_NE(LoadCard(p), nullptr);
        Reset();
        EXPECT_EQ(Draw(), 1);
        const auto& t = render_Trace();
        EXPECT_EQ(std::find(t.begin(), t.end(), "routes") != t.end(), c.routes);
        EXPECT_EQ(picture.Count(C(kMainCasing)) > 0, c.roads);
    }
}

TEST_F(DrawingPass, ALayerStaysOnTheUpperBoundOfItsRangeAndGoesOnTheLower)
{
    ASSERT_NE(LoadCard(), nullptr);
    ASSERT_EQ(Draw(), 1);
    const std::string scale = std::to_string(g_pMapDisplayEngine->m_nScale);
    Presentation p = CardPresentation();
    p.themes[2].scales = {{3, scale + ",0,0,0,0,0"}, {86, "100000000," + scale + ",0,0,0,0"}};
    ASSERT_NE(LoadCard(p), nullptr);
    ASSERT_EQ(Draw(), 1);
    EXPECT_GT(CountAround(picture, {1400, 600}, kYellow), 0);
    EXPECT_EQ(CountAround(picture, {600, 600}, kYellow), 0);
}

TEST_F(DrawingPass, ADamagedCardDrawsWhatItHolds)
{
    using roadmapwriter::Damage;
    using roadmapwriter::DamageKind;
    const struct {
        const char* what;
        size_t theme;
        Damage damage;
    } cases[] = {
        {"a polygon id past the count", 0, {DamageKind::PolygonId, 99, 0, false}},
        {"a cell cut short", 1, {DamageKind::Truncate, 9, 0, false}},
        {"a part length past the record", 1, {DamageKind::PartLength, 100000, 0, false}},
        {"a polygon part count past the record", 0, {DamageKind::PartCount, 70000, 0, true}},
        {"extra objects past the record", 2, {DamageKind::ExtraCount, 5000, 0, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapDirectory map = Card();
        map.themes[c.theme].damages = {c.damage};
        ASSERT_NE(LoadMap(map), nullptr);
        Reset();
        EXPECT_EQ(Draw(), 1);
        EXPECT_GT(picture.Count(C(kBackground)), 0);
    }
}

}  // namespace
}  // namespace rendertest
