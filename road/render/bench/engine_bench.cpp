// The map display engine's arithmetic that every drawn point and every view
// goes through, and its construction:
// - MapToScr over 100,000 map points (points a second), north up and turned
//   by 37 degrees; ScrToMap over the same number of screen points;
// - FitView of a request between two levels onto the 11-level ladder of a
//   240000 x 320000 map (fits a second);
// - MAPDE_Load and MAPDE_Unload of the writer's sample presentation map
//   (3 themes, 9 layer codes), and of a presentation of 200 themes of 40
//   layer styles and scales each built over its file (engines a second).
#include "road/core/CIniFile.h"
#include "road/mapreader/MapDataReader.h"
#include "road/render/CMapDisplayEngine.h"
#include "road/render/MAPDE.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

constexpr int kPoints = 100000;

std::vector<POINT> RandomPoints(int32_t low, int32_t high)
{
    std::mt19937 random(95);
    std::uniform_int_distribution<int32_t> value(low, high);
    std::vector<POINT> points(kPoints);
    for (POINT& p : points) {
        p = {value(random), value(random)};
    }
    return points;
}

std::unique_ptr<CMapDisplayEngine> ViewEngine(int32_t rotation)
{
    auto engine = std::make_unique<CMapDisplayEngine>(nullptr);
    engine->m_rcView = {100000, 132000, 124000, 100000};
    engine->m_nScaleFactor = 1279;
    engine->m_ViewSettings.m_nRotation = rotation;
    engine->m_ptRotCentre = {256, 256};
    return engine;
}

void MapToScreen(benchmark::State& state, int32_t rotation)
{
    const auto engine = ViewEngine(rotation);
    const std::vector<POINT> points = RandomPoints(90000, 140000);
    int64_t sum = 0;
    for (auto _ : state) {
        for (const POINT& p : points) {
            int32_t x = p.x;
            int32_t y = p.y;
            engine->MapToScr(x, y);
            sum += x + y;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_MapToScr_NorthUp(benchmark::State& state) { MapToScreen(state, 0); }
void BM_MapToScr_Turned37(benchmark::State& state) { MapToScreen(state, 37); }
BENCHMARK(BM_MapToScr_NorthUp);
BENCHMARK(BM_MapToScr_Turned37);

void BM_ScrToMap_Turned37(benchmark::State& state)
{
    const auto engine = ViewEngine(37);
    const std::vector<POINT> points = RandomPoints(-100, 600);
    int64_t sum = 0;
    for (auto _ : state) {
        for (const POINT& p : points) {
            int32_t x = p.x;
            int32_t y = p.y;
            engine->ScrToMap(x, y, true);
            sum += x + y;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ScrToMap_Turned37);

// A folder of its own for the benchmark's files.
class Folder {
public:
    Folder()
    {
        char pattern[] = "/tmp/k5-render-bench-XXXXXX";
        path_ = mkdtemp(pattern) ? pattern : "";
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_FitView(benchmark::State& state)
{
    Folder folder;
    std::ofstream(folder.path() + "/view.ini") << "[View Settings]\nMapExtents=0 320000 240000 0\n";
    CIniFile settings(folder.path() + "/view.ini");
    const auto engine = std::make_unique<CMapDisplayEngine>(&settings);
    const tagMAPRECT screen{0, 320, 240, 0};
    for (auto _ : state) {
        tagMAPRECT request{1000, 33000, 25000, 1000};
        engine->SetSnapToNearest(1);
        benchmark::DoNotOptimize(engine->FitView(&request, &screen));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FitView);

void BM_LoadSampleMap(benchmark::State& state)
{
    Folder folder;
    std::string error;
    if (!roadmapwriter::WriteMapDirectory(roadmapwriter::SamplePresentationMap(4), folder.path(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        if (MAPDE_Load(folder.path() + "/map.prj.EU") != 1) {
            state.SkipWithError("the map does not load");
            break;
        }
        MAPDE_Unload();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadSampleMap)->Unit(benchmark::kMillisecond);

void BM_Build200Themes(benchmark::State& state)
{
    Folder folder;
    std::string error;
    roadmapwriter::MapDirectory map = roadmapwriter::SamplePresentationMap(4);
    // 200 themes over the sample's "pois" file, each with 40 layer keys of
    // styles and scales, for a point theme of codes 0 to 39.
    map.themes[1].theme.layers = {{}};
    map.themes[1].theme.objects.clear();
    for (uint8_t code = 0; code < 40; ++code) {
        map.themes[1].theme.layers[0].push_back(code);
    }
    roadmapwriter::Presentation& p = *map.presentation;
    p.themes.resize(1);
    roadmapwriter::ThemeKeys theme = roadmapwriter::SamplePresentation().themes[1];
    theme.layers.clear();
    theme.scales.clear();
    for (int32_t code = 0; code < 40; ++code) {
        theme.layers.push_back({code, "10 10", "1 2 3 4 5 6 7 8", {"9 12 14", "1 2 3"}, {"2", "3"}, "1", "2"});
        theme.scales.push_back({code, "50000,0,20000,0,0,0"});
    }
    for (int i = 0; i < 200; ++i) {
        theme.name = "pois";
        p.themes.push_back(theme);
    }
    if (!roadmapwriter::WriteMapDirectory(map, folder.path(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (MAPDATAREADER_Initialise(folder.path() + "/map.prj.EU") != 1) {
        state.SkipWithError("the map does not open");
        return;
    }
    CIniFile settings(folder.path() + "/map.prj.EU");
    for (auto _ : state) {
        const auto engine = std::make_unique<CMapDisplayEngine>(&settings);
        benchmark::DoNotOptimize(engine->m_vecThemeStyles.size());
    }
    MAPDATAREADER_UnInitialise();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Build200Themes)->Unit(benchmark::kMillisecond);

}  // namespace
