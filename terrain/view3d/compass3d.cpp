// The outdoor editions' rose: a ring of 6 m, seen from an eye that rises
// above the bottom area.
#include "terrain/view3d/compass3d.h"

#include "terrain/view3d/v3d_math.h"

const TreVertex gCompass3DVert[COMPASS3D_NEEDLE] = {{33, 0, 34}, {0, 0, 13}, {-33, 0, 34}, {0, 0, -47}};
TreVertex gCompCicleVert[COMPASS3D_RING];

namespace {

constexpr TreVertex kEye = {556, 742, 1600};

} // namespace

void Compass3DInit() { Compass3DBuildRing(6.0 * 8.0); }

void Compass3DDraw(int32_t bottomAreaHeight)
{
    TreVertex eye = kEye;
    if (bottomAreaHeight <= kEye.y) {
        eye.y = v3d_Saturate(kEye.y - 2.3 * bottomAreaHeight);
    }
    Compass3DDrawRose(eye, gCompass3DVert, gCompCicleVert);
}
