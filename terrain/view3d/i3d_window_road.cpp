/*
 * Puts the frame held in gI3DControl on the screen. Create3DWindows makes the window frame once,
 * I3D_Bind3DWindow attaches the current pixels and sets shuttle and focus, and refresh_3d_view
 * repaints, attaching again when the pixels lie in another buffer. The pixel pointer is read under
 * frameMutex in both places.
 */
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_window.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"
#include "ui/wn_api.h"

namespace {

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
    // Remembered so that refresh_3d_view can tell by comparing pointers whether the context still
    // draws from the current frame.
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

// The road program's 3D window shows the view's own frame.
int32_t Create3DWindows()
{
    if (created) {
        return 0;
    }
    const KtxStatus r = Init3DWindowFrame();
    if (ktx_IsFatal(r)) {
        return static_cast<int32_t>(r);
    }
    created = true;
    return 0;
}

KtxStatus I3D_Bind3DWindow()
{
    KtxStatus r = KTX_SUCCESS;
    ChShuttle shuttle{0, 0, I3D_FRAME_WIDTH, I3D_FRAME_HEIGHT, {0, 0}, 0};
    pthread_mutex_lock(&gI3DControl.frameMutex);
    // Only the binding needs the frame mutex; the window calls after it do not touch the pixel
    // pointer.
    const bool bound = !failed(&r, BindFrame(gI3DControl.frame.pixels));
    pthread_mutex_unlock(&gI3DControl.frameMutex);
    if (!bound || failed(&r, Focus3DWindow()) || failed(&r, WN_CHSetRefreshMode(&Win3D, 0)) ||
        failed(&r, WN_CHSetShuttle(&Win3D, &shuttle, &scrfull)) ||
        failed(&r, WN_SetFocus(&Win3D, WFR_FOCUS_WINDOW, 1, 0)) || failed(&r, WN_WinGetGCControl(&Win3D))) {
        return r;
    }
    return KTX_SUCCESS;
}

// Holds the frame mutex from the pointer comparison until the frame is marked shown, so a thread
// that takes the mutex cannot exchange the frame halfway through the repaint.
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
    // The loop reads the flag under the frame mutex.
    gI3DControl.frame.shown = 1;
    pthread_mutex_unlock(&gI3DControl.frameMutex);
    // Refresh mode 1 lasts only for the repaint; 0 is the mode that I3D_Bind3DWindow set.
    WN_CHSetRefreshMode(&Win3D, 0);
}
