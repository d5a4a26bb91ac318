// The map display engine over a map project's presentation: the input is
// the project file "map.prj.EU" of the writer's sample presentation map
// (its themes written once). When the map data opens, MAPDE_Load builds the
// engine over it, else the engine is built straight over the file, as a
// presentation switch would. Then views are fitted onto the zoom levels
// from many requests and screens, snapped, converted both ways with
// rotations, the rotation indicator drawn, the styles looked up, counted and
// read again at night, and the map drawn into the 512 x 512 picture: whole,
// closer, turned, stopped by the drawing flag and continued. The ladder
// climbs, no factor falls below 1, the lists stay bounded and every answer
// within its range.
#include "fuzz/fuzz_road_map.h"
#include "fuzz/fuzz_support.h"
#include "platform/host.h"
#include "road/core/CIniFile.h"
#include "road/core/app/road_startup.h"
#include "road/core/core_neighbours.h"
#include "road/mapreader/MapDataReader.h"
#include "road/render/CMapDisplayEngine.h"
#include "road/render/MAPDE.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <climits>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kFolder = "/mnt/SD/FUZZPRESENTATION";
constexpr const char* kProject = "/mnt/SD/FUZZPRESENTATION/map.prj.EU";

// The map's themes, written at the first input.
void writeMap()
{
    static const bool written = [] {
        fuzz_Sandbox();
        std::string error;
        fuzz_Require(roadmapwriter::WriteMapDirectory(roadmapwriter::SamplePresentationMap(4), host_Path(kFolder),
                                                      &error),
                     "the map cannot be written");
        return true;
    }();
    (void)written;
}

// Bitmap table 14 of 18 images of 2 x 2 pixels for the indicator.
GrContext& indicatorSurface()
{
    static uint32_t pixels[32 * 16] = {};
    static uint8_t images[18 * 8] = {};
    static GrContext gc{};
    static const bool ready = [] {
        for (int i = 0; i < 18 * 8; ++i) {
            images[i] = static_cast<uint8_t>(0x80 | i);
        }
        gr_InitGC(&gc, 32, 32, pixels);
        gr_InitBitmap(&gc, images, 14, 2, 2, 8);
        return true;
    }();
    (void)ready;
    return gc;
}

void checkLadder(const CMapDisplayEngine& engine)
{
    const auto& factors = engine.m_vecZoomScaleFactors;
    fuzz_Require(engine.m_vecZoomScales.size() == factors.size() && engine.m_vecZoomWidths.size() == factors.size(),
                 "the zoom tables differ in length");
    for (size_t i = 0; i < factors.size(); ++i) {
        fuzz_Require(factors[i] >= 1, "a zoom level below factor 1");
        fuzz_Require(i == 0 || factors[i] > factors[i - 1], "the zoom levels do not climb");
        fuzz_Require(engine.m_vecZoomScales[i] >= engine.m_ViewSettings.m_nMaxDisplayScale,
                     "a zoom level below the maximum display scale");
    }
}

void fitViews(CMapDisplayEngine& engine)
{
    const tagMAPRECT& e = engine.m_ViewSettings.m_rcExtents;
    const tagMAPRECT requests[] = {
        e,
        {e.left, e.top, e.left + 100, e.top - 100},
        {e.right, e.top, e.left, e.bottom},
        {0, 32000, 24000, 0},
        {1000, 1100, 1100, 1000},
        {5, 5, 5, 5},
        {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN},
        {0, 1, 0, 0},
    };
    const tagMAPRECT screens[] = {{0, 320, 240, 0}, {240, 0, 0, 320}, {0, 0, 240, 0}, {0, 512, 512, 0}};
    for (const tagMAPRECT& screen : screens) {
        for (const tagMAPRECT& request : requests) {
            for (const uint8_t snap : {0, 1}) {
                tagMAPRECT map = request;
                engine.SetSnapToNearest(snap);
                const int32_t result = engine.FitView(&map, &screen);
                fuzz_Require(result == 0 || result == 1, "a fit neither 0 nor 1");
                fuzz_Require(engine.m_nScaleFactor >= 1, "a fitted factor below 1");
                int32_t width = -1;
                const int32_t snapped = engine.SnapToZoomLevel(engine.m_nScaleFactor, &width);
                fuzz_Require(snapped >= 1, "a snapped factor below 1");
            }
        }
    }
}

void convert(CMapDisplayEngine& engine)
{
    GrContext& gc = indicatorSurface();
    engine.m_ptRotCentre = {256, 256};
    for (const int32_t rotation : {0, 45, 359, -90, 370, INT32_MIN, INT32_MAX}) {
        engine.m_ViewSettings.m_nRotation = rotation;
        for (const POINT p : {POINT{0, 0}, POINT{255, 319}, POINT{-7, 600}, POINT{INT32_MAX, INT32_MIN}}) {
            int32_t x = p.x;
            int32_t y = p.y;
            engine.ScrToMap(x, y, true);
            engine.MapToScr(x, y);
            engine.ScrToMap(x, y, false);
            MAPDE_MapToScreen(&x, &y);
            MAPDE_ScreenToMap(&x, &y, true);
        }
        const int32_t drawn = engine.DrawRotationIndicator(&gc, {4, 4});
        fuzz_Require(drawn == 0 || drawn == 1, "an indicator neither drawn nor refused");
    }
    int32_t d = 0;
    engine.GetDistance({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, &d);
    fuzz_Require(d >= 0, "a negative distance");
}

void styles(CMapDisplayEngine& engine)
{
    fuzz_Require(engine.m_vecThemeNames.size() <= static_cast<size_t>(CMapDisplayEngine::kMostThemes),
                 "more theme names than the bound");
    fuzz_Require(engine.m_vecThemeStyles.size() == engine.m_vecThemeNames.size(), "a theme without its style");
    for (const int32_t scale : {0, 3000, 25000, 500000, INT32_MAX}) {
        engine.m_nScale = scale;
        engine.CountVisibleLayers();
    }
    for (size_t i = 0; i < engine.m_vecThemeStyles.size(); ++i) {
        THEMESTYLE* style = engine.m_vecThemeStyles[i].get();
        for (const int32_t code : {0, 1, 3, 35, 40, 58, 62, 255, -1}) {
            for (uint8_t kind = 0; kind <= 4; ++kind) {
                engine.GetLayerStyle(code, kind, style);
                engine.GetLayerScales(code, kind, style);
            }
            engine.IsLayerEnabled(engine.m_vecThemeNames[i], code);
        }
    }
    const std::vector<int32_t> symbols = {1, 2, 3};
    if (!engine.m_vecThemeNames.empty()) {
        engine.SetThemeSymbols(engine.m_vecThemeNames.back(), &symbols);
    }
    engine.CountVisibleLayers();
    // Read again at night, as a presentation switch would.
    engine.m_ViewSettings.m_nNight = 1;
    engine.ReleaseThemeStyles();
    engine.ReadThemeStyles();
    engine.ReadViewSettings();
    fuzz_Require(engine.m_vecThemeStyles.size() == engine.m_vecThemeNames.size(), "a night theme without its style");
}

// The picture, with the program's tables installed once.
GrContext& picture()
{
    static uint32_t pixels[512 * 256] = {};
    static GrContext gc{};
    static const bool ready = [] {
        fuzz_Require(install_fonts() == KTX_SUCCESS && install_bitmaps() == KTX_SUCCESS &&
                         install_patterns() == KTX_SUCCESS,
                     "the program's tables cannot be installed");
        gr_InitGC(&gc, 512, 512, pixels);
        return true;
    }();
    (void)ready;
    return gc;
}

void checkPass(const CMapDisplayEngine& engine, int32_t result)
{
    fuzz_Require(result == 0 || result == 1, "a draw neither complete nor stopped");
    fuzz_Require(g_nResumeTheme >= 0 && static_cast<size_t>(g_nResumeTheme) <= engine.m_vecThemeNames.size(),
                 "a resume theme past the themes");
    fuzz_Require(result == 0 || (g_nResumeTheme == 0 && engine.m_vecLineMarks.empty()),
                 "a complete draw left a resume theme or marks");
}

void draw(CMapDisplayEngine& engine)
{
    GrContext& gc = picture();
    const tagMAPRECT& e = engine.m_ViewSettings.m_rcExtents;
    const tagMAPRECT window = {0, 320, 240, 0};
    const tagMAPRECT requests[] = {e, {e.left, e.top, e.left + 2000, e.top - 2000}, {0, 4000, 3000, 0}};
    for (const int32_t rotation : {0, 45}) {
        engine.SetRotationAngle(rotation);
        for (const tagMAPRECT& request : requests) {
            g_bKeepDrawing = 1;
            tagMAPRECT map = request;
            checkPass(engine, engine.DrawMap(&gc, &window, &map, 1, 1, 1, 0, 0));
        }
    }
    // Stopped past the first theme, then continued from where it stopped.
    g_bKeepDrawing = 0;
    tagMAPRECT map = e;
    checkPass(engine, engine.DrawMap(&gc, &window, &map, 0, 1, 1, 5, 5));
    g_bKeepDrawing = 1;
    checkPass(engine, engine.DrawMap(&gc, &window, &map, 0, 1, 0, 5, 5));
    engine.SetRotationAngle(0);
}

void exercise(CMapDisplayEngine& engine)
{
    checkLadder(engine);
    fitViews(engine);
    convert(engine);
    draw(engine);
    styles(engine);
}

} // namespace

// The travel mode's setup as the road-class table asks it: every category
// switched on.
int wm_SetupModeTable(int layerType) { return layerType >= 0 && layerType < 6 ? 1 : layerType; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    writeMap();
    fuzz_WriteFile(kProject, data, size);
    QuietOutput quiet;
    if (MAPDE_Load(kProject) == 1) {
        fuzz_Require(g_pMapDisplayEngine != nullptr && g_nMapDisplayEngineRefs == 1, "a load without its engine");
        exercise(*g_pMapDisplayEngine);
        MAPDE_Unload();
        fuzz_Require(g_pMapDisplayEngine == nullptr && OpenMapData() == nullptr, "the last unload left the engine");
    } else {
        fuzz_Require(g_pMapDisplayEngine == nullptr && OpenMapData() == nullptr, "a refused load left something");
        CIniFile settings(kProject);
        const auto engine = std::make_unique<CMapDisplayEngine>(&settings);
        exercise(*engine);
    }
    return 0;
}
