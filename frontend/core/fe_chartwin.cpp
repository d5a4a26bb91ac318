// The background window, the chart rotation window and the merged chart
// window, and drawing on the chart area.
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_status_calls.h"

#include "chart/popup/chart_popups.h"

#include "ui/wfr_init.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

namespace {

// Describes three screen-sized windows with static storage, creates them through the window
// toolkit, and draws on their chart areas. The background window has no widget; the rotation and
// merged windows each get one chart-area widget and a graphics context from createChartWindow.
// fe_InitChartRotateWin therefore has to succeed before the show, hide and clear calls are used.
// The drawing calls set a mode or colour on the window first and draw second. A fatal status ends
// a sequence of toolkit calls and goes back to the caller.
constexpr int32_t kScreenWidth = 240;
constexpr int32_t kScreenHeight = 320;
constexpr uint32_t kChartAreaAttributes = 0x02000004;

WnInit screenWindow()
{
    WnInit wn{};
    wn.width = kScreenWidth;
    wn.height = kScreenHeight;
    wn.plain[0] = 257;
    wn.usePattern = 1;
    return wn;
}

// One chart-area widget at (0, 0) of the given size.
struct ChartWindowStore {
    DrawAreaInit init;
    Widget widget;
    ChartAreaControl control;
    WinInitInfo info;
};

// The info block keeps arrays indexed by widget position, so the chart area's kind is first turned
// into its slot. The pointers lead back into the same store: a copied store would still point at
// the original, and the store has to stay in place while the description is in use.
void describe(ChartWindowStore& store, const WnInit* wn, uint32_t* pixels, int32_t width, int32_t height)
{
    store.init = DrawAreaInit{{0, 0, width, height, kChartAreaAttributes, 0, 0xFFFF}, 0, 0, 0, 0, 0xFFFE, 0};
    store.info = WinInitInfo{};
    const int p = win_PositionOf(WK_CHART_AREA);
    store.info.counts[p] = 1;
    store.info.pixelArea = pixels;
    store.info.windowInit = wn;
    store.info.initArrays[p] = &store.init;
    store.info.widgetArrays[p] = &store.widget;
    store.info.controlArrays[p] = &store.control;
}

const WnInit BkgndWinScreen = screenWindow();
const WnInit ChRotWinScreen = screenWindow();
const WnInit MergedChAreaScreen = screenWindow();
// Two 16-bit pixels share a word, so 240 * 320 / 2 = 38400 words hold one screen.
uint32_t BkgndWinGC[kScreenWidth * kScreenHeight / 2];
uint32_t ChRotWinPixels[kScreenWidth * kScreenHeight / 2];
uint32_t MergedChAreaPixels[kScreenWidth * kScreenHeight / 2];

WinInitInfo bkgndWinInit()
{
    WinInitInfo info{};
    info.pixelArea = BkgndWinGC;
    info.windowInit = &BkgndWinScreen;
    return info;
}

const WinInitInfo BkgndWinInit = bkgndWinInit();
ChartWindowStore ChRotWinInit;
ChartWindowStore MergedChAreaWI;

// Two pixel buffers are involved: windowPixels belongs to the window's description, while area is
// the memory the graphics context draws into and must hold width * height 16-bit pixels.
KtxStatus createChartWindow(WD* frame, ChartWindowStore& store, const WnInit* wn, uint32_t* windowPixels,
                            GrContext* context, uint32_t* area, int32_t width, int32_t height)
{
    describe(store, wn, windowPixels, width, height);
    KtxStatus result = WN_WinInit(frame, &store.info);
    if (!ktx_IsFatal(result)) {
        result = gr_InitGC(context, width, height, area);
    }
    if (!ktx_IsFatal(result)) {
        // The events sent below carry no widget id, so the focus is put on the chart area before
        // them.
        result = WN_SetFocus(frame, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0);
    }
    if (!ktx_IsFatal(result)) {
        result = wfr_ProcessEvent(frame, WEV_AttachGC, context, nullptr, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = wfr_ProcessEvent(frame, WEV_DetachWin, nullptr, nullptr, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = wfr_ProcessEvent(frame, WEV_Draw, nullptr, nullptr, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_CHSetRefreshMode(frame, 0);
    }
    if (!ktx_IsFatal(result)) {
        // The shuttle starts at the origin with the screen's size, whatever the size of the chart
        // area behind it.
        ChShuttle shuttle{0, 0, kScreenWidth, kScreenHeight, {0, 0}, 0};
        result = WN_CHSetShuttle(frame, &shuttle, &scrfull);
    }
    return result;
}

// The mode is set on the window, not passed with the bitmap, so it has to come first and is still
// set after the call.
KtxStatus drawBitmap(WD* window, Screen* screen, DaBitmap* bitmap, WinPosition* position, int32_t mode)
{
    KtxStatus result = WN_CHSetGMode(window, mode, screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return WN_CHDrawBitmap(window, position->x, position->y, bitmap, screen);
}

} // namespace

WD BkgndWin;
WD ChRotWin;
WD MergedChAreaWD;
GrContext ChRotAreaGC;
GrContext MergedChRotAreaGC;
// Room for 1024 x 1024 pixels at two a word. FE_CHART_AREA_MAGNIFIED is used for both sides of
// this area and must not exceed 1024.
uint32_t ChRotAreaVS[1024 * 1024 / 2];
uint32_t MergedChRotAreaVS[240 * 320 / 2];

KtxStatus fe_InitBkgndWin() { return WN_WinCreate(&BkgndWin, &BkgndWinInit); }

KtxStatus fe_OpenBkgndWin(Screen* screen) { return WN_WinOpen(&BkgndWin, 0, 0, screen); }

KtxStatus fe_InitChartRotateWin()
{
    const KtxStatus result = createChartWindow(&ChRotWin, ChRotWinInit, &ChRotWinScreen, ChRotWinPixels,
                                               &ChRotAreaGC, ChRotAreaVS, FE_CHART_AREA_MAGNIFIED,
                                               FE_CHART_AREA_MAGNIFIED);
    // A fatal failure on the rotation window leaves the merged window uncreated.
    if (ktx_IsFatal(result)) {
        return result;
    }
    return createChartWindow(&MergedChAreaWD, MergedChAreaWI, &MergedChAreaScreen, MergedChAreaPixels,
                             &MergedChRotAreaGC, MergedChRotAreaVS, kScreenWidth, kScreenHeight);
}

// Shows the merged window; the rotation window ChRotWin is not touched here or in the matching
// close.
KtxStatus fe_OpenChartRotateWin() { return WN_CHShow(&MergedChAreaWD, 0, &scrfull); }

KtxStatus fe_CloseChartRotateWin() { return WN_CHHide(&MergedChAreaWD, 0, &scrfull); }

KtxStatus fe_ClearChartRotateWin(Screen* screen, uint32_t color)
{
    // The colour is cut to its low 16 bits: 0x12345 becomes 0x2345.
    WinColorInput input{FE_COLOR_BACKGROUND, static_cast<uint16_t>(color)};
    const KtxStatus result = WN_CHSetColor(&ChRotWin, &input, screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return WN_CHClearAll(&ChRotWin, screen);
}

// In exclusive or, printing the same text again at the same place and in the same colour takes it
// off and restores the chart beneath.
KtxStatus fe_PrintStringOnChartArea(WD* window, Screen* screen, FeChartText* text, FontSpec* font,
                                    uint32_t color)
{
    KtxStatus result = WN_CHSetGMode(window, FE_MODE_XOR, screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    WinColorInput input{FE_COLOR_FOREGROUND, static_cast<uint16_t>(color)};
    result = WN_CHSetColor(window, &input, screen);
    if (ktx_IsFatal(result)) {
        return result;
    }
    return WN_CHPrintString(window, font, text->x, text->y, text->text, screen);
}

KtxStatus fe_DrawBitmapOnChartArea(WD* window, Screen* screen, DaBitmap* bitmap, WinPosition* position)
{
    return drawBitmap(window, screen, bitmap, position, FE_MODE_XOR);
}

// Replace mode overwrites what is beneath, so unlike the exclusive-or variant a second call does
// not remove the bitmap.
KtxStatus fe_DrawPortBitmapOnChartArea(WD* window, Screen* screen, DaBitmap* bitmap, WinPosition* position)
{
    return drawBitmap(window, screen, bitmap, position, FE_MODE_REPLACE);
}

KtxStatus fe_CloseAbbrvAndPortPopups(FrontEndDBase*)
{
    // Each only when open: the toolkit refuses to close a closed window.
    KtxStatus result = IsAbbrWinOpen ? AbbrvStingWin_Close() : KTX_SUCCESS;
    // A fatal status from the first close leaves the port popup open and is what the caller gets.
    if (!ktx_IsFatal(result) && IsPortWinOpen) {
        result = Ports_PopUPWin_Close();
    }
    return result;
}
