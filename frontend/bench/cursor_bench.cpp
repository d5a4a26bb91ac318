// A RIGHT key held for 5 s in PLAN: the keypad's press every 10 ms (500
// events, then the release) coded through the key coding and moved by the
// cursor-move event over the 512 x 512 chart area, the cross-hair drawn and
// removed at every step; where a pan would re-centre the view on a new
// chart, the cursor is put back to the middle of the area. Time is per
// cursor event, against the 10 ms period of the keys.
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/fe_windows.h"

#include "chart/cha.h"
#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kHeldEvents = 500;        // 5 s at one key event each 10 ms
constexpr uint8_t kRight = 77;
constexpr uint8_t kReleased = 128;
constexpr int32_t kMiddle = 256;
constexpr int32_t kRightEdge = 511;

// The toolkit, the tables, the chart windows and a chart's map context at
// 10 m a pixel, as the front end's start-up leaves them, and the record in
// PLAN with the cursor shown.
FrontEndDBase* setUp()
{
    static bool done = false;
    FrontEndDBase* db = fe_GetFrontendDB();
    if (!done) {
        done = true;
        fe_SetConstPageDefaults(KTXPage_ConstPageID);
        wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr);
        fe_CreateAllTables(0);
        WinVideoMode mode = {240, 320, nullptr};
        wfr_ProcessEvent(nullptr, WEV_SetVideoMode, &mode, nullptr, &scrfull);
        fe_InitBkgndWin();
        fe_InitChartRotateWin();
        fe_InitRotContext();
        fe_setChartAreaDim(1);
        fe_UpdateRotCharVar(1);
        WN_WinCreate(&LatitudeWD, &LatitudeInfo);
        WN_WinCreate(&LongitudeWD, &LongitudeInfo);
        MapContext* context = nullptr;
        fe_GetMapContext(&context, 0);
        context->header.xMin = 1000000;
        context->header.yMin = 5000000;
        context->header.width = context->header.height = 1u << 20;
        context->zoom.zoom = 0;
        context->zoom.metresPerPixelX = context->zoom.metresPerPixelY = 10.0;
    }
    *db = FrontEndDBase{};
    db->settings = KTXPage_ConstPageID;
    db->status = db->previousStatus = FE_ST_PLAN;
    db->event = EV_NONE;
    db->gotoNearestOrigin = 1;
    db->currentWindowId = db->previousWindowId = 1;
    db->routeEditPhase = db->previousRouteEditPhase = 1;
    db->cursorDirection = db->cursorStep = 1;
    db->cursor.state = FE_MARK_HIDDEN;
    db->cursor.x = 1000000 + 10 * kMiddle;
    db->cursor.y = 5000000 + 10 * kMiddle;
    fe_InitializeKeyboardInfo(&db->keyInfo);
    fe_Init_RedrawStatus();
    REDRAW_SetStatus(REDRAW_PHASE_TRACK);
    fe_ClearChartRotateWin(&scrfull, fe_PCONST_GetSeaColor(db->settings));
    fe_CreateManualCursor(db);
    return db;
}

// One key message through the coding, and its cursor event.
void key(FrontEndDBase* db, uint8_t code, int64_t* events)
{
    int32_t event = EV_NONE;
    fe_KeyBCoding(&code, db, &event, 0);
    if (event == EV_CURSOR_MOVE) {
        db->event = event;
        fe_ProcessCursorMovEvent(db);
        ++*events;
    }
    if (db->cursor.pixelX > kRightEdge) {
        fe_DisableManualCursor(db);
        db->cursor.pixelX = kMiddle;
        fe_PlaceManualCursor(db);
    }
}

void HeldRightKey(benchmark::State& state)
{
    int64_t events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FrontEndDBase* db = setUp();
        state.ResumeTiming();
        for (int i = 0; i < kHeldEvents; ++i) {
            key(db, kRight, &events);
        }
        key(db, kRight + kReleased, &events);
        benchmark::DoNotOptimize(db->cursor.pixelX);
    }
    state.counters["cursor events"] = benchmark::Counter(static_cast<double>(events));
    state.counters["per event"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(HeldRightKey)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
