// The road program's rose: a larger needle and a ring of 9 m, seen from an
// eye that follows the frame, its tilt at most 7655 angle units.
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/i3d_control.h"

const TreVertex gCompass3DVert[COMPASS3D_NEEDLE] = {{50, 0, 51}, {0, 0, 19}, {-50, 0, 51}, {0, 0, -70}};
TreVertex gCompCicleVert[COMPASS3D_RING];

namespace {

constexpr int kHighestPitch = 7655;

// The 240 x 320 frame of 54 degrees: a focal distance of 314 pixels.
TreVertex gEye = {4 * I3D_FRAME_WIDTH - 112, 4 * I3D_FRAME_HEIGHT - 112, 8 * 314};

} // namespace

void Compass3DInit() { Compass3DBuildRing(9.0 * 8.0); }

void Compass3DSetView(int32_t width, int32_t height, int32_t focal)
{
    gEye = {4 * width - 112, 4 * height - 112, 8 * focal};
}

void Compass3DDraw(int32_t)
{
    int pitch = 0, heading = 0;
    Tre_GetCameraRotation(&pitch, &heading);
    if (pitch > kHighestPitch) {
        Tre_SetCameraRotation(kHighestPitch, heading);
    }
    Compass3DDrawRose(gEye, gCompass3DVert, gCompCicleVert);
    Tre_SetCameraRotation(pitch, heading);
}
