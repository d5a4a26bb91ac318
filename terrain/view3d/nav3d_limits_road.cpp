// The road program's camera limits: both heights count above the terrain,
// the highest without the vertical exaggeration; linked at least 1540 m
// behind the vehicle at 344 angle units (about 15 degrees).
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"

#include <algorithm>

namespace {

constexpr int32_t kStartHeight = 641;
constexpr int32_t kStartMaxHeight = 15500;
constexpr int32_t kLowestMinHeight = 640;
constexpr int32_t kLinkElevation = 344;

} // namespace

void InitNav3D()
{
    gNav3D = Nav3DState{};
    gNav3D.mode = NAV3D_MODE_FREE;
    SetNav3DRotSpeed(0.05f, 0.05f);
    SetNav3DRotStep(4.22f, 4.22f);
    gNav3D.pitch = NAV3D_PITCH_LOWEST;
    gNav3D.heading = 0;
    gNav3D.position = {0, kStartHeight, 0};
    SetNav3DSpeedBounds(62.5f, 112.5f, 62.5f, 5.0f, 9.0f, 5.0f, 112.5f, 9.0f, 80.0f, 400.0f);
    ComputeSpeedByHeight();
    gNav3D.maxHeight = kStartMaxHeight;
    gNav3D.minHeight = kStartHeight;
    gNav3D.terrainHeight = 0;
    gNav3D.clockBase = v3d_Milliseconds();
    gNav3D.lastTime = v3d_Milliseconds() - gNav3D.clockBase;
    Nav3DPoseToCamera();
    gNav3D.boatMoved = 0;
}

void SetNav3DMaxHeight(float metres)
{
    Nav3DState& s = gNav3D;
    s.maxHeight = std::min(v3d_NearestF(metres * 8.0f), NAV3D_HIGHEST);
    if (s.position.y >= Nav3DCeiling()) {
        s.position.y = static_cast<int32_t>(Nav3DCeiling() - 1);
    }
}

void SetNav3DMinHeight(float metres)
{
    Nav3DState& s = gNav3D;
    s.minHeight = std::max(v3d_NearestF(metres * 8.0f), kLowestMinHeight);
    if (s.position.y < s.minHeight) {
        s.position.y = s.minHeight + 1;
    }
}

int64_t Nav3DCeiling() { return int64_t{gNav3D.maxHeight} + gNav3D.terrainHeight; }

Nav3DLink Nav3DLinkPlacement()
{
    const double metres = std::max(gNav3D.minHeight / 8.0 * 2.236, 1500.0) + 40.0;
    return {v3d_Nearest(metres * 8.0), kLinkElevation};
}
