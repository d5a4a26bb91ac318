// The road program's rasterizer: the view's own frame, of the size and
// field of view in force (the loop draws under the frame mutex), each frame
// started with the sky and ground backdrop below the horizon of the
// camera's pitch.
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/renderer.h"

int32_t RendererInit()
{
    pthread_mutex_lock(&gI3DControl.frameMutex);
    const I3DFrame f = gI3DControl.frame;
    pthread_mutex_unlock(&gI3DControl.frameMutex);
    if (!Tre_LibInit(0, f.width, f.height, I3D_TRE_TRIANGLES, I3D_TRE_VERTICES, I3D_TRE_INDICES)) {
        return RENDERER_FAILED;
    }
    RendererSetUp(f.pixels, f.fov);
    Compass3DSetView(f.width, f.height, f.focal);
    return 0;
}

void RendererClearFrame()
{
    int pitch = 0, heading = 0;
    Tre_GetCameraRotation(&pitch, &heading);
    const I3DFrame& f = gI3DControl.frame;
    I3D_DrawBackdrop(f.pixels, f.width, f.height, I3D_HorizonRow(f.height, f.focal, pitch));
    Tre_ClearBuffer(TRE_CLEAR_DEPTH);
}
