// The 3D window's frame as both builds describe it: one chart area of
// 240 x 320 over pixels of its own.
#include "terrain/view3d/i3d_window.h"

#include "ui/win_dispatch.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

WD Win3D;
GrContext win3D_ch_GC;

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr uint32_t kChartAreaAttributes = 0x02000004;

struct Win3DStore {
    WnInit screen;
    DrawAreaInit area;
    Widget widget;
    ChartAreaControl control;
    WinInitInfo info;
};

// Static, because the window description holds pointers into it and Win3DDescription hands that
// description out after the set-up has returned.
Win3DStore store;
// Two bytes to a pixel: 240 * 320 / 2 gives 38400 words, or 153600 bytes.
uint32_t win3DPixels[kWidth * kHeight / 2];

} // namespace

KtxStatus Init3DWindowFrame()
{
    store.screen = WnInit{};
    store.screen.width = kWidth;
    store.screen.height = kHeight;
    store.area = DrawAreaInit{{0, 0, kWidth, kHeight, kChartAreaAttributes, 0, 0xFFFF}, 0, 0, 0, 0, 0xFFFE, 0};
    store.info = WinInitInfo{};
    // One index serves the count and the three arrays, so the single chart area's init, widget and
    // control data stay matched.
    const int p = win_PositionOf(WK_CHART_AREA);
    store.info.counts[p] = 1;
    store.info.pixelArea = win3DPixels;
    store.info.windowInit = &store.screen;
    store.info.initArrays[p] = &store.area;
    store.info.widgetArrays[p] = &store.widget;
    store.info.controlArrays[p] = &store.control;
    return WN_WinInit(&Win3D, &store.info);
}

const WinInitInfo* Win3DDescription() { return &store.info; }

KtxStatus Focus3DWindow() { return WN_SetFocus(&Win3D, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0); }
