#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_window.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

// The road program's 3D window: one chart area over the view's own frame.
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
uint32_t win3DPixels[I3D_FRAME_WIDTH * I3D_FRAME_HEIGHT / 2];
bool created = false;
const uint16_t* boundFrame = nullptr;

bool failed(KtxStatus* result, KtxStatus code)
{
    *result = code;
    return ktx_IsFatal(code);
}

// The chart area's graphics context over the frame (the chart area focused).
KtxStatus BindFrame(uint16_t* pixels)
{
    boundFrame = pixels;
    KtxStatus r = gr_InitGC(&win3D_ch_GC, I3D_FRAME_WIDTH, I3D_FRAME_HEIGHT, reinterpret_cast<uint32_t*>(pixels));
    if (!ktx_IsFatal(r)) {
        r = Focus3DWindow();
    }
    if (!ktx_IsFatal(r)) {
        r = wfr_ProcessEvent(&Win3D, WEV_ChArAttachGC, &win3D_ch_GC, nullptr, &scrfull);
    }
    return r;
}

} // namespace

int32_t Create3DWindows()
{
    if (created) {
        return 0;
    }
    store.screen = WnInit{};
    store.screen.width = I3D_FRAME_WIDTH;
    store.screen.height = I3D_FRAME_HEIGHT;
    store.area = DrawAreaInit{{0, 0, I3D_FRAME_WIDTH, I3D_FRAME_HEIGHT, kChartAreaAttributes, 0, 0xFFFF}, 0, 0, 0, 0,
                              0xFFFE, 0};
    store.info = WinInitInfo{};
    const int p = win_PositionOf(WK_CHART_AREA);
    store.info.counts[p] = 1;
    store.info.pixelArea = win3DPixels;
    store.info.windowInit = &store.screen;
    store.info.initArrays[p] = &store.area;
    store.info.widgetArrays[p] = &store.widget;
    store.info.controlArrays[p] = &store.control;
    const KtxStatus r = WN_WinInit(&Win3D, &store.info);
    if (ktx_IsFatal(r)) {
        return static_cast<int32_t>(r);
    }
    created = true;
    return 0;
}

KtxStatus Focus3DWindow() { return WN_SetFocus(&Win3D, WFR_FOCUS_WIDGET, WK_CHART_AREA, 0); }

KtxStatus I3D_Bind3DWindow()
{
    KtxStatus r = KTX_SUCCESS;
    ChShuttle shuttle{0, 0, I3D_FRAME_WIDTH, I3D_FRAME_HEIGHT, {0, 0}, 0};
    pthread_mutex_lock(&gI3DControl.frameMutex);
    const bool bound = !failed(&r, BindFrame(gI3DControl.frame.pixels));
    pthread_mutex_unlock(&gI3DControl.frameMutex);
    if (!bound || failed(&r, Focus3DWindow()) || failed(&r, WN_CHSetRefreshMode(&Win3D, 0)) ||
        failed(&r, WN_CHSetShuttle(&Win3D, &shuttle, &scrfull)) ||
        failed(&r, WN_SetFocus(&Win3D, WFR_FOCUS_WINDOW, 1, 0)) || failed(&r, WN_WinGetGCControl(&Win3D))) {
        return r;
    }
    return KTX_SUCCESS;
}

void refresh_3d_view()
{
    pthread_mutex_lock(&gI3DControl.frameMutex);
    KtxStatus r = KTX_SUCCESS;
    if (gI3DControl.frame.pixels != boundFrame) {
        failed(&r, BindFrame(gI3DControl.frame.pixels));
    }
    if (!failed(&r, Focus3DWindow()) && !failed(&r, WN_CHSetRefreshMode(&Win3D, 1))) {
        WN_CHRefresh(&Win3D, &scrfull);
    }
    pthread_mutex_unlock(&gI3DControl.frameMutex);
    gI3DControl.frame.shown = 1;
    WN_CHSetRefreshMode(&Win3D, 0);
}
