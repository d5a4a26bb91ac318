/*
 * Builds the 3D window once over the rasterizer's buffer gImgBuffer: the frame first, then the
 * graphics context, focus, attachment, refresh mode, shuttle and font window. The calls form one
 * chain that ends at the first fatal code, which becomes the result.
 */
#include "terrain/view3d/i3d_window.h"

#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/renderer.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

namespace {

bool created = false;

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
    KtxStatus r = KTX_SUCCESS;
    int32_t focusWindow = 1;
    ChShuttle shuttle{0, 0, RENDERER_WIDTH, RENDERER_HEIGHT, {0, 0}, 0};
    if (failed(&r, Init3DWindowFrame()) ||
        failed(&r, gr_InitGC(&win3D_ch_GC, RENDERER_WIDTH, RENDERER_HEIGHT, reinterpret_cast<uint32_t*>(gImgBuffer))) ||
        failed(&r, Focus3DWindow()) ||
        failed(&r, wfr_ProcessEvent(&Win3D, WEV_ChArAttachGC, &win3D_ch_GC, nullptr, &scrfull)) ||
        failed(&r, WN_CHSetRefreshMode(&Win3D, 0)) || failed(&r, WN_CHSetShuttle(&Win3D, &shuttle, &scrfull)) ||
        failed(&r, WN_SetFocus(&Win3D, WFR_FOCUS_WINDOW, focusWindow, 0)) || failed(&r, WN_WinGetGCControl(&Win3D)) ||
        failed(&r, Create3DFontWindow())) {
        return static_cast<int32_t>(r);
    }
    // Set only after the whole chain has passed, so a call after a failure starts again from the
    // frame.
    created = true;
    return 0;
}
