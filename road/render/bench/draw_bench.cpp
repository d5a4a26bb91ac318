// The map drawing pass over the dense town of dense_town.h (no cell and
// layer near 10,000 objects). The 240 x 320 window, fitted onto the second
// zoom level (0.0468 pixels a unit), holds about a third of them (about
// 2,000 roads, 300 areas and 500 points, counted as window_*); the 512 x 512
// picture about 3.4 times that, the whole town.
// - MAPDE_DrawMap with a new picture, north up and turned by 45 degrees:
//   time per draw and the map-to-screen conversions per draw;
// - each theme alone (0 areas, 1 roads, 2 points);
// - the time from clearing g_bKeepDrawing at a random moment of a draw to
//   the draw's return, p50 and p99 over 1,000 draws;
// - MAPDE_DrawMap in travel mode 5 (hiking) with and without the
//   navigator's route of 2,000 road ids (the default route object fetches
//   it and loads its shapes three times a draw) and a route object with
//   start, destination and three vias: time per draw, the reader's object
//   lookups and the stored current route's reads per draw.
#include "road/core/app/road_startup.h"
#include "road/core/core_neighbours.h"
#include "road/mapreader/MapDataReader.h"
#include "road/render/CMapDisplayEngine.h"
#include "road/render/MAPDE.h"
#include "road/core/app/road_neighbours.h"
#include "road/render/tests/map_screen_calls.h"
#include "road/render/bench/dense_town.h"
#include "road/render/tests/writer_card.h"
#include "tools/roadmapwriter/mapfiles.h"
#include "ui/graphics.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <thread>

// The engine's conversions, counted through the linker's wrap of the two
// members (the calls from the drawing routines, the names and the arrows),
// and the reader's object lookups and the stored current route's reads.
namespace {
std::atomic<int64_t> conversions{0};
std::atomic<int64_t> lookups{0};
std::atomic<int64_t> currentRouteReads{0};
}

extern "C" {
void __real__ZNK17CMapDisplayEngine8MapToScrERiS0_(const CMapDisplayEngine* engine, int32_t& x, int32_t& y);
void __real__ZNK17CMapDisplayEngine16MapToScrUnturnedERiS0_(const CMapDisplayEngine* engine, int32_t& x,
                                                           int32_t& y);
void __wrap__ZNK17CMapDisplayEngine8MapToScrERiS0_(const CMapDisplayEngine* engine, int32_t& x, int32_t& y)
{
    conversions.fetch_add(1, std::memory_order_relaxed);
    __real__ZNK17CMapDisplayEngine8MapToScrERiS0_(engine, x, y);
}
void __wrap__ZNK17CMapDisplayEngine16MapToScrUnturnedERiS0_(const CMapDisplayEngine* engine, int32_t& x, int32_t& y)
{
    conversions.fetch_add(1, std::memory_order_relaxed);
    __real__ZNK17CMapDisplayEngine16MapToScrUnturnedERiS0_(engine, x, y);
}
ERRORCODE __real__Z27MAPDATAREADER_GetObjectByIdiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPhPPKh(
    int32_t useCase, int32_t id, const MYSTRING& theme, uint8_t* kind, const uint8_t** record);
ERRORCODE __wrap__Z27MAPDATAREADER_GetObjectByIdiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPhPPKh(
    int32_t useCase, int32_t id, const MYSTRING& theme, uint8_t* kind, const uint8_t** record)
{
    lookups.fetch_add(1, std::memory_order_relaxed);
    return __real__Z27MAPDATAREADER_GetObjectByIdiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPhPPKh(
        useCase, id, theme, kind, record);
}
int16_t __real__ZN13CRouteStorage16LoadCurrentRouteEPSt6vectorI9tagVERTEXSaIS1_EE(void* storage,
                                                                                  std::vector<tagVERTEX>* points);
int16_t __wrap__ZN13CRouteStorage16LoadCurrentRouteEPSt6vectorI9tagVERTEXSaIS1_EE(void* storage,
                                                                                  std::vector<tagVERTEX>* points)
{
    currentRouteReads.fetch_add(1, std::memory_order_relaxed);
    return __real__ZN13CRouteStorage16LoadCurrentRouteEPSt6vectorI9tagVERTEXSaIS1_EE(storage, points);
}
}

namespace {

using roadmapwriter::Object;

// The town written and loaded once for the benchmarks, with the program's
// tables and a picture.
struct Town {
    Town()
    {
        char pattern[] = "/tmp/k5-draw-bench-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "";
        std::string error;
        loaded = !folder.empty() && roadmapwriter::WriteMapDirectory(densetown::DenseTown(), folder, &error) &&
                 install_fonts() == 0x80000000u && install_bitmaps() == 0x80000000u &&
                 install_patterns() == 0x80000000u && MAPDE_Load(folder + "/map.prj.EU") == 1;
        gr_InitGC(&gc, 512, 512, pixels.data());
    }
    ~Town()
    {
        MAPDE_Unload();
        std::filesystem::remove_all(folder);
    }
    int32_t Draw(int32_t rotation)
    {
        MAPDE_SetRotationAngle(rotation);
        tagMAPRECT map = {2560, 7680, 7680, 2560};
        const tagMAPRECT window = {0, 320, 240, 0};
        return MAPDE_DrawMap(&gc, &window, &map, 1, 0, 1, 0, 0);
    }

    std::string folder;
    bool loaded = false;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(512 * 256);
    GrContext gc{};
};

Town& town()
{
    static Town t;
    return t;
}

// The objects of each theme whose first point the window of the last draw
// holds.
void CountWindow(benchmark::State& state)
{
    const CMapDisplayEngine& e = *g_pMapDisplayEngine;
    const int32_t w = 240 * 10000 / e.m_nScaleFactor;
    const int32_t h = 320 * 10000 / e.m_nScaleFactor;
    const int32_t cx = (e.m_rcView.left + e.m_rcView.right) / 2;
    const int32_t cy = (e.m_rcView.top + e.m_rcView.bottom) / 2;
    const roadmapwriter::MapDirectory map = densetown::DenseTown();
    const char* names[] = {"window_areas", "window_roads", "window_pois"};
    for (size_t t = 0; t < 3; ++t) {
        int64_t n = 0;
        for (const Object& o : map.themes[t].theme.objects) {
            const roadmapwriter::Point& p = o.parts[0][0];
            n += std::abs(p.x - cx) <= w / 2 && std::abs(p.y - cy) <= h / 2;
        }
        state.counters[names[t]] = static_cast<double>(n);
    }
}

void DrawTown(benchmark::State& state, int32_t rotation)
{
    Town& t = town();
    if (!t.loaded) {
        state.SkipWithError("the town does not load");
        return;
    }
    for (auto& style : g_pMapDisplayEngine->m_vecThemeStyles) {
        style->bVisible = 1;
    }
    const int64_t before = conversions.load();
    for (auto _ : state) {
        g_bKeepDrawing = 1;
        benchmark::DoNotOptimize(t.Draw(rotation));
    }
    state.counters["conversions_per_draw"] =
        static_cast<double>(conversions.load() - before) / static_cast<double>(state.iterations());
    state.counters["scale"] = g_pMapDisplayEngine->m_nScale;
    CountWindow(state);
}

void BM_DrawTown_NorthUp(benchmark::State& state) { DrawTown(state, 0); }
void BM_DrawTown_Turned45(benchmark::State& state) { DrawTown(state, 45); }
BENCHMARK(BM_DrawTown_NorthUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTown_Turned45)->Unit(benchmark::kMillisecond);

void BM_DrawTown_OneTheme(benchmark::State& state)
{
    Town& t = town();
    if (!t.loaded) {
        state.SkipWithError("the town does not load");
        return;
    }
    auto& styles = g_pMapDisplayEngine->m_vecThemeStyles;
    for (size_t i = 0; i < styles.size(); ++i) {
        styles[i]->bVisible = static_cast<int64_t>(i) == state.range(0) ? 1 : 0;
    }
    const int64_t before = conversions.load();
    for (auto _ : state) {
        g_bKeepDrawing = 1;
        benchmark::DoNotOptimize(t.Draw(0));
    }
    state.counters["conversions_per_draw"] =
        static_cast<double>(conversions.load() - before) / static_cast<double>(state.iterations());
    for (auto& style : styles) {
        style->bVisible = 1;
    }
}
BENCHMARK(BM_DrawTown_OneTheme)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Hiking (travel mode 5) with and without the navigator's route of 2,000
// road ids and a route object of start, destination and three vias.
void BM_DrawTown_NavigatorRoute(benchmark::State& state)
{
    Town& t = town();
    if (!t.loaded) {
        state.SkipWithError("the town does not load");
        return;
    }
    const bool route = state.range(0) == 1;
    const int32_t mode = g_nTravelMode;
    g_nTravelMode = 5;
    ResetMapFakes();
    uint8_t id = 0;
    if (route) {
        // The first 2,000 road ids (the routing theme numbers from 1).
        for (int32_t i = 1; i <= 2000; ++i) {
            MapFakes().navigatorRoute.push_back(i);
        }
        POINT flags[] = {{3000, 3000}, {7000, 7000}, {4000, 4000}, {5000, 5000}, {6000, 6000}};
        const uint8_t kinds[] = {1, 2, 3, 3, 3};
        for (int k = 0; k < 5; ++k) {
            MAPDE_SetRouteFlags(nullptr, kinds[k], &flags[k], &id);
        }
    }
    const int64_t lookupsBefore = lookups.load();
    const int64_t readsBefore = currentRouteReads.load();
    const int32_t fetchesBefore = MapFakes().navigatorRouteReads;
    for (auto _ : state) {
        g_bKeepDrawing = 1;
        benchmark::DoNotOptimize(t.Draw(0));
    }
    const auto perDraw = [&](int64_t n) { return static_cast<double>(n) / static_cast<double>(state.iterations()); };
    state.counters["lookups_per_draw"] = perDraw(lookups.load() - lookupsBefore);
    state.counters["current_route_reads_per_draw"] = perDraw(currentRouteReads.load() - readsBefore);
    state.counters["route_fetches_per_draw"] = perDraw(MapFakes().navigatorRouteReads - fetchesBefore);
    MAPDE_ClearAllRoutes();
    ResetMapFakes();
    g_nTravelMode = mode;
}
BENCHMARK(BM_DrawTown_NavigatorRoute)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// A key at a random moment of a draw: the time from clearing the flag to
// the draw's return, over 1,000 draws (the draws that ended first are
// drawn again).
void BM_StopLatency(benchmark::State& state)
{
    Town& t = town();
    if (!t.loaded) {
        state.SkipWithError("the town does not load");
        return;
    }
    using Clock = std::chrono::steady_clock;
    g_bKeepDrawing = 1;
    const auto start = Clock::now();
    t.Draw(0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    std::mt19937 random(96);
    std::vector<double> latencies;
    for (auto _ : state) {
        latencies.clear();
        while (latencies.size() < 1000) {
            g_bKeepDrawing = 1;
            const auto delay = std::chrono::microseconds(
                std::uniform_int_distribution<int64_t>(0, std::max<int64_t>(whole - 1, 0))(random));
            std::atomic<int64_t> cleared{0};
            std::thread keypad([&] {
                std::this_thread::sleep_for(delay);
                cleared = Clock::now().time_since_epoch().count();
                g_bKeepDrawing = 0;
            });
            const int32_t result = t.Draw(0);
            const int64_t returned = Clock::now().time_since_epoch().count();
            keypad.join();
            if (result == 0 && returned >= cleared) {
                latencies.push_back(std::chrono::duration<double, std::milli>(
                                        Clock::duration(returned - cleared.load()))
                                        .count());
            }
        }
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["whole_draw_ms"] = static_cast<double>(whole) / 1000.0;
    state.counters["p50_ms"] = latencies[latencies.size() / 2];
    state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
    g_bKeepDrawing = 1;
}
BENCHMARK(BM_StopLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
