// The track over the chart and in its graph, with a full track page of 3998
// points: the whole track drawn (the begin icon and every leg, in exclusive
// or) at 10 m a pixel where all points lie in the view, and the track
// graph's forced redraw (header, grid, axes, the profile of 3998 altitudes
// and the length, descent and ascent). Time is per draw.
#include "frontend/bench/bench_chart.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_windows.h"
#include "frontend/features/fe_track.h"

#include "backend/rtm.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr int32_t kPoints = 3998;
constexpr int32_t kLeft = 20, kBottom = 40, kSide = 200, kStepX = 9, kStepY = 5;
using fe_bench::kMetresPerPixel;
using fe_bench::kXMin;
using fe_bench::kYMin;
using fe_bench::startUp;

void* trackPage() { return KTX_Pages_Table[KTX_PAGE_RTM_TRACK].data; }

// The record in NAV and a full track bouncing about a box of 200 x 200 view
// pixels in steps of (9, 5) pixels, so that every point draws a leg of its
// own, its altitudes climbing from 1200 m to 1800 m and back.
FrontEndDBase* setUp()
{
    startUp();
    FrontEndDBase* db = fe_GetFrontendDB();
    *db = FrontEndDBase{};
    db->settings = KTXPage_ConstPageID;
    db->status = db->previousStatus = FE_ST_NAV;
    db->selectedItem = RTM_NO_HANDLE;
    pc_SetInt(db->settings, PC_OLD_EYES, 1);
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 4);
    fe_setChartAreaDim(1);
    fe_UpdateRotCharVar(1);
    fe_Init_RedrawStatus();
    REDRAW_SetStatus(REDRAW_PHASE_TRACK);
    fe_ClearChartRotateWin(&scrfull, fe_PCONST_GetSeaColor(db->settings));
    void* page = trackPage();
    fe_RTMInitializeTrack(page);
    fe_InitializeTrack();
    fe_InitializeTrackVolatile(db);
    auto* words = static_cast<uint8_t*>(KTX_Pages_Table[KTX_PAGE_RTM_TRACK_INFO].data);
    int32_t x = kLeft, y = kBottom, dx = kStepX, dy = kStepY;
    for (int32_t i = 0; i < kPoints; ++i) {
        const int32_t xm = kXMin + static_cast<int32_t>(x * kMetresPerPixel);
        const int32_t ym = kYMin + static_cast<int32_t>(y * kMetresPerPixel);
        if (i == 0) {
            rtm_TRAK_StartTracking(page, xm, ym, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
        } else {
            rtm_TRAK_AppendPoint(page, xm, ym, nullptr, nullptr, nullptr, nullptr, nullptr);
        }
        const int32_t phase = i % 1200;
        const uint32_t altitude = static_cast<uint32_t>(1200 + (phase < 600 ? phase : 1200 - phase));
        std::memcpy(words + 4 * i, &altitude, 4);
        if (x + dx < kLeft || x + dx > kLeft + kSide) {
            dx = -dx;
        }
        if (y + dy < kBottom || y + dy > kBottom + kSide) {
            dy = -dy;
        }
        x += dx;
        y += dy;
    }
    return db;
}

int16_t pointCount()
{
    int16_t count = 0;
    rtm_GetCountOfLine(trackPage(), &count);
    return count;
}

void FullTrackDraw(benchmark::State& state)
{
    FrontEndDBase* db = setUp();
    if (pointCount() != kPoints) {
        state.SkipWithError("the track page does not hold 3998 points");
        return;
    }
    // The chart area changes at the first draw and is back at the second.
    const std::vector<uint32_t> chart(std::begin(ChRotAreaVS), std::end(ChRotAreaVS));
    fe_DrawTrack(db);
    const auto changed = std::mismatch(chart.begin(), chart.end(), std::begin(ChRotAreaVS));
    fe_DrawTrack(db);
    if (changed.first == chart.end() || !std::equal(chart.begin(), chart.end(), std::begin(ChRotAreaVS))) {
        state.SkipWithError("the track was not drawn and erased");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fe_DrawTrack(db));
    }
    state.counters["points"] = kPoints;
}

void TrackGraphRedraw(benchmark::State& state)
{
    FrontEndDBase* db = setUp();
    static bool created = false;
    if (!created && (ktx_IsFatal(WN_WinCreate(&TrackGraphWD, &TrackGraphInfo)))) {
        state.SkipWithError("the graph window was not created");
        return;
    }
    created = true;
    if (pointCount() != kPoints || ktx_IsFatal(fe_OpenTrackGraphWin(db)) ||
        ktx_IsFatal(fe_UpdateTrackGraphWin(db, 1))) {
        state.SkipWithError("the graph was not drawn");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fe_UpdateTrackGraphWin(db, 1));
    }
    fe_CloseTrackGraphWin(db);
    state.counters["points"] = kPoints;
}

BENCHMARK(FullTrackDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(TrackGraphRedraw)->Unit(benchmark::kMillisecond);

} // namespace
