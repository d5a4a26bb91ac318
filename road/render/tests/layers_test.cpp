// The engine's small operations that the drawing leans on: line pens,
// thickness bands, road classes, the view extents written back and refitted
// before a draw, the marks of road class 31, the layer queries of the data
// utility, the dynamic segment and the stored callback, and their MAPDE_
// forwarders with and without an engine.
#include "road/render/tests/draw_support.h"
#include "road/render/tests/render_fixture.h"

#include "road/core/CIniFile.h"
#include "road/render/MAPDE.h"

namespace rendertest {
namespace {

// The widths fill asThickness from its front in pairs, the line's width and then the casing's, one
// pair for each of four bands. The copy has no bound of its own: a list longer than asThickness
// would write past its end.
LAYERSTYLE Style(int32_t line, int32_t casing, std::vector<int16_t> widths)
{
    LAYERSTYLE s;
    s.anColor[0] = line;
    s.anColor[1] = casing;
    std::copy(widths.begin(), widths.end(), s.asThickness);
    return s;
}

// The result tells the caller how to go on: 1 gives the casing pen with the line still to be drawn
// over it, 0 a single pass, -1 no pen. A colour of -1 stands for a missing part.
TEST(LinePens, TheCasingComesFirstWhenItIsWiderThanTheLine)
{
    const struct {
        const char* what;
        LAYERSTYLE style;
        // The band is the index of the casing's width in asThickness, the line's width lying one
        // before it. For band 3 those are entries 3 and 2, here 8 and 5, so the casing comes back
        // with 8.
        int32_t band;
        int16_t result;
        int32_t colour;
        int32_t width;
    } cases[] = {
        {"a wider casing: two passes", Style(0x001F, 0xFFFF, {2, 4}), 1, 1, 0xFFFF, 4},
        {"as wide: the casing once", Style(0x001F, 0xFFFF, {4, 4}), 1, 0, 0xFFFF, 4},
        {"no casing, a line wider than the casing width", Style(0x001F, -1, {3, 1}), 1, 0, 0x001F, 3},
        {"no casing, a casing width above the line's", Style(0x001F, -1, {1, 3}), 1, -1, -1, -1},
        {"neither colour", Style(-1, -1, {3, 1}), 1, -1, -1, 3},
        {"a casing without a line", Style(-1, 0xF800, {1, 2}), 1, 0, 0xF800, 2},
        {"band 2", Style(0x001F, 0xFFFF, {1, 1, 5, 8, 1, 1, 1, 1}), 3, 1, 0xFFFF, 8},
        {"band 4", Style(0x001F, 0xFFFF, {1, 9, 1, 9, 1, 9, 6, 6}), 7, 0, 0xFFFF, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 7 is no expected answer, so an output the call leaves unwritten fails the case. The
        // width is checked even where no pen results: with neither colour it is still the line's
        // 3.
        int32_t colour = 7;
        int32_t width = 7;
        EXPECT_EQ(CMapDisplayEngine::GetLinePen(&c.style, c.band, &colour, &width), c.result);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(width, c.width);
    }
    int32_t colour = 7;
    int32_t width = 7;
    EXPECT_EQ(CMapDisplayEngine::GetLinePen(nullptr, 1, &colour, &width), -1);
    EXPECT_EQ(colour, -1);
    EXPECT_EQ(width, -1);
}

TEST(ThicknessBands, TheScaleFallsIntoOneOfFourBands)
{
    // The thresholds fall from the first to the third, and a scale must be above one to stay in
    // its band: 50001 gives 1, while 50000 itself already gives 3. At or below the last, such as
    // 5000, the answer is 7. The answers go up by two because they index width pairs.
    const struct {
        int32_t thresholds[3];
        int32_t scale;
        int32_t index;
    } cases[] = {
        {{50000, 15000, 5000}, 50001, 1}, {{50000, 15000, 5000}, 50000, 3}, {{50000, 15000, 5000}, 15001, 3},
        {{50000, 15000, 5000}, 15000, 5}, {{50000, 15000, 5000}, 5001, 5},  {{50000, 15000, 5000}, 5000, 7},
        {{50000, 15000, 5000}, 4999, 7},  {{50000, 15000, 5000}, 1, 7},     {{300, 200, 100}, 250, 3},
        {{300, 200, 100}, INT32_MAX, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        CMapDisplayEngine engine(nullptr);
        std::copy(std::begin(c.thresholds), std::end(c.thresholds), engine.m_ViewSettings.m_lThicknessScales);
        engine.m_nScale = c.scale;
        EXPECT_EQ(engine.GetThicknessIndex(), c.index);
    }
}

using RoadClasses = RenderTest;

// GetRoadClass is static and takes no version, so its answer follows the map data that is open.
// The checks on closed data therefore have to run before Load; code 65 gives 60 there and 1
// afterwards.
TEST_F(RoadClasses, FollowTheMapDataVersion)
{
    // Closed map data counts as the old coding.
    EXPECT_EQ(CMapDisplayEngine::GetRoadClass(135), 30);
    EXPECT_EQ(CMapDisplayEngine::GetRoadClass(65), 60);
    ASSERT_NE(Load(MapPresentation(), 4), nullptr);
    EXPECT_EQ(CMapDisplayEngine::GetRoadClass(63), 31);
    EXPECT_EQ(CMapDisplayEngine::GetRoadClass(65), 1);
}

using ViewExtents = RenderTest;

// The fit keeps the centre of the view and takes each side as size / factor x 10000. For 240 x 320
// at 100 that is 24000 x 32000 around (1000, 2000): left is 1000 - 12000 = -11000 and top 2000 +
// 16000 = 18000.
TEST_F(ViewExtents, AreStoredAsTheyWereThenFittedToTheContext)
{
    const struct {
        const char* what;
        tagMAPRECT view;
        int32_t factor;
        POINT size;
        // A side is rounded to a whole number before it is halved. In the odd case the height 2 /
        // 3 x 10000 is 6666.7, taken as 6667, whose half 3333.5 rounds to 3334; halving first
        // would give 3333.
        tagMAPRECT fitted;
    } cases[] = {
        {"240 x 320 at 100", {-5000, 9000, 7000, -5000}, 100, {240, 320}, {-11000, 18000, 13000, -14000}},
        // 241 / 3 x 10000 is 803333.3, its half 401666.5 rounds away.
        {"odd sizes", {0, 0, 0, 0}, 3, {241, 2}, {-401667, 3334, 401667, -3334}},
        // The centre is taken in single precision: 16777217 is 16777216.
        {"single-precision centre", {0, 0, 16777217, 0}, 10000, {2, 2}, {8388607, 1, 8388609, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto engine = Build(std::string("[View Settings]\nMapExtents=1 2 3 4\n"));
        engine->m_rcView = c.view;
        engine->m_nScaleFactor = c.factor;
        Surface s(c.size.x, c.size.y);
        engine->SaveAndFitViewExtents(&s.gc);
        EXPECT_EQ(engine->m_rcView.left, c.fitted.left);
        EXPECT_EQ(engine->m_rcView.top, c.fitted.top);
        EXPECT_EQ(engine->m_rcView.right, c.fitted.right);
        EXPECT_EQ(engine->m_rcView.bottom, c.fitted.bottom);
        // The text must show the view from before the fit, so the write has to come before
        // m_rcView changes.
        std::string stored;
        engine->m_pSettings->GetValue("View Settings", "MapExtents", &stored);
        EXPECT_EQ(stored, std::to_string(c.view.left) + " " + std::to_string(c.view.top) + " " +
                              std::to_string(c.view.right) + " " + std::to_string(c.view.bottom));
    }
    // Without settings only the refit; settings without the section get it
    // added without keys (the INI library's rule), the value dropped.
    CMapDisplayEngine bare(nullptr);
    bare.m_rcView = {-5000, 9000, 7000, -5000};
    bare.m_nScaleFactor = 100;
    Surface s(240, 320);
    bare.SaveAndFitViewExtents(&s.gc);
    EXPECT_EQ(bare.m_rcView.right, 13000);
    const auto other = Build(std::string("[Other]\nKey=1\n"));
    other->SaveAndFitViewExtents(&s.gc);
    std::string stored;
    EXPECT_EQ(other->m_pSettings->GetValue("View Settings", "MapExtents", &stored), 0);
}

// The mark is the integer midpoint of the first and the last point that lie in the view. Points on
// the edge count as inside: (30, 300) and (70, 700) sit on corners of the first view and give (50,
// 500).
TEST(LineMarks, LieMidwayBetweenTheFirstAndLastPointsInTheView)
{
    Points ten;
    for (int i = 1; i <= 10; ++i) {
        ten.push_back({i * 10, i * 100});
    }
    const struct {
        const char* what;
        // The parts are searched as one run of points: in the two-part case the first inside is
        // (10, 10) of part one and the last (90, 90) of part two. The negative case shows the
        // division: -3 / 2 is -1, not -2.
        std::vector<Points> parts;
        tagMAPRECT view;
        POINT mark;
    } cases[] = {
        // The third point enters the view, the seventh is the last in it.
        {"in from the third to the seventh point", {ten}, {30, 700, 70, 300}, {50, 500}},
        {"one point in", {ten}, {45, 500, 55, 450}, {50, 500}},
        {"no point in: the last", {ten}, {1000, 2000, 2000, 1000}, {100, 1000}},
        {"the parts as one list", {{{0, 0}, {10, 10}}, {{20, 20}, {90, 90}}}, {5, 95, 95, 5}, {50, 50}},
        {"halves toward zero", {{{-3, 0}, {0, 0}}}, {-10, 10, 10, -10}, {-1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMapDisplayEngine engine(nullptr);
        engine.m_rcView = c.view;
        const Shape shape = LineShape(c.parts);
        engine.AddLineMark(shape.Bytes());
        ASSERT_EQ(engine.m_vecLineMarks.size(), 1u);
        EXPECT_EQ(engine.m_vecLineMarks[0].x, c.mark.x);
        EXPECT_EQ(engine.m_vecLineMarks[0].y, c.mark.y);
    }
    CMapDisplayEngine engine(nullptr);
    // Neither a line without points nor a null shape has a last point to fall back on, so no mark
    // is added.
    engine.AddLineMark(LineShape({{}}).Bytes());
    engine.AddLineMark(nullptr);
    EXPECT_TRUE(engine.m_vecLineMarks.empty());
}

using LayerQueries = RenderTest;

TEST_F(LayerQueries, TheVisibleLayerCountOfTheLastStyleOfTheName)
{
    const auto engine = Build(std::string("[Themes]\nThemeCount=3\nTheme1=roads\nTheme2=pois\nTheme3=roads\n"));
    engine->m_vecThemeStyles[0]->byVisibleLayers = 2;
    engine->m_vecThemeStyles[2]->byVisibleLayers = 0;
    engine->m_vecThemeStyles[1]->byVisibleLayers = 5;
    uint8_t count = 9;
    // The count 0 comes with the result 1, so the result, not the count, tells whether the name
    // was found.
    EXPECT_EQ(engine->GetVisibleLayerCount("roads", &count), 1);
    EXPECT_EQ(count, 0);
    // The last without a style: the one before gives the count.
    engine->m_vecThemeStyles[2].reset();
    EXPECT_EQ(engine->GetVisibleLayerCount("roads", &count), 1);
    EXPECT_EQ(count, 2);
    // Names compare as texts up to their first zero byte.
    EXPECT_EQ(engine->GetVisibleLayerCount(std::string("pois\0x", 6), &count), 1);
    EXPECT_EQ(count, 5);
    count = 9;
    EXPECT_EQ(engine->GetVisibleLayerCount("towns", &count), 0);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(engine->GetVisibleLayerCount("roads", nullptr), 0);
}

TEST_F(LayerQueries, ALayerCodeIsLookedUpByItsPositionAmongTheScaleRecords)
{
    const auto engine = Build(std::string("[Themes]\nThemeCount=3\nTheme1=pois\nTheme2=empty\nTheme3=pois\n"));
    THEMESTYLE& style = *engine->m_vecThemeStyles[0];
    // The keys 5, 9 and 12 differ from their positions 0, 1 and 2, so a lookup by key instead of
    // position would fail the cases.
    for (const int32_t key : {5, 9, 12}) {
        auto scales = std::make_unique<LAYERSCALES>();
        // Entry 0 is the largest scale at which the layer shows and entry 1 the smallest, both
        // included.
        scales->alScales[0] = key == 12 ? 50000 : 100;
        scales->alScales[1] = key == 12 ? 5000 : 10;
        style.mapLayerScales[key] = std::move(scales);
    }
    // A null record still takes up position 3, so the lookup has to check it before reading its
    // scales.
    style.mapLayerScales[20] = nullptr;
    const struct {
        int32_t position;
        int32_t scale;
        uint8_t visible;
    } cases[] = {
        // Position 2 is the third record, key 12, whatever the key.
        {2, 5000, 1}, {2, 50000, 1}, {2, 4999, 0}, {2, 50001, 0},
        // Positions up to 0 are the first record.
        {0, 50, 1}, {-4, 50, 1}, {1, 5000, 0},
        // A record without scales, positions past the records.
        {3, 50, 0}, {4, 50, 0}, {255, 50, 0}, {INT32_MAX, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " at " + std::to_string(c.scale));
        engine->m_nScale = c.scale;
        EXPECT_EQ(engine->IsLayerCodeVisible(c.position, "pois"), c.visible);
    }
    engine->m_nScale = 50;
    EXPECT_EQ(engine->IsLayerCodeVisible(0, "empty"), 0);
    EXPECT_EQ(engine->IsLayerCodeVisible(0, "towns"), 0);
    engine->m_vecThemeStyles[0].reset();
    // The first of the name decides, even without a style.
    EXPECT_EQ(engine->IsLayerCodeVisible(0, "pois"), 0);
}

using DynamicSegment = RenderTest;

// The id counts from 1, so id 1 is entry 0. Ids 0 and 3 lie outside the two entries and id 2 meets
// an empty one; all three answer 0.
TEST_F(DynamicSegment, GoesToTheRouteObjectOfItsOneBasedId)
{
    CMapDisplayEngine engine(nullptr);
    engine.m_vecRouteObjects.push_back(std::make_unique<CMapRouteLayer>("roads", &engine));
    engine.m_vecRouteObjects.push_back(nullptr);
    // Ownership passes with the result 1. While the calls are refused the test keeps the polyline;
    // once it is accepted, release() gives up the test's hold so that it is not deleted twice.
    auto first = std::make_unique<DYNSEGPOLYLINE>();
    EXPECT_EQ(engine.SetPolyLineForDynSeg(0, first.get()), 0);
    EXPECT_EQ(engine.SetPolyLineForDynSeg(2, first.get()), 0);
    EXPECT_EQ(engine.SetPolyLineForDynSeg(3, first.get()), 0);
    EXPECT_EQ(engine.SetPolyLineForDynSeg(1, first.get()), 1);
    first.release();
    // A second polyline releases the first (the leak check would see it).
    auto second = std::make_unique<DYNSEGPOLYLINE>();
    DYNSEGPOLYLINE* held = second.get();
    EXPECT_EQ(engine.SetPolyLineForDynSeg(1, second.release()), 1);
    EXPECT_EQ(engine.m_vecRouteObjects[0]->m_pDynSegment.get(), held);
}

int KeyPeek(int) { return 0; }

using Forwarders = RenderTest;

TEST_F(Forwarders, AnswerTheirFixedValuesWithoutAnEngineAndPassThroughWithOne)
{
    // An engine left by an earlier test would turn the first half into another pass-through test,
    // so the global has to be null here.
    ASSERT_EQ(g_pMapDisplayEngine, nullptr);
    Surface s(16, 16);
    tagMAPRECT screen{0, 16, 16, 0};
    tagMAPRECT map{0, 100, 100, 0};
    EXPECT_EQ(MAPDE_DrawMap(&s.gc, &screen, &map, 1, 1, 1, 0, 0), 1);
    EXPECT_EQ(map.right, 100);
    // This polyline lives on the stack, so both calls that get it must refuse it: a route object
    // that took it would later delete it.
    DYNSEGPOLYLINE polyline;
    EXPECT_EQ(MAPDE_SetPolyLineForDynSeg(1, &polyline), 0);
    EXPECT_EQ(MAPDE_SetCallback(KeyPeek), 0);
    uint8_t count = 9;
    EXPECT_EQ(MAPDE_GetVisibleLayerCount("roads", &count), 0);
    EXPECT_EQ(count, 9);
    const MYSTRING roads = "roads";
    EXPECT_EQ(MAPDE_IsLayerCodeVisible(0, &roads), 0);

    CMapDisplayEngine* engine = Load(MapPresentation());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(MAPDE_SetCallback(KeyPeek), 1);
    EXPECT_EQ(engine->m_pfnCallback, &KeyPeek);
    engine->m_vecThemeStyles[0]->byVisibleLayers = 3;
    EXPECT_EQ(MAPDE_GetVisibleLayerCount("roads", &count), 1);
    EXPECT_EQ(count, 3);
    // The sample's roads: scale records of the sub-types 0, 1, 2 (layer
    // ranges up to 500000, 100000 and 30000).
    engine->m_nScale = 200000;
    // 200000 is within the first record's 500000 but above the second's 100000, so position 0
    // shows and position 1 does not. Position 3 lies past the three records.
    EXPECT_EQ(MAPDE_IsLayerCodeVisible(0, &roads), 1);
    EXPECT_EQ(MAPDE_IsLayerCodeVisible(1, &roads), 0);
    EXPECT_EQ(MAPDE_IsLayerCodeVisible(3, &roads), 0);
    EXPECT_EQ(MAPDE_IsLayerCodeVisible(0, nullptr), 0);
    EXPECT_EQ(MAPDE_SetPolyLineForDynSeg(1, &polyline), 0);
}

}  // namespace
}  // namespace rendertest
