// The chart-draw task's chart areas: the private 1024 x 1024 area it draws
// into, the public area the front end composes, the copy between them and
// the status byte of the public area.
#include "chart/drch_state.h"

#include "platform/handle_error.h"
#include "platform/ktx_sync.h"
#include "ui/win_dispatch.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cstring>

namespace {

// Keeps a private and a public chart area, each with its own window, pixel buffer and graphics
// context, built by one shared routine. Drawing goes into the private pixels through the window in
// FastZoom; the copy then carries the picture, complete or partial, to the public pixels and marks
// it with status 255. The copy takes its size from the private context, so the private area must
// be initialised first.
constexpr uint16_t kDayClear = 0xFFFF;
constexpr uint16_t kNightClear = 0x0000;
constexpr int32_t kClearColourSlot = 9;

// The static descriptor of a chart-area window: one chart area of
// 1024 x 1024 whose visible part (the shuttle) is 240 x 320 at the origin.
struct ChartAreaWinInit {
    Widget widgets[1];
    ChartAreaControl controls[1];
    // Points into the arrays above once built, so a filled instance must not be copied or moved.
    WinInitInfo info;
};

const WnInit kChartAreaWin = {0, 0, 240, 320, 0, 0, 0, 0, {0, 0}, 0, 0xFFFF, 0, 0, 0, 0, 0, 0, 0};
const DrawAreaInit kChartAreaInit = {{0, 0, DRCH_AREA_SIDE, DRCH_AREA_SIDE, 0x01000000, 0xFFFF, 0x0000},
                                     0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0x0000};

ChartAreaWinInit PrivateChartAreaWinInit;
ChartAreaWinInit PublicChartAreaWinInit;
// Two 16-bit pixels share each word: 240 / 2 * 320 gives 38400 words.
uint32_t PrivateWindowPixels[240 / 2 * 320];
uint32_t PublicWindowPixels[240 / 2 * 320];

// Builds the window of a chart area over its pixels; the first failing step
// ends the sequence with its code.
KtxStatus buildChartArea(WD* frame, ChartAreaWinInit* init, uint32_t* windowPixels, GrContext* gc,
                         uint32_t* pixels)
{
    *init = ChartAreaWinInit{};
    // One index for the chart-area kind, used in all the parallel tables below; they must agree on
    // it.
    const int p = win_PositionOf(WK_CHART_AREA);
    init->info.pixelArea = windowPixels;
    init->info.windowInit = &kChartAreaWin;
    init->info.counts[p] = 1;
    init->info.initArrays[p] = &kChartAreaInit;
    init->info.widgetArrays[p] = init->widgets;
    init->info.controlArrays[p] = init->controls;
    KtxStatus result = WN_WinInit(frame, &init->info);
    if (ktx_IsFatal(result)) {
        return result;
    }
    gr_InitGC(gc, DRCH_AREA_SIDE, DRCH_AREA_SIDE, pixels);
    result = WN_SetFocus(frame, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0);
    // The first pass tests the focus call's result, so each event is sent only if the step before
    // it did not fail. The attach event alone carries the graphics context, which gr_InitGC has
    // set up by then.
    for (int32_t event : {WEV_AttachGC, WEV_DetachWin, WEV_Draw}) {
        if (ktx_IsFatal(result)) {
            return result;
        }
        result = wfr_ProcessEvent(frame, event, event == WEV_AttachGC ? gc : nullptr, nullptr, nullptr);
    }
    // The short circuit keeps the refresh-mode call from overwriting a failure of the last event.
    if (ktx_IsFatal(result) || ktx_IsFatal(result = WN_CHSetRefreshMode(frame, 0))) {
        return result;
    }
    ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 0};
    return WN_CHSetShuttle(frame, &shuttle, nullptr);
}

} // namespace

uint32_t PublicChartAreaVS[DRCH_AREA_SIDE * DRCH_AREA_SIDE / 2];
uint32_t PrivateChartAreaVS[DRCH_AREA_SIDE * DRCH_AREA_SIDE / 2];
GrContext PublicChartAreaGC;
GrContext PrivateChartAreaGC;
WD PublicChartArea;
uint8_t PublicChartAreaStatus;

KtxStatus drch_InitPrivateChartAreaWin()
{
    return buildChartArea(&FastZoom.window, &PrivateChartAreaWinInit, PrivateWindowPixels, &PrivateChartAreaGC,
                          PrivateChartAreaVS);
}

KtxStatus drch_InitPublicChartAreaWin()
{
    return buildChartArea(&PublicChartArea, &PublicChartAreaWinInit, PublicWindowPixels, &PublicChartAreaGC,
                          PublicChartAreaVS);
}

uint8_t drch_GetPublicChartAreaStatus() { return PublicChartAreaStatus; }

KtxStatus drch_SetPublicChartAreaStatus(uint8_t status)
{
    PublicChartAreaStatus = status;
    return KTX_SUCCESS;
}

KtxStatus drch_CopyPrivateToPublicCA()
{
    drch_Obtain(KTX_SEM_PCAS_FL);
    PublicChartAreaGC = PrivateChartAreaGC;
    // The structure copy also brought the private pixel pointer; without this line the public
    // context would refer to the private buffer.
    PublicChartAreaGC.pixels = PublicChartAreaVS;
    // Rows are whole 32-bit words, so an odd width rounds up: 101 pixels take 51 words, 204 bytes.
    // At 1024 x 1024 this gives 2097152 bytes, exactly the buffer's size.
    const size_t bytes = size_t(PrivateChartAreaGC.height) * size_t((PrivateChartAreaGC.width + 1) / 2) * 4;
    std::memcpy(PublicChartAreaVS, PrivateChartAreaVS, std::min(bytes, sizeof PublicChartAreaVS));
    // Set before the semaphore is released, so that a task taking it finds picture and status in
    // step.
    PublicChartAreaStatus = 255;
    drch_Release(KTX_SEM_PCAS_FL);
    return KTX_SUCCESS;
}

KtxStatus drch_ClearChartRotateWin()
{
    // The clear colour follows the palette and must be set before the area is cleared with it.
    WinColorInput clear{kClearColourSlot, pltConstDB.palette == PL_DARK_PALETTE ? kNightClear : kDayClear};
    KtxStatus result = WN_CHSetColor(&FastZoom.window, &clear, nullptr);
    if (!ktx_IsFatal(result)) {
        result = WN_CHClearAll(&FastZoom.window, nullptr);
    }
    return Handle_Error(result);
}
