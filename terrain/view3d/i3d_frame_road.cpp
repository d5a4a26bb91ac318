/*
 * Changes the size of the 3D frame and keeps its field of view and focal distance in step.
 * I3D_SplitResize fits the window below the map first and then resizes the frame at an unchanged
 * focal distance. I3D_ResizeFramebuffer updates the rasterizer, the frame record and the compass
 * under the frame mutex, then asks the loop for a redraw.
 */
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_window.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

} // namespace

float I3D_ResizedFieldOfView(int32_t oldWidth, int32_t oldHeight, float fov, int32_t focal, int32_t width,
                             int32_t height, int32_t rule)
{
    switch (rule) {
    case I3D_FOV_KEEP_HORIZONTAL:
        // Scales the angle itself, in proportion: 54 degrees at 240 x 320 become 27 at 240 x 160.
        // The cast comes first so that the divisions are not done in integers.
        return static_cast<float>(static_cast<double>(fov) * oldWidth / oldHeight * height / width);
    case I3D_FOV_KEEP_FOCAL:
        // With a focal distance of 314, a height of 160 gives about 28.6 degrees, and
        // I3D_FocalDistance turns that back into 314.
        return static_cast<float>(2.0 * std::atan(height / (2.0 * focal)) * kDegrees);
    default: return fov;
    }
}

// Rounded, not truncated: the field of view a resize keeping d gives comes
// back a hair below d, and truncation would lose a pixel at every resize.
int32_t I3D_FocalDistance(int32_t height, float fov)
{
    return static_cast<int32_t>(std::lround((height / 2.0) / std::tan(static_cast<double>(fov) / 2.0 / kDegrees)));
}

int32_t I3D_ResizeFramebuffer(int32_t width, int32_t height, int32_t rule)
{
    if (width > I3D_FRAME_WIDTH || height > I3D_FRAME_HEIGHT || width < 1 || height < 1) {
        I3D_Log(1, "I3D_ResizeFramebuffer invalid width/height");
        return I3D_BAD_FRAME_SIZE;
    }
    I3DFrame& f = gI3DControl.frame;
    pthread_mutex_lock(&gI3DControl.frameMutex);
    // An unchanged size leaves the angle alone whatever the rule, and sends no redraw.
    if (width == f.width && height == f.height) {
        pthread_mutex_unlock(&gI3DControl.frameMutex);
        return 0;
    }
    const float fov = I3D_ResizedFieldOfView(f.width, f.height, f.fov, f.focal, width, height, rule);
    Tre_SetFOV(fov);
    Tre_SetFrameBufferDim(width, height);
    Tre_ClearBuffer(TRE_CLEAR_COLOR);
    f.width = width;
    f.height = height;
    f.fov = fov;
    f.focal = I3D_FocalDistance(height, fov);
    f.shown = 1;
    Compass3DSetView(width, height, f.focal);
    pthread_mutex_unlock(&gI3DControl.frameMutex);
    // Sent after the mutex is released, because the send waits while the ring is full and would
    // keep the frame locked meanwhile.
    M3DQueue_Send(&gM3DQueue, M3D_CMD_REDRAW, 0);
    return 0;
}

int32_t I3D_SplitResize(int32_t first, int32_t second)
{
    const int32_t m = (first + second) / 2;
    KtxStatus r = Focus3DWindow();
    if (!ktx_IsFatal(r)) {
        r = WN_CHSetShuttleDim(&Win3D, I3D_FRAME_WIDTH, I3D_FRAME_HEIGHT - m, &scrfull);
    }
    if (!ktx_IsFatal(r)) {
        r = WN_CHSetPosition(&Win3D, 0, m, &scrfull);
    }
    // A fatal window code leaves the frame at its old size.
    if (ktx_IsFatal(r)) {
        return static_cast<int32_t>(r);
    }
    const int32_t height = I3D_FRAME_HEIGHT - m;
    // An odd height is rounded up to an even one: m = 101 gives a window of 219 rows and a frame
    // of 220.
    return I3D_ResizeFramebuffer(I3D_FRAME_WIDTH, height + (height & 1), I3D_FOV_KEEP_FOCAL);
}
