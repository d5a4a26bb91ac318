#include "terrain/view3d/i3d_window.h"

#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/renderer.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

WD Win3D;
GrContext win3D_ch_GC;

namespace {

constexpr uint32_t kChartAreaAttributes = 0x02000004;

struct Win3DStore {
    WnInit screen;
    DrawAreaInit area;
    Widget widget;
    ChartAreaControl control;
    WinInitInfo info;
};

Win3DStore store;
uint32_t win3DPixels[RENDERER_WIDTH * RENDERER_HEIGHT / 2];
bool created = false;

void describe()
{
    store.screen = WnInit{};
    store.screen.width = RENDERER_WIDTH;
    store.screen.height = RENDERER_HEIGHT;
    store.area = DrawAreaInit{{0, 0, RENDERER_WIDTH, RENDERER_HEIGHT, kChartAreaAttributes, 0, 0xFFFF}, 0, 0, 0, 0,
                              0xFFFE, 0};
    store.info = WinInitInfo{};
    const int p = win_PositionOf(WK_CHART_AREA);
    store.info.counts[p] = 1;
    store.info.pixelArea = win3DPixels;
    store.info.windowInit = &store.screen;
    store.info.initArrays[p] = &store.area;
    store.info.widgetArrays[p] = &store.widget;
    store.info.controlArrays[p] = &store.control;
}

bool failed(KtxStatus* result, KtxStatus code)
{
    *result = code;
    return ktx_IsFatal(code);
}

} // namespace

int32_t Create3DWindows()
{
    if (created) {
        return 0;
    }
    describe();
    KtxStatus r = KTX_SUCCESS;
    int32_t focusWindow = 1;
    ChShuttle shuttle{0, 0, RENDERER_WIDTH, RENDERER_HEIGHT, {0, 0}, 0};
    if (failed(&r, WN_WinInit(&Win3D, &store.info)) ||
        failed(&r, gr_InitGC(&win3D_ch_GC, RENDERER_WIDTH, RENDERER_HEIGHT, reinterpret_cast<uint32_t*>(gImgBuffer))) ||
        failed(&r, Focus3DWindow()) ||
        failed(&r, wfr_ProcessEvent(&Win3D, WEV_ChArAttachGC, &win3D_ch_GC, nullptr, &scrfull)) ||
        failed(&r, WN_CHSetRefreshMode(&Win3D, 0)) || failed(&r, WN_CHSetShuttle(&Win3D, &shuttle, &scrfull)) ||
        failed(&r, WN_SetFocus(&Win3D, WFR_FOCUS_WINDOW, focusWindow, 0)) || failed(&r, WN_WinGetGCControl(&Win3D)) ||
        failed(&r, Create3DFontWindow())) {
        return static_cast<int32_t>(r);
    }
    created = true;
    return 0;
}

KtxStatus Focus3DWindow() { return WN_SetFocus(&Win3D, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0); }
