#include "terrain/view3d/compass3d.h"

#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/v3d_math.h"

#include <cmath>

const TreVertex gCompass3DVert[COMPASS3D_NEEDLE] = {{33, 0, 34}, {0, 0, 13}, {-33, 0, 34}, {0, 0, -47}};
const int gCompass3DIdx[6] = {1, 0, 3, 3, 2, 1};
TreVertex gCompCicleVert[COMPASS3D_RING];

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr TreVertex kEye = {556, 742, 1600};
constexpr uint16_t kRed = 0xF800;

TreVertex gCompass3DTransVert[COMPASS3D_NEEDLE];
TreVertex gCompCicleTransVert[COMPASS3D_RING];

} // namespace

void Compass3DInit()
{
    for (int i = 0; i < COMPASS3D_RING; ++i) {
        const double a = 2.0 * kPi * i / 24.0;
        gCompCicleVert[i] = {v3d_Nearest(std::cos(a) * 6.0 * 8.0), 0, v3d_Nearest(std::sin(a) * 6.0 * 8.0)};
    }
}

void Compass3DDraw(int32_t bottomAreaHeight)
{
    TreVertex eye = kEye;
    if (bottomAreaHeight <= kEye.y) {
        eye.y = v3d_Saturate(kEye.y - 2.3 * bottomAreaHeight);
    }
    TreVertex position{};
    int pitch = 0, heading = 0;
    Tre_GetCameraPosition(&position);
    Tre_GetCameraRotation(&pitch, &heading);
    // The rose turned as the camera sees it.
    TreTransformRecord view{};
    Tre_GetCameraRotMatrix(view.m);
    Tre_ApplyRotation(&view, gCompass3DVert, gCompass3DTransVert, COMPASS3D_NEEDLE);
    Tre_ApplyRotation(&view, gCompCicleVert, gCompCicleTransVert, COMPASS3D_RING);
    Tre_SetCameraRotation(0, 0);
    Tre_SetCameraPosition(&eye);
    Tre_SetColor(kRed);
    Tre_DisableShading();
    Tre_DisableTexture();
    Tre_DrawTriangles(gCompass3DTransVert, COMPASS3D_NEEDLE, nullptr, nullptr, gCompass3DIdx, 6);
    for (int i = 0; i < COMPASS3D_RING - 1; ++i) {
        const TreVertex ends[2] = {gCompCicleTransVert[i], gCompCicleTransVert[i + 1]};
        Tre_Draw3DLine_Solid(ends);
    }
    Tre_SetCameraPosition(&position);
    Tre_SetCameraRotation(pitch, heading);
}
