// The route over the chart in both display sizes: a full draw of a 21-point
// route (its legs, the thick leg to the active target, the icons and the
// number labels, all in exclusive or), and one cursor step while appending
// (the rubber band from the last point erased, the cursor moved a pixel,
// the band drawn again), as the plan cursor's move does it. Time is per
// draw and per step.
#include "frontend/bench/bench_chart.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_routedraw.h"

#include "backend/rtm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr int32_t kPoints = 21;
constexpr int32_t kNormal = 1, kLarge = 2;
using fe_bench::kMetresPerPixel;
using fe_bench::kXMin;
using fe_bench::kYMin;
using fe_bench::startUp;

// The record in PLAN appending, the display size, and a route of 21 points
// zigzagging over the view in its pixels, the target the tenth.
FrontEndDBase* setUp(int32_t size)
{
    startUp();
    FrontEndDBase* db = fe_GetFrontendDB();
    *db = FrontEndDBase{};
    db->settings = KTXPage_ConstPageID;
    db->status = db->previousStatus = FE_ST_PLAN;
    db->routeEditPhase = FE_PHASE_APPEND;
    db->selectedItem = RTM_NO_HANDLE;
    pc_SetInt(db->settings, PC_OLD_EYES, size);
    fe_setChartAreaDim(size);
    fe_UpdateRotCharVar(1);
    fe_Init_RedrawStatus();
    REDRAW_SetStatus(REDRAW_PHASE_TRACK);
    REDRAW_SetRubberBand(0);
    fe_ClearChartRotateWin(&scrfull, fe_PCONST_GetSeaColor(db->settings));
    void* page = KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data;
    rtm_InitLine(page, RTM_LINE_ROUTE);
    const int32_t span = 240 / size;
    for (int32_t i = 0; i < kPoints; ++i) {
        const int32_t x = 10 + (i * (span - 20)) / (kPoints - 1);
        const int32_t y = (i % 2 == 0 ? 40 : 140) + 6 * i;
        const uint8_t kind = 0;
        rtm_SHPH_AppendPoint(page, kXMin + x * kMetresPerPixel, kYMin + y * kMetresPerPixel, nullptr, nullptr, &kind,
                             nullptr, nullptr, nullptr);
    }
    uint32_t target = RTM_NO_HANDLE;
    rtm_SHSI_GetPointHandle(page, 10, &target);
    db->targetPoint = target;
    db->navigationMode = FE_TARGET_ACTIVE;
    db->cursor.x = kXMin + 60 * kMetresPerPixel;
    db->cursor.y = kYMin + 250 * kMetresPerPixel;
    db->cursor.pixelX = 60;
    db->cursor.pixelY = 250;
    return db;
}

void FullRouteDraw(benchmark::State& state)
{
    FrontEndDBase* db = setUp(static_cast<int32_t>(state.range(0)));
    // The chart area changes at the first draw and is back at the second.
    const std::vector<uint32_t> chart(std::begin(ChRotAreaVS), std::end(ChRotAreaVS));
    fe_DrawRoute(db, 0);
    const bool drawn = !std::equal(chart.begin(), chart.end(), std::begin(ChRotAreaVS));
    fe_DrawRoute(db, 0);
    if (!drawn || !std::equal(chart.begin(), chart.end(), std::begin(ChRotAreaVS))) {
        state.SkipWithError("the route was not drawn and erased");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fe_DrawRoute(db, 0));
    }
}

// The band is shown before the first step; each step moves the cursor one
// pixel right, then back at the end of a run of 100.
void CursorStepAppending(benchmark::State& state)
{
    FrontEndDBase* db = setUp(static_cast<int32_t>(state.range(0)));
    if (fe_DrawRouteEditGraphic(db) != KTX_SUCCESS || REDRAW_GetRubberBand() != 1) {
        state.SkipWithError("the rubber band was not drawn");
        return;
    }
    int32_t moved = 0;
    for (auto _ : state) {
        fe_RemoveRouteEditGraphic(db);
        const int32_t dx = moved++ % 200 < 100 ? 1 : -1;
        db->cursor.pixelX += dx;
        db->cursor.x += dx * kMetresPerPixel;
        benchmark::DoNotOptimize(fe_DrawRouteEditGraphic(db));
    }
    fe_RemoveRouteEditGraphic(db);
}

BENCHMARK(FullRouteDraw)->ArgName("display")->Arg(kNormal)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(CursorStepAppending)->ArgName("display")->Arg(kNormal)->Arg(kLarge)->Unit(benchmark::kMicrosecond);

} // namespace
