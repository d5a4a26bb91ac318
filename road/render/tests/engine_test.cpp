// The engine as a whole and its interface: construction with and without
// settings, the theme list and [Defaults] names, the default route object,
// MAPDE_Load and MAPDE_Unload with their count, and every forwarder's answer
// while no engine exists.
#include "road/render/tests/render_fixture.h"

#include "road/core/CIniFile.h"
#include "road/mapreader/MapDataReader.h"
#include "road/render/MAPDE.h"

#include <chrono>
#include <cstring>

namespace rendertest {
namespace {

// Compares raw bytes, so a member added to VIEWSETTINGS is covered without a change here. A
// pointer member would be compared by address and not by what it points to.
bool SameSettings(const VIEWSETTINGS& a, const VIEWSETTINGS& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using EngineTest = RenderTest;

// A null settings pointer is the mode the drawing tests use for their engines. The engine must
// then come up with fixed starting values, empty theme and zoom lists and no route object, yet
// with its drawing buffers ready.
TEST_F(EngineTest, WithoutSettingsNothingIsRead)
{
    const auto engine = std::make_unique<CMapDisplayEngine>(nullptr);
    EXPECT_TRUE(SameSettings(engine->m_ViewSettings, VIEWSETTINGS()));
    // The byte comparison above still holds when a default changes, because both sides come from
    // the same constructor. Naming single values here pins the defaults themselves.
    const VIEWSETTINGS defaults;
    EXPECT_EQ(defaults.m_rcExtents.left, -1);
    EXPECT_EQ(defaults.m_rcExtents.bottom, -1);
    EXPECT_EQ(defaults.m_nBackGroundColor, 3);
    EXPECT_EQ(defaults.m_lThicknessScales[2], 5000);
    EXPECT_EQ(defaults.m_nPixelsPerInch, 113);
    EXPECT_EQ(defaults.m_fZoomFactor, 0.0f);
    EXPECT_EQ(engine->m_nScaleFactor, 1);
    EXPECT_EQ(engine->m_nScale, 1);
    EXPECT_EQ(engine->m_ptRotCentre.x, -1);
    EXPECT_EQ(engine->m_ptVehicle.y, -1);
    EXPECT_EQ(engine->m_ptMarkedPosition.x, -1);
    EXPECT_EQ(engine->m_lUseCase, -1);
    EXPECT_TRUE(engine->m_vecThemeNames.empty());
    EXPECT_TRUE(engine->m_vecThemeStyles.empty());
    EXPECT_NE(engine->m_pFavouriteStyle, nullptr);
    EXPECT_TRUE(engine->m_vecZoomScaleFactors.empty());
    EXPECT_EQ(engine->m_pRouteObject, nullptr);
    EXPECT_TRUE(engine->m_strDynElevContourTheme.empty());
    EXPECT_EQ(engine->m_nSchematicWidth, 0);
    // The drawing buffers are set up.
    // Room for the largest vehicle box, which the picture cuts.
    EXPECT_EQ(engine->m_TempGC.width, 512);
    EXPECT_EQ(engine->m_TempGC.height, 512);
    EXPECT_EQ(engine->m_TempGC.pixels, engine->m_awTempPixels);
    EXPECT_EQ(engine->m_FillContext.bits, engine->m_abPolyMask);
    EXPECT_EQ(engine->m_FillContext.wordsPerRow, 16);
}

// Names are looked up by number from Theme1 up to ThemeCount, so the count decides the length and
// not the keys present. With a count of 3 and no Theme2 the list still has three entries, the
// middle one a single blank, which keeps later themes at their own index. With a count of 2 a
// Theme3 key is ignored. A missing, zero, negative or unreadable count gives an empty list.
TEST_F(EngineTest, TheThemeListTakesEveryNumberedKey)
{
    const struct {
        const char* what;
        std::string themes;
        std::vector<std::string> names;
    } cases[] = {
        {"no count", "[Themes]\nTheme1=roads\n", {}},
        {"count 0", "[Themes]\nThemeCount=0\nTheme1=roads\n", {}},
        {"no number", "[Themes]\nThemeCount=three\nTheme1=roads\n", {}},
        {"negative", "[Themes]\nThemeCount=-2\nTheme1=roads\n", {}},
        {"a gap", "[Themes]\nThemeCount=3\nTheme1=roads\nTheme3=areas\n", {"roads", " ", "areas"}},
        {"leading blanks", "[Themes]\nThemeCount=  2\nTheme1=a\nTheme2=b\nTheme3=c\n", {"a", "b"}},
        {"no section", "[Other]\nThemeCount=2\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto engine = Build(c.themes);
        EXPECT_EQ(engine->m_vecThemeNames, c.names);
        // Names and styles are parallel lists: the style of a theme is found at the index of its
        // name, so their sizes have to agree, also where a gap left a blank name.
        EXPECT_EQ(engine->m_vecThemeStyles.size(), c.names.size());
    }
}

TEST_F(EngineTest, ACountFromTheCardIsBounded)
{
    // The three counts fail in different ways if parsed carelessly: the first exceeds a signed
    // 32-bit number, the second is the largest one, the third does not fit in 64 bits. Each has to
    // end at kMostThemes and not at zero, a wrapped value or a huge allocation.
    for (const char* count : {"4000000000", "2147483647", "99999999999999999999"}) {
        SCOPED_TRACE(count);
        // Taken before the build, so that the limit of ten seconds below covers reading the whole
        // bounded list, including the lookups of keys that are not there.
        const auto start = std::chrono::steady_clock::now();
        const auto engine = Build(std::string("[Themes]\nThemeCount=") + count + "\nTheme1=roads\n");
        ASSERT_EQ(engine->m_vecThemeNames.size(), static_cast<size_t>(CMapDisplayEngine::kMostThemes));
        EXPECT_EQ(engine->m_vecThemeNames[0], "roads");
        // Index 1023 needs kMostThemes to be at least 1024. The size assertion above only ties the
        // list to the constant, so lowering the constant means changing this index as well.
        EXPECT_EQ(engine->m_vecThemeNames[1023], " ");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
}

TEST_F(EngineTest, DefaultsAndCosmeticKeys)
{
    roadmapwriter::Presentation p;
    p.routingTheme = "r";
    p.poiTheme = "p";
    p.contoursThemes[0] = "c1";
    p.contoursThemes[1] = "c2";
    p.contoursThemes[2] = "c3";
    for (int i = 0; i < 4; ++i) {
        p.refreshThemes[i] = "refresh" + std::to_string(i);
    }
    p.minRefreshTheme = "least";
    p.cosmetic.schematicWidth = "4";
    auto engine = Build(p);
    EXPECT_EQ(engine->m_strDefaultRoutingTheme, "r");
    EXPECT_EQ(engine->m_strDefaultPoiTheme, "p");
    EXPECT_EQ(engine->m_strContoursTheme[0], "c1");
    EXPECT_EQ(engine->m_strContoursTheme[2], "c3");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(engine->m_strRefreshTheme[i], "refresh" + std::to_string(i));
    }
    EXPECT_EQ(engine->m_strMinRefreshTheme, "least");
    EXPECT_EQ(engine->m_strDynElevContourTheme, "DynamicElevationContour");
    // The width is stored doubled: the key "4" gives 8.
    EXPECT_EQ(engine->m_nSchematicWidth, 8);
    ASSERT_NE(engine->m_pRouteObject, nullptr);
    EXPECT_EQ(engine->m_pRouteObject->m_strTheme, "r");
    // The route object points back at the engine that owns it, so this has to be compared before
    // the engine is replaced further down.
    EXPECT_EQ(engine->m_pRouteObject->m_pEngine, engine.get());

    // The number is read up to the first character that does not belong to it, then doubled. " 7
    // px" skips the blank, stops after 7 and gives 14; "abc" and the empty text have no digits and
    // give 0; a negative width keeps its sign, -3 giving -6.
    const struct {
        const char* width;
        int32_t doubled;
    } widths[] = {{"abc", 0}, {"", 0}, {"-3", -6}, {" 7 px", 14}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w.width);
        p.cosmetic.schematicWidth = w.width;
        EXPECT_EQ(Build(p)->m_nSchematicWidth, w.doubled);
    }
    // A missing [Defaults] key gives a blank name; a missing section empty
    // names, yet the constant contour theme and a route object.
    engine = Build("[Defaults]\nDefaultPoiTheme=p\n[Cosmetic]\nOther=1\n");
    EXPECT_EQ(engine->m_strDefaultRoutingTheme, " ");
    EXPECT_EQ(engine->m_strRefreshTheme[3], " ");
    EXPECT_EQ(engine->m_nSchematicWidth, 0);
    engine = Build("[Themes]\nThemeCount=0\n");
    EXPECT_TRUE(engine->m_strDefaultRoutingTheme.empty());
    EXPECT_EQ(engine->m_strDynElevContourTheme, "DynamicElevationContour");
    ASSERT_NE(engine->m_pRouteObject, nullptr);
    EXPECT_TRUE(engine->m_pRouteObject->m_strTheme.empty());
}

TEST_F(EngineTest, TheRouteObjectStartsEmptyAndFreesWhatItOwns)
{
    int marker = 0;
    // The address of a plain int stands in for an engine. It may only be stored and compared: if
    // the constructor or destructor of CMapRouteLayer began to use the engine, this test would
    // read memory that is no engine.
    auto* engine = reinterpret_cast<CMapDisplayEngine*>(&marker);
    auto route = std::make_unique<CMapRouteLayer>("roads", engine);
    EXPECT_EQ(route->m_strTheme, "roads");
    EXPECT_EQ(route->m_pEngine, engine);
    EXPECT_EQ(route->m_ptStart.x, 0);
    EXPECT_EQ(route->m_ptDest.y, 0);
    EXPECT_EQ(route->m_sColour, 0);
    EXPECT_EQ(route->m_sThickness, 3);
    EXPECT_EQ(route->m_lArrowScale, 0);
    EXPECT_EQ(route->m_nArrowColour, 0);
    EXPECT_EQ(route->m_pDynSegment, nullptr);
    // What it owns goes with it (the leak check of the sanitized build
    // reports anything left).
    route->m_pDynSegment = std::make_unique<DYNSEGPOLYLINE>();
    // The part counts add up to the points: 2 + 1 = 3, in two parts.
    route->m_pDynSegment->vecPoints = {{1, 2}, {3, 4}, {5, 6}};
    route->m_pDynSegment->vecPartCounts = {2, 1};
    route->m_pDynSegment->byPartCount = 2;
    route->m_vecShapes.push_back(std::make_unique<uint8_t[]>(20));
    // An empty slot among the shapes must not disturb the destruction of the others.
    route->m_vecShapes.push_back(nullptr);
    route->m_vecNavShapes.push_back(std::make_unique<uint8_t[]>(28));
    route.reset();
}

TEST_F(EngineTest, LoadBuildsTheEngineOverTheMapProject)
{
    // Registers and at once gives back a use case, only to learn the current id. The engine's id
    // must then be greater, which shows that it registered one of its own and was not handed the
    // released id again.
    int32_t probe = -1;
    ASSERT_EQ(MAPDATAREADER_RegisterUseCase(&probe), 1);
    MAPDATAREADER_UnRegisterUseCase(probe);
    CMapDisplayEngine* engine = Load(MapPresentation());
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(g_nMapDisplayEngineRefs, 1);
    EXPECT_EQ(engine->m_pSettings, MAPDATAREADER_GetMapHandle());
    EXPECT_GT(engine->m_lUseCase, probe);
    EXPECT_EQ(MAPDATAREADER_IsUseCaseRegistered(engine->m_lUseCase), 1);
    EXPECT_EQ(engine->m_vecThemeNames, (std::vector<std::string>{"roads", "pois", "areas"}));
    EXPECT_EQ(engine->m_vecZoomScaleFactors.size(), 11u);
    ASSERT_NE(engine->m_pRouteObject, nullptr);
    EXPECT_EQ(engine->m_pRouteObject->m_strTheme, "roads");
    // The project's own keys and the presentation's share the file.
    EXPECT_EQ(engine->m_strMinRefreshTheme, "areas");
}

TEST_F(EngineTest, LoadsAreCountedAndTheLastUnloadDestroys)
{
    // Map data that cannot be opened (a theme the map does not have):
    // nothing changes.
    roadmapwriter::Presentation missing = MapPresentation();
    missing.themes[1].name = "absent";
    EXPECT_EQ(Load(missing), nullptr);
    EXPECT_EQ(g_pMapDisplayEngine, nullptr);
    EXPECT_EQ(g_nMapDisplayEngineRefs, 0);
    EXPECT_EQ(OpenMapData(), nullptr);
    // A value no scale would have, so that a failing MAPDE_GetScale that still wrote to it would
    // be noticed.
    int32_t scale = -7;
    EXPECT_EQ(MAPDE_GetScale(&scale), 0);
    EXPECT_EQ(scale, -7);

    CMapDisplayEngine* engine = Load(MapPresentation());
    ASSERT_NE(engine, nullptr);
    // With an engine present the path is not opened; the call only raises the count from 1 to 2.
    // The first unload below brings it back to 1 and keeps the same engine and its map data, the
    // second destroys both.
    EXPECT_EQ(MAPDE_Load("ignored"), 1);
    EXPECT_EQ(g_nMapDisplayEngineRefs, 2);
    EXPECT_EQ(g_pMapDisplayEngine, engine);
    EXPECT_EQ(MAPDE_Unload(), 1);
    EXPECT_EQ(g_pMapDisplayEngine, engine);
    EXPECT_EQ(MAPDE_GetScale(&scale), 1);
    EXPECT_EQ(scale, engine->m_nScale);
    EXPECT_EQ(MAPDE_GetScale(nullptr), 0);
    EXPECT_NE(OpenMapData(), nullptr);
    EXPECT_EQ(MAPDE_Unload(), 1);
    EXPECT_EQ(g_pMapDisplayEngine, nullptr);
    EXPECT_EQ(OpenMapData(), nullptr);

    // An unload without an engine changes nothing; a later load builds one.
    EXPECT_EQ(MAPDE_Unload(), 1);
    EXPECT_EQ(g_pMapDisplayEngine, nullptr);
    ASSERT_NE(Load(MapPresentation()), nullptr);
    EXPECT_EQ(g_nMapDisplayEngineRefs, 1);
}

// Each load registers a use case for the engine's map queries and its
// last unload gives it back, also while another holder keeps the map data
// open (so that the cells cached for it go with it).
TEST_F(EngineTest, TheLastUnloadGivesTheUseCaseBack)
{
    CMapDisplayEngine* engine = Load(MapPresentation());
    ASSERT_NE(engine, nullptr);
    const std::string path = Folder() + "/map/map.prj.EU";
    // Without this second holder the last unload would also close the map data, and a use case the
    // engine forgot to give back could go unnoticed.
    ASSERT_EQ(MAPDATAREADER_Initialise(path), 1) << "another holder of the map data";
    std::vector<int32_t> ids;
    for (int32_t cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        // The first cycle uses the engine loaded above; the later ones load their own, since each
        // cycle ends without an engine.
        if (cycle > 0) {
            ASSERT_EQ(MAPDE_Load(path), 1);
        }
        const int32_t id = g_pMapDisplayEngine->m_lUseCase;
        ASSERT_GE(id, 0);
        EXPECT_EQ(MAPDATAREADER_IsUseCaseRegistered(id), 1);
        ids.push_back(id);
        ASSERT_EQ(MAPDE_Unload(), 1);
        EXPECT_EQ(g_pMapDisplayEngine, nullptr);
        EXPECT_NE(OpenMapData(), nullptr);
        // Checks the ids of former cycles too, so a later load must not bring an earlier
        // registration back to life.
        for (int32_t earlier : ids) {
            EXPECT_EQ(MAPDATAREADER_IsUseCaseRegistered(earlier), 0) << earlier;
        }
    }
}

TEST_F(EngineTest, WithoutAnEngineEveryForwarderAnswersItsFixedValue)
{
    ASSERT_EQ(g_pMapDisplayEngine, nullptr);
    const std::vector<int32_t> symbols = {1, 2};
    // Distinct values for the outputs. The forwarders have to leave them alone, also where they
    // answer 1, so without an engine a 1 does not mean that a result was written.
    int32_t x = 11;
    int32_t y = 12;
    int32_t value = 13;
    const POINT at{5, 6};
    GrContext gc{};
    VIEWSETTINGS settings;
    settings.m_nNight = 7;
    tagMAPRECT rect{1, 2, 3, 4};
    EXPECT_EQ(MAPDE_SetThemeSymbols("roads", &symbols), 0);
    EXPECT_EQ(MAPDE_SetRotationAngle(45), 1);
    EXPECT_EQ(MAPDE_DrawRotationIndicator(&gc, &at), 1);
    // The context was zeroed, so these fields show that the indicator call neither moved the pen
    // nor changed a drawing mode.
    EXPECT_EQ(gc.penX, 0);
    EXPECT_EQ(gc.rasterMode, 0);
    EXPECT_EQ(gc.transparency, 0);
    EXPECT_EQ(gc.bitmapType, 0);
    EXPECT_EQ(MAPDE_MapToScreen(&x, &y), 1);
    EXPECT_EQ(MAPDE_ScreenToMap(&x, &y, true), 1);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 12);
    EXPECT_EQ(MAPDE_GetDistance(at, at, &value), 1);
    EXPECT_EQ(MAPDE_GetViewSettings(&settings), 1);
    EXPECT_EQ(settings.m_nNight, 7);
    EXPECT_EQ(MAPDE_GetMapExtents(&rect), 0);
    EXPECT_EQ(MAPDE_GetScale(&value), 0);
    EXPECT_EQ(MAPDE_GetScaleFactor(&value), 0);
    EXPECT_EQ(value, 13);
    EXPECT_TRUE(MAPDE_GetZoomScaleFactors().empty());
    EXPECT_TRUE(MAPDE_GetZoomScales().empty());
    EXPECT_EQ(MAPDE_SetSnapToNearest(1), 0);
    EXPECT_EQ(MAPDE_GetViewRect(&rect), 0);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.bottom, 4);
    EXPECT_EQ(MAPDE_IsLayerEnabled("roads", 3), 1);
}

TEST_F(EngineTest, ForwardersReachTheEngine)
{
    CMapDisplayEngine* engine = Load(MapPresentation());
    ASSERT_NE(engine, nullptr);
    // The order is left, top, right, bottom. View, factor and scale are set directly, so the
    // answers below do not depend on how a zoom would compute them.
    engine->m_rcView = {1000, 9000, 5000, 2000};
    engine->m_nScaleFactor = 500;
    engine->m_nScale = 90400;
    int32_t value = 0;
    EXPECT_EQ(MAPDE_GetScaleFactor(&value), 1);
    EXPECT_EQ(value, 500);
    EXPECT_EQ(MAPDE_GetScale(&value), 1);
    EXPECT_EQ(value, 90400);
    EXPECT_EQ(MAPDE_GetScaleFactor(nullptr), 0);
    tagMAPRECT rect{};
    EXPECT_EQ(MAPDE_GetViewRect(&rect), 1);
    EXPECT_EQ(rect.top, 9000);
    EXPECT_EQ(MAPDE_GetMapExtents(&rect), 1);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 320000);
    EXPECT_EQ(rect.right, 240000);
    EXPECT_EQ(rect.bottom, 0);
    VIEWSETTINGS settings;
    EXPECT_EQ(MAPDE_GetViewSettings(&settings), 1);
    EXPECT_TRUE(SameSettings(settings, engine->m_ViewSettings));
    EXPECT_EQ(MAPDE_GetZoomScaleFactors(), engine->m_vecZoomScaleFactors);
    EXPECT_EQ(MAPDE_GetZoomScales(), engine->m_vecZoomScales);
    // The byte argument keeps its low eight bits.
    EXPECT_EQ(MAPDE_SetSnapToNearest(static_cast<uint8_t>(257)), 1);
    EXPECT_EQ(engine->m_bSnapToNearest, 1);
    EXPECT_EQ(MAPDE_SetRotationAngle(-30), 1);
    EXPECT_EQ(engine->m_fRotationAngle, -30.0f);
    const std::vector<int32_t> symbols = {4, 5, 6};
    EXPECT_EQ(MAPDE_SetThemeSymbols("pois", &symbols), 1);
    // Index 1 is "pois", second in the theme order roads, pois, areas.
    EXPECT_EQ(engine->m_vecThemeStyles[1]->vecSymbols, symbols);
    // Sides of 3 and 4 give a distance of 5, and the answer is ten thousand times that.
    EXPECT_EQ(MAPDE_GetDistance({0, 0}, {3, 4}, &value), 1);
    EXPECT_EQ(value, 50000);
    // Offsets of 20 and 40 from the view's left and lower edges. At factor 500 a pixel covers 20
    // map units, so they become pixels 1 and 2, with y counted up from the bottom. Both are whole
    // pixels, which lets the way back below return exactly 1020 and 2040.
    int32_t x = 1000 + 20;
    int32_t y = 2000 + 40;
    EXPECT_EQ(MAPDE_MapToScreen(&x, &y), 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(MAPDE_ScreenToMap(&x, &y, false), 1);
    EXPECT_EQ(x, 1020);
    EXPECT_EQ(y, 2040);
}

}  // namespace
}  // namespace rendertest
