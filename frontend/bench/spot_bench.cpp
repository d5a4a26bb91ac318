// The spot search after a cursor move, over a full marker group (99), a
// 21-point route and 100 tide and 100 current stations in chart mode 2,
// with the cursor on none of them, so that every list is read to its end
// (a key comes every 10 ms); and the redraw of the 99 markers in exclusive
// or. Time is per search and per redraw.
#include "frontend/bench/bench_chart.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_spot.h"

#include "backend/rtm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr int32_t kMarkers = 99, kPoints = 21, kStations = 100;

void appendPoint(void* page, int32_t x, int32_t y, const uint8_t* kind, const uint16_t* attributes,
                 const char* name)
{
    const uint8_t none[3] = {'N', 'N', 'N'};
    rtm_SHPH_AppendPoint(page, fe_bench::kXMin + x * fe_bench::kMetresPerPixel,
                         fe_bench::kYMin + y * fe_bench::kMetresPerPixel, none, none, kind, attributes, name,
                         nullptr);
}

// The record in PLAN spotting, with the markers and the stations on grids
// over the lower two thirds of the view and the route zigzagging above.
FrontEndDBase* setUp()
{
    fe_bench::startUp();
    Create_KTX_Semaphore(KTX_SEM_PLTK_SEM, "PLTK", 1);
    FrontEndDBase* db = fe_GetFrontendDB();
    *db = FrontEndDBase{};
    db->settings = KTXPage_ConstPageID;
    db->status = db->previousStatus = FE_ST_PLAN;
    db->routeEditPhase = 1;
    db->chartMode = 2;
    db->chartRange = 0.5;
    db->spotSearchKind = FE_SPOT_NONE;
    db->legPickTolerance = FE_LEG_PICK_TOLERANCE;
    pc_SetInt(db->settings, PC_OLD_EYES, 1);
    fe_setChartAreaDim(1);
    fe_MarkerInfoInit(db->settings + PC_MARKER_INFO);

    void* markers = KTX_Pages_Table[KTX_PAGE_RTM_MARKER].data;
    rtm_InitPage(markers, RTM_MARKER_PAGE_BYTES);
    rtm_InitLine(markers, RTM_LINE_MARKERS);
    const uint8_t markerKind = FE_MARKER_KIND;
    for (int32_t i = 0; i < kMarkers; ++i) {
        char name[FE_MARKER_NAME_CHARS + 1] = {};
        std::snprintf(name, sizeof name, "MARKER%02d", static_cast<int>(i + 1));
        const uint16_t attributes = static_cast<uint16_t>(FE_MARKER_PROPERTIES | (1 + i % 7));
        appendPoint(markers, 12 + 24 * (i % 9), 10 + 20 * (i / 9), &markerKind, &attributes, name);
    }
    void* route = KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data;
    rtm_InitLine(route, RTM_LINE_ROUTE);
    for (int32_t i = 0; i < kPoints; ++i) {
        const uint8_t kind = 0;
        appendPoint(route, 10 + i * 11, i % 2 == 0 ? 280 : 300, &kind, nullptr, "");
    }
    feTideInfoList = FeTideInfoList{};
    feCurrInfoList = FeCurrInfoList{};
    for (int32_t i = 0; i < kStations; ++i) {
        int32_t* tide = feTideInfoList.stations[feTideInfoList.count++];
        tide[0] = 100 + i, tide[8] = 6 + 24 * (i % 10), tide[9] = 15 + 20 * (i / 10);
        int32_t* current = feCurrInfoList.stations[feCurrInfoList.count++];
        current[0] = 200 + i, current[6] = 18 + 24 * (i % 10), current[7] = 5 + 20 * (i / 10);
    }
    // In the empty band between the stations and markers below and the
    // route above.
    db->cursor.pixelX = 120;
    db->cursor.pixelY = 245;
    db->cursor.x = fe_bench::kXMin + db->cursor.pixelX * fe_bench::kMetresPerPixel;
    db->cursor.y = fe_bench::kYMin + db->cursor.pixelY * fe_bench::kMetresPerPixel;
    return db;
}

void SpotSearchOverEverything(benchmark::State& state)
{
    FrontEndDBase* db = setUp();
    if (fe_SearchingForItems(db) != KTX_SUCCESS || db->spotSearchKind != FE_SPOT_NONE) {
        state.SkipWithError("the search did not run, or found something under the cursor");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fe_SearchingForItems(db));
    }
}

void RedrawNinetyNineMarkers(benchmark::State& state)
{
    FrontEndDBase* db = setUp();
    fe_ClearChartRotateWin(&scrfull, 0xFFFF);
    // Exclusive or: the first redraw changes the chart, the second restores it.
    const std::vector<uint32_t> chart(std::begin(ChRotAreaVS), std::end(ChRotAreaVS));
    fe_RedrawMarkers(db);
    const bool drawn = !std::equal(chart.begin(), chart.end(), std::begin(ChRotAreaVS));
    fe_RedrawMarkers(db);
    if (!drawn || !std::equal(chart.begin(), chart.end(), std::begin(ChRotAreaVS))) {
        state.SkipWithError("the markers were not drawn and erased");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fe_RedrawMarkers(db));
    }
}

BENCHMARK(SpotSearchOverEverything)->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawNinetyNineMarkers)->Unit(benchmark::kMicrosecond);

} // namespace
