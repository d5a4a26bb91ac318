// Free flight, or the camera linked to the boat: placed behind it at the
// build's distance and elevation whatever its distance, looking at it.
#include "terrain/view3d/nav3d.h"

#include "terrain/tre/tre_lib.h"

namespace {

constexpr int32_t kBehind = 4096;

} // namespace

void SetNav3DMode(int32_t mode)
{
    Nav3DState& s = gNav3D;
    if (mode == NAV3D_MODE_FREE) {
        s.mode = NAV3D_MODE_FREE;
        return;
    }
    if (mode != NAV3D_MODE_LINKED) {
        return;
    }
    s.mode = NAV3D_MODE_LINKED;
    // In the boat's frame: (-2395, 145, 0) outdoors with the table values.
    const Nav3DLink link = Nav3DLinkPlacement();
    const int32_t ground = link.distance * Tre_Cos(link.elevation);
    const TreVertex offset = {static_cast<int32_t>(int64_t{ground} * Tre_Cos(kBehind) / (1 << 18)),
                              Tre_Sin(link.elevation) * link.distance / 512,
                              static_cast<int32_t>(-(int64_t{ground} * Tre_Sin(kBehind)) / (1 << 18))};
    Tre_ApplyTransform(&s.boatTransform, &offset, &s.position, 1);
    Nav3DClampHeight();
    Tre_SetCameraPosition(&s.position);
    Tre_CameraPointAt(&s.boatTransform.position);
    Tre_GetCameraRotation(&s.pitch, &s.heading);
    ComputeSpeedByHeight();
    Nav3DRecordBoatFrameOffset();
    s.poseDirty = 1;
    s.placementUntouched = 1;
}
