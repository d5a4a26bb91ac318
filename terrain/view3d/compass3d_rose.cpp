// The drawing of the rose both builds use.
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/compass3d.h"
#include "terrain/view3d/v3d_math.h"

#include <cmath>

// Two triangles, 1-0-3 and 3-2-1, share the edge from the notch (vertex 1) to the tip (vertex 3),
// so a needle table has to keep its vertices in that order.
const int gCompass3DIdx[6] = {1, 0, 3, 3, 2, 1};

namespace {

constexpr uint16_t kRed = 0xF800;

TreVertex gCompass3DTransVert[COMPASS3D_NEEDLE];
TreVertex gCompCicleTransVert[COMPASS3D_RING];

} // namespace

void Compass3DDrawRose(const TreVertex& eye, const TreVertex* needle, const TreVertex* ring)
{
    TreVertex position{};
    int pitch = 0, heading = 0;
    Tre_GetCameraPosition(&position);
    Tre_GetCameraRotation(&pitch, &heading);
    // The rose turned as the camera sees it.
    TreTransformRecord view{};
    Tre_GetCameraRotMatrix(view.m);
    Tre_ApplyRotation(&view, needle, gCompass3DTransVert, COMPASS3D_NEEDLE);
    Tre_ApplyRotation(&view, ring, gCompCicleTransVert, COMPASS3D_RING);
    // The rotation is already in the transformed vertices, so the camera must look straight ahead
    // here or the rose would be turned twice. The matrix has to be read before this call.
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

void Compass3DBuildRing(double radius)
{
    constexpr double kPi = 3.14159265358979323846;
    for (int i = 0; i < COMPASS3D_RING; ++i) {
        const double a = 2.0 * kPi * i / 24.0;
        // Vertex 6 of a ring of radius 48 is {0, 0, 48}; vertex 24 is a full turn and rounds back
        // onto vertex 0.
        gCompCicleVert[i] = {v3d_Nearest(std::cos(a) * radius), 0, v3d_Nearest(std::sin(a) * radius)};
    }
}
