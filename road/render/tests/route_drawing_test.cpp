// Route lines: each road once in the direction of the route with its
// arrows, the dynamic segment in place of the route's ends, the roads' own
// look of the travel modes other than car and walking (asked with the
// engine's use case), the navigator's current route, and every route
// object drawn by the engine.
#include "road/render/tests/draw_support.h"
#include "road/render/tests/map_screen_calls.h"
#include "road/render/tests/render_fixture.h"

#include "road/core/app/road_neighbours.h"
#include "road/mapreader/FeatureCode.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/ShapeBlob.h"
#include "road/render/CMapController.h"
#include "road/render/DrawPrimitives.h"

#include <cstring>
#include <fstream>

namespace rendertest {
namespace {

constexpr uint16_t kRouteColour = 0xF800;
constexpr int32_t kArrowColour = 0x001F;

// The first decode asks for the counts only. The size follows from them: 4 bytes of header, 4 for
// each part and 8 for each point, so one part of two points takes 4 + 4 + 16 = 24 bytes. The route
// gets a copy of its own, independent of the Shape's lifetime.
CMapRouteLayer::ShapeCopy CopyOf(const Shape& shape)
{
    uint8_t parts = 0;
    int32_t points = 0;
    decode_shape(shape.Bytes(), &parts, &points, nullptr, nullptr);
    const size_t size = 4u + 4u * parts + 8u * static_cast<size_t>(points);
    CMapRouteLayer::ShapeCopy copy(new uint8_t[size]);
    std::memcpy(copy.get(), shape.Bytes(), size);
    return copy;
}

// The route pen as a route line starts: mode 0, transparency on, the brush.
void RoutePen(GrContext* gc, int32_t thickness, uint16_t colour)
{
    gr_SetGMode(gc, 0);
    gc->transparency = 1;
    gr_SetDrawingTool(gc, GR_TOOL_BRUSH);
    gr_SetPixelSize(gc, thickness);
    gr_SetColor(gc, colour);
}

// Sets the global travel mode for a scope. The destructor puts the old mode back even when a
// failed ASSERT leaves the test early, so the mode does not leak into the next test.
class TravelModeGuard {
public:
    explicit TravelModeGuard(int32_t mode) : saved_(g_nTravelMode) { g_nTravelMode = mode; }
    ~TravelModeGuard() { g_nTravelMode = saved_; }

private:
    int32_t saved_;
};

using RouteLines = RenderTest;

// Each case draws the route on one surface, builds the wanted picture from the drawing primitives
// on a second one and compares the two.
TEST_F(RouteLines, DrawEachRoadOnceInTheRouteDirectionWithTheDynamicSegmentInPlaceOfTheEnds)
{
    TravelModeGuard car(3);
    // 2000 x 2000 units on 200 x 200 pixels; the enlarged view reaches from
    // -1000 to 3000.
    auto engine = ViewEngine({0, 2000, 2000, 0}, 1000);
    // Stands for a shape that must not appear. It lies alone at y 1500, so drawing it by mistake
    // shows up as a difference.
    const Shape wrong = LineShape({{{100, 1500}, {900, 1500}}});
    const Shape toSegment = LineShape({{{500, 1000}, {500, 300}}});
    const Shape onwards = LineShape({{{500, 1000}, {900, 1000}}});
    const Shape far = LineShape({{{4000, 1000}, {2500, 1000}}});
    const Shape backFromFar = LineShape({{{1500, 1000}, {2500, 1000}}});
    const Shape plain = LineShape({{{100, 1000}, {500, 1000}}});
    struct Road {
        const Shape* shape;
        // 1 runs along the stored points, 2 against them. In the third case the segment's first
        // part ends at (500, 300), the last point of toSegment, so that road runs backwards (2)
        // and ends at (500, 1000), where onwards begins (1).
        int32_t direction;
    };
    const struct {
        const char* what;
        // One id for each entry of shapes. In the first case 7 stands twice and the shape of its
        // first entry is the one drawn.
        std::vector<int32_t> ids;
        std::vector<const Shape*> shapes;  // null: a road not found
        // With a segment the first and last road give way to it, which is why the cases with one
        // put the wrong shape at both ends.
        std::vector<Points> segment;       // the dynamic segment's parts
        std::vector<Road> roads;           // drawn, in order
        // The enlarged view ends at 3000, so the points with x 9000 and 4000 are left out and the
        // line goes on from the point before to the one after.
        std::vector<Points> segmentDrawn;  // its points inside the enlarged view
    } cases[] = {
        {"an id equal to the next drawn once", {7, 7, 9}, {&plain, &wrong, &onwards}, {},
         {{&plain, 1}, {&onwards, 1}}, {}},
        {"a road not found is left out", {1, 2}, {nullptr, &plain}, {}, {{&plain, 1}}, {}},
        {"backwards from the segment's first part, the next road onwards",
         {1, 2, 4, 3},
         {&wrong, &toSegment, &onwards, &wrong},
         {{{100, 100}, {500, 300}}, {{1900, 100}, {9000, 100}, {1900, 900}}},
         {{&toSegment, 2}, {&onwards, 1}},
         {{{100, 100}, {500, 300}}, {{1900, 100}, {1900, 900}}}},
        {"a road out of view still turns the next one",
         {1, 2, 5, 3},
         {&wrong, &far, &backFromFar, &wrong},
         {{{100, 100}, {4000, 1000}}, {{1900, 100}, {1900, 900}}},
         {{&backFromFar, 2}},
         {{{100, 100}}, {{1900, 100}, {1900, 900}}}},
        {"every road out of view", {5}, {&far}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMapRouteLayer route("roads", engine.get());
        route.m_sColour = static_cast<int16_t>(kRouteColour);
        route.m_lArrowScale = 4000;
        route.m_nArrowColour = kArrowColour;
        route.m_vecRouteIds = c.ids;
        for (const Shape* s : c.shapes) {
            // A road not found still takes a null entry, which keeps the shapes in step with the
            // ids.
            route.m_vecShapes.push_back(s ? CopyOf(*s) : nullptr);
        }
        DYNSEGPOLYLINE segment;
        for (const Points& part : c.segment) {
            // The parts are stored end to end in one point list and told apart by their counts;
            // the third case gives five points with the counts 2 and 3.
            segment.vecPoints.insert(segment.vecPoints.end(), part.begin(), part.end());
            segment.vecPartCounts.push_back(static_cast<int32_t>(part.size()));
        }
        segment.byPartCount = static_cast<uint8_t>(c.segment.size());
        if (!c.segment.empty()) {
            route.m_pDynSegment = std::make_unique<DYNSEGPOLYLINE>(segment);
        }

        Surface drawn(200, 200);
        // Values unlike those of the route pen, so the checks after the draw can tell a restored
        // context from one left as the route set it.
        gr_SetColor(&drawn.gc, 0x1234);
        drawn.gc.pixelSize = 5;
        gr_SetGMode(&drawn.gc, 2);
        EXPECT_EQ(route.Draw(&drawn.gc, engine.get(), 1000), 1);
        // The context comes back, with the pen tool.
        EXPECT_EQ(drawn.gc.color, 0x1234);
        EXPECT_EQ(drawn.gc.pixelSize, 5);
        EXPECT_EQ(drawn.gc.rasterMode, 2);
        EXPECT_EQ(drawn.gc.drawingTool, GR_TOOL_PEN);
        EXPECT_EQ(route.m_sThickness, 3);

        Surface expected(200, 200);
        // Same order as the route's own drawing: the segment, its arrows, then each road followed
        // by its arrows. Where they overlap, the later one covers the earlier, so the order
        // counts.
        RoutePen(&expected.gc, 3, kRouteColour);
        for (const Points& part : c.segmentDrawn) {
            for (size_t i = 0; i < part.size(); ++i) {
                int32_t x = part[i].x;
                int32_t y = part[i].y;
                engine->MapToScr(x, y);
                // The first point only moves the pen, so that one part is not joined to the next.
                i == 0 ? gr_SetAbsPenPos(&expected.gc, x, y) : gr_DrawAbsLine(&expected.gc, x, y);
            }
        }
        if (!c.segment.empty()) {
            // The arrows get the whole segment, including the points outside the enlarged view
            // that the line above leaves out.
            DrawRouteArrows(&expected.gc, &segment, 1, 6, engine.get(), kArrowColour);
        }
        for (const Road& r : c.roads) {
            DrawShapeLine(&expected.gc, r.shape->Bytes(), engine.get(), 1);
            DrawLineArrows(&expected.gc, r.shape->Bytes(), r.direction, 6, engine.get(), kArrowColour);
        }
        EXPECT_EQ(drawn.Differences(expected), "");
        // Two blank pictures would also compare equal, so colour must be present exactly when the
        // case expects a road or a segment.
        EXPECT_EQ(drawn.Count(kRouteColour) > 0, !c.roads.empty() || !c.segment.empty());
    }
    // A route without ids answers 0, and so does one with ids but no context to draw on.
    CMapRouteLayer empty("roads", engine.get());
    Surface s(10, 10);
    EXPECT_EQ(empty.Draw(&s.gc, engine.get(), 1000), 0);
    empty.m_vecRouteIds = {1};
    EXPECT_EQ(empty.Draw(nullptr, engine.get(), 1000), 0);
}

// The card of the writer's sample presentation seen from its first roads,
// the map controller's presentation naming the routing theme.
class StyledRoutes : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // The tests look up road ids through a use case of their own, separate from the one the
        // engine registers.
        MAPDATAREADER_RegisterUseCase(&probe_);
    }
    void TearDown() override
    {
        // Dropped while the reader is still open, since the base tear-down closes the map data.
        MAPDATAREADER_UnRegisterUseCase(probe_);
        RenderTest::TearDown();
    }

    CMapDisplayEngine* LoadCard(const roadmapwriter::Presentation& presentation = MapPresentation())
    {
        InstallProgramTables();
        CMapDisplayEngine* engine = Load(presentation);
        if (!engine) {
            return nullptr;
        }
        const std::string path = Folder() + "/map-controller.ini";
        std::ofstream(path) << "[Defaults]\nDefaultRoutingTheme=roads\n";
        controller_.m_pPresentation = std::make_unique<CIniFile>(path);
        MapFakes().mapController = &controller_;
        // The sample card's objects stand 1000 units apart along y 2000.
        engine->m_nScaleFactor = 600;
        engine->m_nScale = 1000;
        // At a factor of 600 the 240 pixels span 240 * 10000 / 600 = 4000 units and the 320 pixels
        // 5333, so the view reaches from x 900 to 4900 and from y 1500 to 6833. The larger y is
        // the top.
        engine->m_rcView = {900, 1500 + 320 * 10000 / 600, 900 + 240 * 10000 / 600, 1500};
        engine->m_rcDrawExtents = engine->m_rcView;
        engine->m_ViewSettings.m_nRotation = 0;
        return engine;
    }
    // Tries the ids 0 to 63 and returns the first road with the code, so the map must be loaded
    // before. With no match it records a failure but does not stop the test, and the caller goes
    // on with -1.
    int32_t IdOf(int32_t code)
    {
        for (int32_t id = 0; id < 64; ++id) {
            int32_t found = -1;
            if (MAPDATAREADER_GetObjectFeatureCode(probe_, id, "roads", &found) == 1 && found == code) {
                return id;
            }
        }
        ADD_FAILURE() << "no road of code " << code;
        return -1;
    }
    // A route object of the engine over the roads.
    CMapRouteLayer& RouteOver(CMapDisplayEngine& engine, const std::vector<int32_t>& ids)
    {
        uint8_t id = 0;
        const POINT start{10, 10};
        const POINT dest{20, 20};
        // Both calls and HighlightRoute use the same id variable, so start, destination and roads
        // belong to one route object. The returned reference points into the engine and is good
        // only as long as that object exists.
        engine.SetRouteFlags(nullptr, 1, &start, &id);
        engine.SetRouteFlags(nullptr, 2, &dest, &id);
        EXPECT_EQ(engine.HighlightRoute(nullptr, id, static_cast<int32_t>(ids.size()), ids.data()), 1);
        return *engine.RouteObject(id);
    }

    int32_t probe_ = -1;
    CMapController controller_;
};

TEST_F(StyledRoutes, TakeTheRoadClassLookWithTheEnginesUseCaseOutsideCarAndWalking)
{
    // Use cases 0 and 1 registered and dropped: a fixed use case 1 finds
    // nothing. An engine loaded earlier in the same process keeps the use
    // case it registered (the unload does not drop it), which may be 1.
    MAPDATAREADER_UnRegisterUseCase(1);
    int32_t dropped[2] = {-1, -1};
    for (int32_t& u : dropped) {
        MAPDATAREADER_RegisterUseCase(&u);
    }
    // Dropped in a second loop, so that both use cases are registered at the same time and get
    // different numbers.
    for (const int32_t u : dropped) {
        MAPDATAREADER_UnRegisterUseCase(u);
    }
    CMapDisplayEngine* engine = LoadCard();
    ASSERT_NE(engine, nullptr);
    // The test proves something only if use case 1 is free and the engine has another one;
    // otherwise a lookup with a fixed 1 would succeed as well.
    ASSERT_EQ(MAPDATAREADER_IsUseCaseRegistered(1), 0);
    ASSERT_NE(engine->m_lUseCase, 1);
    const int32_t road1 = IdOf(1);
    const int32_t road3 = IdOf(3);
    int32_t code = -1;
    EXPECT_NE(MAPDATAREADER_GetObjectFeatureCode(1, road1, "roads", &code), 1);
    CMapRouteLayer& route = RouteOver(*engine, {road1, road3});
    EXPECT_EQ(route.m_sThickness, 4);

    // Class 1: line 9, casing 12; class 3: line 12, casing 14; the route in
    // colour 12.
    const struct {
        int32_t mode;
        int16_t thickness;  // after the draw
        bool styled;
    } cases[] = {{3, 4, false}, {4, 4, false}, {5, 6, true}, {6, 6, true}, {7, 6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TravelModeGuard mode(c.mode);
        // The mode has changed since the engine was loaded, so the route style is read again
        // before drawing.
        engine->ReadRouteStyle();
        Surface drawn(240, 320);
        EXPECT_EQ(route.Draw(&drawn.gc, engine, engine->m_nScale), 1);
        EXPECT_EQ(route.m_sThickness, c.thickness);
        EXPECT_GT(drawn.Count(static_cast<uint16_t>(Rgb(12))), 0);
        // Colour 9 is the line of class 1 and 14 the casing of class 3, so the two checks together
        // cover both roads of the route.
        EXPECT_EQ(drawn.Count(static_cast<uint16_t>(Rgb(9))) > 0, c.styled);
        EXPECT_EQ(drawn.Count(static_cast<uint16_t>(Rgb(14))) > 0, c.styled);
    }
    // Without the map controller's presentation no routing theme is named:
    // only the route pen draws.
    MapFakes().mapController = nullptr;
    TravelModeGuard hiking(5);
    Surface drawn(240, 320);
    route.Draw(&drawn.gc, engine, engine->m_nScale);
    EXPECT_EQ(drawn.Count(static_cast<uint16_t>(Rgb(9))), 0);
}

TEST_F(StyledRoutes, SegmentStylesComeFromTheThicknessBandAndLightenChannelByChannel)
{
    roadmapwriter::Presentation presentation = MapPresentation();
    // Class 3 in black without a casing.
    presentation.themes[0].layers[1].color = {"0 -1 -1", "0 -1 -1"};
    CMapDisplayEngine* engine = LoadCard(presentation);
    ASSERT_NE(engine, nullptr);
    // The colours in the table below are written out as numbers and hold only for these palette
    // entries.
    ASSERT_EQ(Rgb(0), 0x0000);
    ASSERT_EQ(Rgb(9), 0xF800);
    ASSERT_EQ(Rgb(12), 0x001F);
    CMapRouteLayer route("roads", engine);
    // The third id belongs to no road, and index 3 in the table lies past the end of the list:
    // both must count as not found.
    const std::vector<int32_t> ids = {IdOf(1), IdOf(3), 999999};
    const struct {
        int32_t scale;
        int32_t index;
        int32_t colour, casing;
        int16_t pattern;
        int32_t width, casingWidth;
        // Lightening works on each RGB565 channel by itself: in 0xF800 red stays at 31 while green
        // and blue rise from 0 to 4, which gives 0xF884. Black becomes 0x2084, with 4 in all three
        // channels. A casing of -1 means none and stays -1.
        int32_t lightColour, lightCasing;
    } cases[] = {
        // Widths "2 1 4 2 6 3 8 4": band 1 below the first thickness scale.
        {60000, 0, 0xF800, 0x001F, 0, 2, 1, 0xF884, 0x209F},
        {10000, 0, 0xF800, 0x001F, 0, 6, 3, 0xF884, 0x209F},
        {1000, 1, 0x0000, -1, 1, 6, 3, 0x2084, -1},
        // Not found: the start values stay (-1 unlightened).
        {1000, 2, -7, -7, 9, -7, -7, -1, -1},
        {1000, 3, -7, -7, 9, -7, -7, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.index);
        engine->m_nScale = c.scale;
        // No style in the table yields -7 or the pattern 9, so finding them afterwards shows that
        // the call left its outputs alone.
        int32_t colour = -7, casing = -7, width = -7, casingWidth = -7;
        int16_t pattern = 9;
        route.GetSegmentStyle(ids, c.index, colour, casing, pattern, width, casingWidth);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(casing, c.casing);
        EXPECT_EQ(pattern, c.pattern);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(casingWidth, c.casingWidth);
        // Colour and casing start from -1 here, the value that is not lightened, so a road not
        // found must give back exactly -1.
        colour = casing = -1;
        width = casingWidth = -7;
        route.GetLightSegmentStyle(ids, c.index, colour, casing, pattern, width, casingWidth);
        EXPECT_EQ(colour, c.lightColour);
        EXPECT_EQ(casing, c.lightCasing);
        EXPECT_EQ(width, c.width);
    }
}

TEST_F(StyledRoutes, TheNavigatorRouteIsFetchedThreeTimesADrawInItsLightenedLook)
{
    CMapDisplayEngine* engine = LoadCard();
    ASSERT_NE(engine, nullptr);
    TravelModeGuard hiking(5);
    const int32_t road1 = IdOf(1);
    // The shape count has one entry for each id, the -1 included. The empty route comes last and
    // must bring the count from 2 back to 0, so shapes of an earlier draw may not linger.
    const struct {
        const char* what;
        std::vector<int32_t> route;
        int32_t result;
        int32_t reads;
        size_t shapes;
    } cases[] = {
        {"two roads", {road1, IdOf(3)}, 1, 3, 2},
        {"a first id of -1: nothing drawn, the shapes loaded", {-1, road1}, 0, 1, 2},
        {"no route", {}, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapFakes().navigatorRoute = c.route;
        // The fake keeps counting from case to case, so each one starts again at 0.
        MapFakes().navigatorRouteReads = 0;
        Surface drawn(240, 320);
        gr_SetColor(&drawn.gc, 0x1234);
        EXPECT_EQ(engine->DrawRouteObject(&drawn.gc), c.result);
        EXPECT_EQ(MapFakes().navigatorRouteReads, c.reads);
        EXPECT_EQ(engine->m_pRouteObject->m_vecNavShapes.size(), c.shapes);
        EXPECT_EQ(drawn.gc.color, 0x1234);
        // Class 1's line 0xF800 lightened.
        EXPECT_EQ(drawn.Count(0xF884) > 0, c.result == 1);
    }
    EXPECT_EQ(engine->m_pRouteObject->DrawNavigatorRoute(nullptr, engine, 1000), 0);
}

TEST_F(StyledRoutes, TheEngineDrawsEveryRouteObjectsLineAndFlags)
{
    CMapDisplayEngine* engine = LoadCard();
    ASSERT_NE(engine, nullptr);
    TravelModeGuard car(3);
    CMapRouteLayer& first = RouteOver(*engine, {IdOf(1)});
    RouteOver(*engine, {IdOf(3)});
    Surface drawn(240, 320);
    engine->DrawRoutes(&drawn.gc);
    Surface expected(240, 320);
    // Line and flags are drawn route by route, so a later route's line may cover the flags of an
    // earlier one; drawing all lines first would give another picture.
    for (const auto& route : engine->m_vecRouteObjects) {
        route->Draw(&expected.gc, engine, engine->m_nScale);
        route->DrawFlags(&expected.gc, engine);
    }
    EXPECT_GT(drawn.Count(static_cast<uint16_t>(Rgb(12))), 0);
    EXPECT_EQ(drawn.Differences(expected), "");
    // A cleared route leaves only the other's line.
    const int32_t both = drawn.Count(static_cast<uint16_t>(Rgb(12)));
    EXPECT_EQ(first.Clear(), 1);
    Surface one(240, 320);
    engine->DrawRoutes(&one.gc);
    // Fewer pixels than with both routes shows that the cleared one is gone, and more than 0 that
    // the other is still drawn.
    EXPECT_LT(one.Count(static_cast<uint16_t>(Rgb(12))), both);
    EXPECT_GT(one.Count(static_cast<uint16_t>(Rgb(12))), 0);
}

}  // namespace
}  // namespace rendertest
