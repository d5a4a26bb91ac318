// What the outdoor editions draw at the boat over the terrain: the arrow
// picture when the camera is far, "NOFIX" beside it when near without a fix.
#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/billboard.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/v3d_icons.h"

namespace {

// |dx| + |dz| + |dy| from the camera.
int64_t DistanceFromCamera()
{
    const TreVertex& b = gBarca.position;
    const TreVertex& c = gNav3D.position;
    const auto d = [](int32_t p, int32_t q) { return p > q ? int64_t{p} - q : int64_t{q} - p; };
    return d(b.x, c.x) + d(b.z, c.z) + d(b.y, c.y);
}

} // namespace

void GpsIconPostClearZBufferDraw()
{
    if (DistanceFromCamera() < BARCA_FAR) {
        return;
    }
    TreTexture picture = {V3D_GPS_ARROW_SIDE, V3D_GPS_ARROW_SIDE, 4, 4, const_cast<uint16_t*>(sGps_Arrow), nullptr};
    const BillBoard billboard = {gBarca.position.x, gBarca.position.y, gBarca.position.z, &picture, 0, 18, -18, 2.0f,
                                 0};
    BillBoardDraw(&billboard);
}

void GpsHeightInfo(int32_t fixValid)
{
    if (DistanceFromCamera() > BARCA_FAR - 1 || fixValid != 0) {
        return;
    }
    const int32_t exaggeration = static_cast<int32_t>(GetVerticalExageration());
    TreTexture* const previous = Tre_GetTexture();
    Tre_SetTexture(&gBarca.label);
    Tre_DrawBillBoardWithTrasp(gBarca.position.x, gBarca.position.y - exaggeration * 160, gBarca.position.z, 0, 20, 0);
    Tre_SetTexture(previous);
}
